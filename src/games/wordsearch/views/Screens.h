#pragma once

#include "games/common/SingleScreenScene.h"
#include "games/common/UIScreenChooseLevel.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "ui/screens/UIScreenController.h"

namespace engine {
class Label;
class Button;
} // namespace engine
namespace look {
class Button;
class ProgressBar;
} // namespace look

namespace WordSearch {

class CharacterGrid;
class WordTextMessage;
} // namespace WordSearch
class ClearPanel;
namespace WordSearch {

/// The title screen: the logo, the chapter, and the button that plays on.
class UIScreenMain : public UIScreen {
public:
    MainScreenParts parts;

    /// Back to the board on screen when there is one, else the player's latest level.
    static void PlayOrContinue();
    void OnPlayOrContinueButtonClicked() { PlayOrContinue(); }
    void OnChooseLevelButtonClicked();
    void OnShowing(const std::string& data) override;
};

/// The word search's level list: the predefined chapters, then chapters of 20. A level that is tapped starts at once;
/// the one on the board goes back to it.
class WordSearchChooseLevel : public UIScreenChooseLevel {
public:
    int currentLevel() const override;
    int currentChapter() const override;
    int GetFirstLevelInChapter(int chapter) const override;
    int GetLastLevelInChapter(int chapter) const override;
    std::string GetLevelInfo(int level) const override;
    int GetLevelSize(int level) const override;
    void OnLevelListItemClicked(int level) override;
    void OnCloseClicked();
};

/// The play screen: the word list, the grid, the hint, and the sequence that ends a board and starts the next.
class UIScreenGame : public UIScreen {
public:
    float gameCompleteSequenceDuration = 0.3f;
    engine::Ref<engine::Label> levelNameText, levelCategoryText, timerText;
    engine::Ref<engine::Node> loadingObject, sideBar, retryButton;
    engine::Ref<ClearPanel> clearPanel;
    engine::Ref<look::Button> pauseButton;
    engine::Ref<CharacterGrid> characterGrid;
    engine::Ref<WordTextMessage> messages;

    void Initialize() override;
    void OnShowing(const std::string& data) override;
    void OnHiding(bool animate) override;
    void UpdateUI();
    void OnNewGameButtonClicked();
    void OnPauseClicked();
    /// The clear panel's button: the sequence goes on.
    void Continue() { waitingForContinue = false; }

protected:
    void onFrame() override;
    /// A sequence cut short by leaving the screen starts again when the screen is shown.
    void onDisable() override { isInCompleteSequence = false; }

private:
    engine::Routine CompleteGameSequence(std::shared_ptr<LevelInfo> completedLevelInfo, bool completed);
    void showCompletePopup(const LevelInfo& level, bool completed);

    bool isInCompleteSequence = false;
    bool waitingForContinue = false;
    std::shared_ptr<LevelInfo> lastLevelShown;
};

/// Builds the game's one scene: the run root, the backdrop, the controller and the three screens.
void buildWordSearchScene(engine::Node& scene);
/// The popup that explains hidden words, the first time a board has some.
void registerWordSearchPopups();

} // namespace WordSearch

/// Explains hidden words, once per installation, the first time a board has some.
class SKRMysteryWordPopup : public engine::Component {};
