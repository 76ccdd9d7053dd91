/*
 * Checks the shipped Chainlet levels and word lists, once for English and once for Spanish. A
 * level is a set of packed strings that `split` takes apart, and `expectAValidCrossword` lays the
 * words out cell by cell and then reads the board back for stray words. The level test walks the
 * chapters in order with one running number, and compares each word with the lists and the block
 * list. The list test checks the lists by themselves, so a bad list shows up apart from a bad
 * level.
 */
#include "content/Shipped.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace {

const std::filesystem::path kFolder = shipped::gameFolder("Chainlet");

/// The levels of one language, and its word lists by length.
class CrosswordContent : public testing::TestWithParam<std::string> {
protected:
    // Must stay above `lists`, whose initialiser reads it: members are initialised in the order
    // they are declared.
    const std::string language = GetParam();
    const std::filesystem::path lists = shipped::languageFolder("Chainlet", language) / "Lengths";
};

// An empty text gives no parts at all, and a separator at the very end adds no empty part, while
// two in a row give an empty one between them.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

/// Every run of two or more letters in a row or a column is one of the level's words, placed there.
void expectAValidCrossword(const nlohmann::json& level) {
    const int number = level.at("n");
    const std::vector<std::string> words = split(level.at("r"), '|');
    const std::vector<std::string> places = split(level.at("m"), '|');
    const std::vector<std::string> size = split(level.at("g"), '|');
    // A failed ASSERT returns from this helper only; the calling test goes on to the level's
    // words.
    ASSERT_EQ(words.size(), places.size()) << number;
    ASSERT_EQ(size.size(), 2u) << number;
    const int height = std::stoi(size[0]), width = std::stoi(size[1]);
    EXPECT_LE(std::max(height, width), 12) << number;
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), words.size()) << "distinct words in " << number;
    std::map<std::pair<int, int>, std::string> cells;
    std::set<std::tuple<int, int, int, std::string>> placed;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Letters are held as strings, because Ñ takes more than one byte and still fills one
        // cell.
        const std::vector<std::string> letters = shipped::gridLetters(word);
        EXPECT_FALSE(letters.empty()) << word << " is not in capitals";
        const std::vector<std::string> at = split(places[i], ',');
        ASSERT_EQ(at.size(), 3u);
        // The third number is the direction, 1 for down and 0 for across: "2,3,1" puts letter k at
        // row 2 + k of column 3, and "2,3,0" at column 3 + k of row 2.
        const int row = std::stoi(at[0]), column = std::stoi(at[1]), down = std::stoi(at[2]);
        placed.emplace(row, column, down, word);
        for (int k = 0; k < static_cast<int>(letters.size()); ++k) {
            const int r = row + k * down, c = column + k * (1 - down);
            EXPECT_TRUE(r >= 0 && r < height && c >= 0 && c < width) << word << " in " << number;
            const std::string& letter = letters[static_cast<std::size_t>(k)];
            // `emplace` leaves a filled cell as it is, so at a crossing the comparison sees the
            // letter of the earlier word.
            const auto [cell, added] = cells.emplace(std::pair{r, c}, letter);
            EXPECT_EQ(cell->second, letter) << "crossing of " << word << " in " << number;
        }
    }
    // The board is read once across and once down, from the cells alone, so words that merely
    // touch are found as well.
    for (const int down : {0, 1})
        for (const auto& [at, letter] : cells) {
            // A cell with a neighbour before it in the reading direction lies inside a run that is
            // read from its own first cell.
            const std::pair<int, int> before{at.first - down, at.second - (1 - down)};
            if (cells.contains(before))
                continue;
            std::string run;
            for (std::pair<int, int> p = at; cells.contains(p); p = {p.first + down, p.second + 1 - down})
                run += cells.at(p);
            // Letters are counted, not bytes, or a lone Ñ would pass for a run of two. A single
            // letter is no word in this direction.
            if (shipped::gridLetters(run).size() >= 2) {
                // Start, direction and spelling must all match: a word of the level that turns up
                // by chance somewhere else still fails.
                EXPECT_TRUE(placed.contains({at.first, at.second, down, run}))
                    << "level " << number << " spells " << run << ", which is no word of it";
            }
        }
}

} // namespace

TEST_P(CrosswordContent, TenChaptersOfTwelveValidCrosswordsOfListedWords) {
    const auto chapters = shipped::readChapters(kFolder / "Levels" / language);
    // Held in capitals, as the levels write their words, so that the lookup below compares like
    // with like.
    std::set<std::string> listed;
    for (int length = 3; length <= 6; ++length)
        for (const std::string word : shipped::readJson(lists / (std::to_string(length) + ".json")))
            listed.insert(shipped::capitals(word));
    const shipped::BlockList blocked(language);
    ASSERT_FALSE(blocked.empty());
    ASSERT_EQ(chapters.size(), 11u);
    EXPECT_TRUE(chapters[0].at("levels").empty()) << "players first see chapter 1";
    // `number` runs on across chapters, so the first level of chapter 2 must be 13.
    int number = 0, enyes = 0;
    for (std::size_t chapter = 1; chapter < chapters.size(); ++chapter) {
        ASSERT_EQ(chapters[chapter].at("levels").size(), 12u);
        for (const auto& level : chapters[chapter].at("levels")) {
            EXPECT_EQ(level.at("n"), ++number);
            expectAValidCrossword(level);
            for (const std::string& word : split(level.at("r"), '|')) {
                EXPECT_FALSE(blocked.blocks(word)) << word;
                EXPECT_TRUE(listed.contains(word)) << word << " in " << number;
                // Adds one for a word with Ñ, however many it has.
                enyes += word.find("Ñ") != std::string::npos;
            }
        }
    }
    EXPECT_EQ(number, 120);
    if (language == "es") {
        EXPECT_GE(enyes, 5) << "Ñ is a letter of the Spanish crosswords";
    }
    for (const int small : {0, 1}) {
        const auto& level = chapters[1].at("levels")[static_cast<std::size_t>(small)];
        EXPECT_LE(split(level.at("r"), '|').size(), 3u) << "the tutorial's boards are small";
        EXPECT_EQ(level.at("e"), 0);
    }
}

TEST_P(CrosswordContent, WordListsHoldEnoughEverydayWordsOfEveryLength) {
    for (int length = 3; length <= 6; ++length) {
        const auto words = shipped::readJson(lists / (std::to_string(length) + ".json"));
        std::set<std::string> distinct;
        for (const std::string word : words) {
            // `capitals` comes first because `gridLetters` gives no letters for a word in small
            // letters.
            EXPECT_EQ(static_cast<int>(shipped::gridLetters(shipped::capitals(word)).size()), length) << word;
            distinct.insert(word);
        }
        EXPECT_GE(distinct.size(), 30u) << length;
        // The set drops repeats, so equal sizes mean that no word is listed twice.
        EXPECT_EQ(distinct.size(), words.size());
    }
}

INSTANTIATE_TEST_SUITE_P(, CrosswordContent, testing::Values("en", "es"), [](const auto& info) { return info.param; });
