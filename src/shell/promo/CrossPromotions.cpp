/*
 * Serves two independent managers. The first counts how many of the listed games are installed and
 * what bonus that makes. The second holds a list of promotions, taken from the preferences at the
 * start and replaced by the server's reply, and rewards a game once it is found installed. Two
 * flags per package in the encrypted store steer this: a click on install must be recorded, and a
 * reward must not be.
 */
#include "shell/promo/CrossPromotions.h"

#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "services/native/InstalledAppsPlugin.h"
#include "services/net/ReplyGate.h"
#include "ui/look/Look.h"

#include <nlohmann/json.hpp>

using namespace engine;
using quorvane::plugins::InstalledAppsPlugin;

std::string WGMoreGamesManager::BonusRatioString() {
    // With two of five games installed this reads "$100 / $250".
    return format("${0} / ${1}", *totalBonus, *totalPossible);
}

std::string WGMoreGamesManager::GamesInstalledRatio() {
    return format("{0} / {1}", *gamesInstalled, *gamesPossible);
}

bool WGMoreGamesManager::AllInstalled() {
    // With no games to check this is false, although zero equals zero.
    return *gamesPossible > 0 && *gamesInstalled == *gamesPossible;
}

DateTime WGMoreGamesManager::NextMoreGamesBonusTime() {
    return DateTime::parse(securePrefs().getString(kNextTimeKey)).value_or(DateTime::minValue());
}

void WGMoreGamesManager::setNextMoreGamesBonusTime(DateTime time) {
    securePrefs().setString(kNextTimeKey, time.toString());
}

void WGMoreGamesManager::OpportuneRefresh() {
    // A recount still under way is stopped first, so one at most runs.
    stopRoutines();
    start(RefreshSlowly());
}

Routine WGMoreGamesManager::RefreshSlowly() {
    InstalledAppsPlugin::UpdateInstalledApps();
    const std::vector<InstalledAppsPlugin::GameApp>& apps = InstalledAppsPlugin::PackagesToCheck();
    // The counts start from zero, so repeated refreshes do not add up. Five games make 250
    // possible, and two installed ones make a bonus of 100. The signal follows when all four
    // numbers agree.
    gamesInstalled = 0;
    totalBonus = 0;
    gamesPossible = static_cast<int>(apps.size());
    totalPossible = *gamesPossible * amountPerInstall;
    for (const InstalledAppsPlugin::GameApp& app : apps)
        if (app.isInstalled) {
            ++*gamesInstalled;
            *totalBonus += amountPerInstall;
        }
    refreshRatio.emit();
    co_await nextFrame();
}

void WGMoreGamesManager::HandleClosed() {
    setNextMoreGamesBonusTime(DateTimeCheat::UtcNow().addDays(1));
}

namespace {

// The flags of one game differ by suffix alone, so readers and writers must build the key here.
std::string packageFlag(const std::string& package, const char* what) {
    return package + what;
}

} // namespace

std::optional<std::vector<PromoteController::Promote>> PromoteController::GetPromotes(const std::string& text) {
    const std::optional<Json> file = parseJson(text);
    const Json& list = file ? member(*file, "promotes") : Json();
    // A text that does not parse, or has no such array, gives no list at all. An empty array gives
    // an empty list, which callers treat as a list that was read.
    if (!list.is_array())
        return std::nullopt;
    std::vector<Promote> read;
    for (const Json& entry : list) {
        Promote promote;
        // The clamp keeps the cast inside the enum: 7 becomes PopupDialog, -3 becomes QuitDialog,
        // and a missing type counts as PopupDialog.
        promote.type = static_cast<PromoteType>(std::clamp(asInt(member(entry, "type")).value_or(1), 0, 1));
        promote.package = asString(member(entry, "package")).value_or("");
        promote.featureUrl = asString(member(entry, "featureUrl")).value_or("");
        promote.featureWidth = asInt(member(entry, "featureWidth")).value_or(0);
        promote.featureHeight = asInt(member(entry, "featureHeight")).value_or(0);
        promote.message = asString(member(entry, "message")).value_or("");
        // Clamped in the same way to the three reward types; a missing one means no reward.
        promote.rewardType = static_cast<RewardType>(std::clamp(asInt(member(entry, "rewardType")).value_or(0), 0, 2));
        promote.rewardValue = asInt(member(entry, "rewardValue")).value_or(0);
        promote.rewardMessage = asString(member(entry, "rewardMessage")).value_or("");
        // Flags and install checks all go by the package, so an entry without one is left out.
        if (!promote.package.empty())
            read.push_back(std::move(promote));
    }
    return read;
}

std::optional<std::vector<PromoteController::Promote>> PromoteController::GetPromotes() {
    if (!promotes && prefs().has(KeyPref()))
        promotes = GetPromotes(prefs().getString(KeyPref()));
    return promotes;
}

void PromoteController::onStart() {
    // The saved list has to be loaded first, since UpdatePromotion does nothing without one. The
    // server's list comes later, and its rewards are looked at when UpdatePromotion next runs.
    GetPromotes();
    UpdatePromotion();
    if (rootUrl.empty())
        return;
    sendHttp(this, {.url = rootUrl + versionAPI + "/promote.txt"}, [this](const HttpResponse& response) {
        if (!response.ok())
            return;
        if (const std::optional<Json> promotion = quorvane::net::gateReply("/promote.txt", response.body))
            ApplyPromotion(writeJson(*promotion));
    });
}

void PromoteController::onPause(bool paused) {
    // The player may have installed a game while away, so coming back is the time to look for
    // rewards.
    if (!paused)
        UpdatePromotion();
}

void PromoteController::ApplyPromotion(const std::string& text) {
    // The file is public, so it is kept as received and unenciphered.
    prefs().setString(KeyPref(), text);
    promotes = GetPromotes(text);
    if (!promotes)
        return;
    // GetPromote offers a promotion only when its picture is cached, so the pictures are fetched
    // as soon as the list is known.
    for (const Promote& promote : *promotes)
        if (!promote.featureUrl.empty())
            CUtils::CachePicture(this, promote.featureUrl, [](bool) {});
}

void PromoteController::UpdatePromotion() {
    if (!promotes)
        return;
    // Ad removal lasts while at least one listed game that grants it is installed; a list without
    // such a game turns it off.
    const bool adFreeKept = std::ranges::any_of(*promotes, [](const Promote& promote) {
        return promote.rewardType == RewardType::RemoveAds && CUtils::IsAppInstalled(promote.package);
    });
    if (!adFreeKept)
        CUtils::SetRemoveAds(false);
    // Uninstalling a game that removes ads clears its reward flag, so installing it again can
    // grant the removal anew. Games that pay coins keep their flag and pay once.
    for (const Promote& promote : *promotes)
        if (promote.rewardType == RewardType::RemoveAds && !CUtils::IsAppInstalled(promote.package) &&
            IsRewarded(promote.package))
            securePrefs().remove(packageFlag(promote.package, "_rewarded"));
    // An installed game that was never clicked in a promotion earns nothing. This comes after the
    // step that may switch ad removal off, so a fresh grant is not undone.
    for (const std::string& package : GetInstalledApp())
        if (securePrefs().getBool(packageFlag(package, "_clicked_install")))
            Reward(package);
}

std::vector<std::string> PromoteController::GetPackages() const {
    std::vector<std::string> packages;
    for (const Promote& promote : promotes.value_or(std::vector<Promote>()))
        packages.push_back(promote.package);
    return packages;
}

std::vector<std::string> PromoteController::GetInstalledApp() const {
    std::vector<std::string> installed;
    for (const std::string& package : GetPackages())
        if (CUtils::IsAppInstalled(package) && !IsRewarded(package))
            installed.push_back(package);
    return installed;
}

void PromoteController::Reward(const std::string& package) {
    // The flag is set before anything is given, so the package no longer shows up in
    // GetInstalledApp. The list must be held when this is called, because it is read without a
    // test; UpdatePromotion makes sure of that.
    securePrefs().setBool(packageFlag(package, "_rewarded"), true);
    const auto promote = std::ranges::find(*promotes, package, &Promote::package);
    if (promote == promotes->end())
        return;
    if (promote->rewardType == RewardType::Currency)
        CurrencyController::CreditBalance(promote->rewardValue, "UnknownSource");
    else if (promote->rewardType == RewardType::RemoveAds)
        CUtils::SetRemoveAds(true);
    if (promote->rewardType != RewardType::None)
        look::toast(look::literal(promote->rewardMessage), 1.5f);
}

bool PromoteController::IsRewarded(const std::string& package) const {
    return securePrefs().getBool(packageFlag(package, "_rewarded"));
}

void PromoteController::OnInstallClick(const std::string& package) {
    securePrefs().setBool(packageFlag(package, "_clicked_install"), true);
}

std::optional<PromoteController::Promote> PromoteController::GetPromote(PromoteType type) const {
    std::vector<Promote> offered;
    for (const Promote& promote : promotes.value_or(std::vector<Promote>()))
        if (promote.type == type && !CUtils::IsAppInstalled(promote.package) &&
            CUtils::IsCacheExists(promote.featureUrl))
            offered.push_back(promote);
    // The random pick below needs at least one candidate.
    if (offered.empty())
        return std::nullopt;
    return CUtils::GetRandom(offered);
}
