/*
 * Decides whether ads may show, from the player's level, the knob's settings and two periods
 * without ads. AdsManager starts from its built-in defaults; ReadFromKnobs runs on either of two
 * notifications and overwrites the fields that the saved JSON names. The query methods then
 * combine those fields with the server's time, the current player and the game behavior. The count
 * of watched videos and the end of the earned period are cached in the instance and mirrored in
 * the secure preferences, while the end of the bought period lives in the player's properties.
 * Reset drops the instance, so a reference from Instance() must not be kept across it.
 */
#include "engagement/ads/AdRules.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/server/ServerHandler.h"
#include "services/tracking/Events.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr const char* kKnob = "ad_display";
constexpr const char* kWatchedCount = "wg_ads_watched_count";
// Holds the end of the earned period as ticks in decimal text, unlike the count above, which is
// saved as an int.
constexpr const char* kWatchedCooldown = "wg_ads_watched_cooldown";

engine::Static<std::unique_ptr<AdsManager>> manager;

std::string trimmed(std::string text) {
    // The parameter is unsigned because std::isspace is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // base() of the reverse iterator points just past the last character that is not blank, so the
    // erase takes the tail alone. Text of blanks only is already empty here, and the erase gets an
    // empty range.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    return text;
}

/// An integer text: a sign, blanks around it, group separators and a zero fraction are taken.
std::optional<int> strictInt(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    // "1,200.00" loses its comma, then its zero fraction, and is parsed as 1200. "12.5" is refused
    // rather than rounded.
    std::string text = trimmed(toText(value));
    std::erase(text, ',');
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        if (text.find_first_not_of('0', point + 1) != std::string::npos)
            return std::nullopt;
        text.resize(point);
    }
    return parseInt(text);
}

// Takes the words true and false in any letter case, with blanks around them. Any other text, such
// as "1" or "yes", gives no value, so that a required field stops its block instead of silently
// becoming false.
std::optional<bool> strictBool(const Json& value) {
    if (value.is_null())
        return std::nullopt;
    std::string text = trimmed(toText(value));
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}

// Bad input becomes 0, and the callers store that 0 over the earlier value. They test hasMember
// first, so an absent key leaves the field as it was.
int lenientInt(const Json& value) {
    return strictInt(value).value_or(0);
}

bool lenientBool(const Json& value) {
    return strictBool(value).value_or(false);
}

/// Reads one required value of a block, or says where the reading stopped.
struct BlockReader {
    const Json& block;
    std::string name;
    bool ok = true;

    // The result type is the optional that the given reader returns. After the first failure each
    // later take returns empty without reading, so one bad block logs one warning, and checking ok
    // once after several takes is enough.
    template <class Read>
    auto take(const char* key, Read read) -> decltype(read(Json())) {
        if (!ok)
            return std::nullopt;
        // A block that is not an object fails at its first key, in the same way as a missing
        // value.
        auto value = block.is_object() ? read(member(block, key)) : std::nullopt;
        if (!value) {
            logWarning("AdsManager: the \"" + name + "\" block stops at \"" + key + "\", which is missing or bad");
            ok = false;
        }
        return value;
    }
};

DateTime serverNow() {
    return ServerHandler::ServerTime();
}

} // namespace

std::string AdConfig::ToString() const {
    // Contexts are written as their enum numbers, so the default list comes out as 1, 2, 3.
    Json contexts = Json::array();
    for (InterstitialContext context : AllowedContext)
        contexts.push_back(static_cast<int>(context));
    return "[AdConfig] Enabled: " + std::string(Enabled ? "True" : "False") +
           ", UnlockLevel: " + std::to_string(UnlockLevel) + ", Seconds: " + std::to_string(InterstitialSeconds) +
           ", AllowedContext: " + writeJson(contexts);
}

int currentPlayerLevel() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->PlayerLevel() : 0;
}

AdsManager& AdsManager::Instance() {
    if (!*manager)
        manager = std::make_unique<AdsManager>();
    return **manager;
}

void AdsManager::Reset() {
    manager = nullptr;
}

// Nothing is read here: until one of these notifications arrives, or a caller reads the knob
// itself, the defaults of the header apply.
AdsManager::AdsManager() {
    NotificationCenter::Observe(this, WordApp::ON_DEFERRED_READY, [this] { ReadFromKnobs(); });
    NotificationCenter::Observe(this, WordApp::ON_SERVER_DATA_SYNC, [this] { ReadFromKnobs(); });
}

bool AdsManager::ReadFromKnobs() {
    // The fallback is an object without members, which ReadFromText turns down, so with no saved
    // knob the current settings stay.
    return ReadFromText(prefs().getString(kKnob, "{}"));
}

// Applies the knob block by block, writing each value as soon as it is read. A bad required value
// returns false at once: fields set before it keep their new values, and the blocks after it are
// not looked at. Thus a bad "banner_ads" level leaves the interstitial and video rules untouched.
bool AdsManager::ReadFromText(const std::string& text) {
    const std::optional<Json> parsed = parseJson(text);
    if (!parsed || !parsed->is_object() || parsed->size() < 2)
        return false;
    const Json& knob = *parsed;
    // This field is static, so the value read here outlives Reset, unlike the other settings.
    if (hasMember(knob, "android_playerLevel_gotw"))
        playerLevel_gotw = lenientInt(member(knob, "android_playerLevel_gotw"));
    if (hasMember(knob, "android_non_clicker_threshold"))
        nonClickerThreshold = lenientInt(member(knob, "android_non_clicker_threshold"));
    if (hasMember(knob, "banner_ads")) {
        BlockReader read{member(knob, "banner_ads"), "banner_ads"};
        if (auto enabled = read.take("enabled", strictBool))
            bannerConfig.Enabled = *enabled;
        if (auto level = read.take("level", strictInt))
            bannerConfig.UnlockLevel = *level;
        if (!read.ok)
            return false;
    }
    if (hasMember(knob, "interstitial_ads")) {
        BlockReader read{member(knob, "interstitial_ads"), "interstitial_ads"};
        // The three context flags are held in locals until the whole block has been read, since
        // the context list is rebuilt from all of them together.
        const std::optional<bool> onQuit = read.take("on_quit", strictBool);
        const std::optional<bool> onMinimize = read.take("on_minimize", strictBool);
        // The reader keeps a reference to its block. Brace initialization of this aggregate
        // extends the life of the temporary to that of the reader; a constructor call or
        // parentheses would leave the reference dangling.
        BlockReader level{read.ok ? member(read.block, "on_level") : Json(), "interstitial_ads.on_level"};
        // Carries a failure of the outer block over, so the single check of level.ok below covers
        // both readers and guarantees that the three flags hold a value when they are
        // dereferenced.
        level.ok = read.ok;
        const std::optional<bool> onLevel = level.take("enabled", strictBool);
        if (auto unlock = level.take("level", strictInt))
            interstitialConfig.UnlockLevel = *unlock;
        if (auto seconds = level.take("seconds", strictInt))
            interstitialConfig.InterstitialSeconds = *seconds;
        if (!level.ok)
            return false;
        // The list is replaced, not added to, so reading the knob again cannot leave duplicates or
        // contexts that were since turned off.
        interstitialConfig.AllowedContext.clear();
        if (*onQuit)
            interstitialConfig.AllowedContext.push_back(InterstitialContext::OnAppQuit);
        if (*onMinimize)
            interstitialConfig.AllowedContext.push_back(InterstitialContext::OnMinimize);
        if (*onLevel)
            interstitialConfig.AllowedContext.push_back(InterstitialContext::OnLevelComplete);
    }
    if (hasMember(knob, "video_ads")) {
        BlockReader read{member(knob, "video_ads"), "video_ads"};
        if (auto enabled = read.take("enabled", strictBool))
            videoConfig.Enabled = *enabled;
        if (auto level = read.take("level", strictInt))
            videoConfig.UnlockLevel = *level;
        if (!read.ok)
            return false;
    }
    if (hasMember(knob, "x_nw_p"))
        if (Player* player = App::Player())
            player->adExcludedNetworkPurchaser = lenientBool(member(knob, "x_nw_p"));
    if (hasMember(knob, "android_app_rating_level"))
        appRatingLevel = lenientInt(member(knob, "android_app_rating_level"));
    return true;
}

// Without a running game the level counts as 0, so any positive UnlockLevel keeps the format off.
bool AdsManager::InterstitialEnabled() const {
    return interstitialConfig.Enabled && currentPlayerLevel() >= interstitialConfig.UnlockLevel;
}

bool AdsManager::BannerEnabled() const {
    return bannerConfig.Enabled && currentPlayerLevel() >= bannerConfig.UnlockLevel;
}

bool AdsManager::VideoUnlocked() const {
    return currentPlayerLevel() >= videoConfig.UnlockLevel;
}

bool AdsManager::VideoEnabled() const {
    return videoConfig.Enabled && VideoUnlocked();
}

bool AdsManager::AdsEnabled() {
    return ServerHandler::ConnectionsAllowed();
}

// More than a query: a true for OnLevelComplete restarts the spacing, so ask once for each ad
// meant to be shown. The other contexts neither wait for the spacing nor restart it.
bool AdsManager::InterstitialContextEnabled(InterstitialContext context) {
    if (!InterstitialEnabled())
        return false;
    if (std::ranges::find(interstitialConfig.AllowedContext, context) == interstitialConfig.AllowedContext.end())
        return false;
    if (context != InterstitialContext::OnLevelComplete)
        return true;
    const DateTime now = serverNow();
    // minValue means that no grant was made yet, so the first passes without a wait. With 60
    // seconds, a request 59 seconds after a grant is refused and one at 60 is granted.
    if (interstitialConfig.LastInterstitial != DateTime::minValue() &&
        (now - interstitialConfig.LastInterstitial).totalSeconds() < interstitialConfig.InterstitialSeconds)
        return false;
    interstitialConfig.LastInterstitial = now;
    return true;
}

int AdsManager::AdsWatchedCount() {
    // -1 marks a count not yet loaded. Raising a negative saved value to 0 keeps it from being
    // taken for that mark.
    if (ads_watched_count == -1)
        ads_watched_count = std::max(0, securePrefs().getInt(kWatchedCount, 0));
    return ads_watched_count;
}

// Saves the new count and, at the required number, turns it into time without ads. With 5
// required, a count of 4 is just saved, while 5 or 7 is saved as 0 and earns one period of
// cooldownHours.
void AdsManager::SetAdsWatchedCount(int count) {
    ads_watched_count = count;
    // At least, not exactly: a count that ever went past the mark (an old save, a double report) still earns.
    if (count >= requiredVideos) {
        ads_watched_count = 0;
        const DateTime end = AdsWatchedCooldownEnd();
        const DateTime now = serverNow();
        // Added to whichever is later, the running end or now, so remaining time is not lost: with
        // 3 hours left, 24 more make 27.
        SetAdsWatchedCooldownEnd((end > now ? end : now).addHours(cooldownHours));
        Port<AnalyticsPort>::get().track(Events::ADS_DISABLED_REW, Json::object());
    }
    securePrefs().setInt(kWatchedCount, ads_watched_count);
}

// Looks in the cached field first, then in the saved ticks, and otherwise starts from the present,
// which means no time left. That last case also saves the value, so a plain read can write to the
// preferences.
DateTime AdsManager::AdsWatchedCooldownEnd() {
    if (ads_watched_cooldown_end != DateTime::minValue())
        return ads_watched_cooldown_end;
    // Text that does not parse, and ticks outside the range of DateTime, are passed over and end
    // in the fallback below.
    if (securePrefs().has(kWatchedCooldown))
        if (const std::optional<std::int64_t> ticks = parseInt64(securePrefs().getString(kWatchedCooldown)))
            if (*ticks > 0 && *ticks <= DateTime::maxValue().ticks())
                return ads_watched_cooldown_end = DateTime::fromTicks(*ticks);
    SetAdsWatchedCooldownEnd(serverNow());
    return ads_watched_cooldown_end;
}

void AdsManager::SetAdsWatchedCooldownEnd(DateTime end) {
    ads_watched_cooldown_end = end;
    securePrefs().setString(kWatchedCooldown, std::to_string(end.ticks()));
}

// Covers what holds for all formats: connection, both periods, the player's exclusion and a
// pending consent. Level and scene are asked separately. Without a player the last two checks do
// not stand in the way.
bool AdsManager::AdsCanShow() {
    if (!AdsEnabled() || isInPurchaseCooldown() || isInVideoCooldown())
        return false;
    const Player* player = App::Player();
    if (player && player->networkPurchaserExcludedFromAds())
        return false;
    return !(player && player->Properties() && player->Properties()->ShouldShowGdprConsent());
}

bool AdsManager::AdsAllowedByScene() {
    GameBehavior* behavior = App::getBehavior();
    return behavior && behavior->AdsAllowedByScene();
}

DateTime AdsManager::LastPurchaseCooldownEnd() {
    const Player* player = App::Player();
    // minValue lies before any server time, so a missing player or missing properties reads as no
    // bought period.
    return player && player->Properties() ? player->Properties()->NoAdsEndTime : DateTime::minValue();
}

bool AdsManager::isInPurchaseCooldown() {
    return LastPurchaseCooldownEnd() > serverNow();
}

bool AdsManager::isInVideoCooldown() {
    return Instance().AdsWatchedCooldownEnd() > serverNow();
}

void AdsManager::HandlePurchase() {
    Player* player = App::Player();
    if (!player || !player->Properties())
        return;
    // A reference into the player's properties, so the assignment below changes the player's own
    // end time. Purchases add up: each one extends a period that is still running.
    DateTime& end = player->Properties()->NoAdsEndTime;
    const DateTime now = serverNow();
    end = (end > now ? end : now).addMonths(Instance().cooldownMonths);
}

// Extends the earned period, but by cooldownMonths instead of cooldownHours. Each call adds again,
// so the caller has to make sure it runs once.
void AdsManager::AddAdsWatchedFromVersionUpdate() {
    const DateTime end = AdsWatchedCooldownEnd();
    const DateTime now = serverNow();
    SetAdsWatchedCooldownEnd((end > now ? end : now).addMonths(cooldownMonths));
}

void AdsManager::AddPurchaseCooldownFromVersionUpdate() {
    Player* player = App::Player();
    if (!player || !player->Properties())
        return;
    // Counted from the purchase, not from now, and applied only while it is still ahead. It is set
    // rather than added, so a repeated call gives the same end.
    const DateTime end = player->last_purchase.addMonths(cooldownMonths);
    if (end > serverNow())
        player->Properties()->NoAdsEndTime = end;
}

void AdsManager::HackResetAdsWatchedCoolDown() {
    const DateTime now = serverNow();
    if (AdsWatchedCooldownEnd() > now)
        SetAdsWatchedCooldownEnd(now.addMinutes(5));
}
