// The levels and word lists that ship with the hidden-word game, read as files.

#include "content/Shipped.h"

#include <fstream>
#include <set>

namespace {

// Returns one entry per line. A file that cannot be opened gives an empty list without an error;
// for the common words the size check then fails.
std::vector<std::string> words(const std::string& name) {
    std::ifstream file(shipped::gameFolder("Burrowly") / "Words" / (name + ".txt"));
    std::vector<std::string> list;
    for (std::string line; std::getline(file, line);)
        list.push_back(line);
    return list;
}

// Anything outside A to Z fails, including a space or a carriage return left at the end of a line.
// Empty text is refused separately, since all_of holds for an empty range.
bool capitals(const std::string& text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= 'A' && c <= 'Z'; });
}

TEST(BurrowlyContent, ListsLevelsOneToOneHundredTwentyInTwelvesAfterAnEmptyChapter) {
    const std::vector<nlohmann::json> chapters = shipped::readChapters(shipped::gameFolder("Burrowly") / "Levels");
    // One empty chapter and ten of twelve levels make the 120.
    ASSERT_EQ(chapters.size(), 11u);
    EXPECT_TRUE(chapters[0]["levels"].empty());
    std::set<std::string> hidden;
    // Runs on across chapters while "o" starts again at 0 in each: the first level of chapter 2
    // has "n" 13 and "o" 0.
    int next = 1;
    for (std::size_t chapter = 1; chapter < chapters.size(); ++chapter) {
        const nlohmann::json& levels = chapters[chapter]["levels"];
        ASSERT_EQ(levels.size(), 12u) << "chapter " << chapter;
        for (std::size_t place = 0; place < levels.size(); ++place) {
            const nlohmann::json& level = levels[place];
            const std::string word = level["r"], given = level["e"];
            const int buttons = level["l"];
            EXPECT_EQ(level["n"], next++);
            EXPECT_EQ(level["o"], place);
            EXPECT_TRUE(capitals(word) && word.size() >= 3 && word.size() <= 7) << word;
            EXPECT_TRUE(given.empty() || word.find(given) != std::string::npos) << word << " gives " << given;
            // Counts different letters, because a pool holds each letter once: APPLE has five
            // letters but only four different ones.
            EXPECT_GE(buttons, static_cast<int>(std::set<char>(word.begin(), word.end()).size())) << word;
            EXPECT_LE(buttons, 18) << word;
            // The set is shared by all chapters, so a word that comes back in a later chapter is
            // caught too.
            EXPECT_TRUE(hidden.insert(word).second) << word << " is hidden twice";
        }
    }
    // The tutorial fixes the first two pools, so their words must be spelt with them.
    const nlohmann::json& first = chapters[1]["levels"];
    // Each pair joins a place in chapter 1 to its pool. TACR can spell CAT but not CAB.
    for (const auto& [index, pool] : {std::pair{0, std::string("TACR")}, {1, std::string("UODG")}}) {
        const std::string word = first[index]["r"];
        EXPECT_TRUE(std::ranges::all_of(word, [&](char c) { return pool.find(c) != std::string::npos; })) << word;
    }
}

TEST(BurrowlyContent, KeepsCommonAndUncommonWordsApartByLength) {
    // The same three to seven letters as the hidden words above.
    for (int length = 3; length <= 7; ++length) {
        const std::vector<std::string> common = words("Common_" + std::to_string(length));
        const std::vector<std::string> uncommon = words("Uncommon_" + std::to_string(length));
        EXPECT_GT(common.size(), 300u) << length;
        const std::set<std::string> commonSet(common.begin(), common.end());
        for (const std::string& word : common)
            EXPECT_TRUE(capitals(word) && static_cast<int>(word.size()) == length) << word;
        for (const std::string& word : uncommon) {
            EXPECT_TRUE(capitals(word) && static_cast<int>(word.size()) == length) << word;
            EXPECT_FALSE(commonSet.contains(word)) << word << " is in both lists";
        }
        // With capitals only, the order of the character codes is the alphabetical order.
        EXPECT_TRUE(std::ranges::is_sorted(common)) << length;
    }
}

} // namespace
