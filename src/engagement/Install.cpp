/*
 * Connects the ads, deep links and local notifications to the rest of the game. Small adapters
 * pass port calls on to the notification managers and the deep link component, and startup
 * components bring up notifications and ads on the main thread and follow the application's
 * pauses. The install functions at the end register all of this, together with the ads control
 * popup and the function that offers it; the full one adds the social features.
 */
#include "engagement/Install.h"

#include "core/app/App.h"
#include "core/ports/AdsPort.h"
#include "core/ports/NotificationsPort.h"
#include "core/ports/StartupComponents.h"
#include "engagement/ads/AdService.h"
#include "engagement/ads/AdsControlPopup.h"
#include "engagement/links/Deeplinks.h"
#include "engagement/notifications/Scheduler.h"
#include "engagement/social/SocialClient.h"
#include "engine/base/Log.h"
#include "services/ports/DeeplinkPort.h"
#include "services/tracking/TrackingComponent.h"
#include "ui/ports/Offers.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindowManager.h"

namespace {

using quorvane::plugins::LocalNotificationsPlugin;

// Holds no state of its own: each call goes straight to the plugin or to the notifications
// manager.
class Notifications : public NotificationsPort {
public:
    bool available() override { return LocalNotificationsPlugin::Available(); }
    bool allOn() override { return LocalNotificationsPlugin::AllOn(); }
    void setAllOn(bool on) override {
        if (!on)
            return LocalNotificationsPlugin::DisableNotifications();
        LocalNotificationsPlugin::EnableNotifications();
        // Switched back on, the reminders that switching off took away are planned again.
        WGGenericNotificationsManager::SendEngagementNotifications();
        // Only the engagement and daily bonus reminders are planned here; the level answer and the
        // challenge reminder wait for their own calls.
        WGGenericNotificationsManager::SendDailyBonusNotification();
    }
    void scheduleEngagement() override { WGGenericNotificationsManager::SendEngagementNotifications(); }
    void scheduleLevelAnswer(const std::optional<std::string>& word) override {
        WGGenericNotificationsManager::SendLevelAnwserNotification(word);
    }
    void cancelLevelAnswer() override { WGGenericNotificationsManager::CancelLevelAnswerNotification(); }
    void scheduleDailyBonus() override { WGGenericNotificationsManager::SendDailyBonusNotification(); }
    void scheduleChallengeReminder(int hour) override {
        WGGenericNotificationsManager::SendDailyChallengeMorningReminder(hour);
    }
};

// The deep link component may not exist when a port is called. Questions to it then answer with an
// empty string, and marking or flushing does nothing.
class Deeplinks : public DeeplinkPort {
public:
    std::string notificationType() override {
        DeeplinkComponent* links = DeeplinkComponent::Instance();
        return links ? links->NotificationType() : "";
    }
    std::string referral() override {
        DeeplinkComponent* links = DeeplinkComponent::Instance();
        return links ? links->Referal() : "";
    }
    // Asks the plugin directly, so it does not depend on the component.
    std::string moreGamesReferral() override { return deeplinkPlugin().getReferal(); }
    void setMoreGamesSourceTrigger(const std::string& trigger) override {
        // A static member, so the trigger can be set before the component exists.
        DeeplinkComponent::MoreGamesSourceTrigger = trigger;
    }
    void markConsumed() override {
        if (DeeplinkComponent* links = DeeplinkComponent::Instance())
            links->SetConsumed(true);
    }
    void flush() override {
        if (DeeplinkComponent* links = DeeplinkComponent::Instance())
            links->Flush();
    }
};

/// Brings the notification layer up and plans from the knobs; posts the recapture message as the player leaves.
class LocalNotificationsComponent : public AppComponent {
public:
    LocalNotificationsComponent(std::string gameName, std::string gameObjectName)
        : AppComponent(std::move(gameName), std::move(gameObjectName)) {
        componentName = "LocalNotificationsComponent";
    }
    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override {
        // The plugin is initialised before it is cleared and before the two instances below are
        // fetched. Their results are not used; the calls make sure that both exist from startup
        // on.
        LocalNotificationsPlugin::Initialize(gameName, true);
        LocalNotificationsPlugin::Clear();
        WGGenericNotificationsManager::Instance();
        InstallRecapture::Instance();
    }
    void onApplicationPause(bool paused) override {
        // Only leaving the game posts the message; coming back does nothing here.
        if (paused)
            InstallRecapture::Instance().BlastRecaptureNotification();
    }
};

/// Starts the ad rules, the ad service and the placements.
class AdsComponent : public AppComponent {
public:
    AdsComponent(std::string gameName, std::string gameObjectName)
        : AppComponent(std::move(gameName), std::move(gameObjectName)) {
        componentName = "AdsComponent";
    }
    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override {
        // The rules are read from the knobs before the service starts, and the banner is decided
        // last, when both are in place.
        AdsManager::Instance().ReadFromKnobs();
        AdService::Instance().Start();
        if (AdPlacements* ads = adPlacements()) {
            ads->watchScenes();
            ads->ShowOrHideBanner();
        }
    }
    void onApplicationPause(bool paused) override {
        // Unlike the notifications, the placements hear of both the pause and the return.
        if (AdPlacements* ads = adPlacements())
            ads->OnPause(paused);
    }
};

// Returns true only when the popup is really up. With no placements, no window manager, a rule
// against it or a popup that could not be shown, it returns false and nothing is marked as seen.
bool offerAdsControl() {
    AdPlacements* ads = adPlacements();
    WGWindowManager* windows = WGWindowManager::Instance();
    if (!ads || !windows || !ads->CanShowAdsControlPopup())
        return false;
    WGAdsControlPopup* popup = windows->ShowWidgetMonolith<WGAdsControlPopup>();
    if (!popup)
        return false;
    popup->InitEntryTag(HeyZapAdTag::rewarded_ads_control_auto);
    // Seeing the popup is recorded when it closes, not when it opens. The placements are looked up
    // again then, because the pointer from above may no longer be valid.
    popup->Action_OnClose = [] {
        if (AdPlacements* placements = adPlacements())
            placements->SawAdsControl();
    };
    return true;
}

} // namespace

// Only installs and registers; the components do their work when they are initialised. The offer
// is handed over as a function, so its conditions are checked each time it is called and not here.
void installAdsLinksAndNotifications() {
    Port<AdsPort>::install(std::make_unique<AdPlacements>());
    Port<NotificationsPort>::install(std::make_unique<Notifications>());
    Port<DeeplinkPort>::install(std::make_unique<Deeplinks>());
    registerStartupComponent<LocalNotificationsComponent>(StartupSlot::LocalNotifications);
    registerStartupComponent<AdsComponent>(StartupSlot::Ads);
    registerStartupComponent<DeeplinkComponent>(StartupSlot::Deeplink);
    registerPopup<WGAdsControlPopup>();
    setOffer(OfferSlot::AdsControl, offerAdsControl);
}

// Social comes from its own installer, so a caller that wants the other features without it can
// use the function above alone.
void installEngagement() {
    installAdsLinksAndNotifications();
    installSocial();
}
