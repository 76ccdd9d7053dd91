/*
 * Builds the answer board from a level, judges traced words, reveals hints and keeps the board in
 * the preferences. Load reads the save before it draws extra required words, since the save holds
 * those drawn earlier, and then makes a row for each answer. Tracings and hints change a row
 * first, then run CheckLinesShowing and CheckGameComplete, which saves the board or ends the
 * level. ExtraRequiredList, validWords and lines are the shared state: a required word leaves
 * validWords and becomes a row. The crossword board reuses all this but has its own Load, draw and
 * placing of cells.
 */
#include "games/letterwheel/board/WordRegion.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/Port.h"
#include "core/ports/StorePort.h"
#include "core/text/WordSpelling.h"
#include "core/util/PrettyPrint.h"
#include "core/util/RandomSet.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Particles.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/board/BoardLayout.h"
#include "games/letterwheel/clear/ClearPopups.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/levels/SavedLevel.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/wheel/TextPreview.h"
#include "games/letterwheel/words/ExtraWord.h"
#include "shell/Notices.h"
#include "shell/frame/LevelRoad.h"
#include "shell/tutorial/WGFTUXManager.h"

#include <nlohmann/json.hpp>

using namespace engine;
using Clip = WGAudioDefinition::GeneralClip;

namespace {

/// What the board's area keeps free at its sides, beyond the rows' rectangle.
constexpr float kBoardPadding = 80;
// Limits cells in a window with room to spare, unless the usual board already gives larger ones.
constexpr float kLargestRoomyCell = 190;
constexpr int kRequiredInFreePlay = 7;
constexpr int kChainForCompliment = 3;
constexpr int kFirstLevelWithCompliments = 3;
constexpr std::size_t kRowsForFinalCompliment = 6;
/// A crossword with more squares than this along a side counts as large.
constexpr int kLargestSmallGrid = 7;

std::vector<std::string> wordsOf(std::string_view list) {
    return split(list, '|', EmptyParts::Drop);
}

// A leading star marks an answer that pays a coin bonus. It is no letter, so it must go before a
// word is measured, compared or shown.
std::string ScrubStar(std::string_view text) {
    return replaceAll(text, "*", "");
}

bool holds(const std::vector<std::string>& words, const std::string& word) {
    return std::ranges::find(words, word) != words.end();
}

std::vector<int> lengthsOf(const std::vector<std::string>& answers) {
    std::vector<int> lengths;
    for (const std::string& answer : answers)
        lengths.push_back(length(ScrubStar(answer)));
    return lengths;
}

bool freePlay() {
    return QRDataParser::Instance()->FreePlayMode();
}

// Call this just as a row becomes complete, since nothing here remembers that the bonus was paid.
void payStarBonus(const LineWord& line) {
    if (line.isStarred)
        CurrencyController::CreditBalance(*GameEcon::wordCoinBonus, "Word Coin Bonus");
}

/// The board is saved for the player's levels and the free levels beyond them; the daily challenge keeps its own. A
/// saved board names its level's answers, so it is never laid on another level.
bool boardIsSaved() {
    return !Port<PlayModePort>::get().playingChallenge();
}

void countLevelHint() {
    Prefs::AddToNumHint(Prefs::currentWorld(), Prefs::currentChapter(), Prefs::currentLevel(), puzzles::language());
}

} // namespace

WordRegion* WordRegion::instance() {
    return instances->get(Port<PlayModePort>::get().playingChallenge());
}

bool WordRegion::IsAlternate(const WordRegion& board) {
    return instances->isAlternate(board);
}

void WordRegion::Load(const GameLevel& level) {
    gameLevel = level;
    language = puzzles::language();
    tutorialBoard = WGFTUXManager::IsShowing();
    validWords = wordsOf(words::normalWord(level.validWords));
    // Comes before the draw because it also fills ExtraRequiredList from the save. A filled list
    // prevents a new draw, so a level opened again keeps the same extra rows.
    std::vector<std::string> progress = GetLevelProgress();
    drawRequiredWords();
    std::vector<std::string> answerList = wordsOf(ScrubStar(level.answers));
    promoteRequiredWords(answerList);
    // Saved rows are matched by position, so the order must come out the same after a reload.
    // Shorter words go first and equal lengths by text, with stars ignored: TEA, SEAT, *EAT
    // becomes *EAT, TEA, SEAT.
    if (needsWordsOrdered)
        std::ranges::stable_sort(answerList, {}, [](const std::string& answer) {
            return std::pair(length(ScrubStar(answer)), ScrubStar(answer));
        });
    fillHackQueues(answerList);
    // Flags laid on other rows would reveal the wrong letters, so a save that does not fit is
    // dropped whole and the board starts hidden.
    if (!progress.empty() && !savedlevel::rowsFit(progress, answerList)) {
        logWarning("Non-matching saved words vs required words, trashing progress!");
        progress.clear();
    }

    // An area larger than the usual board, where the window leaves room beside the stage, takes rows laid out across
    // the whole of it.
    const float scale = std::min(node().size().y / kBoardSize.y, 1.0f);
    // An area of 1600 by 730 has scale 1 and room for 1520 by 690, which makes a layout box of
    // 1520 by 730, as neither side goes below the usual board. An area without height yet would
    // mean dividing by zero, so it counts as no room.
    const Vec2 room = scale > 0 ? node().size() / scale - Vec2(kBoardPadding, kBoardPadding / 2) : Vec2(0);
    const std::vector<int> lengths = lengthsOf(answerList);
    const float gap = App::getBehavior()->LineWordCellGap();
    layoutBox = glm::max(kBoardSize, room);
    // Cells grow with the room only so far: a short level in a wide window stays a board, not a wall. A cell's side
    // follows the rectangle's size, so a smaller one of the same shape gives the largest cell allowed.
    const float largest = std::max(kLargestRoomyCell, layOutRows(lengths, gap).cellSize);
    if (const float cell = layOutRows(lengths, gap, layoutBox).cellSize; cell > largest)
        layoutBox = glm::max(kBoardSize, layoutBox * (largest / cell));
    const BoardLayout layout = layOutRows(lengths, gap, layoutBox);
    // One index runs through answers, saved flags and corners, so none of the three may be
    // reordered between the layout and here.
    for (std::size_t i = 0; i < answerList.size(); ++i)
        addLine(node(), answerList[i], layout.cellSize, progress.empty() ? nullptr : &progress[i])
            .node()
            .setLocalPosition(layout.corners[i]);
    // Stores newly drawn words at once, so that leaving the level before finding anything does not
    // lead to another draw.
    SaveLevelProgress();
    ScaleToFit();
}

// Decides how many valid words must be found as rows, then draws them. A list that came with the
// save is kept as it is: neither a new count nor the purchase extra adds to it.
void WordRegion::drawRequiredWords() {
    int count = 0;
    if (ExtraRequiredList.empty())
        count = CalculateRequiredExtraWords();
    else
        debug_lastReqDetermination = "loaded from save";

    const int sincePurchase = App::Player()->Properties()->LevelsPlayedPostPurchase;
    // Both ends belong to the range: with limits of 1 and 3, the extra word comes at 1, 2 and 3
    // levels played.
    const bool postPurchase =
        sincePurchase >= *GameEcon::extraReqPostPurchaseMin && sincePurchase <= *GameEcon::extraReqPostPurchaseMax;
    MainController::instance()->ExtraRequiredWordsPostPurchase = postPurchase;
    if (postPurchase) {
        ++count;
        *debug_lastReqDetermination += " : post purchase extra";
    }
    // The switch is asked first because it also empties a list loaded from the save, which must
    // happen whatever the count is.
    if (requiredWordsSwitchedOff() || count <= 0 || !ExtraRequiredList.empty())
        return;
    ExtraRequiredList = validWords;
    // Shuffling and cutting gives distinct picks: a count of 2 from 12 words keeps the first two
    // after the shuffle. With a count of 12 or more, all are taken and no shuffle is needed.
    if (count < std::ssize(validWords)) {
        engine::random().shuffle(ExtraRequiredList);
        ExtraRequiredList.resize(count);
    }
    // With nothing drawn, the rows must keep the order that they will have after a reload.
    needsWordsOrdered = needsWordsOrdered || !ExtraRequiredList.empty();
}

bool WordRegion::requiredWordsSwitchedOff() {
    if (!QRDataParser::Instance()->QAHACK_NoExtraRequired)
        return false;
    ExtraRequiredList.clear();
    debug_lastReqDetermination = "qa hack no extra";
    return true;
}

// Turns the drawn words into answers. Each leaves validWords, or it would be both a row and an
// extra word. The star makes addLine give its row the coin bonus, which free play leaves out.
void WordRegion::promoteRequiredWords(std::vector<std::string>& answerList) {
    int promoted = 0;
    for (const std::string& word : ExtraRequiredList) {
        // This entry stands in the list to say that nothing was drawn for the level. It is no word
        // and gets no row.
        if (word == savedlevel::kNoRequiredWords)
            continue;
        answerList.push_back(freePlay() ? word : "*" + word);
        std::erase(validWords, word);
        needsWordsOrdered = true;
        ++promoted;
    }
    MainController::instance()->ExtraRequiredWordsUsed = promoted;
    debug_lastReqResult = formatValue(promoted);
    debug_extraRequiredWords = ExtraRequiredList;
}

int WordRegion::CalculateRequiredExtraWords() {
    if (Port<PlayModePort>::get().playingChallenge())
        return decided(0, "playing challenge");
    if (freePlay())
        return decided(kRequiredInFreePlay, "infinity mode");
    // The chapter is asked first, so in an early chapter the levels are not looked up and the
    // reason noted for debugging stays the chapter.
    return !beforeFirstRequiredChapter() && levelWasChosen() ? *GameEcon::extraReqQuantityPerLevel : 0;
}

// Passes the count through, so that a decision and its reason fit in one return statement.
int WordRegion::decided(int count, const char* reason) {
    debug_lastReqDetermination = reason;
    return count;
}

bool WordRegion::beforeFirstRequiredChapter() {
    const int chapter = Prefs::currentDisplayChapter();
    if (chapter >= *GameEcon::extraReqBeginningChapter)
        return false;
    debug_lastReqDetermination = format("chapter ({0}) <= {1}", chapter, *GameEcon::extraReqBeginningChapter);
    return true;
}

bool WordRegion::levelWasChosen() {
    const std::vector<int> chosenLevels = MainController::GetExtraWordLevels();
    const bool chosen = std::ranges::count(chosenLevels, Prefs::currentLevel()) > 0;
    debug_lastReqDetermination = format("chosen lvls:{0} vs current: {1}\n{2}", writeJson(chosenLevels),
                                        Prefs::currentLevel(), chosen ? "lvl was chosen!" : "lvl not chosen");
    return chosen;
}

void WordRegion::fillHackQueues(const std::vector<std::string>& answerList) {
    // With validWordsIncluded set, the level's own lists are used and answers are left out of the
    // extra queue, as they stand in both. Stars may remain in the queues; Hack_GrantWord strips
    // them.
    const std::vector<std::string> essential = validWordsIncluded ? wordsOf(gameLevel.answers) : answerList;
    Hack_EssentialWords.assign(essential.begin(), essential.end());
    for (const std::string& word : validWordsIncluded ? wordsOf(gameLevel.validWords) : validWords)
        if (!holds(essential, word))
            Hack_ExtraWords.push_back(word);
}

// The order matters. Width and cells need the answer and cell size, progress needs the cells, and
// the star comes last because SetStarred puts coins on hidden cells alone.
LineWord& WordRegion::addLine(Node& parent, const std::string& answer, float cellSize, const std::string* progress) {
    LineWord& line = *instantiate(MonoUtils::instance()->lineWord, &parent).get<LineWord>();
    line.answer = words::normalWord(ScrubStar(answer));
    line.cellSize = cellSize;
    line.SetLineWidth();
    line.Build();
    if (progress)
        line.SetProgress(*progress);
    if (answer.starts_with('*'))
        line.SetStarred();
    lines.emplace_back(line);
    return line;
}

void WordRegion::ScaleToFit() {
    // Rows laid out for a larger area shrink whole when the window narrows again before the level ends.
    const Vec2 fit = node().size() / (layoutBox + Vec2(kBoardPadding, kBoardPadding / 2));
    // A box of 1520 by 730 with its padding needs a width of 1600, so an area 1200 wide shows it
    // at 0.75. The usual box is judged by height alone.
    const float wide = layoutBox == kBoardSize ? 1.0f : std::min(fit.x, fit.y);
    node().scale = Vec2(std::min({node().size().y / kBoardSize.y, wide, 1.0f}) * baseScale);
}

// Returns one string of flags for each saved row, or nothing when the board starts afresh. On the
// way it fills ExtraRequiredList, moves an older save to this language's keys, or refunds a board
// that no longer fits.
std::vector<std::string> WordRegion::GetLevelProgress() {
    if (!boardIsSaved())
        return {};
    std::string whyNot;
    std::optional<savedlevel::Rows> saved = savedlevel::readRows(securePrefs(), gameLevel, language, &whyNot);
    if (!saved) {
        // Only this language's own board is set aside: the English keys that another language falls back on, for a
        // save from before each language kept its own, hold the English board when they fit no other level.
        if (!securePrefs().getStringArray(savedlevel::keysFor(language).rows).empty())
            refundSetAsideBoard(whyNot.empty() ? "its answers are no longer the level's" : whyNot);
        return {};
    }
    if (saved->foundUnder != language) {
        // A save from before the languages kept one each, of this language's level: it moves to this language's
        // keys, and the English keys are left to the English level.
        const savedlevel::Keys old = savedlevel::keysFor(saved->foundUnder), own = savedlevel::keysFor(language);
        // Both entries are copied before either old key is removed, since the rows mean little
        // without the required words that some of them belong to.
        securePrefs().setStringArray(own.rows, securePrefs().getStringArray(old.rows));
        securePrefs().setStringArray(own.required, securePrefs().getStringArray(old.required));
        securePrefs().remove(old.rows);
        securePrefs().remove(old.required);
    }
    ExtraRequiredList = std::move(saved->required);
    return std::move(saved->rows);
}

void WordRegion::refundSetAsideBoard(const std::string& why) {
    // A new pack of levels gives the level other answers: the letters bought on its old board go with that board,
    // and their coins come back, once, as the board is set aside.
    std::optional<savedlevel::Counts> counts = savedlevel::readCounts(securePrefs(), language);
    // Without saved counts there is no telling what was bought, so nothing is paid back.
    const Decimal paid = counts ? savedlevel::paidForHints(*counts, {GameEcon::HintCost(), GameEcon::HintPickerCost(),
                                                                     GameEcon::HintMEGACost()})
                                : Decimal(0);
    logWarning(format("The saved progress of level {0} is set aside, {1} coins of hints refunded: {2}",
                      gameLevel.levelName, paid.toDouble(), why));
    ClearLevelProgress();
    // The counts go back to zero before the coins are credited, so the same hints cannot be
    // refunded again at the next load.
    if (counts) {
        counts->hintsUsed = counts->pickerHintsUsed = counts->megarHintsUsed = 0;
        counts->freeHintUsed = false;
        securePrefs().setStringArray(savedlevel::keysFor(language).counts, savedlevel::writeCounts(*counts));
    }
    if (paid > Decimal(0))
        CurrencyController::CreditBalance(paid, "Refund");
}

void WordRegion::SaveLevelProgress() const {
    if (!boardIsSaved())
        return;
    // The level's answers come first, to tell whose board this is, then one string of flags a row:
    // {"CAT|TEA", "111", "010"} is a found CAT and a TEA with its middle letter revealed.
    std::vector<std::string> saved{gameLevel.answers};
    for (const LineWord* line : lines)
        saved.push_back(line->progress());
    const savedlevel::Keys keys = savedlevel::keysFor(language);
    securePrefs().setStringArray(keys.rows, std::move(saved));
    // An empty list is stored as a marker of its own. A list that came back empty would make the
    // next load draw words for a level that was meant to have none.
    securePrefs().setStringArray(keys.required, ExtraRequiredList.empty()
                                                    ? std::vector<std::string>{savedlevel::kNoRequiredWords}
                                                    : ExtraRequiredList);
}

void WordRegion::ClearLevelProgress() {
    if (!boardIsSaved())
        return;
    const savedlevel::Keys keys = savedlevel::keysFor(language);
    securePrefs().remove(keys.rows);
    securePrefs().remove(keys.required);
}

void WordRegion::CheckAnswer(const std::string& traced) {
    const std::string checkWord = words::normalWord(traced);
    // Should a level list a word twice, each tracing fills one more row.
    LineWord* match = nullptr;
    // A hidden row takes the place of a found one with the same answer. If TEA stands twice and
    // the first is found, the match moves on to the second; once both are found it stays on the
    // first and counts as a repeat.
    for (LineWord* line : lines)
        if (line->answer == checkWord && (!match || (match->isShown && !line->isShown)))
            match = line;

    if (match && match->isShown) {
        textPreview->SetExistColor();
        match->ShowExists();
        playSound(Clip::WordExist);
    } else if (match) {
        acceptAnswer(*match);
    } else if (holds(validWords, checkWord)) {
        acceptExtraWord(checkWord);
    } else {
        textPreview->SetWrongColor();
        // Wrong words alone break the chain; repeats and extra words leave it as it was.
        correctChainCount = 0;
        playSound(Clip::WordIncorrect);
    }
    textPreview->FadeOut();
}

// Expects a row that is not complete yet, since it pays the bonus and adds to the completed words
// each time.
void WordRegion::acceptAnswer(LineWord& line) {
    textPreview->SetAnswerColor();
    payStarBonus(line);
    line.ShowAnswer();
    MainController& controller = *MainController::instance();
    controller.SetWordsCompleted(controller.WordsCompleted() + line.answer + "|");
    ++correctChainCount;
    // Praise comes for the row at the bottom of the list, and for the third word in a chain and
    // each one after it, from player level 3 on.
    if (compliment && (&line == lines.back().get() || correctChainCount >= kChainForCompliment) &&
        App::getBehavior()->PlayerLevel() >= kFirstLevelWithCompliments)
        compliment->ShowRandom();
    // On a crossword the letters just revealed may complete a crossing row too, so all rows are
    // checked before the level is.
    CheckLinesShowing();
    CheckGameComplete();
    playSound(Clip::WordFound);
    LevelRoad::answerChanged(GetFirstIncompleteWord());
    onWordFound.emit();
    // A required word was taken out of validWords and never reaches acceptExtraWord, so it is
    // reported to ExtraWord from here.
    if (holds(ExtraRequiredList, line.answer))
        ExtraWord::instance()->CheckRequiredExtraWord(line.answer);
}

void WordRegion::acceptExtraWord(const std::string& word) {
    // A refusal is shown in the colour for repeats and not counted. Listeners hear of the word
    // either way.
    if (ExtraWord::instance()->ProcessWord(word)) {
        textPreview->SetValidColor();
        MainController& controller = *MainController::instance();
        controller.SetExtraWordsFound(controller.ExtraWordsFound() + 1);
    } else {
        textPreview->SetExistColor();
    }
    onExtraWordFound.emit();
}

void WordRegion::CheckLinesShowing() {
    for (LineWord* line : lines)
        line->CheckShown();
}

void WordRegion::CheckGameComplete() {
    // Once the level is over, the saved board is the next level's.
    if (MainController::instance()->IsLevelComplete())
        return;
    // Saves after each change, then ends the level once no row is left. The saved board is cleared
    // before OnComplete, because after that call the keys belong to the next level.
    SaveLevelProgress();
    if (GetFirstIncompleteWord())
        return;
    ClearLevelProgress();
    MainController::instance()->OnComplete();
    if (compliment && lines.size() >= kRowsForFinalCompliment)
        compliment->ShowRandom();
}

// Picks the unfinished row with the most letters found, then the one with fewest letters, then the
// upper one. Among rows with 2 of 5, 2 of 4 and 0 of 3 found, the row of four wins. Null when
// every row is complete.
LineWord* WordRegion::hintLine() const {
    const auto rank = [](const LineWord* line) { return std::pair(-line->numLettersFound(), line->numLetters); };
    LineWord* best = nullptr;
    for (LineWord* line : lines)
        if (!line->isShown && (!best || rank(line) < rank(best)))
            best = line;
    return best;
}

void WordRegion::HintClick(bool free, LineWord* line, Cell* cell) {
    // The tutorial blocks all hints, while the hint demo lets the free one through.
    if (tutorialBoard || (_hintDemoFTUX && !free)) {
        logError(format("WGTFUX {0} and hint demo {1} and free {2}", tutorialBoard, _hintDemoFTUX, free));
        return;
    }
    // A chosen cell means the picker hint, which has its own price.
    const Decimal cost = cell ? GameEcon::HintPickerCost() : GameEcon::HintCost();
    if (!line)
        line = hintLine();
    if (!free && CurrencyController::GetBalance() < cost) {
        ooc_coins = CurrencyController::GetBalance();
        // Coins are taken only when there is a letter to reveal: not for a finished row, a cell
        // already shown or a level that is over.
        offerCoinsForHint(TrackerPurchasePoints::Game_Hint_OOC);
    } else if (line && !line->isShown && !(cell && cell->isShown) && !MainController::instance()->IsLevelComplete()) {
        if (!free)
            CurrencyController::DebitBalance(cost, cell ? "Picker Hint" : "Hint");
        revealForHint(free, *line, cell);
    }
    playClick();
}

void WordRegion::revealForHint(bool free, LineWord& line, Cell* cell) {
    // The argument is evaluated first, so the letter is revealed and the row's flag is up to date
    // when showHintAt asks whether the row is complete.
    showHintAt(line, line.ShowHint(cell));
    countLevelHint();
    MainController& controller = *MainController::instance();
    if (cell) {
        Prefs::SetHasUsedHintPicker(true);
        controller.SetHintsUsedPicker(controller.HintsUsedPicker() + 1);
    } else {
        Prefs::SetHasUsedHint(true);
        controller.SetHintsUsed(controller.HintsUsed() + 1);
    }
    // A free hint still counts among the level's hints but sets a flag; paid ones alone add to the
    // chapter's count here.
    if (free) {
        controller.SetFreeHintsUsed(true);
    } else {
        NotificationCenter::Post("OnHintUsed", this);
        LevelRoad::track("hint_used");
        ++App::Player()->Properties()->HintsUsedOnCurrentChapter;
        App::Player()->Properties()->Save();
    }
    CheckLinesShowing();
    // Comes after the counters, so that a hint which ends the level is already counted when
    // OnComplete runs.
    CheckGameComplete();
}

// Call this after the reveal, as it reads the row's flag to see whether the hint has completed the
// row and earned its bonus.
void WordRegion::showHintAt(LineWord& line, Vec2 position) {
    if (line.isShown) {
        payStarBonus(line);
        LevelRoad::answerChanged(GetFirstIncompleteWord());
    }
    if (hintEffect) {
        hintEffect->node().setWorldPosition(position);
        hintEffect->play();
    }
    playSound(Clip::UseHint);
}

// Reveals a letter as a reward, without asking for coins. Unlike a free HintClick it adds to the
// chapter's count of hints and leaves the free-hint flag alone.
void WordRegion::HintReward() {
    LineWord* line = hintLine();
    if (!line)
        return;
    showHintAt(*line, line->ShowHint());
    countLevelHint();
    MainController& controller = *MainController::instance();
    controller.SetHintsUsed(controller.HintsUsed() + 1);
    ++App::Player()->Properties()->HintsUsedOnCurrentChapter;
    App::Player()->Properties()->Save();
    CheckLinesShowing();
    CheckGameComplete();
}

// Reveals nothing itself: it shows the effect at the cell, pays for a row already marked complete,
// and checks the board. Row and cell must both be given.
void WordRegion::MegalHint(LineWord* line, Cell* cell) {
    if (tutorialBoard)
        return;
    showHintAt(*line, cell->node().worldPosition());
    CheckLinesShowing();
    CheckGameComplete();
    playClick();
}

void WordRegion::OnHintDemoDisable() {
    start(endHintDemo());
}

Routine WordRegion::endHintDemo() {
    // The demo lasts to the end of the frame, so a paid click handled in the same frame is still
    // turned away.
    co_await endOfFrame();
    _hintDemoFTUX = false;
}

std::optional<std::string> WordRegion::GetFirstIncompleteWord() const {
    for (const LineWord* line : lines)
        if (!line->isShown)
            return line->answer;
    return std::nullopt;
}

std::vector<std::string> WordRegion::GetCompletedWords() const {
    std::vector<std::string> words;
    for (const LineWord* line : lines)
        if (line->isShown)
            words.push_back(line->answer);
    return words;
}

int WordRegion::GetTotalAcceptableWords() const {
    // With validWordsIncluded the answers are in the valid list already, and adding the rows would
    // count them twice. Otherwise 20 valid words and 8 rows make 28.
    return static_cast<int>(validWords.size() + (validWordsIncluded ? 0 : lines.size()));
}

void WordRegion::Hack_GrantWord() {
    // Extra words are used up before answers, as the last answer ends the level. The word then
    // goes through CheckAnswer and counts as if it had been traced.
    std::deque<std::string>& queue = Hack_ExtraWords.empty() ? Hack_EssentialWords : Hack_ExtraWords;
    if (queue.empty())
        return;
    const std::string word = toUpper(ScrubStar(queue.front()));
    queue.pop_front();
    logWarning("Hack_GrantExtraWord():: " + word + " is being checked...");
    CheckAnswer(word);
}

void WordRegion::Hack_CompleteLevel() {
    // Cleared first, for the same reason as in CheckGameComplete.
    ClearLevelProgress();
    MainController::instance()->OnComplete();
}

std::string WordRegion::Debug_GetExtraRequiredWordsInfo() {
    const PlayerProperties& player = *App::Player()->Properties();
    return format("<color=#6FF154>Economy:\nBegin Chapter = {0}\nDefault Levels/CH = {1}\nInc. per no-hint CH = {2}\n"
                  "Max Levels/CH = {3}\nAllowable Hints/CH = {4}\nExtra Quantity/LVL = {5}\n\n</color>"
                  "<color=#99DAF7>Player Properties:\nChaptersPlayedWithoutHints = {6}\n"
                  "HintsUsedOnCurrentChapter = {7}\nLevelsPlayedPostPurchase = {8}</color>\n\n"
                  "<color=#2EF58C>Logic:\n# Extra = {9}\nReason = {10}</color>\n\n"
                  "<color=#6DE71A>Extra Required Word(s):\n{11}</color>",
                  *GameEcon::extraReqBeginningChapter, *GameEcon::extraReqDefaultLevelsPerChapter,
                  *GameEcon::extraReqIncrement, *GameEcon::extraReqMaxLevelsPerChapter,
                  MainController::GetHintsPerChapterThreshold(), *GameEcon::extraReqQuantityPerLevel,
                  player.ChaptersPlayedWithoutHints, player.HintsUsedOnCurrentChapter, player.LevelsPlayedPostPurchase,
                  *debug_lastReqResult, *debug_lastReqDetermination, PrettyPrint::printJSON(*debug_extraRequiredWords));
}

// A crossword takes one required word at most. The chapter is asked before free play here, so
// early chapters have none in free play either, unlike on the board of rows.
int WordRegionCrossword::CalculateRequiredExtraWords() {
    if (Port<PlayModePort>::get().playingChallenge())
        return decided(0, "playing challenge");
    if (beforeFirstRequiredChapter())
        return 0;
    if (freePlay())
        return decided(1, "infinity mode");
    return levelWasChosen() ? 1 : 0;
}

void WordRegionCrossword::Load(const GameLevel& level) {
    gameLevel = level;
    language = puzzles::language();
    tutorialBoard = WGFTUXManager::IsShowing();
    validWords = wordsOf(words::normalWord(level.validWords));
    std::vector<std::string> progress = GetLevelProgress();
    // An entry from the save, even the marker for none, makes the list non-empty and so prevents a
    // new draw.
    const bool wantsWord = ExtraRequiredList.empty() && CalculateRequiredExtraWords() > 0;
    if (!requiredWordsSwitchedOff() && wantsWord)
        drawRequiredWord();
    // Stars in the level's own answers are kept here, so those rows pay the bonus too. The order
    // must stay the level's: coordinates are matched by position, and required words, appended at
    // the end, get columns of their own.
    std::vector<std::string> answerList = wordsOf(level.answers);
    promoteRequiredWords(answerList);
    if (!progress.empty() && !savedlevel::rowsFit(progress, answerList)) {
        logWarning("Non-matching saved words vs required words, trashing progress!");
        progress.clear();
    }
    // The rows stay on the board, empty once their cells have moved to the squares, so that the level takes all it
    // made with it.
    for (std::size_t i = 0; i < answerList.size(); ++i)
        addLine(node(), answerList[i], CELL_SIZE, progress.empty() ? nullptr : &progress[i]);
    placeCells(layOutCrossword(lengthsOf(answerList), level.gridSize, level.coords));
    ScaleToFit();
}

void WordRegionCrossword::drawRequiredWord() {
    if (validWords.empty())
        return logError("No extra required words available for level " + gameLevel.levelName);
    const std::vector<int> lengths = lengthsOf(validWords);
    const auto [shortest, longest] = std::ranges::minmax(lengths);
    RandomSet bag;
    // Words of middling length are twice as likely as the shortest and longest. From one word each
    // of 3, 4 and 5 letters, the weights are 1, 2 and 1, so the word of four comes up half the
    // time.
    for (int i = 0; i < std::ssize(lengths); ++i)
        bag.add(i, lengths[i] == shortest || lengths[i] == longest ? 1 : 2);
    ExtraRequiredList.push_back(validWords[bag.roll(false)]);
}

void WordRegionCrossword::placeCells(const CrosswordLayout& layout) {
    width = layout.width;
    height = layout.height;
    const auto put = [this](Node& square, Vector2Int at) {
        // Grid rows count downward while the board's y grows upward, so y changes its sign. On a
        // grid 5 wide and 3 high, the square {0, 0} lies 2 pitches left of the centre and 1 above
        // it.
        const Vec2 fromCenter = Vec2(at.x, -at.y) - Vec2(width - 1, 1 - height) / 2.0f;
        square.place(fromCenter * kSquarePitch, Vec2(CELL_SIZE));
    };

    std::map<Vector2Int, Cell*> cells;
    for (std::size_t word = 0; word < lines.size(); ++word) {
        for (std::size_t letter = 0; letter < layout.words[word].size(); ++letter) {
            Ref<Cell>& own = lines[word]->cells[letter];
            // The first word to reach a square keeps its cell there. A crossing word's own cell is
            // destroyed and its entry, held by reference, is pointed at the first, so a letter
            // revealed through either word counts for both.
            const auto [taken, isFirst] = cells.try_emplace(layout.words[word][letter], own);
            if (!isFirst) {
                own->node().destroy();
                own = taken->second;
                continue;
            }
            own->node().setParent(&node(), Keep::Local);
            put(own->node(), taken->first);
            // One long side is enough: a grid of 8 by 5 takes the look for large boards, one of 7
            // by 7 does not.
            if (std::max(width, height) > kLargestSmallGrid)
                own->RecolorCell();
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (cells.contains({x, y}))
                continue;
            Node& empty = node().addChild(format("cell {0},{1} (empty)", x, y), emptyCellTemplate);
            // Moves the empty square to the front of the child list, ahead of the letter cells.
            empty.setSiblingIndex(0);
            put(empty, {x, y});
        }
    }
}

// Needs the width and height that placeCells sets. Small grids grow to fill the area, but not
// beyond the largest scale.
void WordRegionCrossword::ScaleToFit() {
    const Vec2 fit = node().size() / (Vec2(width, height) * kSquarePitch);
    baseScale = std::min({fit.x, fit.y, kLargestScale});
    node().scale = Vec2(baseScale);
}
