#pragma once

#include "engine/scene/Component.h"

#include <string>

class ExtraProgress;
class WGGameplayMessage;
namespace engine {
class Animator;
class Particles;
} // namespace engine

/// Keeps the valid words found on this level that were not asked for: it flies each to the extra-words button and
/// counts it towards the next reward.
class ExtraWord : public engine::Component {
public:
    /// Null outside a level.
    static ExtraWord* instance();

    engine::Ref<engine::Node> beginPoint, endPoint;
    /// The first flashes as a word arrives; the second shines while a reward waits.
    engine::Ref<engine::Node> lightEffect, lightOpenEffect;
    engine::Ref<engine::Animator> extraWordAnimator;
    engine::Ref<engine::Particles> extraWordParticles;
    engine::Ref<ExtraProgress> progress;
    engine::Ref<WGGameplayMessage> gameplayMessage;

    /// False for a word that was found on this level before.
    bool ProcessWord(const std::string& word);
    void AddNewExtraWord(const std::string& word);
    /// Now and then, reminds the player that words have definitions.
    void CheckRequiredExtraWord(const std::string& word);
    void OnClaimed() { UpdateUI(); }
    void UpdateUI();

    /// The same with a flight in which the word shrinks away, and with the repeat message every time.
    bool ProcessWord_WUT(const std::string& word);
    void TestExtraWordAnimation() { flyShrinking("WORD"); }

protected:
    void onStart() override;

private:
    bool isNew(const std::string& word, bool remind);
    engine::Node& fly(const std::string& word);
    void flyShrinking(const std::string& word);
    void OnTextMoveToComplete(engine::Node& flyText);
    void celebrate();
    void showMessage(const char* key, const char* text);

    std::vector<std::string> extraWords;
    int world = 0, subWorld = 0, level = 0;
    /// The language of the level's puzzles, which keeps its own words found.
    std::string language = "en";
    bool isMessageShowing = false;
};

/// Tells an animator, by being active or not, whether a reward waits.
class SyncShakeExtraWords : public engine::Component {
public:
    engine::Ref<engine::Animator> extraWordAnimator;

protected:
    void onEnable() override;
    void onDisable() override;
};
