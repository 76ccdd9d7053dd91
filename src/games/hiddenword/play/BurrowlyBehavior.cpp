/*
 * Answers the shell's requests for the hidden-word game by asking the controller for the level in
 * play and the level source for chapter data. The controller may not exist yet, so the methods
 * test for it and fall back to a neutral answer. Tracking asks the play mode first, because a
 * daily challenge has names of its own, then the level in play, then the level table.
 */
#include "games/hiddenword/play/BurrowlyBehavior.h"

#include "core/ports/DebugConsolePort.h"
#include "core/ports/PlayModePort.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/views/GameViews.h"
#include "ui/look/Look.h"
#include "ui/screens/UIScreenController.h"

#include <fmt/format.h>

using Burrowly::BurrowlyController;
using Burrowly::BWDataParser;

namespace {

void show(const char* screen) {
    SingleScreenBehavior::ShowScreen(screen);
}

} // namespace

std::string BurrowlyBehavior::DebugChapterName() {
    const BurrowlyController* play = BurrowlyController::Instance();
    BWDataParser& source = *BWDataParser::Instance();
    // Without a controller, or for a level the table does not hold, the chapter is 0.
    const int chapter = play ? play->GetChapterFromLevel(PlayerLevel()) : 0;
    return fmt::format("<b>{}</b> <color=#666666> ({} - {})</color>", chapter, source.GetFirstLevelInChapter(chapter),
                       source.GetLastLevelInChapter(chapter));
}

// Appends to the text it is given and leaves what is there. The level is taken by non-const
// reference because letterPool may have to draw the pool on this read.
void BurrowlyBehavior::AppendGameLevelInfo(std::string& builder) {
    BurrowlyController* play = BurrowlyController::Instance();
    if (!play || !play->CurrentLevel) {
        builder += "No CurrentLevel";
        return;
    }
    Burrowly::LevelInfo& level = *play->CurrentLevel;
    builder += fmt::format("Level: <color=#D5CF01><b>{}</b></color>\n", level.name);
    builder += fmt::format("Chapter: <color=#55CF88>{}</color>\n", level.chapter);
    builder += fmt::format("Size: <color=#11CFDD>{}</color>\n", level.word.size());
    builder += fmt::format("Word: <color=#F2644D>{}\n</color>", level.word);
    builder += fmt::format("Letters: <color=#11641D>{}</color>\n\n", level.letterPool());
    builder += fmt::format("Free Letters: <color=#12644D>{}\n</color>\n\n", level.givenLetters);
    // The adaptive variables shape generated levels alone, so they are left out up to level 120.
    if (PlayerLevel() > BWDataParser::MaxPredefinedLevels)
        builder += "Level Gen Vars:\n" + BWDataParser::Instance()->Debug_GetPlayerVarsDump();
}

void BurrowlyBehavior::OnClick_UseHint() {
    if (BurrowlyController* play = BurrowlyController::Instance())
        play->GiveHint();
}

std::string BurrowlyBehavior::GetLevelNameForTracking() {
    if (Port<PlayModePort>::get().playingChallenge())
        return Port<PlayModePort>::get().levelForTracking();
    const BurrowlyController* play = BurrowlyController::Instance();
    // The level in play comes before the player's level, since a practice level has a word that
    // the table's entry for the player does not describe.
    if (play && play->CurrentLevel)
        return play->CurrentLevel->word;
    if (const Burrowly::LevelInfo* level = play ? play->GetLevelInfoFromLevel(PlayerLevel()) : nullptr)
        return level->word;
    return "unknown";
}

std::string BurrowlyBehavior::GetLevelForTracking() {
    if (Port<PlayModePort>::get().playingChallenge())
        return Port<PlayModePort>::get().stageForTracking();
    const BurrowlyController* play = BurrowlyController::Instance();
    const Burrowly::LevelInfo* level = play && play->CurrentLevel ? play->CurrentLevel.get()
                                       : play                     ? play->GetLevelInfoFromLevel(PlayerLevel())
                                                                  : nullptr;
    // Generated level 145 is reported as "12-4": chapter 12, slot 4.
    return level ? fmt::format("{}-{}", level->chapter, level->levelChapterIndex) : "unknown";
}

void BurrowlyBehavior::OnClickHome() {
    if (BurrowlyController* play = BurrowlyController::Instance())
        play->Save();
    // Clearing the mode here makes the next PlayGame look for the progression's level. The save
    // above is not affected, because its file is chosen by the controller's own mark on the level
    // in play.
    Port<PlayModePort>::get().setPlayingChallenge(false);
    SingleScreenBehavior::OnClickHome();
}

void BurrowlyBehavior::SaveAllLevelsForCurrentGame(const engine::Json& response) {
    BWDataParser::Instance()->SaveWorldData(response);
}

// Solving goes through the input view, so nothing is solved when that view is absent. The debug
// panel closes in either case.
void BurrowlyBehavior::Hack_CompleteLevelBehavior() {
    if (BurrowlyController* play = BurrowlyController::Instance(); play && play->inputWord)
        play->inputWord->SolveCurrentWord();
    Port<DebugConsolePort>::get().hidePanel();
}

void BurrowlyBehavior::LoadScene(SceneType sceneToLoad) {
    // Any scene other than Game leads to the main screen.
    show(sceneToLoad == SceneType::Game ? UIScreenController::GameScreenId : UIScreenController::MainScreenId);
}

void BurrowlyBehavior::PlayGame() {
    if (BurrowlyController* play = BurrowlyController::Instance())
        play->PlayGame();
}

int BurrowlyBehavior::GetHintsUsed() {
    const BurrowlyController* play = BurrowlyController::Instance();
    return play ? play->hintsUsed : 0;
}

bool BurrowlyBehavior::RestartAwardedLevel() {
    if (BurrowlyController* play = BurrowlyController::Instance()) {
        // Starts the level from the beginning instead of loading a save, and shows the screen
        // afterwards, when the level is set up.
        play->StartNewLevel(PlayerLevel());
        show(UIScreenController::GameScreenId);
    }
    return false;
}

std::vector<HelpPage> BurrowlyBehavior::HowToPlayPages() {
    // The drawing function runs after this method has returned, so it holds its own copies of the
    // guess and the marks. Marks are 2 for green, 1 for orange and 0 for a plain tile, and there
    // must be one for each letter of the guess.
    const auto sample = [](std::string guess, std::vector<int> marks) {
        return [guess, marks](engine::Node& picture) {
            const float cell = 120;
            for (std::size_t i = 0; i < guess.size(); ++i) {
                look::Tile& tile = look::tile(
                    picture,
                    look::at((static_cast<float>(i) - (guess.size() - 1) / 2.0f) * (cell + 14), 0, {cell, cell}),
                    std::string(1, guess[i]));
                if (marks[i] == 2)
                    tile.setColors(engine::Color::hex(0x6CC46E), engine::Color::hex(0x3F8E47));
                else if (marks[i] == 1)
                    tile.setColors(engine::Color::hex(0xFFB957), engine::Color::hex(0xC9822A));
            }
        };
    };
    return {{"help_brw_guess", "Guess the hidden word with real words of its length.", sample("DOOR", {0, 0, 0, 0})},
            {"help_brw_colors",
             "Green: the right letter in the right place. Orange: in the word, elsewhere. Dark keys are not in it.",
             sample("ROAD", {1, 2, 0, 0})}};
}
