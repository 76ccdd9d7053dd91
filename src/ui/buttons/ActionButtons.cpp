/*
 * Turns clicks into popups, dialogs, scene loads or support pages. The MyButton handlers run the
 * base click too, mostly before their own action; where a click is refused, during the tutorial or
 * for a barred player, they return ahead of it. ButtonOpenFAQs is a plain component and has no
 * base click.
 */
#include "ui/buttons/ActionButtons.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/PlayModePort.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "ui/ports/Popups.h"

using namespace engine;

namespace {

constexpr const char *kSettingsPopup = "WGSettingsPopup", *kExtraWordsPopup = "WGExtraWordsPopup";

struct PopupAction {
    WGConnectionlessType kind;
    const char* popup;
    const char* message = nullptr;
};

// NONE has no row, so a click on it ends in the error log. Both how-to-play kinds open one popup
// and differ only in the message.
constexpr PopupAction kPopupActions[] = {
    {WGConnectionlessType::STORE, "WGStore"},
    {WGConnectionlessType::SETTINGS, kSettingsPopup},
    {WGConnectionlessType::EXTRA, kExtraWordsPopup},
    {WGConnectionlessType::FREE_HINT, "WGFreeHintPopup", WGConnectionlessPopupButton::kOpenedByButton},
    {WGConnectionlessType::HOW_TO_PLAY, "WGHowToPlayPopup"},
    {WGConnectionlessType::ADS_CONTROL, "WGAdsControlPopup", WGConnectionlessPopupButton::kOpenedByButton},
    {WGConnectionlessType::HOW_TO_PLAY_2, "WGHowToPlayPopup", WGConnectionlessPopupButton::kOpenToSecondPage},
};

bool barredFromSupport() {
    const Player* player = App::Player();
    // While there is no player, nobody counts as barred.
    return player && player->IsTroll();
}

void hideIfBarred(Node& node) {
    if (barredFromSupport())
        node.setActive(false);
}

} // namespace

void WGConnectionlessPopupButton::OnButtonClick() {
    const auto action = std::ranges::find(kPopupActions, ConnectionlessType, &PopupAction::kind);
    // The message needs both a popup that was really shown and a row that has one; the base click
    // below runs in either case.
    if (action == std::end(kPopupActions))
        logError("NOT DEFINED");
    else if (Node* popup = showPopup(action->popup); popup && action->message)
        popup->send(action->message);
    MyButton::OnButtonClick();
}

void ButtonOpenDialog::OnButtonClick() {
    if (uiHooks->tutorialShowing())
        return;
    MyButton::OnButtonClick();
    // These two types open shared popups and leave dialogShow unused.
    if (dialogType == DialogType::Pause)
        showPopup(kSettingsPopup);
    else if (dialogType == DialogType::ExtraWord)
        showPopup(kExtraWordsPopup);
    else
        uiHooks->showDialog(dialogType, dialogShow);
}

void ButtonGotoScene::OnButtonClick() {
    MyButton::OnButtonClick();
    if (abortDailyChallenge)
        Port<PlayModePort>::get().setPlayingChallenge(false);
    CUtils::LoadScene(sceneIndex, useScreenFader);
}

void ButtonPlay::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::LoadScene(gotoIndex, useScreenFader);
}

void ButtonPause::OnButtonClick() {
    MyButton::OnButtonClick();
    uiHooks->showDialog(DialogType::Pause, DialogShow::REPLACE_CURRENT);
}

void ButtonRate::OnButtonClick() {
    MyButton::OnButtonClick();
    CUtils::RateGame();
}

void ButtonOpenHelpShift::OnButtonClick() {
    // Asked again at the click, because the answer may have changed since the button was last
    // enabled.
    if (barredFromSupport())
        return;
    MyButton::OnButtonClick();
    uiHooks->showFaqs();
}

void ButtonOpenHelpShift::onStart() {
    MyButton::onStart();
    hideIfBarred(node());
}

void ButtonOpenHelpShift::onEnable() {
    // Repeats the check of onStart, so that switching the node on again does not bring the button
    // back.
    hideIfBarred(node());
}

void ButtonOpenFAQs::Execute() {
    if (!barredFromSupport())
        uiHooks->showFaqs();
}

void ButtonOpenFAQs::onEnable() {
    hideIfBarred(node());
}
