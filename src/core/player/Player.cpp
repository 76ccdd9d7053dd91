/*
 * Keeps the player's record and moves it between the preferences, the server and the running game.
 * Initialize creates or loads the record, lets the subclass build its saver, makes the properties
 * and then saves, in that order. Encode builds the object sent to the server, and UpdateData
 * merges the answer: some fields are taken whenever they are present, while level, coins and
 * experience are taken only if ShouldTrustServer agrees. Balance changes during play go through
 * the Wallet; creating and loading set the balance directly.
 */
#include "core/player/Player.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/GameEcon.h"
#include "core/economy/Wallet.h"
#include "core/player/ServerId.h"
#include "core/ports/AdsPort.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/storage/JsonDictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kLastLogin = "player_last_login";
constexpr const char* kGotFreeItem = "player_got_free_item";

// A draw of 6 or more gives "B", 5 or less gives "A".
std::string drawBucket() {
    return engine::random().range(1, 11) > 5 ? "B" : "A";
}

/// A server value as text: a text as it is, a number or flag in its fixed form; nothing for null or a container.
std::optional<std::string> serverText(const engine::Json& value) {
    if (value.is_string() || value.is_number() || value.is_boolean())
        return engine::toText(value);
    return std::nullopt;
}

/// Rounds halves away from zero, as amounts are shown.
engine::Decimal wholeAmount(engine::Decimal value) {
    // The sign is taken off before the floor, since floor goes down, not towards zero: 2.5 becomes
    // floor(3.0) = 3 and -2.5 becomes -3, where floor(-2.5 + 0.5) would give -2.
    const engine::Decimal half = engine::Decimal(1) / engine::Decimal(2);
    return value < 0 ? -(-value + half).floor() : (value + half).floor();
}

} // namespace

void Player::Initialize() {
    // CreateNewPlayer sets clientCreated to 1 and the saves below store it under this key, so the
    // next run takes the loading branch.
    if (engine::prefs().getInt(key_created, 0) < 1)
        CreateNewPlayer(kNoServerId);
    else
        LoadFromLocal();
    // It has to come before the saves: WordPlayer builds its saver here, and its Save and SoftSave
    // throw on an empty one.
    BuildReflectedLists();
    // The branch above has just set isNew, which decides whether the properties start blank or
    // load themselves.
    properties = std::make_unique<PlayerProperties>(isNew);
    SaveState();
    SoftSave();
}

// The id is taken by value, so HardReset can pass the player's own id and have it moved back into
// place.
void Player::CreateNewPlayer(std::string serverId) {
    id = std::move(serverId);
    uuid = Port<DevicePort>::get().deviceId();
    support = "00-00-00";
    _credits = *GameEcon::InitialPlayerCoins;
    _experience = 0;
    created_at = engine::DateTime::utcNow();
    playerBucket = drawBucket();
    last_daily_credits = engine::DateTime::minValue();
    last_daily_amount = 0;
    clientCreated = 1;
    // Goes through setLevel, not a plain assignment, so that the debug console hears of the new
    // level.
    setLevel(1);
    no_ads = 1;
    lifetimePlays = 0;
    email.clear();
    last_purchase = engine::DateTime::minValue();
    max_item_purchased = last_item_purchased = " ";
    lastItemPrice = lastPurchasePrice = total_purchased = transactionsAverageAmount = 0;
    num_purchase = num_ad_clicks = 0;
    _avg_hours_played = 0;
    network_purchaser = "false";
    playerStats.clear();
    network_promo.clear();
    samePurchases = true;
    isHacker = isTroll = false;
    hackerType = "Unknown";
    country.clear();
    isNew = true;
}

// The properties do not exist until Initialize has made them, hence the check.
void Player::ReloadSaved() {
    LoadFromLocal();
    if (properties)
        properties->LoadFromLocal();
}

// Defaults are set first because Load leaves a field alone when its key is absent; without them a
// reload would keep the value in memory instead.
void Player::LoadFromLocal() {
    id.clear();
    uuid.clear();
    support = "00-00-00";
    _credits = _experience = 0;
    clientCreated = _level = 0;
    last_daily_amount = 0;
    no_ads = 1;
    lifetimePlays = 0;
    email.clear();
    max_item_purchased.clear();
    last_item_purchased.clear();
    lastItemPrice = lastPurchasePrice = total_purchased = transactionsAverageAmount = 0;
    network_purchaser = "false";
    num_purchase = num_ad_clicks = 0;
    samePurchases = true;
    isHacker = isTroll = false;
    hackerType = "Unknown";
    isNew = false;

    // A temporary saver is used because Initialize loads before BuildReflectedLists has made the
    // lasting one. SavedMembers is virtual, so rows added by a subclass are loaded too.
    MemberSaver(SavedMembers()).Load();
    if (id != kNoServerId && !isPrintableId(id)) {
        // An older version kept any id a server sent; one that no request can carry would fail every flush, so the
        // player is made again on the server, with everything else kept.
        engine::logWarning(fmt::format("Player: the saved id of {} bytes is not a server's id, so the player is sent "
                                       "to the server as a new one",
                                       id.size()));
        id = kNoServerId;
    }
    // A saved 12.7 becomes 12 and a saved -3 becomes 0, which restores the rule that the balance
    // is whole and not negative before anything reads it.
    if (const engine::Decimal whole = WholeCoins(_credits); whole != _credits) {
        engine::logWarning(fmt::format("Player: the saved balance {} is not a whole number of coins, so it is {}",
                                       _credits.toString(), whole.toString()));
        _credits = whole;
    }
    if (_level < 1) {
        // Only damage leaves a level below the first; the player goes on from there rather than from nowhere.
        engine::logWarning(
            fmt::format("Player: the saved level {} is not a level, so play goes on from level 1", _level));
        _level = 1;
    }
    // The value does not change here; the call tells the debug console about the loaded level.
    setLevel(_level);
    // A player saved without a bucket gets one now. The next full save stores it under this key,
    // so later loads keep the same bucket.
    if (!engine::prefs().has("player_bucket"))
        playerBucket = drawBucket();
    // Load skips the two tables, whose rows are functions, so they are read separately.
    loadTables();
    recordLogin();
}

// Reads back what playerStats_json and network_promo_json wrote, under the keys used in
// SavedMembers. An absent key reads as "{}" and empties the table, while text that is not a JSON
// object leaves the table as it was. A stat that is not a number is dropped; a promo value of
// another type is turned into text.
void Player::loadTables() {
    const auto stats = engine::parseJson(engine::prefs().getString("player_stats", "{}"));
    if (stats && stats->is_object()) {
        playerStats.clear();
        for (const auto& [name, value] : stats->items())
            if (const auto amount = engine::asDecimal(value))
                playerStats[name] = *amount;
    }
    const auto promo = engine::parseJson(engine::prefs().getString("player_network_promo", "{}"));
    if (promo && promo->is_object()) {
        network_promo.clear();
        for (const auto& [name, value] : promo->items())
            network_promo[name] = engine::toText(value);
    }
}

void Player::recordLogin() {
    const engine::DateTime now = engine::DateTime::utcNow();
    // A saved time that cannot be parsed counts as now, which gives a gap of 0 hours; a login a
    // day and a half ago gives 36.
    const engine::DateTime lastLogin = engine::DateTime::parse(engine::prefs().getString(kLastLogin)).value_or(now);
    const auto hours = static_cast<float>((now - lastLogin).totalHours());
    _avg_hours_played = Port<AnalyticsPort>::get().runningAverage("avg_hours_btween_played", hours);
    // Stored only after the old time has been read, or the gap would come out as nothing.
    engine::prefs().setString(kLastLogin, now.toString());
}

// In each row the first braces name the preferences key and the second the server's field; empty
// braces leave the member out of that place. The names are the storage format: renaming a
// preferences key makes Load miss the value saved under the old one. The rows point into this
// object and two of them capture it, so the table is valid only while the player lives.
std::vector<SavedMember> Player::SavedMembers() {
    // The second value is highPrioritySave, which puts the row into SoftSaveLite as well as the
    // full save.
    const auto lite = [](const char* key) { return SoftSaved{key, true}; };
    return {
        {&id, {"player_id"}, {}},
        {&uuid, {"player_uuid"}, {}},
        {&support, {"player_support"}, {}},
        {&_credits, lite("player_credits"), {"credits"}},
        {&_experience, lite("player_experience"), {}},
        {&created_at, {"player_created_at"}, {}},
        {&playerBucket, {"player_bucket"}, {"bucket"}},
        {&clientCreated, lite(key_created), {}},
        {&_level, lite("player_level"), {"level"}},
        {&last_daily_credits, {"player_last_daily_credits"}, {"last_daily_credits"}},
        {&last_daily_amount, {"player_last_daily_amount"}, {}},
        {&no_ads, {"player_no_ads"}, {"no_ads"}},
        {&lifetimePlays, {"player_lifetime_plays"}, {"lifetime_plays"}},
        {&email, {.serializedName = "player_email", .secret = true}, {}},
        {&last_purchase, {"player_last_purchase"}, {}},
        {&max_item_purchased, {"player_max_item_purchased"}, {}},
        {&last_item_purchased, {"player_last_item_purchased"}, {}},
        {&lastItemPrice, {"player_last_item_price"}, {}},
        {&network_purchaser, {"network_purchaser"}, {}},
        {&total_purchased, {"player_total_purchased"}, {"total_purchase"}},
        {&num_purchase, {"player_num_purchase"}, {}},
        {&totalRevenue, {"player_total_revenue"}, {}},
        {&num_ad_clicks, {"player_num_ad_clicks"}, {}},
        {&transactionsAverageAmount, {"player_transactions_average_amount"}, {}},
        {&totalFreeCreditsCollected, {.serializedName = "player_total_free_credits_collected", .loaded = false}, {}},
        {&_avg_hours_played, {}, {"avg_hrs_played"}},
        {&lastPurchasePrice, {"player_last_purchase_price"}, {}},
        {&samePurchases, {"player_same_purchases"}, {}},
        {&isHacker, {"player_is_hacker"}, {}},
        {&isTroll, {"player_is_troll"}, {}},
        {&hackerType, {"player_hacker_type"}, {}},
        {[this] { return network_promo_json(); }, {"player_network_promo"}, {}},
        {[this] { return playerStats_json(); }, {"player_stats"}, {}},
    };
}

// Save covers the player's own table only; the properties have a separate saver and must be saved
// beside it.
void Player::SaveState() {
    Save();
    if (properties)
        properties->Save();
}

// The base class has no saver, so this and the next two methods only log. A concrete player has to
// override them, as WordPlayer does.
void Player::SoftSave() {
    engine::logError("Virtual SoftSave() called on base Player class");
}

void Player::Save() {
    engine::logError("Virtual Save() called on base Player class");
}

void Player::AddHardSaves(engine::Json&) {
    engine::logError("Virtual AddHardSaves(ref dictionary) called on base Player class");
}

// The old properties object is destroyed, so a pointer taken from Properties() earlier is no
// longer valid. The saver needs no rebuilding, since the player's own fields stay at the same
// addresses.
void Player::HardReset() {
    CreateNewPlayer(id);
    properties = std::make_unique<PlayerProperties>(true);
}

// The player's rows go in first, then the values that need work or come from the device, and the
// properties last. A property whose name is already in the object is logged and left out.
engine::Json Player::Encode() {
    engine::Json user = engine::Json::object();
    AddHardSaves(user);
    DevicePort& device = Port<DevicePort>::get();
    // Experience has no server name in SavedMembers, because it is sent rounded: 10.5 goes out as
    // "11".
    user["experience_bind"] = wholeAmount(_experience).toString();
    user["google_ad_id"] = device.googleAdId();
    user["client_version"] = device.clientVersion();
    if (const std::string place = Country(); !place.empty())
        user["country"] = place;
    user["email"] = Email();
    // The presence of the key is what counts, not its value; TrustServerData sets it when the
    // server reports the free item.
    if (engine::prefs().has(kGotFreeItem))
        user["free_item"] = 1;
    if (properties)
        properties->getSaver().AddHardSavesToDictionary(user);
    return user;
}

// Besides building the report, this may mark the player, so it is not a plain getter.
engine::Json Player::GetDeviceProperties() {
    DevicePort& device = Port<DevicePort>::get();
    // Asked once, so that the value reported and the mark set below agree.
    const bool timeTraveler = device.timeTraveler();
    engine::Json result = {
        {"mac", device.macAddress()},
        {"model", device.model()},
        {"os", device.os()},
        {"language", device.language()},
        {"platform", device.platform()},
        {"idfa", device.idfa()},
        {"timetraveler", timeTraveler},
        {"client_version", device.clientVersion()},
        {"timezone", device.timeZone()},
    };
    if (const std::string token = device.notificationToken(); !token.empty())
        result["notification_token"] = token;
    // The mark is set in memory only; it reaches the preferences with the next full save.
    if (timeTraveler) {
        isHacker = true;
        hackerType = hacker_time_traveler;
    }
    return result;
}

// Percent-encodes the id byte by byte, so the result holds no slash, question mark or other
// separator: "a/b" becomes "a%2Fb", as the byte 0x2F gives the digits 2 and 15.
std::string Player::IdPathSegment() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string segment;
    // The bytes are taken as unsigned because a negative char would give an index below the start
    // of kHex.
    for (const unsigned char c : id) {
        // Dots are encoded too, so that an id of "." or ".." cannot climb the path.
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '~';
        if (unreserved) {
            segment += static_cast<char>(c);
        } else {
            segment += '%';
            segment += kHex[c >> 4];
            segment += kHex[c & 15];
        }
    }
    return segment;
}

// Merges in two stages: the single fields first, each kept as it is when the server's value is
// missing or unreadable, then the progress as a whole if the server is to be trusted.
void Player::UpdateData(const engine::Json& user) {
    if (!user.is_object())
        return;
    engine::logInfo("Player.UpdateData().Updating data");
    // Only a player without a server id takes one; a known id is not replaced by a merge.
    if (id == kNoServerId)
        if (const auto serverId = serverText(engine::member(user, "id")); serverId && isPrintableId(*serverId))
            id = *serverId;
    if (const auto value = serverText(engine::member(user, "support")))
        support = *value;
    if (engine::hasMember(user, "hacker")) {
        if (const auto hacker = engine::asBool(engine::member(user, "hacker")))
            isHacker = *hacker;
        hackerType = hacker_suspect;
    }
    if (const auto troll = engine::asBool(engine::member(user, "troll")))
        isTroll = *troll;
    // Lower case is needed because NetworkPurchaser compares with "true" exactly, so "True" has to
    // become "true".
    if (const auto value = serverText(engine::member(user, "network_purchaser")))
        network_purchaser = engine::toLower(*value);
    if (const auto value = serverText(engine::member(user, "email")))
        email = *value;
    if (const auto seconds = engine::asDecimal(engine::member(user, "last_purchase")))
        last_purchase = quorvane::storage::JsonDictionary::ConvertToUTC(*seconds);
    // This runs before the progress is merged, so handleClientUpgrade sees the purchase total
    // known on the device.
    if (engine::asBool(engine::member(user, "client_upgrade")).value_or(false))
        handleClientUpgrade();
    if (properties)
        properties->UpdateData(user);
    // The test for "level" has to stay first: ShouldTrustServer uses up forceUpdate, and an answer
    // without progress must not spend it.
    if (engine::hasMember(user, "level") && ShouldTrustServer(user))
        TrustServerData(user);
    Save();
}

// The versions are compared as exact text, and a player with no purchases gets nothing from either
// branch.
void Player::handleClientUpgrade() const {
    engine::logInfo("Player: Client Update Found");
    const std::string version = Port<DevicePort>::get().clientVersion();
    if (version == "1.113" && total_purchased > 0)
        Port<AdsPort>::get().addAdsWatchedFromVersionUpdate();
    else if (version == "1.123" && total_purchased > 0)
        Port<AdsPort>::get().addPurchaseCooldownFromVersionUpdate();
}

// Answers whether the server's progress replaces the local one, and clears forceUpdate when that
// flag decides. An explicit override returns earlier and leaves the flag for a later merge.
bool Player::ShouldTrustServer(const engine::Json& user) {
    if (engine::asBool(engine::member(user, "override_user_data")).value_or(false))
        return true;
    if (forceUpdate) {
        forceUpdate = false;
        return true;
    }
    // With a local level of 12, a server level of 15 is taken. At 12 or below the purchase total
    // decides, and it too must be strictly higher than the local one.
    if (const auto serverLevel = engine::asInt(engine::member(user, "level")); serverLevel && *serverLevel > _level)
        return true;
    const auto serverTotal = engine::asFloat(engine::member(user, "total_purchase"));
    return serverTotal && *serverTotal > total_purchased;
}

// Takes the server's level even when it is lower, while the purchase total and the number of plays
// can only grow.
void Player::TrustServerData(const engine::Json& user) {
    setLevel(engine::asInt(engine::member(user, "level")).value_or(_level));
    // The balance is set through the wallet, like other coin changes, and stays as it is when the
    // server sends no readable amount.
    if (const auto value = engine::asDecimal(engine::member(user, "credits")))
        Wallet::settle(*this, *value, "Server Data");
    // A missing value resets the experience to 0, but one that is present and unreadable leaves it
    // unchanged.
    if (!engine::hasMember(user, "experience_bind"))
        _experience = 0;
    else if (const auto value = engine::asDecimal(engine::member(user, "experience_bind")))
        _experience = *value;
    // A local total of 9.99 against a server total of 4.99 stays 9.99.
    if (const auto value = engine::asFloat(engine::member(user, "total_purchase")))
        total_purchased = std::max(total_purchased, *value);
    lifetimePlays = std::max(lifetimePlays, engine::asInt(engine::member(user, "lifetime_plays")).value_or(0));
    if (engine::hasMember(user, "free_item"))
        engine::prefs().setInt(kGotFreeItem, 1);
    // Values of 1 or less are ignored, so the server cannot put a raised no_ads back to the
    // starting 1.
    if (const auto value = engine::asInt(engine::member(user, "no_ads")); value && *value > 1)
        no_ads = *value;
    if (const auto value = engine::asBool(engine::member(user, "same_purchases")))
        samePurchases = *value;
    if (properties)
        properties->TrustServerData(user);
    // The properties have been merged by now, so one save covers both, and observers of the
    // notification find the new state already saved.
    SaveState();
    NotificationCenter::Post("TrustingServerData");
}

engine::Decimal Player::WholeCoins(engine::Decimal amount) {
    return std::max(amount.truncate(), engine::Decimal());
}

void Player::SetCredits(engine::Decimal amount) {
    Wallet::settle(*this, amount, "Set");
}

bool Player::AddCredits(engine::Decimal amount, const std::string& source) {
    // An amount of -5 becomes a debit of 5, so the wallet is given a size without a sign; zero
    // goes to credit.
    return amount < engine::Decimal() ? Wallet::debit(*this, engine::Decimal() - amount, source)
                                      : Wallet::credit(*this, amount, source);
}

void Player::setLevel(int level) {
    _level = level;
    Port<DebugConsolePort>::get().propertyChanged("Level");
}

std::string Player::GetLevelForTracking() {
    return App::getBehavior()->GetLevelForTracking();
}

std::string Player::GetLevelNameForTracking() {
    return App::getBehavior()->GetLevelNameForTracking();
}

std::string Player::Country() {
    // Only a country that was found is remembered. While the device gives none, each call asks
    // again, and a value from SetCountry is used without asking.
    if (country.empty())
        if (std::string found = Port<DevicePort>::get().country(); !found.empty())
            country = std::move(found);
    return country;
}

std::string Player::Email() const {
    const std::string account = Port<DevicePort>::get().email();
    return account.empty() ? email : account;
}

std::string Player::network_promo_json() const {
    // Starts as an object, not null, so an empty table is written as "{}", which loadTables
    // accepts.
    engine::Json table = engine::Json::object();
    for (const auto& [package, state] : network_promo)
        table[package] = state;
    return engine::writeJson(table);
}

std::string Player::playerStats_json() const {
    engine::Json table = engine::Json::object();
    for (const auto& [name, value] : playerStats)
        table[name] = value;
    return engine::writeJson(table);
}
