#pragma once

#include "games/crossword/generator/Crossword.h"
#include "games/crossword/levels/CHLLevel.h"

#include <functional>

namespace engine {
class Random;
}

namespace Chainlet {

/// How generation shares the main thread. A frame's share ends once it has taken sliceSeconds or made
/// attemptsPerSlice attempts, whichever comes first; the attempt bound alone governs on a clock that stands still
/// within a frame. After firstDropSeconds a level asks for one word less, and one more for every further second.
struct GenerationBudget {
    double sliceSeconds = 0.0025;
    int attemptsPerSlice = 400;
    double firstDropSeconds = 2;
};

/// Completes a level definition in place: when it has no words yet, draws its required words by length and lays
/// them out as a crossword of at most 12 by 12, with fewer words as time passes; then draws its extra words. The
/// caller runs step() once a frame until it answers true.
class LevelGeneration {
public:
    /// The words of one length, in any case; may be empty.
    using WordsOfLength = std::function<const std::vector<std::string>&(int length)>;

    LevelGeneration(CHLLevel& level, WordsOfLength words, engine::Random& random, GenerationBudget budget = {},
                    std::function<double()> stopwatch = {});

    /// One frame's share. True once the definition is complete.
    bool step();
    /// Words, placements, grid size or extra words were filled in, so the definition must be saved.
    bool needSave() const { return changed; }
    int tries() const { return attempts; }
    bool done() const { return finished; }

private:
    bool attempt();
    void store();
    void pickExtraWords();
    /// A distinct upper-case word of that length not in the list, drawn a bounded number of times; empty when
    /// none is found.
    std::string draw(int length, const std::vector<std::string>& taken, const std::vector<std::string>& alsoTaken);

    CHLLevel& level;
    WordsOfLength words;
    engine::Random& random;
    GenerationBudget budget;
    std::function<double()> stopwatch;
    CrosswordCreator::CrosswordGenerator generator;
    std::vector<int> wordLengths;
    std::vector<std::string> reqWords;
    int wordLengthIndex = 0;
    int attempts = 0;
    int easy = 0;
    double startTime = 0;
    bool generating = false;
    bool changed = false;
    bool finished = false;
};

} // namespace Chainlet
