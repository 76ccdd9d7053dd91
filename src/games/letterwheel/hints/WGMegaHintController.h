#pragma once

#include "core/base/MonoSingleton.h"

#include <vector>

class Cell;
class LineWord;

/// The mega hint: reveals up to five letters, spread over the words not yet found, and flies each into its box.
class WGMegaHintController : public MonoSingleton<WGMegaHintController> {
public:
    int numMegaHints = 5;
    /// Seconds of a letter's flight, and of its box's pop.
    float TimePerAnim = 0.1f;
    float timePerSecondary = 0.1f;

    /// The free one is the tutorial's, which lights the boxes up over a darkened screen.
    void OnMegaHintPressed(bool freeHint);

private:
    using Lines = std::vector<engine::Ref<LineWord>>;

    void countUse(bool freeHint);
    void setCanHint(bool can);
    std::vector<engine::Ref<Cell>> revealLetters(Lines availableLines);
    engine::Routine CoolMegaHint(Lines availableLines, bool tutorial);
    engine::Routine CellAnimation(engine::Ref<Cell> chosenCell);

    bool canHint = true;
};
