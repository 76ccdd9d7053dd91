/*
 * Holds what one run of the game shares, and brings the application object to life. The first App
 * whose onCreate runs claims the run: it initialises the player, starts the server, social,
 * storage, analytics and store modules, and then makes the game's components. Components that need
 * the main thread are started over the following frames by a routine. Later the same object passes
 * pauses and server updates on to the components and saves the player at pauses and scene changes.
 * The static accessors read the shared run state or ask a port, so callers need no App in hand.
 */
#include "core/app/App.h"

#include "core/base/Logger.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/ServerPort.h"
#include "core/ports/SocialPort.h"
#include "core/ports/StorePort.h"
#include "core/storage/StorageManager.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/values/DateTime.h"

namespace {

/// What the run has, whichever application object claimed it.
struct RunState {
    WordGames::GameNames game = WordGames::GameNames::None;
    bool created = false;
    bool componentsMade = false;
    bool quitting = false;
    // The node of the App that claimed the run. onStart and onPause compare their own node with
    // it, so another App does nothing there.
    engine::Ref<engine::Node> objectContainer;
    engine::Ref<AppConfigs> config;
    engine::Ref<App> app;
    std::unique_ptr<GameBehavior> behavior;
    std::unique_ptr<quorvane::storage::StorageManager> storage;
    std::vector<float> sceneLoadingTimes;
    // Empty while no scene load is being timed.
    std::optional<double> sceneStartedLoading;
};

engine::Static<RunState> run;

/// The application object of the run, or else one that a scene holds.
App* application() {
    // The search is repeated until it finds an App, and the result is then kept. This lets
    // Configuration and Player answer before onCreate has claimed the run.
    if (!run->app)
        run->app = engine::findComponent<App>(engine::Search::All);
    return run->app.get();
}

/// Seconds of real time, which also move on while a scene loads.
double engineTime() {
    return engine::clock::realSeconds();
}

} // namespace

WordGames::GameNames App::Game() {
    return run->game;
}

void App::SetGame(WordGames::GameNames game) {
    run->game = game;
}

AppConfigs* App::Configuration() {
    // Kept from the first App that has a configuration. Until then each call logs an error and
    // returns null, so callers must check.
    if (!run->config)
        if (const App* app = application())
            run->config = app->appConfigs;
    if (!run->config)
        engine::logError("Dashit?");
    return run->config.get();
}

Player* App::Player() {
    const App* app = application();
    return app ? app->playerData.get() : nullptr;
}

// Never returns null: a game without a behavior of its own gets the plain GameBehavior. The object
// is made at the first call and kept, so SetGame must come before that; a later change of game
// does not replace it.
GameBehavior* App::getBehavior() {
    if (!run->behavior) {
        const WordGames::GameNames game = Game();
        const GameDefinition* definition = findGame(game);
        if (definition && definition->makeBehavior)
            run->behavior = definition->makeBehavior();
        else if (game != WordGames::GameNames::None)
            engine::logError("make sure a behavior object is made for the new app of " + WordGames::ToString(game));
        if (!run->behavior)
            run->behavior = std::make_unique<GameBehavior>();
    }
    return run->behavior.get();
}

// Null until initMainModules has made the storage.
quorvane::storage::StorageManager* App::Storage() {
    return run->storage.get();
}

quorvane::net::JsonApiRequester* App::ApiRequester() {
    return Port<ServerPort>::get().requester();
}

quorvane::sweepstakes::SweepstakesSDK* App::Sweepstakes() {
    return Port<SocialPort>::get().sweepstakes();
}

TrackerManager* App::Tracker() {
    return Port<AnalyticsPort>::get().tracker();
}

InAppPurchasesManager* App::Purchases() {
    return Port<StorePort>::get().purchases();
}

void App::logMissingComponent(const std::string& type) {
    if (components->empty())
        D::LogClientError("App :: Components are null");
    else
        D::LogClientError("App :: Component " + type + " not found.");
}

// The reference is to the component itself, not to its place in the list, so it stays valid when
// more components are added.
AppComponent& App::AddComponent(std::shared_ptr<AppComponent> component) {
    components->push_back(std::move(component));
    return *components->back();
}

namespace {

/// A copy, so that a hook may add components.
template <class Hook>
void eachComponent(std::vector<std::shared_ptr<AppComponent>> list, const char* what, Hook hook) {
    // A component that a hook adds is not in this copy, and first hears the hook at the next pass.
    for (const std::shared_ptr<AppComponent>& component : list)
        engine::guarded(what, [&] { hook(*component); });
}

} // namespace

void App::UpdateComponents() {
    eachComponent(*components, "onServerUpdate", [](AppComponent& component) { component.onServerUpdate(); });
}

void App::InitialUpdateComponents() {
    eachComponent(*components, "onInitialServerUpdate",
                  [](AppComponent& component) { component.onInitialServerUpdate(); });
}

void App::startComponents() {
    eachComponent(*components, "onStartUpdate", [](AppComponent& component) { component.onStartUpdate(); });
}

void App::pauseComponents(bool paused) {
    eachComponent(*components, "onApplicationPause",
                  [paused](AppComponent& component) { component.onApplicationPause(paused); });
}

void App::StartSceneLoadingTimer() {
    run->sceneStartedLoading = engineTime();
}

void App::RecordLoadingTime() {
    // Taking the start time also clears it, so a second call without a new StartSceneLoadingTimer
    // records nothing. A start at 10.0 and a call at 12.5 record 2.5 seconds.
    const std::optional<double> started = std::exchange(run->sceneStartedLoading, std::nullopt);
    if (started && engineTime() > *started)
        run->sceneLoadingTimes.push_back(static_cast<float>(engineTime() - *started));
}

const std::vector<float>& App::GetLoadingTimes() {
    return run->sceneLoadingTimes;
}

bool App::IsQuitting() {
    return run->quitting;
}

void App::Quit() {
    Port<AnalyticsPort>::get().trackQuit();
    run->quitting = true;
    engine::quit();
}

quorvane::storage::ModelTypes App::DataPaths() const {
    return {};
}

// A later App on another node destroys that node and leaves the run as it is; a repeated call on
// the claiming node does nothing.
void App::onCreate() {
    if (run->created) {
        if (run->objectContainer.get() != &node())
            node().destroy();
        return;
    }
    node().persist();
    run->created = true;
    run->objectContainer = &node();
    run->app = this;
    if (!playerData) {
        engine::logError("App: the application object has no player");
        engine::quit(1);
        return;
    }
    if (appConfigs)
        GameEcon::ReadFromConfig(appConfigs->econConfig);
    playerData->Initialize();
    NotificationCenter::Observe(this, "OnServerResponded", [this] { OnServerUpdatedData(); });
    // The modules come before the components, whose factories and start hooks can then use the
    // storage and the ports.
    initMainModules();
    awakeApp();
    engine::sceneLoaded().connect(this, [this](int) { SceneLoaded(); });
}

void App::initMainModules() {
    const AppConfigs* configs = Configuration();
    if (!configs) {
        engine::logError("Couldn't initialize data, something is very wrong.");
        // Nothing below has started in this case, so Storage() stays null.
        return;
    }
    const ApplicationConfig& application = configs->appConfig;
    // The server, the sweepstakes and the storage are each started only if they do not exist yet.
    if (!Port<ServerPort>::get().requester())
        Port<ServerPort>::get().start(application.ProductionServerURL, LogServer());
    if (!Port<SocialPort>::get().sweepstakes())
        Port<SocialPort>::get().startSweepstakes(Port<DevicePort>::get().clientVersion());
    if (!run->storage) {
        run->storage = std::make_unique<quorvane::storage::StorageManager>(
            fmt::format("{0}/{1}", application.ResourcesDataPath, application.gamePathName));
        run->storage->initialize({{KNOBS, quorvane::storage::modelType<quorvane::storage::KnobsModel>()}}, DataPaths());
    }
    Port<AnalyticsPort>::get().start();
    Port<StorePort>::get().start();
    initCustomBackend();
    engine::screen::setKeepAwake(false);
}

// Despite its name, this returns only after the hook has run.
void AppComponent::initAsynchronous() {
    engine::guarded("onStartApp", [this] { onStartApp(); });
}

void App::awakeApp() {
    // The components are made once in a run, even if this is called again.
    if (std::exchange(run->componentsMade, true))
        return;
    const AppComponentArguments arguments = GameComponentArguments();
    std::vector<AppComponent*> waiting;
    for (const AppComponentFactory& factory : GameComponents()) {
        // An empty place still takes its frames, so that the components after it start when they always do.
        if (!factory) {
            waiting.push_back(nullptr);
            continue;
        }
        AppComponent& component = AddComponent(factory(arguments));
        if (component.RunInMainThread()) {
            waiting.push_back(&component);
            continue;
        }
        // Run where the start is, for a thread made to be joined at once is only a wait: its hook must still touch
        // nothing that only the main thread may, and ends before the next component is made.
        component.initAsynchronous();
    }
    // The routine takes the list by value because it outlives this call. Its plain pointers rely
    // on the component list to keep the objects alive.
    start(LoadComponentsInMT(std::move(waiting)));
}

engine::Routine App::LoadComponentsInMT(std::vector<AppComponent*> waiting) {
    for (AppComponent* component : waiting) {
        if (component)
            engine::guarded("initializeOnMainThread", [component] { component->initializeOnMainThread(); });
        // Empty places wait as well. With three entries, the second is reached three frame ends
        // after the first and the third after six.
        for (int frame = 0; frame < 3; ++frame)
            co_await engine::endOfFrame();
    }
    co_await engine::endOfFrame();
}

void App::onStart() {
    if (run->objectContainer.get() != &node())
        return;
    engine::logInfo("startApp ");
    startApp();
    Port<ServerPort>::get().requestDataFlush();
}

void App::onPause(bool paused) {
    if (run->objectContainer.get() != &node())
        return;
    ::Player* player = playerData.get();
    if (paused) {
        if (player) {
            // The date is set before SaveState so that it is part of what is saved. Without
            // properties the date is skipped, but the player is still saved.
            if (PlayerProperties* properties = player->Properties())
                properties->LastSeenDateString = engine::DateTime::utcNow().format("yyyy-MM-dd HH:mm:ss");
            player->SaveState();
        }
    } else {
        Port<ServerPort>::get().requestDataFlush();
    }
    // Told after the save above, which therefore does not contain what a pause hook changes.
    pauseComponents(paused);
    if (paused)
        return;
    if (player)
        player->isNew = false;
    if (const AppConfigs* configs = Configuration()) {
        const ApplicationConfig& application = configs->appConfig;
        // A platform entry that is missing or different selects the second key, and a missing key
        // is passed on as empty text.
        const bool google = application.Key("androidPlatform") == "google";
        Port<StorePort>::get().initPurchases(application.Key(google ? "googlePlayKey" : "cloudzillaKey").value_or(""));
    }
}

void App::SceneLoaded() {
    // The first scene load is skipped, so it neither saves the player nor records a time.
    if (std::exchange(isFistSceneLoad, false))
        return;
    if (playerData)
        playerData->SaveState();
    Port<ServerPort>::get().requestDataFlush();
    // Read last, so the recorded time includes the save and the flush request.
    RecordLoadingTime();
}
