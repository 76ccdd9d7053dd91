/*
 * Builds the crossword's scene and runs its screens, from the main screen to the tutorial window.
 * Level state is read from ChainletController and chapter bounds from CHLDataParser. Starting a
 * level goes to the controller, whose state changes come back to the play screen by signal; a
 * completed level starts a sequence that shows the clear panel, waits for it to close, clears the
 * board and begins the next level. The controller's node stays inactive until the screens are
 * built, because building the play screen gives it the grid.
 */
#include "games/crossword/views/Screens.h"

#include "core/app/App.h"
#include "core/device/CompanyDevices.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/StorePort.h"
#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "games/common/ClearPanel.h"
#include "games/common/PlayArea.h"
#include "games/common/SingleScreenScene.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "games/crossword/play/ChainletKeyboardInput.h"
#include "games/crossword/tools/GeneratorDisplay.h"
#include "shell/Notices.h"
#include "shell/frame/LevelRoad.h"
#include "shell/hints/HintButtonLook.h"
#include "ui/Install.h"
#include "ui/audio/WGAudioController.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

using namespace engine;

namespace Chainlet {
namespace {

ChainletController* controller() {
    return ChainletController::Instance();
}

UIScreenController* screens() {
    return UIScreenController::Instance();
}

// Without a game behaviour the screens act as if the player were on level 1.
int screenPlayerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

std::string localize(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

void playGeneral(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip);
}

// Both conditions count: a level that is still being generated, or is already completed, has no
// board to continue.
bool levelInPlay() {
    const ChainletController* play = controller();
    return play && play->CurrentLevel && play->gameState == CrosswordGameState::Playable;
}

/// The crossword's scenes of the harbour: dusk, and night with its lanterns lit.
std::vector<look::Theme> harbourScenes() {
    look::Theme dusk = look::themeOf("Chainlet");
    // Night starts as a copy of dusk, so whatever is not set below is shared by both. The order of
    // the returned list matters, since ChangeBackground saves a scene by its position.
    look::Theme night = dusk;
    night.sky = {Color::hex(0x06222E), Color::hex(0x0F4A57), Color::hex(0xE0A24A)};
    night.scenery = ChainletBackgroundController::kNightScenery;
    night.stars = true;
    return {dusk, night};
}

/// A pointer catcher with windows: the tutorial's mask lets through what it lifts, and stops the rest.
class MaskWithHoles : public HitArea {
public:
    // In world coordinates, as SetupWord collects them from worldRect.
    std::vector<Rect> holes;

    // Returning false inside a hole lets the pointer through to what lies below the mask. The
    // edges belong to the hole, and with no holes set the mask catches every point.
    bool hits(Vec2 local) const override {
        const Vec2 world = node().toWorld(local);
        return std::ranges::none_of(holes, [&](const Rect& hole) {
            return world.x >= hole.min.x && world.x <= hole.max.x && world.y >= hole.min.y && world.y <= hole.max.y;
        });
    }
};

} // namespace

// The main screen.

void UIScreenMain_Chainlet::OnShowing(const std::string& /*data*/) {
    CHLDataParser* source = CHLDataParser::Instance();
    const int level = screenPlayerLevel();
    const int chapter = source->GetChapterOfLevel(level);
    const int first = source->GetFirstLevelInChapter(chapter);
    // Levels 11 to 20 make a count of 10, and a player on level 14 sees (14 - 11) / 10 = 0.3 of
    // the chapter, because the current level is not done yet. The floor of 1 keeps the division
    // below from a zero.
    const int count = std::max(1, source->GetLastLevelInChapter(chapter) - first + 1);
    // Remembered for the play button, which also asks again when pressed, as a level may have
    // become playable since this screen was shown.
    isBoardActive = levelInPlay();
    if (generatorToolButton)
        generatorToolButton->setActive(CompanyDevices::CompanyDevice());
    // The panel may have been left open, so hiding its button alone would not be enough.
    if (generatorTool && !CompanyDevices::CompanyDevice())
        generatorTool->setActive(false);
    showChapterCard(parts, chapter, static_cast<float>(level - first) / static_cast<float>(count), level);
}

// With a board in play this only changes the screen. Otherwise PlayGame does both, as it shows the
// play screen and begins the level.
void UIScreenMain_Chainlet::OnPlayOrContinueButtonClicked() {
    if (isBoardActive || levelInPlay()) {
        if (UIScreenController* all = screens())
            all->Show(UIScreenController::GameScreenId, false, true);
    } else if (ChainletController* play = controller()) {
        play->PlayGame();
    }
    playGeneral(WGAudioDefinition::GeneralClip::SelectLevel);
}

void UIScreenMain_Chainlet::OnChooseLevelButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::ChooseLevelScreenId, false, true);
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayButtonSound(WGAudioDefinition::ButtonClip::Forward);
}

// The level list.

int ChainletChooseLevel::currentLevel() const {
    return screenPlayerLevel();
}

int ChainletChooseLevel::currentChapter() const {
    return CHLDataParser::Instance()->GetChapterOfLevel(currentLevel());
}

// Chapters below 1 are read as chapter 1, here and for the last level, so both bounds come from
// the same chapter.
int ChainletChooseLevel::GetFirstLevelInChapter(int chapter) const {
    return CHLDataParser::Instance()->GetFirstLevelInChapter(std::max(1, chapter));
}

int ChainletChooseLevel::GetLastLevelInChapter(int chapter) const {
    return CHLDataParser::Instance()->GetLastLevelInChapter(std::max(1, chapter));
}

std::string ChainletChooseLevel::GetLevelInfo(int /*level*/) const {
    // A level's tile shows its number alone: every word it knows is an answer.
    return {};
}

std::string ChainletChooseLevel::ChapterTitle(int chapter) const {
    // The format comes from the translations at run time, so the compiler cannot check it: a text
    // that asked for {1} would make fmt throw.
    return fmt::format(fmt::runtime(localize("chl_chapter_#", "CHAPTER {0}")), chapter);
}

void ChainletChooseLevel::OnLevelListItemClicked(int level) {
    ChainletController* play = controller();
    if (!play || level < 1)
        return;
    // The level on the board goes on; only the player's own level is played, so an earlier one is not offered as a
    // second copy of the chapter's reward.
    const bool onBoard = play->CurrentLevel && play->CurrentLevel->LevelIndex == level;
    // Say the player is on level 12 and it is on the board: tapping 12 or 5 only returns to that
    // board. PlayGame is called directly just for the player's own level when it is not the one on
    // the board.
    if (onBoard || level != screenPlayerLevel()) {
        if (UIScreenController* all = screens())
            all->Show(UIScreenController::GameScreenId, false, true);
        // With no level loaded there is nothing to return to, so the player's level is begun. The
        // test for Generating keeps a tap from starting a second generation while one runs.
        if (!onBoard && !play->CurrentLevel && play->gameState != CrosswordGameState::Generating)
            play->PlayGame();
    } else {
        play->PlayGame();
    }
    playGeneral(WGAudioDefinition::GeneralClip::SelectLevel);
}

void ChainletChooseLevel::OnCloseClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::MainScreenId, true);
}

// The level-complete panel.

void LevelCompletePopup_Chainlet::Show(int level, int chapter, int first, int last) {
    // Shows the progress made by this level. In a chapter of levels 11 to 20, clearing 14 sets the
    // bar to 0.3 first and moves it to 0.4 after 0.8 seconds, while the label reads 40% from the
    // start. At least one level is assumed, to avoid dividing by zero.
    const int n = std::max(1, last - first + 1);
    chapterClear = level == last;
    node().setActive(true);
    // The previous close faded this group to 0, so without the reset the panel would be active but
    // invisible.
    if (Group* group = node().get<Group>())
        group->alpha = 1;
    titleText->text =
        chapterClear ? localize("chapter_clear_upper", "CHAPTER CLEAR") : localize("level_clear_upper", "LEVEL CLEAR");
    chapterNumber->text = fmt::format(fmt::runtime(localize("chl_chapter_#", "CHAPTER {0}")), chapter);
    const double share = static_cast<double>(level - first + 1) / n;
    chapterProgress->text = fmt::format("{}%", roundHalfEven(share * 100));
    progressBar->setValue(static_cast<float>(level - first) / static_cast<float>(n));
    rewardGroup->setActive(chapterClear);
    look::setText(*continueButton->label, look::Text(chapterClear ? "collect" : "continue"));
    // The button stays off and hidden until 1.6 seconds have passed, which gives the bar time to
    // move before the player can leave.
    continueButton->setInteractable(false);
    continueButton->node().setActive(false);
    look::popIn(*node().find("Panel"));
    const float target = static_cast<float>(share);
    callLater(0.8f, [this, target] {
        look::ProgressBar* bar = progressBar.get();
        if (!bar)
            return;
        // Two loops are one swell and one return, so the bar ends at its usual scale.
        tween(bar->node()).scale(1.04f, 0.2f).loops(2, Loop::BackAndForth);
        bar->setValue(target);
    });
    callLater(1.6f, [this] {
        continueButton->node().setActive(true);
        continueButton->setInteractable(true);
        look::popIn(continueButton->node());
    });
    // CompleteGameSequence polls this flag and goes on only when it falls, and the continue button
    // is ignored while it is false.
    isShowing = true;
}

void LevelCompletePopup_Chainlet::OnContinueButtonClick() {
    if (!isShowing)
        return;
    // Switched off at once because isShowing stays true until the fade has ended: a second press
    // in that time would start a second close.
    continueButton->setInteractable(false);
    const auto close = [this] {
        Group& group = node().getOrAdd<Group>();
        tween(group).alpha(0, 0.25f).onComplete([this] {
            node().setActive(false);
            // Cleared last, with the panel already hidden, because this is what lets the play
            // screen clear the board.
            isShowing = false;
        });
    };
    // A cleared chapter holds the panel for another half second, so that the sparkle and the coin
    // sound come before the fade.
    if (chapterClear) {
        look::sparkleAt(*rewardGroup);
        if (WGSoundController* sounds = findComponent<WGSoundController>())
            sounds->PlayGeneralSound(WGAudioDefinition::GeneralClip::CoinCollect);
        callLater(0.5f, close);
    } else {
        close();
    }
}

// The floating message.

void WordTextMessage_Chainlet::onStart() {
    // The line starts empty and invisible. The fade-out that follows has nothing left to dim, but
    // when it runs to its end it switches the content off and clears isShowingMessage.
    if (text)
        text->text.clear();
    if (canvasGroup)
        canvasGroup->alpha = 0;
    FadeOut();
}

void WordTextMessage_Chainlet::ShowMessage(const std::string& textMessage, bool showCoin, float delay,
                                           int coinsAwarded) {
    // Stops the message before it: its routine would otherwise reach its own fade-out and take the
    // new line away early.
    showing.stop();
    showing = start(ShowingMessage(textMessage, showCoin, delay, coinsAwarded));
}

void CHLGameBottomPanel::onCreate() {
    panelRectTransform = node();
    childObject.clear();
    childState.clear();
    // Waits for the end of the frame because buildGame adds this component before the bar's
    // buttons; measured now, the bar would have no children.
    start(RecalculateDelay());
}

Routine CHLGameBottomPanel::RecalculateDelay() {
    co_await endOfFrame();
    RecalculateChildPosition();
}

void CHLGameBottomPanel::Recalculate(bool delay) {
    if (delay)
        start(RecalculateDelay());
    else
        RecalculateChildPosition();
}

// Tests and refreshes in one call: the child list and the active flags are brought up to date
// here, so asking twice reports a changed child only once. A caller that gets true has to lay the
// bar out. RecalculateChildPosition also depends on this call to fill childObject.
bool CHLGameBottomPanel::IsDirty() {
    const std::vector<Node*> children = node().children();
    bool dirty = false;
    if (childObject.size() == children.size()) {
        for (std::size_t i = 0; i < childObject.size(); ++i) {
            // A child that no longer exists counts as inactive, so its disappearance shows up as a
            // change of state.
            const bool active = childObject[i] && childObject[i]->activeSelf();
            dirty = dirty || childState[i] != active;
            childState[i] = active;
        }
    } else {
        childObject.assign(children.begin(), children.end());
        childState.clear();
        for (const Node* child : children)
            childState.push_back(child->activeSelf());
        dirty = true;
    }
    // panelSize is stored only by GetPanelBoundaries, so a resize keeps being reported until a
    // layout has taken it in.
    return dirty || node().size() != panelSize;
}

// Both ends are measured from the bar's centre, to match the centre anchor the buttons are given.
// A bar 1000 wide with paddings of 165 and 170 runs from -335 to 330.
void CHLGameBottomPanel::GetPanelBoundaries() {
    const float width = node().size().x;
    leftMostPos = {paddingLeft - width / 2, 0};
    rightMostPos = {width / 2 - paddingRight, 0};
    panelSize = node().size();
}

// Inactive children take no place: the visible ones spread over the whole span, so hiding one
// closes its gap at the next recalculation.
void CHLGameBottomPanel::RecalculateChildPosition() {
    if (node().childCount() == 0 || !IsDirty())
        return;
    GetPanelBoundaries();
    std::vector<Node*> shown;
    for (const Ref<Node>& child : childObject)
        if (child && child->activeSelf())
            shown.push_back(child.get());
    if (shown.empty())
        return;
    // Only the across position is the bar's; each button keeps its own height in the bar.
    const auto put = [](Node& child, float x) {
        child.anchorMin = child.anchorMax = anchor::kCenter;
        child.anchoredPosition.x = x;
    };
    // Handled apart because the step below divides by the number of buttons less one. A lone
    // button stands midway between the two ends.
    if (shown.size() == 1) {
        put(*shown.front(), (leftMostPos.x + rightMostPos.x) / 2);
        return;
    }
    // From -335 to 330, three buttons get a step of 332.5 and stand at -335, -2.5 and 330.
    const float step = std::abs(rightMostPos.x - leftMostPos.x) / static_cast<float>(shown.size() - 1);
    for (std::size_t i = 0; i < shown.size(); ++i)
        put(*shown[i], leftMostPos.x + step * static_cast<float>(i));
}

// Plays one message from start to end: an optional wait, the fade-in, the coins if there are any,
// the sound half a second later, then the fade-out. isShowingMessage is raised before the first
// wait, so a delayed message already counts as showing.
Routine WordTextMessage_Chainlet::ShowingMessage(std::string textMessage, bool showCoin, float delay,
                                                 int coinsAwarded) {
    isShowingMessage = true;
    if (delay > 0.01f)
        co_await seconds(delay);
    SetActive(true);
    if (coin)
        coin->setActive(showCoin);
    if (showCoin && coinsAwarded > 0 && gridCoinsAnimation) {
        // The coins were credited already: they fly from the old balance to the one the player has.
        coinsFlying = true;
        // The flight may finish after this message is gone, so its callback holds a Ref and checks
        // it rather than using a bare this.
        Ref<WordTextMessage_Chainlet> self = *this;
        gridCoinsAnimation->OnCompleteCallback = [self] {
            if (self)
                self->coinsFlying = false;
        };
        if (coinsStart)
            gridCoinsAnimation->SetCoinStartPosition(coinsStart->worldPosition());
        // With 520 coins in hand and 50 awarded, the counter runs from 470 to 520.
        const Decimal balance = CurrencyController::GetBalance();
        gridCoinsAnimation->Play(balance - Decimal(coinsAwarded), balance);
    }
    if (text)
        text->text = textMessage;
    co_await seconds(0.5f);
    if (coin && showCoin)
        playGeneral(WGAudioDefinition::GeneralClip::CoinCollect);
    co_await FadeOutMessage(2);
}

// The line stays for the given time at least, and longer while coins are in the air. The flight's
// completion callback is what ends the second wait.
Routine WordTextMessage_Chainlet::FadeOutMessage(float delay) {
    co_await seconds(delay);
    while (coinsFlying)
        co_await nextFrame();
    FadeOut();
}

// Switching off is a fade, and the content is deactivated at its end. Switching on has to activate
// the content first, or the fade would run on something hidden.
void WordTextMessage_Chainlet::SetActive(bool isActive) {
    if (!isActive) {
        FadeOut();
        return;
    }
    if (content)
        content->setActive(true);
    FadeIn();
}

// The running fade is stopped first, since two fades would write the same alpha in turn. Outside
// an active tree no routine is started and the alpha is set directly; FadeOut follows the same
// pattern.
void WordTextMessage_Chainlet::FadeIn() {
    fade.stop();
    if (node().activeInTree())
        fade = start(FadeTo(1, 0.25f, 0, false));
    else if (canvasGroup)
        canvasGroup->alpha = 1;
}

void WordTextMessage_Chainlet::FadeOut() {
    fade.stop();
    if (node().activeInTree())
        fade = start(FadeTo(0, 0.25f, 0.2f, true));
    else if (canvasGroup)
        canvasGroup->alpha = 0;
}

// Moves the alpha evenly from its present value, which is read before the delay. Without a canvas
// group it ends at once and deactivates nothing.
Routine WordTextMessage_Chainlet::FadeTo(float toAlpha, float duration, float delay, bool deactivateOnComplete) {
    if (!canvasGroup)
        co_return;
    const float from = canvasGroup->alpha;
    if (std::abs(delay) > 1e-4f)
        co_await seconds(delay);
    for (float t = 0; t < 1;) {
        t += clock::delta() / duration;
        // A long frame can carry t past 1, so it is capped. With a duration of 0.25 and frames of
        // 0.1 seconds, t goes 0.4, 0.8, 1.2, and the last step counts as 1.
        canvasGroup->alpha = from + (toAlpha - from) * std::min(t, 1.0f);
        co_await nextFrame();
    }
    canvasGroup->alpha = toAlpha;
    // Done only after the fade has finished. A fade stopped midway by a new message never gets
    // here, so the content of the new one stays active.
    if (deactivateOnComplete) {
        if (content)
            content->setActive(false);
        isShowingMessage = false;
    }
}

// The play screen.

void UIScreenGame_Chainlet::Initialize() {
    if (ChainletController* play = controller())
        play->OnGameStateChanged.connect(this, [this](CrosswordGameState state) { HandleGameStateChanged(state); });
    Port<AdsPort>::get().onAdToggled.connect(this, [this] { ApplyBannerRoom(); });
    ApplyBannerRoom();
}

void UIScreenGame_Chainlet::OnShowing(const std::string& /*data*/) {
    ApplyBannerRoom();
    // The signal reports changes only, so a screen that opens during a generation has to read the
    // present state itself.
    if (const ChainletController* play = controller())
        if (loadingObject)
            loadingObject->setActive(play->gameState == CrosswordGameState::Generating);
}

void UIScreenGame_Chainlet::ApplyBannerRoom() {
    // The stage gives up the banner's room by itself; the play area lays the board and bank out in what is left.
    if (PlayArea* area = node().get<PlayArea>())
        area->relayout();
}

void UIScreenGame_Chainlet::FadeBottomUI(bool fadeIn, float delay) {
    Group* group = bottomBarGroup.get();
    if (!group)
        return;
    if (fadeIn && screenPlayerLevel() < 3) {
        // The first two levels teach the board alone; the hidden buttons must not take taps either.
        group->alpha = 0;
        group->interactable = false;
        group->blocksInput = false;
        return;
    }
    // Presses are switched at once while the alpha takes its time, so buttons on their way out can
    // no longer be hit.
    group->interactable = fadeIn;
    group->blocksInput = fadeIn;
    tween(*group).alpha(fadeIn ? 1 : 0, 0.33f).delay(delay);
}

void UIScreenGame_Chainlet::FadeAnswerCanvasGroups(bool fadeIn, float delay) {
    Group* group = answerGroup.get();
    if (!group)
        return;
    // A board on its way out, or not yet shown, takes no presses.
    group->interactable = fadeIn;
    // The end of either fade hands over to whoever left a callback, such as the tutorial waiting
    // for the board to be visible. The exchange empties the slot before the call, so each callback
    // runs once and may leave a new one behind.
    tween(*group).alpha(fadeIn ? 1 : 0, 0.33f).delay(delay).onComplete([] {
        if (auto callback = std::exchange(*fadeAnswerGroupCompletedCallback, {}))
            callback();
    });
}

// The loading sign follows the state even during the completion sequence. Everything after it is
// skipped then, because that sequence fades the controls itself.
void UIScreenGame_Chainlet::HandleGameStateChanged(CrosswordGameState state) {
    if (loadingObject)
        loadingObject->setActive(state == CrosswordGameState::Generating);
    if (isInCompleteSequence)
        return;
    switch (state) {
    case CrosswordGameState::Completed: start(CompleteGameSequence()); break;
    case CrosswordGameState::Playable:
        if (WGFTUXManager::IsShowing())
            if (WGFTUXManager* tutorial = WGFTUXManager::Instance())
                tutorial->ShowFTUX();
        // The board fades in first, after 0.2 seconds, and the buttons follow at 0.4.
        FadeBottomUI(true, 0.4f);
        FadeAnswerCanvasGroups(true, 0.2f);
        break;
    case CrosswordGameState::Generating:
        if (levelNameText)
            levelNameText->text = fmt::format(fmt::runtime(localize("level_#", "Level {0}")), screenPlayerLevel());
        break;
    default: break;
    }
}

void UIScreenGame_Chainlet::OnPauseClicked() {
    showPopup("WGSettingsPopup");
}

// Runs from the last word to the next level: highlight for 1.5 seconds, board fade for 0.75, the
// panel until it closes, then the clearing and the new level. The flag set first keeps the state
// changes made on the way from starting other fades or a second sequence.
Routine UIScreenGame_Chainlet::CompleteGameSequence() {
    isInCompleteSequence = true;
    if (topBarGroup)
        tween(*topBarGroup).alpha(0.4f, 0.33f);
    FadeBottomUI(false, 0);
    if (grid)
        grid->HighlightAllFields();
    playGeneral(WGAudioDefinition::GeneralClip::LevelComplete);
    co_await seconds(1.5f);
    CHLDataParser* source = CHLDataParser::Instance();
    // Taken from the data source's record of the completed level rather than from the player's
    // level, which has already advanced by now.
    const int chapter = source->RecentChapter, level = source->LevelJustCompleted;
    const int first = source->RecentChapterFirstLevel, last = source->RecentChapterLastLevel;
    // Only logged: the sequence goes on with these numbers, so that the player still reaches the
    // next level.
    if (level < first)
        logError(fmt::format("Something is wrong with chapter data. First level in curent chapter ({}) is {} but our "
                             "current level is {}",
                             chapter, first, level));
    if (grid)
        grid->FadeAllFields();
    FadeAnswerCanvasGroups(false, 0);
    co_await seconds(0.75f);
    if (completePopup)
        completePopup->Show(level, chapter, first, last);
    // The reward was paid with the level's advance; the panel shows it.
    if (level == last)
        playGeneral(WGAudioDefinition::GeneralClip::ChapterComplete);
    // Polled each frame. Without a panel there is nothing to close and the sequence continues at
    // once.
    while (completePopup && completePopup->isShowing)
        co_await nextFrame();
    // The reward collected flies to the balance over the board as it clears.
    if (level == last && wordTextMessage) {
        const int reward = static_cast<int>(GameEcon::ChapterClearedReward->toDouble());
        wordTextMessage->ShowMessage("+" + GameEcon::ChapterClearedReward->toString(), true, 0, reward);
    }
    if (ChainletController* play = controller())
        play->ClearPreviousGame();
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound("ClearBoard", 0);
    co_await seconds(0.2f);
    // The board may still be on its way out after the short wait. The controller is looked up
    // again each frame, so the loop also ends if it disappears.
    while (controller() && controller()->gameState == CrosswordGameState::Transitioning)
        co_await nextFrame();
    if (ChainletBackgroundController* backgrounds = ChainletBackgroundController::Instance())
        backgrounds->ChangeRandomBackground();
    LevelRoad::leftCleared();
    // Lowered before the next level begins. Otherwise HandleGameStateChanged would ignore that
    // level's Generating and Playable states, and the board and buttons would stay faded out.
    isInCompleteSequence = false;
    if (ChainletController* play = controller())
        play->LoadAndBeginLevel();
    if (topBarGroup)
        tween(*topBarGroup).alpha(1, 0.33f);
    if (UIScreenController* all = screens())
        all->RefreshGameScene();
}

// The hint button.

void ShowWordHint_Chainlet::OnHintClick() {
    ChainletController* play = controller();
    if (!play || play->gameState != CrosswordGameState::Playable)
        return;
    if (CanPurchase()) {
        // The letter is revealed before the coins are taken, so a board with nothing left to
        // reveal costs nothing. The hint is tracked only when both steps succeed.
        if (play->GiveHint() && DeductCoins())
            LevelRoad::track("hint_used");
        return;
    }
    if (storeButton && !storeButton->interactable())
        return;
    offerCoinsForHint(TrackerPurchasePoints::Game_Hint_OOC);
}

// The background.

void ChainletBackgroundController::InitMonoSingleton() {
    // Scenes that were set beforehand are kept; the harbour's own are only the default.
    if (backgrounds.empty())
        backgrounds = harbourScenes();
    const int saved = prefs().getInt(CURR_SKELETON_INDEX, -1);
    currentSkeletonIndex = saved;
    // No scene saved yet. Index 0 is set as the current one before shuffling, and the shuffle
    // avoids opening with the current one, so with the two harbour scenes a first start shows the
    // second.
    if (saved < 0) {
        currentSkeletonIndex = 0;
        RandomizeIndex();
        ChangeRandomBackground();
    } else {
        ChangeBackground(saved);
    }
}

// Works through a shuffled queue, so every scene has its turn before the queue is filled again. It
// is still empty after a refill only when there are no scenes at all.
void ChainletBackgroundController::ChangeRandomBackground() {
    if (skeletonIndexList.empty())
        RandomizeIndex();
    if (skeletonIndexList.empty())
        return;
    const int next = skeletonIndexList.front();
    skeletonIndexList.erase(skeletonIndexList.begin());
    ChangeBackground(next);
}

// Draws all scenes in random order by taking them out of a shrinking list. Only the first draw is
// restricted: it must not be the scene on show, or a refilled queue could repeat it straight away.
void ChainletBackgroundController::RandomizeIndex() {
    skeletonIndexList.clear();
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(backgrounds.size()); ++i)
        candidates.push_back(i);
    // With a single scene there is nothing to vary, and with none nothing to show.
    if (candidates.size() < 2) {
        skeletonIndexList = candidates;
        return;
    }
    Random& random = engine::random();
    while (!candidates.empty()) {
        int pick = random.below(static_cast<int>(candidates.size()));
        // Moves the pick on by 1 to n - 1 places, which cannot lead back to itself. With three
        // candidates and pick 2, the shift is 1 or 2 and the result is 0 or 1.
        if (skeletonIndexList.empty() && candidates[static_cast<std::size_t>(pick)] == currentSkeletonIndex)
            pick = (pick + 1 + random.below(static_cast<int>(candidates.size()) - 1)) %
                   static_cast<int>(candidates.size());
        skeletonIndexList.push_back(candidates[static_cast<std::size_t>(pick)]);
        candidates.erase(candidates.begin() + pick);
    }
}

// The index may come from an earlier save, so it is brought into range: a saved 5 with two scenes
// becomes 1. The corrected value is what is saved again and passed to the music.
void ChainletBackgroundController::ChangeBackground(int index) {
    if (backgrounds.empty())
        return;
    const int i = std::clamp(index, 0, static_cast<int>(backgrounds.size()) - 1);
    look::setTheme(backgrounds[static_cast<std::size_t>(i)]);
    currentSkeletonIndex = i;
    if (WGMusicController* music = findComponent<WGMusicController>())
        music->Play(WGMusicController::Type::Gameplay, i);
    prefs().setInt(CURR_SKELETON_INDEX, i);
}

// The tutorial.

void ChainletFTUXDemoWindow::onEnable() {
    // A frame later, once the window's parts are wired.
    Ref<ChainletFTUXDemoWindow> self = *this;
    callLater(0, [self] {
        if (self && self->node().activeInTree())
            self->OnShowing();
    });
}

void ChainletFTUXDemoWindow::OnShowing() {
    // Every showing teaches its own level's bank from the first tile.
    index = 0;
    // Below zero means that no word is being taught, and onFrame stays idle until SetupWord puts a
    // field here.
    taughtField = -1;
    open = true;
    if (WGFTUXManager* tutorial = WGFTUXManager::Instance())
        tutorial->SkipToLevelCallback = [](int level) {
            if (ChainletController* play = controller())
                play->SkipToLevel(level);
        };
    // The flag belongs to Grid as a class, not to one board, and only CloseWindow lowers it here,
    // so each way of ending the tutorial has to pass through that method.
    Grid::StopWordRemovalFlag = true;
    // On false the window has already closed itself, as no word is left to teach.
    if (!GetNextWordAndCheckForComplete())
        return;
    const Group* answers = nullptr;
    for (UIScreen* screen : findComponents<UIScreenGame_Chainlet>())
        answers = static_cast<UIScreenGame_Chainlet*>(screen)->answerGroup.get();
    // With the board fully visible the lesson starts now. Otherwise it waits for the play screen's
    // fade to finish.
    if (answers && answers->alpha >= 1) {
        SetupWord();
    } else {
        Ref<ChainletFTUXDemoWindow> self = *this;
        *UIScreenGame_Chainlet::fadeAnswerGroupCompletedCallback = [self] {
            if (self && self->open)
                self->SetupWord();
        };
        // A second way in, in case the fade's callback has not come within a second. The test of
        // taughtField keeps it from setting up a word that is already being taught.
        callLater(1.0f, [this] {
            if (open && taughtField < 0)
                SetupWord();
        });
    }
}

// Moves index forward to the first answer that is still in the bank and has a field of its own,
// and leaves it there. With the first two answers placed and the third in the bank, index goes
// from 0 to 2. When none is left, or there is no grid, it closes the window and returns false.
bool ChainletFTUXDemoWindow::GetNextWordAndCheckForComplete() {
    const ChainletController* play = controller();
    const Grid* grid = play ? play->XwordGrid.get() : nullptr;
    if (grid) {
        const auto& answers = grid->board.Answers();
        while (index < static_cast<int>(answers.size())) {
            if (answers[static_cast<std::size_t>(index)].state == Answer::State::InBank &&
                grid->board.GetField(answers[static_cast<std::size_t>(index)].word))
                return true;
            ++index;
        }
    }
    CloseWindow();
    return false;
}

void ChainletFTUXDemoWindow::SetupWord() {
    const ChainletController* play = controller();
    Grid* grid = play ? play->XwordGrid.get() : nullptr;
    // This runs from delayed callbacks, so the window may have closed or the board may have
    // changed since it was asked for.
    if (!open || !grid || index >= static_cast<int>(grid->board.Answers().size()))
        return;
    const std::string word = grid->board.Answers()[static_cast<std::size_t>(index)].word;
    // Its own slot, or another it fits when a word before it took that one.
    auto field = grid->board.GetField(word);
    // TestWord decides whether the word can still go into a field. If its own is refused, the
    // first field that accepts it is taught instead.
    if (field && !grid->board.TestWord(*field, word))
        for (int f = 0; f < static_cast<int>(grid->board.Fields().size()); ++f)
            if (grid->board.TestWord(f, word)) {
                field = f;
                break;
            }
    Node* tile = grid->answerNode(index);
    if (!field || !tile)
        return;
    // From here on onFrame watches for the word to be placed.
    taughtField = *field;
    MaskWithHoles* holes = mask ? mask->get<MaskWithHoles>() : nullptr;
    if (holes) {
        // The holes of the word before are dropped first, so only this word's tile and the cells
        // of its field can be touched through the mask.
        holes->holes.clear();
        holes->holes.push_back(tile->worldRect());
        for (const int c : grid->board.Fields()[static_cast<std::size_t>(*field)].cells)
            if (Node* cell = grid->cellNode(c))
                holes->holes.push_back(cell->worldRect());
        // What the player is to move and where to, lit above the shade.
        if (!lights)
            lights = node().addChild("Lights");
        lights->destroyChildren();
        // Directly above the shade, and so still below the hand and the skip button, which were
        // added after the mask.
        lights->setSiblingIndex(mask->siblingIndex() + 1);
        for (const Rect& hole : holes->holes) {
            // The holes are in world coordinates and the lights are children, so both corners are
            // converted first. The plate is centred between them and 16 larger in each direction,
            // which shows as a rim of 8 on every side.
            const Vec2 low = lights->toLocal(hole.min), high = lights->toLocal(hole.max);
            Node& light = lights->addChild("Light");
            light.place((low + high) / 2.0f, glm::abs(high - low) + Vec2{16, 16});
            look::plate(light, look::at(0, 0, light.size()), look::theme().accent.withAlpha(0.35f), 14);
        }
    }
    const auto& cells = grid->board.Fields()[static_cast<std::size_t>(*field)].cells;
    Node* middleCell = grid->cellNode(cells[cells.size() / 2]);
    // The cursor's routine never ends by itself, so the one for the previous word has to be
    // stopped before another starts to move the same hand.
    stopRoutines();
    if (middleCell)
        start(AnimateCursor(tile->worldPosition(), middleCell->worldPosition()));
}

Routine ChainletFTUXDemoWindow::AnimateCursor(Vec2 from, Vec2 to) {
    if (!handCursor)
        co_return;
    Group& group = handCursor->getOrAdd<Group>();
    // Repeats until stopRoutines is called, by the next word or by closing. Each round puts the
    // hand back on the tile while it is invisible, so the jump back is not seen.
    for (;;) {
        handCursor->setActive(true);
        handCursor->setWorldPosition(from);
        group.alpha = 0;
        co_await tween(group).alpha(1, 0.35f);
        co_await tween(*handCursor).worldPosition(to, 1.1f).ease(Ease::OutCubic);
        co_await tween(group).alpha(0, 0.25f).delay(0.1f);
    }
}

void ChainletFTUXDemoWindow::onFrame() {
    if (!open || taughtField < 0)
        return;
    const ChainletController* play = controller();
    const Grid* grid = play ? play->XwordGrid.get() : nullptr;
    // A grid is only found through a controller, so the state can be read here without another
    // null test. Leaving Playable, for instance by completing the level, ends the tutorial.
    if (!grid || play->gameState != CrosswordGameState::Playable) {
        CloseWindow();
        return;
    }
    // Taught once the word is on the board, wherever it went.
    const bool placed = index < static_cast<int>(grid->board.Answers().size()) &&
                        grid->board.Answers()[static_cast<std::size_t>(index)].state == Answer::State::Placed;
    // A word still held by the player is waited for, so that the lesson does not move on in the
    // middle of a drag.
    if (!placed || grid->dragging())
        return;
    // The word is in: the next one still in the bank is taught a frame later.
    taughtField = -1;
    // The answer at this index is placed, so the search for the next word begins after it.
    // taughtField is already reset, which keeps this branch from running again before the callback
    // does.
    ++index;
    Ref<ChainletFTUXDemoWindow> self = *this;
    callLater(0, [self] {
        if (self && self->open && self->GetNextWordAndCheckForComplete())
            self->SetupWord();
    });
}

// The open flag makes repeated calls harmless, as the tutorial can be ended by onFrame, by the
// search for the next word or by the skip button.
void ChainletFTUXDemoWindow::CloseWindow() {
    if (!open)
        return;
    open = false;
    if (lights)
        lights->destroyChildren();
    Grid::StopWordRemovalFlag = false;
    stopRoutines();
    WGWindow::CloseWindow(node());
}

void ChainletFTUXDemoWindow::OnSkipTutorialClick() {
    if (!open)
        return;
    // Closed first, so that the level the skip begins finds no tutorial in the way.
    CloseWindow();
    if (WGFTUXManager* tutorial = WGFTUXManager::Instance())
        tutorial->SkipTutorial();
}

// The scene.

namespace {

void buildMain(Node& stage, UIScreenController& all) {
    UIScreenMain_Chainlet& screen = addScreen<UIScreenMain_Chainlet>(stage, all, UIScreenController::MainScreenId);
    // The harbour's chain of lanterns hangs between the title and the chapter's card.
    look::picture(stage, look::bottom(0, 810, {1080, 440}), Sprite::load("art/scenery/Chainlet_Lanterns")).node().name =
        "Scenery";
    screen.parts = buildMainScreen(stage, {.onPlay = [&screen] { screen.OnPlayOrContinueButtonClicked(); },
                                           .onLevels = [&screen] { screen.OnChooseLevelButtonClicked(); }});
    // The panel is built hidden on every device; what depends on the device is the button that
    // opens it.
    Node& tool = CrosswordCreator::buildGeneratorTool(stage);
    screen.generatorTool = tool;
    look::Button& open = look::linkButton(stage, look::bottom(0, 40, {520, 90}), look::literal("Generator tool"),
                                          [&tool] { tool.setActive(true); });
    open.node().name = "GeneratorToolButton";
    open.node().setActive(CompanyDevices::CompanyDevice());
    screen.generatorToolButton = open.node();
    // Drawn over the main screen's parts, and under nothing.
    tool.setSiblingIndex(static_cast<int>(stage.ownedChildren().size()) - 1);
}

void buildChooseLevel(Node& stage, UIScreenController& all) {
    ChainletChooseLevel& screen = addScreen<ChainletChooseLevel>(stage, all, UIScreenController::ChooseLevelScreenId);
    look::TopBar bar = look::topBar(stage, look::icon::kClose, [&screen] { screen.OnCloseClicked(); });
    bar.button->node().name = "Close";
    screen.currentChapterText = look::skyLabel(stage, look::top(0, -300, {700, 90}), look::literal(""), 72);
    ScrollView& scroll = look::scrollGrid(stage, look::top(0, -1070, {1000, 1400}), {190, 190}, 12);
    screen.levelListContainer = scroll.content;
}

void buildCompletePanel(Node& stage, UIScreenGame_Chainlet& screen) {
    Node& popup = look::box(stage, "CompletePopup", look::at(0, 0, {1080, 1920}));
    popup.stretch();
    // Show and OnContinueButtonClick set and fade the whole popup through this group.
    popup.add<Group>();
    // Over the whole of a wide window too, where the board and the bank stand beside the stage.
    popup.addChild("Shade").stretch(Insets::all(-4000)).add<Image>(kBlack.withAlpha(0.45f)).blocksInput = true;
    LevelCompletePopup_Chainlet& panelLogic = popup.add<LevelCompletePopup_Chainlet>();
    // The letter-wheel games' clear popup: a panel under a ribbon, three stars, rays and confetti.
    const look::Popup panel = look::popupPanel(
        popup, {.title = look::literal(" "), .size = {860, 680}, .closable = false, .celebrate = true});
    panel.panel->anchoredPosition.y = 0;
    Node& face = *panel.panel;
    panelLogic.titleText = panel.title;
    clearStars(popup, look::at(0, 540));
    Node& progress = look::box(face, "Progress", look::at(0, 90, {700, 200}));
    panelLogic.progressGroup = progress;
    panelLogic.chapterNumber =
        look::label(progress, look::at(0, 60, {640, 64}), look::literal(""), 46, look::theme().ink);
    panelLogic.progressBar = look::progressBar(progress, look::at(0, -20, {640, 40}), look::Ground::Panel);
    panelLogic.chapterProgress =
        look::label(progress, look::at(0, -80, {640, 56}), look::literal(""), 40, look::theme().ink);
    Node& reward = look::box(face, "Reward", look::at(0, -70, {700, 180}));
    look::coinPile(reward, look::at(-90, 0, {200, 120}));
    look::coinAmount(reward, look::at(110, 0, {260, 100}), "+" + GameEcon::ChapterClearedReward->toString());
    panelLogic.rewardGroup = reward;
    panelLogic.continueButton = look::mainButton(face, look::bottom(0, 110, {480, 150}), look::Text("continue"),
                                                 [&panelLogic] { panelLogic.OnContinueButtonClick(); });
    panelLogic.continueButton->node().name = "Continue";
    screen.completePopup = panelLogic;
    popup.setActive(false);
}

/// The store, between reset and hint. It asks for the network first: offline, the player is told so.
CHLNetworkedButton& buildStoreButton(Node& bar) {
    Node& node = look::box(bar, "Store", look::at(0, 10, {150, 150}));
    // The visible button sits in a body of its own, which moves down 6 pixels when pressed, while
    // the caption under it is a child of the outer node and stays still.
    Node& body = look::box(node, "Body", look::at(0, 0, {150, 150}));
    look::Slab& slab = look::slab(body, look::at(0, 0, {150, 150}), look::theme().tile, look::theme().lip, 75, 9);
    Label& icon = look::glyph(*slab.face, look::at(0, 0, {84, 84}), look::icon::kStore, look::theme().ink);
    look::skyLabel(node, look::bottom(0, -44, {246, 50}), look::Text("chl_store"), 36);
    Node& waiting = look::box(node, "Waiting", look::at(0, 0, {150, 150}));
    look::glyph(waiting, look::at(0, 0, {84, 84}), look::icon::kRefresh, look::theme().ink);
    waiting.setActive(false);
    CHLNetworkedButton& button = node.add<CHLNetworkedButton>();
    button.disabledAlpha = CHLNetworkedButton::DISABLED_ALPHA;
    button.additionalGraphics = {slab.faceImage, slab.lipImage, icon};
    button.waitingDisplay = waiting;
    // The store's icon gives way to the waiting sign, which is drawn in the same place.
    button.hiddenWhileWaiting = {icon.node()};
    button.offsetTransforms = {body};
    button.pressedOffsetType = MultiGraphicButton::TransformType::Pixel;
    button.pressedOffset = {0, -6};
    // The click has three outcomes: offline shows the connection notice, a store that opens shows
    // nothing more, and a store that does not open shows the unavailable notice.
    button.OnConnectionClick = [](bool connected) {
        if (!connected)
            showNoConnectionNotice();
        else if (!Port<StorePort>::get().openStore(TrackerPurchasePoints::Game_Store))
            showNotice("unavailable_upper", "try_again_later_upper", "ok_upper");
    };
    button.isConfigured = true;
    return button;
}

/// Over the board's top: the line and its coin, and the coins that fly to the top bar's balance.
WordTextMessage_Chainlet& buildMessage(Node& stage) {
    Node& holder = look::box(stage, "WordTextMessage", look::top(0, -560, {700, 130}));
    Node& content = look::row(holder, "Content", look::at(0, 0, {700, 130}), 16);
    Group& group = content.add<Group>();
    group.alpha = 0;
    // The line lies over the board, so it must not take the presses meant for it.
    group.blocksInput = false;
    Image& coin = look::coin(content, look::sized(100, 100));
    Label& text = look::label(content, look::sized(320, 120), look::literal(""), 92, look::kGold);
    text.outlineWidth = 6;
    // Only the content is switched off. The holder, which carries the component, stays active,
    // because FadeIn and FadeOut start their routines only in an active tree.
    content.setActive(false);
    WordTextMessage_Chainlet& message = holder.add<WordTextMessage_Chainlet>();
    message.content = content;
    message.canvasGroup = group;
    message.coin = coin.node();
    message.text = text;
    // The coins spread out below the line, so that they never hide it.
    message.coinsStart = look::box(holder, "CoinsStart", look::at(0, -170, {10, 10}));
    // Its own counter lies over the top bar's, and shows only while the coins fly.
    GridCoinCollectAnimationInstantiator& flight = look::coinFlight(stage);
    flight.statViewEnabledByDefault = false;
    flight.disableWhenComplete = true;
    if (Node* counter = flight.StatViewObject())
        counter->setActive(false);
    message.gridCoinsAnimation = flight;
    return message;
}

/// From the bottom of the play area up: the buttons, the bank, and the board in all the room that is left, its cells
/// sized to fit it. Where the window is wide, the board takes a column of its own on the left, as large as its cells
/// at their largest and the area's height allow, and the bank with the buttons under it stands in the right one,
/// centred in its height and grown with the room beside the board; the catcher of drags reaches over both. A change of
/// the room (a resize, the banner) or, where it is wide, of the board's size lays the level's cells and bank out again.
void fitPlayArea(Node& stage, Node& catcher, Node& boardPanel, Node& bankPanel, Node& buttons, Grid& grid) {
    static constexpr float kGap = 20, kBarHeight = 220, kBankHeight = 370, kWidth = 1040, kLargestControls = 1.3f,
                           kSceneryEdge = 400;
    // The plate's inset of the board's area and the grid's own margins, around the cells.
    static constexpr Vec2 kBoardFrame{2 * (12 + Grid::widthMargin) + 80, 2 * (12 + Grid::heightMargin) + 80};
    PlayArea& area = stage.getOrAdd<PlayArea>();
    // In a wide window the key changes with the board's size: 9 by 12 gives 9012 and 12 by 9 gives
    // 12009. In a narrow one it stays 0, because the panels' places there do not depend on the
    // board.
    area.contentKey = [&area, &grid] { return area.wide() ? grid.board.Width() * 1000 + grid.board.Height() : 0; };
    area.layout = [&area, &catcher, &boardPanel, &bankPanel, &buttons, &grid](const Rect& room) {
        const bool wide = area.wide();
        const Rect across = area.wideArea();
        // The room that the wide area has on each side of the stage: 2400 across against 1080
        // leaves 660, by which the catcher is stretched out left and right.
        const float beside = wide ? (across.width() - room.width()) / 2 : 0;
        catcher.stretch({-beside, look::kTopBarHeight, -beside, 0});
        // The catcher lies under the top bar, so its centre is below the stage's.
        const float shift = look::kTopBarHeight / 2;
        // Where it is wide, the board's column grows across, up to a square as tall as the area, as the window and
        // the board's cells at their largest allow, and the controls grow into what it leaves them.
        Vec2 board{kWidth, 0};
        float grow = 1;
        if (wide) {
            // Counted as at least one cell each way, since this also runs before a level is on the
            // board.
            const Vec2 cells =
                Vec2(std::max(grid.board.Width(), 1), std::max(grid.board.Height(), 1)) * Grid::maxCellSize;
            // The inner maximum keeps the upper bound from dropping below kWidth in a window that
            // is barely wide enough; std::clamp needs its bounds in order.
            const float side =
                std::clamp(room.height(), kWidth, std::max(kWidth, across.width() - kWidth - 3 * PlayArea::kColumnGap));
            board = {std::clamp(cells.x + kBoardFrame.x, kWidth, side),
                     std::clamp(cells.y + kBoardFrame.y, kWidth, room.height())};
            // The window's edges are left to the harbour's scenery where the board is small enough.
            grow = std::clamp((across.width() - board.x - 3 * PlayArea::kColumnGap - 2 * kSceneryEdge) / kWidth, 1.0f,
                              kLargestControls);
        }
        const float controlsWidth = kWidth * grow;
        // The board, the gap and the controls are centred as one group, and this is the group's
        // left edge.
        const float left = across.center().x - (board.x + PlayArea::kColumnGap + controlsWidth) / 2;
        const float controls = wide ? left + board.x + PlayArea::kColumnGap + controlsWidth / 2 : 0;
        // The controls are stacked upward from here. In a narrow window, with grow at 1, the
        // buttons have their centre 110 above the room's lower edge, the bank has its own at 425,
        // and the board starts at 630. In a wide one the stack of 610, times grow, is centred in
        // the height.
        float bottom = wide ? room.center().y - (kBarHeight + kGap + kBankHeight) * grow / 2 : room.min.y;
        // No shift here, because the button bar is a child of the stage, while the bank and the
        // board panel are children of the catcher.
        buttons.place(anchor::kCenter, {controls, bottom + kBarHeight * grow / 2}, {1000, kBarHeight});
        // The bar grows by scale, which enlarges the buttons with it, while the bank below is
        // given a larger size and keeps its scale.
        buttons.scale = Vec2(grow);
        bottom += (kBarHeight + kGap) * grow;
        bankPanel.place(anchor::kCenter, {controls, bottom + kBankHeight * grow / 2 + shift},
                        Vec2(kWidth, kBankHeight) * grow);
        bottom += (kBankHeight + kGap) * grow;
        if (wide)
            boardPanel.place(anchor::kCenter, {left + board.x / 2, room.center().y + shift}, board);
        else {
            // In a very low room the controls can use up all the height, and the board's must not
            // turn negative.
            const float height = std::max(room.max.y - bottom, 0.0f);
            boardPanel.place(anchor::kCenter, {0, bottom + height / 2 + shift}, {kWidth, height});
        }
        // Without cells there is no level to lay out again.
        if (!grid.board.Cells().empty())
            grid.FinishGrid();
    };
}

void buildGame(Node& stage, UIScreenController& all, ChainletController& play) {
    UIScreenGame_Chainlet& screen = addScreen<UIScreenGame_Chainlet>(stage, all, UIScreenController::GameScreenId);

    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [&screen] { screen.OnPauseClicked(); }, look::literal(""));
    bar.button->node().name = "Pause";
    look::pressOnEscapeWithoutPopups(*bar.button);
    screen.levelNameText = bar.title;
    screen.topBarGroup = bar.node->getOrAdd<Group>();

    // One catcher over the board and the bank, so that a drag carries from one to the other; the top bar stays its
    // own.
    Node& play_area = look::box(stage, "PlayArea", look::at(0, 0, {1080, 1920}));
    play_area.stretch({0, look::kTopBarHeight, 0, 0});
    Group& answers = play_area.add<Group>();
    // The board and the bank start invisible and take no presses; the first Playable state fades
    // them in.
    answers.alpha = 0;
    answers.interactable = false;
    screen.answerGroup = answers;
    Grid& grid = play_area.add<Grid>();

    Node& boardPanel = look::plate(play_area, look::top(0, -690, {1040, 880}), look::theme().card(), 40).node();
    boardPanel.name = "BoardPanel";
    screen.boardPanel = boardPanel;
    Node& boardArea = look::box(boardPanel, "Board", look::at(0, 0, {1000, 840}));
    // Close to the plate's edge, so that a board of nine rows fits whole above the banner at its least cells.
    boardArea.stretch({12, 12, 12, 12});
    grid.boardArea = boardArea;

    Node& bankPanel = look::plate(play_area, look::bottom(0, 590, {1040, 370}), look::theme().card(), 40).node();
    bankPanel.name = "BankPanel";
    screen.bankPanel = bankPanel;
    Node& bankArea = look::box(bankPanel, "Bank", look::at(0, 0, {1000, 370}));
    bankArea.stretch({20, 15, 20, 15});
    grid.bankArea = bankArea;
    screen.grid = grid;
    // The controller works on this grid, which is why its node is still inactive at this point.
    play.XwordGrid = grid;

    Node& loading = look::box(stage, "Loading", look::top(0, -690, {600, 100}));
    look::label(loading, look::at(0, 0, {600, 100}), look::Text("loading"), 56, look::theme().ink);
    screen.loadingObject = loading;
    loading.setActive(false);

    // Placed on the stage and not in the play area, so that the buttons fade by their own group,
    // apart from the board and the bank.
    Node& buttons = look::box(stage, "BottomBar", look::bottom(0, 150, {1000, 220}));
    Group& buttonsGroup = buttons.add<Group>();
    buttonsGroup.alpha = 0;
    screen.bottomBarGroup = buttonsGroup;
    CHLGameBottomPanel& spacing = buttons.add<CHLGameBottomPanel>();
    spacing.paddingLeft = 165;
    spacing.paddingRight = 170;
    look::Button& reset = look::roundButton(
        buttons, look::at(0, 10, {150, 150}), look::icon::kUndo,
        [] {
            if (ChainletController* c = controller())
                c->ResetLevel();
        },
        "chl_reset");
    reset.node().name = "Reset";
    // The bar spaces its buttons in this order: reset, store, hint.
    CHLNetworkedButton& store = buildStoreButton(buttons);
    Node& hintGroup = look::box(buttons, "Hint", look::at(0, 20, {160, 200}));
    HintButtonLook hint = buildHintButtonGroup(hintGroup, HintKind::Plain);
    hint.button->node().name = "HintButton";
    ShowWordHint_Chainlet& hinting = hint.button->node().add<ShowWordHint_Chainlet>();
    hinting.hintButton = hint.button;
    hinting.hintPriceText = hint.costText;
    // A short player goes to the store only while its button is not waiting for the network.
    hinting.storeButton = store;

    screen.wordTextMessage = buildMessage(stage);

    // Built after the board, the bar and the message, so that it is drawn over them.
    buildCompletePanel(stage, screen);
    fitPlayArea(stage, play_area, boardPanel, bankPanel, buttons, grid);
}

} // namespace

void buildChainletScene(Node& scene) {
    // Built inactive, so that the controller starts with its views in place.
    Ref<Node> playNode;
    // The steps depend on their order: the first creates the controller on an inactive node, the
    // game screen then fetches it through playNode, and the last one activates it. They share
    // playNode by reference, so they have to run before this function returns.
    buildSingleScreenScene(scene, {.transition = UIScreenController::TransitionStyle::Slide,
                                   .beforeScreens =
                                       [&playNode](Node& root) {
                                           root.addChild("Background").add<ChainletBackgroundController>();
                                           Node& node = root.addChild("ChainletController");
                                           node.setActive(false);
                                           node.add<ChainletController>();
                                           playNode = node;
                                       },
                                   .main = buildMain,
                                   .chooseLevel = buildChooseLevel,
                                   .game =
                                       [&playNode](Node& stage, UIScreenController& all) {
                                           buildGame(stage, all, *playNode->get<ChainletController>());
                                       },
                                   .afterScreens = [&playNode](Node&) { playNode->setActive(true); },
                                   .wordPuzzles = true});
}

void registerChainletPopups() {
    registerPopup<FTUXDemoWindow>([](Node& root) {
        look::bareWindow(root, WGWindowBackgroundType::UNBLOCKED);
        Node& mask = root.addChild("FTUX_Mask").stretch({-400, -400, -400, -400});
        // The mask has two parts: this image darkens the screen, and MaskWithHoles decides which
        // presses are stopped.
        mask.add<Image>(kBlack.withAlpha(0.55f));
        mask.add<MaskWithHoles>();
        ChainletFTUXDemoWindow& window = root.add<ChainletFTUXDemoWindow>();
        window.mask = mask;
        Node& hand = look::hand(root, look::at(0, 0, {160, 160}));
        hand.setActive(false);
        window.handCursor = hand;
        look::Button& skip =
            look::secondaryButton(root, look::top(0, -230, {420, 120}), look::Text("chl_skip_tutorial"),
                                  [&window] { window.OnSkipTutorialClick(); });
        skip.node().name = "Skip";
        look::skyLabel(root, look::bottom(0, 260, {900, 80}), look::Text("chl_tutorial_drag"), 48);
    });
}

} // namespace Chainlet
