/*
 * Recognises extra words, remembers the ones found in the current level and moves the saved
 * progress toward its target. ProcessWord turns down a repeat; a new word is sent flying to the
 * pot, stored and counted. When the flight ends, OnTextMoveToComplete refreshes the pot's light,
 * runs the "+n" animation and removes the oldest flying label. The collected words are saved after
 * each find and cleared when the level is completed, so a level left half played still knows its
 * repeats.
 */
#include "games/wordbuild/play/BKWExtraWord.h"

#include "core/economy/GameEcon.h"
#include "core/player/Prefs.h"
#include "core/util/CUtils.h"
#include "engine/base/Random.h"
#include "engine/draw/Label.h"
#include "engine/storage/Preferences.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

#include <fmt/format.h>

namespace Brickwise {
namespace {

WGSoundController* sounds() {
    return engine::findComponent<WGSoundController>();
}

bool playing(WGAudioDefinition::GeneralClip clip) {
    const WGSoundController* player = sounds();
    return player && player->IsSoundPlaying(clip);
}

void play(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* player = sounds())
        player->PlayGeneralSound(clip);
}

} // namespace

// Tells only whether the word is long enough and listed. Whether it was already collected is
// decided later, in ProcessWord.
bool BKWExtraWord::CheckExtraWord(const std::string& word) {
    return static_cast<int>(word.size()) >= minExtraWordLength &&
           BKWDataParser::Instance()->IsListedWord(puzzles::packedWord(word));
}

int BKWExtraWord::ExtraProgress() {
    return Prefs::extraProgress();
}

void BKWExtraWord::SetExtraProgress(int value) {
    Prefs::setExtraProgress(value);
}

int BKWExtraWord::ExtraTarget() {
    return Prefs::extraTarget();
}

void BKWExtraWord::SetExtraTarget(int value) {
    Prefs::setExtraTarget(value);
}

void BKWExtraWord::InitMonoSingleton() {
    BKWGameMode::OnLevelStateChanged->connect(this,
                                              [this](BKWGameMode::LevelState state) { OnLevelStateChanged(state); });
    // Saved as they show, an Ñ in full; kept as play spells them, one byte a letter.
    collectedExtraWords = engine::securePrefs().getStringArray(kCollectedKey);
    for (std::string& word : collectedExtraWords)
        word = puzzles::packedWord(word);
}

void BKWExtraWord::OnLevelStateChanged(BKWGameMode::LevelState state) {
    if (state == BKWGameMode::LevelState::Completed)
        OnLevelComplete();
    else if (state == BKWGameMode::LevelState::Playing)
        UpdateUI();
}

void BKWExtraWord::OnLevelComplete() {
    if (lightOpenEffect)
        lightOpenEffect->setActive(false);
    // Stored as one empty entry, never as an empty list.
    collectedExtraWords = {""};
    SetCollectedExtraWords();
}

// The reverse of the conversion in InitMonoSingleton: the list in memory stays packed, and only
// the stored copy is in the shown spelling. ProcessWord compares against the packed form.
void BKWExtraWord::SetCollectedExtraWords() {
    std::vector<std::string> shown;
    for (const std::string& word : collectedExtraWords)
        shown.push_back(puzzles::shown(word));
    engine::securePrefs().setStringArray(kCollectedKey, shown);
}

void BKWExtraWord::UpdateUI() {
    // Without the test for a positive target, a target of 0 would count as reached at a progress
    // of 0 and light the pot.
    if (lightOpenEffect)
        lightOpenEffect->setActive(ExtraTarget() > 0 && ExtraProgress() >= ExtraTarget());
}

bool BKWExtraWord::ProcessWord(const std::string& word, engine::Node* beginPoint) {
    if (std::ranges::find(collectedExtraWords, word) != collectedExtraWords.end()) {
        // The sound for a repeat gives way to a found sound that is still playing, so quick play
        // does not cover the more important one.
        if (!playing(WGAudioDefinition::GeneralClip::ExtraWordFound) &&
            !playing(WGAudioDefinition::GeneralClip::WordFound))
            play(WGAudioDefinition::GeneralClip::ExtraWordExist);
        return false;
    }
    DoFlyingAnimation(word, beginPoint);
    if (!playing(WGAudioDefinition::GeneralClip::WordFound))
        play(WGAudioDefinition::GeneralClip::ExtraWordFound);
    collectedExtraWords.push_back(word);
    SetCollectedExtraWords();
    SetExtraProgress(ExtraProgress() + 1);
    return true;
}

// The old target is subtracted before it is raised, so the surplus carries over: a progress of 27
// against a target of 25 leaves 2 toward the next one. In the other order the new, higher target
// would be taken off. The target stops growing at ExtraWordsMaxReq.
void BKWExtraWord::UpdateExtraWordProgress() {
    SetExtraProgress(ExtraProgress() - ExtraTarget());
    SetExtraTarget(std::min(*GameEcon::ExtraWordsMaxReq, ExtraTarget() + *GameEcon::ExtraWordsIncrement));
    UpdateUI();
}

void BKWExtraWord::Hacks_AddExtraWord() {
    // A try fails when there is no word of the drawn length or the drawn word was already
    // collected. The limit ends the search when hardly anything new is left.
    for (int tries = 0; tries < 100; ++tries) {
        const auto& words = BKWDataParser::Instance()->GetExtraWordsOfLength(engine::random().range(3, 6));
        if (words.empty())
            continue;
        if (ProcessWord(std::string(words[engine::random().below(static_cast<int>(words.size()))]), &node()))
            return;
    }
}

void BKWExtraWord::DoFlyingAnimation(const std::string& word, engine::Node* beginPoint) {
    engine::Node* parent = flyParent ? flyParent.get() : &node();
    // With no place to fly from or to, the word counts as landed at once, so the pot still reacts.
    if (!endPoint || !beginPoint)
        return OnTextMoveToComplete();
    const engine::Vec2 begin = beginPoint->worldPosition(), end = endPoint->worldPosition();
    engine::Label& label =
        look::label(*parent, look::at(0, 0, {700, 110}), look::literal(puzzles::shown(word)), 84, look::theme().tile);
    engine::Node& fly = label.node();
    fly.name = "FlyingWord";
    fly.setWorldPosition(begin);
    // Each flight lasts the same 0.23 seconds, so words land in the order they were queued and the
    // landing handler can take the front. Giving flights different lengths would fade the wrong
    // label.
    flyTexts.emplace_back(fly);
    engine::tween(fly)
        .worldPath({begin, CUtils::GetMiddlePoint(begin, end, 0.4f), end}, 0.23f, engine::PathShape::CatmullRom)
        .onComplete([this] { OnTextMoveToComplete(); });
    engine::tween(fly).scale(0.4f, 0.23f).ease(engine::Ease::OutExpo);
}

void BKWExtraWord::OnTextMoveToComplete() {
    // Comes first because the flash below is skipped while the open light is on, and this call
    // brings that light up to date.
    UpdateUI();
    if (lightEffect && !(lightOpenEffect && lightOpenEffect->activeSelf())) {
        lightEffect->setActive(true);
        engine::tween(*lightEffect)
            .rotation(lightEffect->rotation - 60, 0.2f)
            .onComplete([light = engine::Ref(lightEffect.get())] {
                if (light)
                    light->setActive(false);
            });
    }
    DoExtraWordAddedAnimation();
    if (flyTexts.empty())
        return;
    // The Ref is copied before the pop, because the later destroy still needs it after the queue
    // has let go of it.
    engine::Ref<engine::Node> oldest = flyTexts.front();
    flyTexts.pop_front();
    if (engine::Node* fly = oldest.get()) {
        if (auto* label = fly->get<engine::Label>())
            engine::tween(*label).alpha(0, 0.15f).unscaled();
        callLater(0.15f, [oldest] {
            if (engine::Node* gone = oldest.get())
                gone->destroy();
        });
    }
}

void BKWExtraWord::DoExtraWordAddedAnimation() {
    // Must be read before the kill below, which ends the running sequence. Words that land while
    // it runs show +1, +2, +3; one that lands after it has finished starts again at +1.
    currentExtraWordAddCount = extraWordAddedSeq.running() ? currentExtraWordAddCount + 1 : 1;
    extraWordAddedSeq.kill();
    // A killed sequence can leave the labels half faded or enlarged, so they go back to rest
    // first. The count is kept, since it was just raised.
    ResetExtraWordAddedAnimation(false);
    if (!potQtyText || !potLabelText)
        return;
    potQtyText->text = fmt::format("+{}", currentExtraWordAddCount);
    engine::Label* label = potLabelText.get();
    engine::Label* quantity = potQtyText.get();
    // The label is gone at 0.18 s, the quantity is fully shown and enlarged at 0.54 s, and from
    // 1.02 s they change places again. The sequence ends at 1.30 s, which is also how long a
    // further word has to join the count.
    extraWordAddedSeq = engine::sequence(this)
                            .insert(0, engine::tween(*label).alpha(0, 0.18f))
                            .insert(0.27f, engine::tween(*quantity).alpha(1, 0.27f))
                            .insert(0.36f, engine::tween(quantity->node()).scale({1.55f, 1.55f}, 0.18f))
                            .insert(1.02f, engine::tween(*label).alpha(1, 0.28f))
                            .insert(1.02f, engine::tween(*quantity).alpha(0, 0.09f))
                            .onComplete([this] { ResetExtraWordAddedAnimation(true); });
}

void BKWExtraWord::ResetExtraWordAddedAnimation(bool resetWordCount) {
    if (potLabelText) {
        potLabelText->node().setActive(true);
        potLabelText->color.a = 1;
    }
    if (potQtyText) {
        potQtyText->node().setActive(true);
        potQtyText->color.a = 0;
        potQtyText->node().scale = {1, 1};
    }
    if (resetWordCount)
        currentExtraWordAddCount = 0;
}

} // namespace Brickwise
