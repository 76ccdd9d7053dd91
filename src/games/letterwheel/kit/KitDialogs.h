#pragma once

#include "engine/values/Decimal.h"
#include "ui/dialogs/Dialog.h"

class ExtraProgress;
namespace engine {
class Label;
}

// The dialog kit's own windows for the letter wheel. The games show the window manager's popups in their place.

/// Follows a solved level.
class WinDialog : public Dialog {
public:
    void Show() override;
    void NextClick();
};

class PauseDialog : public Dialog {
public:
    void OnContinueClick();
    void OnQuitClick();
    void OnShareClick() { PlayButton(); }
    void OnHowToPlayClick();
};

/// Shows an amount of coins, and credits it when it closes.
class RewardedVideoDialog : public Dialog {
public:
    engine::Ref<engine::Label> amountText;

    void SetAmount(int coins);
    void Close() override;

private:
    int amount = 0;
};

/// One tab of a TabDialog.
class TabBehaviour : public engine::Component {
public:
    engine::Ref<engine::Node> content;

    /// For the tab's button.
    void OnClick();
};

/// Shows the content of one of the tabs below it at a time.
class TabDialog : public Dialog {
public:
    void SetCurrentTab(const TabBehaviour& selected);
};

/// Trades a full count of extra words for a flight of coins.
class ExtraWordDialog : public Dialog {
public:
    engine::Ref<engine::Node> claimTr, claimButton;
    engine::Ref<ExtraProgress> extraProgress;
    engine::Ref<engine::Label> progressText;

    void Claim();

protected:
    void onStart() override { UpdateUI(); }

private:
    void UpdateUI();
    engine::Routine claimEffect(int claimQuantity);
};
