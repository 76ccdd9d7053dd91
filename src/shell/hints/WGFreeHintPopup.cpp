/*
 * Runs the offer, the collection and the apology as three groups of one window, of which one shows
 * at a time. A click checks the connection, asks the ads port for a video and then waits for the
 * port's signal, which picks the next group. A watched video first becomes a saved debt, and
 * payOwedVideoReward is the one place that turns the debt into coins. Collecting, closing and
 * settleOwedReward all go through it, and since it removes the debt's key, a repeated call pays
 * nothing.
 */
#include "shell/hints/WGFreeHintPopup.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "shell/Notices.h"
#include "shell/Texts.h"
#include "ui/buttons/ActionButtons.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"

using namespace engine;

void WGFreeHintPopup::build() {
    Node& panel = *look::popup(node(), {.title = "free_coins_upper", .onClose = [this] { Close(); }}).panel;

    group_start = look::column(panel, "Offer", look::sized(760, 560));
    Image& screen = look::plate(*group_start, look::sized(200, 150), look::theme().accent, 28);
    look::glyph(screen.node(), look::sized(110, 110), look::icon::kVideo, look::theme().ink);
    desc_text = look::body(*group_start, look::sized(720, 150), look::literal({}));
    coin_amount = look::coinAmount(*group_start, look::sized(400, 100), "0");
    Button_FreeHint = look::mainButton(*group_start, {}, "watch_video_upper", [this] { watch(); });
    Button_FreeHint->node().name = "WatchVideo";

    group_sorry = look::column(panel, "Sorry", look::sized(760, 420));
    look::body(*group_sorry, look::sized(720, 180), "video_not_completed");
    Button_WatchAnother = look::mainButton(*group_sorry, {}, "try_again_upper", [this] { watch(); });
    look::secondaryButton(*group_sorry, {}, "back_upper", [this] { CloseSorry(); });

    group_success = look::column(panel, "Success", look::sized(760, 420));
    look::coinPile(*group_success, look::sized(300, 150));
    message_thankYou = look::body(*group_success, look::sized(720, 100), "thanks_for_watching");
    Button_CollectHint = look::mainButton(*group_success, {}, "collect", [this] { OnCollectClicked(); });

    coinsAnim = look::coinFlight(node());
    // Once the coins have landed the popup returns to the offer instead of closing, so another
    // video can be watched.
    coinsAnim->OnCompleteCallback = [this] { Setup(); };
    // Until this message arrives the tag is none; whatever it holds at the click is passed on to
    // the ads port with the request.
    onMessage(WGConnectionlessPopupButton::kOpenedByButton,
              [this] { InitWithTag(HeyZapAdTag::rewarded_popup_button); });
}

void WGFreeHintPopup::onEnable() {
    Port<AdsPort>::get().onVideoAdWatched.connect(this, [this](bool success) { OnVideoResponse(success); });
    Setup();
}

void WGFreeHintPopup::onDisable() {
    Port<AdsPort>::get().onVideoAdWatched.disconnect(this);
}

void WGFreeHintPopup::Setup() {
    Button_FreeHint->setInteractable(true);
    group_start->setActive(true);
    group_success->setActive(false);
    group_sorry->setActive(false);
    // OnCollectClicked fades this text out, so without the reset it would stay invisible after a
    // second video.
    message_thankYou->color.a = 1;
    // The amount is read once per offer, and the text, the label and the saved debt all use this
    // copy, so the player is owed what was promised.
    reward = *GameEcon::videoAdReward;
    look::setText(*desc_text, {"wgfreehintpopup_explanation", {coinText(reward)}});
    coin_amount->text = coinText(reward);
}

void WGFreeHintPopup::watch() {
    checkConnection(this, [this](bool connected) { OnFreeHintClick(connected); });
}

void WGFreeHintPopup::OnFreeHintClick(bool connected) {
    if (connected && Port<AdsPort>::get().showIncentivizedVideo(initTag)) {
        // The button is disabled once a video has really been accepted, and works again after
        // Setup or CloseSorry.
        Button_FreeHint->setInteractable(false);
        return;
    }
    if (connected)
        showNotice("unavailable_upper", "no_videos_explanation", "try_again_later_upper");
    else
        showNoConnectionNotice();
    // Neither failure leaves anything to wait for, so the offer goes away along with the notice.
    Close();
}

namespace {

/// Credits a watched video's coins that were not collected yet. True when there were any.
bool payOwedVideoReward() {
    if (!securePrefs().has(WGFreeHintPopup::kOwedKey))
        return false;
    const std::optional<Decimal> owed = Decimal::parse(securePrefs().getString(WGFreeHintPopup::kOwedKey));
    // The debt is removed even when it does not read, so a damaged one is not tried again at the
    // next start. A zero or negative amount is dropped in the same way.
    securePrefs().remove(WGFreeHintPopup::kOwedKey);
    if (owed && *owed > Decimal())
        CurrencyController::CreditBalance(*owed, "ad_seen_rewarded_video");
    else
        logWarning("[WGFreeHintPopup] The coins owed for a video do not read, and are dropped.");
    if (::Player* player = App::Player())
        player->SaveState();
    // The credit and the end of the debt reach the disk together, before the coins fly.
    commitPreferences();
    return owed && *owed > Decimal();
}

} // namespace

void WGFreeHintPopup::settleOwedReward() {
    payOwedVideoReward();
}

void WGFreeHintPopup::OnVideoResponse(bool success) {
    if (success) {
        // The video was watched to the end: its coins are the player's from now on, whatever happens before they
        // are collected. The debt is saved with the count of videos watched.
        securePrefs().setString(kOwedKey, reward.toString());
        if (::Player* player = App::Player(); player && player->Properties())
            player->Properties()->Save();
        commitPreferences();
    }
    // The offer gives way to exactly one of the other two groups, as both depend on the same
    // answer.
    group_start->setActive(false);
    group_success->setActive(success);
    group_sorry->setActive(!success);
    if (success)
        Button_CollectHint->setInteractable(true);
}

void WGFreeHintPopup::OnCollectClicked() {
    // A second click while the coins fly ends here; the button is enabled again by the next
    // successful video.
    if (!Button_CollectHint->interactable())
        return;
    Button_CollectHint->setInteractable(false);
    // The coins are the player's whatever is left to show them.
    const Decimal before = CurrencyController::GetBalance();
    // The old balance has to be read before this call, because the animation counts from it to the
    // new one: with 100 coins and 25 owed it plays from 100 to 125.
    payOwedVideoReward();
    // Without the animation nothing would call Setup afterwards, so the popup closes at once.
    // Close asks for the debt again, but its key is already gone.
    if (!coinsAnim) {
        Close();
        return;
    }
    coinsAnim->Play(before, CurrencyController::GetBalance());
    if (hideTextWhileCollecting)
        tween(*message_thankYou).alpha(0, 1).unscaled();
}

// Goes back to the offer without running Setup, so the amount and texts stay as they were.
void WGFreeHintPopup::CloseSorry() {
    group_start->setActive(true);
    Button_FreeHint->setInteractable(true);
    group_success->setActive(false);
    group_sorry->setActive(false);
}

void WGFreeHintPopup::Close() {
    // Closed before collecting: the coins are paid all the same.
    payOwedVideoReward();
    // Reported on every close, whether or not a video was watched.
    Port<AdsPort>::get().sawFreeHint();
    WGWindow::CloseWindow(node());
}
