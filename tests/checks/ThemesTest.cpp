// Every registered game's palette, read as the kit reads it: each text the kit draws must stay legible on what the
// kit puts behind it, so a new game that registers a palette learns at once where a colour falls short.

#include "checks/Bots.h"
#include "ui/look/Theme.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;

TEST(Themes, EveryRegisteredPaletteKeepsItsTextsLegible) {
    registerGames();
    ASSERT_FALSE(registeredGames().empty());
    for (const WordGames::GameNames id : registeredGames()) {
        const std::string game = WordGames::ToString(id);
        const look::Theme& t = look::themeOf(game);
        const struct {
            const char* what;
            Color text, ground;
        } pairs[] = {
            {"ink on a tile", t.ink, t.tile},
            {"ink on the accent", t.ink, t.accent},
            {"muted ink on a panel", t.mutedInk(), t.tile},
            {"ink in a well", t.ink, t.well()},
            {"white on glass over the palest scenery", engine::kWhite, look::over(t.shade(), engine::kWhite)},
            {"white on the way-on button", engine::kWhite, look::kGo},
        };
        for (const auto& pair : pairs)
            EXPECT_GE(look::contrast(pair.text, pair.ground), 4.5f) << game << ": " << pair.what;
        for (const Color sky : t.sky)
            EXPECT_GE(look::contrast(engine::kWhite, look::over(t.shade(), sky)), 4.5f) << game << ": glass on sky";
    }
}

TEST(Themes, EveryLogoBreaksOnlyBetweenSyllables) {
    registerGames();
    for (const WordGames::GameNames id : registeredGames()) {
        std::string name = WordGames::ToString(id);
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        const auto rows = look::logoRows(name, look::themeOf(WordGames::ToString(id)).logoBreak);
        ASSERT_FALSE(rows.empty());
        for (const std::string& row : rows)
            EXPECT_GE(row.size(), 3u) << name << " leaves a stub of a row";
        EXPECT_EQ(rows.size() == 1, name.size() <= 7) << name;
    }
}

} // namespace
