#pragma once

#include "engine/base/Static.h"

#include <exception>
#include <fmt/format.h>
#include <string_view>
#include <vector>

/// The global log switch, and the channels that features ask about before they write more.
struct Logger {
    static inline engine::Static<bool> Enabled{true};
    static inline engine::Static<bool> Leagues, GameEvents, Machines, Profile, Store, EncodableModel;

    static void Setup(bool enabled) { Enabled = enabled; }
    static void Log(std::string_view message);
    static void Warn(std::string_view message);
    static void Exception(const std::exception& error);
};

/// The filters of the developer logger.
struct DFilters {
    static constexpr const char *ALL = "all", *DEFAULT = "default";

    /// The groups.
    struct g {
        static constexpr const char *UI = "UI & User Control", *APP = "General APP", *DATA = "Data / Save & Load",
                                    *LOCALIZATION = "Localization & Language", *SCENE = "Scene Management",
                                    *COMMUNICATION = "External Communication", *WIDGETS = "Widgets";
    };
    /// The group of each area.
    struct s {
        static constexpr const char *BET_POPUP = g::UI, *GOALS = g::UI, *VIRAL_POPUPS = g::UI, *TOURNAMENT = g::UI,
                                    *GAME_CONTROL_UI = g::UI, *PURCHASE_COMPONENT = g::UI;
        static constexpr const char *CAM_MANAGER = g::SCENE, *MONOLITH = g::SCENE, *MONO_SINGLETON_SELFG = g::SCENE,
                                    *LEVEL_MANAGER = g::SCENE, *NOTIFICATION_CENTER = g::SCENE, *LAYOUT = g::SCENE;
        static constexpr const char *MACHINE_STATE_MANAGER = g::DATA, *SLOT_ENGINE = g::DATA,
                                    *LEVEL_DEFINITION = g::DATA, *DEEPLINK = g::DATA;
        static constexpr const char *APP_COMPONENT = g::APP, *WIDGETS = g::WIDGETS, *AD_WRAPPER = "AD_WRAPPER",
                                    *FEATURE_LOCKER = "FEATURE_LOCKER", *BONUS_SPINS = "BONUS_SPINS",
                                    *PURCHASE = "PURCHASE";
    };
    /// The developers' channels.
    struct dev {
        static constexpr const char* NA = "NA";
    };

    static constexpr const char* projectFilters[] = {g::UI,    g::APP,           g::DATA,   g::LOCALIZATION,
                                                     g::SCENE, g::COMMUNICATION, g::WIDGETS};
};

/// The developer logger. A line names a developer and a filter; errors are always written, other lines only while
/// their filter is in typeList.
class D {
public:
    using Text = std::string_view;
    using Texts = std::vector<std::string>;

    static constexpr Text vLog = "log", vWarn = "warn", vError = "error";
    static inline engine::Static<Texts> typeList;

    static void LogClientError(Text developer, Text filter = DFilters::DEFAULT, const Texts& strings = {});
    static void Log(Text developer, Text filter, Text visualType, const Texts& strings);
    static void LogB(Text developer, Text filter, Text visualType, bool show, const Texts& strings);
    static void LogF(Text developer, Text filter, Text visualType, Text formatString, const Texts& strings);
    /// The callback runs only when the line is written.
    static void LogC(const std::function<std::string()>& callback, Text developer, Text filter, Text visualType,
                     Text formatString = "{0}");
    static void LogS(const Texts& strings);
    static bool allow(Text filter);
    static void LogOut(Text text, Text visualType);
};
