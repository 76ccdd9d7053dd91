/*
 * Builds and runs two popups that lead to each other: the extra-words reward and its explanation.
 * UpdateUI sets the reward popup from the saved progress and the target, and a collect locks the
 * buttons, credits the coins and starts their flight. When the flight ends, OnCoinsAnimFinished
 * fades the reward out and calls UpdateUI, which unlocks the buttons. build must have run before
 * the reward popup is enabled, as onEnable uses the parts it makes.
 */
#include "games/common/WGExtraWordsPopup.h"

#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Prefs.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/values/Format.h"
#include "games/common/ExtraProgress.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindow.h"
#include "ui/windows/WGWindowManager.h"

#include <algorithm>

using namespace engine;

// Stops a fade still running from StopAnimation, which would otherwise go on dimming the node and
// then hide its parent.
void ExtraWordsAnimationControl::PlayAnimation() {
    stopRoutines();
    node().getOrAdd<Group>().alpha = 1;
    node().rotation = -6;
    node().scale = Vec2(1);
    // At speed 0.7 a swing from side to side takes about 0.71 s and a swell half that, so the node
    // grows and shrinks once in each swing.
    tween(node()).rotation(6, 0.5f / WaveSpeed).ease(Ease::InOutSine).loops(kForever, Loop::BackAndForth);
    tween(node()).scale(1.1f, 0.25f / WaveSpeed).ease(Ease::InOutSine).loops(kForever, Loop::BackAndForth);
}

void ExtraWordsAnimationControl::StopAnimation() {
    killTweens(&node());
    start(fadeAway());
}

void ExtraWordsAnimationControl::onDisable() {
    killTweens(&node());
}

Routine ExtraWordsAnimationControl::fadeAway() {
    // Losing a fifth each frame, alpha falls from 1 to below 0.01 in 21 frames, so the time taken
    // follows the frame rate.
    for (Group& group = node().getOrAdd<Group>(); group.alpha > 0.01f; group.alpha *= 0.8f)
        co_await nextFrame();
    node().parent()->setActive(false);
}

void WGExtraWordsPopup::build() {
    const look::Popup popup =
        look::popup(node(), {.title = "extra_words_upper", .onClose = [this] { OnClick_Close(); }});
    Node& panel = *popup.panel;
    button_close = popup.closeButton;

    Node& art = look::box(panel, "Art", look::sized(700, 240));
    idleAnimation =
        look::glyph(art, look::sized(220, 220), look::icon::kDictionary, look::theme().ink).node().add<Group>();
    collectAnimation = look::box(art, "Reward");
    // The control sits on the pile inside this box, so the parent that its fade hides is
    // collectAnimation itself.
    look::coinPile(*collectAnimation, {}).add<ExtraWordsAnimationControl>();

    rewardAmount = look::coinAmount(panel, {}, {});
    look::ProgressBar& bar = look::progressBar(panel, look::sized(660, 60), look::Ground::Panel);
    progress = bar.node().add<ExtraProgress>();
    text_progress = bar.label;
    uncollectable_objects = {look::body(panel, look::sized(720, 130), "extra_words_find_more").node()};
    button_collect = look::mainButton(panel, {}, "collect", [this] { OnClick_Collect(); });
    collectable_objects = {button_collect->node()};
    button_info = look::linkButton(panel, {}, "extra_words_what", [this] { OnClick_Info(); });
    coinsAnim = look::coinFlight(node());
    coinsAnim->OnCompleteCallback = [this] { OnCoinsAnimFinished(); };
}

void WGExtraWordsPopup::onEnable() {
    // Must come first: whether a reward is due is read below from the collect button's active
    // state, which UpdateUI sets.
    UpdateUI();
    const bool due = button_collect->node().activeSelf();
    // A fade-in left from an earlier collect would overwrite the alpha set here.
    killTweens(idleAnimation);
    idleAnimation->alpha = due ? 0 : 1;
    collectAnimation->setActive(due);
}

void WGExtraWordsPopup::UpdateUI() {
    const int target = GameEcon::ExtraWordsTarget();
    const int found = Prefs::extraProgress();
    // Held in a member so that the amount credited is the amount last shown.
    curr_reward = *GameEcon::ExtraWordsReward;
    rewardAmount->text = formatValue(curr_reward, *GameEcon::numberFormatInt);
    progress->target = static_cast<float>(target);
    progress->setCurrent(static_cast<float>(found));
    // The words past the target count toward the next reward, once this one is collected.
    text_progress->text = format("{0}/{1}", std::min(found, target), target);
    for (Button* button : {button_close, button_collect, button_info})
        button->setInteractable(true);
    for (Node* object : collectable_objects)
        object->setActive(found >= target);
    for (Node* object : uncollectable_objects)
        object->setActive(found < target);
}

void WGExtraWordsPopup::OnClick_Collect() {
    // The first test stops a second payment while the coins fly, the second one a call before the
    // target is reached.
    if (!button_collect->interactable() || Prefs::extraProgress() < GameEcon::ExtraWordsTarget())
        return;
    for (Button* button : {button_close, button_collect, button_info})
        button->setInteractable(false);
    CurrencyController::CreditBalance(curr_reward, "Extra Words");
    // Must be set before a collect, since calling an empty std::function throws.
    onCollected();
    // The credit is already in the balance, so the count starts one reward lower: with 125 now and
    // a reward of 25 it runs from 100 to 125.
    coinsAnim->Play(CurrencyController::GetBalance() - curr_reward, CurrencyController::GetBalance());
}

void WGExtraWordsPopup::OnCoinsAnimFinished() {
    if (auto* reward = collectAnimation->getInChildren<ExtraWordsAnimationControl>())
        reward->StopAnimation();
    tween(idleAnimation).alpha(1, 0.4f).ease(Ease::OutExpo);
    UpdateUI();
}

void WGExtraWordsPopup::OnClick_Info() {
    WGWindowManager::Instance()->ShowWidgetMonolith<WGExtraWordsInfoPopup>();
    OnClick_Close();
}

void WGExtraWordsPopup::OnClick_Close() {
    WGWindow::CloseWindow(node());
}

void WGExtraWordsInfoPopup::build() {
    Node& panel = *look::popup(node(), {.title = "extra_words_upper"}).panel;
    look::glyph(panel, look::sized(200, 200), look::icon::kDictionary, look::theme().ink);
    look::body(panel, {}, "extra_words_info");
    look::mainButton(panel, {}, "extra_words_got_it", [this] { WGWindow::CloseWindow(node()); });
}

void WGExtraWordsInfoPopup::onDisable() {
    // Every way of closing the explanation disables it and so leads back here, except when the
    // game is quitting or the window manager is gone.
    if (WGWindowManager* windows = WGWindowManager::Instance(); windows && !quitting())
        windows->ShowWidgetMonolith<WGExtraWordsPopup>();
}
