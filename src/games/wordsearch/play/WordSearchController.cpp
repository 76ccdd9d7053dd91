/*
 * Runs a word search from the choice of level to the reward for completing it, and holds the play
 * state that the letter grid and word list show. Starting a level clears that state and asks
 * BoardCreator for a board, which returns through a numbered callback, is sorted and becomes
 * active at the end of the frame. A selected line and a hint's last letter both go through
 * OnWordSelected and SetWordFound, which save the progress or, on the last word, delete the save
 * and advance the player. At startup the save is loaded before the views are initialised, and its
 * board is shown in onStart.
 */
#include "games/wordsearch/play/WordSearchController.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/text/WordSpelling.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "games/wordsearch/board/BoardCreator.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/play/SavedBoard.h"
#include "games/wordsearch/views/CharacterGrid.h"
#include "games/wordsearch/views/Screens.h"
#include "games/wordsearch/views/WSColorThemeManager.h"
#include "games/wordsearch/views/WordList.h"
#include "shell/frame/LevelRoad.h"
#include "ui/audio/WGAudioController.h"
#include "ui/ports/Popups.h"
#include "ui/screens/UIScreenController.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace WordSearch {
namespace {

constexpr const char* kMysteryWordData = "MysteryWordData";

WGSoundController* sounds() {
    return engine::findComponent<WGSoundController>();
}

void playGameSound(const char* id) {
    if (WGSoundController* controller = sounds())
        controller->PlayGameSpecificSound(id, 0);
}

// Falls back to 1 when no game behavior is registered, so the result can be used as a level to
// start.
int playerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

// Keeps just the two columns that the schedule functions take, in the order of the economy table.
std::vector<MysteryRow> mysteryTable() {
    std::vector<MysteryRow> rows;
    for (const MysteryLevelInfo& row : GameEcon::getMysteryLevelInfo())
        rows.push_back({row.gridSizeDeviation, row.hiddenWords});
    return rows;
}

} // namespace

// Order matters: the level table must be filled before LoadSave, which may write the saved level
// into it, and the default mode is chosen only afterwards, so that a restored selection wins.
void WordSearchController::InitMonoSingleton() {
    levelInfos.clear();
    // A placeholder for index 0, so that level n sits at levelInfos[n]. The log line below
    // subtracts it from the count.
    levelInfos.push_back(std::make_shared<LevelInfo>());
    SKRDataParser* source = SKRDataParser::Instance();
    for (int level = 1; level <= kMaxPredefinedLevels; ++level)
        levelInfos.push_back(std::make_shared<LevelInfo>(source->GetLevelDefinition(level)));
    engine::logInfo(fmt::format("[Loading Words] Complete. Found {} levels", levelInfos.size() - 1));
    LoadSave();
    if (!SelectedMode) {
        if (modeInfos.empty()) {
            engine::logError("[WordSearchController] There are no Mode Infos set in the inspector.");
            SelectedMode = ModeInfo{};
        } else {
            SelectedMode = modeInfos.front();
        }
    }
    if (CharacterGrid* grid = characterGrid.get())
        grid->Initialize();
    if (WordList* list = wordList.get())
        list->Initialize();
}

// Only LoadSave can have left an active board by now. Without one nothing starts here, and the
// first level waits for a StartLevel call.
void WordSearchController::onStart() {
    if (ActiveBoard && ActiveBoardState == BoardState::BoardActive)
        start(ActivateSavedBoard());
}

int WordSearchController::TimeLeftInSeconds() const {
    // Rounded up, so that 0.2 seconds left still reads 1 and the display reaches 0 only when the
    // time is really over.
    return static_cast<int>(std::ceil(TimeLeft));
}

// The placeholder at index 0 also passes, so callers that need a real level must rule out 0
// themselves, as StartLevel and LoadSave do.
bool WordSearchController::IsValidLevel(int levelIndex) const {
    return levelIndex >= 0 && levelIndex < static_cast<int>(levelInfos.size()) && levelInfos[levelIndex];
}

bool WordSearchController::IsWordFound(const std::string& word) const {
    return std::ranges::find(FoundWords, word) != FoundWords.end();
}

// The common path of both StartLevel overloads; a selected mode must be set before the call. All
// progress is wiped before the new board is requested, so nothing from the previous level can be
// counted towards it.
void WordSearchController::resetBoard(std::shared_ptr<LevelInfo> level) {
    FoundWords.clear();
    if (CharacterGrid* grid = characterGrid.get())
        grid->Clear();
    if (WordList* list = wordList.get())
        list->Clear();
    HintedWords.clear();
    HintsUsed = 0;
    freeHintUsed = false;
    ActiveLevel = std::move(level);
    // Copied rather than read live, so that SetSelectedMode during play affects the next board and
    // not the one in progress.
    ActiveMode = SelectedMode;
    // With no board, OnWordSelected and GiveHint refuse until the new one arrives.
    ActiveBoard.reset();
    ActiveSeqIndex = 0;
    if (IsTimedMode())
        TimeLeft = kTimedSeconds;
    CreateBoard(*ActiveLevel);
    // Chapters count from 1 and themes from 0, so chapter 1 takes theme 0.
    if (WSColorThemeManager* themes = WSColorThemeManager::Instance())
        themes->SetThemeByIndex(ActiveLevel->chapter - 1);
    TrackLevelStart();
}

void WordSearchController::StartLevel(int levelIndex) {
    if (!SelectedMode) {
        engine::logWarning("[WordSearchController] Started a level with no selected ModeInfo mode, using default.");
        SelectedMode = ModeInfo{};
    }
    // Level 0 or a negative number starts level 1, which also keeps the placeholder at index 0 out
    // of play. Levels from the table are shared, not copied, so words that LoadSave put back there
    // appear again; higher levels are asked from the source at each start.
    levelIndex = std::max(levelIndex, 1);
    std::shared_ptr<LevelInfo> level =
        levelIndex < kMaxPredefinedLevels && IsValidLevel(levelIndex)
            ? levelInfos[levelIndex]
            : std::make_shared<LevelInfo>(SKRDataParser::Instance()->GetLevelDefinition(levelIndex));
    resetBoard(std::move(level));
    if (CompanyDevices::CompanyDevice()) {
        const SKRDataParser& source = *SKRDataParser::Instance();
        Port<DebugConsolePort>::get().DisplayMessage(fmt::format("Desired Grid Size: {}\nHints This Chapter:{}",
                                                                 source.DebugDynamicGridSize(),
                                                                 source.DebugHintsThisChapter()),
                                                     3);
    }
}

// Takes a ready level as it is, with no clamping and no lookup in the table.
void WordSearchController::StartLevel(const DynamicSKRLevel& level) {
    if (!SelectedMode)
        SelectedMode = ModeInfo{};
    resetBoard(std::make_shared<LevelInfo>(level));
}

void WordSearchController::StartLatestLevel() {
    StartLevel(playerLevel());
}

// An index out of range is logged and leaves the previous selection in place.
void WordSearchController::SetSelectedMode(int modeIndex) {
    if (modeIndex >= 0 && modeIndex < static_cast<int>(modeInfos.size()))
        SelectedMode = modeInfos[modeIndex];
    else
        engine::logError(fmt::format("[WordSearchController] There is no mode {}.", modeIndex));
}

// The state is stored before the signal, so that listeners reading ActiveBoardState see the new
// value.
void WordSearchController::SetActiveBoardState(BoardState state) {
    ActiveBoardState = state;
    OnBoardStateChanged.emit();
}

// Returns before the board is usable: the result arrives in OnBoardCreated, and the state stays
// Generating until then.
void WordSearchController::CreateBoard(const LevelInfo& level) {
    BoardConfig config;
    config.rowSize = config.columnSize = level.GridSize();
    config.words = level.words;
    config.filterWords = filterWords;
    config.randomCharacters = randomCharacters;
    // Without an override the time limit that BoardConfig starts with is kept.
    if (generatorBudgetMilliseconds)
        config.algoTimeoutInMilliseconds = *generatorBudgetMilliseconds;
    SetActiveBoardState(BoardState::Generating);
    // Numbers the request so that a late result can be told apart. If request 4 is still running
    // when the level is restarted, boardRequest becomes 5 and the answer to 4 is dropped.
    const int request = ++boardRequest;
    // Tells the previous generator to stop. It keeps its own shared flag, and the new request gets
    // a fresh one, because resetting the old flag to false would take back the cancellation.
    if (boardCancelled)
        boardCancelled->store(true);
    boardCancelled = std::make_shared<std::atomic<bool>>(false);
    BoardCreator::CreateBoard(
        *this, std::move(config),
        [this, request](std::optional<Board> board) { OnBoardCreated(request, std::move(board)); },
        level.levelIndex % 10 == 0, boardCancelled);
}

void WordSearchController::OnBoardCreated(int request, std::optional<Board> board) {
    // Another level was started since this request, and that request now owns the state, so not
    // even a failure is reported here.
    if (request != boardRequest)
        return;
    // A board on which no word could be placed counts as a failure too, since there would be
    // nothing to find. ActiveBoard stays empty from resetBoard.
    if (!board || board->usedWords.empty()) {
        engine::logError("[WordSearchController] Failed to create board.");
        SetActiveBoardState(BoardState::None);
        return;
    }
    std::vector<std::string>& words = board->usedWords;
    // The order set here is more than display: in a sequential mode ActiveSeqIndex walks through
    // usedWords, so it is also the order in which words must be found. A missing mode is treated
    // as Random.
    switch (ActiveMode ? ActiveMode->sortType : ModeInfo::SortType::Random) {
    case ModeInfo::SortType::Random: engine::random().shuffle(words); break;
    case ModeInfo::SortType::Alphabetical: std::ranges::sort(words); break;
    case ModeInfo::SortType::Length:
        // Stable, so words of equal length keep the order they arrived in: HORSE, CAT, DOG becomes
        // CAT, DOG, HORSE.
        std::ranges::stable_sort(words, {}, [](const std::string& word) { return engine::length(word); });
        break;
    }
    // Shown at the end of the frame in which it arrived.
    start([](WordSearchController* self, int request, Board arrived) -> engine::Routine {
        // The lambda receives its data as parameters because those are copied into the coroutine's
        // frame, while captures would die with the temporary lambda at this wait. The request is
        // compared once more afterwards, since a new level may have been started before the frame
        // ended.
        co_await engine::endOfFrame();
        if (request == self->boardRequest)
            self->SetActiveBoard(std::move(arrived));
    }(this, request, std::move(*board)));
}

// Up to MaxMysteryLevel the count comes from the level's own data, above it from the stored
// schedule. A missing level or a missing record gives 0, which means no hidden words.
int WordSearchController::HiddenWordsForActiveLevel() {
    const int level = App::Player() ? App::Player()->level() : playerLevel();
    if (level <= MaxMysteryLevel)
        return ActiveLevel ? ActiveLevel->mysteryWords : 0;
    const auto record = GetHiddenWords(level);
    return record ? record->getTotalMysteryWordIncrease(*GameEcon::skrMaxMysteryWordQuantity) : 0;
}

// Shared by new and restored boards, so it must not touch found words, hints or the time left.
void WordSearchController::SetActiveBoard(Board board) {
    ActiveBoard = std::move(board);
    if (CharacterGrid* grid = characterGrid.get())
        grid->Setup(*ActiveBoard);
    const int hiddenWords = HiddenWordsForActiveLevel();
    // The popup is offered whenever a board has hidden words until SeenMysteryWordKey is set in
    // the preferences; this method only reads that key.
    if (hiddenWords > 0 && !engine::securePrefs().getBool(SeenMysteryWordKey, false))
        showPopup(engine::typeName<SKRMysteryWordPopup>());
    if (WordList* list = wordList.get())
        list->Setup(*ActiveBoard, hiddenWords);
    // Comes after the grid and list are set up, so that listeners find both views filled. It also
    // lets the countdown in onFrame begin.
    SetActiveBoardState(BoardState::BoardActive);
    playGameSound("StartBoard");
    if (debugPreHighlight)
        callLater(0.2f, [this] { DebugHighlightAll(); });
}

// The countdown runs only while a timed board is active and the game screen is in front, so time
// spent on another screen costs nothing.
void WordSearchController::onFrame() {
    if (!IsTimedMode() || ActiveBoardState != BoardState::BoardActive)
        return;
    const UIScreenController* screens = UIScreenController::Instance();
    if (!screens || screens->CurrentScreenId() != UIScreenController::GameScreenId)
        return;
    TimeLeft -= engine::clock::delta();
    // Leaving BoardActive also ends the countdown, as the check at the top then returns early.
    // Otherwise the fraction is the time to the next whole second: with 12.3 seconds left the
    // board wakes within 0.3.
    if (TimeLeft <= 0)
        SetActiveBoardState(BoardState::TimesUp);
    else
        // The clock shows the seconds: a still board wakes for the next.
        wakeWithin(std::fmod(TimeLeft, 1.0));
}

std::string WordSearchController::GetWord(Position start, Position end) const {
    return ActiveBoard ? ActiveBoard->lineText(start, end) : std::string{};
}

// Returns the normalised word when the line is accepted, and nothing when it leaves the board,
// repeats a found word or spells no wanted one. Accepting updates the progress at once, but
// highlighting the line is left to the caller.
std::optional<std::string> WordSearchController::OnWordSelected(Position start, Position end) {
    if (!ActiveBoard || !ActiveBoard->inside(start) || !ActiveBoard->inside(end))
        return std::nullopt;
    const std::string text = words::normalWord(GetWord(start, end));
    if (IsWordFound(text))
        return std::nullopt;
    const std::vector<std::string>& words = ActiveBoard->usedWords;
    // In a sequential mode just the word at ActiveSeqIndex counts; a later word from the list is
    // refused even when it is spelled correctly.
    if (IsSequentialMode()) {
        if (ActiveSeqIndex >= static_cast<int>(words.size()) || words[ActiveSeqIndex] != text)
            return std::nullopt;
    } else if (std::ranges::find(words, text) == words.end()) {
        return std::nullopt;
    }
    // The comparisons yield a step of -1, 0 or 1 for rows, then for columns. A line from row 2,
    // column 5 to row 2, column 1 gives 0 and -1. The placement describes the line actually
    // selected, which can differ from the generated one if the word occurs twice.
    const WordPlacement placement{text, start, (end.row > start.row) - (end.row < start.row),
                                  (end.col > start.col) - (end.col < start.col), ActiveBoard->IsWordStarred(text)};
    // Must precede SetWordFound, which saves the index; otherwise a restart would ask for the word
    // just found.
    if (IsSequentialMode())
        ++ActiveSeqIndex;
    SetWordFound(text, placement);
    return text;
}

// Requires an active board and a word not yet in FoundWords, both checked by OnWordSelected,
// because completion is judged by the length of that list.
void WordSearchController::SetWordFound(const std::string& word, const WordPlacement& placement) {
    FoundWords.push_back(word);
    // A found word needs no hint, and leaving it here would draw its hint again when the save is
    // loaded.
    HintedWords.erase(word);
    if (WordList* list = wordList.get())
        list->SetWordFound(word, false);
    // Looked up before the update below, because the hint was drawn from the placement held until
    // now, and the selected line may start elsewhere.
    if (const WordPlacement* placed = ActiveBoard->GetWordPlacement(word))
        if (CharacterGrid* grid = characterGrid.get())
            grid->ClearHints(placed->startingPosition, word);
    ActiveBoard->UpdateWordPlacement(placement);
    // Added before the save, so that the bonus survives a restart.
    if (IsTimedMode())
        TimeLeft += kSecondsPerWord;
    if (FoundWords.size() >= ActiveBoard->usedWords.size()) {
        // On the last word listeners are told while the state is still BoardActive. The save is
        // removed before completion is announced, so a finished board cannot come back.
        OnWordFound.emit();
        DeleteSave();
        SetActiveBoardState(BoardState::Completed);
        OnLevelComplete();
    } else {
        Save();
        OnWordFound.emit();
    }
}

void WordSearchController::OnLevelComplete() {
    // Paid with the level's advance, in the same frame, so that leaving the screen's banner early loses nothing.
    // A level played again from the list pays its chapter's coins only the first time.
    if (ActiveLevel->levelIndex == SKRDataParser::Instance()->GetLastLevelInChapter(ActiveLevel->chapter) &&
        !replaying())
        if (Player* player = App::Player()) {
            LevelRoad::pay(engine::Decimal(kChapterCompleteBonus), "Chapter Complete");
            player->Properties()->HintsUsedOnCurrentChapter = 0;
        }
    // Passing false keeps the finished level, its words and its hint counts in place. Starting the
    // next one here would clear them before TrackLevelComplete reports them.
    SetNextLevel(false);
    playGameSound("WinSound");
    loadedCurrentLevelFromSave = false;
    TrackLevelComplete();
}

bool WordSearchController::replaying() const {
    return ActiveLevel && ActiveLevel->levelIndex < playerLevel();
}

void WordSearchController::SetNextLevel(bool startNow) {
    // Read before the advance, and so is replaying(). With the player on level 12, finishing level
    // 12 leads to 13, while finishing level 5 from the list leaves them on 12.
    const int completed = playerLevel();
    SKRDataParser::Instance()->LevelCompleted(HintsUsed, ActiveLevel->category, ActiveLevel->chapter, completed);
    // Only the player's own level moves them on: one played again from the list must not skip the one they are on.
    const int next = replaying() ? completed : completed + 1;
    LevelRoad::advance(next);
    if (startNow)
        StartLevel(next);
}

// Runs while the board is still being made, so the word total is that of the level and not of the
// words finally placed.
void WordSearchController::TrackLevelStart() {
    const Player* player = App::Player();
    LevelRoad::started({{"Current Lvl", Player::GetLevelForTracking()},
                        {"Current Lvl Name", Player::GetLevelNameForTracking()},
                        {"Coin Balance", player ? player->credits().toString() : "0"},
                        {"Total Words", ActiveLevel ? ActiveLevel->words.size() : 0},
                        {"Daily Challenge", Port<PlayModePort>::get().playingChallenge()}});
}

void WordSearchController::TrackLevelComplete() {
    LevelRoad::completed({{"Current Lvl", Player::GetLevelForTracking()},
                          {"Current Lvl Name", Player::GetLevelNameForTracking()},
                          {"Hints Used", HintsUsed},
                          {"Free Hints Used", freeHintUsed},
                          {"Words Completed", FoundWords.size()},
                          {"Daily Challenge", Port<PlayModePort>::get().playingChallenge()}});
}

// Shows one more letter of a word and returns whether a hint was given. An empty hintedWord lets
// the method choose. HintedWords stores the index of the last letter shown, so 0 means one letter;
// for a word of five letters four hints store 0 to 3, and the fifth finds the word.
bool WordSearchController::GiveHint(float delay, const std::string& hintedWord, bool free) {
    if (ActiveBoardState != BoardState::BoardActive || !ActiveBoard)
        return false;
    const std::vector<WordPlacement>& placements = ActiveBoard->wordPlacements;
    const WordPlacement* chosen = nullptr;
    const auto open = [&](const WordPlacement& placement) { return !IsWordFound(placement.word); };
    if (!hintedWord.empty()) {
        // In a sequential mode a word other than the next one could not be found, so it is not sold a letter.
        const bool isNext = !IsSequentialMode() || (ActiveSeqIndex < static_cast<int>(ActiveBoard->usedWords.size()) &&
                                                    ActiveBoard->usedWords[ActiveSeqIndex] == hintedWord);
        const WordPlacement* named = ActiveBoard->GetWordPlacement(hintedWord);
        if (isNext && named && open(*named))
            chosen = named;
    } else if (IsSequentialMode()) {
        // Only the next word can be found, so only it is worth a letter.
        const std::vector<std::string>& words = ActiveBoard->usedWords;
        if (ActiveSeqIndex < static_cast<int>(words.size()))
            chosen = ActiveBoard->GetWordPlacement(words[ActiveSeqIndex]);
    } else {
        // Words without a hint come first, in placement order.
        for (const WordPlacement& placement : placements)
            if (open(placement) && !HintedWords.contains(placement.word)) {
                chosen = &placement;
                break;
            }
        if (!chosen) {
            // Once all open words have a hint, the one with the fewest letters shown gets the
            // next; with indices 2 and 0 the second is chosen. A tie goes to the earlier placement
            // because the comparison is strict. The starting value only has to exceed any real
            // index.
            int least = 999;
            for (const WordPlacement& placement : placements) {
                const auto hinted = HintedWords.find(placement.word);
                if (!open(placement) || hinted == HintedWords.end())
                    continue;
                if (hinted->second < least && hinted->second + 1 < placement.length()) {
                    least = hinted->second;
                    chosen = &placement;
                }
            }
        }
    }
    // Covers the named and sequential choices, which were not checked for letters left to show.
    if (chosen) {
        const auto hinted = HintedWords.find(chosen->word);
        if (hinted != HintedWords.end() && hinted->second + 1 >= chosen->length())
            chosen = nullptr;
    }
    if (!chosen) {
        engine::logError("No more hints to give!");
        return false;
    }
    // Copied because chosen points into the board's placements, which SetWordFound updates when
    // this hint completes the word.
    const WordPlacement placement = *chosen;
    // Nothing is counted or announced before this point, so a refused hint leaves no trace in the
    // counters.
    Prefs::SetHasUsedHint(true);
    NotificationCenter::Post("OnHintUsed", this);
    if (free)
        freeHintUsed = true;
    else
        ++HintsUsed;
    const auto hinted = HintedWords.find(placement.word);
    // No entry gives index 0, the first letter; an entry of 2 gives 3, the fourth.
    const int revealed = hinted == HintedWords.end() ? 0 : hinted->second + 1;
    HintedWords[placement.word] = revealed;
    // True while letters remain after this one. The save must follow the changes to the counters
    // and HintedWords, so that a restart neither forgets nor repeats the hint.
    if (revealed + 1 != placement.length()) {
        Save();
        if (Player* player = App::Player())
            ++player->Properties()->HintsUsedOnCurrentChapter;
        engine::logInfo(fmt::format("HINT: '{}' position: [{}, {}] direction: [{}, {}]", placement.word,
                                    placement.startingPosition.col, placement.startingPosition.row,
                                    placement.horizontalDirection, placement.verticalDirection));
        if (WGSoundController* controller = sounds())
            controller->PlayGeneralSound(WGAudioDefinition::GeneralClip::UseHint);
        start(GiveHintAnimation(delay, placement.startingPosition, placement.GetLetterPosition(revealed),
                                placement.word));
        return true;
    }
    // The last letter completes the word, so it takes the same path as a selection by the player,
    // including the save and possibly the end of the level.
    if (const auto found = OnWordSelected(placement.startingPosition, placement.end()))
        if (CharacterGrid* grid = characterGrid.get())
            grid->HighlightWordAsFound(*found, placement.startingPosition, placement.end(), false, placement.word);
    return true;
}

// The word is taken by value because the routine outlives the call that started it.
engine::Routine WordSearchController::GiveHintAnimation(float delay, Position start, Position end, std::string word) {
    co_await engine::nextFrame();
    if (delay > 0)
        co_await engine::seconds(delay);
    // Checked after the wait, since the player may have found the word meanwhile and a hint mark
    // would then be drawn over it.
    if (CharacterGrid* grid = characterGrid.get())
        if (!IsWordFound(word))
            grid->HighlightWord(start, end, false, HighlightType::Hint, word);
}

// With debugHighlight the words are only marked on the grid; without it they are really found and
// can complete the level.
void WordSearchController::HighlightWordDebugCheat(bool highlightAllRemaining, bool debugHighlight) {
    if (!ActiveBoard)
        return;
    // A copy, because finding a word updates the board's own placements during the loop.
    const std::vector<WordPlacement> placements = ActiveBoard->wordPlacements;
    for (const WordPlacement& placement : placements) {
        if (IsWordFound(placement.word))
            continue;
        HintedWords[placement.word] = placement.length();
        if (debugHighlight) {
            if (CharacterGrid* grid = characterGrid.get())
                grid->HighlightWord(placement.startingPosition, placement.end(), false, HighlightType::Debug,
                                    placement.word);
        } else if (const auto found = OnWordSelected(placement.startingPosition, placement.end())) {
            if (CharacterGrid* grid = characterGrid.get())
                grid->HighlightWordAsFound(placement.word, placement.startingPosition, placement.end(), false, *found);
        }
        // Finding the last word moves the state to Completed, which ends the loop even when all
        // words were asked for.
        if (!highlightAllRemaining || ActiveBoardState != BoardState::BoardActive)
            break;
    }
}

// Clears the flag, so the highlight is shown for one board only.
void WordSearchController::DebugHighlightAll() {
    HighlightWordDebugCheat(true, true);
    debugPreHighlight = false;
}

// Keeps two cases apart: no mode at all gives the caller's value, and a mode missing from
// modeInfos gives -1, which LoadSave skips as out of range.
int WordSearchController::modeIndex(const std::optional<ModeInfo>& mode, int none) const {
    if (!mode)
        return none;
    const auto found = std::ranges::find(modeInfos, *mode);
    return found == modeInfos.end() ? -1 : static_cast<int>(found - modeInfos.begin());
}

// An untouched board is not worth keeping, so with no word found and no hint given any stored
// record is deleted instead.
void WordSearchController::Save() {
    if (FoundWords.empty() && HintedWords.empty()) {
        DeleteSave();
        return;
    }
    SavedPlay play;
    play.level = ActiveLevel ? *ActiveLevel : LevelInfo{};
    play.selectedModeIndex = modeIndex(SelectedMode, 0);
    play.activeModeIndex = modeIndex(ActiveMode, -1);
    play.boardState = static_cast<int>(ActiveBoardState);
    play.seqIndex = ActiveSeqIndex;
    play.timeLeft = TimeLeft;
    play.foundWords = FoundWords;
    play.hintedWords = HintedWords;
    play.hintsUsed = HintsUsed;
    play.freeHintUsed = freeHintUsed;
    play.board = ActiveBoard;
    savedBoard().save(play);
}

void WordSearchController::DeleteSave() {
    savedBoard().remove();
}

// Runs before the views exist for play, so it only fills fields; showing the board is left to
// onStart. Without a readable record all fields keep their initial values.
void WordSearchController::LoadSave() {
    std::optional<SavedPlay> play = savedBoard().load();
    if (!play)
        return;
    ActiveLevel = std::make_shared<LevelInfo>(play->level);
    // A table level takes back the words of the saved board, so that replaying it this run shows the same words.
    if (const int index = ActiveLevel->levelIndex; index > 0 && index < kMaxPredefinedLevels && IsValidLevel(index)) {
        *levelInfos[index] = *ActiveLevel;
        // Points at the table's entry, so that the active level and the table share one object, as
        // after StartLevel.
        ActiveLevel = levelInfos[index];
    }
    // An index outside the current list leaves the mode unset; InitMonoSingleton then supplies a
    // default for the selected mode.
    const int modes = static_cast<int>(modeInfos.size());
    if (play->selectedModeIndex >= 0 && play->selectedModeIndex < modes)
        SelectedMode = modeInfos[play->selectedModeIndex];
    if (play->activeModeIndex >= 0 && play->activeModeIndex < modes)
        ActiveMode = modeInfos[play->activeModeIndex];
    // Written directly, without the signal; listeners hear of the restored board when
    // SetActiveBoard announces it.
    ActiveBoardState = static_cast<BoardState>(play->boardState);
    ActiveSeqIndex = play->seqIndex;
    TimeLeft = play->timeLeft;
    FoundWords = play->foundWords;
    HintedWords = play->hintedWords;
    HintsUsed = play->hintsUsed;
    freeHintUsed = play->freeHintUsed;
    // Only a board in play is put back; without one the player's latest level starts when play begins.
    if (!play->board || ActiveBoardState != BoardState::BoardActive) {
        ActiveBoardState = BoardState::None;
        return;
    }
    ActiveBoard = std::move(play->board);
    loadedCurrentLevelFromSave = true;
    engine::logInfo("[WordSearchController] Loaded game-in-progress from save game data");
}

engine::Routine WordSearchController::ActivateSavedBoard() {
    // Stays true until HighlightSavedWords has put the marks back, not merely until the board is
    // shown.
    IsBoardLoadingFromSave = true;
    co_await engine::nextFrame();
    // Copied, not moved, because SetActiveBoard assigns its argument to ActiveBoard, the very
    // object read here.
    Board board = *ActiveBoard;
    SetActiveBoard(std::move(board));
    start(HighlightSavedWords());
}

// Restores only the marks on the views. FoundWords and the counters were already loaded, so
// SetWordFound of this class is not called, which would add words and time again.
engine::Routine WordSearchController::HighlightSavedWords() {
    co_await engine::seconds(1);
    CharacterGrid* grid = characterGrid.get();
    if (ActiveBoard) {
        // Loops over a copy, so that a change to FoundWords during the calls into the views could
        // not invalidate the iteration.
        for (const std::string& word : std::vector<std::string>(FoundWords)) {
            if (WordList* list = wordList.get())
                list->SetWordFound(word, true);
            for (const WordPlacement& placement : ActiveBoard->wordPlacements)
                if (placement.word == word && grid)
                    grid->HighlightWord(placement.startingPosition, placement.end(), false, HighlightType::Word, word);
        }
        // The stored index is that of the last letter shown, so an index of 2 marks three letters
        // from the start of the word.
        for (const auto& [word, index] : HintedWords)
            if (const WordPlacement* placement = ActiveBoard->GetWordPlacement(word); placement && grid)
                grid->HighlightWord(placement->startingPosition, placement->GetLetterPosition(index), false,
                                    HighlightType::Hint, word);
    }
    // Outside the check for a board, so the flag is cleared even if the board went away during the
    // wait.
    IsBoardLoadingFromSave = false;
}

// Builds the next schedule from the previous one, so the stored schedule is read first if this run
// has not loaded it yet.
void WordSearchController::GenerateMysteryLevelInfo(int /*hintsUsedLastChapter*/) {
    const std::vector<MysteryRow> table = mysteryTable();
    if (!info && engine::securePrefs().has(kMysteryWordData))
        info = readSchedule(engine::securePrefs().getString(kMysteryWordData), table);
    const int level = App::Player() ? App::Player()->level() : playerLevel();
    info = nextSchedule(info, table, SKRDataParser::Instance()->MysteryWordIncrement(), level,
                        *GameEcon::skrMysteryWordIncrement, *GameEcon::skrMaxMysteryWordQuantity, engine::random());
    // Stored at once, so that GetHiddenWords finds the same numbers after a restart.
    engine::securePrefs().setString(kMysteryWordData, writeSchedule(*info));
}

// Returns nothing at or below MaxMysteryLevel, without a schedule, or when the schedule has no
// entry for the level. The stored text is read on first need and then kept in info for later
// calls.
std::optional<MysterLevelParsedData> WordSearchController::GetHiddenWords(int level) {
    if (level <= MaxMysteryLevel)
        return std::nullopt;
    if (!info && engine::securePrefs().has(kMysteryWordData))
        info = readSchedule(engine::securePrefs().getString(kMysteryWordData), mysteryTable());
    if (!info)
        return std::nullopt;
    const auto found = info->find(level);
    return found == info->end() ? std::nullopt : std::optional(found->second);
}

} // namespace WordSearch
