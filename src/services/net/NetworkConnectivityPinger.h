#pragma once

#include "core/base/MonoSingleton.h"

/// Keeps Connected fresh by asking the server every minute and on every resume. One lasts the whole run.
class NetworkConnectivityPinger : public MonoSingleton<NetworkConnectivityPinger> {
public:
    static constexpr const char* NOTIF_NETWORK_CONNECT_RESPONSE = "OnNetworkConnectivityResponse";

    /// False while a probe runs.
    static bool Connected() { return _LastPingSuccess; }
    /// Starts a probe, unless one is running.
    void PingGoogle();

    std::function<void(bool)> OnPingDone;

    /// Probes now, for one listener, which replaces any earlier one.
    void probeNow(std::function<void(bool)> listener);
    bool probePending() const { return static_cast<bool>(waiting); }
    void cancelProbe() { waiting = {}; }

protected:
    void onFrame() override;
    void onPause(bool paused) override;

private:
    static constexpr float time_between_pings = 60, time_out = 10;
    static inline engine::Static<bool> _LastPingSuccess;

    void finishProbe(bool success);

    float time_accum = time_between_pings;
    bool pinging = false;
    std::function<void(bool)> waiting;
    /// Owns the running probe's request.
    std::optional<engine::Object> probe;
};
