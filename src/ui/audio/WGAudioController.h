#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/audio/Audio.h"

/// A named set of clips.
struct ClipObjects {
    std::string id;
    std::vector<engine::AudioClip> clips;
};

/// The sounds and music of one game.
struct WGAudioDefinition {
    enum class GeneralClip {
        LevelComplete,
        ChapterComplete,
        CoinDeposit,
        CoinCollect,
        WordFound,
        WordIncorrect,
        WordExist,
        ExtraWordFound,
        ExtraWordExist,
        UseHint,
        ShuffleWords,
        SelectLevel,
        ShowChapters,
    };
    enum class ButtonClip { Default, Back, Forward };

    std::vector<engine::AudioClip> generalClips, buttonClips;
    bool fadeBetweenTracks = true;
    std::vector<engine::AudioClip> menuMusic, gameplayMusic;
    std::vector<ClipObjects> gameSpecificClips;
};

/// Plays the sound effects, on the one or two audio sources of its node. A clip that the game's definition lacks is
/// logged and not played.
class WGSoundController : public engine::Component {
public:
    static constexpr const char* kEnabledKey = "sound_enabled";

    /// One that is not a one-shot cuts off the last such sound.
    void PlayGeneralSound(WGAudioDefinition::GeneralClip type, bool oneshot = true);
    void PlayButtonSound(WGAudioDefinition::ButtonClip type = WGAudioDefinition::ButtonClip::Default);
    /// The id's case does not matter.
    void PlayGameSpecificSound(const std::string& id, int clipIndex = 0);
    void PlayGameSpecificSound(const std::string& id, bool randomIndex);
    void PlayOneShot(const engine::AudioClip& clip);
    void Play(const engine::AudioClip& clip);

    bool IsEnabled() const;
    bool IsMuted() const { return !IsEnabled(); }
    void SetEnabled(bool enabled);
    void UpdateSetting();
    bool IsSoundPlaying() const;
    bool IsSoundPlaying(WGAudioDefinition::GeneralClip type) const;

protected:
    void onCreate() override;

private:
    engine::Ref<engine::AudioSource> oneShotSource, prioritySource;
};

/// Plays the background music on its node's audio source. Of changes that overlap, the last one wins.
class WGMusicController : public engine::Component {
public:
    enum class Type { Menu, Gameplay, None };
    static constexpr const char* kEnabledKey = "music_enabled";

    /// Does nothing while that track is playing.
    void Play(Type type, int trackIndex = 0);

    bool IsEnabled() const;
    bool IsMuted() const { return !IsEnabled(); }
    void SetEnabled(bool enabled, bool updateMusic = true);
    void UpdateSetting();

private:
    engine::AudioSource* source() const;

    /// What was asked for last.
    Type currentType = Type::None;
    int currentTrack = 0;
    engine::RoutineHandle change;
};

/// The way to the run's sound and music players, and to the current game's clips.
class WGAudioController : public MonoSingleton<WGAudioController> {
public:
    engine::Ref<WGSoundController> sound;
    engine::Ref<WGMusicController> music;

    /// Adds both players below its node.
    void build();
    /// Null, with an error logged, for a game that has none.
    const WGAudioDefinition* GetDefinition();

private:
    std::optional<WGAudioDefinition> definition;
};

/// Shorthands that do nothing where there is no audio controller.
void playSound(WGAudioDefinition::GeneralClip clip, bool oneshot = true);
void playSound(const std::string& id, int clipIndex = 0);
void playClick(WGAudioDefinition::ButtonClip clip = WGAudioDefinition::ButtonClip::Default);
void playMusic(WGMusicController::Type type, int trackIndex = 0);
