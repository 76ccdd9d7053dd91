#pragma once

#include "core/ports/Port.h"

#include <string>

namespace quorvane::sweepstakes {
class SweepstakesSDK;
}

/// The social network, deep links and the sweepstakes.
class SocialPort {
public:
    virtual ~SocialPort() = default;

    /// Called once, while the application object is created.
    virtual void startSweepstakes(const std::string& /*clientVersion*/) {}
    virtual quorvane::sweepstakes::SweepstakesSDK* sweepstakes() { return nullptr; }
    virtual void sendDeferredLink() {}
    /// Tells the server of an access token that was refreshed.
    virtual void sendAccessToken() {}

    virtual bool loginOffered() { return false; }
    virtual bool loggedIn() { return false; }
    /// Sends the player to the network's login, noting that as the reason for leaving the application.
    virtual void logIn() {}
    /// Shares the default picture and invitation.
    virtual void share() {}
};
