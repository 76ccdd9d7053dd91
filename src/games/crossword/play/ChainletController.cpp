/*
 * Carries a level from its definition through building, play and completion. PlayGame restores the
 * saved level or asks CHLDataParser for a definition; a routine then builds it over several
 * frames, saves it and hands it to the Grid, whose OnGameComplete leads to OnLevelComplete, and
 * that starts building the next level ahead. Routines outlive the call that started them, so each
 * checks after waiting that it is still wanted: by generationRequest and CurrentLevel for the
 * level in hand, by the pointer ahead for the next one. The saved level and the saved letters are
 * stored apart and must not come from different boards.
 */
#include "games/crossword/play/ChainletController.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "shell/frame/LevelRoad.h"
#include "ui/screens/UIScreenController.h"

#include <fmt/format.h>
#include <map>
#include <nlohmann/json.hpp>

namespace Chainlet {
namespace {

// Without a behavior the level reads as 1, and setPlayerLevel does nothing.
int playerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

void setPlayerLevel(int level) {
    if (GameBehavior* behavior = App::getBehavior())
        behavior->SetPlayerLevel(level);
}

} // namespace

// The grid must be set by now: without it nothing is connected, and finishing the board would not
// reach OnLevelComplete.
void ChainletController::onCreate() {
    if (Grid* grid = XwordGrid.get())
        grid->OnGameComplete.connect(this, [this] { OnLevelComplete(); });
}

// Stops both kinds of routine at their next check: the raised number ends GenerateForCurrentLevel,
// and the emptied pointer ends PrepareNextLevel, which compares it with its own copy.
void ChainletController::onDestroy() {
    ++generationRequest;
    ahead.reset();
}

void ChainletController::PlayGame() {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(UIScreenController::GameScreenId, false, true);
    // A crossword still being built goes on being built: a second routine would share its generator.
    if (gameState == CrosswordGameState::Generating)
        return;
    LoadAndBeginLevel();
}

void ChainletController::LoadAndBeginLevel() {
    Load();
    // Load leaves CurrentLevel alone when it finds no usable save, so a level already held in
    // memory is also taken up again here. It is passed by value, which lets BeginGeneratingLevel
    // overwrite CurrentLevel.
    if (CurrentLevel) {
        BeginGeneratingLevel(*CurrentLevel);
        return;
    }
    if (gameState == CrosswordGameState::Playable)
        return;
    // A new definition begins: letters saved for any other board must not land on this one.
    Grid::ClearCurrentProgress();
    BeginGeneratingLevel(CHLDataParser::Instance()->GetLevelDefinition(playerLevel()));
}

// The parameter is copied into asked and then moved into level, so asked must be declared before
// level: members are initialised in declaration order, whatever is written here. The generation
// completes level in place through a reference, which is why a Preparation must stay where it was
// built and is shared by pointer. The untouched asked is what BeginGeneratingLevel compares later.
ChainletController::Preparation::Preparation(CHLLevel asked, engine::Random& random, GenerationBudget budget,
                                             std::function<double()> clock)
    : asked(asked), level(std::move(asked)), language(puzzles::language()),
      generation(
          level,
          [](int length) -> const std::vector<std::string>& {
              // The lambda's return type is spelled out because a deduced one would copy the list,
              // and the reference handed to the generation would then dangle.
              return CHLDataParser::Instance()->GetWordsOfLength(length);
          },
          random, budget, std::move(clock)) {}

// Replaces whichever build is under way, since the raised request number makes the older routine
// give up at its next check.
void ChainletController::BeginGeneratingLevel(CHLLevel levelInfo) {
    // The crossword built ahead is this level's only when the level is asked for as it was then, in the same
    // language; otherwise it is dropped and the level is built afresh.
    std::shared_ptr<Preparation> preparation = std::exchange(ahead, nullptr);
    // Compared as serialized text, so a difference in any field that Serialize writes drops the
    // prepared crossword. One that is only partly built is taken over too and continues from where
    // it stands.
    if (!preparation || preparation->language != puzzles::language() ||
        preparation->asked.Serialize() != levelInfo.Serialize())
        preparation = std::make_shared<Preparation>(levelInfo, engine::random(), budget, generationClock);
    gameState = CrosswordGameState::Generating;
    CurrentLevel = std::move(levelInfo);
    // Announced after CurrentLevel is replaced, so that a listener reading it finds the new level
    // and not the one before.
    SetCurrentGameState(CrosswordGameState::Generating);
    generationFrames = 0;
    start(GenerateForCurrentLevel(++generationRequest, std::move(preparation)));
}

// The parameters are taken by value because the routine outlives its caller: its own shared
// pointer keeps the Preparation, and so the generation reference, alive between frames.
engine::Routine ChainletController::GenerateForCurrentLevel(int request, std::shared_ptr<Preparation> preparation) {
    LevelGeneration& generation = preparation->generation;
    // Noted before the first step, to tell a crossword finished ahead from one finished here. The
    // former is laid out at once, without the extra frame below.
    const bool built = generation.done();
    while (!generation.step()) {
        co_await engine::nextFrame();
        ++generationFrames;
        // A later level took over, or the level was dropped: this one's work is of no use any more.
        if (request != generationRequest || !CurrentLevel)
            co_return;
    }
    // A frame that built part of the crossword leaves laying it out to the next.
    if (!built && generation.tries() > 0) {
        co_await engine::nextFrame();
        ++generationFrames;
        if (request != generationRequest || !CurrentLevel)
            co_return;
    }
    // Until now CurrentLevel held the level as asked for. The completed one must replace it before
    // Save and StartLevel, which both read CurrentLevel.
    CurrentLevel = preparation->level;
    // Saved even when nothing was filled in, so that a restart finds the level its saved letters belong to.
    Save();
    StartLevel();
}

// Must follow LevelCompleted, because the definition is asked for at the player's new level.
// During a chapter test nothing is prepared, as that routine does its own building.
void ChainletController::prepareNextLevel() {
    ahead.reset();
    if (testChapterGen)
        return;
    CHLLevel next = CHLDataParser::Instance()->GetLevelDefinition(playerLevel());
    // A level from the files is ready at once.
    if (!next.FixedRequiredWords.empty())
        return;
    ahead = std::make_shared<Preparation>(std::move(next), engine::random(), budget, generationClock);
    start(PrepareNextLevel(ahead));
}

engine::Routine ChainletController::PrepareNextLevel(std::shared_ptr<Preparation> preparation) {
    // Not in the frame that completes the level, which has work enough.
    co_await engine::nextFrame();
    // Ownership is checked before each step. Once BeginGeneratingLevel has taken the Preparation,
    // ahead is null and this routine stops, so two routines do not step the same generation.
    while (preparation == ahead && !preparation->generation.step())
        co_await engine::nextFrame();
}

// A word without a readable placement is logged and left out, so the result can be shorter than
// the word list.
std::vector<Field> levelFields(const CHLLevel& level) {
    std::vector<Field> fields;
    for (std::size_t i = 0; i < level.FixedRequiredWords.size(); ++i) {
        const auto place =
            i < level.FixedWordPositions.size() ? readPlacement(level.FixedWordPositions[i]) : std::nullopt;
        if (!place) {
            engine::logError(fmt::format("[ChainletController] Level {} has no placement for {}.", level.LevelIndex,
                                         level.FixedRequiredWords[i]));
            continue;
        }
        fields.emplace_back(Vector2Int{place->x, place->y},
                            place->direction == 0 ? Direction::HORIZONTAL : Direction::VERTICAL,
                            static_cast<int>(level.FixedRequiredWords[i].size()), level.FixedRequiredWords[i]);
    }
    return fields;
}

// Accepts a level whose words all lie inside the grid and agree wherever they cross. A level
// without words passes as well, so Load tests for that separately.
bool layoutHolds(const CHLLevel& level) {
    if (level.FixedRequiredWords.size() != level.FixedWordPositions.size())
        return false;
    std::map<std::pair<int, int>, char> letters;
    for (std::size_t i = 0; i < level.FixedRequiredWords.size(); ++i) {
        const std::string& word = level.FixedRequiredWords[i];
        const auto place = readPlacement(level.FixedWordPositions[i]);
        const int length = static_cast<int>(word.size());
        const bool across = place && place->direction == 0;
        // In a grid 12 wide, a word of 5 letters across may start at x 7 at most, filling 7 to 11,
        // while a word down may start at 11. The length is taken from the grid size and not added
        // to x, because a huge x read from a save could overflow the sum.
        if (!place || length == 0 || place->x < 0 || place->y < 0 ||
            place->x > level.GridWidth - (across ? length : 1) || place->y > level.GridHeight - (across ? 1 : length))
            return false;
        for (int k = 0; k < length; ++k) {
            const auto cell = across ? std::pair(place->x + k, place->y) : std::pair(place->x, place->y + k);
            // emplace keeps a letter already in the cell and reports that it was not fresh. CAT
            // across and CAR down may share their first cell; DOG down from that cell is refused.
            if (const auto [at, fresh] = letters.emplace(cell, word[static_cast<std::size_t>(k)]);
                !fresh && at->second != word[static_cast<std::size_t>(k)])
                return false;
        }
    }
    return true;
}

// Expects a completed level. The board is filled before onLevelStart and Playable are announced,
// so listeners find it in place.
void ChainletController::StartLevel() {
    if (!CurrentLevel || CurrentLevel->FixedRequiredWords.empty()) {
        engine::logError("[ChainletController] The level has no words to play.");
        SetCurrentGameState(CrosswordGameState::None);
        return;
    }
    const CHLLevel& level = *CurrentLevel;
    if (Grid* grid = XwordGrid.get())
        grid->Generate(level.FixedRequiredWords, levelFields(level), level.GridWidth, level.GridHeight,
                       level.ExtraWords);
    onLevelStart.emit();
    SetCurrentGameState(CrosswordGameState::Playable);
    TrackLevelStart();
}

// Tracking comes first because it reads CurrentLevel, which is cleared below; afterwards the word
// total would be 0.
void ChainletController::OnLevelComplete() {
    TrackLevelComplete();
    CHLDataParser* source = CHLDataParser::Instance();
    source->LevelCompleted();
    // Paid in the frame that the level advances, so that leaving before the panel shows loses nothing.
    if (source->LevelJustCompleted == source->RecentChapterLastLevel)
        LevelRoad::pay(*GameEcon::ChapterClearedReward, "Chapter Complete");
    CurrentLevel.reset();
    // With the save gone, the next Load finds no level and asks for a new definition. hintsUsed
    // keeps its value until that Load reads the missing key as 0.
    engine::securePrefs().remove(puzzles::key(LevelSaveKey));
    engine::securePrefs().remove(puzzles::key(HintsUsedKey));
    SetCurrentGameState(CrosswordGameState::Completed);
    prepareNextLevel();
}

// The state is stored before the signal, so listeners that ask the controller see the new one. It
// is emitted even when unchanged, which BeginGeneratingLevel needs because it has already set
// gameState.
void ChainletController::SetCurrentGameState(CrosswordGameState state) {
    gameState = state;
    OnGameStateChanged.emit(state);
}

void ChainletController::Save() {
    if (!CurrentLevel)
        return;
    engine::securePrefs().setString(puzzles::key(LevelSaveKey), CurrentLevel->Serialize());
    engine::securePrefs().setInt(puzzles::key(HintsUsedKey), hintsUsed);
}

// Restores a level only if it has words and its layout holds. A damaged one is removed together
// with its letters, which would otherwise land on another board; an empty text is passed over
// without a log.
void ChainletController::Load() {
    if (engine::securePrefs().has(puzzles::key(LevelSaveKey))) {
        const std::string text = engine::securePrefs().getString(puzzles::key(LevelSaveKey));
        auto saved = CHLLevel::Deserialize(text);
        if (saved && !saved->FixedRequiredWords.empty() && layoutHolds(*saved)) {
            CurrentLevel = std::move(saved);
        } else if (!text.empty()) {
            engine::logError(fmt::format(
                "[ChainletController] The saved level of {} bytes is damaged or beyond the game's limits, and is "
                "set aside",
                text.size()));
            engine::securePrefs().remove(puzzles::key(LevelSaveKey));
            Grid::ClearCurrentProgress();
        }
    }
    hintsUsed = engine::securePrefs().getInt(puzzles::key(HintsUsedKey), 0);
}

// Gives nothing outside Playable. When the board has no letter to give, it returns before anything
// is counted or posted.
bool ChainletController::GiveHint() {
    Grid* grid = XwordGrid.get();
    if (!grid || gameState != CrosswordGameState::Playable)
        return false;
    // Counted before the letter goes in, since the letter may complete the level.
    if (grid->board.AddHint(engine::random()) == std::nullopt)
        return false;
    CHLDataParser::Instance()->UsedHint();
    Prefs::SetHasUsedHint(true);
    NotificationCenter::Post("OnHintUsed", this);
    ++hintsUsed;
    grid->AfterHint();
    return true;
}

void ChainletController::ResetLevel() {
    if (Grid* grid = XwordGrid.get()) {
        grid->ClearAllAnswers();
        // Stored at once, so that a rebuild of the board reads the emptied board back.
        grid->SaveCurrentProgress();
    }
}

// Ending in None matters to callers: PlayGame returns early while the state is Generating, so
// SkipToLevel and Hack_RestartLevel could not start a new level in the middle of a build without
// this.
void ChainletController::ClearPreviousGame() {
    SetCurrentGameState(CrosswordGameState::Transitioning);
    if (Grid* grid = XwordGrid.get())
        grid->ClearLevel();
    SetCurrentGameState(CrosswordGameState::None);
}

void ChainletController::SkipToLevel(int level) {
    setPlayerLevel(level);
    // The saved level and its letters belong to the level left behind.
    engine::securePrefs().remove(puzzles::key(LevelSaveKey));
    engine::securePrefs().remove(puzzles::key(HintsUsedKey));
    Grid::ClearCurrentProgress();
    // A build in progress for the level left behind sees the new number at its next frame and ends
    // without saving or starting anything.
    ++generationRequest;
    ClearPreviousGame();
    // Must come before PlayGame, since LoadAndBeginLevel would otherwise take up the old level
    // still held in memory.
    CurrentLevel.reset();
    hintsUsed = 0;
    PlayGame();
    if (Player* player = App::Player())
        player->SaveState();
}

// Any fraction of the cell size is cut off, and without a grid the answer is 0.
int ChainletController::GetGridCellSize() const {
    const Grid* grid = XwordGrid.get();
    return grid ? static_cast<int>(grid->CellSize()) : 0;
}

// Adds the counts in the definition, not the lengths of the word lists.
int ChainletController::GetTotalWordsForCurrentLevel() const {
    return CurrentLevel ? CurrentLevel->NumRequiredWords + CurrentLevel->NumExtraWords : 0;
}

// True on levels 1 and 2, and also when there is no behavior, as the level then reads as 1.
bool ChainletController::isFTUX() const {
    return playerLevel() < 3;
}

void ChainletController::Hack_CompleteLevel() {
    OnLevelComplete();
}

// Drops both the saved level and the one in memory, so that PlayGame starts from the definition
// again and does not restore the same board.
void ChainletController::Hack_RestartLevel() {
    if (Grid* grid = XwordGrid.get())
        grid->ClearAllAnswersIncludingHints();
    engine::securePrefs().remove(puzzles::key(LevelSaveKey));
    ++generationRequest;
    ClearPreviousGame();
    CurrentLevel.reset();
    PlayGame();
}

// Places at most one word per call, trying the remaining words in turn until the grid accepts one.
bool ChainletController::Hack_GiveWord() {
    Grid* grid = XwordGrid.get();
    if (!grid || gameState != CrosswordGameState::Playable)
        return false;
    const std::vector<std::string> remaining = grid->board.RemainingAnswers();
    for (const std::string& word : remaining) {
        const auto field = grid->board.GetField(word);
        if (!field)
            continue;
        // A field already filled with a valid answer is emptied first, to make room for the word
        // about to be placed.
        if (grid->board.IsFilled(*field) && grid->board.FilledWithValidAnswer(*field))
            grid->board.TakeOut(*field);
        if (grid->PlaceWord(word, *field))
            return true;
    }
    return false;
}

void ChainletController::Hack_GenerateChapterTest() {
    if (playerLevel() > kMaxPredefinedLevels && !testChapterGen)
        start(GenerateWholeChapter());
}

// Builds each level of the current chapter through the normal path, one after another, and logs
// how many words each got. "R: (7/8)" means 7 required words found where 8 were asked for.
engine::Routine ChainletController::GenerateWholeChapter() {
    testChapterGen = true;
    CHLDataParser* source = CHLDataParser::Instance();
    if (Grid* grid = XwordGrid.get())
        grid->suppressDeserializeError = true;
    std::string report;
    for (int i = source->GetCurrentChapterFirstLevel(); i <= source->GetCurrentChapterLastLevel(); ++i) {
        const CHLLevel asked = source->GetDynamicallyGeneratedLevel(i);
        BeginGeneratingLevel(asked);
        // BeginGeneratingLevel has set Generating before it returns, so this waits until
        // StartLevel moves the state on.
        while (gameState == CrosswordGameState::Generating)
            co_await engine::nextFrame();
        if (CurrentLevel)
            report += fmt::format("{} R: ({}/{}), X: ({}/{}), {} frames\n", i, CurrentLevel->FixedRequiredWords.size(),
                                  asked.NumRequiredWords, CurrentLevel->ExtraWords.size(), asked.NumExtraWords,
                                  generationFrames);
    }
    engine::logError("Chapter finished generating.\n" + report);
    testChapterGen = false;
    // Each tested level was saved over the player's own, so the save and letters are discarded
    // before the player's level is begun from its definition.
    engine::securePrefs().remove(puzzles::key(LevelSaveKey));
    Grid::ClearCurrentProgress();
    BeginGeneratingLevel(source->GetLevelDefinition(playerLevel()));
}

void ChainletController::onFrame() {
    // A testers' aid: it rebuilds the level in progress, so players never reach it.
    if (engine::input::keyPressed("B") && CompanyDevices::CompanyDevice())
        Hack_GenerateChapterTest();
}

void ChainletController::TrackLevelStart() {
    const Player* player = App::Player();
    LevelRoad::started({{"Current Lvl", Player::GetLevelForTracking()},
                        {"Current Lvl Name", Player::GetLevelNameForTracking()},
                        {"Coin Balance", player ? player->credits().toString() : "0"},
                        {"Total Words", GetTotalWordsForCurrentLevel()},
                        {"Daily Challenge", Port<PlayModePort>::get().playingChallenge()}});
}

// Must run while CurrentLevel is still set. "Words Completed" is the level's full total, also when
// Hack_CompleteLevel ends it early.
void ChainletController::TrackLevelComplete() {
    LevelRoad::completed({{"Current Lvl", Player::GetLevelForTracking()},
                          {"Current Lvl Name", Player::GetLevelNameForTracking()},
                          {"Hints Used", hintsUsed},
                          {"Words Completed", GetTotalWordsForCurrentLevel()},
                          {"Daily Challenge", Port<PlayModePort>::get().playingChallenge()}});
}

} // namespace Chainlet
