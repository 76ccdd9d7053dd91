#include "engine/host/Window.h"

#include <gtest/gtest.h>

using engine::fitWindowSize;
using engine::Vec2;

TEST(WindowSize, AWishedSizeThatDoesNotFitShrinksKeepingItsShape) {
    struct Case {
        std::optional<Vec2> wished;
        Vec2 room, size;
    };
    for (const Case& test : {
             Case{Vec2(540, 960), Vec2(1920, 1200), Vec2(540, 960)},
             Case{Vec2(1080, 1920), Vec2(1920, 1200), Vec2(621, 1104)},
             Case{Vec2(2560, 720), Vec2(1920, 1200), Vec2(1766, 497)},
             Case{std::nullopt, Vec2(1920, 1200), Vec2(621, 1104)},
         }) {
        const Vec2 size = fitWindowSize(test.wished, test.room);
        EXPECT_EQ(size, test.size) << size.x << "x" << size.y;
        EXPECT_LE(size.y, test.room.y);
        EXPECT_LE(size.x, test.room.x);
    }
}
