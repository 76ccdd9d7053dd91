/*
 * Runs the hint tutorials, in which a free copy of a hint button is laid over the real one.
 * ShowHintTutorial picks the kind that is due and opens its window. Enabling that window starts a
 * delayed placement, which finds the real button, moves the copy onto it and fits the explanation
 * around it, or closes the window when there is nothing to point at. A click hands over to the
 * current ShellBehavior and then saves the player's properties.
 */
#include "shell/hints/HintDemoPopups.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/AdsPort.h"
#include "core/ports/PlayModePort.h"
#include "engine/base/Log.h"
#include "engine/input/Escape.h"
#include "engine/widgets/Button.h"
#include "shell/ShellBehavior.h"
#include "ui/look/Look.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

constexpr float kPlacementDelay = 0.2f;

bool inPlay() {
    return SceneDictator::GetSceneType() == SceneType::Game && !Port<PlayModePort>::get().playingChallenge();
}

bool levelReached(int tutorialLevel) {
    return GameEcon::IsEnabledAndLevelMet(ShellBehavior::current().PlayerLevel(), tutorialLevel);
}

const char* explanationOf(HintKind kind) {
    switch (kind) {
    case HintKind::Mega: return "hint_demo_mega";
    case HintKind::Picker: return "hint_demo_picker";
    case HintKind::Plain: break;
    }
    return "hint_demo_plain";
}

} // namespace

bool WGHintButtonDemoPopup::CheckAvailable() {
    return inPlay() && levelReached(*GameEcon::hintTutorialLevel) && !Prefs::HasUsedHint();
}

bool WGHintButtonDemoPopup::ShowHintTutorial() {
    ShellBehavior& behavior = ShellBehavior::current();
    WGWindowManager* windows = WGWindowManager::Instance();
    if (!windows || !behavior.SupportsHintTutorials())
        return false;
    // The plain hint comes first: while its tutorial is due, neither of the others is tried, even
    // if its window fails to open.
    if (behavior.SupportsHintPopup() && CheckAvailable())
        return windows->ShowWidgetMonolith<WGHintButtonDemoPopup>() != nullptr;
    // CheckAvailable has its own test for play, so this one serves the mega and picker tutorials.
    // When both are due, mega wins until it has been used.
    if (!inPlay() || behavior.IsPickerHintActivated())
        return false;
    if (behavior.SupportsMegaHint() && levelReached(*GameEcon::hintMEGATutorialLevel) && !Prefs::HasUsedHintMega())
        return windows->ShowWidgetMonolith<WGHintMegaDemoPopup>() != nullptr;
    if (behavior.SupportsPickerHint() && levelReached(*GameEcon::hintPickerTutorialLevel) &&
        !Prefs::HasUsedHintPicker())
        return windows->ShowWidgetMonolith<WGHintPickerDemoPopup>() != nullptr;
    return false;
}

void WGHintButtonDemoPopup::build() {
    look::bareWindow(node());
    // Escape turns the free hint down for now; the game can still be paused over it.
    node().getOrAdd<engine::EscapeTarget>().close = [this] { close(); };
    node().add<KeepsPauseInReach>();
    look::Slab& panel = look::panel(node(), look::at(0, 260, {820, 300}));
    explanation = panel.node();
    Node& card = panel.face->addChild("Text").stretch({40, 30, 40, 30});
    look::body(card, look::sized(740, 240), explanationOf(kind), 50);

    Transform_UseHint = node().addChild("UseHint").place({0, 0}, {160, 220});
    // Built with the bare look rather than buildHintButtonGroup: without the HintButtonGroup mark,
    // target() cannot mistake the copy for the real button, and no price display overwrites the
    // "free" text.
    look = HintButtonLook::build(*Transform_UseHint, kind);
    look.button->clicked.connect(this, [this] { OnClick_UseHint(); });
    look::setText(*look.costText, "free_upper");
    // Mirrored, so that the hand comes from the left and leaves the price in view.
    pointer = look::hand(*Transform_UseHint, look::at(-40, -30));
    pointer->scale.x = -1;
    tween(*pointer).localPosition({-70, -60}, 0.6f).loops(kForever, Loop::BackAndForth).boundTo(this);
}

void WGHintButtonDemoPopup::onCreate() {
    NotificationCenter::Observe(this, "OnCanvasResized", [this] { startPlacement(); });
    Port<AdsPort>::get().onAdToggled.connect(this, [this] {
        if (node().activeInTree())
            startPlacement();
    });
}

void WGHintButtonDemoPopup::onEnable() {
    startPlacement();
    // Only the opening notice depends on this setting. The closing one in onDisable is always
    // sent, so a behaviour must accept false without a true before it.
    if (ShellBehavior::current().DemoPopupEnabled())
        ShellBehavior::current().OnHintDemoChanged(true);
    acceptKeyInput = true;
}

void WGHintButtonDemoPopup::onDisable() {
    // However it closes, the board must take paid hints again.
    acceptKeyInput = false;
    waitSetPosition.stop();
    ShellBehavior::current().OnHintDemoChanged(false);
}

void WGHintButtonDemoPopup::startPlacement() {
    if (!Transform_UseHint || !node().activeInTree())
        return;
    // The copy stays hidden until it is placed. A wait already running is dropped, so several
    // resizes in a row lead to one placement, counted from the last.
    Transform_UseHint->setActive(false);
    waitSetPosition.stop();
    waitSetPosition = start(placeButton());
}

Node* WGHintButtonDemoPopup::target() const {
    Node* group = HintButtonGroup::find(kind);
    if (!group || kind == HintKind::Picker)
        return group;
    // Mega and plain aim at the round button, under the name that HintButtonLook::build gives it.
    // Without one, plain falls back to its group, while mega yields null and the popup closes.
    Node* button = group->find("HintButton");
    return button ? button : (kind == HintKind::Plain ? group : nullptr);
}

Routine WGHintButtonDemoPopup::placeButton() {
    co_await seconds(kPlacementDelay);
    if (!WGWindowManager::gameplayCamera()) {
        logError("WGHintButtonDemoPopup NullReference: Could not find main camera, aborting");
        close();
        co_return;
    }
    Node* real = target();
    // The plain hint's group must be on screen as well, even when the tutorial is for another
    // kind.
    if (!real || !HintButtonGroup::find(HintKind::Plain)) {
        close();
        co_return;
    }
    // Both canvases measure the same world, so the copy takes the real button's world position as it is.
    Transform_UseHint->setWorldPosition(real->worldPosition());
    Transform_UseHint->setActive(true);
    placeExplanation();
}

void WGHintButtonDemoPopup::placeExplanation() {
    if (!explanation || !Transform_UseHint)
        return;
    // Above the button when there is room under the top bar, else below it.
    constexpr float kGap = 30;
    const Rect window = node().rect();
    const Vec2 button = Transform_UseHint->localPosition();
    const float buttonHalf = Transform_UseHint->size().y / 2, half = explanation->size().y / 2;
    // Centre to centre, a button 220 high and a text 300 high are 110 + 30 + 150 = 290 apart. With
    // the button at 0 the text sits at 290 and its top at 440; if that reaches into the top bar,
    // it goes to -290 instead.
    float y = button.y + buttonHalf + kGap + half;
    if (y + half > window.max.y - look::kTopBarHeight)
        y = button.y - buttonHalf - kGap - half;
    y = std::clamp(y, window.min.y + half, window.max.y - half);
    // Over the button's column, as far as the window lets it.
    const float halfWidth = explanation->size().x / 2 + kGap;
    // A text 820 wide gives a halfWidth of 440. In a window from -540 to 540, a button at 300 gets
    // its text at 100. A window no wider than 880 centres the text, since std::clamp needs a lower
    // bound that is not above the upper.
    const float x = window.width() > 2 * halfWidth
                        ? std::clamp(button.x, window.min.x + halfWidth, window.max.x - halfWidth)
                        : window.center().x;
    explanation->setLocalPosition({x, y});
}

void WGHintButtonDemoPopup::OnClick_UseHint() {
    if (!acceptKeyInput)
        return;
    // Cleared before anything else, so that a second click is ignored until onEnable sets it
    // again.
    acceptKeyInput = false;
    ShellBehavior& behavior = ShellBehavior::current();
    switch (kind) {
    case HintKind::Plain:
        behavior.OnClick_UseHint();
        close();
        break;
    case HintKind::Mega:
        behavior.OnClick_UseMegaHint();
        close();
        break;
    case HintKind::Picker:
        // The picker closes the popup before its hint starts, whereas the other kinds use theirs
        // with the popup still open. What follows close() works on locals and the player, not on
        // this popup's members.
        close();
        if (behavior.SupportsPickerHint())
            behavior.OnClick_UsePickerHint();
        break;
    }
    // The hint counts as used from now on, also after a restart, so this tutorial is not offered again.
    if (Player* player = App::Player())
        player->Properties()->Save();
}

void WGHintButtonDemoPopup::close() {
    WGWindow::CloseWindow(node());
}
