#pragma once

#include "engine/motion/Routine.h"
#include "games/wordbuild/board/BoardData.h"

#include <functional>

namespace engine {
class Random;
}

namespace Brickwise {

/// Deals a level's letters into its rows. Each word's given letters go first into their own places in its own row;
/// then every other letter goes, one by one, into a random free slot of a random row, never into the row that took
/// the letter before while another can take it, and the first never into the first word's row. A deal in which a row
/// already spells a word is dealt again, up to ten times or until the time measure runs out; then one last deal
/// without given letters is kept as it falls.
class GameBoardCreator {
public:
    static constexpr int MAX_REBUILDS = 10;
    static constexpr float MAX_REBUILD_SECS = 2.0f;

    using WordCheck = std::function<bool(const std::string&)>;

    /// Rows for the words with the given letters in place, and every other slot empty.
    static std::vector<WordRowData> AddGivens(const std::vector<std::string>& words, const std::vector<int>& givens,
                                              std::vector<std::vector<int>>& positions, engine::Random& random);
    /// Deals the letters still in positions, word by word, into the rows.
    static void AddRemaining(std::vector<WordRowData>& rows, const std::vector<std::string>& words,
                             std::vector<std::vector<int>>& positions, engine::Random& random);
    /// A full deal, givens and the rest, in one go.
    static std::vector<WordRowData> Deal(const std::vector<std::string>& words, const std::vector<int>& givens,
                                         engine::Random& random);
    /// Whether some row spells one of the words, or a word that the check accepts.
    static bool IsDirty(const std::vector<WordRowData>& rows, const std::vector<std::string>& words,
                        const WordCheck& isExtraWord);

    /// The routine that deals over frames, two frames a deal at least, and hands the rows, in word order, to done.
    /// The words must be distinct, at least two, and each given count below its word's length.
    static engine::Routine CreateData(std::vector<std::string> words, std::vector<int> givens, WordCheck isExtraWord,
                                      std::function<void(std::vector<WordRowData>)> done);

    /// How the last generation went, for tests and the console.
    static inline int rebuildsSoFar = 0;
    static inline bool gaveUpGivens = false;
};

} // namespace Brickwise
