#pragma once

#include "engine/values/Decimal.h"
#include "games/letterwheel/levels/GameLevel.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Preferences;
}

/// A level in progress, as the board and the level's controller keep it in the secure preferences after every change:
/// three lists of texts.
namespace savedlevel {

/// The level's answers, then a text for each row in board order: '1' for a letter shown, '0' for one still hidden.
inline constexpr const char* kRowsKey = "level_progress";
/// The extra words that the level requires, drawn once for it; the one entry "n/a" when it requires none.
inline constexpr const char* kRequiredKey = "xtra_req_words";
/// What the player did on the level, for its tracking: see Counts.
inline constexpr const char* kCountsKey = "level_tracking";
inline constexpr const char* kNoRequiredWords = "n/a";

/// Each language of the puzzles ("en", "es") keeps its own level in progress, since a level's number holds another
/// board in each: English under the keys above, as every save made before the languages kept one each, and another
/// language under them with its code after them.
struct Keys {
    std::string rows, required, counts;
};
Keys keysFor(const std::string& language);

struct Rows {
    /// A text of flags for each row.
    std::vector<std::string> rows;
    /// Empty when none was saved.
    std::vector<std::string> required;
    /// The language under whose keys they were found: another than the one asked for when they are a save of this
    /// level made before the languages kept one each, which the caller moves to that language's keys.
    std::string foundUnder;
};

/// The saved rows of this level in that language, when they fit it: every required word is one of the level's valid
/// words, and there is a row of flags for each answer and each required word. Nothing when the save is another
/// level's (whyNot stays empty) or does not fit (whyNot says why). With none of its own, another language takes a
/// save of this very level from the English keys, where the game kept every language's before.
std::optional<Rows> readRows(const engine::Preferences& saved, const GameLevel& level,
                             const std::string& language = "en", std::string* whyNot = nullptr);

/// Whether the rows have a flag for each letter of the answer at their place, the answers written as in the level.
bool rowsFit(const std::vector<std::string>& rows, const std::vector<std::string>& answers);

struct Counts {
    int hintsUsed = 0, extraWordsFound = 0;
    /// "|", then each answer found followed by "|".
    std::string wordsCompleted = "|";
    int shufflesUsed = 0;
    bool freeHintUsed = false;
    int pickerHintsUsed = 0, megarHintsUsed = 0;
};

/// Nothing when fewer than the first four counts were saved. A count that does not read is 0.
std::optional<Counts> readCounts(const engine::Preferences& saved, const std::string& language = "en");
std::vector<std::string> writeCounts(const Counts& counts);

struct HintPrices {
    engine::Decimal hint, picker, mega;
};
/// What the hints of a level in progress cost at these prices: what a board that no longer fits its level takes with
/// it, and is given back. The free hint, counted among the others, cost nothing; it is taken as the cheapest used.
engine::Decimal paidForHints(const Counts& counts, const HintPrices& prices);

} // namespace savedlevel
