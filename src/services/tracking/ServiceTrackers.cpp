/*
 * Passes game events, user properties and purchases on to Amplitude, Adjust and the Facebook
 * script of a web page. The Amplitude and Adjust trackers go through the shared SdkPort, which
 * their constructors start, so construction comes before tracking. Amplitude filters an event by a
 * switch document in the preferences, adds player data and then sends it. Adjust knows events by
 * token, so linkTokens or AddEventToken has to fill its table before trackEvent can find anything.
 * Events sent through the Json overloads of these two are also recorded in LogStash for the debug
 * console.
 */
#include "services/tracking/ServiceTrackers.h"

#include "core/app/App.h"
#include "core/device/CompanyDevices.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/net/Http.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/ports/PlatformPorts.h"
#include "services/tracking/Events.h"
#include "services/tracking/LogStash.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// The feature words that the switch document can govern one by one.
constexpr std::array<const char*, 10> kCheckableEvents = {
    "spin", "freecredits", "session", "jackpot", "bigwin", "megawin", "payline", "reelstop", "slotunlock", "bonusgame"};

// Shared by the whole process rather than held by one AmplitudePlugin, so the static Initialized
// can answer without an object. Nothing here sets it back to false.
engine::Static<bool> amplitudeStarted;

SdkPort& trackerSdks() {
    return Port<SdkPort>::get();
}

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

// The fallback covers a value that does not read as a boolean, so each caller decides what an
// absent switch means.
bool flagOf(const Json& document, const std::string& key, bool fallback) {
    return asBool(member(document, key)).value_or(fallback);
}

// Built anew for each Amplitude event, so the values are those of the moment of sending. Without a
// player the result is an empty object. The extended properties may be null even when there is a
// player, which is why the fields taken from them are guarded.
Json userProperties() {
    Json properties = Json::object();
    const ::Player* player = App::Player();
    if (!player)
        return properties;
    const PlayerProperties* more = player->Properties();
    properties["bucket"] = player->playerBucket;
    properties["idfa"] = DeviceProperties::Idfa();
    properties["google_ad_id"] = DeviceIdPlugin::GetGoogleAdId();
    properties["fbauid"] = prefs().getString("facebook_app_user_id");
    properties["alt_payer"] = prefs().getInt("altPayer") == 1;
    properties["engine_crashed"] = prefs().getInt("engine_crashed") == 1;
    properties["utm_source"] = GoogleAnalyticsPlugin::UtmSource();
    // The player's e-mail address is never sent to the analytics.
    properties["ads_clicked"] = player->NumAdClicks();
    // Some flags are sent as the texts "True" and "False" and others as JSON booleans. The two are
    // different values to whoever reads them, so keep the type of an existing property when
    // changing how it is worked out.
    properties["purchaser"] = trueFalse(player->TotalPurchase() > 0);
    properties["Network Purchaser"] = trueFalse(player->NetworkPurchaser());
    properties["repeat_purchaser"] = player->NumPurchase() > 1;
    // Both limits are exclusive: a total of exactly 250 is not enough here, while for "ad_whale"
    // below the 30th click is the first to give "True".
    properties["super_whale"] = player->TotalPurchase() > 250.0f;
    properties["ad_whale"] = trueFalse(player->NumAdClicks() > 29);
    properties["connected_to_fb"] = more && !more->offline_fb_id.empty();
    properties["Level"] = App::getBehavior()->PlayerLevel();
    properties["coin_balance"] = player->credits().toString();
    if (more)
        properties["Last Seen"] = more->LastSeenDateString;
    const std::string loading = GoogleAnalyticsPlugin::GetLoadingTime();
    const std::optional<int> milliseconds = parseInt(loading);
    // A loading time under 1000 ms leaves the property out. 3000 gives "3.00", and a text that is
    // no number gives "10.00".
    if (!milliseconds || *milliseconds >= 1000)
        properties["Load Time"] = fmt::format("{:.2f}", static_cast<double>(milliseconds ? *milliseconds / 1000 : 10));
    properties["Hacker"] = player->IsHacker();
    properties["low_end_device"] = CompanyDevices::isLowEndDevice();
    properties["total_transactions"] = player->NumPurchase();
    properties["total_purchase"] = player->TotalPurchase();
    if (prefs().has("dlc_error"))
        properties["dlc_error"] = prefs().getString("dlc_error");
    if (more) {
        properties["Lifetime Hint Usage"] =
            more->LifetimeHints + more->LifetimeHintPickers + more->LifetimeMegaHints + more->LifetimeDCHints;
        properties["Lifetime Original Hints"] = more->LifetimeHints;
        properties["Lifetime Picker Hints"] = more->LifetimeHintPickers;
        properties["Lifetime Mega Hints"] = more->LifetimeMegaHints;
        properties["Lifetime Challenge Hints"] = more->LifetimeDCHints;
        // The count is capped at the limit from GameEcon, so a longer run of chapters without
        // hints still reports that limit.
        properties["Extra Required Words Levels"] =
            std::min<int>(more->ChaptersPlayedWithoutHints, GameEcon::extraReqMaxLevelsPerChapter);
        properties["Skip Tutorial"] = more->SkippedTutorial;
        properties["Skip Advanced Used"] = more->AdvancedSkipLevel;
    }
    return properties;
}

} // namespace

// Builds a status text from up to three findings. An uninitialized tracker gets one message and
// the rest is skipped. The state of purchase validation comes from PluginObserverManager, not from
// this tracker, and is mentioned just when it is not working.
std::string ServiceTracker::errorMessage() const {
    if (!isInitialized())
        return "Not initialized!";
    std::string message = "Plugin initialized. ";
    message +=
        IsEventTrackingWorking() ? "Event Tracking is working correctly. " : "Event Tracking is not being used. ";
    if (!*PluginObserverManager::isPurchaseValidationWorking)
        message += "Purchase validation not working. ";
    return message;
}

// An empty key leaves the SDK unstarted and Initialized false. The device id serves as the user id
// until identify replaces it.
AmplitudePlugin::AmplitudePlugin(const std::string& key, const std::string& deviceId) : ServiceTracker("Amplitude") {
    if (key.empty())
        return;
    trackerSdks().start(Sdk::Analytics, key, {{"userId", deviceId}});
    amplitudeStarted = true;
}

bool AmplitudePlugin::Initialized() {
    return amplitudeStarted;
}

// Decides from the most general switch to the most particular. With no stored document everything
// is on, and one that cannot be parsed counts as empty, so the defaults below apply. A false
// "enabled" overrules the rest.
bool AmplitudePlugin::TrackingEnabled(const std::string& eventName) {
    if (!prefs().has("amplitude"))
        return true;
    const Json document = parseJson(prefs().getString("amplitude")).value_or(Json::object());
    if (!flagOf(document, "enabled", true))
        return false;
    const std::string lower = toLower(eventName);
    // Tested ahead of the word list because spin events have their own flag and the opposite
    // default: once a document exists, "Free Spins" is sent only if "spins" is true.
    if (contains(lower, "spin"))
        return flagOf(document, "spins", false);
    const std::string key = replaceAll(lower, " ", "");
    // The first word found decides, so the order of the list matters for names that hold two. "Big
    // Win Bonus Game" becomes "bigwinbonusgame" and follows "bigwin"; the "bonusgame" flag is not
    // looked at.
    for (const char* word : kCheckableEvents)
        if (contains(key, word))
            return flagOf(document, word, true);
    return true;
}

void AmplitudePlugin::identify(const std::string& id) {
    trackerSdks().call(Sdk::Analytics, "setUserId", {{"userId", id}});
}

// Changes the caller's data: level and coins are added where missing, while values already present
// are kept. A disabled event returns before that and leaves data as it was.
void AmplitudePlugin::trackEvent(const std::string& eventName, Json& data) {
    if (!TrackingEnabled(eventName))
        return;
    const Json properties = userProperties();
    if (!hasMember(data, "level"))
        data["level"] = std::to_string(App::getBehavior()->PlayerLevel());
    if (!hasMember(data, "coins"))
        data["coins"] = App::Player() ? App::Player()->credits().toString() : "0";
    LogStash::Stash("Amplitude", eventName, data);
    // The user properties go ahead of the event, so that it is logged against the player's current
    // state.
    trackerSdks().call(Sdk::Analytics, "setUserProperties", properties);
    trackerSdks().call(Sdk::Analytics, "logEvent", {{"event", eventName}, {"properties", data}});
    isEventTrackingWorking = true;
}

void AmplitudePlugin::trackEvent(const std::string& eventName, const std::string& propertyName,
                                 const std::string& propertyValue) {
    Json data = {{propertyName, propertyValue}};
    trackEvent(eventName, data);
}

void AmplitudePlugin::peopleProperty(const std::string& propertyName, const std::string& propertyValue) {
    superProperty(propertyName, propertyValue);
}

void AmplitudePlugin::superProperty(const std::string& propertyName, const std::string& propertyValue) {
    trackerSdks().call(Sdk::Analytics, "setUserProperties", {{propertyName, propertyValue}});
}

// Reports a charge just when the purchase has a signature; otherwise it warns and sends nothing.
// TrackRevenue makes no such check and reports in either case.
void AmplitudePlugin::trackCharge(const std::string& quantity, const Json& data) {
    const Json& purchase = member(data, "Purchase_Info");
    const std::string signature = toText(member(purchase, "signature"));
    if (signature.empty()) {
        logWarning("Not tracking with Amplitude due to missing signature. Everything is good though.");
        return;
    }
    reportRevenue(purchase, quantity, signature);
}

void AmplitudePlugin::TrackRevenue(const std::string& amount, const Json& data) {
    const Json& purchase = member(data, "Purchase_Info");
    reportRevenue(purchase, amount, toText(member(purchase, "signature")));
}

// The amount goes out as the price, with the quantity fixed at one: "4.99" is reported as 1 at
// 4.99. An amount that cannot be parsed is reported as 0 rather than dropped.
void AmplitudePlugin::reportRevenue(const Json& purchase, const std::string& amount, const std::string& signature) {
    trackerSdks().call(Sdk::Analytics, "logRevenue",
                       {{"productId", toText(member(purchase, "product_id"))},
                        {"quantity", 1},
                        {"price", parseDouble(amount).value_or(0)},
                        {"receipt", toText(member(purchase, "originalJson"))},
                        {"signature", signature}});
}

// Company devices report to the sandbox environment, which keeps their events apart from those of
// players.
AdjustTracking::AdjustTracking(const std::string& appToken) : ServiceTracker("Adjust") {
    const bool sandbox = CompanyDevices::CompanyDevice();
    trackerSdks().start(Sdk::Attribution, appToken,
                        {{"environment", sandbox ? "sandbox" : "production"}, {"logLevel", "verbose"}});
}

// The first token for a name wins; a second one is logged and ignored. The placeholder text
// "token" is not stored, so the name still counts as having no token and a real one can be added
// later.
void AdjustTracking::AddEventToken(const std::string& eventName, const std::string& token) {
    if (eventTokens.contains(eventName)) {
        logError(format("{0}'s token was already added before!", eventName));
        return;
    }
    if (token == "token") {
        logWarning("Token for " + eventName + " is the default one. Not Adding.");
        return;
    }
    // Kept separately because trackCharge sends this token directly and does not search
    // eventTokens.
    if (eventName == Events::REVENUE_IAP)
        revenueToken = token;
    eventTokens.emplace(eventName, token);
}

// Takes the first word of the device model as the brand, so "Acme Phone 3" gives "Acme", and sends
// the whole model escaped for a URL. An empty property name means that no extra parameter is
// added.
Json AdjustTracking::getParams(const std::string& addPropertyName, const std::string& addPropertyValue) {
    const std::string model = DeviceProperties::DeviceModel();
    const std::vector<std::string> words = split(model, ' ');
    Json parameters = {{"brand", words.empty() ? "" : words.front()}, {"model", escapeUrl(model)}};
    if (!addPropertyName.empty())
        parameters[addPropertyName] = addPropertyValue;
    return parameters;
}

// Adjust gets neither the data nor any part of it: the event is sent by name alone, and the stash
// entry is recorded with empty properties to match.
void AdjustTracking::trackEvent(const std::string& eventName, Json& /*data*/) {
    trackEvent(eventName, "", "");
    logInfo("tracking with Adjust " + eventName);
    LogStash::Stash("Adjust", eventName, Json::object());
}

void AdjustTracking::trackEvent(const std::string& eventName, const std::string& /*propertyName*/,
                                const std::string& propertyValue) {
    std::string key = replaceAll(toLower(eventName), " ", "_");
    // A level can be reported twice. "Current Level" with "20" first goes to the "level_up" token
    // with level 20 as a parameter, then the changed key "level_up_20" is looked up below and sent
    // again if it has a token of its own.
    if (key == "current_level") {
        key = "level_up_" + propertyValue;
        if (const auto token = eventTokens.find("level_up"); token != eventTokens.end())
            send(token->second, getParams("level", propertyValue));
        else
            logError("level_up has no token (or is default 'token') for Adjust, not tracking.");
    }
    if (const auto token = eventTokens.find(key); token != eventTokens.end()) {
        send(token->second, getParams("", ""));
        Log("Adjust > Adjust tracker | EventName: " + key);
        isEventTrackingWorking = true;
    } else if (!contains(key, "level_up")) {
        // Keys with "level_up" are left out of this error, since not every level needs a token.
        logError(format("{0} has no token for Adjust, not tracking.", key));
    }
}

void AdjustTracking::send(const std::string& token, const Json& parameters) {
    trackerSdks().call(Sdk::Attribution, "trackEvent", {{"token", token}, {"partnerParameters", parameters}});
}

// Uses the revenue token, so the "revenue_iap" token must have been added first. It calls the port
// itself because send has no place for an amount and currency. An amount that cannot be parsed is
// sent as 0.
void AdjustTracking::trackCharge(const std::string& quantity, const Json& /*data*/) {
    Log("Adjust > Adjust tracker | Revenue with amount = " + quantity);
    trackerSdks().call(
        Sdk::Attribution, "trackEvent",
        {{"token", revenueToken}, {"revenue", parseDouble(quantity).value_or(0)}, {"currency", CURRENCY}});
    isEventTrackingWorking = true;
}

// Hands just the event name to the page's script; the data is not passed on.
void WebGLFacebookTracker::trackEvent(const std::string& eventName, Json& /*data*/) {
    Port<PagePort>::get().call("window.Facebook.trackFBEvent", {eventName});
    isEventTrackingWorking = true;
}

// The names for which linkTokens will look up a token. A new attribution event has to be listed
// here as well as in Events, or its entry in the token map is ignored. A name must not be listed
// twice, as AddEventToken would log an error for the second.
std::vector<std::string> attributionTokenNames() {
    std::vector<std::string> names = {Events::DAILY_BONUS,
                                      Events::HINT_USED,
                                      Events::REVENUE_IAP,
                                      Events::FIRST_PURCHASE,
                                      Events::REPEAT_PURCHASER,
                                      Events::PURCHASE_099,
                                      Events::PURCHASE_299,
                                      Events::PURCHASE_499,
                                      Events::PURCHASE_999,
                                      Events::PURCHASE_1999,
                                      Events::PURCHASE_4999,
                                      Events::TOTAL_PURCHASE_THRESHOLD_50,
                                      Events::TOTAL_PURCHASE_THRESHOLD_100,
                                      Events::TOTAL_PURCHASE_THRESHOLD_500,
                                      Events::TOTAL_PURCHASE_THRESHOLD_1000,
                                      Events::PURCHASE_HOURS_01,
                                      Events::PURCHASE_HOURS_12,
                                      Events::PURCHASE_HOURS_24,
                                      Events::PURCHASE_HOURS_168,
                                      Events::AD_SEEN_NON_REWARDED,
                                      Events::FB_LOGIN,
                                      Events::AD_SEEN_ALL,
                                      Events::AD_SEEN_REW_VID,
                                      Events::AD_SEEN_INT,
                                      Events::AD_SEEN_BANNER,
                                      Events::REW_VID_05,
                                      Events::REW_VID_25,
                                      Events::REW_VID_50,
                                      Events::REW_VID_100,
                                      Events::REW_VID_250,
                                      Events::REW_VID_500,
                                      Events::AD_CLICK_10,
                                      Events::AD_CLICK_30,
                                      Events::AD_CLICK_50,
                                      Events::AD_CLICK_100,
                                      Events::ADS_DISABLED_REW,
                                      Events::RETENTION_D1,
                                      Events::RETENTION_D2,
                                      Events::RETENTION_D3,
                                      Events::RETENTION_D7,
                                      Events::RETENTION_D30,
                                      Events::RETENTION_D2_CONSECUTIVE,
                                      Events::RETENTION_D3_CONSECUTIVE,
                                      Events::RETENTION_D7_CONSECUTIVE,
                                      Events::PUR_RET_0101,
                                      Events::PUR_RET_0103,
                                      Events::PUR_RET_0107,
                                      Events::PUR_RET_0501,
                                      Events::PUR_RET_0503,
                                      Events::PUR_RET_0507,
                                      Events::PUR_RET_1001,
                                      Events::PUR_RET_1003,
                                      Events::PUR_RET_1007};
    // Adds "level_2" to "level_2000" for these levels alone. The steps widen as levels rise, so
    // "level_20" is in the list and "level_21" is not.
    for (const int level : {2,  3,  4,   5,   6,   7,   8,   9,   10,  20,  30,  40,   50,   60,   70,
                            80, 90, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1250, 1500, 2000})
        names.push_back(std::string(Events::LEVEL_REACHED) + "_" + std::to_string(level));
    return names;
}

// Walks the known names rather than the map, so map entries under other names have no effect. Call
// it once for a tracker: a second call keeps the tokens already stored and logs an error for each
// of them.
void linkTokens(const std::map<std::string, std::string>& eventTokens, AdjustTracking& tracker) {
    for (const std::string& name : attributionTokenNames()) {
        const auto token = eventTokens.find(name);
        tracker.AddEventToken(name, token == eventTokens.end() ? "" : token->second);
    }
}
