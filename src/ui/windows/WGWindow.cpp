/*
 * Closes popups and animates them in and out. CloseWindow picks the way out: an inactive popup is
 * withdrawn from the manager's queue, one with a running transition animates away, and the rest
 * are deactivated. The closing is posted by WGWindow on deactivation or, once a transition has
 * taken that over in its onCreate, by the transition as its exit begins. On activation the
 * transition places the popup at its start, and a routine then brings it in and makes it
 * interactable.
 */
#include "ui/windows/WGWindow.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/ports/GameRegistry.h"
#include "engine/base/Log.h"
#include "engine/input/Escape.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "ui/look/Screens.h"
#include "ui/ports/UiHooks.h"
#include "ui/screens/UIScreenController.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

using Direction = WindowTransitionTween::Direction;

// A fade grows the popup from this scale to 1, and on exit shrinks it by the same factor from
// where it stands: 1 goes to 0.95, an entry cut short at 0.98 goes to 0.931.
constexpr float kFadedScale = 0.95f;
constexpr float kUnanimatedDelay = 0.25f;

Direction opposite(Direction direction) {
    switch (direction) {
    case Direction::Left: return Direction::Right;
    case Direction::Right: return Direction::Left;
    case Direction::Up: return Direction::Down;
    case Direction::Down: return Direction::Up;
    default: return direction;
    }
}

} // namespace

void WGWindow::CloseWindow(Node& window) {
    if (!window.activeSelf()) {
        if (WGWindowManager* manager = WGWindowManager::Instance())
            manager->Withdraw(window);
    } else if (auto* transition = window.get<WindowTransitionTween>(); transition && transition->running()) {
        transition->TweenOffScreenAndDisable();
    } else {
        window.setActive(false);
    }
}

void WGWindow::onCreate() {
    // A popup on its way in or out lets no press through, not even Escape's.
    node().getOrAdd<EscapeTarget>().ready = [this] {
        // Looked up at each call, since a transition on the same node may add the Group after this
        // has run. Without a Group nothing holds Escape back.
        const auto* group = node().get<Group>();
        return !group || group->interactable;
    };
}

void KeepsPauseInReach::onCreate() {
    node().getOrAdd<WGWindowSetting>().stepsAside = true;
}

void KeepsPauseInReach::onEnable() {
    EscapeTarget* pause = input::screenWayOut();
    if (!pause || pause->node().get<Layer>())
        return;
    // Drawn, and so pressed, over this popup and its shade; under the stand-ins and toasts.
    lift = &pause->node().add<Layer>(look::order::kPopups + 1);
}

void KeepsPauseInReach::onDisable() {
    if (lift)
        lift->destroy();
    lift = nullptr;
}

void WGWindow::onDisable() {
    if (postOnCloseNotification && !quitting())
        NotificationCenter::Post(WGWindowManager::Widget_Monolith_Window_Close, this);
}

void WindowTransitionTween::onCreate() {
    windowCanvasGroup = node().getOrAdd<Group>();
    if (!postWindowCloseNotification)
        return;
    wgWindow = node().get<WGWindow>();
    if (wgWindow)
        wgWindow->postOnCloseNotification = false;
    else
        logWarning("WindowTransitionTween '" + node().name + "' doesn't have a WGWindow component");
}

void WindowTransitionTween::onStart() {
    const bool followsScreens = currentGameDefinition().windowsFollowScreens;
    if (const UIScreenController* screens = followsScreens ? UIScreenController::Instance() : nullptr) {
        tweenDuration = screens->transitionDuration;
        easeType = screens->easeType;
    }
}

// The group catches presses but answers none, so they don't reach what lies under a popup still on
// its way in. It is placed here already, a frame before enter() moves it, so that it doesn't show
// at its resting place first.
void WindowTransitionTween::onEnable() {
    exiting = false;
    windowCanvasGroup->interactable = false;
    windowCanvasGroup->blocksInput = true;
    SetInitialPosition();
    entering = start(enter());
}

// Ends a pending exit tween as well, whose completion would otherwise deactivate a popup that has
// been opened again.
void WindowTransitionTween::onDisable() {
    stopMoving();
    exiting = false;
}

// Two canvas sizes away along the chosen axis, with the other coordinate kept: on a canvas 1000
// wide, Left gives x = -2000. Fade takes the default, {0, 0}, and plays there.
Vec2 WindowTransitionTween::GetPosition(Direction direction) const {
    const Vec2 far = screen::canvasSize() * 2.0f;
    const Vec2 here = node().anchoredPosition;
    switch (direction) {
    case Direction::Left: return {-far.x, here.y};
    case Direction::Right: return {far.x, here.y};
    case Direction::Up: return {here.x, far.y};
    case Direction::Down: return {here.x, -far.y};
    default: return {0, 0};
    }
}

void WindowTransitionTween::SetInitialPosition() {
    if (enterDirection == Direction::None)
        return;
    node().anchoredPosition = GetPosition(enterDirection);
    if (enterDirection == Direction::Fade) {
        node().scale = {1, 1};
        windowCanvasGroup->alpha = 0;
    }
}

Routine WindowTransitionTween::enter() {
    co_await nextFrame();
    SetInitialPosition();
    if (enterDirection == Direction::None) {
        co_await seconds(kUnanimatedDelay);
    } else if (enterDirection == Direction::Fade) {
        node().scale = Vec2(kFadedScale);
        tween(windowCanvasGroup).alpha(1, tweenDuration).ease(easeType);
        co_await tween(node()).scale(1, tweenDuration).ease(easeType);
    } else {
        co_await tween(node()).anchoredPosition(Vec2(0), tweenDuration).ease(easeType);
    }
    windowCanvasGroup->interactable = true;
}

void WindowTransitionTween::stopMoving() {
    // The routine has to stop too: left running, it would make a popup on its way out interactable
    // again.
    entering.stop();
    killTweens(&node());
    killTweens(windowCanvasGroup);
}

void WindowTransitionTween::TweenOffScreenAndDisable() {
    if (exiting || !running())
        return;
    exiting = true;
    stopMoving();
    // A popup on its way out no longer stands between the player and what lies under it.
    windowCanvasGroup->interactable = false;
    windowCanvasGroup->blocksInput = false;

    const auto deactivate = [this] { node().setActive(false); };
    if (enterDirection == Direction::Fade) {
        tween(windowCanvasGroup).alpha(0, tweenDuration).ease(easeType);
        tween(node()).scale(node().scale * kFadedScale, tweenDuration).ease(easeType).onComplete(deactivate);
    } else if (enterDirection != Direction::None) {
        const WGWindowManager* manager = WGWindowManager::Instance();
        // Counted before the closing is announced, as the manager then drops this popup from its
        // queue. With one more waiting the count is 2, and a popup that came from the right leaves
        // to the left; the last one goes back the way it came.
        const bool followed = manager && manager->GetActiveAndQueuedWindowCount() > 1;
        const Vec2 target = GetPosition(followed ? opposite(enterDirection) : enterDirection);
        tween(node()).anchoredPosition(target, tweenDuration).ease(easeType).onComplete(deactivate);
    }
    // A listener may open this very popup again, which ends the exit.
    announceClosing();
    if (exiting && enterDirection == Direction::None)
        deactivate();
}

// wgWindow is set only when onCreate took the announcement over. Otherwise WGWindow's own
// onDisable makes it, so a closing is not announced twice.
void WindowTransitionTween::announceClosing() {
    if (wgWindow)
        NotificationCenter::Post(WGWindowManager::Widget_Monolith_Window_Close, this);
}

void HideGameUIWhileActive::onEnable() {
    uiHooks->showGameUi(false);
}

void HideGameUIWhileActive::onDisable() {
    uiHooks->showGameUi(true);
}
