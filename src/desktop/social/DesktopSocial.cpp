#include "desktop/social/DesktopSocial.h"

#include "core/text/Localization.h"
#include "desktop/social/StandInDialog.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Hash.h"
#include "games/letterwheel/selection/FriendAvatars.h"
#include "ui/look/Look.h"

#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

using engine::Json;

namespace {

// The braces fill Person by position, so their order must match its fields. A missing name becomes
// empty and a missing level 1; the constructor treats an empty id as no person.
DesktopSocial::Person readPerson(const Json& json) {
    return {engine::toText(engine::member(json, "id")),
            engine::asString(engine::member(json, "first_name")).value_or(""),
            engine::asString(engine::member(json, "last_name")).value_or(""),
            engine::asBool(engine::member(json, "is_silhouette")).value_or(false),
            engine::asInt(engine::member(json, "level")).value_or(1)};
}

/// What the server side keeps, on the transport's worker.
struct Credentials {
    // Guards both containers below; the route and the two readers at the end of the file take it
    // before touching them.
    std::mutex lock;
    // Holds the latest token of each player; a newer one replaces it.
    std::map<std::string, std::string> tokenByPlayer;
    // Gets one entry for each accepted request, so a player who sent credentials twice is in it
    // twice.
    std::vector<std::string> accepted;
};
// The store is made at the first call, and the language makes that first call safe to race between
// threads.
Credentials& credentials() {
    static Credentials held;
    return held;
}

constexpr float kRoundTripSeconds = 0.15f;

} // namespace

DesktopSocial::DesktopSocial() {
    // Missing or damaged content becomes an empty object, which leaves the player without an id
    // and the friends empty.
    const Json content =
        engine::parseJson(engine::resources::text("data/social_friends").value_or("")).value_or(Json::object());
    me = readPerson(engine::member(content, "player"));
    // A friend without an id is dropped, since find() and the picture addresses go by id.
    for (const Json& entry : engine::member(content, "friends"))
        if (Person person = readPerson(entry); !person.id.empty())
            others.push_back(std::move(person));
    if (me.id.empty())
        engine::logWarning("The test social network has no player in its content");
    // The dialog's node is made together with the run node, so it must be registered before that
    // is built. Further calls do nothing.
    standin::install();
}

// Callbacks go through here even when the answer is already known, so that a caller's code doesn't
// run inside its own request.
void DesktopSocial::later(std::function<void()> call) {
    engine::callLater(this, kRoundTripSeconds, std::move(call));
}

void DesktopSocial::init(const std::string& /*appId*/, Done done) {
    later(std::move(done));
}

// The stored user must also be the player of the present content: a session kept for id "1"
// doesn't count once the content names "2". The last test keeps a missing player from matching a
// missing stored user.
bool DesktopSocial::loggedIn() {
    return !engine::securePrefs().getString(kTokenKey).empty() && engine::securePrefs().getString(kUserKey) == me.id &&
           !me.id.empty();
}

std::string DesktopSocial::userId() {
    return loggedIn() ? me.id : "";
}

// Goes by loggedIn() and not by the stored token alone, so a token left from another player isn't
// given out.
std::string DesktopSocial::accessToken() {
    return loggedIn() ? engine::securePrefs().getString(kTokenKey) : "";
}

// The space belongs to the last name, so a player with only the first name Ann gives "Log in as
// Ann" with nothing trailing.
std::string DesktopSocial::logInText() const {
    return Localization::Format(Localization::Localize("desktop_log_in_as", "Log in as {0}"),
                                {me.firstName + (me.lastName.empty() ? "" : " " + me.lastName)});
}

// Calls done after a sign-in and after a cancel alike, without saying which; the caller learns the
// outcome from loggedIn(). Without a player there is nobody to sign in, so done follows with no
// dialog.
void DesktopSocial::logIn(const std::vector<std::string>& /*readPermissions*/, Done done) {
    if (me.id.empty())
        return later(std::move(done));
    // Serves both the cancel button and Escape, so leaving by the keyboard also answers the
    // caller.
    const auto cancel = [this, done] {
        standin::close();
        later(done);
    };
    standin::open(
        [this, done, cancel](engine::Node& column) {
            look::heading(column, look::sized(840, 90),
                          look::literal(Localization::Localize("desktop_social_title", kTitle)), 46);
            look::picture(column, look::sized(220, 220), drawPicture(me));
            look::body(column, look::sized(800, 120), "desktop_social_login_note", 38);
            look::mainButton(column, look::sized(640, 130), look::literal(logInText()), [this, done] {
                // Both keys are written before done is scheduled, because loggedIn() needs the two
                // of them. Each sign-in makes a new token of 32 random bytes, written as 64 hex
                // digits.
                engine::securePrefs().setString(kTokenKey, engine::toHex(engine::secureRandomBytes(32)));
                engine::securePrefs().setString(kUserKey, me.id);
                standin::close();
                later(done);
            });
            look::secondaryButton(column, look::sized(560, 110),
                                  look::literal(Localization::Localize("desktop_cancel", kCancel)), cancel);
        },
        820, cancel);
}

// Does nothing once levels are stored, so a later friends request doesn't set them back to those
// of the content.
void DesktopSocial::rememberFriends() {
    // The level map shows friends at the levels they have reached; once stored, they move on day by day there.
    if (!FaceController::GetFriendLevels().empty())
        return;
    std::string urls, levels;
    for (const Person& person : others) {
        // The two texts are built in step, so the nth address belongs to the nth level. Two
        // friends at levels 12 and 7 give "12|7"; the first item gets no separator.
        urls += (urls.empty() ? "" : "|") + socialPictureAddress(person.id);
        levels += (levels.empty() ? "" : "|") + std::to_string(person.level);
    }
    FaceController::SetFriendAvatarUrls(urls);
    FaceController::SetFriendLevels(levels);
    FaceController::SetLevelsDay(FaceController::Today());
}

// Takes effect at once, without the delay of the requests. The player and friends stay loaded for
// the next sign-in.
void DesktopSocial::logOut() {
    engine::securePrefs().remove(kTokenKey);
    engine::securePrefs().remove(kUserKey);
}

// The reply takes an error text and then the data, and one of the two is empty. The session is
// checked when the delayed call runs, so logging out in between gives the error.
void DesktopSocial::graphGet(const std::string& query, GraphReply reply) {
    later([this, query, reply] {
        if (!loggedIn())
            return reply("(#102) the session has ended", "");
        if (query == "/me/friends") {
            Json data = Json::array();
            for (const Person& person : others)
                data.push_back({{"id", person.id}, {"name", person.firstName + " " + person.lastName}});
            // Asking for the friends is also what first stores their pictures and levels for the
            // level map.
            rememberFriends();
            return reply("", engine::writeJson({{"data", data}}));
        }
        // The field list after the prefix isn't read: "/me?fields=id" gets the names and the
        // picture entry too.
        if (query.starts_with("/me?fields="))
            return reply("", engine::writeJson({{"id", me.id},
                                                {"first_name", me.firstName},
                                                {"last_name", me.lastName},
                                                {"picture", {{"data", {{"is_silhouette", me.silhouette}}}}}}));
        reply("(#803) unknown path " + query, "");
    });
}

// The shared dialog behind shareLink(), feed() and appInvite(). The first value given to result is
// true when the player backed out, by the button or by Escape, and false after posting; the error
// text is empty in both cases.
void DesktopSocial::askToPost(const std::string& heading, const std::string& link, DialogResult result) {
    const auto cancel = [this, result] {
        standin::close();
        later([result] { result(true, "", Json::object()); });
    };
    standin::open(
        [this, heading, link, result, cancel](engine::Node& column) {
            look::heading(column, look::sized(840, 90),
                          look::literal(Localization::Localize("desktop_social_title", kTitle)), 46);
            look::body(column, look::sized(800, 110), look::literal(heading), 42);
            look::body(column, look::sized(800, 110), look::literal(link), 32);
            look::mainButton(column, look::sized(560, 130),
                             look::literal(Localization::Localize("desktop_post", kPost)), [this, result] {
                                 standin::close();
                                 later([result] { result(false, "", {{"posted", true}}); });
                             });
            look::secondaryButton(column, look::sized(560, 110),
                                  look::literal(Localization::Localize("desktop_cancel", kCancel)), cancel);
        },
        760, cancel);
}

void DesktopSocial::shareLink(const std::string& url, const std::string& title, DialogResult result) {
    askToPost(title.empty() ? "Share a link" : title, url, std::move(result));
}

void DesktopSocial::feed(const std::string& /*toId*/, const std::string& link, DialogResult result) {
    askToPost("Post to a friend's feed", link, std::move(result));
}

void DesktopSocial::appInvite(const std::string& link, DialogResult result) {
    askToPost("Invite your friends to play", link, std::move(result));
}

void DesktopSocial::postPhoto(const std::string& png, GraphReply reply) {
    // Only the size is captured, because png is a reference that may be gone when the delayed call
    // runs. The size also makes the id: 2048 bytes give "photo-2048", so two photos of equal size
    // share one.
    later([this, size = png.size(), reply] {
        if (!loggedIn() || size == 0)
            return reply("(#324) no photo was posted", "");
        reply("", engine::writeJson({{"id", "photo-" + std::to_string(size)}}));
    });
}

// Expects no answer from the player, so no callback is involved and Escape just closes the dialog.
void DesktopSocial::openPage(const std::string& pageId) {
    const std::string address = SocialPort::kPageAddress + pageId;
    standin::open(
        [address](engine::Node& column) {
            look::heading(column, look::sized(840, 90),
                          look::literal(Localization::Localize("desktop_social_title", kTitle)), 46);
            look::logo(column, look::sized(760, 300));
            look::body(column, look::sized(800, 150), "desktop_page_note", 38);
            look::body(column, look::sized(800, 80), look::literal(address), 30);
            look::secondaryButton(column, look::sized(560, 110), "desktop_close", [] { standin::close(); });
        },
        900);
}

// The pointer leads into this object's own data. It stays valid because the friends are filled in
// the constructor and not changed afterwards.
const DesktopSocial::Person* DesktopSocial::find(const std::string& id) const {
    if (id == me.id)
        return &me;
    for (const Person& person : others)
        if (person.id == id)
            return &person;
    return nullptr;
}

// An unknown id still gets its reply, with an empty sprite. The picture is drawn right away and
// only its delivery waits.
void DesktopSocial::picture(const std::string& id, std::function<void(engine::Sprite)> done) {
    const Person* person = find(id);
    engine::Sprite drawn = person ? drawPicture(*person) : engine::Sprite();
    later([done, drawn] { done(drawn); });
}

engine::Sprite DesktopSocial::drawPicture(const Person& person) {
    // A head and shoulders on a disc of the person's own colour; the network's grey figure for a silhouette.
    const std::uint32_t hash = static_cast<std::uint32_t>(std::hash<std::string>{}(person.id));
    // The remainder 0 to 359 becomes a part of a full turn, so 90 gives 0.25. The same id gives
    // the same colour within a run, but std::hash doesn't promise equal values in another one.
    const float hue = static_cast<float>(hash % 360) / 360.0f;
    // Each channel swings between 0.2 and 0.9, and the offsets set the three about a third of a
    // turn apart. Hue 0 gives about 0.9, 0.38 and 0.38, a soft red.
    auto channel = [hue](float offset) { return 0.55f + 0.35f * std::cos(6.2831853f * (hue + offset)); };
    const engine::Color back = person.silhouette ? engine::Color{0.78f, 0.8f, 0.83f, 1}
                                                 : engine::Color{channel(0), channel(0.33f), channel(0.67f), 1};
    const engine::Color figure =
        person.silhouette ? engine::Color{0.95f, 0.96f, 0.97f, 1} : engine::Color{1, 0.93f, 0.84f, 1};
    // The suffix keeps the grey picture of a person under another name than the coloured one.
    return engine::Sprite::painted("social-face-" + person.id + (person.silhouette ? "-s" : ""), {256, 256},
                                   [back, figure](engine::Vec2 p, float pixel) {
                                       const engine::Vec2 c{128, 128};
                                       const float disc = glm::distance(p, c);
                                       if (disc > 128)
                                           return engine::Color{0, 0, 0, 0};
                                       // Fades the rim over the last pixel: with a pixel of 1, a
                                       // point 127.5 from the centre gets half the alpha, and one
                                       // at 100 gets all of it.
                                       const float edge = std::clamp((128 - disc) / pixel, 0.0f, 1.0f);
                                       const bool head = glm::distance(p, engine::Vec2{128, 150}) < 52;
                                       // Here y grows upwards. The head reaches down to 98 and the
                                       // shoulders are cut off at 92, which leaves a strip of the
                                       // back colour between them.
                                       const bool shoulders = p.y < 92 && glm::distance(p, engine::Vec2{128, 10}) < 96;
                                       engine::Color color = head || shoulders ? figure : back;
                                       color.a *= edge;
                                       return color;
                                   });
}

LocalRoute socialCredentialsRoute() {
    return [](const engine::HttpRequest& request, const std::string& path,
              const Json& body) -> std::optional<engine::HttpResponse> {
        // No value means that the request isn't for this route, as opposed to a 400 for a bad one.
        if (path != "/facebook/credentials")
            return std::nullopt;
        const std::string player = engine::toText(engine::member(body, "user_id"));
        const std::string token = engine::asString(engine::member(body, "access_token")).value_or("");
        // Refuses before the lock is taken, so a bad request leaves the store as it was.
        if (request.method != "POST" || player.empty() || token.empty())
            return engine::HttpResponse{400, R"({"success":false,"error":"user_id and access_token are needed"})", ""};
        Credentials& held = credentials();
        const std::scoped_lock guard(held.lock);
        held.tokenByPlayer[player] = token;
        held.accepted.push_back(player);
        return engine::HttpResponse{200, R"({"success":true})", ""};
    };
}

// Returns a copy made under the lock, so the caller can go through it while the route adds more.
std::vector<std::string> acceptedSocialCredentials() {
    Credentials& held = credentials();
    const std::scoped_lock guard(held.lock);
    return held.accepted;
}

// Only the latest token counts: after "a" and then "b" for one player, "a" gives false. Looking
// with find() keeps the question from adding an empty entry.
bool serverHoldsSocialToken(const std::string& playerId, const std::string& token) {
    Credentials& held = credentials();
    const std::scoped_lock guard(held.lock);
    const auto found = held.tokenByPlayer.find(playerId);
    return found != held.tokenByPlayer.end() && found->second == token;
}
