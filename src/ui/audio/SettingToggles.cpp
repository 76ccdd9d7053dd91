/*
 * Ties toggles to the music, sound and notification settings. Each start method brings its toggle
 * in line with the stored setting, and later changes arrive in a virtual handler that writes the
 * setting. The WGAudioController must be built before a music or sound toggle starts.
 */
#include "ui/audio/SettingToggles.h"

#include "core/ports/NotificationsPort.h"
#include "engine/draw/Graphic.h"
#include "ui/audio/WGAudioController.h"

using namespace engine;

namespace {

WGMusicController& music() {
    return *Ref(WGAudioController::Instance())->music;
}

WGSoundController& sound() {
    return *Ref(WGAudioController::Instance())->sound;
}

} // namespace

void WGMyToggle::onStart() {
    toggle = node().get<Toggle>();
    if (toggle)
        toggle->changed.connect(this, [this](bool state) { OnToggleChange(state); });
}

void WGMyToggle::OnToggleChange(bool state) {
    playClick();
    if (Image* image = node().get<Image>())
        image->sprite = state ? on : off;
}

void WGMyToggle::startAs(bool state) {
    // The qualified call is needed: a virtual one would reach the subclass's onStart, which calls
    // startAs again without end.
    WGMyToggle::onStart();
    // A toggle already in the right state reports no change, so the handler is called directly to
    // set the image.
    if (toggle->isOn() == state)
        OnToggleChange(state);
    else
        toggle->setOn(state);
}

void WGToggleSoundToggle::onStart() {
    startAs(sound().IsMuted());
}

void WGToggleSoundToggle::OnToggleChange(bool state) {
    // Set before the base handler clicks, so unmuting is heard and muting is silent.
    sound().SetEnabled(!state);
    // Works one way: unmuting the sound leaves the music toggle alone.
    if (state && musicToggle)
        musicToggle->setOn(true);
    WGMyToggle::OnToggleChange(state);
}

void WGToggleMusicToggle::onStart() {
    startAs(music().IsMuted());
}

void WGToggleMusicToggle::OnToggleChange(bool state) {
    music().SetEnabled(!state);
    WGMyToggle::OnToggleChange(state);
}

void WGToggleNotificationsToggle::onStart() {
    WGMyToggle::onStart();
    toggle->setOn(!Port<NotificationsPort>::get().allOn());
}

void WGToggleNotificationsToggle::OnToggleChange(bool state) {
    Port<NotificationsPort>::get().setAllOn(!state);
    WGMyToggle::OnToggleChange(state);
}

void ButtonMusicToggle::onStart() {
    MyToggleButton::onStart();
    SetIsOn(music().IsEnabled());
}

void ButtonMusicToggle::OnStateChange() {
    music().SetEnabled(IsOn());
}

void ButtonNotificationsToggle::onStart() {
    MyToggleButton::onStart();
    SetIsOn(Port<NotificationsPort>::get().allOn());
}

void ButtonNotificationsToggle::OnStateChange() {
    Port<NotificationsPort>::get().setAllOn(IsOn());
}
