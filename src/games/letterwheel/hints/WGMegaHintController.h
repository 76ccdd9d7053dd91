#pragma once

#include "core/base/MonoSingleton.h"

#include <vector>

namespace engine {
class Random;
}

class Cell;
class LineWord;

/// Which words the mega hint's letters come from, one word index for each pick, given how many boxes each word still
/// hides. While there are at least as many words as picks left, each word gives one letter; a word gives no more than
/// it hides. Fewer picks come back when fewer letters are hidden.
std::vector<int> megaHintWords(std::vector<int> hidden, int picks, engine::Random& random);

/// The mega hint: reveals up to five letters, spread over the words not yet found, and flies each into its box.
class WGMegaHintController : public MonoSingleton<WGMegaHintController> {
public:
    int numMegaHints = 5;
    /// Seconds of a letter's flight, and of its box's pop.
    float TimePerAnim = 0.1f;
    float timePerSecondary = 0.1f;

    /// The free one is the tutorial's, which lights the boxes up over a darkened screen. Nothing is charged when no
    /// letter is left to reveal, and nothing happens during the first-time tutorial.
    void OnMegaHintPressed(bool freeHint);
    bool running() const { return !canHint; }

private:
    using Lines = std::vector<engine::Ref<LineWord>>;

    void countUse(bool freeHint);
    void setCanHint(bool can);
    engine::Routine CoolMegaHint(Lines availableLines, bool tutorial);
    engine::Routine CellAnimation(engine::Ref<Cell> chosenCell);

    bool canHint = true;
};
