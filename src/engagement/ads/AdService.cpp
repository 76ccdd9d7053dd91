/*
 * Carries ad requests to the network and the network's reports back. AdPlacements asks AdsManager
 * whether an ad may show, then calls AdService, which passes the request to AdNetwork under the
 * player's placement name. Start registers OnAdState as the receiver of reports; it updates player
 * counters, sends analytics and hands video results through IncentivizedVideoCallback to
 * AdPlacements, which tells its listeners. The network, the service and the current placements are
 * reached through three static slots, so a replacement network has to be installed before Start,
 * which registers the receiver once for each service.
 */
#include "engagement/ads/AdService.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/StorePort.h"
#include "engagement/notifications/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackingComponent.h"
#include "ui/screens/SceneDictator.h"

#include <array>
#include <nlohmann/json.hpp>

using namespace engine;
using Format = AdNetwork::Format;

namespace {

engine::Static<std::unique_ptr<AdNetwork>> network;
engine::Static<std::unique_ptr<AdService>> service;
// Not owned: the AdPlacements constructor sets it and the destructor clears it.
engine::Static<AdPlacements*> placements;

constexpr const char* kSeenAdsControl = "seen_adscontrol";
constexpr const char* kSeenFreeHint = "seen_freehint";

void track(const std::string& event, Json data = Json::object()) {
    Port<AnalyticsPort>::get().track(event, data);
}

// Compares for equality, so with a count that rises by one each mark is tracked once: 30 sends its
// event, 31 sends nothing.
void milestone(int count, std::initializer_list<std::pair<int, const char*>> marks) {
    for (const auto& [mark, event] : marks)
        if (count == mark)
            track(event);
}

void countClick() {
    Player* player = App::Player();
    if (!player)
        return;
    // Raised before the marks are compared, so the tenth click is the one that meets the mark of
    // 10.
    player->SetNumAdClicks(player->NumAdClicks() + 1);
    milestone(
        player->NumAdClicks(),
        {{10, Events::AD_CLICK_10}, {30, Events::AD_CLICK_30}, {50, Events::AD_CLICK_50}, {100, Events::AD_CLICK_100}});
}

PlayerProperties* properties() {
    Player* player = App::Player();
    return player ? player->Properties() : nullptr;
}

bool isAdsControlTag(HeyZapAdTag tag) {
    return tag == HeyZapAdTag::rewarded_ads_control_auto || tag == HeyZapAdTag::rewarded_ads_control_settings ||
           tag == HeyZapAdTag::rewarded_ads_control_button;
}

} // namespace

// Builds a plain AdNetwork when none was installed, so callers always get an object.
AdNetwork& adNetwork() {
    if (!*network)
        network = std::make_unique<AdNetwork>();
    return **network;
}

// Takes ownership and destroys the network held before. After a null, the next adNetwork() call
// builds the default again.
void installAdNetwork(std::unique_ptr<AdNetwork> given) {
    network = std::move(given);
}

std::string adTagName(HeyZapAdTag tag) {
    // Indexed by the tag's numeric value, so the order here has to follow the enum, and a new tag
    // needs its name at the same place. A value beyond the table reads as "none".
    static constexpr std::array<const char*, 11> names{"none",
                                                       "rewarded_ads_control_auto",
                                                       "rewarded_ads_control_settings",
                                                       "rewarded_ads_control_button",
                                                       "rewarded_popup_auto",
                                                       "rewarded_popup_ooc",
                                                       "rewarded_popup_button",
                                                       "static_post_level",
                                                       "static_quit",
                                                       "static_minimize",
                                                       "banner"};
    const auto index = static_cast<std::size_t>(tag);
    return index < names.size() ? names[index] : "none";
}

AdService& AdService::Instance() {
    if (!*service)
        service = std::make_unique<AdService>();
    return **service;
}

// The next Instance() has not been started and has no video callback. Start must be called again,
// and the callback is set when an AdPlacements is constructed.
void AdService::Reset() {
    service = nullptr;
}

void AdService::Start() {
    // Makes a second call do nothing, so the receiver is registered and the first video fetched
    // only once.
    if (std::exchange(started, true))
        return;
    const AppConfigs* configs = App::Configuration();
    const AndroidConfig* android = configs ? configs->appConfig.ChooseConfig() : nullptr;
    // Missing configuration is passed on as empty texts. The receiver captures this, so the
    // service has to live as long as reports can arrive.
    adNetwork().start(android ? android->packageName : "", configs ? configs->appConfig.HeyzapPublisherId : "",
                      [this](Format format, const std::string& state, const std::string& placement) {
                          OnAdState(format, state, placement);
                      });
    // Fetched ahead because ShowVideo plays only what is already available.
    adNetwork().fetch(Format::Rewarded, NonClickerTitle());
}

// The non-clicker mark takes precedence over the bucket. A player in bucket "3" gets "bucket3",
// and without a player the name is just "bucket".
std::string AdService::NonClickerTitle() {
    const Player* player = App::Player();
    if (const PlayerProperties* props = properties(); props && props->nonClicker())
        return "NonClicker";
    return "bucket" + (player ? player->playerBucket : std::string());
}

bool AdService::ShowInterstitial(InterstitialContext /*context*/) {
    // Marks the coming pause as caused by an ad. OnPause asks for the minimize interstitial only
    // when the last intent is None, so an ad should not bring up another one on return.
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Ads);
    adNetwork().show(Format::Interstitial, NonClickerTitle());
    return true;
}

void AdService::CheckInterstitialAvailable() {
    const std::string placement = NonClickerTitle();
    // A placement that already has an ad ready is not fetched again, so this can be called on
    // every change of screen.
    if (!adNetwork().available(Format::Interstitial, placement))
        adNetwork().fetch(Format::Interstitial, placement);
}

bool AdService::ShowBanner() {
    adNetwork().show(Format::Banner, NonClickerTitle());
    return true;
}

// The placements re-read the height right away, so the room kept for the banner is given back
// without waiting for a report.
void AdService::HideBanner() {
    adNetwork().hideBanner();
    if (AdPlacements* ads = adPlacements())
        ads->refreshBanner();
}

// The tag plays no part, since availability belongs to the player's placement and not to the
// button that asks.
bool AdService::IsVideoAvailable(HeyZapAdTag /*tag*/) {
    return adNetwork().available(Format::Rewarded, NonClickerTitle());
}

// Plays a video that is ready, or starts a fetch and returns false, so that a later try can
// succeed. False means that no result will follow for this call, and the caller has to restore its
// own buttons.
bool AdService::ShowVideo(HeyZapAdTag tag) {
    const std::string placement = NonClickerTitle();
    if (!adNetwork().available(Format::Rewarded, placement)) {
        adNetwork().fetch(Format::Rewarded, placement);
        currentVideoAdTag = HeyZapAdTag::none;
        return false;
    }
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Ads);
    // Scheduled for the time the player is away in the ad; OnPause cancels it on return.
    WGGenericNotificationsManager::SendPostAdNotification();
    // Set before show, because the reports read it to name the entry point in the analytics.
    currentVideoAdTag = tag;
    adNetwork().show(Format::Rewarded, placement);
    return true;
}

float AdService::BannerHeight() {
    return adNetwork().bannerHeight();
}

// Sorts a report by format, then by state. States without a branch are only logged. Player
// properties can be missing, in which case the counters are skipped and the analytics are still
// sent.
void AdService::OnAdState(Format format, const std::string& state, const std::string& placement) {
    logInfo("Ad state " + state + " (" + placement + ", " + adTagName(currentVideoAdTag) + ")");
    PlayerProperties* props = properties();
    switch (format) {
    case Format::Network:
        // Counts shows since the last click: three shows make 3, and a click brings it back to 0.
        if (props && (state == "click" || state == "banner-click"))
            props->adsNotClicked = 0;
        else if (props && state == "show")
            ++props->adsNotClicked;
        break;
    case Format::Interstitial:
        if (state == "show") {
            track(Events::AD_SEEN_ALL);
            track(Events::AD_SEEN_NON_REWARDED);
            track(Events::AD_SEEN_INT);
            track(Events::WG_AD_DISPLAY, {{"TYPE", "Interstitial"}, {"tag", placement}});
        } else if (state == "click") {
            countClick();
            track(Events::WG_AD_CLICK, {{"TYPE", "Interstitial"}, {"tag", placement}});
        }
        break;
    case Format::Banner:
        if (state == "loaded") {
            BannerAdsStateChanged.emit(true);
            track(Events::AD_SEEN_NON_REWARDED);
            track(Events::AD_SEEN_ALL);
            track(Events::AD_SEEN_BANNER);
            track(Events::WG_AD_DISPLAY, {{"TYPE", "Banner"}, {"tag", placement}});
        } else if (state == "click") {
            countClick();
            track(Events::WG_AD_CLICK, {{"TYPE", "Banner"}, {"tag", placement}});
        } else if (state == "error") {
            // Hidden before the signal goes out, so its listeners find the banner already gone.
            // The refresh after this chain then finds nothing changed and returns early.
            HideBanner();
            BannerAdsStateChanged.emit(false);
        }
        // A loaded banner gets its room here, as its height may be known only now.
        if (AdPlacements* ads = adPlacements())
            ads->refreshBanner();
        break;
    case Format::Rewarded:
        // Both results count as a seen video, but only a complete one raises the counter and can
        // reach a milestone.
        if (state == "incentivized_result_complete" || state == "incentivized_result_incomplete") {
            const bool complete = state == "incentivized_result_complete";
            // Counted before the placements hear of it, so that a reward they record is saved with the count.
            if (complete && props)
                ++props->incentivisedVideosWatched;
            if (IncentivizedVideoCallback)
                IncentivizedVideoCallback(complete);
            track(Events::AD_SEEN_REW_VID);
            if (complete && props)
                milestone(props->incentivisedVideosWatched, {{5, Events::REW_VID_05},
                                                             {25, Events::REW_VID_25},
                                                             {50, Events::REW_VID_50},
                                                             {100, Events::REW_VID_100},
                                                             {250, Events::REW_VID_250},
                                                             {500, Events::REW_VID_500}});
        } else if (state == "show") {
            track(Events::AD_SEEN_ALL);
            track(Events::WG_AD_DISPLAY, {{"TYPE", "Video"},
                                          {"tag", placement},
                                          {"Ads Control", isAdsControlTag(currentVideoAdTag) ? "True" : "False"},
                                          {"Entry_Point", adTagName(currentVideoAdTag)}});
        } else if (state == "click") {
            countClick();
            track(Events::WG_AD_CLICK,
                  {{"TYPE", "Video"}, {"tag", placement}, {"Entry_Point", adTagName(currentVideoAdTag)}});
        } else if (state == "hide") {
            adNetwork().fetch(Format::Rewarded, "");
        }
        break;
    }
}

AdPlacements* adPlacements() {
    return *placements;
}

AdPlacements::~AdPlacements() {
    // A newer object may already have taken the slot. If B is constructed while A lives,
    // destroying A must leave B in place.
    if (*placements == this)
        placements = nullptr;
}

AdPlacements::AdPlacements() {
    placements = this;
    // Looks the placements up at call time instead of capturing this, so a result that arrives
    // after their destruction finds null and is dropped.
    AdService::Instance().IncentivizedVideoCallback = [](bool success) {
        if (AdPlacements* ads = adPlacements())
            ads->OnVideoAdWatched(success);
    };
    NotificationCenter::Observe(this, WordApp::ON_DEFERRED_READY, [this] { dataReady(); });
    NotificationCenter::Observe(this, WordApp::ON_SERVER_DATA_SYNC, [this] { dataReady(); });
    // The dictator is looked up again after each scene load, as the instance may have changed or
    // been missing before.
    engine::sceneLoaded().connect(this, [this](int) { watchScenes(); });
}

void AdPlacements::watchScenes() {
    if (SceneDictator* dictator = SceneDictator::Instance()) {
        // Disconnecting first keeps a single connection however often this runs; otherwise one
        // change of screen would call dataReady several times.
        dictator->OnSceneLoaded.disconnect(this);
        dictator->OnSceneLoaded.connect(this, [this](SceneType) { dataReady(); });
    }
}

void AdPlacements::dataReady() {
    ShowOrHideBanner();
    AdService::Instance().CheckInterstitialAvailable();
}

bool AdPlacements::BannerAdsAllowed() {
    return AdsManager::Instance().BannerEnabled() && AdsManager::AdsCanShow() && AdsManager::AdsAllowedByScene();
}

bool AdPlacements::InterstitialAdsAllowed() {
    return AdsManager::Instance().InterstitialEnabled() && AdsManager::AdsCanShow() && AdsManager::AdsAllowedByScene();
}

// A level-complete grant is recorded by the first call in this chain, so use this right before
// showing, and InterstitialAdsAllowed for a mere question.
bool AdPlacements::InterstitialAdsAllowedByContext(InterstitialContext context) {
    return AdsManager::Instance().InterstitialContextEnabled(context) && AdsManager::AdsCanShow() &&
           AdsManager::AdsAllowedByScene();
}

// Leaves out both periods and the scene, so rewarded videos stay on offer while banners and
// interstitials are kept away.
bool AdPlacements::VideoAdsAllowed() {
    return AdsManager::Instance().VideoEnabled() && AdsManager::AdsEnabled();
}

// The result tells whether the rules let the request through: the service returns true once it has
// asked the network.
bool AdPlacements::ShowInterstitialFor(InterstitialContext context) {
    return InterstitialAdsAllowedByContext(context) && AdService::Instance().ShowInterstitial(context);
}

bool AdPlacements::showInterstitial(HeyZapAdTag tag) {
    // Every tag other than static_minimize goes by the level-complete rule, including its spacing.
    return ShowInterstitialFor(tag == HeyZapAdTag::static_minimize ? InterstitialContext::OnMinimize
                                                                   : InterstitialContext::OnLevelComplete);
}

void AdPlacements::ShowOrHideBanner() {
    if (BannerAdsAllowed())
        AdService::Instance().ShowBanner();
    else
        AdService::Instance().HideBanner();
    // ShowBanner does not refresh by itself, so the height is read here for both branches.
    refreshBanner();
}

// Compares the network's banner height with the one last announced and tells listeners about a
// change. Going from no banner to an allowed one of height 100 stores 100 and notifies once; the
// next call with 100 returns early.
void AdPlacements::refreshBanner() {
    const float height = std::max(0.0f, AdService::Instance().BannerHeight());
    const bool shown = height > 0;
    if (shown == bannerShown && height == shownHeight)
        return;
    if (shown && !BannerAdsAllowed()) {
        // Calls the network directly, because AdService::HideBanner would call back into this
        // method. If the banner was never announced, no layout depends on it and no notice is
        // needed.
        adNetwork().hideBanner();
        if (!bannerShown)
            return;
        bannerShown = false;
        shownHeight = 0;
    } else {
        bannerShown = shown;
        shownHeight = height;
    }
    // Sent after the fields are set, since listeners that ask bannerHeight() read them.
    NotificationCenter::Post("OnCanvasResized", this);
    onAdToggled.emit();
}

void AdPlacements::onPurchase() {
    // Relies on the new end time being in place, so extendPurchaseCooldown has to run first;
    // otherwise ads still count as allowed and the banner stays.
    if (!AdsAllowed())
        AdService::Instance().HideBanner();
}

bool AdPlacements::adsEnabled() {
    return AdsManager::Instance().InterstitialEnabled() || AdsManager::Instance().BannerEnabled();
}

bool AdPlacements::showIncentivizedVideo(HeyZapAdTag tag) {
    // Tags of the ads-control popup skip the check, so time without ads can be earned even below
    // the level that unlocks videos.
    if (!isAdsControlTag(tag) && !VideoAdsAllowed())
        return false;
    return AdService::Instance().ShowVideo(tag);
}

void AdPlacements::OnVideoAdWatched(bool success) {
    onVideoAdWatched.emit(success);
    if (OnVideoAdWatchedCallback)
        OnVideoAdWatchedCallback(success);
}

// Offered only while there are ads to remove: a format is on for this level and no period is
// running. The saved key, set by SawAdsControl, keeps it from coming up again by itself.
bool AdPlacements::CanShowAdsControlPopup() {
    GameBehavior* behavior = App::getBehavior();
    const AdsManager& rules = AdsManager::Instance();
    return GameEcon::IsEnabledAndLevelMet(currentPlayerLevel(), *GameEcon::adsControlPopupLevel) &&
           (rules.InterstitialEnabled() || rules.BannerEnabled()) && AdsManager::AdsCanShow() &&
           !prefs().has(kSeenAdsControl) && behavior && behavior->ShowAdsControlPopupAutomatically();
}

void AdPlacements::SawAdsControl() {
    // Only the presence of the key is tested, so the stored number has no meaning.
    prefs().setInt(kSeenAdsControl, 1);
}

bool AdPlacements::canShowFreeHintPopup() {
    const Player* player = App::Player();
    return SceneDictator::IsInGameScene() &&
           GameEcon::IsEnabledAndLevelMet(currentPlayerLevel(), *GameEcon::freeHintPopupLevel) &&
           (!player || player->TotalPurchase() <= 0) && !prefs().has(kSeenFreeHint);
}

void AdPlacements::sawFreeHint() {
    prefs().setInt(kSeenFreeHint, 1);
}

// Acts on the return only. An interstitial is asked for when the player left by choice, which
// means neither an ad nor a purchase caused the pause. The pending notification is cancelled in
// either case.
void AdPlacements::OnPause(bool paused) {
    if (paused)
        return;
    if (TrackingComponent::LastIntent() == TrackingComponent::AppPauseIntent::None &&
        !Port<StorePort>::get().inPurchaseIntent())
        ShowInterstitialFor(InterstitialContext::OnMinimize);
    WGGenericNotificationsManager::CancelPostAdNotification();
}
