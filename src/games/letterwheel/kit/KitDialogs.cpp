/*
 * Runs the letter wheel's dialog windows: closing them, moving to the game scene, switching tabs,
 * and paying out coins and extra-word claims. Button handlers do their own step and leave showing
 * and closing to the Dialog base. The extra-word window keeps no counts of its own. It reads
 * progress and target from Prefs, and a claim changes them there before the window is drawn again.
 */
#include "games/letterwheel/kit/KitDialogs.h"

#include "core/base/Timer.h"
#include "core/economy/CurrencyController.h"
#include "core/player/Prefs.h"
#include "core/util/CUtils.h"
#include "engine/draw/Label.h"
#include "engine/motion/Animator.h"
#include "engine/values/Format.h"
#include "games/common/ExtraProgress.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/words/ExtraWord.h"
#include "ui/audio/WGAudioController.h"

using namespace engine;

namespace {

// Searches depth first, the root included, and gives the first match in child order, or null when
// no node has the tag.
Node* findTaggedNode(Node& root, std::string_view tag) {
    if (root.tag == tag)
        return &root;
    for (Node* child : root.children())
        if (Node* found = findTaggedNode(*child, tag))
            return found;
    return nullptr;
}

} // namespace

void WinDialog::Show() {
    Dialog::Show();
    // The title is looked up when the timer fires, not when the dialog opens, so a dialog without
    // a title or animator skips the effect.
    Timer::Schedule(this, 0.35f, [this] {
        if (Animator* animator = title ? title->get<Animator>() : nullptr)
            animator->setTrigger("show");
    });
}

void WinDialog::NextClick() {
    Close();
    PlayButton();
    CUtils::LoadScene(kGameScene);
}

void PauseDialog::OnContinueClick() {
    PlayButton();
    Close();
}

void PauseDialog::OnQuitClick() {
    CUtils::LoadScene(kGameScene, true);
    OnContinueClick();
}

void PauseDialog::OnHowToPlayClick() {
    PlayButton();
    uiHooks->showDialog(DialogType::HowtoPlay, DialogShow::REPLACE_CURRENT);
}

void RewardedVideoDialog::SetAmount(int coins) {
    amount = coins;
    amountText->text = formatValue(coins);
}

void RewardedVideoDialog::Close() {
    // Credit depends on the dialog showing at the moment of the call, so the test comes before the
    // base class closes it. Closing a dialog that is not showing adds nothing.
    if (IsShowing())
        CurrencyController::CreditBalance(amount, "UnknownSource");
    Dialog::Close();
}

void TabBehaviour::OnClick() {
    playClick();
    node().getInParents<TabDialog>()->SetCurrentTab(*this);
}

// Tabs are compared by address, so two tabs with equal settings are still told apart.
void TabDialog::SetCurrentTab(const TabBehaviour& selected) {
    for (TabBehaviour* tab : node().getAllInChildren<TabBehaviour>(Search::All))
        tab->content->setActive(tab == &selected);
}

void ExtraWordDialog::UpdateUI() {
    extraProgress->target = static_cast<float>(Prefs::extraTarget());
    extraProgress->setCurrent(static_cast<float>(Prefs::extraProgress()));
    claimButton->setActive(Prefs::extraProgress() >= Prefs::extraTarget());
    progressText->text = format("{0}/{1}", Prefs::extraProgress(), Prefs::extraTarget());
}

void ExtraWordDialog::Claim() {
    constexpr int kFirstTarget = 5, kLaterTarget = 10, kCoinsPerFirstTarget = 2;
    const int target = Prefs::extraTarget();
    if (Prefs::extraProgress() < target)
        return;
    Prefs::setExtraProgress(Prefs::extraProgress() - target);
    // The reward uses the target that was just met, read before it may be raised below: 5 gives 5
    // / 5 * 2 = 2 coins, 10 gives 4. The division is whole, so a target should be a multiple of
    // five. Progress beyond the target is kept: 7 of 5 leaves 2.
    start(claimEffect(target / kFirstTarget * kCoinsPerFirstTarget));
    // The step from 5 to 10 comes with a claim, once more than ten extra words have been added in
    // total. UpdateUI runs last so that the bar, button and text show the new pair.
    if (target == kFirstTarget && Prefs::totalExtraAdded() > kLaterTarget)
        Prefs::setExtraTarget(kLaterTarget);
    ExtraWord::instance()->OnClaimed();
    UpdateUI();
}

Routine ExtraWordDialog::claimEffect(int claimQuantity) {
    constexpr float kSpeed = 30;
    const Node* balance = findTaggedNode(treeRoot(), "RubyBalance");
    if (!balance)
        co_return;
    const Vec2 from = claimTr->worldPosition(), to = balance->worldPosition();
    const std::vector<Vec2> path{CUtils::GetMiddlePoint(from, to, -0.4f), to};
    for (int i = 0; i < claimQuantity; ++i) {
        Node& coin = instantiate(MonoUtils::instance()->rubyFly, MonoUtils::instance()->textFlyTransform);
        coin.setWorldPosition(from);
        tween(coin).scale(0.7f, 0.3f);
        // The flight outlasts this loop step. The capture is still good because it refers to the
        // node itself, not to a local copy. The duration grows with distance: 6 units at speed 30
        // take 0.2 seconds.
        tween(coin).worldPath(path, glm::distance(from, to) / kSpeed, PathShape::CatmullRom).onComplete([&coin] {
            coin.send("OnMoveComplete");
        });
        co_await seconds(0.1f);
    }
}
