/*
 * Gives parseChapter chapters of a single level and checks whether it returns a value. Most cases
 * come in pairs, one at a limit of the game and one just past it, so that a limit moved by one in
 * either direction fails a case.
 */
#include "games/letterwheel/levels/GameLevel.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Joins the copies with bars and puts none at the ends: "AT" three times gives "AT|AT|AT".
std::string repeated(const std::string& part, int times) {
    std::string list;
    for (int at = 0; at < times; ++at)
        list += (at ? "|" : "") + part;
    return list;
}

struct LimitCase {
    const char* what;
    engine::Json level;
    bool playable;
};

TEST(Chapter, ALevelIsTakenUpToEachOfTheGamesLimitsAndRefusedOnePast) {
    const auto level = [](const std::string& tiles, const std::string& answers, const std::string& extras) {
        return engine::Json{{"n", 1}, {"l", tiles}, {"r", answers}, {"e", extras}};
    };
    // Adds places and a grid size to a level that is playable without them, so a refusal can only
    // come from these two.
    const auto crossword = [&](const std::string& places, const std::string& size) {
        engine::Json board = level("A|T", "AT", "");
        board["m"] = places;
        board["g"] = size;
        return board;
    };
    // Limits count what is left after cleaning: the twelve starred answers have empty parts around
    // them and still count as twelve.
    const LimitCase cases[] = {
        {"seven tiles", level("A|B|C|D|E|F|G", "AB", ""), true},
        {"eight tiles", level("A|B|C|D|E|F|G|H", "AB", ""), false},
        {"tiles written together", level("CAT", "ACT", ""), true},
        {"twelve answers, empty parts and stars aside", level("A|T", "|" + repeated("*AT", 12) + "||", ""), true},
        {"thirteen answers", level("A|T", repeated("AT", 13), ""), false},
        {"an answer longer than the tiles", level("A|T", "ATA", ""), false},
        {"600 extra words", level("A|T", "AT", repeated(" TA ", 600)), true},
        {"601 extra words", level("A|T", "AT", repeated("TA", 601)), false},
        {"an extra word longer than the tiles", level("A|T", "AT", "TA|TAT"), false},
        {"a crossword at the largest grid", crossword(repeated("0,0,0", 12), "20|20"), true},
        {"thirteen places", crossword(repeated("0,0,0", 13), "20|20"), false},
        {"a grid side past the largest", crossword("0,0,0", "20|21"), false},
        {"a third grid side", crossword("0,0,0", "5|5|5"), false},
    };
    for (const LimitCase& limit : cases) {
        // With no other level in the chapter, the result speaks for this one alone.
        const engine::Json chapter{{"index", 3}, {"levels", engine::Json::array({limit.level})}};
        EXPECT_EQ(parseChapter(chapter).has_value(), limit.playable) << limit.what;
    }
}

} // namespace
