#include "games/wordsearch/play/WordSearchBehavior.h"

#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "games/wordsearch/views/Screens.h"
#include "ui/screens/UIScreenController.h"

#include <fmt/format.h>

using WordSearch::WordSearchController;

namespace {

std::string currentScreen() {
    const UIScreenController* screens = UIScreenController::Instance();
    return screens ? screens->CurrentScreenId() : std::string{};
}

} // namespace

SceneType WordSearchBehavior::getSceneType() {
    const std::string screen = currentScreen();
    if (screen == UIScreenController::MainScreenId)
        return SceneType::Lobby;
    if (screen == UIScreenController::GameScreenId)
        return SceneType::Game;
    if (screen == UIScreenController::ChooseLevelScreenId)
        return SceneType::Chapters;
    return SceneType::Other;
}

void WordSearchBehavior::OnClickHome() {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(UIScreenController::MainScreenId, false, true);
}

void WordSearchBehavior::PlayGame() {
    WordSearch::UIScreenMain::PlayOrContinue();
}

void WordSearchBehavior::WildWeekedOnContinue() {
    WordSearch::UIScreenMain::PlayOrContinue();
}

void WordSearchBehavior::OnClick_UseHint() {
    if (WordSearchController* controller = WordSearchController::Instance())
        controller->GiveHint(0, {}, true);
}

int WordSearchBehavior::GetHintsUsed() {
    const WordSearchController* controller = WordSearchController::Instance();
    return controller ? controller->HintsUsed : 0;
}

bool WordSearchBehavior::WaitForGenerationBeforeGamePopups() {
    const WordSearchController* controller = WordSearchController::Instance();
    return controller && controller->ActiveBoardState == WordSearchController::BoardState::Generating;
}

bool WordSearchBehavior::AdsAllowedByScene() {
    return currentScreen() == UIScreenController::GameScreenId;
}

std::string WordSearchBehavior::GetLevelForTracking() {
    const WordSearchController* controller = WordSearchController::Instance();
    if (!controller || !controller->ActiveLevel)
        return "None";
    return fmt::format("{}-{}", controller->ActiveLevel->chapter, controller->ActiveLevel->levelInChapter);
}

std::string WordSearchBehavior::GetLevelNameForTracking() {
    const WordSearchController* controller = WordSearchController::Instance();
    return controller && controller->ActiveLevel ? controller->ActiveLevel->category : "None";
}

std::string WordSearchBehavior::DebugChapterName() {
    SKRDataParser* source = SKRDataParser::Instance();
    const int chapter = source->GetChapterForPlayerLevel(PlayerLevel());
    return fmt::format("<b>{}</b> <color=#666666> (1 - {})</color>", chapter, source->GetLastLevelInChapter(chapter));
}

void WordSearchBehavior::Hack_CompleteLevelBehavior() {
    if (WordSearchController* controller = WordSearchController::Instance())
        controller->HighlightWordDebugCheat(true, false);
}
