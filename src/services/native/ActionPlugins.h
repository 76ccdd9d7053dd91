#pragma once

#include <optional>
#include <string>

// The bridges that make the device do something.

namespace quorvane::plugins {

struct SharePlugin {
    static void Share(const std::string& text, const std::string& url, const std::string& subject,
                      const std::string& emailBody, const std::string& imgPath);
    static void CopyToClipBoard(const std::string& text, const std::string& label);
};

struct IntentPlugin {
    enum class Network { TWITTER, GOOGLE_PLUS, CALENDAR };

    static void showIntent(Network network, const std::string& text, const std::string& filePath,
                           const std::string& intentParams);
    static bool isAppInstalledInDevice(Network network);
    static void mediaScanIntent(const std::string& filePath);
    static void showCalendar() {}
};

} // namespace quorvane::plugins

struct LoadingDialogPlugin {
    static void RemoveView();
};

struct WebviewPlugin {
    /// Throws when the plug-in fails.
    static void OpenWebview(const std::optional<std::string>& url);
};

/// Keeps the settings of the device's own rating prompt, which these games never show.
struct AppRaterPlugin {
    struct Settings {
        std::string appName, appUrl;
        int daysUntilPrompt = 0, launchesUntilPrompt = 0, creditsToAward = 0;
        std::string gameObjectName;
    };

    void init(Settings given) { settings = std::move(given); }
    void show() {}

    Settings settings;
};
