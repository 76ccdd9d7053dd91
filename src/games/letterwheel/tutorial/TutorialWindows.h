#pragma once

#include "shell/tutorial/WGFTUXManager.h"

class Cell;
namespace engine {
class CutOut;
class Group;
} // namespace engine
namespace look {
class Button;
}

/// The first levels' tutorial: it dims all but the wheel and the board and moves a hand along the letters of the word
/// to swipe. After two words it fades out. The step is saved, so a restart resumes where the player was.
class QuillrushFTUXDemoWindow : public FTUXDemoWindow {
public:
    static constexpr const char* kStepKey = "t_step";

    void build();
    void OnSkipTutorialClick();
    void OnWordFound();

protected:
    void onEnable() override;
    void onDisable() override;

    virtual void showFirstStep();
    virtual void showSecondStep();
    /// What both boards do for the first word.
    void dimForFirstWord();
    void Progress();
    void end();
    engine::Routine AnimateCursor();
    void fade(engine::Node& piece, float alpha, float seconds, std::function<void()> then = {});
    /// Where the tutorial wheel's three letters are: 0 the top, 1 the bottom left, 2 the bottom right.
    engine::Vec2 letterPlace(int slot) const;

    engine::Ref<engine::Node> handCursor, MaskOne, MaskTwo;
    engine::Ref<engine::CutOut> Background;
    engine::Ref<look::Button> SkipTutorialBtn;
    std::vector<int> allowedPoints;
    int state = 0;
    bool ending = false;
};

/// The same for the crossword board, which also frames the answer to find.
class PebbletFTUXDemoWindow : public QuillrushFTUXDemoWindow {
public:
    void build();
    /// Frames the boxes of one answer; closes the window when there are none.
    void PlaceMask(const std::vector<engine::Ref<Cell>>& cells, engine::Node& mask);

protected:
    void showFirstStep() override;
    void showSecondStep() override;

private:
    void maskAnswer(std::size_t index);

    engine::Ref<engine::Node> crossWordMask;
};
