#pragma once

#include "engine/values/Decimal.h"
#include "shell/tutorial/WGFTUXManager.h"

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Button;
class CutOut;
class Label;
} // namespace engine
namespace look {
class Button;
class ProgressBar;
} // namespace look

namespace Brickwise {

/// After a level that is not its chapter's last: how far the chapter has come. Continuing starts the next level.
class BKWLevelClearPopup : public engine::Component {
public:
    engine::Ref<look::ProgressBar> progress;
    engine::Ref<engine::Label> text_progress, text_chapter;

    void build();
    void UpdateUI();
    void OnClick_TapToContinue();

protected:
    void onEnable() override;
};

/// After a chapter's last level: its reward, which the wallet holds already, counted up into the coin counter.
class BKWChapterClearPopup : public engine::Component {
public:
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    engine::Ref<look::Button> collectButton;
    engine::Ref<engine::Label> rewardAmount;
    engine::Decimal curr_reward;

    void build();
    void OnCollectClicked();
    void OnCoinsAnimFinished();

protected:
    void onEnable() override;
};

/// The first-time tutorial of levels 1 and 2: a darkened board with the tiles to swap lit, and a hand that shows the
/// move until a word is found.
class BrickwiseFTUXDemoWindow : public FTUXDemoWindow {
public:
    engine::Ref<engine::Node> handCursor, SkipTutorialBtn;
    engine::Ref<engine::CutOut> background;
    std::array<engine::Ref<engine::Node>, 2> lit;
    int state = 0;

    void build();
    void OnWordFound(const std::string& word);
    void OnSkipTutorialClick();
    void CloseWindow();

protected:
    void onCreate() override;
    void onEnable() override;
    /// The lit places and the hand follow the board, which may still be sliding in.
    void onFrame() override;

private:
    engine::Routine Progress();
    engine::Routine ProgressSoon();
    /// Lights the two places and sends the hand from the first to the second, again and again.
    void Point(engine::Node& from, engine::Node& to);
    void StopHand();
    /// Lights the two tiles; two that touch share one hole, so that no edge of the shade shows between them.
    void LightTiles();
    /// Puts Skip in the gap between the board and the buttons below it, clear of their prices, or over the buttons
    /// where they stand beside the board.
    void PlaceSkip();
    engine::Ref<engine::Node> from, to, saying;
    float handTime = 0;
};

} // namespace Brickwise
