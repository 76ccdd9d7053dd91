/*
 * Puts the social network plugin, the screenshot sharing and the sweepstakes client behind the one
 * SocialPort interface. Most calls pass straight to static functions of the plugin, so the only
 * state kept here is the sweepstakes client. installSocial() wires it all up: it resets the shared
 * helpers, installs the port, then registers the start-up component, the lobby and settings
 * entries and the popups.
 */
#include "engagement/social/SocialClient.h"

#include "engagement/share/ShareFacebookAchievementPopup.h"
#include "engagement/social/InviteFriends.h"
#include "ui/ports/Popups.h"

#include "core/ports/StartupComponents.h"
#include "engagement/share/WGScreenshotter.h"
#include "engagement/social/FacebookPlugin.h"
#include "engagement/social/SocialProfileRow.h"
#include "engagement/sweepstakes/SweepstakesSDK.h"
#include "engine/base/Log.h"
#include "services/tracking/TrackingComponent.h"
#include "ui/ports/Contributions.h"

#include <stdexcept>

// Both are defined here, where SweepstakesSDK is a complete type; the header only declares it, and
// the unique_ptr needs the full type to delete it.
SocialClient::SocialClient() = default;
SocialClient::~SocialClient() = default;

// The constructor of the client checks the settings and throws on a bad one. The assignment is
// then never reached, so on a first call sweepstakes() keeps returning null and callers must allow
// for that.
void SocialClient::startSweepstakes(const std::string& clientVersion) {
    const quorvane::sweepstakes::SweepstakesSettings settings = quorvane::sweepstakes::SweepstakesSettings::load();
    try {
        sweepstakesClient = std::make_unique<quorvane::sweepstakes::SweepstakesSDK>(
            settings.serverUrl, clientVersion, settings.apiKey, settings.apiSecret, 1);
    } catch (const std::invalid_argument& error) {
        // The message names the setting, never its value.
        engine::logWarning(std::string("The sweepstakes client is off: ") + error.what());
    }
}

void SocialClient::sendAccessToken() {
    FacebookPlugin::SendAccessToken();
}

bool SocialClient::loginOffered() {
    return FacebookPlugin::TaskAvailable(FacebookPlugin::TASK_LOGIN);
}

bool SocialClient::loggedIn() {
    return FacebookPlugin::IsLoggedIn();
}

// Does nothing when the plugin does not offer the login task. The intent is set before the task
// starts, so it is already in place if the app pauses for the login.
void SocialClient::logIn() {
    if (!loginOffered())
        return;
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Facebook);
    FacebookPlugin::PerformTask(FacebookPlugin::TASK_LOGIN);
}

void SocialClient::share() {
    WGScreenshotter::Instance()->ShareDefault();
}

bool SocialClient::initialized() {
    return FacebookPlugin::PluginInitialized();
}

std::string SocialClient::playerId() {
    return FacebookPlugin::userFbid();
}

std::vector<std::string> SocialClient::friendIds() {
    return FacebookPlugin::userFriendsIds();
}

// The plugin takes the callback before the message, the reverse of the order used by the port.
void SocialClient::shareLink(const std::string& url, const std::string& message, std::function<void(bool)> done) {
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Facebook);
    FacebookPlugin::ShareDialog(url, std::move(done), message);
}

void SocialClient::inviteFriends() {
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Facebook);
    FacebookPlugin::AppInvite();
}

// Without a kit the page is opened by the base class's own version.
void SocialClient::openPage(const std::string& pageId) {
    if (SocialNetworkKit* kit = FacebookPlugin::kit())
        return kit->openPage(pageId);
    SocialPort::openPage(pageId);
}

void SocialClient::profilePicture(const std::string& socialId,
                                  std::function<void(const std::string&, engine::Sprite)> success,
                                  std::function<void()> failure) {
    FacebookAvatarHelper::RequestProfilePic(socialId, std::move(success), std::move(failure));
}

// The resets come first, so the client and the components registered below start from fresh plugin
// and avatar state.
void installSocial() {
    FacebookPlugin::reset();
    FacebookAvatarHelper::reset();
    Port<SocialPort>::install(std::make_unique<SocialClient>());
    registerStartupComponent<FacebookComponent>(StartupSlot::Facebook);
    contribute(mount::kLobbyButtons, 40, buildScreenshotButton);
    contribute(mount::kSettingsRows, 50, SocialProfileRow::build);
    // openInvitations() in the settings row asks for this dialog by its type name, so it relies on
    // this registration.
    registerPopup<InviteFriendsDialog>();
    registerPopup<ShareFacebookAchievementPopup>();
}
