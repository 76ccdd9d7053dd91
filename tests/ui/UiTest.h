/*
 * Sets up an engine with the game's interface on it for tests to drive. UiTest registers a game
 * that uses TestBehavior, makes it the current one, installs the interface and loads scene 0, so a
 * test body starts with windows and sounds ready. The answers are static fields, because the
 * registered function builds the behavior itself and leaves a test no object to set them on.
 */
#pragma once

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "support/EngineTest.h"
#include "ui/Install.h"
#include "ui/windows/WGWindowManager.h"

/// A game whose answers a test sets.
class TestBehavior : public GameBehavior {
public:
    static inline engine::Static<SceneType> sceneType{SceneType::Lobby};
    static inline engine::Static<bool> singleScene{false};
    static inline engine::Static<bool> hintTutorials{true};
    static inline engine::Static<bool> generating{false};

    bool UsesSingleScene() override { return *singleScene; }
    SceneType getSceneType() override { return *sceneType; }
    bool SupportsHintTutorials() override { return *hintTutorials; }
    bool WaitForGenerationBeforeGamePopups() override { return *generating; }
};

/// An engine with the run's lasting nodes in place: window manager, audio, scene dictator, toast and fader.
class UiTest : public EngineTest {
protected:
    // The answer is set first, so that it is in place whenever the steps after it ask for it.
    explicit UiTest(bool singleScene = false) {
        *TestBehavior::singleScene = singleScene;
        registerGame(
            {.id = WordGames::GameNames::Quillrush, .makeBehavior = [] { return std::make_unique<TestBehavior>(); }});
        App::SetGame(WordGames::GameNames::Quillrush);
        installUi();
        engine::registerScene(0, "First", [](engine::Node& scene) { addRunRoot(scene); });
        engine::registerScene(1, "Second", [](engine::Node& scene) { addRunRoot(scene); });
        engine::loadScene(0);
        drive->frames(2);
    }

    WGWindowManager& windows() { return *WGWindowManager::Instance(); }
};
