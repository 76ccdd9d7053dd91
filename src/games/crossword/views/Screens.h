#pragma once

#include "games/common/ShowWordHint.h"
#include "games/common/SingleScreenScene.h"
#include "games/common/UIScreenChooseLevel.h"
#include "games/crossword/play/ChainletController.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/look/Theme.h"
#include "ui/screens/UIScreenController.h"

#include <queue>

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Label;
class Group;
} // namespace engine
namespace look {
class Button;
class ProgressBar;
} // namespace look

namespace Chainlet {

class Grid;

/// The title screen: the logo, the chapter, and the button that plays on or continues the level in play.
class UIScreenMain_Chainlet : public UIScreen {
public:
    MainScreenParts parts;
    bool isBoardActive = false;
    /// The testers' generator tool and the button that opens it, shown on test devices only.
    engine::Ref<engine::Node> generatorTool, generatorToolButton;

    void OnShowing(const std::string& data) override;
    void OnPlayOrContinueButtonClicked();
    void OnChooseLevelButtonClicked();
};

/// The level list: the built-in chapters of 12, then generated chapters of 20. Levels already played can be played
/// again; the one in play continues.
class ChainletChooseLevel : public WordSearch::UIScreenChooseLevel {
public:
    int currentLevel() const override;
    int currentChapter() const override;
    int GetFirstLevelInChapter(int chapter) const override;
    int GetLastLevelInChapter(int chapter) const override;
    std::string GetLevelInfo(int level) const override;
    int GetLevelSize(int /*level*/) const override { return 0; }
    void OnLevelListItemClicked(int level) override;
    std::string ChapterTitle(int chapter) const override;
    void OnCloseClicked();
};

/// The panel over the cleared board: the title, the chapter and its progress, and either a continue button or, at a
/// chapter's end, the reward and a collect button. The game screen waits while it shows.
class LevelCompletePopup_Chainlet : public engine::Component {
public:
    engine::Ref<engine::Label> titleText, chapterNumber, chapterProgress;
    engine::Ref<look::ProgressBar> progressBar;
    engine::Ref<engine::Node> rewardGroup, progressGroup;
    engine::Ref<look::Button> continueButton;
    bool isShowing = false;

    void Show(int level, int chapter, int firstLevelInChapter, int lastLevelInChapter);
    void OnContinueButtonClick();

private:
    bool chapterClear = false;
};

/// A line that floats over the board for a moment, such as a chapter's reward; with a coin, coins fly to the balance
/// too. It fades in, stands two seconds (and while the coins fly), and fades out.
class WordTextMessage_Chainlet : public engine::Component {
public:
    struct Message {
        std::string messageText;
        bool showCoin = false;
    };

    engine::Ref<engine::Label> text;
    /// Shown while a message is up.
    engine::Ref<engine::Node> content, coin;
    /// Where the coins start from.
    engine::Ref<engine::Node> coinsStart;
    engine::Ref<engine::Group> canvasGroup;
    engine::Ref<GridCoinCollectAnimationInstantiator> gridCoinsAnimation;
    std::queue<Message> messageQueue;
    bool isShowingMessage = false;

    void ShowMessage(const std::string& textMessage, bool showCoin, float delay, int coinsAwarded);
    void SetActive(bool isActive);
    void FadeIn();
    void FadeOut();

protected:
    void onStart() override;

private:
    engine::Routine ShowingMessage(std::string textMessage, bool showCoin, float delay, int coinsAwarded);
    engine::Routine FadeOutMessage(float delay);
    engine::Routine FadeTo(float toAlpha, float duration, float delay, bool deactivateOnComplete);
    engine::RoutineHandle fade, showing;
    bool coinsFlying = false;
};

/// The play screen's bottom bar: its visible buttons stand evenly from its left margin to its right one, and stand
/// again whenever one shows or hides or the bar changes size.
class CHLGameBottomPanel : public engine::Component {
public:
    float paddingLeft = 0, paddingRight = 0;
    engine::Ref<engine::Node> panelRectTransform;
    std::vector<engine::Ref<engine::Node>> childObject;
    std::vector<bool> childState;
    engine::Vec2 panelSize{0, 0};
    engine::Vec2 leftMostPos{0, 0}, rightMostPos{0, 0};

    void Recalculate(bool delay);
    void RecalculateChildPosition();
    bool IsDirty();
    void GetPanelBoundaries();

protected:
    void onCreate() override;
    void onLateFrame() override { RecalculateChildPosition(); }

private:
    engine::Routine RecalculateDelay();
};

/// The play screen: the board and the bank between the top bar and the hint, store and reset buttons, and the
/// sequence that ends a level, pays a chapter's reward and begins the next.
class UIScreenGame_Chainlet : public UIScreen {
public:
    engine::Ref<engine::Node> loadingObject, boardPanel, bankPanel;
    engine::Ref<WordTextMessage_Chainlet> wordTextMessage;
    engine::Ref<engine::Group> topBarGroup, bottomBarGroup, answerGroup;
    engine::Ref<engine::Label> levelNameText;
    engine::Ref<LevelCompletePopup_Chainlet> completePopup;
    engine::Ref<Grid> grid;
    bool isInCompleteSequence = false;
    /// Run once, when the answer area has faded in; the tutorial sets it.
    static inline engine::Static<std::function<void()>> fadeAnswerGroupCompletedCallback;

    void Initialize() override;
    void OnShowing(const std::string& data) override;
    void HandleGameStateChanged(CrosswordGameState state);
    void FadeBottomUI(bool fadeIn, float delay);
    void FadeAnswerCanvasGroups(bool fadeIn, float delay);
    void OnPauseClicked();
    /// Lays the board and the bank out again in the room the banner leaves, as it comes and goes.
    void ApplyBannerRoom();

private:
    engine::Routine CompleteGameSequence();
};

/// The crossword's hint button: only while a level is in play, and it charges only for a letter given.
class ShowWordHint_Chainlet : public WordSearch::ShowWordHint {
public:
    void OnHintClick() override;
};

/// The harbour behind the game: one scene after another, a new one after every level, each with its own music. The
/// order is a shuffle that never begins with the scene on screen.
class ChainletBackgroundController : public MonoSingleton<ChainletBackgroundController> {
public:
    static constexpr const char* CURR_SKELETON_INDEX = "CurrSkeletonIndex";
    /// The night's scenery: the second scene, so the one that a first start shows, since the order of a player with
    /// none on screen yet never begins with the first.
    static constexpr const char* kNightScenery = "art/scenery/Chainlet_Night";

    std::vector<look::Theme> backgrounds;
    std::vector<int> skeletonIndexList;
    int CurrentIndex() const { return currentSkeletonIndex; }

    void ChangeRandomBackground();
    void ChangeBackground(int index);
    void RandomizeIndex();

protected:
    void InitMonoSingleton() override;

private:
    int currentSkeletonIndex = 0;
};

/// The first-time tutorial over levels 1 and 2: the bank's words in order, a hand drags each from its tile to its
/// slot until the player has placed it. Placed words stay on the board meanwhile.
class ChainletFTUXDemoWindow : public FTUXDemoWindow {
public:
    engine::Ref<engine::Node> handCursor, mask, lights;
    int index = 0;

    void OnShowing();
    bool GetNextWordAndCheckForComplete();
    void SetupWord();
    void CloseWindow();
    void OnSkipTutorialClick();

protected:
    void onEnable() override;
    void onFrame() override;

private:
    engine::Routine AnimateCursor(engine::Vec2 from, engine::Vec2 to);
    bool open = false;
    int taughtField = -1;
};

void buildChainletScene(engine::Node& scene);
void registerChainletPopups();

} // namespace Chainlet
