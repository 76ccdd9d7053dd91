/*
 * Starts a glow on five tiles with staggered delays, then moves time on in steps and reads each
 * glow's alpha and active state. The glows start one after another but leave full strength
 * together and end switched off.
 */
#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "games/hiddenword/views/GameViews.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class TileEffectsTest : public EngineTest {};

TEST_F(TileEffectsTest, AWaveOfGlowsEndsItsHoldTogether) {
    std::vector<Burrowly::TileEffects*> tiles;
    for (int i = 0; i < 5; ++i)
        tiles.push_back(&Burrowly::TileEffects::build(canvas().addChild("Tile").place({}, {120, 120})));
    drive->frames(1);
    for (int i = 0; i < 5; ++i)
        tiles[i]->PlayBackgroundGlow(static_cast<float>(i) * 0.3f / 5);
    // Each glows from its own delay, 0.06 s apart, and every one is still full until its common hold ends.
    drive->wait(0.55);
    for (Burrowly::TileEffects* tile : tiles) {
        EXPECT_TRUE(tile->backgroundGlow->node().activeSelf());
        EXPECT_FLOAT_EQ(tile->backgroundGlow->color.a, tile->originalBGGlowColor.a);
    }
    // About 0.85 s after the start even the last tile, which began 0.24 s late, is fading, so a
    // later start means a shorter hold.
    drive->wait(0.3);
    for (Burrowly::TileEffects* tile : tiles)
        EXPECT_LT(tile->backgroundGlow->color.a, tile->originalBGGlowColor.a) << "all fade out together";
    drive->wait(1.2);
    for (Burrowly::TileEffects* tile : tiles)
        EXPECT_FALSE(tile->backgroundGlow->node().activeSelf());
}

} // namespace
