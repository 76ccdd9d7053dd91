#pragma once

#include "engine/scene/Camera.h"
#include "support/GameRun.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the screen lists under one part of it, as one rectangle in window pixels; none when nothing shows there.
inline std::optional<engine::Rect> boundsUnder(const std::vector<engine::Driver::Item>& items, std::string_view part) {
    std::optional<engine::Rect> bounds;
    for (const engine::Driver::Item& item : items)
        if (engine::contains(item.path, part))
            bounds = bounds ? engine::Rect{glm::min(bounds->min, item.rect.min), glm::max(bounds->max, item.rect.max)}
                            : item.rect;
    return bounds;
}

/// Whether two rectangles share a band of the window's columns, as parts stacked one above the other do.
inline bool shareColumns(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x;
}

/// On a play screen reached in a 1600x900 window with the banner showing: the board (what lies under `board`) and
/// each of the `controls` stand in columns of their own. After a resize to 540x960 each control stands above or
/// below the board again, and the board is smaller than it was.
inline void expectBesideWhenWideAndStackedWhenTall(GameRun& run, std::string_view board,
                                                   const std::vector<std::string>& controls) {
    const auto bannerShows = [&run] {
        return std::ranges::any_of(
            run.see(), [](const engine::Driver::Item& item) { return engine::contains(item.path, "HouseAdBanner/"); });
    };
    ASSERT_EQ(engine::screen::size(), engine::Vec2(1600, 900));
    ASSERT_TRUE(bannerShows()) << run.describe();
    const std::optional<engine::Rect> wide = boundsUnder(run.see(), board);
    ASSERT_TRUE(wide) << run.describe();
    for (const std::string& control : controls) {
        const std::optional<engine::Rect> beside = boundsUnder(run.see(), control);
        ASSERT_TRUE(beside) << control << "\n" << run.describe();
        EXPECT_FALSE(shareColumns(*wide, *beside)) << control << " stands above or below the board";
    }

    run.drive->resize({540, 960});
    run.drive->wait(1);
    ASSERT_TRUE(bannerShows()) << run.describe();
    const std::optional<engine::Rect> tall = boundsUnder(run.see(), board);
    ASSERT_TRUE(tall) << run.describe();
    for (const std::string& control : controls) {
        const std::optional<engine::Rect> stacked = boundsUnder(run.see(), control);
        ASSERT_TRUE(stacked) << control << "\n" << run.describe();
        EXPECT_TRUE(stacked->max.y <= tall->min.y || stacked->min.y >= tall->max.y)
            << control << " overlaps the board in a tall window";
    }
    EXPECT_GT(wide->width() * wide->height(), 1.3f * tall->width() * tall->height())
        << "the wide window's board does not grow into its height";
}
