#pragma once

#include "ui/buttons/MyButton.h"

/// The plain hint's button: the board reveals a letter of the word it chooses, and plays the click itself.
class WGHintButton : public MyButton {
public:
    void OnButtonClick() override;
};

/// The picker's buttons: the one that enters the mode, and those that confirm, cancel and leave it.
class WGHintPickerButton : public MyButton {
public:
    enum class HintPickerButtonType { pick, confirm, cancel, close };

    explicit WGHintPickerButton(HintPickerButtonType type = HintPickerButtonType::pick) : buttonType(type) {}

    HintPickerButtonType buttonType;
    void OnButtonClick() override;
};

/// The mega hint's button, which makes no click of its own: the letters flying in are heard instead.
class WGMegaHintButton : public MyButton {
public:
    void OnButtonClick() override;
};
