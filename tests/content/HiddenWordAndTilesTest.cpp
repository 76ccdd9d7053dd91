/*
 * Checks the shipped levels and word lists of Burrowly and Brickwise in English and Spanish. Both
 * level tests take their levels from `levelsOf`, which checks the chapter layout and numbering and
 * hands back one flat list. Each game's tests load its word lists, hold them to length and block
 * list, and then look the level words up in them. The first two levels are the tutorial and are
 * let off some of the rules. A last test keeps Brickwise's category files equal to Seekrush's.
 */
#include "content/Shipped.h"

#include <map>

namespace {

using nlohmann::json;
using Words = std::set<std::string>;

std::vector<std::string> split(const std::string& text, char separator = '|') {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// Rests on `gridLetters` giving nothing for a word that is not all in capitals.
bool capitals(const std::string& word) {
    return !shipped::gridLetters(word).empty();
}

/// Every level of chapters 1 to 10, in order, after the empty chapter 0: twelve to a chapter, numbered 1 to 120.
std::vector<json> levelsOf(const std::filesystem::path& folder) {
    const auto chapters = shipped::readChapters(folder);
    // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(chapters.size(), 11u);
    EXPECT_TRUE(!chapters.empty() && chapters[0].at("levels").empty()) << "players first see chapter 1";
    std::vector<json> levels;
    for (std::size_t chapter = 1; chapter < chapters.size(); ++chapter) {
        EXPECT_EQ(chapters[chapter].at("levels").size(), 12u) << chapter;
        for (const json& level : chapters[chapter].at("levels")) {
            // The count so far plus one is the next number: with the 12 levels of chapter 1
            // gathered, chapter 2 must open with 13.
            EXPECT_EQ(level.at("n"), static_cast<int>(levels.size()) + 1);
            levels.push_back(level);
        }
    }
    EXPECT_EQ(levels.size(), 120u);
    return levels;
}

class HiddenWordContent : public testing::TestWithParam<std::string> {
protected:
    // Declared before `folder`, which is built from it.
    const std::string language = GetParam();
    const std::filesystem::path folder = shipped::languageFolder("Burrowly", language);

    Words list(const std::string& kind, int length) const {
        const auto lines = shipped::readLines(folder / "Words" / (kind + "_" + std::to_string(length) + ".txt"));
        // The order is by bytes, which in Spanish puts Ñ after Z. The returned set drops repeats,
        // so the sizes the tests compare count distinct words.
        EXPECT_TRUE(std::ranges::is_sorted(lines)) << kind << length;
        return {lines.begin(), lines.end()};
    }
};

TEST_P(HiddenWordContent, ListsOfEveryLengthAreApartAndClean) {
    const shipped::BlockList blocked(language);
    ASSERT_FALSE(blocked.empty());
    for (int length = 3; length <= 7; ++length) {
        const Words common = list("Common", length), uncommon = list("Uncommon", length);
        EXPECT_GE(common.size(), 80u) << length;
        EXPECT_GE(uncommon.size(), 100u) << length;
        for (const Words* words : {&common, &uncommon})
            for (const std::string& word : *words) {
                EXPECT_EQ(static_cast<int>(shipped::gridLetters(word).size()), length) << word;
                EXPECT_FALSE(blocked.blocks(word)) << word;
                // The loop passes over both lists, but the overlap is looked for only on the
                // uncommon pass; on the common pass each word would find itself.
                EXPECT_FALSE(words == &uncommon && common.contains(word)) << word << " is in both lists";
            }
    }
}

TEST_P(HiddenWordContent, LevelsHideEverydayWordsOnceWithFairButtons) {
    // Keyed by length. Asking for a length that was not loaded gives an empty set, so a word of
    // such a length fails the lookup.
    std::map<int, Words> common;
    for (int length = 3; length <= 7; ++length)
        common[length] = list("Common", length);
    Words hidden;
    int longest = 0;
    for (const json& level : levelsOf(folder / "Levels")) {
        // `given` is either empty or an unbroken piece of the word, as the `find` below requires.
        const std::string word = level.at("r"), given = level.at("e");
        const int buttons = level.at("l"), number = level.at("n");
        ASSERT_TRUE(capitals(word)) << level;
        const std::vector<std::string> spelled = shipped::gridLetters(word);
        // The set keeps each letter once, because one button serves all its places: LETTER has six
        // letters but needs only four buttons, L, E, T and R.
        const Words letters(spelled.begin(), spelled.end());
        EXPECT_TRUE(number <= 2 || common[static_cast<int>(spelled.size())].contains(word)) << level;
        // `insert` reports false for a word that an earlier level already hid, so no word comes
        // twice in the 120 levels of a language.
        EXPECT_TRUE(hidden.insert(word).second) << word << " is hidden twice";
        EXPECT_TRUE(given.empty() || word.find(given) != std::string::npos) << level;
        EXPECT_TRUE(buttons >= static_cast<int>(letters.size()) && buttons <= 18) << level;
        // Counts 0 to 11 through each chapter: level 12 has 11 and level 13 is back at 0.
        EXPECT_EQ(level.at("o"), (number - 1) % 12) << level;
        // A tutorial pool of the file's own holds every letter of its word.
        if (level.contains("p")) {
            // Only levels 1 and 2 may bring a pool, and it must have exactly as many letters as
            // the level has buttons.
            const std::string pool = level.at("p");
            EXPECT_TRUE(number <= 2 && static_cast<int>(shipped::gridLetters(pool).size()) == buttons) << level;
            for (const std::string& letter : spelled)
                EXPECT_NE(pool.find(letter), std::string::npos) << level;
        }
        // A word may be one letter shorter than the longest so far: after a word of six, five
        // letters pass and four fail.
        EXPECT_GE(static_cast<int>(spelled.size()), longest - 1) << "words grow: " << level;
        longest = std::max(longest, static_cast<int>(spelled.size()));
    }
    // The rule above would also hold if the words never grew, so the end of the climb is checked
    // by itself.
    EXPECT_GE(longest, 6);
    if (language == "es") {
        EXPECT_TRUE(std::ranges::any_of(hidden, [](const std::string& word) {
            return word.find("Ñ") != std::string::npos;
        })) << "Ñ is a letter of the Spanish words";
    }
}

INSTANTIATE_TEST_SUITE_P(, HiddenWordContent, testing::Values("en", "es"), [](const auto& info) { return info.param; });

class TileContent : public testing::TestWithParam<std::string> {
protected:
    const std::string language = GetParam();
    const std::filesystem::path folder = shipped::languageFolder("Brickwise", language);
};

TEST_P(TileContent, LevelsAskForListedWordsWithALetterLeftToDeal) {
    Words listed;
    for (int length = 3; length <= 8; ++length)
        for (const std::string word : shipped::readJson(folder / "Lengths" / (std::to_string(length) + ".json"))) {
            // The word goes to `gridLetters` as it stands, so these lists must already be in
            // capitals.
            EXPECT_EQ(static_cast<int>(shipped::gridLetters(word).size()), length) << word;
            listed.insert(word);
        }
    EXPECT_GE(listed.size(), 5000u);
    if (language == "es") {
        EXPECT_TRUE(std::ranges::any_of(listed, [](const std::string& word) {
            return word.find("Ñ") != std::string::npos;
        })) << "Ñ is a letter of the Spanish tiles";
    }
    const shipped::BlockList blocked(language);
    ASSERT_FALSE(blocked.empty());
    for (const std::string& word : listed)
        EXPECT_FALSE(blocked.blocks(word)) << word;
    for (const json& level : levelsOf(folder / "Levels")) {
        // The words are parted by '|' and the numbers by '-', one number to each word in the same
        // order: "1-2" gives 1 to the first word and 2 to the second.
        const std::vector<std::string> words = split(level.at("r")), givens = split(level.at("l"), '-');
        const int number = level.at("n");
        ASSERT_EQ(words.size(), givens.size()) << level;
        EXPECT_GE(words.size(), 2u) << level;
        // A set of the level's words is smaller than the list as soon as one repeats.
        EXPECT_EQ(Words(words.begin(), words.end()).size(), words.size()) << "a word twice in " << level;
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_TRUE(capitals(words[i])) << level;
            // The tutorial's two boards are of two-letter words, which the lists leave out.
            EXPECT_TRUE(number <= 2 ? words[i].size() == 2 : listed.contains(words[i])) << level;
            // Strictly less than the word's length: a word of five letters may have at most 4,
            // which leaves one to deal.
            EXPECT_LT(std::stoi(givens[i]), static_cast<int>(shipped::gridLetters(words[i]).size())) << level;
        }
    }
}

// Files are matched by name and compared as parsed JSON, so spacing may differ. Whoever changes a
// category of one game has to change the other's too.
TEST_P(TileContent, CategoriesOfGeneratedLevelsAreTheWordSearchs) {
    const auto own = folder / "Categories";
    const auto search = shipped::languageFolder("Seekrush", language) / "Categories";
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(search)) {
        ++count;
        EXPECT_EQ(shipped::readJson(own / file.path().filename()), shipped::readJson(file.path()))
            << file.path().stem();
    }
    // The loop finds files that are absent or different here; the equal count rules out additional
    // ones. The empty braces stand for the end iterator.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(own), {}), count);
}

INSTANTIATE_TEST_SUITE_P(, TileContent, testing::Values("en", "es"), [](const auto& info) { return info.param; });

} // namespace
