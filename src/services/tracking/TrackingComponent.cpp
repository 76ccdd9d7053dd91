/*
 * Sets up the trackers and outside services at start, then reports logins and session ends through
 * TrackerManager. The native component builds its trackers, registers their events and only then
 * sends anything, while the browser component does the same with fewer services and simpler
 * session events. Both share one session clock: a login or an explicit start resets it, and a
 * session end measures from it. An intent set before a pause is reported with that session's end
 * and then cleared.
 */
#include "services/tracking/TrackingComponent.h"

#include "core/app/App.h"
#include "core/config/AppConfigs.h"
#include "core/device/CompanyDevices.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Static.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/native/HelpshiftPlugin.h"
#include "services/ports/DeeplinkPort.h"
#include "services/ports/PlatformPorts.h"
#include "services/tracking/Events.h"
#include "services/tracking/ServiceTrackers.h"
#include "services/tracking/TrackerManager.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// Set when first asked for, so that it reads the engine's clock.
engine::Static<std::optional<DateTime>> sessionStart;

// When no session was started yet, the first question starts one, so a duration asked at that
// moment comes out as about zero.
DateTime started() {
    if (!*sessionStart)
        sessionStart = DateTime::utcNow();
    return **sessionStart;
}

// Overwrites a start already on record, so whatever needs the old one must read it first.
void startSession() {
    sessionStart = DateTime::utcNow();
}

const char* intentName(TrackingComponent::AppPauseIntent intent) {
    static constexpr const char* kNames[] = {"None",     "HelpShift",  "Transaction", "Ads",
                                             "Facebook", "SmsInviter", "Ratings",     "Share"};
    // The enum's value is the index, so the names must stay in the enum's order, from 0 for
    // "None". A new intent needs its name at the same place, or the lookup reads a wrong name or
    // past the end.
    return kNames[static_cast<int>(intent)];
}

const char* triggerName(TrackingComponent::AppLaunchTriggers trigger) {
    static constexpr const char* kNames[] = {"Organic", "Push_Notification", "Deeplink", "MoreGames", "GameOfTheWeek"};
    // The table begins at trigger value 1, hence the subtraction: value 3 reads index 2,
    // "Deeplink". A value of 0 would read before the table.
    return kNames[static_cast<int>(trigger) - 1];
}

DeeplinkPort& deeplink() {
    return Port<DeeplinkPort>::get();
}

std::string sessionSeconds() {
    // Rounded to whole seconds and sent as text with grouped thousands: 1234.6 seconds becomes
    // "1,235".
    return format("{0:#,##0}", std::round((DateTime::utcNow() - started()).totalSeconds()));
}

// Null while there is no configuration, so callers must check. The pointer leads into the app's
// configuration and is not owned here.
const ApplicationConfig* applicationConfig() {
    const AppConfigs* configs = App::Configuration();
    return configs ? &configs->appConfig : nullptr;
}

std::string platformKey(const char* name) {
    const ApplicationConfig* config = applicationConfig();
    // A missing configuration and a missing key both give an empty string, so callers cannot tell
    // them apart.
    return config ? config->Key(name).value_or("") : "";
}

/// What the attribution tracker listens to: its tokens' names, and one that has no token.
std::vector<std::string> attributionNames() {
    std::vector<std::string> names = attributionTokenNames();
    // Goes in as the third name, which needs at least two names in the token list. The position
    // shows in the tracker's counters, as they keep the order of registration.
    names.insert(names.begin() + 2, Events::DAILY_CHALLENGE_BUY_GUESS);
    return names;
}

} // namespace

TrackingComponent::TrackingComponent(std::string gameName, std::string gameObjectName)
    : AppComponent(std::move(gameName), std::move(gameObjectName)) {
    componentName = "TrackingComponent";
}

WordTrackingComponent::WordTrackingComponent(std::string gameName, std::string gameObjectName)
    : TrackingComponent(std::move(gameName), std::move(gameObjectName)) {
    // The base constructor has already set its own name by now; this one replaces it.
    componentName = "WordTrackingComponent";
}

// Call this before leaving the app for the given reason. The next session end reports
// currentIntent and resets it, while lastIntent still tells afterwards why the app was left.
void TrackingComponent::SetCurrentIntent(AppPauseIntent intent) {
    currentIntent = intent;
    lastIntent = intent;
}

std::string TrackingComponent::EconomyVersion() {
    return DeviceIdPlugin::GetClientVersion();
}

// The order matters here. Events are registered before the trackers join the manager, because a
// tracker ignores names it does not know, and the trackers join before identify and the launch
// event, because the manager keeps nothing for latecomers. The device id is thus known to the
// trackers before the first event sent here.
void TrackingComponent::initializeOnMainThread() {
    const std::string deviceId = DeviceIdPlugin::GetDeviceId();
    const ApplicationConfig* config = applicationConfig();
    amplitude = std::make_shared<AmplitudePlugin>(config ? config->amplitudeApiKey : "", deviceId);
    adjustTracking = std::make_shared<AdjustTracking>(platformKey("adjustAppToken"));
    initializeGeneralEvents();
    initializeSpecificEvents();
    TrackerManager& tracker = *TrackerManager::Instance();
    tracker.addTracker(amplitude);
    tracker.addTracker(adjustTracking);
    // This hook runs once both trackers are registered, but before they are identified.
    postTrackerLogic();
    initializeErrorTracking();
    initializeAdTracking();
    tracker.identify(deviceId);
    tracker.track(Events::APP_LAUNCHED, Json{{"Count", "1"}});
    const NativePort::Hardware hardware = Port<NativePort>::get().hardware();
    const ::Player* player = App::Player();
    // Each value is sent twice, as a super property and as a people property. Without a player the
    // bucket is sent empty rather than left out.
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {Events::APPLICATION_VERSION, "Free"},
             {Events::BUCKET, player ? player->playerBucket : ""},
             {Events::PROCESSOR_TYPE, hardware.processorType},
             {Events::PROCESSOR_COUNT, std::to_string(hardware.processorCount)},
             {Events::SYSTEM_MEMORY_SIZE, std::to_string(hardware.memoryMegabytes)},
             {Events::GRAPHICS_MEMORY_SIZE, std::to_string(hardware.graphicsMegabytes)},
             {Events::GRAPHICS_DEVICE_NAME, hardware.graphicsName},
             {Events::GRAPHICS_DEVICE_VENDOR, hardware.graphicsVendor}}) {
        tracker.superProperty(name, value);
        tracker.peopleProperty(name, value);
    }
    // The callback captures this component, so it must still be alive whenever the callback runs.
    // The currencies are read at that moment, not here.
    HelpshiftPlugin::Instance()->Init(GAME_OBJECT_NAME, platformKey("helpshiftApiKey"),
                                      platformKey("helpshiftDomainName"), platformKey("helpshiftAppId"),
                                      [this] { return getPlayerVirtualCurrencies(); });
}

void TrackingComponent::initializeGeneralEvents() {
    // Registered without a property, so the tracker receives the whole data of these events; the
    // same holds for the analytics names below.
    for (const std::string& name : attributionNames())
        adjustTracking->AddEvent(name);
    const AppConfigs* configs = App::Configuration();
    // Without a configuration the map is empty, so the names stay registered but their tokens are
    // empty.
    linkTokens(configs ? configs->adjustConfig.Free_Android.eventTokens : std::map<std::string, std::string>(),
               *adjustTracking);
    for (const char* name :
         {Events::LOGIN, Events::SESSION_START, Events::SESSION_ENDS, Events::TRANSACTION, Events::WG_FREE_COINS,
          Events::OUT_OF_CREDITS, Events::LEVEL_UP, Events::WG_LEVEL_COMPLETE, Events::DEEPLINK_PARSED,
          Events::REVIEW_PROMPT, Events::VIP_POINTS_COLLECTED, Events::WG_LEVEL_START, Events::WG_CREDITS_SPENT,
          Events::WG_AD_DISPLAY, Events::WG_AD_CLICK, Events::WG_DAILY_CHALLENGE_STAGE_COMPLETE})
        amplitude->AddEvent(name);
}

void TrackingComponent::initializeErrorTracking() {
    const ApplicationConfig* config = applicationConfig();
    const ::Player* player = App::Player();
    // The reporter is started before the user is set on it. The social id falls back to an empty
    // string when the player or its properties are absent.
    Port<SdkPort>::get().start(Sdk::CrashReporter, config ? config->GetBugsnagApiKey() : "", {});
    Port<SdkPort>::get().call(Sdk::CrashReporter, "setUser",
                              {{"id", DeviceIdPlugin::GetDeviceId()},
                               {"socialId", player && player->Properties() ? player->Properties()->online_fb_id : ""}});
}

void TrackingComponent::initializeAdTracking() {
    const ::Player* player = App::Player();
    // Test mode follows the device: on for company devices, off for others.
    Port<SdkPort>::get().start(
        Sdk::AdRevenue, platformKey("soomlaApiKey"),
        {{"userId", DeviceIdPlugin::GetDeviceId()}, {"testMode", CompanyDevices::CompanyDevice()}});
    // The tag is the word joined to the player's bucket, so bucket "A" gives "BucketA" and no
    // player gives plain "Bucket".
    Port<SdkPort>::get().call(Sdk::AdRevenue, "setTags",
                              {{"tags", {std::string("Bucket") + (player ? player->playerBucket : "")}}});
}

void TrackingComponent::onInitialServerUpdate() {
    TrackerManager& tracker = *TrackerManager::Instance();
    const ::Player* player = App::Player();
    // Only a new player's level is sent from here. The game behavior is used without a null check,
    // so it must be set before the first server update arrives.
    if (player && player->isNew) {
        const std::string level = std::to_string(App::getBehavior()->PlayerLevel());
        tracker.superProperty(Events::CURRENT_LEVEL, level);
        tracker.peopleProperty(Events::CURRENT_LEVEL, level);
        tracker.flush();
    } else {
        tracker.clearCache();
    }
}

void TrackingComponent::onServerUpdate() {
    TrackerManager::Instance()->flush();
}

void TrackingComponent::onApplicationPause(bool paused) {
    // Only going to the background is handled; a resume starts no session and sends no login from
    // here.
    if (paused)
        TrackSession(true, false);
}

// With sessionEnded false this only resets the clock. Otherwise it sends the session's end, except
// while the app is quitting, when nothing is sent and the intent and deeplink stay as they are.
void TrackingComponent::TrackSession(bool sessionEnded, bool quitButton) {
    if (App::IsQuitting())
        return;
    if (!sessionEnded) {
        startSession();
        return;
    }
    Json data = quitButton ? Json{{"Quit Button", true}} : Json{{"Minimize App", true}};
    data["Session Duration"] = sessionSeconds();
    data["Intent"] = intentName(currentIntent);
    TrackerManager::Instance()->track(Events::SESSION_ENDS, std::move(data));
    // The intent is cleared only after it went into the event. With Ads set, the first pause
    // reports "Ads" and leaves lastIntent at Ads; a second pause with no new intent reports
    // "None".
    lastIntent = *currentIntent;
    currentIntent = AppPauseIntent::None;
    deeplink().markConsumed();
    deeplink().flush();
}

// Picks one trigger by precedence: a notification, then a reward, then a referral from another
// game. With none of them the login is "Organic" with an empty value.
void TrackingComponent::TrackLogin(bool /*fromPause*/, bool hasReward) {
    AppLaunchTriggers trigger = AppLaunchTriggers::Organic;
    std::string value;
    if (const std::string type = deeplink().notificationType(); !type.empty()) {
        trigger = AppLaunchTriggers::Push_Notification;
        value = type;
    } else if (hasReward) {
        trigger = AppLaunchTriggers::Deeplink;
        value = "Currency_Reward";
    } else if (const std::string referral = deeplink().moreGamesReferral(); !referral.empty()) {
        static constexpr std::string_view kNetwork = "networkbonus", kWeekly = "gameoftheweek";
        // The value is what follows the marker: "xnetworkbonus7" has it at 1, its length is 12, so
        // the text from 13 on, "7", is taken. This marker is tried before the weekly one.
        if (const std::size_t at = referral.find(kNetwork); at != std::string::npos) {
            trigger = AppLaunchTriggers::MoreGames;
            // For the weekly marker below the last occurrence counts, so
            // "gameoftheweek_gameoftheweek5" also gives "5".
            value = referral.substr(at + kNetwork.size());
        } else if (const std::size_t last = referral.rfind(kWeekly); last != std::string::npos) {
            trigger = AppLaunchTriggers::GameOfTheWeek;
            value = referral.substr(last + kWeekly.size());
        }
        // A referral with neither marker stays organic and leaves the stored source trigger
        // untouched.
        if (trigger != AppLaunchTriggers::Organic)
            deeplink().setMoreGamesSourceTrigger(value);
    }
    // "Time Started" is the start on record before this login, so the clock must not be reset
    // until the event is built.
    TrackerManager::Instance()->track(Events::SESSION_START, Json{{"local_time", DateTime::now().toString()},
                                                                  {"login_trigger", triggerName(trigger)},
                                                                  {"login_trigger_value", value},
                                                                  {"Time Started", started().toString()},
                                                                  {"login_referal", deeplink().referral()}});
    // The notification's type is part of the event name, so a tracker gets this event only if it
    // listens to the full name or to a pattern that occurs in it.
    if (trigger == AppLaunchTriggers::Push_Notification)
        TrackerManager::Instance()->track(Events::NOTIFICATION_OPEN + value, Json{{"Count", 1}});
    deeplink().flush();
    startSession();
}

void WebGLTrackingComponent::initializeOnMainThread() {
    auto amplitude = std::make_shared<AmplitudePlugin>("", DeviceIdPlugin::GetDeviceId());
    for (const char* name : {Events::LOGIN, Events::SESSION_START, Events::SESSION_ENDS, Events::TRANSACTION,
                             Events::WG_FREE_COINS, Events::OUT_OF_CREDITS, Events::LEVEL_UP, Events::WG_LEVEL_START,
                             Events::WG_CREDITS_SPENT, Events::WG_LEVEL_COMPLETE, Events::DEEPLINK_PARSED,
                             Events::LUCKY_DAY, Events::WG_DAILY_CHALLENGE_STAGE_COMPLETE})
        amplitude->AddEvent(name);
    // The move empties the local pointer, so the names have to be registered above this line.
    TrackerManager::Instance()->addTracker(std::move(amplitude));
    TrackerManager::Instance()->addTracker(std::make_shared<WebGLFacebookTracker>());
    TrackerManager::Instance()->track(Events::APP_LAUNCHED);
    // The clock is started first, so that the login that follows reports a start time from this
    // launch.
    TrackSession(false, false);
    TrackLogin(false, false);
}

void WebGLTrackingComponent::onInitialServerUpdate() {
    const ::Player* player = App::Player();
    // A returning player's level is not sent from here.
    if (player && player->isNew) {
        const std::string level = std::to_string(App::getBehavior()->PlayerLevel());
        TrackerManager::Instance()->superProperty(Events::CURRENT_LEVEL, level);
        TrackerManager::Instance()->peopleProperty(Events::CURRENT_LEVEL, level);
    }
}

void WebGLTrackingComponent::onServerUpdate() {
    TrackerManager::Instance()->flush();
}

// Unlike the native component, a resume counts as a new login, which also restarts the clock. It
// passes no reward, so its trigger is "Organic".
void WebGLTrackingComponent::onApplicationPause(bool paused) {
    if (paused)
        return TrackSession(true, false);
    TrackLogin(false, false);
    TrackerManager::Instance()->flush();
}

// The end event has no intent and ignores the shutdown flag, so it reads the same for a closed and
// a minimized page.
void WebGLTrackingComponent::TrackSession(bool sessionEnded, bool /*forceShutdown*/) {
    if (!sessionEnded) {
        startSession();
        return;
    }
    TrackerManager::Instance()->track(Events::SESSION_ENDS,
                                      Json{{"Minimize App", true}, {"Session Duration", sessionSeconds()}});
}

// Only a reward is told apart from an organic login here; notifications and referrals are not
// consulted. As in the native login, the clock restarts only after the event has read the old
// start.
void WebGLTrackingComponent::TrackLogin(bool /*fromPause*/, bool hasReward) {
    TrackerManager::Instance()->track(Events::SESSION_START,
                                      Json{{"local_time", DateTime::now().toString()},
                                           {"login_trigger", hasReward ? "Deeplink" : "Organic"},
                                           {"login_trigger_value", hasReward ? "Currency_Reward" : ""},
                                           {"Time Started", started().toString()},
                                           {"login_referal", ""}});
    startSession();
}
