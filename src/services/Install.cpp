/*
 * Connects the services to the ports, popups, startup slots and UI hooks through which they are
 * reached. The small classes here mostly forward to singletons and static functions, and
 * installServices registers one of each. The components that live in the scene are not made at
 * that point but in a callback that receives the run node. Hooks therefore look their service up
 * at the moment they are called, instead of holding a pointer from installation.
 */
#include "services/Install.h"

#include "core/ports/AnalyticsPort.h"
#include "core/ports/ConsentPort.h"
#include "core/ports/DevicePort.h"
#include "core/ports/DownloadPort.h"
#include "core/ports/ServerPort.h"
#include "core/ports/StartupComponents.h"
#include "engine/net/Http.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/native/HelpshiftPlugin.h"
#include "services/net/JsonApiRequester.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "services/reports/ErrorReporter.h"
#include "services/reports/UserConsent.h"
#include "services/server/ServerHandler.h"
#include "services/server/WGServerController.h"
#include "services/tracking/EventMetrics.h"
#include "services/tracking/TrackerManager.h"
#include "services/tracking/TrackingComponent.h"
#include "ui/look/Screens.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Offers.h"
#include "ui/ports/Popups.h"
#include "ui/ports/UiHooks.h"

#include <nlohmann/json.hpp>

namespace {

// Owns the request channel, which is null until start is called. Starting again destroys the
// previous channel, so a pointer from requester() must not be kept across a second start.
class Servers : public ServerPort {
public:
    explicit Servers(std::string replacement) : replacement(std::move(replacement)) {}

    void start(const std::string& baseUrl, bool logTraffic) override {
        // The callback reaches the channel through this object, because the requester is still
        // being built when the callback is handed over. It must not run inside that constructor,
        // where the member does not yet point to the new requester.
        channel = std::make_unique<quorvane::net::JsonApiRequester>(
            replacement.empty() ? baseUrl : replacement, [this] { channel->Dequeue(); }, logTraffic);
    }
    quorvane::net::JsonApiRequester* requester() override { return channel.get(); }
    // Without a server handler the request is dropped, not queued; requestLevelData does the same
    // without its controller.
    void requestDataFlush() override {
        if (ServerHandler* server = ServerHandler::Instance())
            server->RequestDataFlush();
    }
    void requestLevelData() override {
        if (WGServerController* server = WGServerController::Instance())
            server->GetLevelData();
    }

private:
    // When not empty, this address is used instead of the one passed to start.
    std::string replacement;
    std::unique_ptr<quorvane::net::JsonApiRequester> channel;
};

class Analytics : public AnalyticsPort {
public:
    void start() override { TrackerManager::Instance(); }
    TrackerManager* tracker() override { return TrackerManager::Instance(); }
    void track(const std::string& event, const engine::Json& properties) override {
        TrackerManager::Instance()->track(event, properties);
    }
    void trackQuit() override { TrackingComponent::TrackSession(true, true); }
    float runningAverage(const std::string& name, float value) override {
        // The calculator lives for this one call, so whatever carries an average from call to call
        // has to be kept under the name, outside this object.
        AverageEventCalculator average(name);
        average.Calculate(value);
        return average.Average();
    }
};

// Keeps no values of its own: every call asks the plugin or the device properties again.
class Device : public DevicePort {
public:
    std::string deviceId() override { return DeviceIdPlugin::GetDeviceId(); }
    std::string macAddress() override { return DeviceIdPlugin::GetMacAddress(); }
    std::string model() override { return DeviceProperties::DeviceModel(); }
    std::string os() override { return DeviceProperties::OSVersion(); }
    std::string platform() override { return DeviceProperties::Platform(); }
    // The part of the locale before the first dash: "pt-BR" gives "pt".
    std::string language() override { return engine::split(locale(), '-').front(); }
    std::string locale() override { return DeviceProperties::LocaleFromDevice(); }
    std::string country() override { return DeviceIdPlugin::GetCountry(); }
    std::string email() override { return DeviceIdPlugin::GetEmail(); }
    std::string idfa() override { return DeviceIdPlugin::GetIdfa(); }
    std::string googleAdId() override { return DeviceIdPlugin::GetGoogleAdId(); }
    std::string notificationToken() override { return DeviceProperties::notificationToken(); }
    std::string clientVersion() override { return DeviceIdPlugin::GetClientVersion(); }
    std::string timeSinceLoad() override { return GoogleAnalyticsPlugin::GetTimeSinceLoad(); }
    int timeZone() override { return DeviceIdPlugin::GetTimeZone(); }
    bool timeTraveler() override { return DeviceProperties::timeTraveler(); }
};

class Consent : public ConsentPort {
public:
    void showConsentPopup() override { WGUserConsentWatcher::ShowConsentPopup(); }
};

class Downloads : public DownloadPort {
public:
    // Calls back with the body on success and with nullopt on any failure, so the caller cannot
    // tell a timeout from an error status. A successful but empty body still counts as a value.
    void download(engine::Object* owner, const std::string& url, Done done) override {
        engine::sendHttp(owner, {.url = url, .timeoutSeconds = 20}, [done = std::move(done)](const auto& response) {
            done(response.ok() ? std::optional(response.body) : std::nullopt);
        });
    }
};

// Looked up afresh on each use and possibly null, which is why the hooks below test it first.
NetworkConnectivityPinger* pinger() {
    return NetworkConnectivityPinger::Instance();
}

} // namespace

// The address given here takes precedence over the one the server port is later started with.
void installServices(const std::string& serverUrl) {
    Port<ServerPort>::install(std::make_unique<Servers>(serverUrl));
    Port<AnalyticsPort>::install(std::make_unique<Analytics>());
    Port<DevicePort>::install(std::make_unique<Device>());
    Port<ConsentPort>::install(std::make_unique<Consent>());
    Port<DownloadPort>::install(std::make_unique<Downloads>());
    registerStartupComponent<WordTrackingComponent>(StartupSlot::Tracking);
    registerStartupComponent<UserConsentComponent>(StartupSlot::UserConsent);
    registerPopup<WGUserConsentPopup>();
    // Opens the same popup as the consent port, but hands the call's result back to the offer
    // slot.
    setOffer(OfferSlot::Consent, [] { return WGUserConsentWatcher::ShowConsentPopup(); });
    contribute(mount::kRun, 0, [](engine::Node& run) {
        // The player hears of it once each time saving starts to fail, and not only the log.
        engine::onSavingFails([](const std::string& reason) {
            // The message depends on the wording of the reason: "disk full" picks the disk text,
            // while a reason without a lower-case "full" picks the general one.
            look::toast(reason.find("full") != std::string::npos ? "saving_fails_disk" : "saving_fails", 4);
        });
        run.addChild("NetworkConnectivityPinger").add<NetworkConnectivityPinger>();
        run.addChild("WGServerController").add<WGServerController>();
        run.addChild("NativeCallbacks").add<NativeCallbacks>();
        run.addChild("WGUserConsentWatcher").add<WGUserConsentWatcher>();
        run.addChild("WGSerialTracker").add<WGSerialTracker>();
        run.addChild("ErrorReporter").add<ErrorReporter>();
    });
    // Any intent other than None counts as a deliberate pause.
    uiHooks->pausedOnPurpose = [] {
        return TrackingComponent::LastIntent() != TrackingComponent::AppPauseIntent::None;
    };
    uiHooks->probePending = [] { return pinger() && pinger()->probePending(); };
    // The answer comes in either case. Without a pinger it is false and arrives before this call
    // returns, so a caller must have its own state ready before it asks.
    uiHooks->probeConnection = [](std::function<void(bool)> answer) {
        if (!pinger())
            return answer(false);
        pinger()->probeNow(std::move(answer));
    };
    // Does nothing when there is no pinger, since no probe can be running then.
    uiHooks->cancelProbe = [] {
        if (pinger())
            pinger()->cancelProbe();
    };
    uiHooks->showFaqs = [] { HelpshiftPlugin::Instance()->ShowFAQs(); };
}
