/*
 * Turns the shell's requests into calls on the word-building game and collects the texts the shell
 * shows or tracks. Starting play puts up the game screen, makes the chapter mode current and
 * starts its level, while hint clicks go straight to whichever mode is current. All state stays
 * with the controller, its modes and the level data parser. The small mode() helper is the usual
 * way in, so callers check for null.
 */
#include "games/wordbuild/play/BrickwiseBehavior.h"

#include "core/ports/DebugConsolePort.h"
#include "core/ports/PlayModePort.h"
#include "core/text/Localization.h"
#include "core/util/PrettyPrint.h"
#include "engine/values/Text.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "ui/look/Look.h"
#include "ui/screens/UIScreenController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace Brickwise;

namespace {

// Null only when there is no controller; with one, CurrentGameMode creates the mode on first use,
// so even asking for a count may create it.
BKWGameMode* mode() {
    BrickwiseController* controller = BrickwiseController::Instance();
    return controller ? &controller->CurrentGameMode() : nullptr;
}

} // namespace

void BrickwiseBehavior::PlayGame() {
    WildWeekedOnContinue();
}

void BrickwiseBehavior::WildWeekedOnContinue() {
    // Already on the board: it goes on as it is, and nothing subscribes twice.
    if (CurrentScreenId() == UIScreenController::GameScreenId)
        if (const BKWGameMode* current = mode();
            current && current->CurrentLevelState() != BKWGameMode::LevelState::None)
            return;
    // The screen goes up before the level starts, because the mode listens to the board's events
    // only while the game screen is shown.
    ShowScreen(UIScreenController::GameScreenId);
    if (BrickwiseController* controller = BrickwiseController::Instance()) {
        // The type is set first, as StartLatestLevel goes to whichever mode is current at that
        // moment.
        controller->currentType = BKWGameType::ChapterMode;
        controller->StartLatestLevel();
    }
}

void BrickwiseBehavior::OnClick_UseHint() {
    if (BKWGameMode* current = mode())
        current->OnFreeHintClicked();
}

void BrickwiseBehavior::OnClick_UseMegaHint() {
    if (BKWGameMode* current = mode())
        current->OnFreeMegaHintClicked();
}

// Passing true makes the picker hint a free one, as with the other two hints here.
void BrickwiseBehavior::OnClick_UsePickerHint() {
    if (BKWGameMode* current = mode())
        current->OnPickerHintClicked(true);
}

int BrickwiseBehavior::GetHintsUsed() {
    const BKWGameMode* current = mode();
    return current ? current->hintsUsed : 0;
}

std::string BrickwiseBehavior::GetLevelForTracking() {
    // A challenge under way takes precedence: its own stage is reported, and the player's level is
    // not looked at.
    if (Port<PlayModePort>::get().playingChallenge())
        return Port<PlayModePort>::get().stageForTracking();
    const int level = PlayerLevel();
    // Levels past the predefined ones have no stored definition, so chapter and slot are computed
    // from the number. A predefined level is looked up, and one that is not found gives "unknown".
    if (level > NUM_PREDEFINED_LEVELS)
        return fmt::format("{}-{}", generatedChapter(level), generatedSlot(level));
    const auto predefined = BKWDataParser::Instance()->GetPredefinedLevel(level);
    return predefined ? fmt::format("{}-{}", predefined->chapter, predefined->levelInChapter) : "unknown";
}

std::string BrickwiseBehavior::GetLevelNameForTracking() {
    return Port<PlayModePort>::get().playingChallenge() ? Port<PlayModePort>::get().levelForTracking() : "";
}

std::string BrickwiseBehavior::StoreBonusAmountText(engine::Decimal bonusFraction) {
    // A fraction of 0.25 gives "25% FREE" in the fallback text. Exact halves go to the even
    // number, so 0.125 becomes 12.5 and then 12.
    const int percent = engine::roundHalfEven(bonusFraction.toDouble() * 100);
    return Localization::Format(Localization::Localize("#_pct_free_upper", "{0}% FREE"), {std::to_string(percent)});
}

std::string BrickwiseBehavior::DebugChapterName() {
    BKWDataParser* source = BKWDataParser::Instance();
    const int chapter = source->GetChapterForPlayerLevel(PlayerLevel());
    return fmt::format("<b>{}</b> <color=#666666> (1 - {})</color>", chapter, source->GetLastLevelInChapter(chapter));
}

void BrickwiseBehavior::AppendGameLevelInfo(std::string& builder) {
    // With no mode or no active level the builder is left untouched, which also protects the
    // dereference below.
    const BKWGameMode* current = mode();
    if (!current || !current->ActiveLevel())
        return;
    const LevelData& level = *current->ActiveLevel();
    BKWDataParser* source = BKWDataParser::Instance();
    builder += fmt::format("Level: <b>{}</b>\n\n", level.level);
    builder += fmt::format("Chapter: <b>{}</b>\n\n", level.chapter);
    builder += fmt::format("Category: <b>{}</b>\n\n", level.category);
    builder += fmt::format("Chpt Difficulty: <b>{}</b>\n\n", source->LevelDifficulty());
    builder += fmt::format("Chpt Given Ltrs: <b>{}</b>\n\n",
                           PrettyPrint::printJSON(engine::Json(source->ChapterGivenLetters())));
    std::string answers;
    // Each word is followed by a comma, the last one included: CAT and DOG give "CAT,DOG,".
    for (const std::string& word : level.words)
        answers += word + ",";
    builder += fmt::format("Answers: <color=#F2240D>{}</color>\n", answers);
}

void BrickwiseBehavior::Hack_CompleteLevelBehavior() {
    // Runs the current mode's OnVictory directly, whatever the board looks like. The debug panel
    // is hidden even when there is no controller.
    if (BrickwiseController* controller = BrickwiseController::Instance())
        controller->Hack_CompleteLevel();
    Port<DebugConsolePort>::get().hidePanel();
}

std::vector<HelpPage> BrickwiseBehavior::HowToPlayPages() {
    // The returned function draws the picture later, after this call has ended, so it holds its
    // own copies of the words and of the lit position.
    const auto rows = [](std::vector<std::string> words, int lit) {
        return [words, lit](engine::Node& picture) {
            const float cell = 100;
            for (std::size_t r = 0; r < words.size(); ++r)
                for (std::size_t c = 0; c < words[r].size(); ++c) {
                    // Centres the letters on 0 at 110 units apart: a two-letter word gets x = -55
                    // and 55. Rows are 130 apart with the first on top, so two rows get y = 65 and
                    // -65.
                    const float x = (static_cast<float>(c) - static_cast<float>(words[r].size() - 1) / 2) * cell * 1.1f;
                    const float y = (static_cast<float>(words.size() - 1) / 2 - static_cast<float>(r)) * cell * 1.3f;
                    look::Tile& tile = look::tile(picture, look::at(x, y, {cell, cell}), std::string(1, words[r][c]));
                    // The lit tile is numbered row * 10 + column: 0 is the first letter of the top
                    // row, 11 the second letter of the second row, and -1 matches none. This holds
                    // for words of up to ten letters.
                    tile.setSelected(static_cast<int>(r * 10 + c) == lit);
                }
        };
    };
    return {{"bkw_help_swap", "Swap two tiles: tap one and then the other, or drag one onto the other.",
             rows({"OE", "TB"}, 0)},
            {"bkw_help_rows", "Every row spells a word. A row that spells another real word is an extra word.",
             rows({"CAT", "DOG"}, -1)}};
}

// Goes the same way as PlayGame, so a level already on the board carries on; the result is false
// either way.
bool BrickwiseBehavior::RestartAwardedLevel() {
    WildWeekedOnContinue();
    return false;
}
