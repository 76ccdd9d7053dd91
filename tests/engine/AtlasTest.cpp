#include "engine/draw/Atlas.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>
#include <ranges>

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

TEST_F(AtlasTest, TheSharedPagesAfterTheFirstStartSmallAndGrow) {
    // A screen that adds a few glyphs to a full page costs a quarter of a page, not a whole one.
    for (int page = 0; page < 3; ++page)
        fillPage();
    std::vector<int> heights;
    for (const auto& page : atlas.pages())
        heights.push_back(page->height);
    const int whole = heights.front();
    EXPECT_EQ(heights, (std::vector{whole, whole / 4, whole / 2, whole}));
    expectAllWhereTheyWere();
}

TEST_F(AtlasTest, TheTallestPictureThatSharesAPageFitsOnTheSmallPageAfterTheFirst) {
    fillPage();
    const std::size_t fitOnOne = placed.size() - 1;
    const int whole = atlas.pages().front()->height;
    // The same squares, and then one that overflows the first page: as tall as the tallest picture that goes on a
    // shared page, a quarter of a page, which its padding makes taller.
    Atlas fresh;
    fresh.beginFrame();
    for (const Placed& picture : placed | std::views::take(fitOnOne))
        fresh.find(picture.art, 100, 100);
    ASSERT_EQ(fresh.pages().size(), 1U);
    const Atlas::Region region = fresh.find(square(), 100, whole / 4);
    ASSERT_EQ(fresh.pages().size(), 2U);
    EXPECT_TRUE(region.page->shared);
    EXPECT_GE(region.page->height, whole / 4 + 2 * Atlas::kPadding);
    EXPECT_LT(region.page->height, whole / 2);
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
    const auto sharedPixels = [&] {
        std::int64_t pixels = 0;
        for (const auto& page : atlas.pages())
            pixels += std::int64_t{page->width} * page->height;
        return pixels;
    };
    fillPage();
    const std::int64_t wholePage = std::int64_t{atlas.pages().front()->width} * atlas.pages().front()->height;
    keepFirstOfEachPage();
    const auto generation = atlas.generation();
    // Pages are added, and nothing is drawn again, until they hold twice what one page does.
    while (sharedPixels() <= 2 * wholePage) {
        fillPage();
        keepFirstOfEachPage();
        EXPECT_EQ(atlas.generation(), generation);
    }
    ASSERT_GT(atlas.pages().size(), 2U);
    atlas.beginFrame();
    showAll();
    atlas.beginFrame();
    EXPECT_EQ(atlas.pages().size(), 1U);
}

} // namespace
