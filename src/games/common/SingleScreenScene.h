#pragma once

#include "ui/screens/UIScreenController.h"

#include <functional>

namespace engine {
class Label;
}
namespace look {
class Button;
class ProgressBar;
} // namespace look

/// The one scene of a single-screen game: the run root, the camera, the backdrop, the canvas with the screen
/// controller and the three screens (four with the exclusive one), and the overlay canvas. The game builds what goes on
/// each screen's stage; the scene owns the mount points, so that a feature adds to every such game at once.
struct SingleScreenScene {
    using StageBuilder = std::function<void(engine::Node& stage, UIScreenController& screens)>;

    UIScreenController::TransitionStyle transition = UIScreenController::TransitionStyle::Slide;
    /// Into the scene, before the screens: the game's managers and controller.
    std::function<void(engine::Node& scene)> beforeScreens;
    /// The stages of "main", "chooseLevel" (none when empty) and "game".
    StageBuilder main, chooseLevel, game;
    /// The stage of "exclusive" (none when empty), drawn over the game's and shown as an overlay on it
    /// (`SingleScreenBehavior::ShowExclusiveScreen`).
    StageBuilder exclusive;
    /// Into the scene, once the screens stand.
    std::function<void(engine::Node& scene)> afterScreens;
    /// A game of words plays the puzzles of the player's language: a change of it in the settings loads the scene
    /// again, on the main screen, and the next play takes up that language's level.
    bool wordPuzzles = false;
};
void buildSingleScreenScene(engine::Node& scene, const SingleScreenScene& parts);

/// Puts a screen on a stage and lists it with the controller.
template <class Screen>
Screen& addScreen(engine::Node& stage, UIScreenController& screens, const char* id) {
    Screen& screen = stage.add<Screen>();
    screen.id = id;
    screens.uiScreens.push_back(screen);
    return screen;
}

/// The main screen's common parts: the settings in the top bar, the logo, the chapter card, the play button and the
/// row of round buttons that features add to.
struct MainScreenOptions {
    /// No play button or chapter card when empty: the game draws its own choices with `extra`.
    std::function<void()> onPlay;
    /// No level-list button when empty.
    std::function<void()> onLevels;
    std::function<void(engine::Node& stage)> extra;
};
struct MainScreenParts {
    engine::Ref<engine::Label> chapterText, playText;
    engine::Ref<look::ProgressBar> chapterProgress;
    engine::Ref<look::Button> play;
    engine::Ref<engine::Node> buttons;
};
MainScreenParts buildMainScreen(engine::Node& stage, const MainScreenOptions& options);
/// Writes the chapter and the player's level on the card: "CHAPTER 3", "Level 27".
void showChapterCard(const MainScreenParts& parts, int chapter, float chapterProgress, int level);
