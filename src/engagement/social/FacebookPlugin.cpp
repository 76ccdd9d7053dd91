/*
 * Keeps one login state for the process and passes the application's requests on to the installed
 * SocialNetworkKit. The kit must be installed before init, which leads to InitComplete; a session
 * that already exists and a fresh login both go through OnLoginActions, which fills the state,
 * saves the player and asks for friends and basic info. Results of the login, the friends and the
 * basic info go out through post as notifications, while the dialogs answer their caller's
 * callback. Signing out raises the session number, which silences replies to older requests. The
 * avatar helper at the end has its own cache, apart from this state.
 */
#include "engagement/social/FacebookPlugin.h"

#include "core/app/App.h"
#include "core/base/Logger.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/player/Player.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/net/Http.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/net/JsonApiRequester.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackerManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

using engine::Json;

namespace {

// A task is in at most one of the two lists, because MakeTaskAvailable and MakeTaskComplete each
// take it out of the other. The accessTokenRefreshed flag means that a new token has been saved
// but not yet handed to the server.
struct State {
    bool initialized = false;
    std::string gameObjectName, gameName;
    std::string userFbid, userAccessToken;
    bool accessTokenRefreshed = false;
    std::vector<std::string> userFriendsIds, userFriendsNames;
    std::vector<FacebookPlugin::FBTasks> available, completed;
    /// Counts the sign-outs: a request belongs to the session in which it was made.
    int session = 0;
};

engine::Static<State> state;
// Kept outside State, so that reset() clears the login but leaves the kit installed.
engine::Static<std::unique_ptr<SocialNetworkKit>> installedKit;

PlayerProperties* socialProperties() {
    ::Player* player = App::Player();
    return player ? player->Properties() : nullptr;
}

void trackSocial(const std::string& event) {
    if (TrackerManager* tracker = App::Tracker())
        tracker->track(event);
}

const GameConfig* gameConfig() {
    const AppConfigs* configs = App::Configuration();
    return configs ? &configs->gameConfig : nullptr;
}

/// Whether a dialog's result says that something was posted; a cancel or an error reports false.
bool posted(bool cancelled, const std::string& error, const Json& result) {
    // A missing or unreadable "posted" also counts as false, so true needs the kit's explicit
    // word.
    if (cancelled || !error.empty())
        return false;
    return engine::asBool(engine::member(result, "posted")).value_or(false);
}

/// The reply of a request made now, handed on only while the session that made it lasts. A request still under way
/// when the player signs out ends quietly: whatever comes back (most often the network's word that the session has
/// ended) belongs to no one, and must not fill the signed-out player's state again.
SocialNetworkKit::GraphReply forThisSession(SocialNetworkKit::GraphReply reply) {
    // The number is taken when the request is made and compared when the reply comes: a request
    // from session 3 is dropped once a sign-out has made it 4. A dropped reply posts no
    // notification either, so a listener must not count on one.
    return [session = state->session, reply = std::move(reply)](const std::string& error, const std::string& text) {
        if (session == state->session)
            reply(error, text);
    };
}

} // namespace

void installSocialNetworkKit(std::unique_ptr<SocialNetworkKit> kit) {
    // The kit is owned here. Installing another destroys the one before it, and with it the target
    // of pointers handed out by kit().
    installedKit = std::move(kit);
}

SocialNetworkKit* FacebookPlugin::kit() {
    return installedKit->get();
}

void FacebookPlugin::reset() {
    // Replies still under way belong to the state set aside.
    const int next = state->session + 1;
    *state = State{};
    // Starting again at 0 could match the number held by an old request and let its reply through.
    state->session = next;
}

const std::vector<std::string>& FacebookPlugin::loginReadPermissions() {
    static const std::vector<std::string> permissions{"email", "user_friends"};
    return permissions;
}

void FacebookPlugin::init(const std::string& gameObjectName, const std::string& gameName) {
    if (state->initialized)
        return;
    state->gameObjectName = gameObjectName;
    state->gameName = gameName;
    // Without a kit, initialized stays false, so a later call can still succeed once one is
    // installed.
    if (!kit())
        return;
    const AppConfigs* configs = App::Configuration();
    // Set before the kit starts, so that a callback that runs before kit()->init returns already
    // finds the plug-in initialised.
    state->initialized = true;
    kit()->init(configs ? configs->appConfig.facebook_app_id : "", InitComplete);
}

// A session kept by the kit gets the same treatment as a new login, but no LOGIN update is posted
// for it; listeners must ask IsLoggedIn. Otherwise the login is put on offer as a task.
void FacebookPlugin::InitComplete() {
    if (kit()->loggedIn())
        OnLoginActions();
    else
        MakeTaskAvailable(TASK_LOGIN);
    trackSocial(std::string("FB") + Events::APP_LAUNCHED);
}

bool FacebookPlugin::PluginInitialized() {
    return state->initialized;
}

bool FacebookPlugin::IsLoggedIn() {
    return state->initialized && kit() && kit()->loggedIn();
}

// Falls back to the id saved with the player, so a non-empty answer does not prove that someone is
// logged in. After LogOut both sources are empty.
std::string FacebookPlugin::userFbid() {
    if (!state->userFbid.empty())
        return state->userFbid;
    if (const PlayerProperties* player = socialProperties())
        return player->offline_fb_id;
    return {};
}

const std::vector<std::string>& FacebookPlugin::userFriendsIds() {
    return state->userFriendsIds;
}

const std::vector<std::string>& FacebookPlugin::userFriendsNames() {
    return state->userFriendsNames;
}

const std::string& FacebookPlugin::UserAccessToken() {
    return state->userAccessToken;
}

void FacebookPlugin::SetUserAccessToken(const std::string& token) {
    PlayerProperties* player = socialProperties();
    // The comparison is with the player's saved token, not the one in the state. An unchanged
    // token returns here without touching the state, is not saved again and is not marked for
    // sending; without a player nothing is kept.
    if (!player || token == player->fb_access_token)
        return;
    state->userAccessToken = token;
    player->fb_access_token = token;
    player->Save();
    state->accessTokenRefreshed = true;
}

bool FacebookPlugin::AccessTokenRefreshed() {
    return state->accessTokenRefreshed;
}

void FacebookPlugin::SetAccessTokenRefreshed(bool refreshed) {
    state->accessTokenRefreshed = refreshed;
}

void FacebookPlugin::SendAccessToken() {
    if (!state->accessTokenRefreshed)
        return;
    const ::Player* player = App::Player();
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    // Returning before the flag is cleared keeps the token pending, so a later call can send it
    // once the player and the requester exist.
    if (!player || !requester)
        return;
    // Cleared as the token is posted, so that calling again sends nothing until the flag is set
    // anew.
    state->accessTokenRefreshed = false;
    requester->DoPost("/facebook/credentials",
                      {{"user_id", player->id}, {"access_token", player->Properties()->fb_access_token}}, {}, 10);
}

std::string FacebookPlugin::AppPageID() {
    const AppConfigs* configs = App::Configuration();
    return configs ? configs->appConfig.facebook_page_id : "";
}

// Calling this twice adds the task once, and a completed task goes back to being on offer, as the
// login does at sign-out.
void FacebookPlugin::MakeTaskAvailable(FBTasks task) {
    std::erase(state->completed, task);
    if (std::ranges::find(state->available, task) == state->available.end())
        state->available.push_back(task);
}

void FacebookPlugin::MakeTaskComplete(FBTasks task) {
    std::erase(state->available, task);
    if (std::ranges::find(state->completed, task) == state->completed.end())
        state->completed.push_back(task);
}

bool FacebookPlugin::TaskAvailable(FBTasks task) {
    return std::ranges::find(state->available, task) != state->available.end();
}

bool FacebookPlugin::TaskComplete(FBTasks task) {
    return std::ranges::find(state->completed, task) != state->completed.end();
}

void FacebookPlugin::PerformTask(FBTasks task) {
    if (task != TASK_LOGIN || !kit() || !state->initialized)
        return;
    // The outcome arrives in LoginComplete, which posts it as LOGIN.
    kit()->logIn(loginReadPermissions(), LoginComplete);
}

void FacebookPlugin::PerformFirstAvailableTask() {
    if (state->available.empty())
        return;
    // The enum's numbers serve as the priority: with PUBLISH (4) and TASK_LOGIN (1) waiting, the
    // login goes first. The stored list itself is reordered.
    std::ranges::sort(state->available);
    PerformTask(state->available.front());
}

// The kit's callback carries no result, so the kit is asked whether the login worked. The update
// is posted last, so that listeners of a success find the id, the token and the completed task
// already in place.
void FacebookPlugin::LoginComplete() {
    const bool loggedIn = kit()->loggedIn();
    if (loggedIn)
        OnLoginActions();
    post(LOGIN, loggedIn);
}

void FacebookPlugin::OnLoginActions() {
    // Has to come first, because RetrieveBasicInfo gives up while the id is empty.
    state->userFbid = kit()->userId();
    PlayerProperties* player = socialProperties();
    if (player)
        player->online_fb_id = state->userFbid;
    MakeTaskComplete(TASK_LOGIN);
    // The kit hands over the session's token; the server hears of a new one.
    SetUserAccessToken(kit()->accessToken());
    // Needed even after SetUserAccessToken, which leaves the state alone when the token equals the
    // saved one, as for a returning player after a restart.
    state->userAccessToken = kit()->accessToken();
    GetUserFriends();
    RetrieveBasicInfo();
    // SetUserAccessToken saves only for a new token; this save also keeps online_fb_id when the
    // token is unchanged.
    if (player)
        player->Save();
    trackSocial(Events::FB_LOGIN);
    // Comes after SetUserAccessToken, which sets the flag that this call looks at; with an
    // unchanged token and no earlier one pending, nothing is sent.
    SendAccessToken();
}

void FacebookPlugin::LogOut() {
    if (!kit())
        return;
    kit()->logOut();
    // From here on, replies to friends, basic info and photo requests made before the sign-out are
    // dropped.
    ++state->session;
    state->userFbid.clear();
    state->userAccessToken.clear();
    state->userFriendsIds.clear();
    state->userFriendsNames.clear();
    // A token still waiting to be sent is given up; otherwise SendAccessToken would post the
    // emptied one.
    state->accessTokenRefreshed = false;
    if (PlayerProperties* player = socialProperties()) {
        player->fb_access_token.clear();
        player->online_fb_id.clear();
        // The saved id goes too, or userFbid() would fall back to it and still name the signed-out
        // player.
        player->offline_fb_id.clear();
        player->Save();
    }
    if (state->initialized)
        MakeTaskAvailable(TASK_LOGIN);
    // Looks the same to listeners as a failed login, so a share popup that is waiting for its
    // login closes.
    post(LOGIN, false);
}

void FacebookPlugin::GetUserFriends() {
    kit()->graphGet("/me/friends", forThisSession([](const std::string& error, const std::string& reply) {
                        if (!error.empty()) {
                            D::LogClientError("FbSDK GetUserFriends response.Error: " + error);
                            return post(GET_FRIENDS, false);
                        }
                        // A reply that is not JSON becomes a null value and ends at the array test
                        // below, as does one without "data".
                        const Json json = engine::parseJson(reply).value_or(Json());
                        const Json& data = engine::member(json, "data");
                        if (!data.is_array())
                            return post(GET_FRIENDS, false);
                        // Both lists are filled aside and replaced together, so that equal
                        // positions mean the same friend. An entry without a name still adds an
                        // empty one to keep them in step, and a failed request leaves the earlier
                        // lists as they were.
                        std::vector<std::string> ids, names;
                        for (const Json& friendEntry : data) {
                            ids.push_back(engine::toText(engine::member(friendEntry, "id")));
                            names.push_back(engine::asString(engine::member(friendEntry, "name")).value_or(""));
                        }
                        state->userFriendsIds = std::move(ids);
                        state->userFriendsNames = std::move(names);
                        post(GET_FRIENDS, true);
                    }));
}

// The trim removes the space left by a missing part: "Ann" alone gives "Ann", "Lee" as the only
// last name gives "L.", and two empty names give an empty text, which RetrieveBasicInfo does not
// store.
std::string FacebookPlugin::displayName(const std::string& firstName, const std::string& lastName) {
    std::string name = firstName + " ";
    if (!lastName.empty())
        name += lastName.substr(0, 1) + ".";
    return engine::trim(name);
}

void FacebookPlugin::RetrieveBasicInfo() {
    if (state->userFbid.empty())
        return;
    const std::string query = "/me?fields=" + engine::escapeUrl("first_name,last_name,picture");
    kit()->graphGet(query, forThisSession([query](const std::string& error, const std::string& reply) {
                        if (!error.empty()) {
                            engine::logError(fmt::format("FBSDK {0} error: {1}", query, error));
                            return post(USER_INFO, false);
                        }
                        const std::optional<Json> json = engine::parseJson(reply);
                        if (!json || !json->is_object()) {
                            engine::logError("FB response did not contain suitable JSONDictionary structure");
                            return post(USER_INFO, false);
                        }
                        // Looked up when the reply comes, not when the request is made, since the
                        // player may have changed or gone in between.
                        PlayerProperties* player = socialProperties();
                        const std::string name =
                            displayName(engine::asString(engine::member(*json, "first_name")).value_or(""),
                                        engine::asString(engine::member(*json, "last_name")).value_or(""));
                        if (!name.empty() && player) {
                            player->name = name;
                            if (player->online_fb_id.empty())
                                player->Save();
                        }
                        const Json& data = engine::member(engine::member(*json, "picture"), "data");
                        // Only an explicit true counts as a silhouette; a reply without picture
                        // data is treated like one with a real picture.
                        const bool silhouette =
                            data.is_object() && engine::asBool(engine::member(data, "is_silhouette")).value_or(false);
                        // The id is kept for offline use only when the account has a picture of
                        // its own. This is the value userFbid() falls back on when the state has
                        // none.
                        if (!silhouette && !state->userFbid.empty() && player)
                            player->offline_fb_id = state->userFbid;
                        post(USER_INFO, true);
                    }));
}

std::string FacebookPlugin::hostForEnvironment(const std::string& host, bool production) {
    if (production)
        return host;
    // Outside production "a.b.c" becomes "a-stage.b.c", and a name without a dot, such as "local",
    // becomes "local-stage".
    const std::size_t dot = host.find('.');
    return dot == std::string::npos ? host + "-stage" : host.substr(0, dot) + "-stage" + host.substr(dot);
}

void FacebookPlugin::ShareDialog(const std::string& url, std::function<void(bool)> successCallback,
                                 const std::string& message) {
    // Returning here does not run the callback, so a caller that waits for an answer must first
    // know that the plug-in is initialised. The same holds for FeedDialog.
    if (!state->initialized || !kit())
        return;
    const GameConfig* config = gameConfig();
    // An empty address falls back to the configured recommender address, and to an empty text when
    // there is no configuration.
    const std::string address = !url.empty() ? url : config ? config->facebookRecommenderUrl : "";
    // Not tied to the session, unlike the graph requests: the caller hears the dialog's result
    // even if the player has signed out meanwhile.
    kit()->shareLink(address, message, [successCallback](bool cancelled, const std::string& error, const Json& result) {
        if (!cancelled && !error.empty())
            engine::logWarning(fmt::format("FB FeedDialog error {0}", error));
        if (successCallback)
            successCallback(posted(cancelled, error, result));
    });
}

void FacebookPlugin::FeedDialog(const std::string& toId, const std::string& linkToShare,
                                std::function<void(bool)> successCallback) {
    if (!state->initialized || !kit())
        return;
    kit()->feed(toId, linkToShare, [successCallback](bool cancelled, const std::string& error, const Json& result) {
        // A cancel is logged here as well, while ShareDialog logs errors only; the callback gets
        // false for both.
        if (cancelled || !error.empty())
            engine::logWarning(fmt::format("FB FeedDialog error {0}", cancelled ? "cancelled" : error));
        if (successCallback)
            successCallback(posted(cancelled, error, result));
    });
}

void FacebookPlugin::AppInvite() {
    if (!state->initialized || !kit())
        return;
    const GameConfig* config = gameConfig();
    const bool production = ApplicationConfig::IsProduction();
    // The path is joined on before the suffix is put in: outside production a host "a.b" gives
    // "a-stage.b/friends/app_invite", because the suffix goes in front of the first dot.
    const std::string link =
        "https://" + hostForEnvironment((config ? config->recommenderUrl : "") + "/friends/app_invite", production);
    kit()->appInvite(link, [production](bool, const std::string&, const Json& result) {
        if (!production)
            engine::logWarning(engine::writeJson(result, 2));
    });
}

void FacebookPlugin::PostScreenshot(const std::string& png) {
    if (!state->initialized || !kit())
        return;
    // The outcome goes to the log only; the caller gets neither a callback nor a notification.
    kit()->postPhoto(png, forThisSession([](const std::string& error, const std::string& reply) {
                         if (!error.empty())
                             engine::logWarning("FacebookPlugin.PostScreenshot error response: " + error);
                         else
                             engine::logInfo("FacebookPlugin.PostScreenshot: " + reply);
                     }));
}

void FacebookPlugin::post(FBRequest request, bool success) {
    // The request travels as the enum's number, LOGIN as 0, and listeners must read these two keys
    // by the same names.
    NotificationCenter::Post(OnFacebookPluginUpdate, nullptr, {{"success", success}, {"request", request}});
}

FacebookComponent::FacebookComponent(std::string gameName, std::string gameObjectName)
    : AppComponent(std::move(gameName), std::move(gameObjectName)) {
    componentName = "FacebookComponent";
}

void FacebookComponent::initializeOnMainThread() {
    const std::int64_t started = engine::clock::unixMilliseconds();
    engine::logInfo("InitFacebookComponent!");
    FacebookPlugin::init(GAME_OBJECT_NAME, gameName);
    const std::string appUserId = engine::prefs().getString("facebook_app_user_id", "default");
    if (appUserId == "default" || appUserId == "sent") {
        FacebookPlugin::requestAppUserId();
        engine::logInfo(fmt::format("PROFILING, Facebook ends in {}", engine::clock::unixMilliseconds() - started));
    }
}

namespace {

// An entry with completed false marks a picture that has been asked for but has not arrived; only
// completed entries are served from the cache.
struct Avatar {
    bool completed = false;
    engine::Sprite picture;
};
engine::Static<std::map<std::string, Avatar>> avatars;

} // namespace

void FacebookAvatarHelper::reset() {
    avatars->clear();
}

void FacebookAvatarHelper::RequestProfilePic(const std::string& fbid, Success success, std::function<void()> failure) {
    // The id names a file of the picture cache: digits only, so that it cannot leave its folder.
    const bool digits = !fbid.empty() && std::ranges::all_of(fbid, [](char c) { return c >= '0' && c <= '9'; });
    // A refused id or a missing kit runs the failure callback before this method returns, and
    // leaves the cache untouched.
    if (!digits || !FacebookPlugin::kit()) {
        if (failure)
            failure();
        return;
    }
    const std::string fileName = "fbavatar_" + fbid;
    // A cached picture is also delivered before the method returns, so callers must be ready for
    // their callback at once.
    if (auto found = avatars->find(fbid); found != avatars->end() && found->second.completed) {
        if (success)
            success(fileName, found->second.picture);
        return;
    }
    // Leaves an entry that is already there as it is. A second request for an id still under way
    // asks the kit again, and each caller gets an answer of its own.
    avatars->try_emplace(fbid);
    FacebookPlugin::kit()->picture(fbid, [fbid, fileName, success, failure](engine::Sprite picture) {
        if (!picture) {
            // The entry is removed so that a failure is not remembered and the next request asks
            // the kit again.
            avatars->erase(fbid);
            if (failure)
                failure();
            return;
        }
        (*avatars)[fbid] = {true, picture};
        if (success)
            success(fileName, picture);
    });
}
