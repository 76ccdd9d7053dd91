/*
 * Deals words into rows in two stages that share one positions list: for each word, the indices of
 * its letters not yet placed. AddGivens fills that list and takes out what it fixes, then
 * AddRemaining empties it into the rows, so the two must run in that order with the same list.
 * Deal runs both at once; CreateData spreads them over frames and repeats them while IsDirty
 * objects.
 */
#include "games/wordbuild/board/GameBoardCreator.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Brickwise {

std::vector<WordRowData> GameBoardCreator::AddGivens(const std::vector<std::string>& words,
                                                     const std::vector<int>& givens,
                                                     std::vector<std::vector<int>>& positions, engine::Random& random) {
    std::vector<WordRowData> rows;
    positions.clear();
    for (const std::string& word : words) {
        rows.emplace_back(word);
        std::vector<int>& open = positions.emplace_back();
        for (int i = 0; i < static_cast<int>(word.size()); ++i)
            open.push_back(i);
    }
    // Words beyond the end of givens get no fixed letter, and a count above the word's length
    // stops once its positions run out.
    for (std::size_t i = 0; i < words.size() && i < givens.size(); ++i)
        for (int n = 0; n < givens[i] && !positions[i].empty(); ++n) {
            // The pick indexes the open list, not the word. For CAT with two givens, pick 1 of
            // {0,1,2} fixes A; pick 1 of the remaining {0,2} then fixes T, leaving {0} for
            // AddRemaining.
            const int pick = random.below(static_cast<int>(positions[i].size()));
            const int position = positions[i][pick];
            rows[i].AddLetterToPosition(words[i][position], position, true);
            positions[i].erase(positions[i].begin() + pick);
        }
    return rows;
}

void GameBoardCreator::AddRemaining(std::vector<WordRowData>& rows, const std::vector<std::string>& words,
                                    std::vector<std::vector<int>>& positions, engine::Random& random) {
    if (rows.empty())
        return;
    // Row 0 starts as if it had just taken a letter, so it joins the working rows after the first
    // one is placed.
    std::optional<std::size_t> excluded = 0;
    std::vector<std::size_t> working;
    for (std::size_t r = 1; r < rows.size(); ++r)
        working.push_back(r);
    const auto inWorking = [&](std::size_t r) { return std::ranges::find(working, r) != working.end(); };
    for (std::size_t w = 0; w < words.size(); ++w)
        while (!positions[w].empty()) {
            const int position = positions[w].front();
            positions[w].erase(positions[w].begin());
            std::vector<std::size_t> choices = working;
            // Only reachable with data that breaks the rules above; then any row with room takes the letter.
            if (choices.empty())
                for (std::size_t r = 0; r < rows.size(); ++r)
                    if (rows[r].CanAddNewLetter())
                        choices.push_back(r);
            if (choices.empty())
                return;
            const std::size_t chosen = choices[random.below(static_cast<int>(choices.size()))];
            WordRowData& row = rows[chosen];
            // Needs a free slot in each working row, which is why a word's givens must stay below
            // its length.
            const int slot = row.availableSlots[random.below(static_cast<int>(row.availableSlots.size()))];
            row.AddLetterToPosition(words[w][position], slot, false);
            // The row held back last time returns before the new one leaves. With two rows,
            // working goes from {1} to {1,0} to {0}, so the letters alternate.
            if (excluded && !inWorking(*excluded))
                working.push_back(*excluded);
            // A sole working row stays in, or the next letter would find no choice there.
            if (working.size() > 1) {
                excluded = chosen;
                std::erase(working, chosen);
            }
            // Comes last because a full row may have just become the excluded one; unless that is
            // reset, the next letter would bring it back into working.
            if (!row.CanAddNewLetter()) {
                if (excluded == chosen)
                    excluded.reset();
                std::erase(working, chosen);
            }
        }
}

std::vector<WordRowData> GameBoardCreator::Deal(const std::vector<std::string>& words, const std::vector<int>& givens,
                                                engine::Random& random) {
    std::vector<std::vector<int>> positions;
    std::vector<WordRowData> rows = AddGivens(words, givens, positions, random);
    AddRemaining(rows, words, positions, random);
    return rows;
}

// An empty isExtraWord accepts nothing, leaving just the level's own words to compare.
bool GameBoardCreator::IsDirty(const std::vector<WordRowData>& rows, const std::vector<std::string>& words,
                               const WordCheck& isExtraWord) {
    return std::ranges::any_of(rows, [&](const WordRowData& row) {
        const std::string spelled = row.GetCurrentWord();
        return std::ranges::find(words, spelled) != words.end() || (isExtraWord && isExtraWord(spelled));
    });
}

// Parameters are taken by value because the routine outlives the call that starts it. Runs must
// not overlap: gaveUpGivens is shared and also decides when the loop ends.
engine::Routine GameBoardCreator::CreateData(std::vector<std::string> words, std::vector<int> givens,
                                             WordCheck isExtraWord,
                                             std::function<void(std::vector<WordRowData>)> done) {
    rebuildsSoFar = 0;
    gaveUpGivens = false;
    float rebuildDuration = 0;
    const double begin = engine::clock::realSeconds();
    std::vector<WordRowData> rows;
    for (;;) {
        std::vector<std::vector<int>> positions;
        rows = AddGivens(words, givens, positions, engine::random());
        co_await engine::nextFrame();
        AddRemaining(rows, words, positions, engine::random());
        co_await engine::nextFrame();
        // Testing gaveUpGivens first accepts the last deal unjudged, which guarantees an end.
        if (gaveUpGivens || !IsDirty(rows, words, isExtraWord))
            break;
        ++rebuildsSoFar;
        // The time since generation began is added at every dirty deal, so the measure grows faster than the clock.
        rebuildDuration += static_cast<float>(std::abs(engine::clock::realSeconds() - begin));
        // The tenth dirty deal gives up, or an earlier one by time: deals ending at 0.1, 0.2 and
        // so on up to 0.6 seconds add up to 2.1, so the sixth is enough.
        if (rebuildsSoFar > MAX_REBUILDS - 1 || rebuildDuration >= MAX_REBUILD_SECS) {
            const int level = App::getBehavior() ? App::getBehavior()->PlayerLevel() : 0;
            engine::logError(fmt::format("Level {} has had to rebuild the level many times, there may not be an "
                                         "appropriate possible layout, please inspect the level data. Setting all "
                                         "givens to 0 to allow for a possible layout",
                                         level));
            std::ranges::fill(givens, 0);
            gaveUpGivens = true;
        }
    }
    done(std::move(rows));
}

} // namespace Brickwise
