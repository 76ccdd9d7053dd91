/*
 * Passes the shell's calls on to the ChainletController and keeps no state of its own. Without a
 * controller the actions do nothing and the queries answer 0, false or "None", so the shell may
 * ask at any time. AppendGameLevelInfo draws its figures from CHLDataParser instead, and
 * HowToPlayPages needs neither.
 */
#include "games/crossword/play/ChainletBehavior.h"

#include "core/economy/GameEcon.h"
#include "core/text/Localization.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "games/crossword/play/ChainletController.h"
#include "ui/look/Look.h"

#include <fmt/format.h>

using Chainlet::ChainletController;
using Chainlet::CrosswordGameState;

void ChainletBehavior::PlayGame() {
    if (ChainletController* controller = ChainletController::Instance())
        controller->PlayGame();
}

void ChainletBehavior::WildWeekedOnContinue() {
    PlayGame();
}

// The result of GiveHint is dropped: when no level is playable, nothing happens and the shell is
// not told.
void ChainletBehavior::OnClick_UseHint() {
    if (ChainletController* controller = ChainletController::Instance())
        controller->GiveHint();
}

int ChainletBehavior::GetHintsUsed() {
    const ChainletController* controller = ChainletController::Instance();
    return controller ? controller->hintsUsed : 0;
}

// True from the moment a level begins to be built until the controller leaves Generating, which is
// when StartLevel has filled the board or given up.
bool ChainletBehavior::WaitForGenerationBeforeGamePopups() {
    const ChainletController* controller = ChainletController::Instance();
    return controller && controller->gameState == CrosswordGameState::Generating;
}

// Chapter and place joined by a dash, such as "12-5". CurrentLevel is empty after a level is
// completed and until the next one begins, and the answer is then "None".
std::string ChainletBehavior::GetLevelForTracking() {
    const ChainletController* controller = ChainletController::Instance();
    if (!controller || !controller->CurrentLevel)
        return "None";
    return fmt::format("{}-{}", controller->CurrentLevel->Chapter, controller->CurrentLevel->LevelInChapter);
}

// The first required word serves as the level's name. A generated level has no words while it is
// being built, so the list is checked before front(), which is undefined on an empty one.
std::string ChainletBehavior::GetLevelNameForTracking() {
    const ChainletController* controller = ChainletController::Instance();
    if (!controller || !controller->CurrentLevel || controller->CurrentLevel->FixedRequiredWords.empty())
        return "None";
    return controller->CurrentLevel->FixedRequiredWords.front();
}

// A fraction of 0.25 gives "25% FREE" with the English pattern, and 0.125 gives 12, as an exact
// half goes to the even neighbour. The pattern is looked up at run time, hence fmt::runtime; a
// translation must keep valid braces, since fmt throws on a malformed pattern.
std::string ChainletBehavior::StoreBonusAmountText(engine::Decimal bonusFraction) {
    const double percent = bonusFraction.toDouble() * 100;
    return fmt::format(fmt::runtime(Localization::Localize("#_pct_free_upper", "{0}% FREE")),
                       Chainlet::roundHalfEven(percent));
}

// Appends to what the builder already holds. CHLDataParser must exist by now, as its instance is
// dereferenced unchecked.
void ChainletBehavior::AppendGameLevelInfo(std::string& builder) {
    CHLDataParser& source = *CHLDataParser::Instance();
    const int level = PlayerLevel();
    builder += fmt::format("Level: <b>{}</b>\n", level);
    builder += fmt::format("Chapter: <b>{}</b>\n", source.GetCurrentChapter());
    builder += fmt::format("Chapter Starting Level: <b>{}</b>\n", source.GetCurrentChapterFirstLevel());
    builder += fmt::format("Chapter Ending Level: <b>{}</b>\n\n", source.GetCurrentChapterLastLevel());
    builder += fmt::format("Total Hints Used: <b>{}</b>\n\n", source.DebugHintsThisChapter());
    // The figures below describe how a generated level was shaped, so predefined levels end here.
    if (level <= Chainlet::kMaxPredefinedLevels)
        return;
    const Chainlet::CHLLevel d = source.GetLevelDefinition(level);
    const float desired = source.Debug_GetCurrentDesiredRequiredWords(d.LevelInChapter);
    // Shows the number before and after rounding, so 5.5 appears with 6 beside it. No floor of 1
    // is applied here, unlike in PlayerVars::requiredWords.
    builder += fmt::format("Num Req Words: <b>{}</b> (Rounded: <b>{}</b>)\n", Chainlet::shortNumber(desired),
                           Chainlet::roundHalfEven(desired));
    builder += fmt::format("Desired # Req Words: <b>{}</b> (Base: <b>{}</b>)\n",
                           Chainlet::shortNumber(source.Debug_GetDesiredRequiredWords()),
                           Chainlet::shortNumber(*GameEcon::plvDesiredNumReqWordsBase));
    builder += fmt::format("Desired Req Words Deviations: <b>{}</b>\n",
                           Chainlet::shortNumber(source.Debug_GetRequiredWordsDeviation(d.LevelInChapter)));
    builder += fmt::format("Desired # Req Words Increment: <b>{}</b>\n",
                           Chainlet::shortNumber(source.Debug_GetRequiredWordsTotalIncrement()));
    builder += fmt::format("# Extra Words: <b>{}</b>\n", d.NumExtraWords);
    builder += fmt::format("# Word Length Values: <b>{}</b>\n", d.NumWordLengths);
}

// Runs the same completion as a finished board, so the level really advances and a chapter's end
// is really paid.
void ChainletBehavior::Hack_CompleteLevelBehavior() {
    if (ChainletController* controller = ChainletController::Instance())
        controller->Hack_CompleteLevel();
}

std::vector<HelpPage> ChainletBehavior::HowToPlayPages() {
    // Draws CAT across and CAR down, sharing the C. Cells are centred on the picture: columns lie
    // at x -96, 0 and 96, and rows run from y 96 down to -96. Both pages use the same drawing,
    // which captures nothing.
    const auto sample = [](engine::Node& picture) {
        const float cell = 96;
        // Each row needs its three characters, blanks included, because the loops read rows[r][c]
        // for every column.
        const char* rows[] = {"CAT", "A  ", "R  "};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r][c] != ' ')
                    look::tile(picture,
                               look::at((static_cast<float>(c) - 1) * cell, (1 - static_cast<float>(r)) * cell,
                                        {cell * 0.92f, cell * 0.92f}),
                               std::string(1, rows[r][c]));
    };
    return {{"chl_help_drag", "Drag each word from the bank onto the board where its letters fit.", sample},
            {"chl_help_tap", "Tap a placed word to send it back. A hint shows one letter.", sample}};
}

// Skipping to the level the player is already on leaves the number alone but discards the saved
// level, its letters and its hint count. The answer is false whether or not a controller was there
// to do it.
bool ChainletBehavior::RestartAwardedLevel() {
    if (ChainletController* controller = ChainletController::Instance())
        controller->SkipToLevel(PlayerLevel());
    return false;
}
