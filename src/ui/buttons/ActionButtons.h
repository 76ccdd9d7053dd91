#pragma once

#include "ui/buttons/MyButton.h"
#include "ui/ports/UiHooks.h"

enum class WGConnectionlessType { NONE, STORE, SETTINGS, EXTRA, FREE_HINT, HOW_TO_PLAY, ADS_CONTROL, HOW_TO_PLAY_2 };

/// Opens one of the shared popups.
class WGConnectionlessPopupButton : public MyButton {
public:
    /// Sent to the free-hint and ads-control popups, which then take the ad tag of a button.
    static constexpr const char* kOpenedByButton = "OpenedByButton";
    /// Sent to the how-to-play popup.
    static constexpr const char* kOpenToSecondPage = "OpenToSecondPage";

    explicit WGConnectionlessPopupButton(WGConnectionlessType type = WGConnectionlessType::NONE)
        : ConnectionlessType(type) {}

    WGConnectionlessType ConnectionlessType;

    void OnButtonClick() override;
};

/// Opens a dialog of the letter-wheel games, except during the first-time tutorial.
class ButtonOpenDialog : public MyButton {
public:
    explicit ButtonOpenDialog(DialogType type = DialogType::Pause) : dialogType(type) {}

    DialogType dialogType;
    DialogShow dialogShow = DialogShow::REPLACE_CURRENT;

    void OnButtonClick() override;
};

class ButtonGotoScene : public MyButton {
public:
    int sceneIndex = 0;
    bool useScreenFader = false;
    bool abortDailyChallenge = false;

    void OnButtonClick() override;
};

class ButtonPlay : public MyButton {
public:
    int gotoIndex = 1;
    bool useScreenFader = false;

    void OnButtonClick() override;
};

class ButtonPause : public MyButton {
public:
    void OnButtonClick() override;
};

class ButtonRate : public MyButton {
public:
    void OnButtonClick() override;
};

/// Opens the support pages. It hides itself from a player who is barred from support.
class ButtonOpenHelpShift : public MyButton {
public:
    void OnButtonClick() override;

protected:
    void onStart() override;
    void onEnable() override;
};

/// The same, for binding to any click.
class ButtonOpenFAQs : public engine::Component {
public:
    void OnClick() { Execute(); }
    void Execute();

protected:
    void onStart() override { onEnable(); }
    void onEnable() override;
};
