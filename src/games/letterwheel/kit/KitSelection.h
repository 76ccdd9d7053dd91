#pragma once

#include "engine/draw/Sprite.h"
#include "games/letterwheel/play/MainController.h"

// The dialog kit's lists of chapters and levels. The games have a selection scene of their own in their place.

/// Stands for the level at its place among its siblings: an image for its state, and a miniature wheel.
class LevelButton : public engine::Component {
public:
    engine::Sprite solvedSprite, currentSprite, lockedSprite;

    void OnButtonClick();

protected:
    void onStart() override;
};

/// Fills a grid of three columns with the current chapter's level buttons, and scrolls to the current one.
class SelectLevelController : public BaseController {
public:
    engine::Ref<engine::Node> scrollContent;
    float verticalSpacing = 300;

protected:
    void OnStartLogic() override;
};

/// A chapter in the list, with how many of its levels are done. A locked one is dimmed and takes no clicks.
class WorldItem : public engine::Component {
public:
    int world = 0, subWorld = 0;
    engine::Ref<engine::Label> processText;

    void OnButtonClick();

protected:
    void onStart() override;
};

/// Sizes a scrolled list around its worlds, and scrolls to the player's.
class WorldController : public engine::Component {
public:
    engine::Ref<engine::Node> scrollContent;

protected:
    void onStart() override;
};

/// The kit's saved level numbers and star counts.
struct LevelController {
    static int GetCurrentLevel();
    static void SetCurrentLevel(int level);
    static int GetUnlockLevel();
    static void SetUnlockLevel(int level);
    static int GetMovedLevel();
    static void SetMovedLevel(int level);
    static int GetNumStar(int level);
    /// The best count stays.
    static void SetNumStar(int level, int numStar);
};
