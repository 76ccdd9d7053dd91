/*
 * Sends the player's state to the server and takes in what it answers. RequestDataFlush builds the
 * body and lets one answered request run at a time; OnRequestResponse sorts the reply, and
 * UpdatedFromServer merges a good one into the player, the storage, the awards, the notices and
 * the clock. Awards and notices wait in two capped lists that are also written to the preferences,
 * from which AwakeLogic reads them back, so what waits survives a restart. The coins of an award
 * are paid in CashOutAward, not on arrival.
 */
#include "services/server/ServerHandler.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/storage/StorageManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/net/Http.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/net/JsonApiRequester.h"
#include "services/ports/ServiceHooks.h"
#include "services/server/WGServerController.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr const char* kFacebookUserId = "facebook_app_user_id";
constexpr const char* kFacebookUserIdSent = "sent_facebook_app_user_id";
constexpr const char* kUsersPath = "/api/users";

engine::Static<bool> initialized;

/// A lobby shows the gifts that wait one at a time, and the notices too: more would hold the player up.
constexpr std::size_t kMostWaitingAwards = 5, kMostWaitingNotices = 10;
/// No gift of coins is larger.
constexpr int kMostAwardCoins = 100'000;

/// An amount that may be paid: whole and from 1 to the cap, written as a number or as text.
std::optional<Decimal> payableAmount(const Json& amount) {
    // A JSON number in floating form is refused even when its value is whole, so 250 passes and
    // 250.0 does not. A fraction written as text, such as "2.5", is read but then fails the floor
    // test. 100000 is the last amount accepted.
    const std::optional<Decimal> read = amount.is_number_float() ? std::nullopt : asDecimal(amount);
    if (!read || *read < 1 || *read > kMostAwardCoins || read->floor() != *read)
        return std::nullopt;
    return read;
}

std::string freshAwardId() {
    // The id has to tell apart awards made in the same moment, since CashOutAward finds its award
    // by id alone; the random tail does that, as one reply can bring several within a millisecond.
    const DateTime now = DateTime::now();
    return format("{0}-{1:00}-{2:00}_{3}-{4}", now.year(), now.month(), now.day(), now.millisecond(),
                  engine::random().range(0, 999'999'999));
}

std::optional<PromptType> promptNamed(const std::string& name) {
    // The match is exact, and an unknown name gives nothing, which addMessages turns into OK. The
    // names must stay in step with promptName, which writes them to the saved list that is read
    // back through here.
    for (const auto& [text, prompt] :
         {std::pair{"OK", PromptType::OK}, {"CLOSE", PromptType::CLOSE}, {"OK_CLOSE", PromptType::OK_CLOSE}})
        if (name == text)
            return prompt;
    return std::nullopt;
}

const char* promptName(PromptType prompt) {
    switch (prompt) {
    case PromptType::CLOSE: return "CLOSE";
    case PromptType::OK_CLOSE: return "OK_CLOSE";
    default: return "OK";
    }
}

Json savedList(const char* key) {
    // A missing, unreadable or non-array value counts as an empty list, so callers can loop over
    // the result without a check.
    std::optional<Json> list = parseJson(prefs().getString(key, "[]"));
    return list && list->is_array() ? std::move(*list) : Json::array();
}

/// The reply belongs to the player flush when the path of the request is one of its own.
bool isFlushPath(const std::string& url) {
    const std::optional<Url> parsed = parseUrl(url);
    const std::string path = parsed ? parsed->path : url;
    // The text after the path must be empty or begin with a slash: "/api/users" and
    // "/api/users/12" match, while "/api/users_top" leaves "_top" and does not. An address that
    // cannot be parsed is searched whole.
    const std::size_t at = path.rfind(kUsersPath);
    if (at == std::string::npos)
        return false;
    const std::string_view rest = std::string_view(path).substr(at + std::string_view(kUsersPath).size());
    return rest.empty() || rest.front() == '/';
}

} // namespace

bool ServerHandler::ConnectionsAllowed() {
    const ServerHandler* handler = engine::findComponent<ServerHandler>();
    return !handler || handler->AllowServerConnection();
}

DateTime ServerHandler::ServerTime() {
    ServerHandler* handler = Instance();
    if (!handler)
        return DateTime::utcNow();
    // The stored time is moved on by the unscaled seconds since it was taken. With a server time
    // of 1000 taken at clock 50, a call at clock 80 gives 1030. Both fields must therefore be set
    // together.
    return handler->_serverTime + TimeSpan::fromSeconds(clock::unscaledNow() - handler->_lastServerTimeUpate);
}

void ServerHandler::AwakeLogic() {
    node().persist();
    _serverTime = DateTime::utcNow();
    _lastServerTimeUpate = clock::unscaledNow();
    // The flag is static, so the saved lists are loaded by the first handler to get here and not
    // again by a later one.
    if (*initialized)
        return;
    initialized = true;
    RefreshAwards();
    const Json saved = savedList(missed_msgs_key);
    addMessages(saved);
    // Fewer notices than were saved means that some were empty, repeated or over the cap; the
    // shorter list is written back so they are not read again.
    if (_ParsedMessages.size() < saved.size())
        saveMessages();
    cashOutUnshown();
}

void ServerHandler::RequestDataFlush(bool immediate, bool reset) {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    ::Player* player = App::Player();
    if (!requester || !player || inRequest || !requester->Reachable())
        return;
    if (player->uuid == DeviceIdPlugin::UNIDENTIFIABLE_ANDROID_DEVICE)
        return;
    const bool known = player->id != Player::kNoServerId;
    // A new player is created by this flush, and the id in the reply must be kept, immediate or not.
    const bool answered = !immediate || !known;
    Json body = flushBody(immediate, reset, known);
    quorvane::net::ReplyHandler callback;
    std::function<void()> dropped;
    // The mark is raised only for a request whose answer is awaited, because the reply or the drop
    // is what lowers it. Raised for an immediate flush of a known player, which gets no callback,
    // it would block the flushes after it. The callbacks hold a Ref, as the handler may be gone
    // when they run.
    if (answered) {
        inRequest = true;
        callback = [self = Ref(this)](const std::string& url, const Json& reply) {
            if (self)
                self->OnRequestResponse(url, reply);
        };
        dropped = [self = Ref(this)] {
            if (self)
                self->inRequest = false;
        };
    }
    // Without a server id there is no path to put to, so the player is created by a POST; a known
    // one is updated by a PUT under its own id.
    if (!known)
        requester->DoPost(kUsersPath, body, std::move(callback), 10, false, false, std::move(dropped));
    else
        requester->DoPut(std::string(kUsersPath) + "/" + player->IdPathSegment(), body, std::move(callback), 10, false,
                         immediate, std::move(dropped));
}

Json ServerHandler::flushBody(bool immediate, bool reset, bool known) {
    ::Player& player = *App::Player();
    Json body = Json::object();
    if (immediate)
        body["no_update"] = true;
    if (reset)
        body["hard_reset"] = true;
    quorvane::storage::StorageManager* storage = App::Storage();
    body["versions"] = storage ? storage->EncodeInitialVersions() : Json::object();
    body["device"] = player.uuid;
    // A player the server does not know yet is described by device, bucket and properties alone;
    // the encoded player goes along only once there is an id.
    if (known) {
        Json user = player.Encode();
        InjectAdditionalPlayerData(user);
        body["user"] = std::move(user);
    }
    body["bucket"] = player.playerBucket;
    body["device_properties"] = player.GetDeviceProperties();
    body["ps_knobs"] = true;
    if (known)
        body["_method"] = "PUT";
    AddFacebookParameters(body);
    return body;
}

void ServerHandler::InjectAdditionalPlayerData(Json& user) {
    if (user.is_object())
        user["deviceId"] = App::Player()->uuid;
}

void ServerHandler::AddFacebookParameters(Json& body) {
    const std::string id = prefs().getString(kFacebookUserId, "default");
    // The two words are markers rather than ids, "default" standing for nothing stored. The second
    // key records that an id has already been put into a body, so later bodies go without it.
    if (id == "default" || id == "sent" || prefs().getString(kFacebookUserIdSent, "default") != "default")
        return;
    body["fb_auid"] = id;
    prefs().setString(kFacebookUserIdSent, "sent");
}

void ServerHandler::OnRequestResponse(const std::string& url, const Json& reply) {
    // Lowered before the reply is looked at, so that a bad reply also frees the way for the next
    // flush and observers of the notifications below can request one.
    inRequest = false;
    if (!reply.is_object()) {
        NotificationCenter::Post(ONSERVERFAILED, this);
        return;
    }
    if (hasMember(reply, "no_server_data")) {
        // Nothing in this class raises the switch again, so it stays off for the life of this
        // handler. The rest of the reply is still handled.
        _allowServerConnect = false;
        logWarning("NO SERVER DATA ALLOWED RESPONSE RECEIVED");
    }
    // The versions under "meta" mark a complete reply; one without them is reported as failed. A
    // complete reply to some other path is neither merged nor announced.
    if (hasMember(member(reply, "meta"), "versions")) {
        if (isFlushPath(url)) {
            UpdatedFromServer(reply, false);
            NotificationCenter::Post(ONSERVERRESPONDED, this, Json{{"response", reply}});
        }
        return;
    }
    NotificationCenter::Post(ONSERVERFAILED, this);
}

void ServerHandler::UpdatedFromServer(const Json& reply, bool forceUpdate) {
    ::Player* player = App::Player();
    if (!player)
        return;
    player->setForceUpdateFromServer(forceUpdate);
    const Json& user = member(reply, "user");
    if (user.is_object()) {
        // The player is merged before the awards are processed, so a level or purchase total
        // granted by an award is applied on top of the merged data and not overwritten by it. The
        // state is saved last, with both in it.
        guarded("merging the player", [&] { player->UpdateData(user); });
        ProcessAwards(user);
        ProcessMessages(user);
    }
    if (quorvane::storage::StorageManager* storage = App::Storage())
        guarded("taking the server's data", [&] { storage->OnDataUpdate(reply); });
    // A time that is not a number leaves the clock as it was.
    if (const std::optional<double> seconds = asDouble(member(reply, "srv_time"))) {
        _serverTime = DateTime::fromUnixSeconds(*seconds);
        // The local mark moves with the server time; left at its old value, ServerTime would add
        // the seconds before this reply a second time.
        _lastServerTimeUpate = clock::unscaledNow();
    }
    player->SaveState();
}

std::vector<Award> ServerHandler::Awards() {
    ServerHandler* handler = Instance();
    return handler ? handler->currentAwards : std::vector<Award>();
}

void ServerHandler::AddAward(Award award) {
    if (keepAward(std::move(award)))
        saveAwards();
}

void ServerHandler::RefreshAwards() {
    // The saved list holds every award that waits.
    currentAwards.clear();
    const Json saved = savedList(awardKey);
    std::size_t read = 0;
    for (const Json& entry : saved) {
        // A list saved before it was capped is read no further than a capped one would be long.
        if (++read > kMostWaitingAwards)
            break;
        // An entry without a kind, or with a kind that contains "chances", is passed over, and so
        // are coins that payableAmount refuses. Saved ids are kept, so an id already handed out
        // still finds its award after a reload.
        const std::optional<std::string> kind = asString(member(entry, "kind"));
        if (!kind || contains(*kind, "chances"))
            continue;
        const Json& amount = member(entry, "amount");
        if (*kind == "credits" && !payableAmount(amount))
            continue;
        keepAward(
            {asString(member(entry, "id")).value_or(freshAwardId()), *kind, asDecimal(amount).value_or(Decimal())});
    }
    // With 7 saved awards, the first 5 are looked at; if one of them is refused, 4 are kept. As 7
    // is more than 4, the short list replaces the saved one.
    if (saved.size() > currentAwards.size()) {
        logWarning(format("ServerHandler: kept {0} of the {1} saved awards", currentAwards.size(), saved.size()));
        saveAwards();
    }
}

bool ServerHandler::keepAward(Award award) {
    // The list is not trimmed to make room: what waits already stays, and the newcomer is turned
    // away. Saving is left to the caller, so that a whole batch is written once.
    if (currentAwards.size() >= kMostWaitingAwards) {
        logWarning("ServerHandler: " + std::to_string(kMostWaitingAwards) + " awards wait already; one of " +
                   award.kind + " is not kept");
        return false;
    }
    currentAwards.push_back(std::move(award));
    return true;
}

void ServerHandler::ProcessAwards(const Json& user) {
    const Json& awards = member(user, "awards");
    if (!awards.is_array())
        return;
    // Starts from the saved list, so the new awards are added behind those that already wait and
    // the save below does not lose any of the latter.
    RefreshAwards();
    for (const Json& entry : awards) {
        const std::optional<std::string> kind = asString(member(entry, "kind"));
        if (!kind)
            continue;
        const Json& amount = member(entry, "amount");
        if (*kind == "credits" && !payableAmount(amount)) {
            logWarning("ServerHandler: refused an award of coins of " + toText(amount).substr(0, 40));
            continue;
        }
        // Level, ad and purchase grants take effect here and are then kept as awards to be shown.
        // Coins and vault prizes have no effect yet; they wait for CashOutAward.
        if (*kind == "level") {
            if (const std::optional<int> level = asInt(amount)) {
                App::getBehavior()->SetPlayerLevel(*level);
                // When the server's chapter is known, the levels of the chapter after it are
                // requested too: chapter 6 asks for 7.
                if (const std::optional<int> chapter = serviceHooks->serverChapter())
                    if (WGServerController* server = WGServerController::Instance())
                        server->GetLevelDataForChapter(*chapter + 1);
            }
        } else if (*kind == "no_ads") {
            Port<AdsPort>::get().extendPurchaseCooldown();
            Port<AdsPort>::get().onPurchase();
        } else if (*kind == "total_purchase") {
            if (const std::optional<double> cents = asDouble(amount)) {
                // The amount arrives in cents, so 1299 becomes 12.99. A player must exist at this
                // point; UpdatedFromServer has checked that before it calls.
                App::Player()->SetTotalPurchase(static_cast<float>(*cents / 100));
                Port<AdsPort>::get().onPurchase();
                NotificationCenter::Post("UpdatePlayerVIPBar");
            }
        }
        keepAward({freshAwardId(), *kind, asDecimal(amount).value_or(Decimal())});
    }
    saveAwards();
    cashOutUnshown();
    if (!currentAwards.empty())
        serviceHooks->showAwards();
}

void ServerHandler::cashOutUnshown() {
    // An award that no popup shows would wait in front of the others for ever.
    std::vector<std::string> unshown;
    // The ids are gathered first because CashOutAward erases from the very list that is walked
    // here, which would invalidate the loop.
    for (const Award& award : currentAwards)
        if (!serviceHooks->showsAward(award.kind))
            unshown.push_back(award.id);
    for (const std::string& id : unshown)
        CashOutAward(id);
}

void ServerHandler::CashOutAward(std::string id) {
    // An id that is not waiting does nothing, so a second call with the same id pays nothing.
    const auto found = std::ranges::find(currentAwards, id, &Award::id);
    if (found == currentAwards.end())
        return;
    // Copied because the erase below destroys the element. The award leaves the list before it is
    // paid, so code reached through the payment no longer finds it waiting.
    const Award award = *found;
    currentAwards.erase(found);
    // The range is tested again because AddAward takes an award without checking its amount. A
    // fraction is rounded down, 2.5 paying 2; coins out of range are removed unpaid. Kinds other
    // than coins and vault are just forgotten, as their effect, if any, came on arrival.
    if (award.kind == "credits" && award.amount >= 1 && award.amount <= kMostAwardCoins)
        RewardPlayer(Consumable::Credits, award.amount.floor(), "Award");
    else if (award.kind == "vault")
        NotificationCenter::Post("IncreaseVaultPrize", this,
                                 Json{{"amount", award.amount}, {"isSpin", false}, {"isAward", true}});
    saveAwards();
}

void ServerHandler::saveAwards() const {
    Json list = Json::array();
    // The amount is saved as text, since payableAmount would refuse a floating number when the
    // list is read back.
    for (const Award& award : currentAwards)
        list.push_back({{"id", award.id}, {"amount", award.amount.toString()}, {"kind", award.kind}});
    prefs().setString(awardKey, writeJson(list));
}

void ServerHandler::ProcessMessages(const Json& user) {
    const Json& notices = member(user, "notices");
    if (!notices.is_array())
        return;
    // The new notices join those that wait; they do not replace them. A reply without a list of
    // notices leaves both the memory and the saved list alone.
    addMessages(notices);
    saveMessages();
}

void ServerHandler::addMessages(const Json& list) {
    for (const Json& entry : list) {
        // Two notices are the same when their text is, whatever their prompt. With 3 waiting and
        // 12 new ones of different text, 7 are added and 5 are left out. Saving is the caller's
        // part.
        const std::optional<std::string> message = asString(member(entry, "msg"));
        // A notice that is already waiting is not shown twice.
        if (!message || message->empty() || _ParsedMessages.size() >= kMostWaitingNotices ||
            std::ranges::find(_ParsedMessages, *message, &MessageParams::Message) != _ParsedMessages.end())
            continue;
        _ParsedMessages.push_back({*message, promptNamed(toText(member(entry, "ack"))).value_or(PromptType::OK),
                                   asBool(member(entry, "loc")).value_or(false)});
    }
}

void ServerHandler::PopFirstMessage() {
    if (_ParsedMessages.empty())
        return;
    // The notices behind it move up, so references into ParsedMessages do not hold after this
    // call. The save keeps the removed notice from coming back at the next start.
    _ParsedMessages.erase(_ParsedMessages.begin());
    saveMessages();
}

void ServerHandler::saveMessages() const {
    Json list = Json::array();
    for (const MessageParams& message : _ParsedMessages)
        list.push_back({{"msg", message.Message}, {"ack", promptName(message.Prompt)}, {"loc", message.Localize}});
    prefs().setString(missed_msgs_key, writeJson(list));
}
