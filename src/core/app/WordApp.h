#pragma once

#include "core/app/App.h"

/// The application object of the word games. It adds their start-up components, the deferred start-up events and the
/// reaction to server data.
class WordApp : public App {
public:
    static constexpr const char* NATIVE_CALLBACKS = "NativeCallbacks";
    /// Posted 40 frames after the first one, and again whenever a tester shifts the clock.
    static constexpr const char* ON_DEFERRED_READY = "OnDeferredReady";
    static constexpr const char* ON_SERVER_DATA_SYNC = "OnServerSync";

    /// Raised once a run, when the first screen may be shown.
    static inline engine::Static<engine::Signal<>> DeferredGameUIReadyEvent;
    /// Called half a second after each server sync.
    static inline engine::Static<std::function<void()>> DeferredServerDataReady;
    /// How long the first frame took to come, for the debug pages.
    static inline engine::Static<std::string> timeSinceLoad;

    /// The game of exactly that name, or else the first game.
    static WordGames::GameNames GetGameEnum(std::string_view text);
    static std::string GamePathName();
    static AppConfigs* getConfig() { return Configuration(); }

protected:
    std::vector<AppComponentFactory> GameComponents() const override;
    AppComponentArguments GameComponentArguments() const override;
    void startApp() override;
    void OnServerUpdatedData() override;

private:
    engine::Routine SendDeferredAppStartNotification();
    void UpdateData();
};
