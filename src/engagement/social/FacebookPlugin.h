#pragma once

#include "core/app/AppComponent.h"
#include "core/ports/SocialPort.h"
#include "engine/draw/Sprite.h"
#include "engine/values/Json.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The social network's kit, as the plug-in below needs it. A device has the network's own; the desktop a stand-in.
class SocialNetworkKit {
public:
    using Done = std::function<void()>;
    /// An empty error for a good reply, which is then JSON text.
    using GraphReply = std::function<void(const std::string& error, const std::string& reply)>;
    /// Cancelled, or an error, or the result with "posted".
    using DialogResult = std::function<void(bool cancelled, const std::string& error, const engine::Json& result)>;

    virtual ~SocialNetworkKit() = default;
    virtual void init(const std::string& appId, Done done) = 0;
    virtual bool loggedIn() = 0;
    virtual std::string userId() = 0;
    /// A credential: never log or show it.
    virtual std::string accessToken() = 0;
    virtual void logIn(const std::vector<std::string>& readPermissions, Done done) = 0;
    virtual void logOut() = 0;
    virtual void graphGet(const std::string& query, GraphReply reply) = 0;
    virtual void shareLink(const std::string& url, const std::string& title, DialogResult result) = 0;
    virtual void feed(const std::string& toId, const std::string& link, DialogResult result) = 0;
    virtual void appInvite(const std::string& link, DialogResult result) = 0;
    virtual void postPhoto(const std::string& png, GraphReply reply) = 0;
    /// The profile picture of a social id; an empty sprite when there is none.
    virtual void picture(const std::string& id, std::function<void(engine::Sprite)> done) = 0;
    /// The game's page on the network, in the browser unless the network shows it itself.
    virtual void openPage(const std::string& pageId) { engine::system::openUrl(SocialPort::kPageAddress + pageId); }
};

/// Called before the features start; without a kit the social layer stays uninitialised.
void installSocialNetworkKit(std::unique_ptr<SocialNetworkKit> kit);

/// The application's layer over the social network: one login state for the process.
class FacebookPlugin {
public:
    enum FBTasks { TASK_NONE = 0, TASK_LOGIN = 1, TASK_INVITE = 2, TASK_LIKE = 3, PUBLISH = 4 };
    enum FBRequest { LOGIN = 0, USER_INFO = 1, GET_FRIENDS = 2, LIKES = 3, REQUEST_PUBLISH = 4 };
    static constexpr const char* OnFacebookPluginUpdate = "OnFacebookPluginUpdate";
    static const std::vector<std::string>& loginReadPermissions();

    static void init(const std::string& gameObjectName, const std::string& gameName);
    static bool PluginInitialized();
    static bool IsLoggedIn();
    static std::string userFbid();
    static const std::vector<std::string>& userFriendsIds();
    /// The friends' names, in the order of their ids; a name may be empty.
    static const std::vector<std::string>& userFriendsNames();
    static const std::string& UserAccessToken();
    static void SetUserAccessToken(const std::string& token);
    static bool AccessTokenRefreshed();
    static void SetAccessTokenRefreshed(bool refreshed);
    static void SendAccessToken();
    static std::string AppPageID();

    static void MakeTaskAvailable(FBTasks task);
    static void MakeTaskComplete(FBTasks task);
    static bool TaskAvailable(FBTasks task);
    static bool TaskComplete(FBTasks task);
    static void PerformTask(FBTasks task);
    static void PerformFirstAvailableTask();

    static void GetUserFriends();
    static void RetrieveBasicInfo();
    static void ShareDialog(const std::string& url, std::function<void(bool)> successCallback,
                            const std::string& message);
    static void FeedDialog(const std::string& toId, const std::string& linkToShare,
                           std::function<void(bool)> successCallback);
    static void AppInvite();
    static void PostScreenshot(const std::string& png);
    static void requestAppUserId() {}
    /// Forgets the login, the token and the player's social ids; the login is offered again.
    static void LogOut();

    /// The kit, or nothing before one is installed.
    static SocialNetworkKit* kit();
    /// For tests: back to the state of a new process.
    static void reset();

    /// "Ann" and "Lee" give "Ann L.".
    static std::string displayName(const std::string& firstName, const std::string& lastName);
    /// The recommender host, with "-stage" after its first label outside production.
    static std::string hostForEnvironment(const std::string& host, bool production);

private:
    static void InitComplete();
    static void LoginComplete();
    static void OnLoginActions();
    static void post(FBRequest request, bool success);
};

/// Starts the social layer at start-up.
class FacebookComponent : public AppComponent {
public:
    FacebookComponent(std::string gameName, std::string gameObjectName);
    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
};

/// Profile pictures, kept for the run.
class FacebookAvatarHelper {
public:
    using Success = std::function<void(const std::string& fileName, engine::Sprite picture)>;
    /// An id that is not all digits fails at once: it names a file.
    static void RequestProfilePic(const std::string& fbid, Success success, std::function<void()> failure);
    static void reset();
};
