#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/audio/Audio.h"

/// The earlier music player, with one clip for each type. It shares its setting with WGMusicController.
class Music : public MonoSingleton<Music> {
public:
    enum class Type { None, Menu, Main_0, Main_1, Main_2, Main_3, Main_4 };

    engine::Ref<engine::AudioSource> audioSource;
    /// By type.
    std::vector<engine::AudioClip> musicClips;
    bool fadeBetweenTracks = true;

    void Play(Type type);
    void Play(int trackNumber) { Play(static_cast<Type>(trackNumber)); }
    void Play() { Play(currentType); }
    void Stop();

    bool IsEnabled() const;
    bool IsMuted() const { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic = true);
    void UpdateSetting();

private:
    Type currentType = Type::None;
    engine::RoutineHandle change;
};

/// The earlier sound player. Every use logs that it is deprecated; no scene of ours holds one.
class Sound : public engine::Component {
public:
    enum class Button { Default };
    enum class Others { CoinDeposit, CoinCollect };
    static inline engine::Static<engine::Ref<Sound>> instance;

    engine::Ref<engine::AudioSource> audioSource, loopAudioSource;
    std::vector<engine::AudioClip> buttonClips, otherClips;

    bool IsEnabled() const;
    bool IsMuted() const { return !IsEnabled(); }
    void SetEnabled(bool enabled);
    void PlayButton(Button type = Button::Default);
    void Play(Others type, float volume = 1);
    void PlayLooping(Others type, float volume = 1);
    void StopLooping();

protected:
    void onCreate() override { instance = this; }
    void onStart() override { updateSetting(); }

private:
    void updateSetting();
};

/// Holders of clips.
class OtherSound : public engine::Component {
public:
    std::vector<engine::AudioClip> audioClips;
};
class ButtonSound : public OtherSound {};
