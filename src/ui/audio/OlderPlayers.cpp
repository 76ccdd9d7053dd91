/*
 * Plays music and sounds from clip lists indexed by the enum values, using the same stored
 * settings as the newer controllers. Music changes run as routines shared with the newer player,
 * while sounds are muted at the source and not refused.
 */
#include "ui/audio/OlderPlayers.h"

#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "ui/audio/MusicFades.h"
#include "ui/audio/WGAudioController.h"

using namespace engine;

namespace {

void logDeprecation() {
    logError("THIS CLASS IS BEING DEPRECATED! PLEASE USE WGAUDIOCONTROLLER INSTEAD.");
}

void playOnce(AudioSource& source, const AudioClip& clip) {
    logDeprecation();
    if (clip)
        source.playOneShot(clip);
}

} // namespace

void Music::Play(Type type) {
    // Asking for the type that is already playing does not restart it.
    if (type == Type::None || (type == currentType && audioSource->playing()))
        return;
    if (const AudioClip clip = clipAt(musicClips, static_cast<int>(type), "the music")) {
        currentType = type;
        // The running change must end first, or two fades would write the same volume.
        change.stop();
        change = start(changeMusic(audioSource, clip, fadeBetweenTracks));
    }
}

void Music::Stop() {
    change.stop();
    change = start(fadeMusicOut(audioSource));
}

bool Music::IsEnabled() const {
    return securePrefs().getBool(WGMusicController::kEnabledKey, true);
}

void Music::SetEnabled(bool enabled, bool updateMusic) {
    securePrefs().setBool(WGMusicController::kEnabledKey, enabled);
    if (updateMusic)
        UpdateSetting();
}

void Music::UpdateSetting() {
    if (!audioSource)
        return;
    // Clearing currentType gets Play past its test for the same type, and Play sets it again once
    // it has a clip. Switching off keeps the type, so switching on resumes that music.
    if (IsEnabled())
        Play(std::exchange(currentType, Type::None));
    else
        audioSource->stop();
}

bool Sound::IsEnabled() const {
    logDeprecation();
    return securePrefs().getBool(WGSoundController::kEnabledKey, true);
}

void Sound::SetEnabled(bool enabled) {
    securePrefs().setBool(WGSoundController::kEnabledKey, enabled);
    updateSetting();
}

void Sound::updateSetting() {
    audioSource->mute = loopAudioSource->mute = IsMuted();
}

void Sound::PlayButton(Button type) {
    playOnce(*audioSource, clipAt(buttonClips, static_cast<int>(type), "the button sounds"));
}

void Sound::Play(Others type, float volume) {
    audioSource->volume = volume;
    playOnce(*audioSource, clipAt(otherClips, static_cast<int>(type), "the other sounds"));
}

void Sound::PlayLooping(Others type, float volume) {
    logDeprecation();
    loopAudioSource->volume = volume;
    loopAudioSource->clip = clipAt(otherClips, static_cast<int>(type), "the other sounds");
    // Nothing here sets the loop flag, so the source has to be set to loop beforehand.
    loopAudioSource->play();
}

void Sound::StopLooping() {
    loopAudioSource->stop();
}
