/*
 * Declares the social port's implementation, which owns the sweepstakes client and otherwise holds
 * no state.
 */
#pragma once

#include "core/ports/SocialPort.h"

#include <memory>

namespace quorvane::sweepstakes {
// A declaration is enough for the pointer below, and it keeps the heavy sweepstakes header out of
// every file that includes this one.
class SweepstakesSDK;
}

/// The social network, sharing and the sweepstakes behind their port.
class SocialClient : public SocialPort {
public:
    SocialClient();
    ~SocialClient() override;

    void startSweepstakes(const std::string& clientVersion) override;
    // Null until startSweepstakes() has succeeded. The client stays owned by this object, so
    // callers must not delete it.
    quorvane::sweepstakes::SweepstakesSDK* sweepstakes() override { return sweepstakesClient.get(); }
    void sendAccessToken() override;
    bool loginOffered() override;
    bool loggedIn() override;
    void logIn() override;
    void share() override;
    bool initialized() override;
    std::string playerId() override;
    std::vector<std::string> friendIds() override;
    void shareLink(const std::string& url, const std::string& message, std::function<void(bool)> done) override;
    void inviteFriends() override;
    void openPage(const std::string& pageId) override;
    void profilePicture(const std::string& socialId, std::function<void(const std::string&, engine::Sprite)> success,
                        std::function<void()> failure) override;

private:
    // Empty when the settings were rejected; replaced if startSweepstakes() succeeds again.
    std::unique_ptr<quorvane::sweepstakes::SweepstakesSDK> sweepstakesClient;
};

/// Installs the social client, its start-up component and the lobby's share button.
void installSocial();
