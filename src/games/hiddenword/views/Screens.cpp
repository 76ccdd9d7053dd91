/*
 * Builds the game's node tree, through buildBurrowlyScene at the end, and runs its three screens,
 * the level-complete overlay and the tutorial. The builders wire buttons to screen methods, and
 * most of those look the controller up on each call and pass the work on to it. The controller
 * answers with signals: a level's start resets the game screen, and its completion runs
 * CompleteGameSequence, a routine that waits for messages, the overlay and windows before it
 * starts the next level. Its completing flag is shared with onDisable, which undoes a sequence cut
 * short. The layout callback set by fitPlayArea places the parts that the builders made.
 */
#include "games/hiddenword/views/Screens.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/ScrollView.h"
#include "games/common/BackgroundEffectsController.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/ClearPanel.h"
#include "games/common/PlayArea.h"
#include "games/common/PuzzleLanguage.h"
#include "games/common/WordTextMessage.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/views/GameViews.h"
#include "shell/frame/LevelRoad.h"
#include "shell/hints/HintButtonLook.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/Install.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

using namespace engine;

namespace Burrowly {
namespace {

/// Around the row that a tutorial's highlight frames.
constexpr float kMaskMargin = 24;
constexpr float kGuideFadeSeconds = 1.1f;

// The result may be null, so callers test it before use. It is looked up anew each time, also
// inside callbacks that run much later.
BurrowlyController* controller() {
    return BurrowlyController::Instance();
}

UIScreenController* screens() {
    return UIScreenController::Instance();
}

// Falls back to level 1 while no game behaviour is installed, so the screens can still draw
// something.
int screenPlayerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

std::string localize(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

// Does nothing in a scene without the backdrop's controller.
void particleSpeed(float speed, float duration) {
    if (BackgroundEffectsController* effects = BackgroundEffectsController::Instance())
        effects->SetBackgroundParticleSpeed(speed, duration);
}

void playGeneral(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip);
}

} // namespace

// The main screen.

void UIScreenMain_Burrowly::OnShowing(const std::string& /*data*/) {
    BWDataParser& source = *BWDataParser::Instance();
    // The play button opens this level, so it does not count as finished yet.
    const int level = screenPlayerLevel();
    // Both this limit and the one on the count keep the division below away from zero when the
    // parser knows no chapter for the level.
    const int chapter = std::max(source.GetLevelChapter(level), 1);
    const int first = source.GetFirstLevelInChapter(chapter);
    const int count = std::max(1, source.GetLastLevelInChapter(chapter) - first + 1);
    // The fraction is that of the levels before this one: at level 13 in a chapter of levels 11 to
    // 20 it is 2 / 10 = 0.2. GetChapterPercent differs by one level, as it counts the given level
    // too.
    showChapterCard(parts, chapter, static_cast<float>(level - first) / static_cast<float>(count), level);
}

void UIScreenMain_Burrowly::OnPlayButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::ChooseLevelScreenId);
}

// The main screen's play button ends here and goes to the game without a stop at the level list.
void UIScreenMain_Burrowly::OnPlayOrContinueButtonClicked() {
    if (BurrowlyController* play = controller())
        play->PlayGame();
}

// The level list.

int UIScreenChooseLevel_Burrowly::currentLevel() const {
    return screenPlayerLevel();
}

int UIScreenChooseLevel_Burrowly::currentChapter() const {
    const int level = currentLevel();
    // Levels past the predefined ones get their chapter from the parser's rule, without asking the
    // controller.
    if (level > BWDataParser::MaxPredefinedLevels)
        return BWDataParser::DynamicChapterForLevel(level);
    const BurrowlyController* play = controller();
    // Chapter 1 stands in when there is no controller or when it reports a chapter below 1.
    return play ? std::max(play->GetChapterFromLevel(level), 1) : 1;
}

int UIScreenChooseLevel_Burrowly::GetFirstLevelInChapter(int chapter) const {
    return BWDataParser::Instance()->GetFirstLevelInChapter(chapter);
}

int UIScreenChooseLevel_Burrowly::GetLastLevelInChapter(int chapter) const {
    return BWDataParser::Instance()->GetLastLevelInChapter(chapter);
}

std::string UIScreenChooseLevel_Burrowly::GetLevelInfo(int level) const {
    const BurrowlyController* play = controller();
    const int letters = play ? play->GetWordLengthFromLevel(level) : 0;
    // The pattern comes from the translation at run time, hence fmt::runtime; a translation has to
    // stay a valid format string with {0} for the number. An unknown length, zero or less, gives a
    // question mark.
    return letters > 0 ? fmt::format(fmt::runtime(localize("brw_letters_#", "{0} letters")), letters) : "?";
}

int UIScreenChooseLevel_Burrowly::GetLevelSize(int /*level*/) const {
    // The shared list writes a size as a grid's; a word's length reads better as the caption's "5 letters".
    return 0;
}

// The tapped level is not passed on: PlayGame takes no level, so every item of the list leads to
// the same call.
void UIScreenChooseLevel_Burrowly::OnLevelListItemClicked(int /*level*/) {
    if (BurrowlyController* play = controller())
        play->PlayGame();
}

void UIScreenChooseLevel_Burrowly::OnCloseClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::MainScreenId, true);
}

// The game screen.

void UIScreenGame_Burrowly::Initialize() {
    // The two signals are connected here and nowhere else in this code, so the controller has to
    // exist by now. The scene adds it before it builds the screens.
    if (BurrowlyController* play = controller()) {
        play->onLevelStart.connect(this, [this] { OnLevelStart(); });
        play->onLevelComplete.connect(this, [this] { OnLevelComplete(); });
    }
    // The side bar starts out transparent, and OnLevelStart fades it in when the level is not a
    // tutorial.
    if (sideBars)
        sideBars->getOrAdd<Group>().alpha = 0;
    if (levelTitleText)
        levelTitleText->text.clear();
}

void UIScreenGame_Burrowly::onDisable() {
    UIScreen::onDisable();
    // Leaving during the end of a level cuts its sequence short; the next level must not wait for it.
    if (!completing)
        return;
    // While this flag is set, OnLevelComplete ignores the controller's signal, so a flag left
    // behind would keep the next level from ending.
    completing = false;
    // Closes the overlay just as its button would: the timer is cancelled and the input row goes
    // back to its place among its siblings. When the overlay is not up, the call returns at once.
    if (levelComplete)
        levelComplete->OnContinueButtonClick();
    if (pauseButton)
        pauseButton->setInteractable(true);
    // The sequence may have stopped before, between or after its changes to these views, so all of
    // them are put back whatever step it had reached.
    if (BurrowlyController* play = controller()) {
        if (play->inputWord) {
            play->inputWord->EnlargeUI(false);
            play->inputWord->SetVisible(true);
        }
        if (play->submittedWords)
            play->submittedWords->SetVisible(true);
        if (play->inputLetterButtons)
            play->inputLetterButtons->SetVisible(true);
    }
}

// Fades the shuffle and hint buttons in or out. Their input switches at once and does not wait for
// the delay or the fade: on the way out they stop answering immediately, on the way in they answer
// while still transparent.
void UIScreenGame_Burrowly::FadeSideBar(bool fadeIn, float delay) {
    if (!sideBars)
        return;
    Group& group = sideBars->getOrAdd<Group>();
    // A fade still running would otherwise go on changing the same alpha against the new one.
    killTweens(&group);
    tween(group).alpha(fadeIn ? 1.0f : 0.0f, 0.33f).delay(delay);
    group.interactable = fadeIn;
    group.blocksInput = fadeIn;
}

void UIScreenGame_Burrowly::OnLevelStart() {
    const BurrowlyController* play = controller();
    const bool tutorial = play && play->isFTUX();
    // In a tutorial the shuffle and hint buttons stay faded out and take no input, so the player
    // has just the steps to follow.
    FadeSideBar(!tutorial, 0.5f);
    // The order of the two calls matters: the first asks for speed 10 with no duration, the second
    // for a return to 1 over 2 seconds.
    particleSpeed(10, 0);
    particleSpeed(1, 2);
    UpdateLevelTitleText();
    // Closing the overlay hides its panel but leaves its node active; the node is switched off
    // here.
    if (levelComplete)
        levelComplete->node().setActive(false);
    // This also takes away a tutorial that is still up when a level without one starts.
    if (tutorialNode)
        tutorialNode->setActive(tutorial);
    if (tutorial && ftuxTutorial)
        ftuxTutorial->Show();
}

// In a challenge the title is the number of guesses left, so it goes stale when that number
// changes. Whatever changes it has to call this again, as the restart and the bought guess do.
void UIScreenGame_Burrowly::UpdateLevelTitleText() {
    const BurrowlyController* play = controller();
    if (!levelTitleText || !play || !play->CurrentLevel)
        return;
    levelTitleText->text = play->playingChallengeLevel()
                               ? fmt::format(fmt::runtime(localize("brw_guesses_#_upper", "GUESSES: {0}")),
                                             play->ChallengeGuessesRemaining())
                               : play->CurrentLevel->name;
}

// Swaps the keyboard for the out-of-guesses buttons or back again. The input group holds the
// keyboard, the burrow and the side bar but not the input row, which hangs on the stage and stays
// in view.
void UIScreenGame_Burrowly::ShowTryAgainGroup(bool active) {
    if (inputGroup)
        inputGroup->setActive(!active);
    if (tryAgainGroup)
        tryAgainGroup->setActive(active);
    if (restartButton)
        restartButton->setInteractable(active);
    if (buyAttemptButton)
        buyAttemptButton->setInteractable(active);
    // The price tag is built empty and gets its text here, on each call.
    if (buyAttemptCost)
        buyAttemptCost->text = GameEcon::DCGuessAgainCost->toString();
    if (hintButton && hintButton->hintButton)
        hintButton->hintButton->setInteractable(!active);
    if (shuffleButton)
        shuffleButton->setInteractable(!active);
}

void UIScreenGame_Burrowly::PlayFlyingHintAnimation(int position) {
    if (hintButton)
        hintButton->PlayFlyingHintAnimation(position);
}

bool UIScreenGame_Burrowly::IsLastLevelInChapter(int level) {
    BWDataParser& source = *BWDataParser::Instance();
    // The test for a positive level makes zero and negative numbers count as no chapter's end,
    // whatever the parser says about them.
    return level > 0 && level == source.GetLastLevelInChapter(source.GetLevelChapter(level));
}

// Despite the name the result runs from 0 to 1. The given level counts as finished: in a chapter
// of levels 11 to 20, level 13 gives 3 / 10 = 0.3 and level 20 gives 1. An empty chapter gives 0.
float UIScreenGame_Burrowly::GetChapterPercent(int level) {
    BWDataParser& source = *BWDataParser::Instance();
    const int chapter = source.GetLevelChapter(level);
    const int first = source.GetFirstLevelInChapter(chapter);
    const int size = source.GetLastLevelInChapter(chapter) - first + 1;
    return size <= 0 ? 0.0f : std::clamp(static_cast<float>(level - first + 1) / static_cast<float>(size), 0.0f, 1.0f);
}

void UIScreenGame_Burrowly::OnPauseClicked() {
    showPopup("WGSettingsPopup");
}

void UIScreenGame_Burrowly::OnShuffleClicked() {
    if (BurrowlyController* play = controller(); play && play->inputLetterButtons)
        play->inputLetterButtons->OnShuffleClicked();
}

void UIScreenGame_Burrowly::OnRestartLevelClick() {
    if (BurrowlyController* play = controller())
        play->HandleReset();
    // Comes after the reset, because in a challenge the title reads the number of guesses left
    // from the controller.
    UpdateLevelTitleText();
}

void UIScreenGame_Burrowly::OnBuyAttemptClick() {
    if (BurrowlyController* play = controller())
        play->HandleBuyAttempt();
    UpdateLevelTitleText();
}

// A second signal during a running sequence is dropped. The index is handed over by value, so the
// sequence keeps the finished level's number even when CurrentLevel changes during its waits.
void UIScreenGame_Burrowly::OnLevelComplete() {
    const BurrowlyController* play = controller();
    if (!play || !play->CurrentLevel || completing)
        return;
    start(CompleteGameSequence(play->CurrentLevel->levelIndex));
}

// Plays the end of a level over many frames: it waits out the last message, shows the overlay or
// the challenge's window, waits until that is closed, hides the board, and then starts the next
// level or goes to the main screen. The caller has checked that there is a controller. Each way
// out has to clear completing and give the pause button back.
Routine UIScreenGame_Burrowly::CompleteGameSequence(int finishedLevelNumber) {
    completing = true;
    // This pointer is used after each of the waits below, so the controller has to outlive the
    // sequence.
    BurrowlyController* play = controller();
    // Read once at the start, so that the sequence stays on one path even if the play mode changes
    // while it waits.
    const bool challenge = play->playingChallengeLevel();
    if (pauseButton)
        pauseButton->setInteractable(false);
    FadeSideBar(false, 0);
    // With the default duration of 0.3 this is 0.06 seconds.
    co_await seconds(gameCompleteSequenceDuration * 0.2f);
    co_await nextFrame();
    // A message about the last guess may still be up; the overlay waits until it has gone.
    while (wordTextMessage && wordTextMessage->isShowingMessage)
        co_await nextFrame();
    bool lastInChapter = false;
    // A challenge stage gets no overlay, since it has its own windows further down. CurrentLevel
    // is tested again because frames have passed since the caller looked.
    if (!challenge && levelComplete && play->CurrentLevel) {
        float progress = 0;
        // A negative index marks a level of no chapter. It is shown with chapter -1 and no
        // progress, and that chapter number makes the overlay close by itself.
        if (finishedLevelNumber >= 0) {
            lastInChapter = IsLastLevelInChapter(finishedLevelNumber);
            progress = GetChapterPercent(finishedLevelNumber);
        }
        levelComplete->SetDisplay(true, finishedLevelNumber >= 0 ? play->CurrentLevel->chapter : -1, progress,
                                  lastInChapter);
        playGeneral(lastInChapter ? WGAudioDefinition::GeneralClip::ChapterComplete
                                  : WGAudioDefinition::GeneralClip::LevelComplete);
    }
    co_await nextFrame();
    if (play->inputWord)
        play->inputWord->SetAllLettersAsCorrect();
    co_await nextFrame();
    if (play->inputWord)
        play->inputWord->EnlargeUI(true);
    co_await nextFrame();
    if (challenge) {
        // Gives the player 1.1 seconds by default to see the solved row before a window covers it.
        co_await seconds(LevelCompleteSecondsDelay);
        if (Port<PlayModePort>::get().currentChallengeComplete())
            Port<PlayModePort>::get().showChallengeComplete();
        else
            Port<PlayModePort>::get().showStageComplete();
        // The window just asked for gets a frame to reach the queue; otherwise the loop below
        // could find the queue empty and run on under it.
        co_await nextFrame();
    }
    // Holds the sequence until the overlay is closed and no window is queued. A window opened from
    // elsewhere during this time delays the next level as well.
    while ((levelComplete && levelComplete->IsShowing()) ||
           (WGWindowManager::Instance() && WGWindowManager::Instance()->HasQueuedWindows()))
        co_await nextFrame();
    if (play->inputWord) {
        // Undoes the enlargement from above, so the next level's row starts at its normal size.
        play->inputWord->EnlargeUI(false);
        play->inputWord->SetVisible(false);
    }
    if (play->submittedWords)
        play->submittedWords->SetVisible(false);
    if (play->inputLetterButtons)
        play->inputLetterButtons->SetVisible(false);
    // The reward was paid with the level's advance; this only shows it.
    if (lastInChapter && wordTextMessage && play->lastChapterReward() > engine::Decimal(0)) {
        // The fraction is cut off for the message: a reward of 12.5 shows as +12.
        const int reward = static_cast<int>(play->lastChapterReward().toDouble());
        wordTextMessage->ShowMessage("+" + std::to_string(reward), true, 0, reward);
        co_await nextFrame();
    }
    // The backdrop rushes while the board is hidden. The path to the next level asks for speed 1
    // again below, and so does OnLevelStart.
    particleSpeed(10, 1);
    co_await seconds(0.6f);
    while (wordTextMessage && wordTextMessage->isShowingMessage)
        co_await nextFrame();
    // A whole finished challenge ends here, on the main screen with the challenge's popup above
    // it. After a stage that does not finish it, the sequence goes on below as for a normal level.
    if (challenge && Port<PlayModePort>::get().currentChallengeComplete()) {
        Port<PlayModePort>::get().setPlayingChallenge(false);
        Port<PlayModePort>::get().updateServerProgression();
        if (UIScreenController* all = screens())
            all->Show(UIScreenController::MainScreenId);
        Port<PlayModePort>::get().showChallengePopup();
        LevelRoad::leftCleared();
        if (pauseButton)
            pauseButton->setInteractable(true);
        completing = false;
        co_return;
    }
    LevelRoad::leftCleared();
    particleSpeed(1, 2);
    if (pauseButton)
        pauseButton->setInteractable(true);
    // Cleared before StartNewLevel, so that the new level starts with a screen ready to accept its
    // completion signal.
    completing = false;
    if (play->submittedWords)
        play->submittedWords->SetVisible(true);
    if (play->inputLetterButtons)
        play->inputLetterButtons->SetVisible(true);
    if (play->inputWord)
        play->inputWord->SetVisible(true);
    // The player's level has already moved on at this point, so this starts the level after the
    // finished one.
    play->StartNewLevel(screenPlayerLevel());
    if (UIScreenController* all = screens())
        all->RefreshGameScene();
}

// The level-complete overlay.

void BRWLevelComplete::SetDisplay(bool display, int chapterNumber, float chapterProgress, bool isLastLevelInChapter) {
    // A display of false does not hide the panel: it comes up all the same and then closes by
    // itself after three seconds, as it does for a negative chapterNumber.
    node().setActive(true);
    // The solved word stays in view above the shade, under the title.
    if (BurrowlyController* play = controller(); play && play->inputWord) {
        // The index has to be read before the move changes it; OnContinueButtonClick uses it to
        // put the row back under the overlay. The move works because the row and the overlay are
        // both children of the stage.
        inputHome = play->inputWord->node().siblingIndex();
        play->inputWord->node().moveToFront();
    }
    BWDataParser& source = *BWDataParser::Instance();
    // The -1 of a level without a chapter becomes 1 here, so that the parser is asked about a real
    // chapter. The original value still decides about the timer below.
    const int chapter = std::max(chapterNumber, 1);
    const int levels = std::max(source.GetLastLevelInChapter(chapter) - source.GetFirstLevelInChapter(chapter) + 1, 1);
    // The panel wants a level's position, not a fraction, so the fraction is turned back: 0.3 of
    // 10 levels gives 3. Rounding is needed because the float product may fall just below the
    // whole number, and cutting it off would then lose a level.
    clearPanel->Show(
        {.kind = isLastLevelInChapter ? ClearPanelInfo::Kind::ChapterClear : ClearPanelInfo::Kind::LevelClear,
         .chapter = chapter,
         .levelInChapter = static_cast<int>(std::round(chapterProgress * static_cast<float>(levels))),
         .levelsInChapter = levels,
         .reward = *GameEcon::ChapterClearedReward,
         .stars = 0});
    // CompleteGameSequence looks at this on every frame and goes on once OnContinueButtonClick has
    // cleared it.
    isShowing = true;
    // A level of no chapter shows its title a moment and goes on by itself.
    if (chapterNumber < 0 || !display)
        callLater(3, [this] { OnContinueButtonClick(); });
}

// Called by the panel's button, by the timer and by the game screen's onDisable. Whichever comes
// first does the work, and later calls find isShowing cleared and return.
void BRWLevelComplete::OnContinueButtonClick() {
    if (!isShowing)
        return;
    isShowing = false;
    // Drops the three-second timer. Left running after an early close, it could close the panel of
    // a later level.
    cancelCalls();
    clearPanel->Hide();
    // An inputHome of -1 means that no place was saved, because there was no input row when the
    // overlay came up.
    if (BurrowlyController* play = controller(); play && play->inputWord && inputHome >= 0)
        play->inputWord->node().setSiblingIndex(inputHome);
    inputHome = -1;
}

// The tutorial.

void BurrowlyMaskTarget::MatchTarget() {
    if (target != Target::LastSubmittedWord)
        return;
    const BurrowlyController* play = controller();
    const Node* row = play && play->submittedWords ? play->submittedWords->GetLatestWordRowRectTransform() : nullptr;
    // Before the first guess there is no row to frame, and the highlight keeps the size and place
    // it has.
    if (!row)
        return;
    // The margin is added to the whole width and height, not to each side: a row of 700 by 100
    // gets a frame of 724 by 124.
    node().setSize(row->size() + Vec2(kMaskMargin));
    node().setWorldPosition(row->worldPosition());
}

void BurrowlyMaskTarget::onFrame() {
    // The row moves as the history scrolls and the layout settles.
    MatchTarget();
}

// Gives 0 when no level is loaded. That matches neither list of steps, so Progress then ends the
// tutorial.
int BurrowlyFTUXTutorial::level() const {
    const BurrowlyController* play = controller();
    return play && play->CurrentLevel ? play->CurrentLevel->levelIndex : 0;
}

void BurrowlyFTUXTutorial::Show() {
    node().setActive(true);
    // Progress counts up before it shows anything, so -1 makes the first step number 0.
    currentStep = -1;
    waitingForInput = false;
    const WGFTUXManager* manager = WGFTUXManager::Instance();
    const bool skippable = !manager || const_cast<WGFTUXManager*>(manager)->DisplaySkipTutorial();
    if (skipButton)
        skipButton->setActive(skippable);
    if (pointer)
        pointer->setActive(false);
    // The first step comes a moment later, outside the controller's level-start signal from which
    // Show is called.
    callLater(
        0.05f, [this] { Progress(); }, "progress");
}

// Moves on by one step, or ends the tutorial when there are no more steps or the level has none.
// The first level has eight steps, numbered 0 to 7: the goal, three letters, the colours and three
// letters. The ninth call reaches 8 and takes the closing branch.
void BurrowlyFTUXTutorial::Progress() {
    ++currentStep;
    const std::vector<TutorialStep>* steps = level() == 1   ? &firstLevelTutorial
                                             : level() == 2 ? &secondLevelTutorial
                                                            : nullptr;
    if (pointer)
        pointer->setActive(false);
    if (steps && currentStep < static_cast<int>(steps->size())) {
        ShowStep(*steps, currentStep);
    } else {
        engine::logInfo("[FTUX Tutorial]: Complete.");
        node().setActive(false);
        // Each step leaves a restriction on typing behind, so the last step's letter would stay
        // the one allowed letter if it were not reset to the empty default.
        if (BurrowlyController* play = controller(); play && play->inputWord)
            play->inputWord->SetOnlyAllowedLetter("");
    }
    // Number 2 is the third step. On the first level the button therefore goes away after the goal
    // message and the first letter.
    if (currentStep > 1 && skipButton)
        skipButton->setActive(false);
}

void BurrowlyFTUXTutorial::ShowStep(const std::vector<TutorialStep>& steps, int step) {
    const TutorialStep& current = steps[step];
    // Takes down the guides of the other steps. A group that another step shares with the current
    // one is left alone, because it is about to be shown.
    for (const TutorialStep& other : steps)
        if (&other != &current && other.group && other.group != current.group)
            other.group->setActive(false);
    engine::logInfo(fmt::format("[FTUX Tutorial]: Starting tutorial step '{}' ({})", current.name, step));
    if (current.group) {
        Group& fading = current.group->getOrAdd<Group>();
        // Set to transparent before the node becomes active, so the guide does not flash at full
        // strength ahead of its delay.
        fading.alpha = 0;
        current.group->setActive(true);
        tween(fading).alpha(1, kGuideFadeSeconds).delay(current.delay);
    }
    InputWord* input = controller() ? controller()->inputWord.get() : nullptr;
    // A step without a letter sets a dash, which matches no letter key and so holds typing back
    // until the player continues. The empty string would not do, as it is the value for no
    // restriction.
    if (input)
        input->SetOnlyAllowedLetter(current.pointToLetter.empty() ? "-" : current.pointToLetter);
    const bool hasMessage = !current.messageKey.empty();
    if (messageRoot) {
        // The box is needed for a step's own message as well as for the prompt to tap a letter; it
        // is hidden for a step with neither.
        messageRoot->setActive(hasMessage || !current.pointToLetter.empty());
        look::popIn(*messageRoot, current.delay);
    }
    if (messageText) {
        // The key decides, not the text: a step with a message but no messageKey shows the prompt
        // to tap a letter. The message itself is passed as the fallback for its key.
        if (hasMessage)
            messageText->text = localize(current.messageKey, current.message);
        else
            messageText->text = localize("brw_tap_the_letter", "Tap the letter") + " " + current.pointToLetter;
    }
    // A step goes on either through the typed letter awaited here or through the continue button.
    // Each new step needs one of the two, or the tutorial stays on it.
    if (!current.pointToLetter.empty())
        PointToLetter(current.pointToLetter);
    if (continueRoot) {
        continueRoot->setActive(current.useContinueButton);
        // Continue is locked twice, by this flag and by the button's own state, and the timer
        // releases both. The wait is one second on top of the step's delay, 1.6 seconds for a step
        // with a delay of 0.6, so that a stray tap does not skip the text.
        continueLocked = true;
        if (current.useContinueButton) {
            continueButton->setInteractable(false);
            callLater(
                1.0f + current.delay,
                [this] {
                    continueLocked = false;
                    continueButton->setInteractable(true);
                    look::popIn(continueButton->node());
                },
                "continue");
        }
    }
}

void BurrowlyFTUXTutorial::PointToLetter(const std::string& letter) {
    BurrowlyController* play = controller();
    look::Button* key = play && play->inputLetterButtons ? play->inputLetterButtons->GetButton(letter) : nullptr;
    // With no key for the letter the hand stays hidden, as Progress left it, but the wait for
    // input below is set up all the same.
    if (key && pointer) {
        pointer->setActive(true);
        // The offset is in world units and sets the hand a little below the key's centre, so that
        // the letter stays readable.
        pointer->setWorldPosition(key->node().worldPosition() + Vec2(0, -0.1f));
    }
    // The flag keeps the handler from being connected twice, which would move the tutorial on by
    // two steps for one letter.
    if (play && play->inputWord && !waitingForInput) {
        waitingForInput = true;
        // Any change of the input counts as the answer. That it is the right letter rests on the
        // restriction which ShowStep has set.
        play->inputWord->onInputChanged.connect(this, [this] {
            if (!waitingForInput)
                return;
            // The flag and the connection have to go before Progress runs. Progress may lead
            // straight back into PointToLetter, which connects again for the next letter only when
            // the flag is clear; a disconnect after it would cut that new connection.
            waitingForInput = false;
            if (BurrowlyController* owner = controller(); owner && owner->inputWord)
                owner->inputWord->onInputChanged.disconnect(this);
            Progress();
        });
    }
}

void BurrowlyFTUXTutorial::OnContinueClicked() {
    if (continueLocked)
        return;
    // Locked again at once, so that a second tap within the 0.2 seconds before Progress does not
    // skip a step.
    continueLocked = true;
    continueButton->setInteractable(false);
    callLater(
        0.2f, [this] { Progress(); }, "progress");
}

// The tutorial manager handles the skip where there is one; the controller is asked directly only
// in its absence.
void BurrowlyFTUXTutorial::OnSkipButtonClicked() {
    if (WGFTUXManager* manager = WGFTUXManager::Instance())
        manager->SkipTutorial();
    else if (BurrowlyController* play = controller())
        play->SkipTutorial();
}

// The scene.

namespace {

void buildMain(Node& stage, UIScreenController& all) {
    UIScreenMain_Burrowly& screen = addScreen<UIScreenMain_Burrowly>(stage, all, UIScreenController::MainScreenId);
    // The burrow's door stands on the hill between the title and the chapter's card.
    look::picture(stage, look::bottom(0, 880, {480, 300}), Sprite::load("art/scenery/Burrowly_Door")).node().name =
        "Scenery";
    // The two buttons lead to different places: play goes to the game, the other one to the list
    // of levels.
    screen.parts = buildMainScreen(stage, {.onPlay = [&screen] { screen.OnPlayOrContinueButtonClicked(); },
                                           .onLevels = [&screen] { screen.OnChooseLevelButtonClicked(); }});
}

void buildChooseLevel(Node& stage, UIScreenController& all) {
    UIScreenChooseLevel_Burrowly& screen =
        addScreen<UIScreenChooseLevel_Burrowly>(stage, all, UIScreenController::ChooseLevelScreenId);
    look::TopBar bar = look::topBar(stage, look::icon::kClose, [&screen] { screen.OnCloseClicked(); });
    bar.button->node().name = "Close";
    screen.currentChapterText = look::skyLabel(stage, look::top(0, -300, {700, 90}), look::literal(""), 72);
    ScrollView& scroll = look::scrollGrid(stage, look::top(0, -1070, {1000, 1400}), {190, 190}, 12);
    screen.levelListContainer = scroll.content;
}

/// A message that comes up over the board's last row: on an opaque plate, so that the row's letters and colours do not
/// show through its text.
Node& flyoutLabel(Node& parent, const char* name, look::At where, const char* key) {
    Node& box = look::box(parent, name, where);
    look::plate(box, {}, look::theme().card(), 40).node().stretch();
    look::label(box, look::at(0, 0, {where.size.x - 40, where.size.y - 20}), look::Text(key), 48, kWhite);
    // Built hidden; the history receives it as one of its two messages and has methods to show
    // them.
    box.setActive(false);
    return box;
}

void buildLevelComplete(Node& stage, UIScreenGame_Burrowly& screen) {
    Node& root = look::box(stage, "BRWLevelComplete", look::at(0, 0, {1080, 1920}));
    root.stretch();
    BRWLevelComplete& overlay = root.add<BRWLevelComplete>();
    // SetDisplay and OnContinueButtonClick use the panel without a test for null, so it has to be
    // set before either can run.
    overlay.clearPanel = ClearPanel::build(root);
    // Clear of the input row, which stays in view above the shade; the play area places it.
    overlay.clearPanel->OnContinue.connect(&overlay, [&overlay] { overlay.OnContinueButtonClick(); });
    screen.levelComplete = overlay;
}

void buildTutorial(Node& stage, UIScreenGame_Burrowly& screen) {
    Node& root = look::box(stage, "Tutorial", look::at(0, 0, {1080, 1920}));
    root.stretch();
    BurrowlyFTUXTutorial& tutorial = root.add<BurrowlyFTUXTutorial>();
    Node& message = look::box(root, "Message", look::bottom(0, 110, {960, 170}));
    look::glass(message, {}, 40).node().stretch();
    tutorial.messageText = look::body(message, look::at(0, 0, {900, 150}), look::literal(""), 44);
    tutorial.messageText->color = kWhite;
    tutorial.messageRoot = message;
    Node& pointer = look::hand(root, look::at(0, 0, {160, 160}));
    pointer.setActive(false);
    tutorial.pointer = pointer;
    Node& continueRoot = look::box(root, "ContinueRoot", look::bottom(0, 640, {480, 130}));
    tutorial.continueButton = look::mainButton(continueRoot, look::at(0, 0, {480, 130}), look::Text("continue"),
                                               [&tutorial] { tutorial.OnContinueClicked(); });
    tutorial.continueButton->node().name = "TutorialContinue";
    tutorial.continueRoot = continueRoot;
    look::Button& skip = look::secondaryButton(root, look::top(0, -230, {460, 100}), look::Text("skip_tutorial_upper"),
                                               [&tutorial] { tutorial.OnSkipButtonClicked(); });
    skip.node().name = "SkipTutorial";
    tutorial.skipButton = skip.node();
    // A frame over the guess just made, for the steps that explain its colours.
    Node& highlight = look::box(root, "Highlight", look::at(0, 0, {900, 120}));
    look::plate(highlight, {}, look::theme().accent.withAlpha(0.3f), 30).node().stretch();
    // The frame finds its row by itself on each frame, so the steps have nothing to position.
    highlight.add<BurrowlyMaskTarget>().target = BurrowlyMaskTarget::Target::LastSubmittedWord;
    highlight.setActive(false);
    using Step = BurrowlyFTUXTutorial::TutorialStep;
    // The first level's steps spell a guess and then the word, the second's a guess of the word's letters in another
    // order and then the word: CAR and CAT, GOD and DOG in English, ROL and SOL, LAS and SAL in Spanish.
    const bool spanish = puzzles::language() == "es";
    // Makes one step per character, with the character as the letter to tap. The suffix goes into
    // the step's name alone, which the log prints, and tells the second word's steps from the
    // first's. The loop walks over bytes, so the words must be plain ASCII: an accented letter in
    // UTF-8 would fall apart into two steps.
    const auto letters = [](const char* word, const char* suffix) {
        std::vector<Step> steps;
        for (const char* letter = word; *letter; ++letter)
            steps.push_back(Step{std::string(1, *letter) + suffix, std::string(1, *letter)});
        return steps;
    };
    // Puts the explaining step between the guess and the solution. It has to follow the guess,
    // since its frame lies over the row that the guess has made.
    const auto join = [](std::vector<Step> first, Step middle, const std::vector<Step>& last) {
        first.push_back(std::move(middle));
        first.insert(first.end(), last.begin(), last.end());
        return first;
    };
    // CAR against CAT has C and A in place and R absent, which is what the text on green letters
    // and dark keys explains; ROL against SOL does the same. The steps work only if the first
    // level really hides the second word and its keyboard offers the letters of both.
    tutorial.firstLevelTutorial =
        join(letters(spanish ? "ROL" : "CAR", ""),
             Step{"Colors", "", "brw_ftux_colors",
                  "Green letters are in the right place. Dark keys are not in the word.", true, 0.6f, highlight},
             letters(spanish ? "SOL" : "CAT", "2"));
    // Inserted at the front afterwards, so it comes before the first letter. It has no guide and
    // no delay, and its Continue opens after one second.
    tutorial.firstLevelTutorial.insert(
        tutorial.firstLevelTutorial.begin(),
        Step{"Goal", "", "brw_ftux_goal", "A word is hidden in the burrow. Guess it with real words!", true});
    // GOD against DOG has O in place while G and D belong elsewhere, so the row shows two letters
    // of the colour that the text explains. LAS against SAL does the same with L and S.
    tutorial.secondLevelTutorial =
        join(letters(spanish ? "LAS" : "GOD", ""),
             Step{"Orange", "", "brw_ftux_orange", "Orange letters are in the word, but in another place.", true, 0.6f,
                  highlight},
             letters(spanish ? "SAL" : "DOG", "2"));
    // Stays off until OnLevelStart finds a tutorial level and calls Show.
    root.setActive(false);
    screen.ftuxTutorial = tutorial;
    screen.tutorialNode = root;
}

/// From the bottom of the play area up: the shuffle and hint buttons, the keyboard in its rows, the input row, and the
/// board of guesses in what room is left, scaled down to fit it. The keyboard shrinks, down to keys a finger still
/// presses, before the board would go below half its size. Where the window is wide, the board takes a column of its
/// own on the left, grown to the play area's height, and the input row, the keyboard and the buttons stand in the right
/// one, centred in its height and grown with it to a size that still looks like keys. The level-clear panel goes under
/// the input row, or above it where it does not fit under, and the row stays in view above its shade; the
/// out-of-guesses buttons take the keyboard's place.
void fitPlayArea(Node& stage, UIScreenGame_Burrowly& screen, Node& board, InputWord& input, InputLetterButtons& keys,
                 Node& side, Node& burrow, Node& tryAgain, Node& preview, std::vector<Ref<Node>> flyouts) {
    constexpr float kGap = 20, kSideHeight = 200, kInputHeight = 178, kBoardSize = 800, kBoardWidth = 1000;
    // These are static because the layout callback below runs after this function has returned.
    // std::clamp takes kLargestControls by reference, and a plain local would then be captured by
    // reference and no longer exist.
    static constexpr float kControlsWidth = 1040, kLargestControls = 1.2f;
    PlayArea& area = stage.getOrAdd<PlayArea>();
    // The layout depends on the number of keyboard rows, which changes with the level's letters,
    // so that number serves as the key of the content.
    area.contentKey = [&keys] { return keys.rows(); };
    // Everything but flyouts is captured by reference, as those nodes and components live in the
    // scene. The vector is a parameter that ends with this call, so the callback needs its own
    // copy.
    area.layout = [&, flyouts](const Rect& room) {
        const bool wide = area.wide();
        // Before a level has set its letters the keyboard has no rows. Counting one keeps
        // fullKeys, a divisor further down, above zero.
        const float rows = static_cast<float>(std::max(keys.rows(), 1));
        const float fullKeys = rows * keys.cellSize;
        // The height of the controls without the keys: 200 + 178 + 60 = 438.
        const float stack = kSideHeight + kInputHeight + 3 * kGap;
        // Beside a board grown to the area's height, the controls grow too, as far as the height and the width that
        // the board's column keeps allow.
        const float grow =
            wide ? std::clamp(
                       std::min((room.height() - 2 * kGap) / (stack + fullKeys),
                                (area.wideArea().width() - room.width() - 3 * PlayArea::kColumnGap) / kControlsWidth),
                       1.0f, kLargestControls)
                 : 1.0f;
        // At the largest growth the controls ask for 1040 * 1.2 = 1248 in width. The second value
        // is the board's width over its height, 1000 / 800 = 1.25.
        const PlayArea::Columns columns =
            wide ? area.columns(kControlsWidth * grow, kBoardWidth / kBoardSize) : PlayArea::Columns{};
        // The centre of the controls' column.
        const float controls = wide ? columns.controls.center().x : 0;
        // In a tall window half the board's height and a gap are set aside first. With a room 1200
        // high and three rows, 1200 - 438 - 420 = 342 is left for keys that want 450, so they
        // shrink to 0.76. The board then gets the remaining 400, exactly half its size.
        const float leftForKeys = room.height() - stack - (wide ? 0 : kBoardSize / 2 + kGap);
        // The keys do not grow here beyond their full size. Once they reach the lower limit they
        // shrink no further, and the board gives way instead.
        const float keyScale = std::clamp(leftForKeys / fullKeys, (PlayArea::kFingerSide + 12) / keys.cellSize, 1.0f);
        const float keysHeight = fullKeys * keyScale * grow;

        // The lower edge of the next part. A narrow window starts it at the bottom of the room, a
        // wide one where the whole stack stands about the middle. Each stackUp call raises it, so
        // the order of the calls is the order of the parts from the bottom up.
        float bottom = wide ? room.center().y - (stack * grow + keysHeight) / 2 + kGap * grow : room.min.y + kGap;
        // The height is the space taken on screen, while the size is the part's own before
        // scaling, so a caller has to include the scale in the height.
        const auto stackUp = [&](Node& part, float height, Vec2 size, float scale) {
            part.place(anchor::kCenter, {controls, bottom + height / 2}, size);
            part.scale = Vec2(scale);
            bottom += height + kGap * grow;
        };
        // The burrow's door stands on the ground between the shuffle and the hint, under the keys.
        burrow.place(anchor::kCenter, {controls, bottom + kSideHeight * grow / 2}, burrow.size());
        burrow.scale = Vec2(grow);
        // Comes after the burrow, which shares this band: the call moves the edge past it.
        stackUp(side, kSideHeight * grow, side.size(), grow);
        stackUp(keys.node(), keysHeight, {960, fullKeys}, keyScale * grow);
        // Kept because the next call moves the edge above the input row, while the try-again group
        // and the clear panel are placed from the row's lower side.
        const float inputBottom = bottom;
        // The height is that of the plate behind the row, 178, and not the 160 of the node itself.
        stackUp(input.node(), kInputHeight * grow, input.node().size(), grow);

        // In a wide window the board takes the largest scale at which both its width and its
        // height fit its column; in a narrow one it is fitted into what is left above the input
        // row.
        const Fitted fitted = wide ? Fitted{columns.board.center(), std::min(columns.board.width() / kBoardWidth,
                                                                             columns.board.height() / kBoardSize)}
                                   : fitInto(Rect{{room.min.x, bottom}, room.max}, {kBoardWidth, kBoardSize});
        board.place(anchor::kCenter, fitted.center, {kBoardWidth, kBoardSize});
        board.scale = Vec2(fitted.scale);
        // Their centre is 70 above the board's lower limit, so a plate 110 high covers the strip
        // from 15 to 125 above it.
        for (const Ref<Node>& flyout : flyouts)
            if (flyout)
                flyout->place(anchor::kCenter, {controls, bottom + 70}, flyout->size());
        preview.place(anchor::kCenter, {controls, bottom + 70}, preview.size());
        // The first levels' tutorial puts its Continue just above the input row, clear of it and of the keys.
        if (screen.ftuxTutorial && screen.ftuxTutorial->continueRoot) {
            Node& next = *screen.ftuxTutorial->continueRoot;
            // The edge already lies one gap above the input row. Half a gap is taken back, so with
            // unscaled controls the button's lower side stands 10 above the row.
            next.place(anchor::kCenter, {controls, bottom - kGap / 2 + next.size().y / 2}, next.size());
        }

        // The space from the bottom of the room to just under the input row, where the keyboard is
        // while guesses remain. The try-again group is fitted into it as a whole.
        const Rect underInput{{controls - room.width() / 2, room.min.y},
                              {controls + room.width() / 2, inputBottom - kGap}};
        const Fitted retry = fitInto(underInput, tryAgain.size());
        tryAgain.place(anchor::kCenter, retry.center, tryAgain.size());
        tryAgain.scale = Vec2(retry.scale);
        if (screen.levelComplete && screen.levelComplete->clearPanel) {
            // The panel's title pill stands out of its top by half its height. The panel goes under the input row
            // where it fits there whole, else in the middle of the room above it, over the shaded board: never
            // across the row, which shows the word just found.
            Node& panel = *screen.levelComplete->clearPanel->panel;
            const float half = panel.size().y / 2, pill = 60;
            // Leaves a gap and the pill between the panel and the row. With the row's lower side
            // at 602 and a panel 500 high, the centre is 602 - 20 - 60 - 250 = 272 and the lower
            // edge 22, which fits a room that starts at 0.
            const float under = inputBottom - kGap - pill - half;
            const float inputTop = inputBottom + kInputHeight * grow;
            // The first value is the middle of the room above the row, the second the lowest
            // centre that keeps the panel off the row. For a panel 600 high above a row that ends
            // at 780 in a room up to 1200, they are 970 and 1100, and the larger one wins.
            const float above = std::max((inputTop + kGap + room.max.y - pill) / 2, inputTop + kGap + half);
            panel.setLocalPosition({controls, under - half >= room.min.y ? under : above});
        }
    };
}

// Builds the play screen and hands its views to the controller, whose node is still inactive at
// this time. The order matters among the children of the stage, as later ones lie in front: the
// tutorial and the level-complete overlay come after the play views.
void buildGame(Node& stage, UIScreenController& all, BurrowlyController& play) {
    UIScreenGame_Burrowly& screen = addScreen<UIScreenGame_Burrowly>(stage, all, UIScreenController::GameScreenId);
    play.gameScreenView = screen;

    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [&screen] { screen.OnPauseClicked(); }, look::literal(""));
    bar.button->node().name = "Pause";
    look::pressOnEscapeWithoutPopups(*bar.button);
    screen.pauseButton = bar.button;
    screen.levelTitleText = bar.title;
    look::Button& help = look::roundButton(*bar.node, look::left(215, 0, {96, 96}), look::icon::kHelp,
                                           [] { showPopup("WGHowToPlayPopup"); });
    help.node().name = "Help";
    play.helpButton = help.node();

    // The place given here is just a start, as the layout sets it anew. The size has to agree with
    // kBoardWidth and kBoardSize in fitPlayArea, which scales the board by them.
    look::Slab& board = look::panel(stage, look::top(0, -220 - 400, {1000, 800}));
    board.node().name = "Board";
    SubmittedWords& history = look::box(*board.face, "History", look::at(0, 0, {940, 740})).add<SubmittedWords>();
    history.flyoutMessage = flyoutLabel(stage, "NotAWord", look::top(0, -960, {700, 110}), "brw_not_a_word");
    history.lastAttemptMessage = flyoutLabel(stage, "LastGuess", look::top(0, -960, {700, 110}), "brw_last_guess");
    play.submittedWords = history;

    Node& inputGroup = look::box(stage, "InputGroup", look::bottom(0, 0, {1080, 1000}));
    inputGroup.stretch();
    screen.inputGroup = inputGroup;
    // The row hangs on the stage and not in the input group. That lets it stay when the group is
    // hidden for the try-again buttons, and lets the overlay's SetDisplay lift it in front of the
    // shade.
    InputWord& input = look::box(stage, "InputWord", look::top(0, -1110, {1000, 160})).add<InputWord>();
    // The plate's size is repeated in fitPlayArea as kControlsWidth and kInputHeight, so a change
    // here has to be made there too.
    look::plate(input.node(), look::at(0, 0, {1040, 178}), look::theme().card(), 44);
    input.grid = look::row(input.node(), "Letters", look::at(0, 0, {1000, 160}), 16);
    input.tileSide = 132;
    play.inputWord = input;

    // The height is that of three rows of 150, the most the keyboard takes; the layout later sets
    // it to the rows in use.
    InputLetterButtons& keys =
        look::box(inputGroup, "Keyboard", look::bottom(0, 470, {960, 450})).add<InputLetterButtons>();
    // Stands over the keys and shows the rejected word. A tap on it clears the row as an
    // unsuccessful guess.
    look::Button& invalid = look::secondaryButton(keys.node(), look::at(0, 0, {620, 130}), look::literal(""), [] {
        if (BurrowlyController* owner = controller(); owner && owner->inputWord)
            owner->inputWord->ClearInput(false);
    });
    invalid.node().name = "InvalidWord";
    invalid.node().setActive(false);
    keys.invalidWordButton = invalid;
    play.inputLetterButtons = keys;

    // Belongs to the input group, so it disappears with the keyboard, and is built before the side
    // bar, so the buttons lie in front of it.
    Node& burrow =
        look::picture(inputGroup, look::bottom(0, 150, {320, 200}), Sprite::load("art/scenery/Burrowly_Door")).node();
    burrow.name = "Burrow";
    Node& side = look::box(inputGroup, "SideBars", look::bottom(0, 150, {1000, 200}));
    screen.sideBars = side;
    look::Button& shuffle = look::roundButton(
        side, look::left(90, 0, {128, 128}), look::icon::kShuffle, [&screen] { screen.OnShuffleClicked(); },
        "brw_shuffle");
    shuffle.node().name = "Shuffle";
    screen.shuffleButton = shuffle;
    Node& hintGroup = look::box(side, "Hint", look::right(-90, 0, {160, 200}));
    hintGroup.add<HintButtonGroup>(HintKind::Plain);
    HintButtonLook hint = HintButtonLook::build(hintGroup, HintKind::Plain);
    hint.button->node().name = "HintButton";
    ShowWordHint_Burrowly& hinting = hint.button->node().add<ShowWordHint_Burrowly>();
    hinting.hintButton = hint.button;
    hinting.hintPriceText = hint.costText;
    Node& flying = look::box(stage, "FlyingHint", look::at(0, 0, {90, 90}));
    look::glyph(flying, {}, look::icon::kHint, look::kGold).node().stretch();
    // The glyph is moved under the hint button and its position is then set to zero, so that it
    // rests at the button it will fly from.
    flying.setParent(&hint.button->node());
    flying.setLocalPosition({0, 0});
    flying.setActive(false);
    hinting.hintFlyingRoot = flying;
    screen.hintButton = hinting;

    // A child of the stage because it shows just when the input group is hidden.
    Node& tryAgain = look::box(stage, "TryAgainGroup", look::bottom(0, 380, {1000, 560}));
    look::label(tryAgain, look::top(0, -40, {900, 80}), look::Text("brw_out_of_guesses"), 52, kWhite);
    screen.restartButton = look::secondaryButton(tryAgain, look::at(0, 40, {560, 130}), look::Text("brw_restart"),
                                                 [&screen] { screen.OnRestartLevelClick(); });
    screen.restartButton->node().name = "Restart";
    screen.buyAttemptButton =
        look::mainButton(tryAgain, look::at(0, -130, {560, 150}), look::Text("brw_one_more_guess"),
                         [&screen] { screen.OnBuyAttemptClick(); });
    screen.buyAttemptButton->node().name = "BuyAttempt";
    // Left empty here; ShowTryAgainGroup writes the price into it.
    screen.buyAttemptCost = look::priceTag(tryAgain, look::at(0, -240, {220, 70}), "");
    tryAgain.setActive(false);
    screen.tryAgainGroup = tryAgain;

    Node& previewArea = look::box(stage, "Preview", look::bottom(0, 900, {700, 110}));
    screen.wordTextMessage = WordSearch::WordTextMessage::build(previewArea);
    screen.wordTextMessage->HidePreview();

    buildTutorial(stage, screen);
    buildLevelComplete(stage, screen);
    // The two messages are passed along because they hang on the stage, not on the board, and
    // would not move with it.
    fitPlayArea(stage, screen, board.node(), input, keys, side, burrow, tryAgain, previewArea,
                {history.flyoutMessage, history.lastAttemptMessage});
}

} // namespace

void buildBurrowlyScene(Node& scene) {
    // The callbacks below share this by reference: the first fills it, the game screen's builder
    // uses it and the last switches the node on. They all have to run in that order before this
    // function returns.
    Ref<BurrowlyController> play;
    buildSingleScreenScene(scene,
                           {.transition = UIScreenController::TransitionStyle::Slide,
                            .beforeScreens =
                                [&play](Node& root) {
                                    root.addChild("BurrowlyWordList").add<BurrowlyWordList>();
                                    root.addChild("BackgroundEffects").add<BackgroundEffectsController>();
                                    // Built inactive, so that the controller exists before any screen's first frame,
                                    // with its views in place.
                                    Node& node = root.addChild("BurrowlyController");
                                    node.setActive(false);
                                    play = node.add<BurrowlyController>();
                                },
                            .main = buildMain,
                            .chooseLevel = buildChooseLevel,
                            .game = [&play](Node& stage, UIScreenController& all) { buildGame(stage, all, *play); },
                            .afterScreens = [&play](Node&) { play->node().setActive(true); },
                            .wordPuzzles = true});
}

} // namespace Burrowly
