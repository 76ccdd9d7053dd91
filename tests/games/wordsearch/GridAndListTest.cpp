#include "games/wordsearch/views/CharacterGrid.h"
#include "games/wordsearch/views/WordList.h"

#include <gtest/gtest.h>

using namespace WordSearch;

TEST(CharacterGrid, ADragSnapsToOneOfTheEightLines) {
    struct Case {
        Position start, over, end;
    };
    const Case cases[] = {
        {{2, 2}, {3, 7}, {2, 7}}, // far more across than down: a row
        {{2, 2}, {7, 4}, {7, 2}}, // far more down than across: a column
        {{2, 2}, {5, 4}, {5, 5}}, // in between: a diagonal as long as the rows
        {{2, 2}, {6, 0}, {4, 0}}, // a diagonal that would leave the board stops at its edge
        {{2, 2}, {4, 0}, {4, 0}}, // exactly on the other diagonal
        {{2, 2}, {3, 4}, {3, 3}}, // twice as far across as down still counts as a diagonal
        {{2, 2}, {2, 2}, {2, 2}}, // one cell
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharacterGrid::snapEnd(c.start, c.over, 10), c.end) << c.over.row << "," << c.over.col;
}

TEST(WordList, TwelveLongWordsFitThePanel) {
    const engine::Vec2 panel{940, 270};
    const std::vector<int> twelveOfEight(12, 8);
    const float size = WordList::fitFontSize(twelveOfEight, panel, 48, 34, 2);
    EXPECT_GE(size, 30) << "still legible";
    EXPECT_EQ(WordList::fitFontSize({3, 4, 5}, panel, 88, 34, 8), 88) << "a short list keeps the largest size";
    EXPECT_EQ(WordList::fitFontSize({}, panel, 88, 34, 8), 88);
    EXPECT_GE(WordList::fitFontSize({40}, {10, 10}, 88, 34, 8), 1) << "a word that cannot fit still gets a size";
}
