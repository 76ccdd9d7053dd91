#include "services/native/HelpshiftPlugin.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/SocialPort.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "services/native/ActionPlugins.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/native/Plugins.h"
#include "services/ports/PlatformPorts.h"
#include "services/tracking/TrackerManager.h"
#include "services/tracking/TrackingComponent.h"

#include <nlohmann/json.hpp>

using engine::Json;

namespace {

SdkPort& sdks() {
    return Port<SdkPort>::get();
}

} // namespace

void HelpshiftPlugin::Init(const std::string& callbackObjectName, const std::string& apiKey, const std::string& domain,
                           const std::string& appId, std::function<std::string()> currencies) {
    if (initialized)
        return;
    currencyCalculator = std::move(currencies);
    const ::Player* player = App::Player();
    metadata = Json::object();
    (*metadata)["supportId"] = player ? player->support : "";
    (*metadata)["deviceId"] = player ? player->uuid : "";
    (*metadata)["gameVersion"] = DeviceIdPlugin::GetClientVersion();
    (*metadata)["osVersion"] = "android";
    (*metadata)["deviceType"] = DeviceProperties::DeviceModel();
    if (currencyCalculator)
        (*metadata)["currencies"] = currencyCalculator();
    (*metadata)["level"] = std::to_string(App::getBehavior()->PlayerLevel());
    (*metadata)["isHacker"] = player && player->IsHacker();
    if (player && player->IsHacker())
        (*metadata)["hackerTag"] = player->HackerType();
    (*metadata)["hs-tags"] = GetTags();
    const Json config = {
        {"unityGameObject", callbackObjectName}, {"enableInAppNotification", "yes"}, {"hideNameAndEmail", "yes"}};
    sdks().start(Sdk::Support, apiKey, {{"domain", domain}, {"appId", appId}, {"config", config}});
    sdks().call(Sdk::Support, "setMetadata", *metadata);
    sdks().call(Sdk::Support, "login", {{"identifier", player ? player->uuid : ""}});
    sdks().call(Sdk::Support, "requestUnreadMessagesCount", Json::object());
    initialized = true;
    node().persist();
}

void HelpshiftPlugin::ShowSupport(const std::string& prefillText) {
    if (!initialized)
        return;
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::HelpShift);
    Json options = {{"showSearchOnNewConversation", "YES"}};
    if (!prefillText.empty())
        options["conversationPrefillText"] = prefillText;
    sdks().call(Sdk::Support, "showConversation", options);
}

void HelpshiftPlugin::ShowFAQs() {
    if (!initialized)
        return;
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::HelpShift);
    sdks().call(Sdk::Support, "showFAQs", Json::object());
}

void HelpshiftPlugin::UpdateMetadata() {
    if (!initialized)
        return;
    (*metadata)["level"] = std::to_string(App::getBehavior()->PlayerLevel());
    if (currencyCalculator)
        (*metadata)["currencies"] = currencyCalculator();
    (*metadata)["hs-tags"] = GetTags();
    sdks().call(Sdk::Support, "setMetadata", *metadata);
}

std::vector<std::string> HelpshiftPlugin::GetTags() {
    std::vector<std::string> tags;
    if (const ::Player* player = App::Player(); player && player->TotalPurchase() > 0)
        tags.emplace_back("purchaser");
    if (engine::prefs().getInt("reward_watcher") >= 1)
        tags.emplace_back("watcher");
    if (engine::prefs().getInt("engine_crashed") >= 1)
        tags.emplace_back("engine_crashed");
    return tags;
}

void NativeCallbacks::InitMonoSingleton() {
    node().persist();
    if (::plugins::onDevice())
        LoadingDialogPlugin::RemoveView();
    NotificationCenter::Observe(this, "OnDeferredReady", [] { Port<SocialPort>::get().sendAccessToken(); });
}

void NativeCallbacks::OnAdxReferral(const std::string& referral) {
    if (engine::prefs().getString("adxReferral", "none") != "none")
        return;
    if (TrackerManager* tracker = App::Tracker())
        tracker->superProperty("Referral", referral);
    engine::prefs().setString("adxReferral", referral);
}

void NativeCallbacks::OnFacebookRequestAppUserId(const std::string& message) {
    engine::prefs().setString("facebook_app_user_id", message == "fail" ? "sent" : message);
}

void NativeCallbacks::updateMetaData(const std::string& /*message*/) {
    HelpshiftPlugin::Instance()->UpdateMetadata();
}

void NativeCallbacks::ReceivedLowMemWarning(const std::string& fromNative) {
    if (std::exchange(sentLowMemoryWarning, true))
        return;
    engine::logError("NativeCallbacks. Low Memory Warning on iOS. " + fromNative);
}

void NativeCallbacks::IOSDidRegisterForNotifications(const std::string& /*message*/) {
    NotificationCenter::Post("OnPushNotificationsChangedV22");
}

void NativeCallbacks::setVideoWatcher() {
    if (!engine::prefs().has("reward_watcher"))
        engine::prefs().setInt("reward_watcher", 1);
}
