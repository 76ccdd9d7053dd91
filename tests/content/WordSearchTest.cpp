/*
 * Checks the word-search levels and categories of each language, then the Spanish categories
 * against another game's dictionary. The parameterised tests run once per language on the folder
 * that the fixture picks. Both they and the dictionary test draw words through wordsUpTo, which
 * also checks each word's length in letters. Matching works on letters rather than bytes, because
 * Ñ takes two bytes in UTF-8.
 */
#include "content/Shipped.h"

#include <algorithm>
#include <set>

namespace {

using nlohmann::json;

/// The shipped content of one language.
class WordSearchContent : public testing::TestWithParam<std::string> {
protected:
    const std::string language = GetParam();
    // Built from language, so it must stay declared after it.
    const std::filesystem::path folder = shipped::languageFolder("Seekrush", language);
};

/// Forwards or backwards, letter by letter: a backwards Ñ is still an Ñ.
bool liesIn(const std::string& part, const std::string& word) {
    std::vector<std::string> letters = shipped::gridLetters(part);
    std::ranges::reverse(letters);
    std::string backwards;
    for (const std::string& letter : letters)
        backwards += letter;
    // A part with a character outside A to Z and Ñ yields no letters, and an empty string would be
    // found in every word, hence the guard. "ROMA" lies in "AMOR" backwards.
    return word.find(part) != std::string::npos || (!backwards.empty() && word.find(backwards) != std::string::npos);
}

std::vector<std::string> wordsUpTo(int longest, const json& category) {
    std::vector<std::string> words;
    // A grid of 5 draws on lengths 3 to 5, and one of 10 stops at 8. A missing length makes at()
    // throw.
    for (int length = 3; length <= std::min(longest, 8); ++length)
        for (const std::string word : category.at(std::to_string(length))) {
            EXPECT_EQ(std::ssize(shipped::gridLetters(word)), length) << word;
            words.push_back(word);
        }
    return words;
}

TEST_P(WordSearchContent, LevelsGrowAndTheirCategoriesCanFillThem) {
    const auto chapters = shipped::readChapters(folder / "Levels");
    ASSERT_EQ(chapters.size(), 11u);
    int number = 0, size = 5;
    for (const json& chapter : chapters) {
        const json& levels = chapter.at("levels");
        // The first chapter, recognised by its address, must be empty.
        EXPECT_TRUE(&chapter == &chapters[0] ? levels.empty() : levels.size() >= 5 && levels.size() <= 20);
        for (const json& level : levels) {
            const int grid = level.at("g"), required = level.at("r"), hidden = level.at("e");
            // Numbering runs on across chapters. The increment happens here, so the checks below
            // see this level's number.
            EXPECT_EQ(level.at("n"), ++number);
            // Each grid equals the previous one or is one larger; the first level must be exactly
            // 5.
            EXPECT_TRUE(grid == size || (grid == size + 1 && number > 1)) << level;
            EXPECT_TRUE(hidden >= 0 && hidden < required && required <= grid) << level;
            EXPECT_TRUE(number > 10 || hidden == 0) << level;
            const json category =
                shipped::readJson(folder / "Categories" / (level.at("l").get<std::string>() + ".json"));
            EXPECT_GE(std::ssize(wordsUpTo(grid, category)), required) << level;
            size = grid;
        }
    }
    EXPECT_EQ(number, 120);
    EXPECT_EQ(size, 10);
}

TEST_P(WordSearchContent, CategoriesAreFullUnambiguousAndClean) {
    const std::vector<std::string> filter = shipped::readJson(folder / "FilterWords.json");
    ASSERT_FALSE(filter.empty());
    const shipped::BlockList blocked(language);
    // A list file that cannot be opened reads as no words, which would let every word pass below.
    ASSERT_FALSE(blocked.empty());
    // Spanish has few everyday words of three letters, and its categories are shorter.
    const bool english = language == "en";
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder / "Categories")) {
        SCOPED_TRACE(file.path().stem());
        ++count;
        const json category = shipped::readJson(file);
        for (const char* length : {"3", "4", "5"})
            EXPECT_GE(category.at(length).size(), english ? 3u : 0u) << length;
        const auto words = wordsUpTo(8, category);
        EXPECT_GE(words.size(), english ? 25u : 12u);
        for (const std::string& word : words) {
            EXPECT_FALSE(blocked.blocks(word)) << word;
            const auto inside = [&](const std::string& part) { return liesIn(part, word); };
            // A word always lies in itself, so a count of 1 means that no other word of the
            // category does, in either direction. A duplicate would count 2.
            EXPECT_EQ(std::ranges::count_if(words, inside), 1) << word;
            EXPECT_TRUE(std::ranges::none_of(filter, inside)) << word;
        }
    }
    EXPECT_GE(count, english ? 60 : 45);
}

/// A Spanish category word of up to seven letters is one that the hidden-word game knows too: the dictionary's, in
/// capitals, Ñ among them.
TEST(SpanishWordSearchContent, CategoriesHoldDictionaryWords) {
    std::set<std::string> dictionary;
    for (const char* kind : {"Common", "Uncommon"})
        for (int length = 3; length <= 7; ++length)
            for (std::string& word : shipped::readLines(shipped::languageFolder("Burrowly", "es") / "Words" /
                                                        (std::string(kind) + "_" + std::to_string(length) + ".txt")))
                dictionary.insert(std::move(word));
    // Missing files read as empty, so this stops the test before every word is reported as
    // unknown.
    ASSERT_GT(dictionary.size(), 10000u);
    int enyes = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(shipped::languageFolder("Seekrush", "es") / "Categories"))
        for (const std::string& word : wordsUpTo(7, shipped::readJson(file))) {
            EXPECT_TRUE(dictionary.contains(word)) << word << " in " << file.path().stem();
            enyes += word.find("Ñ") != std::string::npos;
        }
    EXPECT_GE(enyes, 10) << "Ñ is a letter of the grids, and everyday words such as AÑO and NIÑO keep it";
}

// The empty first argument leaves the suite without a prefix, and the lambda ends test names in
// "en" or "es" instead of an index.
INSTANTIATE_TEST_SUITE_P(, WordSearchContent, testing::Values("en", "es"), [](const auto& info) { return info.param; });

} // namespace
