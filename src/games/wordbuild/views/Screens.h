#pragma once

#include "games/common/SingleScreenScene.h"
#include "games/common/UIScreenChooseLevel.h"
#include "games/wordbuild/play/BKWGameMode.h"
#include "ui/look/Theme.h"
#include "ui/screens/UIScreenController.h"

namespace engine {
class Group;
class Label;
} // namespace engine
namespace look {
class ProgressBar;
}

namespace Brickwise {

/// The title screen: the logo, the chapter card, and the button that plays on.
class BKWScreenMain : public UIScreen {
public:
    MainScreenParts parts;
    /// Shown only while a challenge can be played in this game.
    engine::Ref<engine::Node> dailyChallengeButton;

    void Initialize() override;
    void OnShowing(const std::string& data) override;
    void OnPlayButtonClicked();
    void OnDailyChallengeButtonClicked();
};

/// The levels of the player's chapter; the current one plays on.
class BKWScreenChooseLevel : public WordSearch::UIScreenChooseLevel {
public:
    int currentLevel() const override;
    int currentChapter() const override;
    int maxLevelsPerChapter() const override { return 12; }
    int GetFirstLevelInChapter(int chapter) const override;
    int GetLastLevelInChapter(int chapter) const override;
    std::string GetLevelInfo(int level) const override;
    int GetLevelSize(int level) const override;
    void OnLevelListItemClicked(int level) override;
};

/// The play screen. It follows the level state of the current mode: a loading line while a board is dealt, the board
/// and the tutorial when play begins, and at completion the board's removal and then the clear popup.
class BKWScreenGameplay : public UIScreen {
public:
    engine::Ref<engine::Label> curLevelText, categoryText;
    engine::Ref<engine::Node> loadingGroup;
    engine::Ref<engine::Group> contentGroup;
    BKWGameMode::LevelState state = BKWGameMode::LevelState::None;

    void Initialize() override;
    void UpdateUI(BKWGameMode::LevelState currState);
    void ShowLoadingSequence(bool isVisible);

protected:
    void onFrame() override;
};

/// Lies over the play screen while a level's clear popups hold the screen: it dims the emptied board, keeps its
/// buttons from taps, and shows the words just built. The popups hand the screen back before they begin the next
/// level; should they go another way, it steps back by itself once no popup is left.
class BKWScreenExclusiveMode : public UIScreen {
public:
    engine::Ref<engine::Label> wordsText;
    engine::Ref<engine::Group> contentGroup;

    void Initialize() override {}
    void OnShowing(const std::string& data) override;
    void OnHiding(bool animate) override;

private:
    engine::Routine StepBackWithoutPopups();
};

/// The town at dusk behind the menus, and by night behind play. The picture turns once a screen change completes.
class BKWBackgroundSwapper : public engine::Component {
public:
    look::Theme MainMenuBackground, GameplayBackground;

    void OnSceneChange();

protected:
    void onStart() override;
};
/// The town by night: the same streets with the lamps lit under a dark sky.
look::Theme brickwiseNight();

/// Builds the game's one scene: the run root, the backdrop, the controller and the four screens.
void buildBrickwiseScene(engine::Node& scene);
void registerBrickwisePopups();

} // namespace Brickwise
