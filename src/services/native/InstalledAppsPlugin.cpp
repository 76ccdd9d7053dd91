#include "services/native/InstalledAppsPlugin.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/native/Plugins.h"
#include "services/net/ImageRequest.h"
#include "services/net/JsonApiRequester.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace quorvane::plugins {
namespace {

constexpr const char* kClass = "InstalledAppsPlugin";

struct State {
    std::vector<InstalledAppsPlugin::GameApp> apps;
    Json promos;
    bool fetched = false, fetchedAndFailed = false, initialized = false;
};

engine::Static<State> state;

/// The maker's other games that a build knows of before the server says; this build knows none.
const std::vector<std::string> kBuiltInPackages;

/// What the more-games screen lists; a list saved before it was capped is read no further.
constexpr std::size_t kMostNetworkGames = 20;

std::vector<InstalledAppsPlugin::GameApp> appsFrom(const Json& list, bool fetchIcons) {
    std::vector<InstalledAppsPlugin::GameApp> apps;
    for (const Json& entry : list) {
        if (apps.size() == kMostNetworkGames)
            break;
        InstalledAppsPlugin::GameApp app{toText(member(entry, "name")), trim(toText(member(entry, "package_name"))),
                                         toText(member(entry, "asset"))};
        if (fetchIcons && !app.assetName.empty())
            net::ImageRequest::Start(InstalledAppsPlugin::IMAGE_SERVER_URL() + app.assetName,
                                     "networkgameicon" + app.assetName,
                                     {.showErrors = false, .destroy = false, .cached = false, .save = true});
        apps.push_back(std::move(app));
    }
    return apps;
}

std::vector<bool> installed(const std::vector<std::string>& packages) {
    const std::optional<Json> answer = ::plugins::call(kClass, "checkInstalledApps", Json::array({packages}));
    std::vector<bool> flags;
    if (answer && answer->is_array())
        for (const Json& flag : *answer)
            flags.push_back(asBool(flag).value_or(false));
    return flags;
}

} // namespace

std::string InstalledAppsPlugin::IMAGE_SERVER_URL() {
    const net::JsonApiRequester* requester = App::ApiRequester();
    return (requester ? requester->ServerURL : std::string()) + "/network_games/";
}

void InstalledAppsPlugin::Init() {
    if (state->initialized)
        return;
    if (const std::optional<Json> saved = parseJson(prefs().getString(SAVE_GAME_NETWORK_KEY));
        saved && saved->is_array() && !saved->empty())
        state->apps = appsFrom(*saved, true);
    if (state->apps.empty())
        for (const std::string& package : kBuiltInPackages)
            state->apps.push_back({{}, package, {}});
    state->initialized = true;
    if (!state->fetched)
        if (net::JsonApiRequester* requester = App::ApiRequester())
            requester->DoGet("/api/network_games?platform=a", onNetworkResponse, true, false);
}

const std::vector<InstalledAppsPlugin::GameApp>& InstalledAppsPlugin::PackagesToCheck() {
    Init();
    return state->apps;
}

const Json& InstalledAppsPlugin::NetworkPromos() {
    return state->promos;
}

bool InstalledAppsPlugin::fetched() {
    return state->fetched;
}

bool InstalledAppsPlugin::fetchedAndFailed() {
    return state->fetchedAndFailed;
}

void InstalledAppsPlugin::onNetworkResponse(const std::string& url, const Json& reply) {
    logInfo("InstalledAppsPlugin.onNetworkResponse::  " + url + " :: " + PrettyPrint::printJSON(reply).substr(0, 2000));
    const Json& games = member(reply, "network_games");
    if (games.is_array()) {
        state->fetched = true;
        state->fetchedAndFailed = false;
        prefs().setString(SAVE_GAME_NETWORK_KEY, writeJson(games));
        state->apps = appsFrom(games, true);
        if (const Json& promos = member(reply, "network_promos"); promos.is_array())
            state->promos = promos;
    } else {
        state->fetchedAndFailed = true;
    }
    NotificationCenter::Post(ON_INSTALLEDAPPS_RESPONDED, nullptr, Json{{"response", reply}});
}

void InstalledAppsPlugin::UpdateInstalledApps() {
    Init();
    if (!(state->fetched || state->fetchedAndFailed) || state->apps.empty())
        return;
    std::vector<std::string> packages;
    for (const GameApp& app : state->apps)
        if (!app.packageName.empty())
            packages.push_back(app.packageName);
    const std::vector<bool> flags = installed(packages);
    for (GameApp& app : state->apps)
        if (const auto at = std::ranges::find(packages, app.packageName); at != packages.end())
            if (const auto index = static_cast<std::size_t>(at - packages.begin()); index < flags.size())
                app.isInstalled = flags[index];
}

bool InstalledAppsPlugin::IsInstalled(const std::string& package) {
    if (package.empty())
        return false;
    const std::vector<bool> flags = installed({package});
    return !flags.empty() && flags.front();
}

void InstalledAppsPlugin::OpenApp(const std::string& package, const std::string& referrerMarket) {
    Init();
    ::plugins::call(kClass, "openApp", Json::array({package, referrerMarket}));
}

} // namespace quorvane::plugins
