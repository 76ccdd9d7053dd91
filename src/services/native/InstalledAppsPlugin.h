#pragma once

#include "engine/values/Json.h"

namespace quorvane::plugins {

/// The maker's other games, as the server lists them, and which of them this device has.
class InstalledAppsPlugin {
public:
    static constexpr const char *ON_INSTALLEDAPPS_RESPONDED = "OnInstalledAppsResponded",
                                *SAVE_GAME_NETWORK_KEY = "InstallApp_SavedGameNetwork";

    struct GameApp {
        std::string uniqueName, packageName, assetName;
        bool isInstalled = false;

        const std::string& GetGameName() const { return uniqueName; }
        const std::string& GetPackageName() const { return packageName; }
        const std::string& GetAssetName() const { return assetName; }
    };

    /// Where the icons lie; an asset's name follows.
    static std::string IMAGE_SERVER_URL();
    /// Once a run: takes the saved list and asks the server for the current one.
    static void Init();
    static const std::vector<GameApp>& PackagesToCheck();
    /// A list, or null.
    static const engine::Json& NetworkPromos();
    static bool fetched();
    static bool fetchedAndFailed();
    static void UpdateInstalledApps();
    static bool IsInstalled(const std::string& package);
    /// Opens the game, or its page in the store.
    static void OpenApp(const std::string& package, const std::string& referrerMarket);
    static void onNetworkResponse(const std::string& url, const engine::Json& reply);
};

} // namespace quorvane::plugins
