// The language files: each has the same keys as the other, with a text for every one.

#include "content/Shipped.h"

#include <map>

namespace {

/// Key to text; lines without an equals sign are comments or blank.
std::map<std::string, std::string> readTexts(const std::string& language) {
    std::ifstream file(shipped::root() / "resources/localization" / (language + ".txt"));
    std::map<std::string, std::string> texts;
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos || line.starts_with("#"))
            continue;
        const auto trim = [](std::string text) {
            text.erase(0, text.find_first_not_of(" \t"));
            text.erase(text.find_last_not_of(" \t\r") + 1);
            return text;
        };
        const std::string key = trim(line.substr(0, equals));
        EXPECT_TRUE(texts.emplace(key, trim(line.substr(equals + 1))).second) << language << " has " << key << " twice";
    }
    return texts;
}

TEST(Texts, BothLanguagesHaveEveryKeyWithAText) {
    const auto english = readTexts("en");
    const auto spanish = readTexts("es");
    ASSERT_GT(english.size(), 100u);
    for (const auto& [key, text] : english) {
        EXPECT_FALSE(text.empty()) << "en " << key;
        EXPECT_TRUE(spanish.contains(key)) << "es lacks " << key;
    }
    for (const auto& [key, text] : spanish) {
        EXPECT_FALSE(text.empty()) << "es " << key;
        EXPECT_TRUE(english.contains(key)) << "en lacks " << key;
    }
}

} // namespace
