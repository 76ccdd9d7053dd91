#pragma once

#include "core/ports/Port.h"

#include "engine/draw/Sprite.h"
#include "engine/host/System.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvane::sweepstakes {
class SweepstakesSDK;
}

/// The social network, deep links and the sweepstakes.
///
/// Every finished social request is posted as the notification `SocialPort::kUpdate` ("OnFacebookPluginUpdate"),
/// with no sender and the data {"success": bool, "request": one of `SocialPort::Request`}.
class SocialPort {
public:
    /// What a finished request was, in the notification's "request".
    enum Request : int { Login = 0, UserInfo = 1, GetFriends = 2, Likes = 3, Publish = 4 };
    static constexpr const char* kUpdate = "OnFacebookPluginUpdate";

    virtual ~SocialPort() = default;

    /// Called once, while the application object is created.
    virtual void startSweepstakes(const std::string& /*clientVersion*/) {}
    virtual quorvane::sweepstakes::SweepstakesSDK* sweepstakes() { return nullptr; }
    virtual void sendDeferredLink() {}
    /// Tells the server of an access token that was refreshed.
    virtual void sendAccessToken() {}

    /// The login task is offered: the social layer is initialised and no login has succeeded yet in this run.
    virtual bool loginOffered() { return false; }
    virtual bool loggedIn() { return false; }
    /// Sends the player to the network's login, noting that as the reason for leaving the application. Does nothing
    /// unless the login is offered; the result arrives as a `Login` update.
    virtual void logIn() {}
    /// Shares the default picture and invitation.
    virtual void share() {}

    /// The social layer was initialised; without it every dialog below does nothing.
    virtual bool initialized() { return false; }
    /// The player's social id in this run, else the one that last showed a real picture; empty when none.
    virtual std::string playerId() { return {}; }
    /// The ids of the player's friends who play, from the last friends request (none before it).
    virtual std::vector<std::string> friendIds() { return {}; }
    /// Opens the network's link-share dialog; `done` is told once whether the link was posted. An empty url shares
    /// the game's recommender page. Nothing happens (and `done` is not called) while the layer is not initialised.
    virtual void shareLink(const std::string& /*url*/, const std::string& /*message*/,
                           std::function<void(bool posted)> /*done*/) {}
    /// Opens the network's invitation to the game.
    virtual void inviteFriends() {}
    /// Opens the game's own page on the network; with no network, in the browser.
    virtual void openPage(const std::string& pageId) { engine::system::openUrl(kPageAddress + pageId); }
    static constexpr const char* kPageAddress = "https://www.facebook.com/";
    /// The profile picture of a social id. `success` gets the picture's file name ("fbavatar_" and the id) and the
    /// picture, possibly before this returns; an id that is not all digits fails.
    virtual void profilePicture(const std::string& /*socialId*/,
                                std::function<void(const std::string& fileName, engine::Sprite picture)> /*success*/,
                                std::function<void()> failure) {
        if (failure)
            failure();
    }
};
