/*
 * Takes a level from set-up through play to victory, saving as it goes. StartLevel leads to
 * SetUpLevel, which resumes a usable save or asks the data controller for a board; the
 * controller's signal then saves, enters Playing and shows the rows. Those signals arrive only
 * while the mode is subscribed, from entering the game screen until leaving it. Once isGameOver is
 * set, Save writes nothing. BKWChapterMode builds on this with the player's level, the tutorial
 * boards and the rewards of a win.
 */
#include "games/wordbuild/play/BKWGameMode.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/Port.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "games/wordbuild/views/BKWHintPickerPopup.h"
#include "services/tracking/Events.h"
#include "shell/Notices.h"
#include "shell/frame/LevelRoad.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/screens/UIScreenController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Brickwise {
namespace {

BKWGameDataController& board() {
    return *BKWGameDataController::Instance();
}

BKWGameUIController* view() {
    return BKWGameUIController::Instance();
}

// Without a behavior the player counts as being on level 1.
int playerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

void track(const std::string& event, const engine::Json& data = engine::Json::object()) {
    LevelRoad::track(event, data);
}

engine::Decimal coins() {
    const Player* player = App::Player();
    return player ? player->credits() : engine::Decimal(0);
}

// The player is saved right after the debit, so that spent coins stay spent if the game closes.
bool debit(engine::Decimal cost, const std::string& source) {
    if (!CurrencyController::DebitBalance(cost, source))
        return false;
    if (Player* player = App::Player())
        player->SaveState();
    return true;
}

// True for 1 to 10, then 20, 30 up to 100, then 200, 300 up to 1000, and then just 1250, 1500 and
// 2000; 1100 is not one.
bool milestone(int level) {
    return level <= 10 || (level <= 100 && level % 10 == 0) || (level <= 1000 && level % 100 == 0) || level == 1250 ||
           level == 1500 || level == 2000;
}

} // namespace

BKWGameMode::BKWGameMode() {
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->OnSwitchingScreens.connect(this, [this](const std::string& out, const std::string& in, bool overlay) {
            OnScreenSwitched(out, in, overlay);
        });
}

// The connected lambdas hold this object, so they must be gone before it is.
BKWGameMode::~BKWGameMode() {
    unsubscribe();
}

// An overlay opened from the game screen keeps the subscription, so that play beneath it still
// reports its events.
void BKWGameMode::OnScreenSwitched(const std::string& outgoing, const std::string& incoming, bool isOverlay) {
    if (outgoing == incoming)
        return;
    // The exclusive screen lies over play, and leaving it for another screen leaves play too.
    if (incoming == UIScreenController::GameScreenId)
        subscribe();
    else if ((outgoing == UIScreenController::GameScreenId || outgoing == SingleScreenBehavior::ExclusiveScreenId) &&
             !isOverlay)
        unsubscribe();
}

void BKWGameMode::subscribe() {
    BKWGameDataController* data = BKWGameDataController::Instance();
    // Entering the game screen again with the same controller changes nothing. Connecting twice
    // would count each checked word twice and handle a win twice.
    if (subscribedTo.get() == data)
        return;
    unsubscribe();
    subscribedTo = data;
    data->OnWordFound.connect(this, [this](const std::string& word) { OnWordFound(word); });
    data->OnExtraWordFound.connect(this, [this](const std::string& word) { OnExtraWordFound(word); });
    data->OnWordChecked.connect(this, [this] { OnWordChecked(); });
    data->OnVictory.connect(this, [this] { OnVictory(); });
    data->OnGameDataGenerated.connect(this,
                                      [this](const std::vector<WordRowData>& rows) { OnGameDataGenerated(rows); });
}

void BKWGameMode::unsubscribe() {
    // The controller is held as a Ref: if it has gone, there is nothing left to disconnect.
    if (BKWGameDataController* data = subscribedTo.get()) {
        data->OnWordFound.disconnect(this);
        data->OnExtraWordFound.disconnect(this);
        data->OnWordChecked.disconnect(this);
        data->OnVictory.disconnect(this);
        data->OnGameDataGenerated.disconnect(this);
    }
    subscribedTo = nullptr;
}

void BKWGameMode::StartLevel() {
    SetUpLevel(GetLevelData());
}

// Forgets the level in memory only; the stored save stays and can still be resumed.
void BKWGameMode::Reset() {
    levelData.reset();
    SetCurrentLevelState(LevelState::None);
}

void BKWGameMode::SetUpLevel(std::optional<LevelData> level) {
    isGameOver = false;
    std::optional<LevelData> saved;
    std::optional<GameBoardState> savedBoard;
    // Load can fail and still fill one of the two. When only the level was damaged, its board is
    // still used if boardFitsLevel accepts it for the level passed in.
    const bool resumed = Load(saved, savedBoard) && saved;
    // The saved level counts only for the level that play starts: one left from a level already completed (the game
    // closed between the advance and the save's removal, or a damaged level of the player) would be paid again. The
    // player's level also moves on without play, by a server's award or a tester's jump, so this is no error.
    if (resumed && level && saved->level != level->level) {
        engine::logWarning(fmt::format("[BrickwiseController] The saved level {} is not the level to play ({}); it is "
                                       "set aside.",
                                       saved->level, level->level));
        DeleteSave();
        saved.reset();
        savedBoard.reset();
        // Load has already filled the counters from the save being dropped, and they must not be
        // charged to the new level.
        hintsUsed = freeHintsUsed = attempts = 0;
    } else if (savedBoard && savedBoard->remainingRequiredWords.empty()) {
        // A board with no word left to find was won and its level passed; its save is not the player's level.
        engine::logWarning("[BrickwiseController] The saved board was already won; it is set aside.");
        DeleteSave();
        saved.reset();
        savedBoard.reset();
    }
    // A saved level that passed the tests above goes before the one handed in, because the saved
    // board was made from its words.
    levelData = saved ? std::move(saved) : std::move(level);
    if (!levelData || !levelData->IsPlayable()) {
        levelData.reset();
        SetCurrentLevelState(LevelState::None);
        engine::logError("[BrickwiseController] Failed to create level.");
        return;
    }
    // A board that parses but does not belong to this level is dealt anew rather than played.
    if (savedBoard && !boardFitsLevel(*savedBoard, *levelData)) {
        engine::logError("[BrickwiseController] The saved board does not fit its level; it is dealt anew.");
        // Only the board goes. The level and its counters stay stored, so the same level is played
        // with a new deal.
        DeleteSaveGame();
        savedBoard.reset();
    }
    // Set before the board is requested: a saved board is announced inside the call below, which
    // moves the state on to Playing. In the other order the state would end at Generating.
    SetCurrentLevelState(LevelState::Generating);
    board().GenerateGameBoard(levelData->words, levelData->givens, std::move(savedBoard));
}

void BKWGameMode::OnGameDataGenerated(const std::vector<WordRowData>& rows) {
    // No rows means that the deal failed. Nothing is saved then, and the state goes back to None.
    if (rows.empty()) {
        SetCurrentLevelState(LevelState::None);
        engine::logError("[BrickwiseController] Failed to create level.");
        return;
    }
    // Saving before play begins makes the board resumable from its first moment, even if no move
    // is made.
    Save();
    SetCurrentLevelState(LevelState::Playing);
    if (BKWGameUIController* shown = view())
        shown->DisplayLevel(rows, true);
}

void BKWGameMode::SetCurrentLevelState(LevelState next) {
    // The start is reported here, so a resumed level reports it as well as a new one. The board
    // must exist by now, since the first answer is read from it.
    if (next == LevelState::Playing)
        LevelRoad::started({{"Current Lvl", Player::GetLevelForTracking()},
                            {"Current Lvl Name", Player::GetLevelNameForTracking()},
                            {"Coin Balance", coins()}},
                           GetFirstIncompleteWord());
    // Stored before the signal, so that a listener asking for the state gets the new one.
    state = next;
    OnLevelStateChanged->emit(next);
}

void BKWGameMode::OnWordFound(const std::string& /*word*/) {
    Save();
    // After the last word there is no next answer to announce; the win is reported by OnVictory.
    if (!board().CheckVictory())
        LevelRoad::answerChanged(GetFirstIncompleteWord());
}

void BKWGameMode::OnExtraWordFound(const std::string& /*word*/) {
    Save();
}

void BKWGameMode::OnWordChecked() {
    ++attempts;
    Save();
}

void BKWGameMode::OnVictory() {
    LevelRoad::completed({{"Current Lvl", Player::GetLevelForTracking()},
                          {"Current Lvl Name", Player::GetLevelNameForTracking()},
                          {"Hints Used", hintsUsed}});
    BaseVictory();
}

void BKWGameMode::BaseVictory() {
    // The flag goes up first, so that a save set off by a listener of the Completed state cannot
    // bring back what DeleteSave removes.
    isGameOver = true;
    DeleteSave();
    SetCurrentLevelState(LevelState::Completed);
}

void BKWGameMode::Save() {
    // A won level keeps nothing: its save went with the win, and writing it again after (as a hint whose tiles land
    // at once wins and then saves) would bring the finished board back as the next level's.
    if (isGameOver)
        return;
    const auto& boardState = board().BoardState();
    if (!levelData || !boardState) {
        engine::logError("BKWGameMode: Trying to save but levelData is null or ActiveLevelWordData is null");
        return;
    }
    engine::Preferences& prefs = engine::securePrefs();
    // The level itself does not change while it is played: only a new one is written out again.
    if (savedLevel != levelData) {
        savedLevel = levelData;
        savedLevelText = engine::writeJson(toJson(*levelData));
    }
    prefs.setString(puzzles::key(PP_SAVE_LEVEL), savedLevelText);
    prefs.setString(puzzles::key(PP_SAVE_GAME), engine::writeJson(toJson(*boardState)));
    engine::Json counters = engine::Json::object();
    // Load reads these short names back, so a change here must be made there too.
    counters["hnts"] = hintsUsed;
    counters["fhnt"] = freeHintsUsed;
    counters["att"] = attempts;
    prefs.setString(puzzles::key(PP_SAVE_LEVEL_TRACKING), engine::writeJson(counters));
}

// True only when a level was stored and neither the level nor the board was damaged. On false the
// outputs may still be partly filled, so callers must test each one.
bool BKWGameMode::Load(std::optional<LevelData>& level, std::optional<GameBoardState>& savedBoard) {
    level.reset();
    savedBoard.reset();
    engine::Preferences& prefs = engine::securePrefs();
    // Without a stored level, a leftover board is not looked at and the counters start from zero.
    if (!prefs.has(puzzles::key(PP_SAVE_LEVEL))) {
        hintsUsed = freeHintsUsed = attempts = 0;
        return false;
    }
    bool ok = true;
    if (const auto json = engine::parseJson(prefs.getString(puzzles::key(PP_SAVE_LEVEL))))
        level = levelFromJson(*json);
    if (!level) {
        engine::logError("[BrickwiseController] The saved level is damaged; it is set aside.");
        // Removing the damaged entry keeps the next start from failing on it again.
        prefs.remove(puzzles::key(PP_SAVE_LEVEL));
        ok = false;
    }
    if (prefs.has(puzzles::key(PP_SAVE_GAME))) {
        if (const auto json = engine::parseJson(prefs.getString(puzzles::key(PP_SAVE_GAME))))
            savedBoard = boardFromJson(*json);
        if (!savedBoard) {
            engine::logError("[BrickwiseController] The saved board is damaged; it is set aside.");
            prefs.remove(puzzles::key(PP_SAVE_GAME));
            ok = false;
        }
    }
    // The counters never make the load fail. Unreadable text becomes an empty object, a missing or
    // non-integer entry becomes 0, and a negative one such as -3 is raised to 0.
    const engine::Json counters =
        engine::parseJson(prefs.getString(puzzles::key(PP_SAVE_LEVEL_TRACKING), "{}")).value_or(engine::Json::object());
    hintsUsed = std::max(0, engine::asInt(engine::member(counters, "hnts")).value_or(0));
    freeHintsUsed = std::max(0, engine::asInt(engine::member(counters, "fhnt")).value_or(0));
    attempts = std::max(0, engine::asInt(engine::member(counters, "att")).value_or(0));
    return ok;
}

void BKWGameMode::DeleteSave() {
    for (const char* name : {PP_SAVE_GAME, PP_SAVE_LEVEL, PP_SAVE_LEVEL_TRACKING})
        if (const std::string key = puzzles::key(name); engine::securePrefs().has(key))
            engine::securePrefs().remove(key);
}

void BKWGameMode::DeleteSaveGame() {
    if (engine::securePrefs().has(puzzles::key(PP_SAVE_GAME)))
        engine::securePrefs().remove(puzzles::key(PP_SAVE_GAME));
}

// Refuses while a board is being dealt, after a win, and while the view handles input or an
// animation, when a hint could disagree with what is on screen. With no view, only the state of
// the game decides.
bool BKWGameMode::CanHint() const {
    if (isGameOver || state != LevelState::Playing || board().CheckVictory())
        return false;
    const BKWGameUIController* shown = view();
    return !shown || (!shown->IsGameInputInProgress() && !shown->IsAnimationInProgress());
}

bool BKWGameMode::CanPurchaseHint() const {
    return coins() >= GameEcon::HintCost();
}

bool BKWGameMode::CanPurchaseMegaHint() const {
    return coins() >= GameEcon::HintMEGACost();
}

bool BKWGameMode::CanPurchasePickerHint() const {
    return coins() >= GameEcon::HintPickerCost();
}

// The caller tests the price beforehand, as OnHintClicked does; the result of the debit is not
// passed on.
void BKWGameMode::PurchaseHint() {
    debit(GameEcon::HintCost(), "Hint");
}

void BKWGameMode::PurchaseMegaHint() {
    debit(GameEcon::HintMEGACost(), "Mega Hint");
}

// The picker counts its own use, unlike the plain hint, whose click handler does it. A paid one
// counts only if the coins were really taken.
void BKWGameMode::PurchasePickerHint(bool free) {
    if (free)
        ++freeHintsUsed;
    else if (CanPurchasePickerHint() && debit(GameEcon::HintPickerCost(), "Picker Hint"))
        ++hintsUsed;
}

namespace {

void showHint(const TileMoveData& move) {
    if (BKWGameUIController* shown = view())
        shown->DoHint(move);
}

void showMegaHint(const std::vector<TileMoveData>& moves) {
    if (BKWGameUIController* shown = view())
        shown->DoMegaHint(moves);
}

} // namespace

void BKWGameMode::OnHintClicked() {
    // The selection is dropped even when the hint is then refused.
    if (BKWGameUIController* shown = view())
        shown->DeselectAllTiles();
    if (!CanHint())
        return;
    if (!CanPurchaseHint()) {
        offerCoinsForHint(TrackerPurchasePoints::Game_Hint_OOC);
        return;
    }
    // The hint runs before the coins are taken, so a board with no possible hint costs nothing.
    if (!board().ExecuteHint(showHint))
        return;
    PurchaseHint();
    ++hintsUsed;
    // Saved after the counter went up, so that a resumed level still knows about this hint.
    Save();
    track(Events::HINT_USED);
    Prefs::SetHasUsedHint(true);
}

// Tests neither price nor CanHint; a board must exist and the hint must succeed. The result tells
// the caller whether the free hint was used.
bool BKWGameMode::OnFreeHintClicked() {
    if (!board().BoardState() || !board().ExecuteHint(showHint))
        return false;
    ++freeHintsUsed;
    Save();
    track(Events::HINT_USED);
    Prefs::SetHasUsedHint(true);
    return true;
}

void BKWGameMode::OnMegaHintClicked() {
    if (BKWGameUIController* shown = view())
        shown->DeselectAllTiles();
    if (!CanHint())
        return;
    if (!CanPurchaseMegaHint()) {
        offerCoinsForHint(TrackerPurchasePoints::Game_Hint_OOC);
        return;
    }
    // As with the plain hint, payment follows success.
    if (!board().ExecuteMegaHint(showMegaHint))
        return;
    PurchaseMegaHint();
    Save();
    Prefs::SetHasUsedHintMega(true);
}

void BKWGameMode::OnFreeMegaHintClicked() {
    // Shown and judged like a bought one, so that the board on screen always agrees with the data.
    if (!board().BoardState() || !board().ExecuteMegaHint(showMegaHint))
        return;
    ++freeHintsUsed;
    Save();
    Prefs::SetHasUsedHintMega(true);
}

void BKWGameMode::OnPickerHintClicked(bool free) {
    if (!free && !CanHint())
        return;
    // The balance is only checked here. The coins are taken in PurchasePickerHint, so opening the
    // popup costs nothing by itself.
    if (free || CurrencyController::GetBalance() >= GameEcon::HintPickerCost()) {
        BKWHintPickerPopup::ShowPopup(free);
        return;
    }
    offerCoinsForHint(TrackerPurchasePoints::Game_HPK_OOC);
}

void BKWGameMode::Hacks_GrantWord() {
    // Each round plays one hint and looks at the row it filled; it stops once that row spells its
    // word. A word may take several hints and they may go to different rows, so the number of
    // rounds is limited. No coins or counters are touched.
    for (int tries = 0; tries < 16; ++tries) {
        int row = -1;
        if (!board().ExecuteHint([&row](const TileMoveData& move) {
                row = move.putIntoWordId;
                if (BKWGameUIController* shown = view())
                    shown->DoHint(move);
            }))
            return;
        const WordRowData* data = board().GetWordRowData(row);
        if (data && data->GetCurrentWord() == data->desiredWord()) {
            Save();
            return;
        }
    }
}

// Picks the shortest remaining word, and the earliest of equals: from STONE, CAT and DOG it
// returns CAT. Empty when there is no board or no word is left.
std::optional<std::string> BKWGameMode::GetFirstIncompleteWord() const {
    const auto& boardState = board().BoardState();
    if (!boardState || boardState->remainingRequiredWords.empty())
        return std::nullopt;
    const auto& words = boardState->remainingRequiredWords;
    return *std::ranges::min_element(words, {}, [](const std::string& word) { return word.size(); });
}

// The chapters.

BKWChapterMode::BKWChapterMode() {
    BKWDataParser* source = BKWDataParser::Instance();
    // An empty entry at index 0 lets a level's number serve as its index.
    levelDatas.emplace_back();
    for (int n = 1; n <= NUM_PREDEFINED_LEVELS; ++n)
        levelDatas.push_back(source->GetLevelDefinition(n));
    if (WGFTUXManager* tutorial = WGFTUXManager::Instance())
        tutorial->SkipToLevelCallback = [this](int level) { SkipToLevel(level); };
}

std::optional<LevelData> BKWChapterMode::GetLevelData() {
    // A level below 1 is raised to 1, which keeps the index off the empty entry at 0.
    const int level = std::max(1, playerLevel());
    if (level < NUM_PREDEFINED_LEVELS)
        return levelDatas[level];
    return BKWDataParser::Instance()->GetLevelDefinition(level);
}

// A level with a fixed board skips the load while the tutorial can show, so an older save is
// neither resumed nor compared. The fields that Load and the base set-up would fill are set here
// instead. The board is announced at once, so the state goes to Playing without passing through
// Generating, and the save made then replaces the old one.
void BKWChapterMode::SetUpLevel(std::optional<LevelData> level) {
    if (WGFTUXManager::CanShow() && level && !level->fixedWordData.empty()) {
        // The tutorial's boards are always the same, and always start fresh.
        levelData = level;
        isGameOver = false;
        hintsUsed = freeHintsUsed = attempts = 0;
        board().GenerateGameBoard(level->words, level->givens, GameBoardState{level->words, level->fixedWordData});
        return;
    }
    BKWGameMode::SetUpLevel(std::move(level));
}

void BKWChapterMode::OnVictory() {
    // A second victory signal for the same level would otherwise pay the reward and advance the
    // player again.
    if (!levelData || isGameOver)
        return;
    BKWDataParser* source = BKWDataParser::Instance();
    // A copy, so that the values stay valid below even if something called on the way resets
    // levelData.
    const LevelData done = *levelData;
    source->LevelCompleted(hintsUsed, done.category, done.chapter, done.level);
    // Read before the advance; the event's mode and the new level are both worked out from it.
    const int before = playerLevel();
    // Tells the timed events too.
    LevelRoad::completed({{"Current Lvl", Player::GetLevelForTracking()},
                          {"Current Lvl Name", Player::GetLevelNameForTracking()},
                          {"Hints Used", hintsUsed},
                          {"Mode", before < NUM_PREDEFINED_LEVELS ? "Progression" : "Infinity"},
                          {"Free Hints Used", freeHintsUsed > 0},
                          {"Attempts#", attempts}});
    // The chapter's coins go with the level's advance, in the same frame, so that no close of the game in between
    // can lose them or pay them twice; the chapter popup only shows them.
    const bool chapterEnd = done.level == source->GetLastLevelInChapter(done.chapter);
    if (chapterEnd)
        CurrencyController::CreditBalance(*GameEcon::ChapterClearedReward, "Chapter Complete");
    if (GameBehavior* behavior = App::getBehavior())
        behavior->SetPlayerLevel(before + 1);
    // Saved once, after both the coins and the level have changed, so that the stored player holds
    // both.
    if (Player* player = App::Player())
        player->SaveState();
    // Judges the level now reached, not the one just won: winning 19 reports 20, and winning 20
    // reports nothing.
    if (const int reached = before + 1; milestone(reached))
        track(fmt::format("{}_{}", Events::LEVEL_REACHED, reached));
    // Comes last, so that listeners of the Completed state already find the player on the next
    // level. If the game closes before the save is removed, SetUpLevel notices the differing level
    // number.
    BaseVictory();
}

// The player's level must change before StartLevel, which reads it to choose the level. The save
// goes first and the view is cleared, so that nothing of the abandoned board carries over.
void BKWChapterMode::SkipToLevel(int level) {
    DeleteSave();
    if (GameBehavior* behavior = App::getBehavior())
        behavior->SetPlayerLevel(level);
    if (BKWGameUIController* shown = view())
        shown->CleanLevel();
    Reset();
    StartLevel();
}

} // namespace Brickwise
