/*
 * Gives the base answers for changing scenes: through the screen controller where there is one,
 * and by loading a scene by its index otherwise.
 */
#include "shell/ShellBehavior.h"

#include "core/app/App.h"
#include "core/util/CUtils.h"
#include "engine/scene/Scene.h"
#include "ui/screens/UIScreenController.h"

namespace {

constexpr int kLobbySceneIndex = 0, kGameSceneIndex = 1;

} // namespace

ShellBehavior& ShellBehavior::current() {
    if (auto* running = dynamic_cast<ShellBehavior*>(App::getBehavior()))
        return *running;
    // It keeps no state, so one for the whole process is safe.
    static ShellBehavior standIn;
    return standIn;
}

void ShellBehavior::LoadScene(SceneType sceneToLoad) {
    const bool game = sceneToLoad == SceneType::Game;
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(game ? UIScreenController::GameScreenId : UIScreenController::MainScreenId, false, true, false);
    else
        CUtils::LoadScene(game ? kGameSceneIndex : kLobbySceneIndex, true);
}

void ShellBehavior::PlayGame() {
    CUtils::LoadScene(kGameSceneIndex, true);
}

bool ShellBehavior::RestartAwardedLevel() {
    // The lobby has no level to restart. False tells the caller that the scene stays, so it can go
    // on in the same popup.
    if (engine::sceneIndex() == kLobbySceneIndex)
        return false;
    CUtils::ReloadScene(true);
    return true;
}
