#pragma once

#include "engine/base/Signal.h"
#include "engine/draw/Particles.h"
#include "engine/motion/Routine.h"
#include "engine/scene/Component.h"
#include "games/common/Popup.h"
#include "games/common/ShowWordHint.h"
#include "games/hiddenword/play/Feedback.h"
#include "ui/screens/UIScreenController.h"

#include <array>

namespace engine {
class Label;
class Group;
class Image;
} // namespace engine
namespace look {
class Button;
class Slab;
class ProgressBar;
} // namespace look
namespace WordSearch {
class WordTextMessage;
}

class GridItemAnimation;

namespace Burrowly {

class BurrowlyFTUXTutorial;
class BRWLevelComplete;
} // namespace Burrowly
class ClearPanel;
namespace Burrowly {

/// One letter cell of the input row or of a guess in the history. Its colour tells how its letter stands to the
/// hidden word; a tap on a scored one says what the colour means.
class BRWLetterTile : public engine::Component {
public:
    enum class TileAnimation {
        ForceNoAnimation = 0,
        AddTileToCurrentWord,
        WithdrawTileBack,
        WithdrawTileSuccess,
        TileBump,
        None
    };

    engine::Ref<look::Button> button;
    engine::Ref<look::Slab> slab;
    engine::Ref<engine::Label> label;
    engine::Ref<engine::Image> socket;
    bool isGivenTile = false;
    bool isAnimating = false;
    TileStatus currentHighlightState = TileStatus::Empty;
    float animationDelay = 0;

    const std::string& letter() const { return letter_; }
    void setLetter(std::string letter);
    void SetTileStatus(TileStatus status);
    void SetLetterGhostMode(bool ghost);
    bool Interactable() const;
    void SetInteractable(bool interactable);
    void setSide(float side);
    void PlayAnimation(TileAnimation animation, bool playImmediately, float delay);
    void PlayQueuedTileAnimation();
    /// Shows what the tile's colour means, unless the last one is still up.
    void ShowTooltip();

    static BRWLetterTile& build(engine::Node& parent, float side, bool tappable);

private:
    std::string letter_;
    std::vector<TileAnimation> queue;
    engine::Ref<engine::Node> tooltip;
};

/// The stack of the level's guesses above the input row, each letter coloured by the feedback rule.
class SubmittedWords : public engine::Component {
public:
    int spacing = 16;
    engine::Ref<engine::Node> flyoutMessage, lastAttemptMessage;

    void Init(int displayCount);
    void AddWord(const std::string& word);
    void ShowIllegalWordMessage();
    void ShowLastChallengeAttemptMessage();
    void SetLetterSpacing(int spacingSize);
    void SetVisible(bool state);
    void FadeVisible(bool state);
    int letterSize() const;
    int wordLength() const;
    /// The newest row, which the tutorial frames.
    engine::Node* GetLatestWordRowRectTransform() const;
    /// The rows in use, the spare one above the top first; for tests.
    std::vector<std::vector<BRWLetterTile*>> rows() const;

private:
    struct Row {
        engine::Ref<engine::Node> node;
        std::vector<engine::Ref<BRWLetterTile>> tiles;
    };
    void SetWord(Row& row, const std::string& word);
    void SetPositions(bool animate);
    float GetPositionY(int index) const;
    Row& makeRow();

    std::vector<Row> pool;
    std::vector<int> queue;
};

/// A tile's two effects: a glow behind it, for the wave of light over a solved word, and the burst of a hint that
/// reveals its letter.
class TileEffects : public engine::Component {
public:
    engine::Ref<engine::Image> backgroundGlow;
    engine::Ref<engine::Particles> hintEffect, hintEffectTile;
    engine::Color originalBGGlowColor = engine::kWhite;
    float bgGlowInDuration = 0.2f, bgGlowOutDuration = 1, bgGlowHoldDuration = 0.4f;

    static TileEffects& build(engine::Node& tile);
    /// Starts over when it runs already.
    void PlayBackgroundGlow(float delay);
    void PlayHintEffect();
    static engine::Color SetColorAlpha(engine::Color color, float alpha) { return color.withAlpha(alpha); }

protected:
    void onStart() override;

private:
    engine::Routine BackgroundGlowAnimation(float delay, float in, float out, float hold);
    engine::Color glowAt(float t) const;

    engine::RoutineHandle backgroundGlowAnimation;
    engine::Particles::Range hintSpeed, tileSize;
};

/// The line of cells in which a guess is built. Letters come from the keyboard, a tap on a cell erases from there to
/// the end, given letters show in their places, and a full row is judged at once.
class InputWord : public engine::Component {
public:
    bool allowInput = true;
    bool autoSubmit = true;
    std::string onlyAllowedLetter;
    engine::Signal<> onInputChanged;
    engine::Ref<engine::Node> grid;
    float tileSide = 140;
    float letterSpacingX = 16;

    void Initialize(int numberOfLetters, const std::string& givenLetters);
    void AddInput(const std::string& letter);
    void EraseLetter(int index);
    void ClearInput(bool success);
    void SubmitCurrentWord();
    void GiveLetterHint(int index);
    bool IsLetterGiven(int index) const;
    bool IsInputOnGivenLetter(const std::string& letter) const;
    std::string GetCurrentInput() const;
    int filledLettersCount() const;
    int numberOfLetters() const { return static_cast<int>(currentInput.size()); }
    void Shake();
    void SetAllLettersAsCorrect();
    void EnlargeUI(bool state);
    void SetLetterTileSize(float size);
    void SetVisible(bool state);
    void FadeVisible(bool state);
    engine::Vec2 GetLetterWorldPosition(int index) const;
    void SetOnlyAllowedLetter(std::string letter) { onlyAllowedLetter = std::move(letter); }
    void SolveCurrentWord();
    const std::vector<engine::Ref<BRWLetterTile>>& tiles() const { return letterTiles; }

private:
    void RefreshUI();
    void unlockAfter(float seconds);
    bool IsTilesAnimating() const;
    engine::Routine SubmittingWord();

    std::vector<engine::Ref<BRWLetterTile>> letterTiles;
    std::vector<std::string> currentInput, givenLetters;
    int nextInputPos = 0;
    bool submitting = false;
};

/// The keyboard of the level's letters: up to 18 keys in up to three centred rows. Keys of letters proven absent fade.
class InputLetterButtons : public engine::Component {
public:
    enum class HighlightState { Default = 0, NotInWord = 1, GivenLetter = 2 };
    static constexpr int MAX_NUMBER_OF_BUTTONS = 18, MAX_NUMBER_OF_ROWS = 3, MAX_PER_ROW = 6;

    float cellSize = 150;
    bool highlightGivenLetters = true;
    engine::Ref<look::Button> invalidWordButton;

    void Initialize(const std::string& letters, bool shuffle);
    void AddLetterNotInWord(char letter);
    void RefreshUI();
    void OnShuffleClicked();
    void ArrangeButtons(bool animated, bool shuffle, bool guaranteeUnique);
    int GetMaxPerRow() const;
    /// The rows that the level's keys take.
    int rows() const { return (numberOfLetters + GetMaxPerRow() - 1) / std::max(GetMaxPerRow(), 1); }
    static std::vector<int> GetUniqueRandomOrder(int count);
    /// Shows the rejected word where the keys are, the keys faded out behind it.
    void ShowInvalidWord(bool state);
    void SetVisible(bool state);
    void FadeVisible(bool state);
    look::Button* GetButton(const std::string& letter) const;
    HighlightState highlightOf(int button) const { return states[button]; }
    const std::vector<int>& order() const { return sortOrder; }

protected:
    void onCreate() override;

private:
    std::array<engine::Ref<look::Button>, MAX_NUMBER_OF_BUTTONS> keys;
    std::array<std::string, MAX_NUMBER_OF_BUTTONS> letters;
    std::array<HighlightState, MAX_NUMBER_OF_BUTTONS> states{};
    std::vector<int> sortOrder;
    int numberOfLetters = 0;
};

/// The hint button of the game screen: one letter of the hidden word for its price, or the store for a player short
/// of coins. Tab presses it too, outside the tutorial and while nothing covers the screen.
class ShowWordHint_Burrowly : public WordSearch::ShowWordHint {
public:
    engine::Ref<engine::Node> hintFlyingRoot;

    void OnHintClick() override;
    void PlayFlyingHintAnimation(int position);

protected:
    void onFrame() override;
};

/// The play screen: the title, the history, the input row, the keyboard, the shuffle and hint buttons, the try-again
/// group of a daily-challenge stage and the sequence that ends a level and starts the next.
class UIScreenGame_Burrowly : public UIScreen {
public:
    engine::Ref<engine::Label> levelTitleText;
    engine::Ref<engine::Node> sideBars, tryAgainGroup, inputGroup, tutorialNode;
    engine::Ref<look::Button> pauseButton, shuffleButton, restartButton, buyAttemptButton;
    engine::Ref<engine::Label> buyAttemptCost;
    engine::Ref<ShowWordHint_Burrowly> hintButton;
    engine::Ref<WordSearch::WordTextMessage> wordTextMessage;
    engine::Ref<BurrowlyFTUXTutorial> ftuxTutorial;
    engine::Ref<BRWLevelComplete> levelComplete;
    int letterSpacing = 16;
    float gameCompleteSequenceDuration = 0.3f;
    float LevelCompleteSecondsDelay = 1.1f;

    void Initialize() override;
    void OnLevelStart();
    void OnLevelComplete();
    void UpdateLevelTitleText();
    void ShowTryAgainGroup(bool active);
    void PlayFlyingHintAnimation(int position);
    static bool IsLastLevelInChapter(int level);
    static float GetChapterPercent(int level);
    void FadeSideBar(bool fadeIn, float delay);
    void OnPauseClicked();
    void OnShuffleClicked();
    void OnRestartLevelClick();
    void OnBuyAttemptClick();
    bool inCompleteSequence() const { return completing; }

protected:
    void onDisable() override;

private:
    engine::Routine CompleteGameSequence(int finishedLevelNumber);
    bool completing = false;
};

/// The end of a level over the play screen: the shared clear panel with the chapter's progress or, on a chapter's last
/// level, its reward, while the solved word stays in view above its shade. Continue closes it.
class BRWLevelComplete : public engine::Component {
public:
    engine::Ref<ClearPanel> clearPanel;
    bool isShowing = false;

    void SetDisplay(bool display, int chapterNumber, float chapterProgress, bool isLastLevelInChapter);
    void OnContinueButtonClick();
    bool IsShowing() const { return isShowing; }

private:
    int inputHome = -1;
};

/// The first two levels' walk through: each step may point at a key and let only that letter be typed, show a
/// message, or wait for a tap on its continue button. A skip button shows during the first two steps.
class BurrowlyFTUXTutorial : public engine::Component {
public:
    struct TutorialStep {
        std::string name = "Step";
        std::string pointToLetter;
        /// A localisation key and its text.
        std::string messageKey, message;
        bool useContinueButton = false;
        float delay = 0;
        /// Guide graphics that fade in after `delay`, such as the frame over the guess just made; typing waits then.
        engine::Ref<engine::Node> group = {};
    };
    std::vector<TutorialStep> firstLevelTutorial, secondLevelTutorial;
    engine::Ref<engine::Node> pointer, messageRoot, continueRoot, skipButton;
    engine::Ref<engine::Label> messageText;
    engine::Ref<look::Button> continueButton;
    int currentStep = -1;

    void Show();
    void Progress();
    void OnContinueClicked();
    void OnSkipButtonClicked();
    int level() const;

private:
    void ShowStep(const std::vector<TutorialStep>& steps, int step);
    void PointToLetter(const std::string& letter);
    bool waitingForInput = false;
    bool continueLocked = false;
};

/// A plainer level-complete popup on the screen itself: the level's or the chapter's title words and "complete", and a
/// continue button. The scene holds one for a game that wants it; the level's end uses the overlay instead.
class LevelCompletePopup_Burrowly : public WordSearch::Popup {
public:
    engine::Ref<GridItemAnimation> levelText, chapterText, completeText;
    engine::Ref<engine::Node> continueButton;
    bool isShowing = false;

    void SetDisplay(bool display, bool animate, bool force) override { SetDisplay(display, animate, force, false); }
    void SetDisplay(bool display, bool animate, bool force, bool isLastLevelInChapter);
    void Continue();

private:
    engine::Routine hideWhenTitlesAreGone();
};

/// Keeps a tutorial's highlight sized and placed over what it frames: the newest row of the guesses.
class BurrowlyMaskTarget : public engine::Component {
public:
    enum class Target { None, LastSubmittedWord };
    Target target = Target::None;

    void MatchTarget();

protected:
    void onEnable() override { MatchTarget(); }
    void onFrame() override;
};

/// Builds the game's one scene: the backdrop, the controller, the word list and the three screens.
void buildBurrowlyScene(engine::Node& scene);

} // namespace Burrowly
