#pragma once

#include "core/app/AppComponent.h"
#include "core/config/GameNames.h"
#include "engine/scene/Component.h"

#include <map>

class AppConfigs;
class GameBehavior;
class InAppPurchasesManager;
class Player;
class TrackerManager;
namespace quorvane::net {
class JsonApiRequester;
}
namespace quorvane::sweepstakes {
class SweepstakesSDK;
}
namespace quorvane::storage {
class StorageManager;
struct ModelTypes;
} // namespace quorvane::storage

/// The application object: one for the whole run. It loads the player, starts the services and the start-up
/// components, and tells them about server answers, pauses and scene loads. Everything else reaches the player, the
/// configuration and the current game through its static accessors, which work before the first scene is built.
class App : public engine::Component {
public:
    static constexpr const char* KNOBS = "knobs";
    static constexpr const char* USERS = "users";

    engine::Ref<AppConfigs> appConfigs;
    std::shared_ptr<::Player> playerData;

    static WordGames::GameNames Game();
    static void SetGame(WordGames::GameNames game);
    static bool HasAppStarted() { return appStarted; }
    /// Null, with an error logged, when there is no application object.
    static AppConfigs* Configuration();
    static ::Player* Player();
    /// Made on first use and kept; never null.
    static GameBehavior* getBehavior();

    /// The services; null before the application object is created, and while nothing is installed in their port.
    static quorvane::storage::StorageManager* Storage();
    static quorvane::net::JsonApiRequester* ApiRequester();
    static quorvane::sweepstakes::SweepstakesSDK* Sweepstakes();
    static TrackerManager* Tracker();
    static InAppPurchasesManager* Purchases();

    /// The first start-up component of that class, subclasses included. Null, with an error logged, when there is none.
    template <class T>
    static T* GetComponent() {
        for (const auto& component : *components)
            if (T* found = dynamic_cast<T*>(component.get()))
                return found;
        logMissingComponent(engine::typeName<T>());
        return nullptr;
    }
    static AppComponent& AddComponent(std::shared_ptr<AppComponent> component);
    static void UpdateComponents();
    static void InitialUpdateComponents();
    static void startComponents();
    static void pauseComponents(bool paused);

    static void StartSceneLoadingTimer();
    static void RecordLoadingTime();
    /// The seconds that each timed scene load took.
    static const std::vector<float>& GetLoadingTimes();
    static std::string IOSLoadingTime() { return "0"; }

    static bool IsQuitting();
    /// Reports the end of the session and closes the application.
    static void Quit();

protected:
    virtual bool LogServer() const { return true; }
    virtual std::vector<AppComponentFactory> GameComponents() const { return {}; }
    virtual AppComponentArguments GameComponentArguments() const { return {}; }
    /// The documents that the server may replace.
    virtual quorvane::storage::ModelTypes DataPaths() const;
    virtual void startApp() {}
    virtual void initCustomBackend() {}
    virtual void OnServerUpdatedData() {}

    void onCreate() override;
    void onStart() override;
    void onPause(bool paused) override;

    static inline engine::Static<bool> appStarted;
    static inline engine::Static<bool> initialServerCallDone;

private:
    static void logMissingComponent(const std::string& type);

    void initMainModules();
    void awakeApp();
    engine::Routine LoadComponentsInMT(std::vector<AppComponent*> waiting);
    void SceneLoaded();

    static inline engine::Static<std::vector<std::shared_ptr<AppComponent>>> components;
    bool isFistSceneLoad = true;
};
