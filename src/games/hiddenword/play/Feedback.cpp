/*
 * Scores a guess in two passes over one shared tally of credited letters, so a letter in place
 * claims its copy before a misplaced one can.
 */
#include "games/hiddenword/play/Feedback.h"

#include <algorithm>

namespace Burrowly {

Feedback scoreGuess(const std::string& guess, const std::string& hidden) {
    Feedback result;
    result.tiles.assign(guess.size(), TileStatus::Default);
    std::string credited;
    for (std::size_t i = 0; i < guess.size(); ++i)
        if (i < hidden.size() && guess[i] == hidden[i]) {
            result.tiles[i] = TileStatus::Correct;
            credited += guess[i];
        }
    for (std::size_t i = 0; i < guess.size(); ++i) {
        if ((i < hidden.size() && guess[i] == hidden[i]) || hidden.find(guess[i]) == std::string::npos)
            continue;
        // With hidden APPLE and guess PUPPY, the third letter is Correct, the first P takes the
        // remaining copy as NearCorrect, and the fourth stays Default.
        const auto need = std::ranges::count(hidden, guess[i]);
        const auto have = std::ranges::count(credited, guess[i]);
        if (have < need) {
            result.tiles[i] = TileStatus::NearCorrect;
            credited += guess[i];
        }
    }
    for (char letter : guess)
        if (hidden.find(letter) == std::string::npos)
            result.absent += letter;
    return result;
}

} // namespace Burrowly
