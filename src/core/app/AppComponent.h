#pragma once

#include "engine/base/Object.h"

#include <functional>

/// The base of the start-up components, through which the application object starts a service and tells it about
/// server answers and pauses. One lives as long as the run; see ports/StartupComponents.h for how to list one.
class AppComponent : public engine::Object {
public:
    AppComponent(std::string gameName, std::string gameObjectName)
        : GAME_OBJECT_NAME(std::move(gameObjectName)), gameName(std::move(gameName)) {}

    /// The node that receives the callbacks of native plug-ins.
    std::string GAME_OBJECT_NAME;
    std::string gameName;
    std::string componentName = "AppComponent";

    /// True: initializeOnMainThread runs, a few frames after the previous component's. False: onStartApp runs, before
    /// the next component is made.
    virtual bool RunInMainThread() const { return false; }
    virtual void initializeOnMainThread() {}
    virtual void onStartApp() {}
    virtual void onStartUpdate() {}
    /// The first server answer of the run, which may come before this component is initialised.
    virtual void onInitialServerUpdate() {}
    /// Every later answer.
    virtual void onServerUpdate() {}
    virtual void onApplicationPause(bool /*paused*/) {}

    /// Starts a component whose RunInMainThread is false: its onStartApp, what it throws logged.
    void initAsynchronous();
};

struct AppComponentArguments {
    std::string gameName;
    std::string gameObjectName;
};

using AppComponentFactory = std::function<std::shared_ptr<AppComponent>(const AppComponentArguments&)>;
