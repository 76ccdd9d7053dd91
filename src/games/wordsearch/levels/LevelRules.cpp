/*
 * Works out the numbers and word choices behind word-search levels from its arguments, keeping no
 * state between calls. gridSizeFor adds the chapter curve of gridDeviation to the player's size
 * and rounds the sum; drawWords then fills a level from a category. pickUnusedCategory and
 * addUsedCategory share one list that the caller owns, oldest entry first. The hidden-word
 * schedule makes a round trip: nextSchedule builds it, writeSchedule keeps only row numbers and
 * increments, and readSchedule looks the rows up again in the table it is given.
 */
#include "games/wordsearch/levels/LevelRules.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace WordSearch {

float gridDeviation(int levelInChapter) {
    static constexpr std::array<float, 20> curve{-1.5f, -1, -0.5f, 0, 0.25f, 0.5f,  0.75f, 1, 1.25f, 1.5f,
                                                 1.75f, 2,  2,     2, 0,     -0.5f, 0.5f,  1, 1.5f,  2};
    // Places count from 1 and the array from 0, so place 16 reads curve[15], which is -0.5. A
    // place outside the chapter leaves the size as it is.
    return levelInChapter >= 1 && levelInChapter <= 20 ? curve[levelInChapter - 1] : 0;
}

int gridSizeFor(float desiredGridSize, int levelInChapter, float mysteryDeviation) {
    float x = desiredGridSize + gridDeviation(levelInChapter) + mysteryDeviation;
    // A fraction of a half or more goes up, a smaller one down. With a desired size of 10, place 1
    // gives 8.5 and so 9, while place 5 gives 10.25 and so 10.
    if (x - std::trunc(x) >= 0.5f)
        x += 0.5f;
    // Place 12 adds 2, so a desired size of 11 comes to 13 and is held at 12.
    return std::min(static_cast<int>(std::lround(std::floor(x))), kMaxGridSize);
}

std::vector<std::string> drawWords(const CategoryWords& category, int numberOfWords, int maxLength,
                                   engine::Random& random) {
    std::vector<std::string> pool;
    // The keys are the lengths as text. Three-letter words go into the pool twice, which is what
    // doubles their chance; a length the category lacks is skipped.
    for (int length = 3; length <= 8 && length <= maxLength; ++length)
        if (const auto words = category.find(std::to_string(length)); words != category.end())
            for (int times = length == 3 ? 2 : 1; times > 0; --times)
                pool.insert(pool.end(), words->second.begin(), words->second.end());
    const std::set<std::string> distinct(pool.begin(), pool.end());
    // The loop below draws again whenever it hits a word it already has, so it ends only because
    // count never exceeds the distinct words. An empty pool gives a count of 0 at most, and
    // random.below is not reached.
    const int count = std::min(numberOfWords, static_cast<int>(distinct.size()));
    std::vector<std::string> drawn;
    while (static_cast<int>(drawn.size()) < count) {
        const std::string& word = pool[random.below(static_cast<int>(pool.size()))];
        if (std::ranges::find(drawn, word) == drawn.end())
            drawn.push_back(word);
    }
    return drawn;
}

std::string pickUnusedCategory(const std::vector<std::string>& ids, const std::vector<std::string>& recent,
                               engine::Random& random) {
    if (ids.empty())
        return {};
    const auto isRecent = [&](const std::string& id) { return std::ranges::find(recent, id) != recent.end(); };
    if (!isRecent(ids.front()))
        return ids.front();
    std::vector<std::string> fresh;
    std::ranges::copy_if(ids, std::back_inserter(fresh), [&](const std::string& id) { return !isRecent(id); });
    if (!fresh.empty())
        return fresh[random.below(static_cast<int>(fresh.size()))];
    // Every category is recent here. The list runs from oldest to newest, so the first one that
    // still exists wins; ids that are no longer among the categories are passed over.
    for (const std::string& id : recent)
        if (std::ranges::find(ids, id) != ids.end())
            return id;
    return ids.front();
}

void addUsedCategory(std::vector<std::string>& recent, const std::string& category) {
    // Leaves room for the new entry: 34 stay and the push makes 35. Erasing a range also shortens
    // a longer list in one go, so 40 entries lose their first 6.
    if (recent.size() > kCategoriesHistory - 1)
        recent.erase(recent.begin(), recent.end() - (kCategoriesHistory - 1));
    recent.push_back(category);
}

int MysterLevelParsedData::getTotalMysteryWordIncrease(int maxHiddenWords) const {
    return std::min(myInfo.hiddenWords + myIncrement, maxHiddenWords);
}

std::string writeSchedule(const MysterySchedule& schedule) {
    std::vector<std::string> entries;
    // Only the row number is written, not the row's contents. Level 121 on row 4 with an increment
    // of 2 becomes "121,4,2".
    for (const auto& [level, record] : schedule)
        entries.push_back(std::to_string(level) + "," + std::to_string(record.myDataIndex) + "," +
                          std::to_string(record.myIncrement));
    return engine::join(entries, ".");
}

MysterySchedule readSchedule(const std::string& text, const std::vector<MysteryRow>& table) {
    MysterySchedule schedule;
    // Empty parts are dropped, so an empty text gives an empty schedule without a warning.
    for (const std::string& entry : engine::split(text, '.', engine::EmptyParts::Drop)) {
        const std::vector<std::string> fields = engine::split(entry, ',');
        std::optional<int> level, row, increment;
        if (fields.size() == 3) {
            level = engine::parseInt(fields[0]);
            row = engine::parseInt(fields[1]);
            increment = engine::parseInt(fields[2]);
        }
        if (!level || !row || !increment) {
            engine::logWarning("can't parse " + entry + " as an int");
            continue;
        }
        // The row number indexes the table below, and the table may be shorter than when the text
        // was written.
        if (*row < 0 || *row >= static_cast<int>(table.size())) {
            engine::logWarning("[WordSearchController] The hidden-word schedule names no row " + std::to_string(*row));
            continue;
        }
        schedule[*level] = {table[*row], *level, *increment, *row};
    }
    return schedule;
}

MysterySchedule nextSchedule(const std::optional<MysterySchedule>& previous, const std::vector<MysteryRow>& table,
                             bool earnsIncrement, int lastLevel, int incrementBy, int maxHiddenWords,
                             engine::Random& random) {
    std::map<int, MysterLevelParsedData> rows;
    std::vector<int> order;
    if (previous) {
        // Collects the earlier records by row. The first record of a row wins, and rows past the
        // end of the table are left out, so each row enters order once.
        for (const auto& [level, record] : *previous)
            if (record.myDataIndex >= 0 && record.myDataIndex < static_cast<int>(table.size()) &&
                !rows.contains(record.myDataIndex)) {
                rows[record.myDataIndex] = record;
                order.push_back(record.myDataIndex);
            }
    }
    // A schedule that lost rows, or one for a table that has grown, takes the missing rows afresh.
    for (int k = 0; k < static_cast<int>(table.size()); ++k)
        if (!rows.contains(k)) {
            rows[k] = {table[k], 0, 0, k};
            order.push_back(k);
        }
    if (earnsIncrement) {
        std::vector<int> candidates;
        // Only rows whose capped total is still below the cap can gain. With a cap of 5, a row of
        // 3 words and an increment of 2 is out.
        for (const auto& [index, record] : rows)
            if (record.getTotalMysteryWordIncrease(maxHiddenWords) < maxHiddenWords)
                candidates.push_back(index);
        if (!candidates.empty())
            rows[candidates[random.below(static_cast<int>(candidates.size()))]].myIncrement += incrementBy;
    }
    random.shuffle(order);
    MysterySchedule schedule;
    for (std::size_t j = 0; j < order.size(); ++j) {
        const int level = lastLevel + static_cast<int>(j) + 1;
        // Levels run on without a gap: after level 140 the first row in the shuffled order gets
        // 141. The row's contents come from the table, only its increment from the old record.
        schedule[level] = {table[order[j]], level, rows[order[j]].myIncrement, order[j]};
    }
    return schedule;
}

} // namespace WordSearch
