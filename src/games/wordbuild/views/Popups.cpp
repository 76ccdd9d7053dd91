/*
 * Builds and drives the two clear popups and the tutorial window laid over the board, and
 * registers the game's popups by type. The build methods fill the references that the other
 * methods read, so nothing useful can be shown before they have run. Both clear popups end in
 * goOn, which leaves the exclusive screen and starts the next level. The tutorial is a small state
 * machine: onEnable picks the first state from the player's level, Progress takes one step, and
 * each found word asks for the next, while onFrame moves the hand and the lit holes.
 */
#include "games/wordbuild/views/Popups.h"

#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/values/Format.h"
#include "games/common/ClearPanel.h"
#include "games/common/WGExtraWordsPopup.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWExtraWord.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "games/wordbuild/views/BKWHintPickerPopup.h"
#include "games/wordbuild/views/Screens.h"
#include "shell/frame/LevelRoad.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "ui/audio/WGAudioController.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"

#include <fmt/format.h>

using namespace engine;

namespace Brickwise {
namespace {

// Plays nothing when the scene has no WGSoundController, so the popups open without it too.
void playPopupSound(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip);
}

// The shared way out of both clear popups: Continue calls it at once, Collect only when its coin
// flight has ended.
void goOn(Node& popup) {
    WGWindow::CloseWindow(popup);
    // Play takes the screen back first, so that the next level and the moment after a level see the play screen.
    SingleScreenBehavior::LeaveExclusiveScreen();
    if (BrickwiseController* play = BrickwiseController::Instance())
        play->StartLatestLevel();
    LevelRoad::leftCleared();
}

} // namespace

// Level clear.

void BKWLevelClearPopup::build() {
    const look::Popup popup =
        look::popup(node(), {.title = "level_complete_upper", .closable = false, .celebrate = true});
    Node& panel = *popup.panel;
    clearStars(panel, look::sized(640, 250));
    text_chapter = look::heading(panel, look::sized(700, 90), look::literal(""), 60);
    text_chapter->node().name = "Chapter";
    progress = look::progressBar(panel, look::sized(640, 44), look::Ground::Panel);
    text_progress = look::label(panel, look::sized(640, 70), look::literal(""), 46, look::theme().ink);
    text_progress->node().name = "Progress";
    look::mainButton(panel, look::sized(520, 150), look::Text("continue"), [this] { OnClick_TapToContinue(); })
        .node()
        .name = "Continue";
}

// The texts are set at each enabling and not in build, because they describe the level that is
// active at that moment.
void BKWLevelClearPopup::onEnable() {
    UpdateUI();
    playPopupSound(WGAudioDefinition::GeneralClip::LevelComplete);
}

void BKWLevelClearPopup::UpdateUI() {
    BrickwiseController* play = BrickwiseController::Instance();
    const std::optional<LevelData> level = play ? play->CurrentGameMode().ActiveLevel() : std::nullopt;
    if (!level || !progress)
        return;
    // At least 1, so that a chapter reported without levels can't cause a division by zero. Level
    // 3 of a chapter of 12 sets the bar to 3 / 12 = 0.25, and the percentage is made from the same
    // pair.
    const int target = std::max(1, BKWDataParser::Instance()->GetNumLevelsPerChapter(level->chapter));
    progress->setValue(static_cast<float>(level->levelInChapter) / static_cast<float>(target));
    text_progress->text = chapterPercentText(level->levelInChapter, target) + "%";
    text_chapter->text = fmt::format("{} {}", Localization::Localize("chapter_upper", "CHAPTER"), level->chapter);
}

void BKWLevelClearPopup::OnClick_TapToContinue() {
    goOn(node());
}

// Chapter clear.

void BKWChapterClearPopup::build() {
    const look::Popup popup =
        look::popup(node(), {.title = "chapter_clear_upper", .closable = false, .celebrate = true});
    Node& panel = *popup.panel;
    look::coinPile(panel, look::sized(300, 150));
    rewardAmount = look::coinAmount(panel, look::sized(400, 100), "");
    rewardAmount->node().name = "Reward";
    collectButton =
        look::mainButton(panel, look::sized(520, 150), look::Text("collect"), [this] { OnCollectClicked(); });
    collectButton->node().name = "Collect";
    coinsAnimControl = look::coinFlight(node());
    // The end of the flight, not the tap, leaves the popup, so the next level doesn't start while
    // coins are still moving.
    coinsAnimControl->OnCompleteCallback = [this] { OnCoinsAnimFinished(); };
}

void BKWChapterClearPopup::onEnable() {
    if (!collectButton)
        return;
    // OnCollectClicked turns the button off, so a popup that is enabled again has to turn it back
    // on.
    collectButton->setInteractable(true);
    // Paid already, with the level's advance; this shows it.
    curr_reward = *GameEcon::ChapterClearedReward;
    rewardAmount->text = "+" + formatValue(curr_reward, *GameEcon::numberFormatInt);
    playPopupSound(WGAudioDefinition::GeneralClip::ChapterComplete);
}

void BKWChapterClearPopup::OnCollectClicked() {
    // A second tap during the flight ends here, so the flight isn't started twice in one showing.
    if (!collectButton->interactable())
        return;
    collectButton->setInteractable(false);
    const Decimal balance = CurrencyController::GetBalance();
    // The balance holds the reward by now, so the count starts below it: with 250 in the wallet
    // and a reward of 50 it runs from 200 to 250. Nothing is paid here.
    coinsAnimControl->Play(balance - curr_reward, balance);
}

void BKWChapterClearPopup::OnCoinsAnimFinished() {
    goOn(node());
}

// The tutorial.

namespace {

BKWGameUIController* popupBoard() {
    return BKWGameUIController::Instance();
}

// Null when there is no board or no such slot, which Progress uses to wait for the board.
Node* slotNode(int row, int slot) {
    BKWGameUIController* view = popupBoard();
    TileSlot* found = view ? view->GetTileSlot(row, slot) : nullptr;
    return found ? &found->node() : nullptr;
}

} // namespace

void BrickwiseFTUXDemoWindow::build() {
    look::bareWindow(node(), WGWindowBackgroundType::UNBLOCKED);
    Node& root = node();
    Node& shade = root.addChild("Backdrop");
    // Over the whole of a wide window too, where the buttons stand beside the board.
    shade.stretch(Insets::all(-4000));
    background = shade.add<CutOut>();
    background->color = kBlack.withAlpha(0.7f);
    background->blocksInput = true;
    background->cornerRadius = 40;
    background->margin = 18;
    for (int i = 0; i < 2; ++i) {
        lit[i] = look::box(root, "Lit_" + std::to_string(i), look::at(0, 0, {10, 10}));
        // Each hole refers to its lit box, so LightTiles moves and sizes the openings through
        // these nodes; the 10 by 10 above is only a start.
        background->holes.emplace_back(lit[i]);
    }
    Node& hand = look::box(root, "Hand", look::at(0, 0, {150, 150}));
    look::picture(hand, look::at(40, -50, {150, 150}), Sprite::load("art/ui/hand"));
    // The hand passes over the very tiles the player has to drag, so it must not take their
    // presses.
    hand.add<Group>().blocksInput = false;
    handCursor = hand;
    hand.setActive(false);
    look::Button& skip = look::secondaryButton(root, look::bottom(0, 140, {420, 120}),
                                               look::Text("skip_tutorial_upper"), [this] { OnSkipTutorialClick(); });
    skip.node().name = "SkipTutorial";
    SkipTutorialBtn = skip.node();
    Node& says = look::skyLabel(root, look::top(0, -300, {960, 100}), look::Text("bkw_tutorial_swap"), 56).node();
    says.name = "Hint";
    saying = says;
}

void BrickwiseFTUXDemoWindow::onCreate() {
    // Connected at creation, so words found while the window is hidden arrive as well; OnWordFound
    // drops those.
    if (BKWGameDataController* data = BKWGameDataController::Instance())
        data->OnWordFound.connect(this, [this](const std::string& word) { OnWordFound(word); });
}

void BrickwiseFTUXDemoWindow::onEnable() {
    const int level = App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
    // Level 1 starts at 0 and shows one move, level 2 starts at 3 and shows two. Other levels
    // start at 5, where Progress only fades the shade and closes the window.
    state = level == 1 ? 0 : level == 2 ? 3 : 5;
    start(Progress());
}

void BrickwiseFTUXDemoWindow::OnWordFound(const std::string& /*word*/) {
    if (node().activeInTree())
        start(ProgressSoon());
}

Routine BrickwiseFTUXDemoWindow::ProgressSoon() {
    // The move just shown is done, so the hand goes at once; the next step follows half a second
    // later.
    StopHand();
    co_await seconds(0.5);
    co_await Progress();
}

void BrickwiseFTUXDemoWindow::StopHand() {
    if (handCursor)
        handCursor->setActive(false);
}

void BrickwiseFTUXDemoWindow::Point(Node& start, Node& end) {
    from = start;
    to = end;
    handTime = 0;
    background->color = kBlack.withAlpha(0);
    tween(*background).alpha(0.7f, 0.2f);
    // onFrame returns early while the hand is inactive, so the hand is switched on before the
    // direct call. That call puts the holes, Skip and the hand in place without waiting for the
    // next frame.
    handCursor->setActive(true);
    onFrame();
}

void BrickwiseFTUXDemoWindow::onFrame() {
    // StopHand switches the hand off, and with it the updating of the holes and of Skip.
    if (!from || !to || !handCursor || !handCursor->activeSelf())
        return;
    LightTiles();
    PlaceSkip();
    // Fades in on the tile, travels to the slot, and fades out there, over and over.
    constexpr float kFadeIn = 0.35f, kTravel = 1.1f, kHold = 0.1f, kFadeOut = 0.25f;
    // One round lasts 0.35 + 1.1 + 0.1 + 0.25 = 1.8 seconds; fmod carries what is over into the
    // next round.
    handTime = std::fmod(handTime + clock::delta(), kFadeIn + kTravel + kHold + kFadeOut);
    const float travel = std::clamp((handTime - kFadeIn) / kTravel, 0.0f, 1.0f);
    // A cubic ease-out, quick at first and slow near the goal: at half the travel time the hand
    // has covered 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
    const float eased = 1 - (1 - travel) * (1 - travel) * (1 - travel);
    const Vec2 a = from->worldPosition(), b = to->worldPosition();
    handCursor->setWorldPosition(a + (b - a) * eased);
    // Not above 0 until the hold is over, which keeps the alpha at 1 between the fades. At 1.675
    // seconds it is 0.125 / 0.25 = 0.5, so the hand is half faded.
    const float fadeOut = (handTime - kFadeIn - kTravel - kHold) / kFadeOut;
    handCursor->getOrAdd<Group>().alpha = handTime < kFadeIn ? handTime / kFadeIn : fadeOut > 0 ? 1 - fadeOut : 1;
}

void BrickwiseFTUXDemoWindow::LightTiles() {
    const float side = popupBoard() ? popupBoard()->shownTileSide(node()) : 140;
    const Vec2 a = node().toLocal(from->worldPosition()), b = node().toLocal(to->worldPosition());
    const Vec2 apart = glm::abs(b - a);
    // Side by side in a row or a column, the two holes' rounded corners would leave a notch of shade between them.
    const bool touching = std::min(apart.x, apart.y) < 1 && std::max(apart.x, apart.y) <= side + 2 * background->margin;
    // With a side of 140 the limit is 140 + 2 * 18 = 176. Centres 150 apart in one row give a
    // single hole of 290 by 140 at their midpoint; a diagonal pair fails the first test and gets
    // two holes.
    lit[0]->setSize(touching ? apart + Vec2(side) : Vec2(side));
    lit[0]->setLocalPosition(touching ? (a + b) / 2.0f : a);
    lit[1]->setActive(!touching);
    lit[1]->setSize(Vec2(side));
    lit[1]->setLocalPosition(b);
}

void BrickwiseFTUXDemoWindow::PlaceSkip() {
    BKWGameUIController* view = popupBoard();
    if (!SkipTutorialBtn || !view || !view->boardImage || !view->lowerUIGroup)
        return;
    const Rect buttons = view->lowerUIGroup->node().worldRect();
    if (!view->controlsBeside) {
        // y grows upwards, so the gap runs from the board's min.y down to the buttons' max.y and
        // Skip takes its middle: edges at -380 and -610 put it at -495.
        const float above = node().toLocal({0, view->boardImage->worldRect().min.y}).y;
        const float below = node().toLocal({0, buttons.max.y}).y;
        SkipTutorialBtn->setLocalPosition({0, (above + below) / 2});
        // Placed again each time, because a window that was wide before has moved the words beside
        // the board.
        if (saying)
            saying->place(anchor::kTop, {0, -300}, saying->size());
        return;
    }
    // Beside the board: the words over the category, as where the board is below it, and Skip under the buttons.
    const float x = node().toLocal(buttons.center()).x;
    const float foot = node().toLocal({0, buttons.min.y}).y;
    // With Skip 120 tall, its centre lands 40 + 60 = 100 below the lower edge of the buttons.
    SkipTutorialBtn->setLocalPosition({x, foot - 40 - SkipTutorialBtn->size().y / 2});
    if (saying && view->upperUIGroup)
        saying->setLocalPosition(node().toLocal(view->upperUIGroup->node().worldRect().center()));
}

Routine BrickwiseFTUXDemoWindow::Progress() {
    co_await endOfFrame();
    if (SkipTutorialBtn) {
        WGFTUXManager* tutorial = WGFTUXManager::Instance();
        const int level = App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
        SkipTutorialBtn->setActive(state < 5 && tutorial && tutorial->DisplaySkipTutorial() &&
                                   level >= tutorial->DisplayTutorialSkipLevel());
        PlaceSkip();
    }
    // State 1, reached after level 1's only move, matches no branch, so the first found word falls
    // through to the closing steps. Level 2 goes through 3, 4 and 5 and so closes on the second
    // word.
    if (state == 0 || state == 3) {
        // The board is built at the end of the frame in which play begins.
        while (!slotNode(1, 1))
            co_await nextFrame();
        Point(*slotNode(0, 0), *slotNode(1, 1));
        ++state;
        co_return;
    }
    if (state == 4) {
        // There is no waiting here: if a slot is gone the hand stays away, yet the state still
        // moves to 5 and the next found word closes the window.
        if (Node* from = slotNode(1, 0); from && slotNode(1, 1))
            Point(*from, *slotNode(1, 1));
        state = 5;
        co_return;
    }
    StopHand();
    ++state;
    co_await tween(*background).alpha(0, 0.1f);
    CloseWindow();
}

void BrickwiseFTUXDemoWindow::OnSkipTutorialClick() {
    if (WGFTUXManager* tutorial = WGFTUXManager::Instance())
        tutorial->SkipTutorial();
    CloseWindow();
}

void BrickwiseFTUXDemoWindow::CloseWindow() {
    StopHand();
    WGWindow::CloseWindow(node());
}

void registerBrickwisePopups() {
    registerPopup<BKWLevelClearPopup>();
    registerPopup<BKWChapterClearPopup>();
    registerPopup<BKWHintPickerPopup>();
    // The labels exist only after build, so it runs first. The one to change is found by its
    // localized text, not by a name.
    registerPopup<WGExtraWordsInfoPopup>([](Node& root) {
        root.add<WGExtraWordsInfoPopup>().build();
        // Here words are formed in the rows, not swiped.
        for (Label* label : root.getAllInChildren<Label>(Search::All))
            if (label->text == Localization::Localize("extra_words_info", ""))
                look::setText(*label, look::Text("bkw_extra_words_info"));
    });
    registerPopup<WGExtraWordsPopup>([](Node& root) {
        WGExtraWordsPopup& popup = root.add<WGExtraWordsPopup>();
        popup.onCollected = [] {
            if (BKWExtraWord* extra = BKWExtraWord::Instance())
                extra->UpdateExtraWordProgress();
        };
        popup.build();
    });
    // Registered under the base type, so a request for FTUXDemoWindow opens this game's window.
    registerPopup<FTUXDemoWindow>([](Node& root) { root.add<BrickwiseFTUXDemoWindow>().build(); });
}

} // namespace Brickwise
