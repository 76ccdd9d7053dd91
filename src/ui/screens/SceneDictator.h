#pragma once

#include "core/base/MonoSingleton.h"
#include "core/ports/SceneType.h"

class UIScreenController;

/// Reports what kind of scene the player is in, whether the game loads scenes or switches screens.
class SceneDictator : public MonoSingletonSelfGenerating<SceneDictator> {
public:
    /// After each scene load, or each screen transition of a single-scene game.
    engine::Signal<SceneType> OnSceneLoaded;

    static SceneType GetSceneType();
    static bool IsInGameScene() { return GetSceneType() == SceneType::Game; }

    /// Reports the transitions of a single-scene game's screens. Either side may come first; the screens call it as
    /// they are created.
    void watch(UIScreenController& screens);

protected:
    void onCreate() override;

private:
    void report();
};
