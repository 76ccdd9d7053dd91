#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// A sound resource; cheap to copy, and empty by default. Its samples are read off the main thread, and only when there
/// is an audio device.
class AudioClip {
public:
    AudioClip() = default;

    /// A missing or damaged resource logs an error and gives an empty clip.
    static AudioClip load(const std::string& resource);

    /// The resource's name.
    std::string name() const;
    float seconds() const;
    explicit operator bool() const { return data != nullptr; }
    bool operator==(const AudioClip&) const = default;

    struct Data;

private:
    friend class AudioSource;
    std::shared_ptr<Data> data;
};

/// Plays one clip, and any number of one-shots over it. Without an audio device it keeps time in silence. Change the
/// fields freely. Disabling it stops its clip; one-shots ring out, so a scene load does not cut them.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;

    void play();
    void stop();
    void pause();
    void resume();
    void playOneShot(const AudioClip& shot, float volumeScale = 1);
    /// Whether its own clip is playing, by the engine's clock.
    bool playing() const;

protected:
    void onEndOfFrame() override;
    void onDisable() override { stop(); }

private:
    float loudness() const { return mute ? 0 : volume; }
    void releaseChannel();

    AudioClip current;
    double endsAt = 0;
    double pausedAt = -1;
    int channel = -1;
};

namespace audio {

/// Raised with the clip's name whenever a source starts one aloud, device or not.
Signal<const std::string&>& played();

/// For the host. The device opens on a thread of its own; pollDevice, once a frame, takes it up when it is ready.
/// Without a device it logs a line and the game stays silent.
void openDevice();
void pollDevice();
void closeDevice();
void setPaused(bool paused);

} // namespace audio
} // namespace engine
