#include "content/Shipped.h"

#include <algorithm>

namespace {

using nlohmann::json;

const std::filesystem::path kFolder = shipped::gameFolder("Seekrush");

bool liesIn(std::string part, const std::string& word) {
    const bool forwards = word.find(part) != std::string::npos;
    std::ranges::reverse(part);
    return forwards || word.find(part) != std::string::npos;
}

std::vector<std::string> wordsUpTo(int longest, const json& category) {
    std::vector<std::string> words;
    for (int length = 3; length <= std::min(longest, 8); ++length)
        for (const std::string word : category.at(std::to_string(length))) {
            EXPECT_EQ(std::ssize(word), length) << word;
            words.push_back(word);
        }
    return words;
}

TEST(WordSearchContent, LevelsGrowAndTheirCategoriesCanFillThem) {
    const auto chapters = shipped::readChapters(kFolder / "Levels");
    ASSERT_EQ(chapters.size(), 11u);
    int number = 0, size = 5;
    for (const json& chapter : chapters) {
        const json& levels = chapter.at("levels");
        EXPECT_TRUE(&chapter == &chapters[0] ? levels.empty() : levels.size() >= 5 && levels.size() <= 20);
        for (const json& level : levels) {
            const int grid = level.at("g"), required = level.at("r"), hidden = level.at("e");
            EXPECT_EQ(level.at("n"), ++number);
            EXPECT_TRUE(grid == size || (grid == size + 1 && number > 1)) << level;
            EXPECT_TRUE(hidden >= 0 && hidden < required && required <= grid) << level;
            EXPECT_TRUE(number > 10 || hidden == 0) << level;
            const json category =
                shipped::readJson(kFolder / "Categories" / (level.at("l").get<std::string>() + ".json"));
            EXPECT_GE(std::ssize(wordsUpTo(grid, category)), required) << level;
            size = grid;
        }
    }
    EXPECT_EQ(number, 120);
    EXPECT_EQ(size, 10);
}

TEST(WordSearchContent, CategoriesAreFullUnambiguousAndClean) {
    const std::vector<std::string> filter = shipped::readJson(kFolder / "FilterWords.json");
    ASSERT_FALSE(filter.empty());
    int count = 0;
    for (const auto& file : std::filesystem::directory_iterator(kFolder / "Categories")) {
        SCOPED_TRACE(file.path().stem());
        ++count;
        const json category = shipped::readJson(file);
        for (const char* length : {"3", "4", "5"})
            EXPECT_GE(category.at(length).size(), 3u) << length;
        const auto words = wordsUpTo(8, category);
        EXPECT_GE(words.size(), 25u);
        for (const std::string& word : words) {
            const auto inside = [&](const std::string& part) { return liesIn(part, word); };
            EXPECT_TRUE(std::ranges::all_of(word, [](char letter) { return letter >= 'A' && letter <= 'Z'; })) << word;
            EXPECT_EQ(std::ranges::count_if(words, inside), 1) << word;
            EXPECT_TRUE(std::ranges::none_of(filter, inside)) << word;
        }
    }
    EXPECT_GE(count, 60);
}

} // namespace
