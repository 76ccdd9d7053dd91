#pragma once

#include "games/crossword/generator/Crossword.h"
#include "games/crossword/levels/CHLLevel.h"

#include <functional>
#include <optional>

namespace engine {
class Random;
}

namespace Chainlet {

/// How generation shares the main thread. A frame's share ends once it has taken sliceSeconds or made
/// attemptsPerSlice attempts, whichever comes first; the attempt bound alone governs on a clock that stands still
/// within a frame. So that the level is ready within readySeconds, it takes, in the last frames before then, the
/// crossword that held the most of its words so far, and asks for only as many words as that one holds.
struct GenerationBudget {
    double sliceSeconds = 0.002;
    int attemptsPerSlice = 400;
    double readySeconds = 2;
};

/// Completes a level definition in place: when it has no words yet, draws its required words by length and lays
/// them out as a crossword of at most 12 by 12, settling for the fullest one found when time runs out; then draws its
/// extra words. The caller runs step() once a frame until it answers true.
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
    /// The level settled for the fullest crossword found within the budget, with fewer words than it asked for.
    bool settled() const { return settledForBest; }

private:
    bool attempt();
    /// Keeps the attempt just made when it placed more words than any before it.
    void keepIfFullest();
    void store(const CrosswordCreator::Crossword& board, const std::vector<std::string>& placed);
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
    std::optional<CrosswordCreator::Crossword> fullest;
    std::vector<std::string> fullestWords;
    int wordLengthIndex = 0;
    int attempts = 0;
    double startTime = 0;
    bool generating = false;
    bool changed = false;
    bool finished = false;
    bool settledForBest = false;
};

} // namespace Chainlet
