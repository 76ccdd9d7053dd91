/*
 * Checks the text helpers of UpdatePrompt on plain strings, without an engine or a fixture.
 */
#include "shell/promo/UpdatePrompt.h"

#include <gtest/gtest.h>

namespace {

TEST(UpdatePrompt, ReadsTheFirstNumberOfTheVersionText) {
    EXPECT_FLOAT_EQ(UpdatePrompt::getNumericVersion("1.25 force"), 1.25f);
    // Reading stops at the second dot, so the last part is lost. Text without a number gives 0.
    EXPECT_FLOAT_EQ(UpdatePrompt::getNumericVersion("2.3.1"), 2.3f);
    EXPECT_FLOAT_EQ(UpdatePrompt::getNumericVersion("skip"), 0);
    EXPECT_FLOAT_EQ(UpdatePrompt::getNumericVersion(""), 0);
}

TEST(UpdatePrompt, MatchesTheClientVersionOnlyAsAWholeWord) {
    EXPECT_TRUE(UpdatePrompt::namesVersion("1.2 force", "1.2"));
    EXPECT_TRUE(UpdatePrompt::namesVersion("1.2", "1.2"));
    // "1.2" begins "1.25" and ends "11.2", so a plain search for the text would wrongly find it in
    // both.
    EXPECT_FALSE(UpdatePrompt::namesVersion("1.25 force", "1.2"));
    EXPECT_FALSE(UpdatePrompt::namesVersion("11.2", "1.2"));
}

TEST(UpdatePrompt, HashesTheSameTextAlikeAndOtherTextsApart) {
    EXPECT_EQ(UpdatePrompt::stableHash("1.25 force"), UpdatePrompt::stableHash("1.25 force"));
    EXPECT_NE(UpdatePrompt::stableHash("1.25 force"), UpdatePrompt::stableHash("1.25"));
}

} // namespace
