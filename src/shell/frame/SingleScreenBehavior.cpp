/*
 * Answers questions about the scene from the id of the screen on show, and switches screens
 * through the shared UIScreenController. The controller is looked up again on each call; without
 * one the id is empty, the scene type is Other and the switches do nothing.
 */
#include "shell/frame/SingleScreenBehavior.h"

#include "ui/screens/UIScreenController.h"

std::string SingleScreenBehavior::CurrentScreenId() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->CurrentScreenId() : std::string{};
}

void SingleScreenBehavior::ShowScreen(const std::string& id, bool back, bool animate) {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(id, back, animate);
}

void SingleScreenBehavior::ShowExclusiveScreen() {
    UIScreenController* screens = UIScreenController::Instance();
    // A second call while the exclusive screen is up fails this test, so it is not shown on top of
    // itself.
    if (screens && screens->CurrentScreenId() == UIScreenController::GameScreenId)
        screens->Show(ExclusiveScreenId, false, false, true);
}

void SingleScreenBehavior::LeaveExclusiveScreen() {
    UIScreenController* screens = UIScreenController::Instance();
    if (screens && screens->CurrentScreenId() == ExclusiveScreenId)
        screens->Show(screens->previousUIScreenID(), true, false);
}

SceneType SingleScreenBehavior::SceneTypeOfScreen(const std::string& id) {
    if (id == UIScreenController::MainScreenId)
        return SceneType::Lobby;
    if (id == UIScreenController::GameScreenId)
        return SceneType::Game;
    if (id == UIScreenController::ChooseLevelScreenId)
        return SceneType::Chapters;
    // The exclusive screen ends up here too, so while it covers a level the scene type is Other
    // rather than Game.
    return SceneType::Other;
}

void SingleScreenBehavior::OnClickHome() {
    ShowScreen(UIScreenController::MainScreenId, false, true);
}

bool SingleScreenBehavior::AdsAllowedOnScreen(const std::string& id) {
    return id == UIScreenController::GameScreenId;
}
