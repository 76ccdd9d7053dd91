/*
 * Holds the player's secondary data, such as hint counters, event progress, advert state and
 * consent, and lists it in a table for its saver. The server's object can arrive by two paths:
 * UpdateData takes a few fields at each merge and skips what it cannot read, while TrustServerData
 * takes the wider set and stops at the first bad value. Player calls them in that order, the
 * second only when it accepts the server's progress. Neither path saves anything here; that is
 * left to the caller.
 */
#include "core/player/PlayerProperties.h"

#include "core/base/Logger.h"
#include "core/base/NotificationCenter.h"
#include "core/ports/AdsPort.h"
#include "core/ports/DevicePort.h"
#include "core/storage/JsonDictionary.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace {

/// The countries where the data-protection consent is asked for.
constexpr std::array<std::string_view, 65> gdprCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV", "LT",
    "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "GF", "GP", "MQ", "ME", "YT", "RE",
    "MF", "GI", "AX", "PM", "GL", "BL", "SX", "AW", "CW", "WF", "PF", "NC", "TF", "AI", "BM", "IO", "VG",
    "KY", "FK", "MS", "PN", "SH", "GS", "TC", "AD", "LI", "MC", "SM", "VA", "JE", "GG"};

/// A JSON integer only: the server's counters come as such, and anything else is not taken.
std::optional<int> jsonInt(const engine::Json& user, const char* key) {
    const engine::Json& value = engine::member(user, key);
    // A number sent as text, such as "5", gives nothing, though asInt might be able to read it.
    if (engine::kindOf(value) != engine::JsonKind::Int)
        return std::nullopt;
    return engine::asInt(value);
}

// For fields already known to be present: a wrong type throws, and TrustServerData catches it.
int requiredInt(const engine::Json& user, const char* key) {
    if (const auto value = jsonInt(user, key))
        return *value;
    throw std::invalid_argument(std::string(key) + " is not an integer");
}

template <class T>
T required(std::optional<T> value, const char* key) {
    // Turns an unreadable value into an exception that names its key, so the logged error tells
    // which field stopped the merge.
    if (!value)
        throw std::invalid_argument(std::string(key) + " cannot be read");
    return *value;
}

std::string propertyTextOf(const engine::Json& value) {
    return engine::toText(value);
}

} // namespace

// A new player does not read the preferences, so values left there by an earlier player are not
// picked up.
PlayerProperties::PlayerProperties(bool isPlayerNew) {
    if (isPlayerNew) {
        offline_fb_id.clear();
        online_fb_id.clear();
        name.clear();
        fb_access_token.clear();
        NoAdsEndTime = engine::DateTime::minValue();
        credits_purchased = 0;
    } else {
        LoadFromLocal();
    }
}

// The rows point into this object and the computed ones capture it, so the table must not outlive
// it.
std::vector<SavedMember> PlayerProperties::SavedMembers() {
    // For members whose preferences key and server name are the same; the helper below splits the
    // pair into the two parts of a row.
    const auto same = [](const char* key) { return std::pair{SoftSaved{key}, HardSaved{key}}; };
    const auto member = [](auto* field, std::pair<SoftSaved, HardSaved> names) {
        return SavedMember{field, std::move(names.first), std::move(names.second)};
    };
    // The end of the advert-free time has two rows: the preferences keep it as date text, while
    // the server gets a count of seconds under the same name. The cooldown row is only sent, since
    // the port holds that time. The name row is written but not read back, so it is blank after a
    // load.
    return {
        {&offline_fb_id, {"player_offline_fb_id"}, {}},
        {&fb_access_token, {.serializedName = "fb_access_token", .secret = true}, {"fb_access_token"}},
        {&online_fb_id, {"player_online_fb_id"}, {"word_fbid"}},
        {&name, {.serializedName = "player_fb_name", .loaded = false}, {"name"}},
        member(&LifetimeHints, same("total_hnts")),
        member(&LifetimeDCHints, same("dc_hnts")),
        member(&LifetimeHintPickers, same("total_hntpck")),
        member(&LifetimeMegaHints, same("total_mga_hnt")),
        member(&ChaptersPlayedWithoutHints, same("ch_no_hnts")),
        member(&HintsUsedOnCurrentChapter, same("hnts_used_ch")),
        member(&incentivisedVideosWatched, same("total_ivds")),
        member(&gridSize, same("pp_grid_size")),
        {&SkippedTutorial, {"pp_skp_t"}, {}},
        {&AdvancedSkipLevel, {"pp_adv_l"}, {}},
        member(&WWWServerTimestamp, same("www_ts")),
        member(&WWWEventProgress, same("www_prg")),
        member(&wWWEventCollected, same("www_col")),
        {&adsNotClicked, {"ads_not_clicked"}, {}},
        member(&LevelsPlayedPostPurchase, same("lvls_post_purch")),
        {&LastSeenDateString, {"last_seen_date"}, {}},
        {&NoAdsEndTime, {"no_ads_end"}, {}},
        {&profile_location, {"player_profile_location"}, {}},
        {&credits_purchased, {"pp_credits_purchas"}, {}},
        {&gdprConsent, {"player_gdpr_consent"}, {"gdpr_consent"}},
        member(&BRWPlayerVarsTokenized, same("brw_pl_vars")),
        {[this] { return std::to_string(noAdsEndTimestamp()); }, {}, {"no_ads_end"}},
        {[this] { return std::to_string(adsWatchedCooldown()); }, {}, {"ads_w_cooldown"}},
    };
}

// Sets the defaults and then lets the saver overwrite those whose keys exist, so a reload does not
// keep old values from memory.
void PlayerProperties::LoadFromLocal() {
    offline_fb_id.clear();
    online_fb_id.clear();
    name.clear();
    fb_access_token.clear();
    profile_location.clear();
    BRWPlayerVarsTokenized.clear();
    gdprConsent = false;
    LifetimeHints = LifetimeDCHints = LifetimeHintPickers = LifetimeMegaHints = 0;
    ChaptersPlayedWithoutHints = HintsUsedOnCurrentChapter = 0;
    adsNotClicked = incentivisedVideosWatched = 0;
    WWWServerTimestamp = WWWEventProgress = 0;
    // Starts at -1, as LevelsPlayedPostPurchase does below, so that a value never set can be told
    // from 0.
    wWWEventCollected = -1;
    gridSize = 6;
    NoAdsEndTime = engine::DateTime::minValue();
    LevelsPlayedPostPurchase = -1;
    credits_purchased = 0;
    LastSeenDateString = "unknown";
    SkippedTutorial = false;
    AdvancedSkipLevel = 0;
    // Has to come last, or the defaults would wipe out what was loaded.
    mySaver.Load();
}

void PlayerProperties::SetCreditsPurchased(engine::Decimal credits) {
    // A negative amount is stored as 0.
    credits_purchased = std::max(credits, engine::Decimal());
}

bool PlayerProperties::nonClicker() const {
    // The count must pass the threshold, not just reach it: with a threshold of 10, 10 gives false
    // and 11 gives true.
    return adsNotClicked > Port<AdsPort>::get().nonClickerThreshold();
}

std::int64_t PlayerProperties::noAdsEndTimestamp() const {
    return quorvane::storage::JsonDictionary::TotalSeconds(NoAdsEndTime);
}

std::int64_t PlayerProperties::adsWatchedCooldown() const {
    // The time comes from the adverts port at each call, so a payload carries the cooldown as it
    // stands when it is built.
    return quorvane::storage::JsonDictionary::TotalSeconds(Port<AdsPort>::get().adsCooldownEnd());
}

// True only for a listed country whose player has not consented yet: "DE" without consent gives
// true, with consent false.
bool PlayerProperties::ShouldShowGdprConsent() const {
    const std::string country = Port<DevicePort>::get().country();
    engine::logInfo("PlayerProperties: the device's country is " + country);
    // The match is exact, so a lower-case or empty country code counts as not listed and no
    // consent is asked for.
    if (std::ranges::find(gdprCountries, country) != gdprCountries.end()) {
        engine::logInfo(std::string("PlayerProperties: consent given: ") + (gdprConsent ? "True" : "False"));
        return !gdprConsent;
    }
    engine::logInfo("PlayerProperties: the consent popup is not needed here");
    return false;
}

// Each field stands alone: one that is missing or of the wrong type keeps its old value and does
// not hold up the others.
void PlayerProperties::UpdateData(const engine::Json& user) {
    if (engine::hasMember(user, "word_fbid"))
        online_fb_id = propertyTextOf(engine::member(user, "word_fbid"));
    if (const auto value = jsonInt(user, "www_ts"))
        WWWServerTimestamp = *value;
    if (const auto value = jsonInt(user, "www_prg"))
        WWWEventProgress = *value;
    // Only 1 means collected; another integer counts as not collected, and a missing value changes
    // nothing.
    if (const auto value = jsonInt(user, "www_col"))
        SetWWWEventCollected(*value == 1);
    if (const auto seconds = engine::asDecimal(engine::member(user, "no_ads_end")))
        NoAdsEndTime = quorvane::storage::JsonDictionary::ConvertToUTC(*seconds);
    if (const auto value = jsonInt(user, "total_ivds"))
        incentivisedVideosWatched = *value;
}

// Absent keys are skipped, but a present key with an unreadable value ends the merge there: the
// fields before it keep the server's values and those after it stay local.
void PlayerProperties::TrustServerData(const engine::Json& user) {
    const auto has = [&](const char* key) { return engine::hasMember(user, key); };
    try {
        if (has("word_fbid"))
            online_fb_id = propertyTextOf(engine::member(user, "word_fbid"));
        // The names match the server names in SavedMembers, so a counter is read back under the
        // name it was sent with. They are applied in this order, which decides what has been taken
        // when one of them throws.
        const std::pair<const char*, int*> counters[] = {
            {"total_hnts", &LifetimeHints},
            {"dc_hnts", &LifetimeDCHints},
            {"total_hntpck", &LifetimeHintPickers},
            {"total_mga_hnt", &LifetimeMegaHints},
            {"ch_no_hnts", &ChaptersPlayedWithoutHints},
            {"hnts_used_ch", &HintsUsedOnCurrentChapter},
            {"www_ts", &WWWServerTimestamp},
            {"www_prg", &WWWEventProgress},
        };
        for (const auto& [key, field] : counters)
            if (has(key))
                *field = requiredInt(user, key);
        if (has("www_col"))
            SetWWWEventCollected(requiredInt(user, "www_col") == 1);
        if (has("no_ads_end"))
            NoAdsEndTime = quorvane::storage::JsonDictionary::ConvertToUTC(
                required(engine::asDecimal(engine::member(user, "no_ads_end")), "no_ads_end"));
        if (has("lvls_post_purch"))
            LevelsPlayedPostPurchase =
                required(engine::asInt(engine::member(user, "lvls_post_purch")), "lvls_post_purch");
        if (has("gdpr_consent"))
            gdprConsent = required(engine::asBool(engine::member(user, "gdpr_consent")), "gdpr_consent");
        if (has("brw_pl_vars"))
            BRWPlayerVarsTokenized = propertyTextOf(engine::member(user, "brw_pl_vars"));
        if (has("total_ivds"))
            incentivisedVideosWatched = requiredInt(user, "total_ivds");
    } catch (const std::exception& error) {
        // The error goes no further, so Player::TrustServerData carries on and saves what was
        // merged.
        D::LogClientError(DFilters::dev::NA, DFilters::DEFAULT,
                          {"PlayerProperties.Update : " + std::string(error.what())});
        return;
    }
    // Posted only after a merge without errors. Player saves afterwards, so observers see the new
    // values in memory before they are in the preferences.
    NotificationCenter::Post("OnServerDataReceived");
}
