/*
 * Answers the shell's questions and requests about the word search by forwarding them to the live
 * WordSearchController and the level source. No game state is kept here: the controller is looked
 * up when a method needs it, and where there is none the answer falls back to 0, false or "None",
 * or the request is skipped. Play requests go to the main screen, hints and the completion cheat
 * go to the controller, and the debug text joins the active level with figures from SKRDataParser.
 * The help pages stand apart, drawing fixed sample grids that need no running game.
 */
#include "games/wordsearch/play/WordSearchBehavior.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/DebugConsolePort.h"
#include "core/util/PrettyPrint.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "games/wordsearch/views/Screens.h"
#include "ui/look/Look.h"
#include "ui/screens/UIScreenController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using WordSearch::WordSearchController;

void WordSearchBehavior::PlayGame() {
    WordSearch::UIScreenMain::PlayOrContinue();
}

void WordSearchBehavior::WildWeekedOnContinue() {
    WordSearch::UIScreenMain::PlayOrContinue();
}

// The empty word leaves the choice to the controller, and the final true marks the hint as free,
// so it sets freeHintUsed and leaves the count returned by GetHintsUsed alone.
void WordSearchBehavior::OnClick_UseHint() {
    if (WordSearchController* controller = WordSearchController::Instance())
        controller->GiveHint(0, {}, true);
}

int WordSearchBehavior::GetHintsUsed() {
    const WordSearchController* controller = WordSearchController::Instance();
    return controller ? controller->HintsUsed : 0;
}

// Stays true from the request for a board until that board is shown or its creation fails, because
// the controller leaves Generating only at those two points.
bool WordSearchBehavior::WaitForGenerationBeforeGamePopups() {
    const WordSearchController* controller = WordSearchController::Instance();
    return controller && controller->ActiveBoardState == WordSearchController::BoardState::Generating;
}

std::string WordSearchBehavior::GetLevelForTracking() {
    const WordSearchController* controller = WordSearchController::Instance();
    if (!controller || !controller->ActiveLevel)
        return "None";
    // Level 4 of chapter 3 reads "3-4".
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

// Finds the remaining words through the controller's normal selection path, so finding the last
// one also pays, saves progress and advances the player as in real play. The debug panel is hidden
// even when no controller exists.
void WordSearchBehavior::Hack_CompleteLevelBehavior() {
    if (WordSearchController* controller = WordSearchController::Instance())
        controller->HighlightWordDebugCheat(true, false);
    Port<DebugConsolePort>::get().hidePanel();
}

void WordSearchBehavior::AppendGameLevelInfo(std::string& builder) {
    WordSearchController* controller = WordSearchController::Instance();
    if (!controller || !controller->ActiveLevel)
        return;
    const WordSearch::LevelInfo& level = *controller->ActiveLevel;
    SKRDataParser& source = *SKRDataParser::Instance();
    builder += fmt::format("Level: <color=#D5CF01><b>{}</b></color>  <color=#444444>[{}]</color>\n", level.name,
                           level.levelIndex);
    builder += fmt::format("Chapter: <color=#55CF88>{}</color>\n", level.chapter);
    builder += fmt::format("Category: \"<color=#00FF00>{}</color>\"\n", level.category);
    builder += fmt::format("Grid Size: <color=#11CFDD>{0}x{0}</color>\n", level.GridSize());
    builder += fmt::format("Desired Grid Size: <color=#11CFDD>{}</color>\n", source.DebugDynamicGridSize());
    builder += fmt::format("Words: <color=#F2644D>{}\n</color>\n\n", PrettyPrint::printJSON(engine::Json(level.words)));
    builder +=
        fmt::format("Latest Unlocked Level Index: <color=#D5CF01>{}</color> <i>(Player Level)</i>\n", PlayerLevel());
    builder += source.DebugUsedCategories() + "\n\n";
    // The level stored on the player is preferred, as in the controller's own hidden word lookup,
    // so that the text describes the same record the board used.
    const int playerLevel = App::Player() ? App::Player()->level() : PlayerLevel();
    // Must come before the record lookup: GetHiddenWords returns nothing at or below
    // MaxMysteryLevel, where the count comes from the level's own data instead.
    if (playerLevel <= WordSearchController::MaxMysteryLevel) {
        builder += fmt::format("\n{} mystery words from predefined data", level.mysteryWords);
        return;
    }
    const auto record = controller->GetHiddenWords(playerLevel);
    if (!record) {
        builder += "\nNo Mystery Word data on this level";
        return;
    }
    const int total = record->getTotalMysteryWordIncrease(*GameEcon::skrMaxMysteryWordQuantity);
    builder += fmt::format("\n{} base hidden words {} increment applied for a total of {} hidden words",
                           record->myInfo.hiddenWords, record->myIncrement, total);
    builder += fmt::format("\n{} grid size deviation", record->myInfo.gridSizeDeviation);
    builder += fmt::format("\nNext level will contain additional mystery words because of  this players bucket: {}",
                           source.MysteryWordIncrement() ? "True" : "False");
}

std::vector<HelpPage> WordSearchBehavior::HowToPlayPages() {
    const auto sample = [](std::vector<std::string> rows, int highlightRow) {
        // Captures the rows by value, because the drawing function is stored in the page and runs
        // after sample has returned.
        return [rows, highlightRow](engine::Node& picture) {
            const float cell = 92;
            // Centres the rows on zero: three rows give (3 - 1) / 2 * 92 = 92, so they sit at 92,
            // 0 and -92. Columns are centred for five letters, from -184 to 184.
            const float top = (static_cast<float>(rows.size()) - 1) / 2 * cell;
            // Drawn before the letters so that the plate lies behind them.
            look::plate(picture, look::at(0, top - highlightRow * cell, {cell * 4.6f, cell * 0.8f}), look::kFestive[0],
                        cell * 0.4f);
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (std::size_t c = 0; c < rows[r].size(); ++c)
                    look::label(
                        picture,
                        look::at((static_cast<float>(c) - 2) * cell, top - static_cast<float>(r) * cell, {cell, cell}),
                        look::literal(std::string(1, rows[r][c])), 60, look::theme().ink);
        };
    };
    return {{"help_word_search_drag", "Drag across the letters of a word, in any of eight directions.",
             sample({"QZRTX", "HORSE", "LMUVA"}, 1)},
            {"help_word_search_hidden", "Some words are hidden: each dash is a letter. The hint shows one more letter.",
             sample({"FOXBA", "DEERW", "KOWLT"}, 1)}};
}

bool WordSearchBehavior::RestartAwardedLevel() {
    if (WordSearchController* controller = WordSearchController::Instance())
        controller->StartLatestLevel();
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(UIScreenController::GameScreenId);
    return false;
}
