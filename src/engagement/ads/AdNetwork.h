#pragma once

#include <functional>
#include <memory>
#include <string>

/// The ad network under the ad service. Every state it reports is a name of AdService::AdsStates ("show", "hide",
/// "click", "available", "fetch_failed", "incentivized_result_complete", ...), given with the placement name.
class AdNetwork {
public:
    enum class Format { Network, Interstitial, Rewarded, Banner };
    using Listener = std::function<void(Format, const std::string& state, const std::string& placement)>;

    virtual ~AdNetwork() = default;
    virtual void start(const std::string& /*appId*/, const std::string& /*publisherId*/, Listener listener) {
        listener_ = std::move(listener);
    }
    virtual bool available(Format, const std::string& /*placement*/) { return false; }
    virtual void fetch(Format, const std::string& /*placement*/) {}
    /// A full-screen ad pauses the application while it shows and resumes it when closed.
    virtual void show(Format, const std::string& /*placement*/) {}
    virtual void hideBanner() {}
    /// The banner's height in canvas units; 0 while none shows.
    virtual float bannerHeight() { return 0; }

protected:
    void report(Format format, const std::string& state, const std::string& placement) {
        if (listener_)
            listener_(format, state, placement);
    }

private:
    Listener listener_;
};

/// The network that ads go to; a do-nothing one until a platform installs its own.
AdNetwork& adNetwork();
void installAdNetwork(std::unique_ptr<AdNetwork> network);
