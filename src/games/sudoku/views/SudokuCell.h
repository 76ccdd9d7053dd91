#pragma once

#include "engine/draw/Graphic.h"
#include "ui/buttons/MyButton.h"

namespace engine {
class Label;
}

namespace Sudoku {

/// One cell's button. It shows the controller's number for its id, paper when locked and paler when not, and a
/// highlight layer. A tap goes to the controller, which switches the toggle through the screen.
class SudokuCell : public MyToggleButton {
public:
    int id = -1;
    engine::Ref<engine::Image> bkg;
    engine::Ref<engine::Label> label;
    engine::Ref<MyToggleColorChange> highlight;
    engine::Color unconfirmedColor{1, 1, 1, 0.5f}, confirmedColor{1, 1, 1, 1};
    /// The ink of a given or locked number, and of one the player wrote.
    engine::Color confirmedInk, unconfirmedInk;

    void Setup(int cellId);
    void UpdateUI();
    std::string GetString() const;
    bool IsHighlighted() const { return isHighlighted; }
    void DoChangeHighlight(bool isOn);
    void OnButtonClick() override;

private:
    bool isHighlighted = false;
};

/// The button of one number, 1 to 9.
class SudokuNumberButton : public MyToggleButton {
public:
    int number = -1;
    engine::Ref<engine::Label> label;

    void Setup(int value);
    void OnButtonClick() override;
};

/// Switches the pick mode: the next empty cell tapped shows its solution and locks.
class SudokuPickButton : public MyToggleButton {
public:
    void Setup() { SetIsOn(false); }
    void OnButtonClick() override;
};

} // namespace Sudoku
