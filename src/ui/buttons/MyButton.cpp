/*
 * A click on the button found in onStart runs OnButtonClick, which plays the default click unless
 * useCustomSound is set and, on a toggle, also flips the state and hands it to the listed changes.
 */
#include "ui/buttons/MyButton.h"

#include "engine/draw/Graphic.h"
#include "ui/audio/WGAudioController.h"

using namespace engine;

void MyButton::onStart() {
    button = node().get<Button>();
    if (button)
        button->clicked.connect(this, [this] { OnButtonClick(); });
}

void MyButton::OnButtonClick() {
    if (!useCustomSound)
        playClick();
}

void WGButtonSound::onStart() {
    MyButton::onStart();
    setEnabled(button != nullptr);
}

void MyToggleColorChange::DoChange(bool isOn) {
    fade.kill();
    Graphic* graphic = node().get<Graphic>();
    const Color target = isOn ? color_on : color_off;
    if (running())
        fade = tween(graphic).color(target, changeDuration).ease(Ease::Linear);
    else if (graphic)
        graphic->color = target;
}

void MyToggleButton::SetIsOn(bool value) {
    // The new value is stored before OnStateChange and UpdateButtons run, so both find it in isOn;
    // setting the value it already has notifies nobody.
    if (std::exchange(isOn, value) == value)
        return;
    OnStateChange();
    UpdateButtons();
}

void MyToggleButton::UpdateButtons() {
    for (const auto& change : toggleChanges)
        change->DoChange(isOn);
}

void MyToggleButton::OnButtonClick() {
    MyButton::OnButtonClick();
    SetIsOn(!isOn);
}
