/*
 * Runs the popup where a player earns time without ads by watching videos, or goes to the store to
 * buy it. build creates three groups, of which one shows at a time: the offer, the retry after an
 * unfinished video, and the notice that none is available. While enabled, the popup is the
 * listener of AdPlacements; a click asks for a video, and the result comes back through
 * OnVideoResponse, which raises the count in AdsManager and refreshes the texts. Closing removes
 * the listener and runs the close action.
 */
#include "engagement/ads/AdsControlPopup.h"

#include "core/ports/StorePort.h"
#include "core/text/Localization.h"
#include "engagement/ads/AdService.h"
#include "engine/draw/Label.h"
#include "services/server/ServerHandler.h"
#include "shell/Notices.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindow.h"
#include "ui/windows/WGWindowManager.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

// Returns whether the popup came up, so the caller can tell when the window manager gave none.
bool showFreeHintPopup(WGWindowManager& windows, HeyZapAdTag tag) {
    WGFreeHintPopup* popup = windows.ShowWidgetMonolith<WGFreeHintPopup>();
    if (popup)
        popup->InitWithTag(tag);
    return popup != nullptr;
}

// Shows the two largest units and cuts off the rest: 90061 seconds give "1d 1h", 3661 give "1h
// 1m", and 75.9 give "1m 15s". Negative input reads as "0s".
std::string WGAdsControlPopup::timerText(double seconds) {
    const auto whole = static_cast<long long>(std::max(0.0, seconds));
    if (whole >= 86400)
        return fmt::format("{}d {}h", whole / 86400, whole % 86400 / 3600);
    if (whole >= 3600)
        return fmt::format("{}h {}m", whole / 3600, whole % 3600 / 60);
    if (whole >= 60)
        return fmt::format("{}m {}s", whole / 60, whole % 60);
    return fmt::format("{}s", whole);
}

// Creates the nodes that the other methods use without a null check, so it has to run before
// onEnable and refresh. The texts made empty here are filled by refresh, as they depend on the
// rules and the count.
void WGAdsControlPopup::build() {
    Node& panel = *look::popup(node(), {.title = "no_ads_upper", .onClose = [this] { Close(); }}).panel;

    main_group = look::column(panel, "main_group", look::sized(760, 820));
    Image& screen = look::plate(*main_group, look::sized(200, 150), look::theme().accent, 28);
    look::glyph(screen.node(), look::sized(110, 110), look::icon::kVideo, look::theme().ink);
    xHoursNoAds = look::heading(*main_group, look::sized(720, 80), look::literal({}), 52);
    // Each of the video and store buttons tests the connection first and acts in the callback,
    // which receives the outcome.
    watchButton = look::mainButton(*main_group, look::sized(560, 170), look::literal({}), [this] {
        checkConnection(this, [this](bool online) { OnClick_WatchVideo(online); });
    });
    watchButton->node().name = "WatchVideo";
    watchButtonText = watchButton->label;
    xMonthNoAds = look::heading(*main_group, look::sized(720, 80), look::literal({}), 52);
    purchaseButton = look::secondaryButton(*main_group, look::sized(560, 120), "store_upper", [this] {
        checkConnection(this, [this](bool online) { OnClick_Store(online); });
    });
    purchaseButton->node().name = "Store";
    noAdsTimer = look::body(*main_group, look::sized(720, 70), look::literal({}), 40);

    sorry_group = look::column(panel, "sorry_group", look::sized(760, 420));
    look::body(*sorry_group, look::sized(720, 180), "video_not_completed");
    watchAnotherButton = look::mainButton(*sorry_group, {}, "try_again_upper", [this] {
        checkConnection(this, [this](bool online) { OnClick_WatchAnotherVideo(online); });
    });

    unavailable_group = look::column(panel, "unavailable_group", look::sized(760, 420));
    look::body(*unavailable_group, look::sized(720, 220), "no_videos_explanation");
    look::secondaryButton(*unavailable_group, {}, "back_upper", [this] {
        unavailable_group->setActive(false);
        main_group->setActive(true);
    });
}

// Starts each showing from the offer with both buttons enabled, whatever state the last one ended
// in.
void WGAdsControlPopup::onEnable() {
    if (AdPlacements* ads = adPlacements())
        ads->OnVideoAdWatchedCallback = [this](bool success) { OnVideoResponse(success); };
    main_group->setActive(true);
    sorry_group->setActive(false);
    unavailable_group->setActive(false);
    watchButton->setInteractable(true);
    watchAnotherButton->setInteractable(true);
    refresh();
}

void WGAdsControlPopup::onDisable() {
    // The listener captures this popup, so it is removed before a late result could reach a popup
    // that is no longer shown.
    if (AdPlacements* ads = adPlacements())
        ads->OnVideoAdWatchedCallback = nullptr;
    // The action is taken out of the field before it is called, so it runs once, and an action set
    // during the call is not overwritten.
    if (auto close = std::exchange(Action_OnClose, nullptr))
        close();
}

void WGAdsControlPopup::refresh() {
    AdsManager& rules = AdsManager::Instance();
    // fmt::runtime is needed because the pattern is a translation known only while running, which
    // fmt cannot check at compile time. Translations have to keep the numbered placeholders.
    xMonthNoAds->text = fmt::format(fmt::runtime(Localization::Localize("#_month_no_ads_upper", "{0} MONTH NO ADS")),
                                    rules.cooldownMonths);
    xHoursNoAds->text = fmt::format(fmt::runtime(Localization::Localize("#_hours_no_ads_upper", "{0} HOURS NO ADS")),
                                    rules.cooldownHours);
    const int watched = rules.AdsWatchedCount();
    if (watchButtonText)
        watchButtonText->text =
            fmt::format(fmt::runtime(Localization::Localize("watch_#_videos_n_#/#_upper", "WATCH {0} VIDEOS\n{1}/{2}")),
                        rules.requiredVideos - watched, watched, rules.requiredVideos);
    // Fills in the timer at once, together with the other texts.
    onFrame();
}

void WGAdsControlPopup::onFrame() {
    const DateTime now = ServerHandler::ServerTime();
    // The clamp turns a period that is over, or the minValue given without a player, into 0
    // instead of a large negative number.
    const double bought = std::max(0.0, (AdsManager::LastPurchaseCooldownEnd() - now).totalSeconds());
    const double earned = std::max(0.0, (AdsManager::Instance().AdsWatchedCooldownEnd() - now).totalSeconds());
    // The time left shows only while ads are kept away.
    noAdsTimer->node().setActive(bought + earned > 0);
    noAdsTimer->text = timerText(bought + earned);
    // The time left shows the seconds: a still popup wakes for the next.
    if (bought + earned > 0)
        wakeWithin(std::fmod(bought + earned, 1.0));
}

// Asks for a video with both buttons locked, so a second tap cannot send another request while one
// is running. They are unlocked here if no video starts, or by OnVideoResponse once the result is
// in.
void WGAdsControlPopup::OnClick_WatchVideo(bool online) {
    if (!online) {
        // The tag is copied into the callback, because this popup closes now and the notice may be
        // dismissed much later. The popup opened then goes on with the same entry point.
        showNoConnectionNotice([tag = initTag] {
            if (WGWindowManager* windows = WGWindowManager::Instance())
                if (WGAdsControlPopup* popup = windows->ShowWidgetMonolith<WGAdsControlPopup>())
                    popup->InitEntryTag(tag);
        });
        Close();
        return;
    }
    watchButton->setInteractable(false);
    watchAnotherButton->setInteractable(false);
    AdPlacements* ads = adPlacements();
    // Missing placements are treated like a missing video: the player sees the explanation and can
    // go back to the offer.
    if (!ads || !ads->showIncentivizedVideo(initTag)) {
        main_group->setActive(false);
        unavailable_group->setActive(true);
        watchButton->setInteractable(true);
        watchAnotherButton->setInteractable(true);
    }
}

void WGAdsControlPopup::OnClick_WatchAnotherVideo(bool online) {
    // Returns to the offer first, since OnClick_WatchVideo hides only the main group when it
    // switches to the notice.
    sorry_group->setActive(false);
    main_group->setActive(true);
    OnClick_WatchVideo(online);
}

void WGAdsControlPopup::OnVideoResponse(bool success) {
    if (success) {
        AdsManager& rules = AdsManager::Instance();
        // The setter does the rewarding: with 5 required, going from 4 to 5 extends the period and
        // puts the count back to 0, so the refresh below shows 0/5.
        rules.SetAdsWatchedCount(rules.AdsWatchedCount() + 1);
        main_group->setActive(true);
        sorry_group->setActive(false);
        refresh();
        // Tested after the count was set, because the last required video has just turned ads off
        // and a banner may still be up.
        if (!AdPlacements::AdsAllowed())
            AdService::Instance().HideBanner();
    } else {
        // The count stays as it was after an unfinished video, so the progress made so far is
        // kept.
        main_group->setActive(false);
        sorry_group->setActive(true);
        watchAnotherButton->setInteractable(true);
    }
    watchButton->setInteractable(true);
}

// Records where the purchase began, by the way the popup was opened. With another tag the store
// keeps the purchase point it already had.
void WGAdsControlPopup::OnClick_Store(bool /*online*/) {
    StorePort& store = Port<StorePort>::get();
    if (initTag == HeyZapAdTag::rewarded_ads_control_button)
        store.setPurchasePoint(TrackerPurchasePoints::Game_No_Ads);
    else if (initTag == HeyZapAdTag::rewarded_ads_control_settings)
        store.setPurchasePoint(TrackerPurchasePoints::Settings_No_Ads);
    else if (initTag == HeyZapAdTag::rewarded_ads_control_auto)
        store.setPurchasePoint(TrackerPurchasePoints::Popup_No_Ads);
    // The tag is read before this and only the port is used after it, so nothing below depends on
    // the popup still being open.
    Close();
    store.openStore(store.purchasePoint());
}

void WGAdsControlPopup::Close() {
    WGWindow::CloseWindow(node());
}

void AdPlacements::showAdsControl(HeyZapAdTag entryTag, std::function<void()> onClose) {
    WGWindowManager* windows = WGWindowManager::Instance();
    WGAdsControlPopup* popup = windows ? windows->ShowWidgetMonolith<WGAdsControlPopup>() : nullptr;
    // When no popup comes up, onClose is dropped without being called, so a caller must not count
    // on it to continue.
    if (!popup)
        return;
    popup->InitEntryTag(entryTag);
    // Kept until onDisable, which calls it when the popup goes away.
    popup->Action_OnClose = std::move(onClose);
}
