#pragma once

#include "core/config/ApplicationConfig.h"
#include "core/config/EconConfig.h"
#include "core/config/GameConfig.h"
#include "core/config/GameNames.h"
#include "engine/scene/Component.h"

#include <map>

/// The attribution service's token for each event name, on one platform.
struct AdjustProductConfig {
    std::map<std::string, std::string> eventTokens;
};

struct AdjustConfig {
    AdjustProductConfig Free_Android, Free_Ios;
};

struct GameCurrencyTheme {
    /// The localisation key of the coins' name.
    std::string MainCurrencyPrettyName = "coins";
};

struct StoreConfig {
    GameCurrencyTheme CurrencyTheme;
};

/// The records of everything that differs between the builds and is not tuned by the server; see App::Configuration.
class AppConfigs : public engine::Component {
public:
    ApplicationConfig appConfig;
    AdjustConfig adjustConfig;
    GameConfig gameConfig;
    StoreConfig storeConfig;
    EconConfig econConfig;

    /// Reads the resource "AppConfigs" of the generic folder, and over it the game's own. A field that neither names
    /// keeps its default. False, with an error logged, when either is missing or damaged.
    bool Load(WordGames::GameNames game);
};
