/*
 * Asks the server for any answer on a timer, on resume or on demand, and shares the outcome
 * through a static flag, a notification and two callbacks. Each way in goes through PingGoogle,
 * which lets one probe run at a time, and a probe that ends reports through finishProbe.
 */
#include "services/net/NetworkConnectivityPinger.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "services/net/JsonApiRequester.h"

void NetworkConnectivityPinger::onFrame() {
    // The sum starts at 60, so the first frame already probes.
    time_accum += engine::clock::delta();
    if (time_accum >= time_between_pings)
        PingGoogle();
}

void NetworkConnectivityPinger::PingGoogle() {
    time_accum = 0;
    // A probe already under way also answers a listener that probeNow has just set.
    if (pinging)
        return;
    pinging = true;
    _LastPingSuccess = false;
    // The probe asks the game's own server, which is what the features that read the answer need.
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    const std::string address = requester ? requester->ServerURL : std::string();
    // The listeners hear of an address that does not parse before this returns.
    if (!engine::parseUrl(address))
        return finishProbe(false);
    if (CompanyDevices::CompanyDevice())
        engine::logInfo("Pinging " + address);
    probe.emplace();
    engine::sendHttp(&*probe, {.url = address, .timeoutSeconds = time_out, .maxReplyBytes = 1 << 16},
                     [this](const engine::HttpResponse& response) {
                         if (CompanyDevices::CompanyDevice())
                             engine::logInfo(response.status ? "Ping Response" : "Ping Error:\n" + response.error);
                         // Any answer at all shows that the server can be reached.
                         finishProbe(response.status != 0);
                     });
}

void NetworkConnectivityPinger::finishProbe(bool success) {
    _LastPingSuccess = success;
    pinging = false;
    NotificationCenter::Post(NOTIF_NETWORK_CONNECT_RESPONSE, this);
    if (OnPingDone)
        OnPingDone(success);
    // Emptied before the call, so a listener may ask for another probe from inside without losing
    // it.
    if (auto listener = std::exchange(waiting, {}))
        listener(success);
}

void NetworkConnectivityPinger::onPause(bool paused) {
    if (!paused)
        return PingGoogle();
    // The listener in waiting is kept, and the probe started on resume answers it.
    probe.reset();
    pinging = false;
}

void NetworkConnectivityPinger::probeNow(std::function<void(bool)> listener) {
    waiting = std::move(listener);
    PingGoogle();
}
