/*
 * Puts the desktop's own services behind the ports and hooks through which the game reaches a
 * phone's. Device, kits, store, ads, links, notifications and social network are installed in
 * either mode; the last step then depends on the server option. Without a server, an in-process
 * transport answers the requests and counts as reachable; with one, a name look-up on a worker
 * supplies the reachability answer. The returned address is what the request layer must use.
 */
#include "desktop/Install.h"

#include "desktop/DesktopDevice.h"
#include "desktop/DesktopKits.h"
#include "desktop/LocalServer.h"
#include "desktop/ads/HouseAds.h"
#include "desktop/challenge/ChallengeServer.h"
#include "desktop/events/EventsServer.h"
#include "desktop/links/DesktopLinks.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "desktop/social/DesktopSocial.h"
#include "desktop/store/TestStore.h"
#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/storage/Resources.h"
#include "services/ports/ServiceHooks.h"

#include <atomic>
#include <netdb.h>
#include <nlohmann/json.hpp>

namespace {

/// The features' own parts of the in-process server, asked in this order.
std::vector<LocalRoute> featureRoutes(const DesktopOptions& options) {
    // The local server tries these before its own paths and stops at the first that gives an
    // answer, so a route placed earlier wins over a later one for the same path.
    return {purchaseReportRoute(), socialCredentialsRoute(), challengeRoute(options.dataFolder), gameEventsRoute()};
}

/// Never looked up, and never dialled: the in-process server answers every request to it.
constexpr const char* kInProcessServer = "http://in-process.invalid";
constexpr const char* kWordNetFolder = "/usr/share/wordnet";
constexpr float kReachabilitySeconds = 30;

/// Looks the server's name up now and then on a worker, so that asking whether it can be reached costs nothing.
struct Reachability : engine::Object {
    std::string host;
    // Starts as true, so the game counts as online until the first look-up has finished.
    bool reachable = true;
    bool asking = false;

    void ask() {
        if (asking)
            return;
        asking = true;
        // The host is copied into the job, so the worker reads no field of this object; the result
        // is stored by the function that the job returns.
        engine::runJob(this, [self = this, host = host](std::stop_token) -> engine::JobResult {
            // Stays null when the look-up fails, and freeaddrinfo must be called only on a list
            // that was really given.
            addrinfo* found = nullptr;
            const bool resolved = getaddrinfo(host.c_str(), nullptr, nullptr, &found) == 0;
            if (found)
                freeaddrinfo(found);
            return [self, resolved] {
                self->reachable = resolved;
                self->asking = false;
            };
        });
        engine::callLater(this, kReachabilitySeconds, [this] { ask(); });
    }
};

// Filled only when a server is set, which is why the hook that reads it tests for null first.
engine::Static<std::unique_ptr<Reachability>> reachability;

/// Adds the id to the build's list of test devices, keeping those that it holds.
void listAsTestDevice(const std::string& id) {
    constexpr const char* kList = "data/Company_Devices";
    engine::Json devices = engine::parseJson(engine::resources::text(kList).value_or("")).value_or(engine::Json());
    // A missing or unreadable list parses to null, and is replaced by an empty object so that the
    // fields below can be set.
    if (!devices.is_object())
        devices = engine::Json::object();
    // Asking for an absent field creates it as null, so this one test covers both a missing list
    // and one of the wrong type.
    if (!devices["deviceIds"].is_array())
        devices["deviceIds"] = engine::Json::array();
    devices["deviceIds"].push_back({{"id", id}, {"description", "This desktop, started as a tester's device"}});
    engine::resources::replace(kList, engine::writeJson(devices));
}

/// The ad network, the deep links and the notifications of the desktop.
void installDesktopAdsLinksAndNotifications(const DesktopOptions& options) {
    installAdNetwork(std::make_unique<HouseAds>());
    auto links = std::make_unique<DesktopLinks>(options.dataFolder, options.openLink);
    auto notifications = std::make_unique<DesktopNotifications>(options.dataFolder, options.desktopNotifications);
    // The callback holds a plain pointer, so the links object must outlive the notifications. The
    // pointer has to be taken before the next line moves the owner away.
    notifications->onOpen = [opener = links.get()](const std::string& data) { opener->openNotification(data); };
    installDeeplinkPlugin(std::move(links));
    quorvane::plugins::installNotificationPlugin(std::move(notifications));
    installNotificationList();
}

/// The social network of this machine.
void installSocialStandIns() {
    installSocialNetworkKit(std::make_unique<DesktopSocial>());
}

} // namespace

std::string installDesktop(const DesktopOptions& options) {
    auto device = std::make_unique<DesktopDevice>(options.dataFolder, options.locale);
    // Must come before the device is handed to its port, since the id is read through the pointer
    // that is moved there.
    if (options.testDevice)
        listAsTestDevice("an-" + device->installationId());
    Port<NativePort>::install(std::move(device));
    Port<SdkPort>::install(std::make_unique<DesktopKits>(options.dataFolder, options.server));
    installBillingPlugin(std::make_unique<TestStore>(options.dataFolder, options.testDevice));
    installDesktopAdsLinksAndNotifications(options);
    installSocialStandIns();
    if (options.server.empty()) {
        engine::setHttpTransport(localServer(kWordNetFolder, featureRoutes(options)));
        serviceHooks->reachable = [] { return true; };
        return kInProcessServer;
    }
    // An address that cannot be parsed leaves the host empty, yet the text is still returned as it
    // was given.
    const std::optional<engine::Url> server = engine::parseUrl(options.server);
    reachability = std::make_unique<Reachability>();
    (*reachability)->host = server ? server->host : "";
    (*reachability)->ask();
    // Reads the last stored result and never waits for a look-up, so the game may ask as often as
    // it likes.
    serviceHooks->reachable = [] { return *reachability && (*reachability)->reachable; };
    return options.server;
}
