#pragma once

#include "core/base/MonoSingleton.h"
#include "core/ports/SceneType.h"

/// Reports what kind of scene the player is in, whether the game loads scenes or switches screens.
class SceneDictator : public MonoSingletonSelfGenerating<SceneDictator> {
public:
    /// After each scene load, or each screen transition of a single-scene game.
    engine::Signal<SceneType> OnSceneLoaded;

    static SceneType GetSceneType();
    static bool IsInGameScene() { return GetSceneType() == SceneType::Game; }

protected:
    void onCreate() override;
};
