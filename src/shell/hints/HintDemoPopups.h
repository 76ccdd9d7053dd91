#pragma once

#include "shell/hints/HintButtonLook.h"

/// The hint tutorial: the first time a player reaches its level without having used that kind of hint, it darkens the
/// screen and lays a FREE copy of the hint's button exactly over the real one. It has no close button: pressing the
/// copy uses one hint for free. While it shows, the board refuses paid hints.
class WGHintButtonDemoPopup : public engine::Component {
public:
    explicit WGHintButtonDemoPopup(HintKind kind = HintKind::Plain) : kind(kind) {}

    /// The plain hint's tutorial is due.
    static bool CheckAvailable();
    /// Opens the first tutorial that is due, if any, and says whether it did.
    static bool ShowHintTutorial();

    void build();
    void OnClick_UseHint();

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onRectResized() override { startPlacement(); }

private:
    void startPlacement();
    engine::Routine placeButton();
    engine::Node* target() const;
    void close();

    HintKind kind;
    engine::Ref<engine::Node> Transform_UseHint;
    /// The card that explains the hint, placed beside the button it points at, never over it.
    engine::Ref<engine::Node> explanation;

    void placeExplanation();
    engine::Ref<engine::Node> pointer;
    HintButtonLook look;
    engine::RoutineHandle waitSetPosition;
    bool acceptKeyInput = false;
};

/// The tutorials of the mega and the picker hint differ only in their kind.
class WGHintMegaDemoPopup : public WGHintButtonDemoPopup {
public:
    WGHintMegaDemoPopup() : WGHintButtonDemoPopup(HintKind::Mega) {}
};
class WGHintPickerDemoPopup : public WGHintButtonDemoPopup {
public:
    WGHintPickerDemoPopup() : WGHintButtonDemoPopup(HintKind::Picker) {}
};
