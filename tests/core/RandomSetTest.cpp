/*
 * Exercises a weighted bag of integers through its draws, its weights and its reset, and the
 * static single draws that need no bag. The checks are on properties of the results, such as which
 * items came and how many, rather than on an exact sequence.
 */
#include "core/util/RandomSet.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <set>

namespace {

using RandomSetTest = EngineTest;

TEST_F(RandomSetTest, WithoutReplacementEachItemComesOnceAndThenNothing) {
    engine::Random generator(7);
    RandomSet bag(generator);
    bag.add(1, 3);
    bag.add(2, 1);
    bag.add(3, 5);

    // Five draws are asked of three items, so the stream ends after 3. The set shows which came,
    // the size that none came twice.
    const std::vector<int> drawn = bag.stream(5);
    EXPECT_EQ(std::set(drawn.begin(), drawn.end()), (std::set{1, 2, 3}));
    EXPECT_EQ(drawn.size(), 3u);
    EXPECT_EQ(bag.roll(), 0);

    bag.replacement = true;
    EXPECT_EQ(bag.stream(5).size(), 5u);
    EXPECT_EQ(bag.count(), 3);
}

TEST_F(RandomSetTest, AnItemWithoutWeightIsNeverDrawnWhileOthersHaveWeight) {
    engine::Random generator(3);
    RandomSet bag(generator);
    bag.replacement = true;
    bag.add(10, 0);
    bag.add(20, 2);
    for (int draw = 0; draw < 200; ++draw)
        EXPECT_EQ(bag.roll(), 20);
    bool drewUnweighted = false;
    for (int draw = 0; draw < 200 && !drewUnweighted; ++draw)
        drewUnweighted = bag.roll(true) == 10;
    EXPECT_TRUE(drewUnweighted);
}

TEST_F(RandomSetTest, ABagWithoutAnyWeightStillDraws) {
    engine::Random generator(5);
    RandomSet bag(generator);
    bag.add(4, 0);
    bag.add(5, 0);
    // The order of the two draws is left open, hence the sort.
    std::vector<int> drawn = {bag.roll(), bag.roll()};
    std::ranges::sort(drawn);
    EXPECT_EQ(drawn, (std::vector{4, 5}));
}

TEST_F(RandomSetTest, UsedItemsComeBackOnReset) {
    RandomSet bag;
    // A range whose start lies above its end adds nothing.
    bag.addIntRange(4, 2);
    EXPECT_EQ(bag.count(), 0);
    bag.addIntRange(1, 3);
    bag.use(2);
    EXPECT_EQ(bag.getWeight(2), 0);
    // A used item weighs 0 but is still a member, so adding it again throws.
    EXPECT_THROW(bag.add(2, 1), std::invalid_argument);
    bag.reset();
    EXPECT_EQ(bag.getWeight(2), 1);
    EXPECT_EQ(bag.count(), 3);
}

TEST_F(RandomSetTest, SingleInRangeStaysInItsBoundsAndSurvivesAnEmptyRange) {
    for (int draw = 0; draw < 100; ++draw) {
        const int value = RandomSet::singleInRange(-2, 3);
        EXPECT_GE(value, -2);
        EXPECT_LE(value, 3);
    }
    EXPECT_EQ(RandomSet::singleInRange(5, 4), 5);
    EXPECT_EQ(RandomSet::singleInRange(std::vector<int>{}), 0);
    EXPECT_EQ(RandomSet::singleInRange(std::vector{7, 1, 7}), 7);
}

} // namespace
