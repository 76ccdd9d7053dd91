/*
 * Plays a daily challenge stage in the game scene. The controller takes the current stage from the
 * manager and loads the same level into the wheel and the board. The board judges words, sells
 * hints, pays for the finished stage and keeps its rows in a saved JSON object, while the manager
 * holds the day's record of found words. When the goal is met the board tells the controller,
 * which shows the stage's popup; closing that leads to the next stage or back to the lobby.
 */
#include "events/challenge/ChallengePlay.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/StorePort.h"
#include "core/text/Localization.h"
#include "core/text/WordSpelling.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Label.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "events/challenge/DailyChallenge.h"
#include "events/challenge/DailyChallengePopups.h"
#include "games/letterwheel/board/BoardLayout.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/wheel/Pan.h"
#include "games/letterwheel/wheel/TextPreview.h"
#include "shell/frame/LevelRoad.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"

#include <nlohmann/json.hpp>

using namespace engine;
using Clip = WGAudioDefinition::GeneralClip;

namespace {

DailyChallengeManager* playManager() {
    return DailyChallengeManager::Instance();
}

// A leading star marks an answer and is not one of its letters, so it must be off before a length
// is taken or words are compared: "*CAT" counts as 3.
std::string ScrubStar(const std::string& answer) {
    return answer.starts_with('*') ? answer.substr(1) : answer;
}

// Empty parts are dropped, so "A||B|" gives A and B. The minimum turns "no bar found" into the end
// of the text, which lets the last word through without a closing bar.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t bar = std::min(text.find('|', start), text.size());
        if (bar > start)
            words.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    return words;
}

std::string periodTitle() {
    return DailyChallengeManager::CurrentPeriod() == challenge::Period::Evening
               ? Localization::Localize("evening_challenge_upper", "EVENING CHALLENGE")
               : Localization::Localize("morning_challenge_upper", "MORNING CHALLENGE");
}

// Searches depth first and goes on below a match, so repeated and nested names are all found. The
// starting node itself is not tested.
void findNamed(Node& node, std::string_view name, std::vector<Node*>& found) {
    for (Node* child : node.children()) {
        if (child->name == name)
            found.push_back(child);
        findNamed(*child, name, found);
    }
}

void backToLobby() {
    // Cleared before the scene load is requested, so that the lobby does not come up in challenge
    // mode.
    Port<PlayModePort>::get().setPlayingChallenge(false);
    CUtils::LoadScene(kLobbyScene, true);
}

} // namespace

// The controller.

void ChallengeController::OnStartLogic() {
    if (!DailyChallengeManager::PlayingChallenge() || !playManager())
        return;
    const std::optional<challenge::Level> stage = playManager()->CurrentLevel();
    const std::optional<challenge::Tier> tier = playManager()->CurrentTier();
    // A goal of 0 would be met by the first word found, so such a stage is turned away along with
    // a missing one.
    if (!stage || !tier || tier->reqWords <= 0) {
        engine::logWarning("[ChallengeController] The stage cannot be played; back to the lobby.");
        return backToLobby();
    }
    std::vector<Node*> hidden;
    for (const char* name : {"ExtraWordsArea", "PickerHintButtonGroup", "MegaHintButtonGroup"})
        findNamed(treeRoot(), name, hidden);
    for (Node* piece : hidden)
        piece->setActive(false);
    // The bar may be absent. The two references then stay empty and the progress methods return
    // without drawing.
    if (Node* bar = findNode("ChallengeProgress")) {
        progressBar = bar->get<look::ProgressBar>();
        progressText = progressBar ? progressBar->label : Ref<Label>();
    }
    gameLevel = {
        .word = stage->word, .answers = stage->answers, .validWords = stage->validWords, .levelName = stage->levelName};
    // The index counts from 0 and the title from 1: index 2 is shown as 3.
    level = playManager()->CurrentIndex() + 1;
    levelNameText->text = periodTitle() + " " + std::to_string(level);
    Pan::instance()->Load(gameLevel);
    WordRegion::instance()->Load(gameLevel);
    UpdateProgressBar();
    playMusic(WGMusicController::Type::Menu);
}

// Reads the goal and the found words from the manager, not from the board, and does nothing if
// either is missing.
void ChallengeController::UpdateProgressBar() {
    const auto tier = playManager() ? playManager()->CurrentTier() : std::nullopt;
    const challenge::StageProgress* stage = playManager() ? playManager()->CurrentProgress() : nullptr;
    if (!progressBar || !tier || !stage)
        return;
    ShowProgress(*tier, static_cast<int>(stage->found.size()));
}

void ChallengeController::ShowProgress(const challenge::Tier& tier, int found) {
    if (!progressBar)
        return;
    // The lower bound of 1 prevents a division by zero. With 3 words of 12 the bar stands at 0.25.
    progressBar->setValue(static_cast<float>(found) / static_cast<float>(std::max(tier.reqWords, 1)));
    look::setText(*progressText, look::literal(format(Localization::Localize("challenge_progress_bar_upper",
                                                                             "{0}/{1} WORDS - {2} LETTER MIN"),
                                                      found, tier.reqWords, tier.wordLength)));
}

void ChallengeController::ShowMessage(const std::string& message) {
    look::toast(look::literal(message));
}

void ChallengeController::OnComplete() {
    // Tests and sets the flag in one step, so a second call neither emits the signal nor opens
    // another popup.
    if (std::exchange(isGameComplete, true))
        return;
    onLevelComplete.emit();
    // The reference is a parameter because parameters live in the coroutine, while a capture would
    // be lost with the temporary closure. It is tested after the wait, as the scene may have gone
    // by then.
    start([](Ref<ChallengeController> self) -> Routine {
        co_await seconds(1.75f);
        if (self)
            showStageComplete();
    }(Ref(this)));
}

// With stages left, the game scene is loaded again while challenge mode stays on, and OnStartLogic
// picks up the manager's next stage. After the last one the mode ends and the challenge popup is
// shown.
void ChallengeController::OnLevelClearClosed() {
    const bool whole = playManager() && playManager()->CurrentChallengeComplete();
    if (!whole) {
        CUtils::LoadScene(kGameScene, true);
    } else {
        backToLobby();
        if (playManager())
            playManager()->UpdateServerProgression();
        showPopup(kChallengePopup);
    }
    // A stage is offered the interstitial that a level clear is.
    LevelRoad::leftCleared();
}

// The board.

void ChallengeBoard::Load(const GameLevel& level) {
    // Rebuilds the board from three sources: the stage gives the words, the saved board gives
    // letters opened by hints, and the manager's record gives the words that count. The record
    // wins over the saved board.
    gameLevel = level;
    started = true;
    complete = false;
    counted.clear();
    const auto tier = playManager() ? playManager()->CurrentTier() : std::nullopt;
    // Without a tier the board falls back to words of 3 letters and a goal of 1.
    wordLength = tier ? std::max(tier->wordLength, 1) : 3;
    reqWords = tier ? tier->reqWords : 1;
    validWords = split(words::normalWord(level.validWords));
    std::vector<std::string> answers = split(level.answers);
    // Sorts by length, then by spelling, with the star ignored: "*TEA", "AT", "CAT" become "AT",
    // "CAT", "*TEA".
    std::ranges::stable_sort(answers, {}, [](const std::string& answer) {
        const std::string plain = ScrubStar(answer);
        return std::pair(plain.size(), plain);
    });

    // The saved board is this stage's only when it names this stage.
    const std::optional<Json> text =
        prefs().has(kSaveKey) ? parseJson(prefs().getString(kSaveKey)) : std::optional(Json::object());
    const std::optional<challenge::StageIdentity> identity =
        playManager() ? playManager()->CurrentIdentity() : std::nullopt;
    saved = Json::object();
    // A missing save was turned into an empty object above, so a first start does not land here.
    // Only text that fails to parse, or is not an object, is removed with a warning.
    if (!text || !text->is_object()) {
        logWarning("[ChallengeBoard] The saved board does not read, and is set aside.");
        ClearBoard();
    } else if (identity && challenge::readIdentity(member(*text, "stage")) == *identity)
        saved = *text;
    else if (!text->empty())
        logInfo("[ChallengeBoard] The saved board was another stage's and is set aside.");
    if (const auto hints = asInt(member(saved, "hints_used")); hints && MainController::instance())
        MainController::instance()->SetHintsUsed(*hints);
    const challenge::StageProgress* stage = playManager() ? playManager()->CurrentProgress() : nullptr;

    for (const std::string& answer : answers) {
        // Answers under the tier's minimum get no row: with a minimum of 4, "CAT" is left out.
        if (static_cast<int>(ScrubStar(answer).size()) < wordLength)
            continue;
        const std::string plain = words::normalWord(ScrubStar(answer));
        const Json& progress = member(member(saved, "rows"), plain);
        std::optional<std::string> shown = asString(progress);
        // A word the day's record holds is shown whatever the saved board says.
        if (stage && std::ranges::find(stage->found, plain) != stage->found.end())
            shown = std::string(plain.size(), '1');
        // The saved text holds one character for each letter. One of another length cannot belong
        // to this word, so the row starts hidden.
        if (shown && shown->size() != plain.size())
            shown.reset();
        LineWord& line = addLine(node(), answer, Cell::kDesignSide, shown ? &*shown : nullptr);
        // A row stays hidden until its word is found or a hint opens it, so the board does not
        // give away the words still missing.
        line.node().setActive(shown.has_value());
        line.CheckShown();
    }
    // Taken from the day's record, not from the visible rows: a row that a hint has partly opened
    // is shown but does not count towards the goal.
    if (stage)
        counted = stage->found;
    LayOut();
}

// Sizes and places the visible rows only, so it must run again whenever a row appears. A board
// without visible rows is left as it is.
void ChallengeBoard::LayOut() {
    std::vector<LineWord*> shown;
    for (LineWord* line : lines)
        if (line->node().activeSelf())
            shown.push_back(line);
    std::vector<int> lengths;
    for (const LineWord* line : shown)
        lengths.push_back(line->numLetters);
    if (lengths.empty())
        return;
    const BoardLayout layout = layOutRows(lengths, App::getBehavior()->LineWordCellGap());
    // The corners come in the order of the lengths passed in, which is the order of the shown
    // rows, so one index serves both.
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shown[i]->cellSize = layout.cellSize;
        shown[i]->SetLineWidth();
        shown[i]->ReBuild();
        shown[i]->node().setLocalPosition(layout.corners[i]);
    }
    ScaleToFit();
}

void ChallengeBoard::ScaleToFit() {
    WordRegion::ScaleToFit();
}

// An exact comparison: the caller passes the word in its normal form. Null means that the board
// has no row for it.
LineWord* ChallengeBoard::rowOf(const std::string& word) const {
    for (LineWord* line : lines)
        if (line->answer == word)
            return line;
    return nullptr;
}

// Hidden rows count too, so a hint can open a word of which nothing is visible yet.
LineWord* ChallengeBoard::firstUnrevealed() const {
    for (LineWord* line : lines)
        if (line->numLettersRemaining() > 0)
            return line;
    return nullptr;
}

void ChallengeBoard::CheckAnswer(const std::string& checkWord) {
    CheckAnswerBetter(checkWord, false);
}

// Takes a word through its checks in order: empty, too short, unknown, valid but without a row,
// already counted, and finally new. A hint that opens the last letter also comes through here, so
// both ways of finding a word share the same counting, reward and save.
void ChallengeBoard::CheckAnswerBetter(const std::string& rawWord, bool fromHint) {
    if (complete)
        return;
    const std::string checkWord = words::normalWord(rawWord);
    const auto refuse = [this] {
        textPreview->SetWrongColor();
        playSound(Clip::WordIncorrect);
        textPreview->FadeOut();
    };
    if (checkWord.empty())
        return refuse();
    if (static_cast<int>(checkWord.size()) < wordLength) {
        if (auto* controller = dynamic_cast<ChallengeController*>(MainController::instance()))
            controller->ShowMessage(format(
                Localization::Localize("word_length_message", "Make words with at least\n{0} LETTERS"), wordLength));
        return refuse();
    }
    LineWord* line = rowOf(checkWord);
    // A word with a row is accepted even if the list of valid words lacks it.
    if (std::ranges::find(validWords, checkWord) == validWords.end() && !line)
        return refuse();
    // The word is valid but has no row, so it is neither counted nor marked as wrong.
    if (!line) {
        textPreview->FadeOut();
        return;
    }
    // Counted already: its row may still be revealing.
    if (std::ranges::find(counted, checkWord) != counted.end()) {
        textPreview->SetExistColor();
        line->ShowExists();
        playSound(Clip::WordExist);
        textPreview->FadeOut();
        return;
    }
    const int before = static_cast<int>(counted.size());
    counted.push_back(checkWord);
    textPreview->SetAnswerColor();
    if (line->isStarred)
        CurrencyController::CreditBalance(*GameEcon::wordCoinBonus, "Word Coin Bonus");
    playSound(Clip::WordFound);
    member(saved, "rows");
    // A found word is saved as fully open, one "1" for each letter: "CAT" becomes "111".
    saved["rows"][checkWord] = std::string(static_cast<std::size_t>(line->numLetters), '1');
    line->node().setActive(true);
    LayOut();
    // A typed word is revealed after the delay. A hint has already shown its letters, so the row
    // is simply set to complete.
    if (!fromHint)
        line->ShowAnswer(kRevealDelay);
    else
        line->SetProgress(std::string(static_cast<std::size_t>(line->numLetters), '1'));
    // With a goal of 5 and 4 words counted before, 4 + 1 >= 5 finishes the stage.
    complete = before + 1 >= reqWords;
    // The tier and the index are taken before FoundWord records the stage as done, because the
    // reward and the full bar below belong to the finished stage.
    const auto tier = playManager() ? playManager()->CurrentTier() : std::nullopt;
    const int index = playManager() ? playManager()->CurrentIndex() : 0;
    if (complete && tier && playManager()) {
        // The stage is recorded done in the same save as its reward, so a restart can neither pay it twice nor lose it.
        Port<PlayModePort>::get().addCompletedRewardToPartner(Decimal(tier->reward));
        CurrencyController::CreditBalance(Decimal(tier->reward), "Daily Challenge Stage " + std::to_string(index));
        LevelRoad::track("Daily Challenges", {{"stage", Port<PlayModePort>::get().stageForTracking()},
                                              {"word", gameLevel.levelName},
                                              {"Hints Used", MainController::instance()->HintsUsed()},
                                              {"Has Partner", playManager()->partner.has_value()}});
    }
    if (playManager())
        playManager()->FoundWord(checkWord, complete);
    if (complete) {
        // The saved board is removed before the commit, so the finished stage's rows go in the
        // same save as its reward.
        ClearBoard();
        if (::Player* player = App::Player())
            player->SaveState();
        commitPreferences();
    } else {
        SaveBoard();
    }
    onWordFound.emit();
    if (auto* controller = dynamic_cast<ChallengeController*>(MainController::instance())) {
        // A finished stage stays on the board under its popup; the next one's goal comes with the next board.
        if (complete && tier)
            controller->ShowProgress(*tier, tier->reqWords);
        else
            controller->UpdateProgressBar();
        // This wait of 0.2 seconds and the 1.75 in OnComplete put the popup about two seconds
        // after the last word.
        if (complete)
            start([](Ref<ChallengeController> self) -> Routine {
                co_await seconds(0.2f);
                if (self)
                    self->OnComplete();
            }(Ref(controller)));
    }
    textPreview->FadeOut();
}

// Stamps the board with its stage, which is what Load compares before it trusts the rows.
void ChallengeBoard::SaveBoard() {
    if (const auto identity = playManager() ? playManager()->CurrentIdentity() : std::nullopt)
        saved["stage"] = challenge::toJson(*identity);
    prefs().setString(kSaveKey, writeJson(saved));
}

void ChallengeBoard::ClearBoard() {
    prefs().remove(kSaveKey);
}

void ChallengeBoard::HintClick(bool /*free*/, LineWord* /*line*/, Cell* cell) {
    // A picked cell is the picker's, which is not offered here.
    if (complete || grantingHint || cell)
        return;
    // Read once, so the test of the balance and the debit use the same price.
    const Decimal price = GameEcon::HintCost();
    if (CurrencyController::GetBalance() < price) {
        ooc_coins = CurrencyController::GetBalance();
        Port<StorePort>::get().openForHint(TrackerPurchasePoints::Game_Hint_OOC);
        return;
    }
    LineWord* line = firstUnrevealed();
    // The row is looked up first, so no coins are taken when nothing is left to reveal.
    if (!line || !CurrencyController::DebitBalance(price, "Hint"))
        return;
    MainController& controller = *MainController::instance();
    controller.SetHintsUsed(controller.HintsUsed() + 1);
    saved["hints_used"] = std::to_string(controller.HintsUsed());
    if (::Player* player = App::Player(); player && player->Properties())
        ++player->Properties()->LifetimeDCHints;
    // The price and the hint that it bought are saved together.
    SaveBoard();
    if (::Player* player = App::Player())
        player->SaveState();
    GrantHint(*line);
}

// A hint that costs nothing: it takes no coins and does not raise the count of hints used.
void ChallengeBoard::HintReward() {
    if (complete || grantingHint)
        return;
    if (LineWord* line = firstUnrevealed())
        GrantHint(*line);
}

void ChallengeBoard::GrantHint(LineWord& line) {
    if (complete || grantingHint)
        return;
    // Blocks further hints until the reveal has run, so quick taps cannot buy a second one in the
    // meantime.
    grantingHint = true;
    // A hidden row is shown and placed before the reveal, so the effect plays at the letter's
    // final position.
    if (!line.node().activeSelf()) {
        line.node().setActive(true);
        LayOut();
    }
    start(revealHint(Ref(&line)));
}

Routine ChallengeBoard::revealHint(Ref<LineWord> line) {
    co_await seconds(kRevealDelay);
    // Released before the early exit below, which would otherwise leave hints blocked. The stage
    // may have been finished, or the row removed, during the wait.
    grantingHint = false;
    if (!line || complete)
        co_return;
    const Vec2 where = line->ShowHint();
    line->CheckShown();
    if (hintEffect) {
        hintEffect->node().setWorldPosition(where);
        hintEffect->play();
    }
    playSound(Clip::UseHint);
    // With its last letter open the word counts as found, and CheckAnswerBetter does the saving.
    // Otherwise only the partly open row is stored.
    if (line->numLettersRemaining() == 0) {
        CheckAnswerBetter(line->answer, true);
        co_return;
    }
    saved["rows"][line->answer] = line->progress();
    SaveBoard();
}

void ChallengeBoard::Hack_GrantWord() {
    // Before its stage starts (the board is looked up as soon as the stage is chosen, while the scene before it still
    // fades out) and after its stage ends there is nothing to grant.
    if (!started || complete)
        return;
    std::vector<LineWord*> open;
    for (LineWord* line : lines)
        if (std::ranges::find(counted, line->answer) == counted.end())
            open.push_back(line);
    if (open.empty())
        return logError("NOPE");
    // Picks at random among the uncounted rows and submits the word like a typed one, so it is
    // counted and saved in the normal way.
    CheckAnswer(open[static_cast<std::size_t>(engine::random().below(static_cast<int>(open.size())))]->answer);
}

void ChallengeBoard::Hack_CompleteLevel() {
    // The number of tries is fixed at the start: a goal of 10 with 4 counted allows 6. The loop
    // therefore ends even if a grant adds nothing.
    for (int missing = reqWords - static_cast<int>(counted.size()); missing > 0 && !complete; --missing)
        Hack_GrantWord();
}

// Registers the challenge's controller and board as alternates to the ordinary ones. The inTurn
// test asks at the time of the call whether a challenge is being played.
void installChallengePlay() {
    MainController::RegisterAlternate<ChallengeController>();
    WordRegion::RegisterAlternate<ChallengeBoard>();
    setAlternateSceneParts(
        {.controller = [](Node& node) -> MainController& { return node.add<ChallengeController>(); },
         .board = [](Node& node) -> WordRegion& { return node.add<ChallengeBoard>(); },
         .inTurn = [] { return DailyChallengeManager::PlayingChallenge(); },
         .decorate =
             [](Node& stage) {
                 look::ProgressBar& bar = look::progressBar(stage, look::top(0, -look::kTopBarHeight - 30, {760, 54}));
                 // OnStartLogic finds the bar by this name. If the two differ, the stage still
                 // plays but shows no progress.
                 bar.node().name = "ChallengeProgress";
             }});
}
