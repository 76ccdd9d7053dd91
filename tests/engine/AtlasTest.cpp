#include "engine/draw/Atlas.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::shared_ptr<const Art> square() {
    return std::make_shared<const Art>(Art{Vec2(100), [](int width, int height) { return Bitmap(width, height); }});
}

struct Placed {
    std::shared_ptr<const Art> art;
    int page;
    Rect pixels;
};

struct AtlasTest : EngineTest {
    Atlas atlas;
    std::vector<Placed> placed;

    /// Adds squares, each in a frame of its own, until one goes on a new shared page.
    void fillPage() {
        const std::size_t pages = std::max<std::size_t>(atlas.pages().size(), 1);
        while (atlas.pages().size() <= pages) {
            atlas.beginFrame();
            showAll();
            auto art = square();
            const Atlas::Region region = atlas.find(art, 100, 100);
            placed.push_back({art, region.page->id, region.pixels});
        }
    }

    void showAll() {
        for (const Placed& picture : placed)
            atlas.find(picture.art, 100, 100);
    }

    void expectAllWhereTheyWere() {
        for (const Placed& picture : placed) {
            const Atlas::Region region = atlas.find(picture.art, 100, 100);
            EXPECT_EQ(region.page->id, picture.page);
            EXPECT_EQ(region.pixels, picture.pixels);
        }
    }
};

TEST_F(AtlasTest, APictureThatNeedsANewPageLeavesThoseAlreadyPlacedWhereTheyAre) {
    fillPage();
    ASSERT_EQ(atlas.pages().size(), 2U);
    const auto generation = atlas.generation();
    for (int frame = 0; frame < 3; ++frame) {
        atlas.beginFrame();
        expectAllWhereTheyWere();
    }
    // Only a change of generation repaints every picture on screen.
    EXPECT_EQ(atlas.generation(), generation);
}

TEST_F(AtlasTest, AnIdlePageGoesAloneWhileTheOthersStayAsTheyAre) {
    fillPage();
    ASSERT_EQ(atlas.pages().size(), 2U);
    placed.erase(placed.begin(), placed.end() - 1);
    for (int frame = 0; frame < 200; ++frame) {
        atlas.beginFrame();
        expectAllWhereTheyWere();
    }
    EXPECT_EQ(atlas.pages().size(), 1U);
}

TEST_F(AtlasTest, PagesFullOfPicturesNoLongerShownArePackedAgainOnceTheyDouble) {
    // One picture of each page stays on screen, so that no page is idle, and the rest go stale.
    const auto keepFirstOfEachPage = [&] {
        std::erase_if(placed, [&, seen = std::vector<int>()](const Placed& picture) mutable {
            if (std::ranges::find(seen, picture.page) != seen.end())
                return true;
            seen.push_back(picture.page);
            return false;
        });
    };
    fillPage();
    keepFirstOfEachPage();
    fillPage();
    keepFirstOfEachPage();
    ASSERT_EQ(atlas.pages().size(), 3U);
    atlas.beginFrame();
    showAll();
    atlas.beginFrame();
    EXPECT_EQ(atlas.pages().size(), 1U);
}

} // namespace
