/*
 * Runs the two-step tutorial laid over the first levels: it dims the screen around the wheel and
 * the board, shows a text card and moves a hand along the letters to join. Enabling the window
 * restores the saved step and calls Progress, which shows a step and restarts the hand's routine.
 * Each word found on the board saves the next step and, after a pause, calls Progress again, until
 * no step is left or the level is complete and the window fades out and closes.
 * PebbletFTUXDemoWindow follows the same path and adds a frame around the answer's cells.
 */
#include "games/letterwheel/tutorial/TutorialWindows.h"

#include "core/base/NotificationCenter.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/wheel/LineDrawer.h"
#include "games/letterwheel/wheel/Pan.h"
#include "shell/ShellBehavior.h"
#include "ui/look/Look.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kTutorialFadeSeconds = 1.1f, kStepDelay = 1.1f;
constexpr float kDimmedAlpha = 0.7f;
// Taken off the hand's alpha once per frame, so a fade lasts about 40 frames.
constexpr float kHandFadeStep = 0.025f;
// Slots in the wheel's list of letter positions, as letterPlace reads them; they hold for a wheel
// whose first three letters lie in this order.
constexpr int kTop = 0, kBottomLeft = 1, kBottomRight = 2;

Group& groupOf(Node& node) {
    return node.getOrAdd<Group>();
}

/// Between the pause button and the coin counter, so that both stay in sight. Only its text fades: the panel stays
/// opaque, so the title under it never shows through while one step's words give way to the next's.
Node& tutorialCard(Node& stage, const char* name, const char* key) {
    Node& card = look::panel(stage, look::top(-90, -100, {560, 176})).node();
    card.name = name;
    look::body(card, look::sized(510, 150), key, 44).node().name = "Text";
    // The text starts invisible so that the first fade has something to bring in.
    groupOf(*card.find("Text")).alpha = 0;
    card.setActive(false);
    return card;
}

} // namespace

// Builds all pieces hidden or transparent. The holes in the background are left to onEnable, which
// takes them from the wheel and board present at that moment.
void QuillrushFTUXDemoWindow::build() {
    look::bareWindow(node(), WGWindowBackgroundType::UNBLOCKED);
    Background = node().addChild("Background").stretch().add<CutOut>();
    Background->color = kBlack.withAlpha(0);
    Background->blocksInput = true;
    Background->margin = 24;
    Background->cornerRadius = 64;
    Node& stage = look::stage(node(), "TutorialStage");
    MaskOne = tutorialCard(stage, "MaskOne", "tutorial_first_word");
    MaskTwo = tutorialCard(stage, "MaskTwo", "tutorial_second_word");
    SkipTutorialBtn = look::secondaryButton(stage, look::top(0, -280, {420, 100}), "skip_tutorial_upper",
                                            [this] { OnSkipTutorialClick(); });
    SkipTutorialBtn->node().name = "SkipTutorial";
    handCursor = look::hand(node());
    handCursor->setActive(false);
}

void QuillrushFTUXDemoWindow::onEnable() {
    MaskOne->setActive(false);
    MaskTwo->setActive(false);
    state = prefs().getInt(kStepKey);
    // Reset here so that a window opened again can end again; end() returns at once while this is
    // set.
    ending = false;
    Background->holes.clear();
    if (Pan* wheel = Pan::instance()) {
        // Prefers a node named "Spotlight" beside the wheel as the hole's shape, and falls back to
        // the wheel itself.
        Node* spotlight = wheel->node().parent() ? wheel->node().parent()->find("Spotlight") : nullptr;
        Background->holes.emplace_back(spotlight ? *spotlight : wheel->node());
    }
    if (WordRegion* board = WordRegion::instance()) {
        // The saved step is never ahead of the board: a level left before the window could end (the game closed, or
        // the level reloaded, within a moment of its last word) leaves its end saved, which the next level's board,
        // with no word found yet, must not take for its own.
        state = std::min(state, static_cast<int>(board->GetCompletedWords().size()));
        // The board's area, not the board, which a crossword scales past it to fill the area's width.
        Node* area = board->node().parent();
        Background->holes.emplace_back(area ? *area : board->node());
        // Only while it shows: a word found later must not move another window's step.
        board->onWordFound.connect(this, [this] { OnWordFound(); });
    }
    Progress();
}

void QuillrushFTUXDemoWindow::onDisable() {
    if (WordRegion* board = WordRegion::instance())
        board->onWordFound.disconnect(this);
    // Drops the delayed Progress of a word just found, so it cannot run on a closed window.
    cancelCalls();
    if (handCursor)
        handCursor->setActive(false);
}

// Gives the window's own position when there is no wheel or it has fewer letters than the slot
// asks for, so the hand always has a place to go. The slot must not be negative.
Vec2 QuillrushFTUXDemoWindow::letterPlace(int slot) const {
    const Pan* wheel = Pan::instance();
    const std::vector<Vec2> places = wheel ? wheel->letterPositions() : std::vector<Vec2>();
    return slot < static_cast<int>(places.size()) ? places[slot] : node().worldPosition();
}

// Fades only the child named "Text" if there is one, else the whole piece. The optional callback
// runs when the fade completes.
void QuillrushFTUXDemoWindow::fade(Node& piece, float alpha, float seconds, std::function<void()> then) {
    Node* text = piece.find("Text");
    Tween fading = tween(groupOf(text ? *text : piece)).alpha(alpha, seconds).boundTo(this);
    if (then)
        fading.onComplete(std::move(then));
}

// Between calls, state holds the step to show next: showing step 0 leaves it at 1, and that is
// what OnWordFound saves. A window reopened with one word found then goes straight to the second
// step.
void QuillrushFTUXDemoWindow::Progress() {
    // Any value above 1 leads to end(), so a level already complete skips the remaining steps.
    if (const MainController* controller = MainController::instance(); controller && controller->IsLevelComplete())
        state = 5;
    const int step = state++;
    if (step == 0)
        showFirstStep();
    else if (step == 1)
        showSecondStep();
    else
        return end();
    // The previous hand routine loops for as long as it has points, so it must stop before a new
    // one starts; two would pull the same hand about.
    stopRoutines();
    start(AnimateCursor());
}

void QuillrushFTUXDemoWindow::showFirstStep() {
    MaskTwo->setActive(false);
    dimForFirstWord();
}

// Kept apart from showFirstStep so that PebbletFTUXDemoWindow can use it in its own first step.
void QuillrushFTUXDemoWindow::dimForFirstWord() {
    SkipTutorialBtn->node().setActive(WGFTUXManager::Instance() && WGFTUXManager::Instance()->DisplaySkipTutorial());
    Background->node().setActive(true);
    tween(*Background).alpha(kDimmedAlpha, kTutorialFadeSeconds).boundTo(this);
    MaskOne->setActive(true);
    fade(*MaskOne, 1, kTutorialFadeSeconds);
    allowedPoints = {kBottomLeft, kTop};
}

void QuillrushFTUXDemoWindow::showSecondStep() {
    NotificationCenter::Post(LineDrawer::Event_OnEnableAllLetters, this);
    Background->node().setActive(true);
    tween(*Background).alpha(kDimmedAlpha, kTutorialFadeSeconds).boundTo(this);
    // The second card takes the first one's place, so it appears only once the first text is gone:
    // 0.5 seconds out, then 1.1 seconds in.
    fade(*MaskOne, 0, 0.5f, [this] {
        MaskOne->setActive(false);
        MaskTwo->setActive(true);
        fade(*MaskTwo, 1, kTutorialFadeSeconds);
    });
    SkipTutorialBtn->node().setActive(false);
    // The order of the slots is the path the hand draws. Player level 1 goes right, top, left;
    // other levels go left, top, right.
    allowedPoints = ShellBehavior::current().PlayerLevel() == 1 ? std::vector{kBottomRight, kTop, kBottomLeft}
                                                                : std::vector{kBottomLeft, kTop, kBottomRight};
}

// Puts the saved step back to 0 for the next time and closes the window only after the background
// has faded. The ending flag keeps a second call during that fade from starting another one.
void QuillrushFTUXDemoWindow::end() {
    if (ending)
        return;
    ending = true;
    stopRoutines();
    handCursor->setActive(false);
    allowedPoints.clear();
    MaskOne->setActive(false);
    MaskTwo->setActive(false);
    SkipTutorialBtn->node().setActive(false);
    prefs().setInt(kStepKey, 0);
    tween(*Background).alpha(0, kTutorialFadeSeconds).boundTo(this).onComplete([this] {
        WGWindow::CloseWindow(node());
    });
}

// Repeats until the routine is stopped or fewer than two points remain. Letter places are read
// again on each round, so the hand follows a wheel whose letters have moved.
Routine QuillrushFTUXDemoWindow::AnimateCursor() {
    Group& handAlpha = groupOf(*handCursor);
    while (allowedPoints.size() > 1) {
        handCursor->setActive(true);
        handCursor->setWorldPosition(letterPlace(allowedPoints.front()));
        handAlpha.alpha = 1;
        std::vector<Vec2> path;
        for (std::size_t i = 1; i < allowedPoints.size(); ++i)
            path.push_back(letterPlace(allowedPoints[i]));
        // One second for each stretch between letters: three points make a path of two and take 2
        // seconds, after the short delay.
        const float duration = static_cast<float>(path.size());
        const Tween motion = tween(*handCursor).worldPath(path, duration).delay(0.25f).ease(Ease::Linear);
        co_await motion;
        for (float alpha = 1; alpha > 0; alpha -= kHandFadeStep) {
            handAlpha.alpha = alpha;
            co_await nextFrame();
        }
    }
}

// Saves the step at once, before the pause, so that it is kept if the game closes meanwhile.
// Progress had already moved state on to the next step.
void QuillrushFTUXDemoWindow::OnWordFound() {
    prefs().setInt(kStepKey, state);
    stopRoutines();
    handCursor->setActive(false);
    callLater(kStepDelay, [this] {
        if (node().activeInTree())
            Progress();
    });
}

// Closes without the fade of end(), and clears the saved step so that the tutorial would start
// from its first step.
void QuillrushFTUXDemoWindow::OnSkipTutorialClick() {
    prefs().setInt(kStepKey, 0);
    WGWindow::CloseWindow(node());
    if (WGFTUXManager* manager = WGFTUXManager::Instance())
        manager->SkipTutorial();
}

void PebbletFTUXDemoWindow::build() {
    QuillrushFTUXDemoWindow::build();
    Image& frame = node().addChild("CrossWordMask").add<Image>(Sprite::roundedOutline(20, 8), look::kGold);
    crossWordMask = frame.node();
    crossWordMask->setActive(false);
}

void PebbletFTUXDemoWindow::showFirstStep() {
    dimForFirstWord();
    maskAnswer(0);
}

void PebbletFTUXDemoWindow::showSecondStep() {
    QuillrushFTUXDemoWindow::showSecondStep();
    maskAnswer(1);
}

// Frames the board's line at this index. A missing board or line passes an empty list on, which
// makes PlaceMask close the window.
void PebbletFTUXDemoWindow::maskAnswer(std::size_t index) {
    const WordRegion* board = WordRegion::instance();
    if (!board || index >= board->getLines().size() || !board->getLines()[index])
        return PlaceMask({}, *crossWordMask);
    PlaceMask(board->getLines()[index]->cells, *crossWordMask);
}

void PebbletFTUXDemoWindow::PlaceMask(const std::vector<Ref<Cell>>& cells, Node& mask) {
    if (cells.empty() || !cells.front()) {
        WGWindow::CloseWindow(node());
        return;
    }
    // Starts from the first cell's own rectangle, not an empty one, which would pull the origin
    // into the frame. The loop then widens it to hold each remaining cell.
    Rect around = cells.front()->node().worldRect();
    for (const Ref<Cell>& cell : cells)
        if (cell)
            around = {glm::min(around.min, cell->node().worldRect().min),
                      glm::max(around.max, cell->node().worldRect().max)};
    Node& parent = *mask.parent();
    // The size is set in the parent's units, so the world corners are converted first. The frame
    // is then made slightly larger than the cells: an area of 300 by 100 gets one of 330 by 105
    // around the same centre.
    const Vec2 low = parent.toLocal(around.min), high = parent.toLocal(around.max);
    mask.setWorldPosition(around.center());
    mask.setSize({(high.x - low.x) * 1.1f, (high.y - low.y) * 1.05f});
    mask.setActive(true);
}
