/*
 * Checks the level packs of seven letter-wheel games in English and Spanish, and the crosswords of
 * Pebblet. Texts are folded on loading so that each letter is one byte in alphabetical order,
 * which lets plain string sorting, sizes and indexing work for Ñ too. `levelsOf` turns the JSON
 * into `Level` values that the tests share, and `shown` turns a word back where the real spelling
 * is needed. For the crosswords, a board is drawn, its words are read back, and one connected
 * piece is erased to see whether anything remains.
 */
#include "content/Shipped.h"

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <sstream>
#include <utility>

namespace {

using nlohmann::json;
using Words = std::vector<std::string>;

const Words kGames = {"Quillrush", "Pebblet", "Kindlet", "Glimmerbox", "Keelwise", "Saverly", "Zestrel"};
const Words kLanguages = {"en", "es"};

// An empty text gives an empty list, which is how a level without extra words comes out.
Words split(const std::string& text, char separator = '|') {
    Words parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

/// Gives every letter one byte that sorts in alphabetical order: Ñ takes the place of O and the rest move up.
std::string fold(std::string_view text) {
    constexpr std::string_view kEnye = "Ñ";
    std::string folded;
    while (!text.empty()) {
        const bool enye = text.starts_with(kEnye);
        // In Spanish NIÑO becomes NIOP, and Z becomes '[', the next character. The separator '|'
        // is outside O to Z and stays, so a text can be folded before it is split.
        folded += enye ? 'O' : static_cast<char>(text[0] + (text[0] >= 'O' && text[0] <= 'Z'));
        // An unexpected byte is reported, then still removed like a letter, so the loop comes to
        // its end.
        EXPECT_TRUE(enye || text[0] == '|' || (text[0] >= 'A' && text[0] <= 'Z')) << text;
        text.remove_prefix(enye ? kEnye.size() : 1);
    }
    return folded;
}

/// A folded word as the level files write it.
std::string shown(const std::string& folded) {
    // Undoes `fold`: O goes back to Ñ and whatever is above it moves down by one, so NIOP is NIÑO
    // again.
    std::string word;
    for (const char letter : folded)
        word += letter == 'O' ? std::string("Ñ") : std::string(1, static_cast<char>(letter - (letter > 'O')));
    return word;
}

Words wordsOf(const json& text) {
    return split(fold(text.get<std::string>()));
}

// Words made of the same letters give the same result, which serves as their common key: GYM gives
// GMY.
std::string sorted(std::string letters) {
    std::ranges::sort(letters);
    return letters;
}

// `source` keeps the level as written, for its other fields and for failure messages; `tiles`,
// `answers` and `extras` are folded, and `tiles` is also sorted.
struct Level {
    json source;
    int chapter;
    std::string tiles;
    Words answers, extras;

    int number() const { return source.at("n"); }
    // `includes` needs both sides sorted and counts repeats, so a word with two E's needs two E
    // tiles.
    bool spells(const std::string& word) const { return std::ranges::includes(tiles, sorted(word)); }
    // A set, so a word that is both answer and extra, or is listed twice, makes it smaller than
    // the two lists together.
    std::set<std::string> accepted() const {
        std::set<std::string> words(answers.begin(), answers.end());
        words.insert(extras.begin(), extras.end());
        return words;
    }
};

std::vector<json> chaptersOf(const std::string& game, const std::string& language) {
    return shipped::readChapters(shipped::gameFolder(game) / "Levels" / language);
}

std::vector<Level> levelsOf(const std::string& game, const std::string& language) {
    std::vector<Level> levels;
    for (const json& chapter : chaptersOf(game, language))
        for (const json& source : chapter.at("levels")) {
            std::string tiles;
            for (const std::string& tile : wordsOf(source.at("l"))) {
                // Holds for Ñ as well, because folding has already made it a single byte.
                EXPECT_EQ(tile.size(), 1u) << source;
                tiles += tile;
            }
            levels.push_back(
                {source, chapter.at("index"), sorted(tiles), wordsOf(source.at("r")), wordsOf(source.at("e"))});
        }
    return levels;
}

// The members depend on each other in this order. Each test gets a fresh fixture, so the pack is
// read again for each one.
class Pack : public testing::TestWithParam<std::tuple<std::string, std::string>> {
protected:
    const std::string game = std::get<0>(GetParam());
    const std::string language = std::get<1>(GetParam());
    const std::vector<Level> levels = levelsOf(game, language);
};

// Seven games by two languages give 14 runs of each test, named like Quillrush_en.
INSTANTIATE_TEST_SUITE_P(LetterWheel, Pack, testing::Combine(testing::ValuesIn(kGames), testing::ValuesIn(kLanguages)),
                         [](const auto& test) { return std::get<0>(test.param) + "_" + std::get<1>(test.param); });

TEST_P(Pack, HasAThousandLevelsInChaptersThatMatchAcrossLanguages) {
    // English is the yardstick for chapter sizes; in the English run the pack is compared with
    // itself, and the other checks do the work.
    const auto chapters = chaptersOf(game, language), english = chaptersOf(game, "en");
    ASSERT_EQ(chapters.size(), english.size());
    for (std::size_t index = 0; index < chapters.size(); ++index) {
        const std::size_t size = chapters[index].at("levels").size();
        EXPECT_EQ(chapters[index].at("index"), index);
        EXPECT_EQ(chapters[index].at("name"), std::to_string(index));
        EXPECT_TRUE(size >= 10 && size <= 20) << index;
        EXPECT_EQ(size, english[index].at("levels").size());
    }
    ASSERT_EQ(levels.size(), 1000u);
    // Numbers must run from 1 without a gap, which lets other tests find a level by its number
    // less one.
    for (int number = 1; const Level& level : levels)
        ASSERT_EQ(level.number(), number++);
}

TEST_P(Pack, OpensWithTheTutorialThenGrows) {
    const Words tutorial = language == "es" ? Words{"LO|SOL", "UN|UNA"} : Words{"MY|GYM", "BE|BED"};
    for (int index : {0, 1}) {
        // Compares the raw text of the file, so the expected strings are written unfolded.
        EXPECT_EQ(levels.at(index).source.at("r"), tutorial[index]);
        EXPECT_EQ(levels.at(index).source.at("e"), "");
    }
    // Starts at the three tiles of the tutorial. With a largest wheel of 5 so far, the next may
    // have 4, 5 or 6 tiles. The one is added on the left because subtracting from an unsigned size
    // could wrap.
    std::size_t largest = 3;
    for (const Level& level : levels) {
        EXPECT_TRUE(level.tiles.size() + 1 >= largest && level.tiles.size() <= largest + 1) << level.source;
        largest = std::max(largest, level.tiles.size());
    }
    EXPECT_EQ(largest, 7u);
}

TEST_P(Pack, EveryBoardIsSolvableSortedAndUnpadded) {
    for (const Level& level : levels) {
        const Words& answers = level.answers;
        ASSERT_TRUE(answers.size() >= 2 && answers.size() <= 12) << level.source;
        // Shorter answers come first, and those of one length in alphabetical order; on folded
        // words that puts Ñ between N and O.
        EXPECT_TRUE(std::ranges::is_sorted(answers, {}, [](auto& word) { return std::pair(word.size(), word); }))
            << level.source;
        // The last answer is the longest, and as it must also be spelled from the tiles, it uses
        // every one of them.
        EXPECT_EQ(answers.back().size(), level.tiles.size()) << level.source;
        // The sizes agree only when no word is repeated among answers and extras.
        EXPECT_EQ(level.accepted().size(), answers.size() + level.extras.size()) << level.source;
        for (const std::string& word : level.accepted())
            EXPECT_TRUE(level.spells(word) && (word.size() >= 3 || level.number() <= 2)) << level.source;
        // CAR beside CARS, or BOX beside BOXES, would fail. The ending has to be folded like the
        // answers, where S is stored as T.
        for (const std::string& word : answers)
            for (const char* ending : {"S", "ES"})
                EXPECT_EQ(std::ranges::count(answers, word + fold(ending)), 0) << level.source;
    }
}

TEST_P(Pack, RepeatsNoWheelAndRestsItsAnswers) {
    std::set<std::string> wheels;
    std::map<std::string, int> lastAsked;
    for (const Level& level : levels) {
        // Tiles are sorted, so the same letters in another order count as the same wheel.
        EXPECT_TRUE(wheels.insert(level.tiles).second) << level.source;
        for (const std::string& word : level.answers) {
            // `exchange` stores this level and returns the previous one, or 0 for a new word,
            // which is far enough back for any level after 30. An answer of level 40 may return at
            // level 46 at the earliest.
            const int before = std::exchange(lastAsked[word], level.number());
            EXPECT_TRUE(level.number() <= 30 || level.number() - before > 5) << level.source;
        }
    }
}

TEST_P(Pack, AWordAcceptedOnceIsAcceptedWhereverItCanBeSpelled) {
    // Gathers the accepted words of the whole pack under their sorted letters, leaving out the
    // two-letter words of the tutorial.
    std::map<std::string, std::set<std::string>> anagrams;
    for (const Level& level : levels)
        for (const std::string& word : level.accepted())
            if (word.size() >= 3)
                anagrams[sorted(word)].insert(word);
    // Skips the two tutorial levels, whose short words are not in the map.
    for (const Level& level : std::span(levels).subspan(2)) {
        std::set<std::string> spelled;
        // Each bit stands for one tile, so seven tiles give 127 choices. The tiles are sorted, so
        // the chosen letters are already a key of the map. Equal tiles lead to the same letters
        // more than once, and the set absorbs that.
        for (unsigned subset = 1; subset < 1u << level.tiles.size(); ++subset) {
            std::string letters;
            for (std::size_t tile = 0; tile < level.tiles.size(); ++tile)
                letters.append(subset >> tile & 1, level.tiles[tile]);
            if (const auto found = anagrams.find(letters); found != anagrams.end())
                spelled.insert(found->second.begin(), found->second.end());
        }
        // Equality works both ways: a word known from another level may not be left out here, and
        // a two-letter word may not slip in.
        EXPECT_EQ(spelled, level.accepted()) << level.source;
    }
}

TEST_P(Pack, HoldsNoBlockedWord) {
    const shipped::BlockList blocked(language);
    ASSERT_FALSE(blocked.empty());
    // Both answers and extras are looked up, in their real spelling, as the block list knows
    // nothing of folding.
    for (const Level& level : levels)
        for (const std::string& word : level.accepted())
            EXPECT_FALSE(blocked.blocks(shown(word))) << word << ' ' << level.source;
}

TEST(LetterWheel, EachGameHasItsOwnPack) {
    for (const std::string& language : kLanguages) {
        std::vector<std::vector<Level>> packs;
        for (const std::string& game : kGames) {
            const auto pack = levelsOf(game, language);
            for (const auto& other : packs) {
                // Only levels with the same number are compared, so fewer than 30 of the 1000 may
                // share a wheel at the same place. Each pack meets those before it, which covers
                // each pair of games once.
                const auto same = std::ranges::count_if(
                    pack, [&](auto& level) { return level.tiles == other.at(level.number() - 1).tiles; });
                EXPECT_LT(same, 30) << game << ' ' << language;
            }
            packs.push_back(pack);
        }
    }
}

/// A level's crossword as rows of letters, with spaces between the words.
Words drawCrossword(const Level& level) {
    // `g` is height then width, and `m` has one place per answer in the same order: row, column
    // and direction.
    const Words size = split(level.source.at("g")), places = split(level.source.at("m"));
    Words rows(std::stoi(size.at(0)), std::string(std::stoi(size.at(1)), ' '));
    EXPECT_EQ(places.size(), level.answers.size());
    for (std::size_t index = 0; index < places.size(); ++index) {
        const Words place = split(places[index], ',');
        int row = std::stoi(place.at(0)), column = std::stoi(place.at(1));
        for (char letter : level.answers.at(index)) {
            // `at` throws for a word that runs off the board, which fails the test instead of
            // writing outside the row.
            char& square = rows.at(row).at(column);
            EXPECT_TRUE(square == ' ' || square == letter);
            square = letter;
            // The conditional picks the variable to step: 0 moves along the row, anything else
            // moves down.
            ++(place.at(2) == "0" ? column : row);
        }
    }
    return rows;
}

// Takes its own copy because it appends the columns to the rows. The result keeps repeats, so a
// word spelled twice is not hidden.
std::multiset<std::string> runsOf(Words lines) {
    Words columns(lines.at(0).size());
    for (const std::string& row : lines)
        for (std::size_t column = 0; column < row.size(); ++column)
            columns[column] += row[column];
    lines.insert(lines.end(), columns.begin(), columns.end());
    std::multiset<std::string> runs;
    for (const std::string& line : lines)
        for (const std::string& run : split(line, ' '))
            if (run.size() > 1)
                runs.insert(run);
    return runs;
}

void eraseConnected(Words& rows, std::size_t row, std::size_t column) {
    // A step of -1 from index 0 wraps to a huge number, which the bounds check turns away, so it
    // must come before the square is touched. Blanking the letter before going on keeps the
    // recursion from returning to it.
    if (row >= rows.size() || column >= rows[row].size() || std::exchange(rows[row][column], ' ') == ' ')
        return;
    for (int step : {-1, 1}) {
        eraseConnected(rows, row + step, column);
        eraseConnected(rows, row, column + step);
    }
}

TEST(LetterWheel, CrosswordsAreConnectedAndSpellOnlyTheirAnswers) {
    for (const std::string& language : kLanguages)
        for (const Level& level : levelsOf("Pebblet", language)) {
            SCOPED_TRACE(level.source.dump());
            Words rows = drawCrossword(level);
            EXPECT_LE(std::max(rows.size(), rows.at(0).size()), 9u);
            // Each answer must be read exactly once, and letters that touch by accident may not
            // form anything else.
            EXPECT_EQ(runsOf(rows), std::multiset(level.answers.begin(), level.answers.end()));
            // Starts from the first letter of the top row. If that row were blank, nothing would
            // be erased and the next check would fail.
            eraseConnected(rows, 0, rows[0].find_first_not_of(' '));
            // Answers have at least two letters, so a word not joined to the first piece would
            // still be read here.
            EXPECT_TRUE(runsOf(rows).empty());
            // Chapter 0 may do without extras; from chapter 1 on, each level needs at least one.
            EXPECT_TRUE(level.chapter == 0 || !level.extras.empty());
        }
}

} // namespace
