/*
 * Records the extra words found in a level, adds them to the saved progress towards a reward and
 * plays the effects. A word passes isNew before it is stored; its text then flies to the end
 * point, and the progress display is refreshed on landing, not when the word is saved. The
 * chapter, level and language read at the start are kept for later saves, so these go to the same
 * list that was loaded.
 */
#include "games/letterwheel/words/ExtraWord.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/draw/Label.h"
#include "engine/draw/Particles.h"
#include "engine/motion/Animator.h"
#include "engine/storage/Preferences.h"
#include "games/common/ExtraProgress.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "ui/messages/Messages.h"

using namespace engine;
using Clip = WGAudioDefinition::GeneralClip;

namespace {

constexpr const char* kLastTipKey = "LastExtraWordDisplay";
constexpr int kLevelsBetweenTips = 20;
constexpr float kExtraFlightSeconds = 0.3f;
constexpr float kExtraFlightBend = 0.4f;
constexpr float kLightSeconds = 0.4f;
constexpr float kLightTurn = -60;

} // namespace

ExtraWord* ExtraWord::instance() {
    return findComponent<ExtraWord>();
}

void ExtraWord::onStart() {
    if (MainController* controller = MainController::instance())
        controller->onLevelComplete.connect(this, [this] { lightOpenEffect->setActive(false); });
    subWorld = Prefs::currentChapter();
    level = Prefs::currentLevel();
    language = puzzles::language();
    extraWords = Prefs::GetExtraWords(world, subWorld, level, language);
    UpdateUI();
}

void ExtraWord::UpdateUI() {
    const int target = GameEcon::ExtraWordsTarget();
    // A target of 0 keeps the light off, though any progress would reach it.
    lightOpenEffect->setActive(target > 0 && Prefs::extraProgress() >= target);
    progress->target = static_cast<float>(target);
    progress->setCurrent(static_cast<float>(Prefs::extraProgress()));
}

bool ExtraWord::isNew(const std::string& word, bool remind) {
    if (!std::ranges::count(extraWords, word))
        return true;
    playSound(Clip::ExtraWordExist);
    if (remind)
        showMessage("extra_word_already_found", "You have already found this extra word!");
    // While this is set, ProcessWord answers a repeat with the sound alone; ProcessWord_WUT still
    // shows the message.
    isMessageShowing = true;
    return false;
}

bool ExtraWord::ProcessWord(const std::string& word) {
    if (!isNew(word, !isMessageShowing))
        return false;
    fly(word);
    // Timed to the flight, so the celebration starts as the word lands. ProcessWord_WUT celebrates
    // at once instead.
    callLater(kExtraFlightSeconds, [this] { celebrate(); });
    AddNewExtraWord(word);
    playSound(Clip::ExtraWordFound);
    return true;
}

bool ExtraWord::ProcessWord_WUT(const std::string& word) {
    if (!isNew(word, true))
        return false;
    flyShrinking(word);
    AddNewExtraWord(word);
    playSound(Clip::ExtraWordFound);
    return true;
}

// Expects a word that isNew has let through: a repeat would be stored twice and raise both
// counters again.
void ExtraWord::AddNewExtraWord(const std::string& word) {
    extraWords.push_back(word);
    Prefs::SetExtraWords(world, subWorld, level, extraWords, language);
    Prefs::setExtraProgress(Prefs::extraProgress() + 1);
    Prefs::setTotalExtraAdded(Prefs::totalExtraAdded() + 1);
}

Node& ExtraWord::fly(const std::string& word) {
    const Vec2 begin = beginPoint->worldPosition();
    const Vec2 end = endPoint->worldPosition();
    Node& flyText = instantiate(MonoUtils::instance()->letter, MonoUtils::instance()->textFlyTransform);
    flyText.get<Label>()->text = word;
    flyText.setWorldPosition(begin);
    tween(flyText)
        .worldPath({CUtils::GetMiddlePoint(begin, end, kExtraFlightBend), end}, kExtraFlightSeconds,
                   PathShape::CatmullRom)
        .boundTo(this)
        .onComplete([this, &flyText] { OnTextMoveToComplete(flyText); });
    // The node destroys itself after landing and fading, so callers may add tweens to it now but
    // must not keep it.
    return flyText;
}

void ExtraWord::flyShrinking(const std::string& word) {
    Node& flyText = fly(word);
    tween(flyText).scale(0.3f, kExtraFlightSeconds);
    tween(flyText.get<Label>()).alpha(0, kExtraFlightSeconds);
    celebrate();
}

void ExtraWord::OnTextMoveToComplete(Node& flyText) {
    UpdateUI();
    // UpdateUI has just set the steady light from the new progress, so the word that reaches the
    // target skips this flash: with a target of 10, the ninth word flashes and the tenth does not.
    if (!lightOpenEffect->activeSelf()) {
        lightEffect->setActive(true);
        // The turn is relative and is not undone, so flashes starting from 0 end at -60, then
        // -120.
        tween(lightEffect).rotation(lightEffect->rotation + kLightTurn, kLightSeconds).boundTo(this).onComplete([this] {
            lightEffect->setActive(false);
        });
    }
    tween(flyText.get<Label>()).tint(kWhite.withAlpha(0), kExtraFlightSeconds).unscaled().onComplete([&flyText] {
        flyText.destroy();
    });
}

void ExtraWord::celebrate() {
    extraWordAnimator->setTrigger("Word Added");
    extraWordParticles->play();
}

void ExtraWord::CheckRequiredExtraWord(const std::string&) {
    const int playerLevel = App::Player()->level();
    // Counted from the level of the last tip: one shown at level 25 is followed by the next at 45
    // at the earliest. The word itself plays no part.
    if (playerLevel - prefs().getInt(kLastTipKey) < kLevelsBetweenTips)
        return;
    showMessage("tap_word_for_definition", "Tap any word to view its definition!");
    prefs().setInt(kLastTipKey, playerLevel);
}

void ExtraWord::showMessage(const char* key, const char* text) {
    if (gameplayMessage)
        gameplayMessage->ShowMessage(Localization::Localize(key, text));
}

// Keeps the animator in step with this node: switching the node on announces the reward, switching
// it off marks it as claimed.
void SyncShakeExtraWords::onEnable() {
    extraWordAnimator->setTrigger("Reward Available");
}

void SyncShakeExtraWords::onDisable() {
    if (extraWordAnimator)
        extraWordAnimator->setTrigger("Reward Claimed");
}
