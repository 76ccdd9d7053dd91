/*
 * Moves a single-scene game from one screen to the next. Show() sends the old screen away, makes
 * the new one current and brings it in. When an animated entrance ends, completeTransition() emits
 * OnSceneChangeComplete, which also saves the player's data. isAnimating is set during the
 * entrance and makes Show() and fadeCurrentScreen() do nothing. Signals from the window manager
 * fade the current screen out and in around exclusive windows.
 */
#include "ui/screens/UIScreenController.h"

#include "core/app/WordApp.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/ServerPort.h"
#include "engine/base/Log.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

void UIScreen::onCreate() {
    screenCanvasGroup = node().getOrAdd<Group>();
}

void UIScreenController::onCreate() {
    MonoSingleton::onCreate();
    if (App::getBehavior()->UsesSingleScene())
        for (const UIScreen* screen : uiScreens)
            if (screen->id == GameScreenId && screen->node().activeInTree())
                logError("Game Screen active in scene, deactivate this node to prevent the game board from drawing "
                         "backwards.");
    if (WGWindowManager* windows = WGWindowManager::Instance()) {
        windows->onWindowOpened.connect(this, [this](bool exclusive) { OnMonolithWindowOpened(exclusive); });
        windows->onWindowClosed.connect(this, [this] { OnMonolithWindowClosed(); });
    }
    OnSceneChangeComplete.connect(this, [this] { OnScreenChangeSavePlayerData(); });
    if (App::getBehavior()->UsesSingleScene())
        SceneDictator::Instance()->watch(*this);
}

void UIScreenController::onStart() {
    for (UIScreen* screen : uiScreens) {
        screen->Initialize();
        screen->SetActive(true);
        // A screen that was shown before this first frame stays in place. The others are moved off
        // or made transparent at once, and deactivated again if they have disableWhenOffScreen.
        if (screen != currentUIScreen)
            hideScreen(*screen, false, false);
    }
    WordApp::DeferredGameUIReadyEvent->connect(this, [this] {
        // Disconnecting makes this a single reaction, and a screen that something else has already
        // shown is not replaced by the main one.
        WordApp::DeferredGameUIReadyEvent->disconnect(this);
        if (!currentUIScreen)
            Show(MainScreenId, false, false);
    });
}

void UIScreenController::Show(const std::string& id, bool back, bool animate, bool overlay, Callback onTweenFinished,
                              const std::string& data) {
    // During an entrance the id is not even looked up, so an unknown one logs no error then.
    UIScreen* next = isAnimating ? nullptr : GetScreen(id);
    if (!next)
        return;
    next->SetActive(true);
    isCurrentScreenInvisible = false;
    // Showing the current screen again only tells it that it is hiding. Sending it away would set
    // a second movement on the node that is about to come in.
    if (!overlay && currentUIScreen == next)
        next->OnHiding(animate);
    else if (!overlay && currentUIScreen)
        hideScreen(*currentUIScreen, animate, back);
    // Emitted before currentUIScreen changes, so listeners that call CurrentScreenId() still get
    // the screen being left.
    OnSwitchingScreens.emit(CurrentScreenId(), next->id, overlay);
    // With no screen to leave, the main screen stands in. If "game" is shown first,
    // ShowPreviousScreen() leads to "main"; if "main" is shown first, both ids are equal and
    // nothing is saved.
    previousId = currentUIScreen ? currentUIScreen->id : MainScreenId;
    currentUIScreen = next;
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->AddOp("SCREEN " + previousId + " to " + next->id + "!", WGWindowManager::color_screen);
    showScreen(*next, animate, back, std::move(onTweenFinished), data);
}

void UIScreenController::ShowPreviousScreen() {
    // Show() records the screen being left as the previous one, so repeated calls alternate: from
    // "game" to "main", then back to "game". The screen that comes in receives the id of the one
    // left as its data.
    if (previousId != CurrentScreenId())
        Show(previousId, true, true, false, {}, CurrentScreenId());
}

void UIScreenController::HideOverlay(const std::string& id, Callback onTweenFinished) {
    if (UIScreen* screen = GetScreen(id)) {
        // Hiding it cuts its own entrance short, which would otherwise never end.
        isAnimating = isAnimating && screen != currentUIScreen;
        hideScreen(*screen, true, false, std::move(onTweenFinished));
    }
}

void UIScreenController::RefreshGameScene() {
    // On the game screen this makes the previous and the current id equal, so
    // OnScreenChangeSavePlayerData() returns early and a refresh notifies listeners without
    // saving.
    previousId = GameScreenId;
    OnSceneChangeComplete.emit();
}

UIScreen* UIScreenController::GetScreen(const std::string& id) const {
    for (UIScreen* screen : uiScreens)
        if (screen && screen->id == id)
            return screen;
    logError("[UIScreenController] No UIScreen exists with the id " + id);
    return nullptr;
}

std::string UIScreenController::CurrentScreenId() const {
    return currentUIScreen ? currentUIScreen->id : "";
}

float UIScreenController::WorldWidth() {
    return screen::view().width();
}

void UIScreenController::hideScreen(UIScreen& screen, bool animate, bool back, Callback done) {
    // The screen is told what the caller asked for, even when the None style turns the animation
    // off in the next step.
    screen.OnHiding(animate);
    animate = animate && transitionStyle != TransitionStyle::None;
    const Callback hidden = [&screen, done] {
        if (screen.disableWhenOffScreen)
            screen.SetActive(false);
        if (done)
            done();
    };
    if (transitionStyle == TransitionStyle::Fade)
        fade(screen, 0, animate, hidden);
    else
        move(screen, 0, back ? 1 : -1, animate, hidden);
    // move() and fade() drop their callback when they do not animate, so it has to be run here.
    if (!animate)
        hidden();
}

void UIScreenController::showScreen(UIScreen& screen, bool animate, bool back, Callback done, const std::string& data) {
    screen.OnShowing(data);
    // Without animation the callback below is never run, so neither done nor OnSceneChangeComplete
    // follows. isAnimating must then stay false, as nothing would clear it.
    isAnimating = animate && transitionStyle != TransitionStyle::None;
    const Callback shown = [this, done] { completeTransition(done); };
    if (transitionStyle != TransitionStyle::Fade) {
        // It may have been faded out under an exclusive popup when it last left.
        fade(screen, 1, false, {});
        move(screen, back ? -1 : 1, 0, isAnimating, shown);
        return;
    }
    // The fade style works in place, so a screen that stands off to one side has to be brought
    // back to the middle first.
    screen.node().anchoredPosition.x = 0;
    if (exclusiveWindowShowing) {
        // No tween runs under an exclusive window, so the flag is cleared here. Left set, it would
        // make fadeCurrentScreen() refuse to bring the screen back when the window closes.
        isAnimating = false;
        isSceneChangeFadeOut = true;
        fade(screen, 0, false, {});
    } else {
        fade(screen, 1, animate, shown);
    }
}

void UIScreenController::move(UIScreen& screen, float from, float to, bool animate, Callback done) {
    Node& rect = screen.node();
    const float width = rect.size().x;
    killTweens(&rect);
    // For a node 1080 units wide, a move from 1 to 0 starts at x = 1080 and ends at 0. Without
    // animation the node goes straight to the end.
    rect.anchoredPosition.x = (animate ? from : to) * width;
    if (animate)
        tween(rect).anchoredX(to * width, transitionDuration).ease(easeType).onComplete(std::move(done));
    // World objects travel by the width of the camera's view instead of the canvas node's width,
    // and keep their height. Only the screen's own tween carries done, so it is called once
    // however many objects there are.
    for (Node* object : screen.worldObjects) {
        killTweens(object);
        object->setWorldPosition({(animate ? from : to) * WorldWidth(), object->worldPosition().y});
        if (animate)
            tween(object).localX(to * WorldWidth(), transitionDuration).ease(easeType);
    }
}

void UIScreenController::fade(UIScreen& screen, float toAlpha, bool animate, Callback done) {
    Group& group = screen.node().getOrAdd<Group>();
    killTweens(&group);
    // Input follows the target and not the current opacity: a screen that fades out stops taking
    // input at once, and one that fades in takes it from the start.
    group.interactable = group.blocksInput = toAlpha >= 0.5f;
    if (animate)
        tween(group).alpha(toAlpha, transitionDuration).ease(easeType).onComplete(std::move(done));
    else
        group.alpha = toAlpha;
}

void UIScreenController::completeTransition(const Callback& done) {
    // Cleared before the callback and the signal, so that either of them can call Show() for a
    // further screen.
    isAnimating = false;
    if (done)
        done();
    OnSceneChangeComplete.emit();
}

void UIScreenController::fadeCurrentScreen(bool invisible) {
    if (!currentUIScreen || isAnimating)
        return;
    isCurrentScreenInvisible = invisible;
    fade(*currentUIScreen, invisible ? 0 : 1, true, [this] {
        if (isSceneChangeFadeOut)
            completeTransition({});
    });
}

void UIScreenController::OnMonolithWindowOpened(bool exclusive) {
    if (!allowExclusiveWindows)
        return;
    exclusiveWindowShowing = exclusive;
    // A window that is not exclusive also matters while the screen is hidden: the value passed is
    // then false, which fades the screen back in.
    if (exclusive || isCurrentScreenInvisible)
        fadeCurrentScreen(exclusive);
}

void UIScreenController::OnMonolithWindowClosed() {
    // This must read exclusiveWindowShowing before it is reset below. A screen that is hidden for
    // another reason returns only when no window is waiting in the queue.
    if (exclusiveWindowShowing || (isCurrentScreenInvisible && !WGWindowManager::Instance()->HasQueuedWindows()))
        fadeCurrentScreen(false);
    exclusiveWindowShowing = false;
}

void UIScreenController::OnScreenChangeSavePlayerData() {
    if (CurrentScreenId() == previousId)
        return;
    if (Player* player = App::Player())
        player->SaveState();
    Port<ServerPort>::get().requestDataFlush();
}
