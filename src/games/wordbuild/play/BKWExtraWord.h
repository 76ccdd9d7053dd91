#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/motion/Tween.h"
#include "games/wordbuild/play/BKWGameMode.h"

#include <deque>

namespace engine {
class Label;
}

namespace Brickwise {

/// Extra words: real words of three letters or more that a row spells and the level does not ask for. Each counts
/// once a level toward the long-running extra-word target, and flies into the pot on the game screen.
class BKWExtraWord : public MonoSingleton<BKWExtraWord> {
public:
    static constexpr int minExtraWordLength = 3;
    static constexpr const char* kCollectedKey = "extra_words_collected";

    // Set by the scene.
    engine::Ref<engine::Node> endPoint, lightEffect, lightOpenEffect, flyParent;
    engine::Ref<engine::Label> potLabelText, potQtyText;

    static bool CheckExtraWord(const std::string& word);
    /// True for a word new to this level.
    bool ProcessWord(const std::string& word, engine::Node* beginPoint);
    /// After the reward is collected: the progress goes on toward a higher target.
    void UpdateExtraWordProgress();
    void UpdateUI();
    void OnLevelStart() { UpdateUI(); }
    void Hacks_AddExtraWord();

    static int ExtraProgress();
    static void SetExtraProgress(int value);
    static int ExtraTarget();
    static void SetExtraTarget(int value);
    int TotalExtraAdded() const { return static_cast<int>(collectedExtraWords.size()); }
    const std::vector<std::string>& GetCollectedExtraWords() const { return collectedExtraWords; }

protected:
    void InitMonoSingleton() override;

private:
    void OnLevelStateChanged(BKWGameMode::LevelState state);
    void OnLevelComplete();
    void SetCollectedExtraWords();
    void DoFlyingAnimation(const std::string& word, engine::Node* beginPoint);
    void OnTextMoveToComplete();
    void DoExtraWordAddedAnimation();
    void ResetExtraWordAddedAnimation(bool resetWordCount);

    std::vector<std::string> collectedExtraWords;
    std::deque<engine::Ref<engine::Node>> flyTexts;
    int currentExtraWordAddCount = 0;
    engine::Tween extraWordAddedSeq;
};

} // namespace Brickwise
