/*
 * Turns two kinds of change, engine scene loads and finished screen transitions, into one signal
 * that carries the game's current scene type.
 */
#include "ui/screens/SceneDictator.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "ui/screens/UIScreenController.h"

SceneType SceneDictator::GetSceneType() {
    return App::getBehavior()->getSceneType();
}

void SceneDictator::onCreate() {
    if (!App::getBehavior()->UsesSingleScene())
        engine::sceneLoaded().connect(this, [this](auto...) { report(); });
    else if (UIScreenController* screens = UIScreenController::Instance())
        watch(*screens);
}

void SceneDictator::watch(UIScreenController& screens) {
    // Both onCreate() and the screen controller may call this, so the earlier connection is
    // dropped to keep one report per transition.
    screens.OnSceneChangeComplete.disconnect(this);
    screens.OnSceneChangeComplete.connect(this, [this] { report(); });
}

void SceneDictator::report() {
    if (!OnSceneLoaded.empty())
        OnSceneLoaded.emit(GetSceneType());
}
