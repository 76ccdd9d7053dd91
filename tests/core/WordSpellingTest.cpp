#include "core/text/WordSpelling.h"

#include <gtest/gtest.h>

namespace {

TEST(WordSpelling, DropsAccentsKeepsEnyeAndWritesCapitals) {
    const std::pair<std::string, std::string> cases[] = {
        {"día", "DIA"},
        {"CAFÉ", "CAFE"},
        {"árbol", "ARBOL"},
        {"ratón", "RATON"},
        {"ATÚN", "ATUN"},
        {"pingüino", "PINGUINO"},
        {"ÍNDICE", "INDICE"},
        {"año", "AÑO"},
        {"NIÑO", "NIÑO"},
        {"piñata", "PIÑATA"},
        {"crème", "CREME"},
        {"hôtel", "HOTEL"},
        {"word", "WORD"},
        {"", ""},
        {"DIA|CAFÉ|año", "DIA|CAFE|AÑO"},
        {"*sol*", "*SOL*"},
        {"A\xD1O", "AÑO"},
        {"\xD1", "Ñ"},
        {"ESPA\xD1OL|ni\xD1o", "ESPAÑOL|NIÑO"},
    };
    for (const auto& [text, word] : cases)
        EXPECT_EQ(words::normalWord(text), word) << text;
}

TEST(WordSpelling, GivesOneSpellingForEveryWayOfWritingAWord) {
    for (const char* text : {"tenia", "tenía", "TENÍA", "Tenía"})
        EXPECT_EQ(words::normalWord(text), "TENIA") << text;
    // Ñ is a letter, not an N with an accent.
    EXPECT_NE(words::normalWord("año"), words::normalWord("ano"));
    EXPECT_EQ(words::normalWord(words::normalWord("Pingüino")), "PINGUINO");
}

TEST(WordSpelling, KeepsWhatIsNoLetter) {
    // A Cyrillic letter starts with the byte of the one-byte Ñ; followed by its own byte it is not one.
    EXPECT_EQ(words::normalWord("я"), "я");
    EXPECT_EQ(words::normalWord("3 + 4 = 7"), "3 + 4 = 7");
}

} // namespace
