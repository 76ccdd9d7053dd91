#pragma once

#include <string>
#include <vector>

namespace Burrowly {

/// How a letter of a guess stands to the hidden word.
enum class TileStatus { Default = 0, ActiveInput = 1, NearCorrect = 2, Correct = 3, Empty = 4 };

struct Feedback {
    std::vector<TileStatus> tiles;
    /// The guess's letters that the word lacks, once for each time the guess has them.
    std::string absent;
};

/// Scores a guess of the word's length: letters in place first, then letters elsewhere in the word from left to
/// right while the word still holds an uncredited copy.
Feedback scoreGuess(const std::string& guess, const std::string& hidden);

} // namespace Burrowly
