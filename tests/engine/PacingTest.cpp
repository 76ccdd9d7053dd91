#include "engine/host/Pacing.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using engine::FramePacing;
using namespace std::chrono_literals;

namespace {

using Seconds = std::chrono::duration<double>;

/// The window's loop on a clock of its own, where each wait ends at its time and no input comes, around a screen
/// told by the game's time: the seconds until something is due, and whether a frame's logic changed the picture.
struct Loop {
    struct Counts {
        int wakes = 0, looks = 0, changes = 0;
    };

    std::function<double(double)> untilDue;
    std::function<bool(double)> stepChanges;

    Counts run(double seconds) {
        Counts counts;
        const auto end = now + std::chrono::duration_cast<FramePacing::Clock::duration>(Seconds(seconds));
        while (now < end) {
            const FramePacing::Wait wait = pacing.next(untilDue(gameTime), false);
            now = std::max(now, wait.until);
            ++counts.wakes;
            bool changed = false;
            const FramePacing::Steps steps = pacing.stepsAt(now);
            for (int step = 0; step < steps.count; ++step) {
                gameTime += steps.framesEach / 60.0;
                changed = stepChanges(gameTime) || changed;
            }
            pending = pending || changed;
            if (pacing.looks(false)) {
                ++counts.looks;
                counts.changes += pending;
                pacing.looked(std::exchange(pending, false));
            } else {
                pacing.looked(false);
            }
        }
        return counts;
    }

    FramePacing::Clock::time_point now = FramePacing::Clock::time_point{} + std::chrono::hours(1);
    FramePacing pacing{now};
    double gameTime = 0;
    bool pending = false;
};

constexpr double kNothingDue = std::numeric_limits<double>::infinity();

} // namespace

TEST(FramePacing, AStillScreenSleepsTheLongestStillBetweenLooksOnceItsPictureStaysTheSame) {
    Loop loop{[](double) { return kNothingDue; }, [](double) { return false; }};
    loop.run(1);
    const Loop::Counts counts = loop.run(10);
    EXPECT_LE(counts.wakes, 10s / FramePacing::kLongestStill + 1);
    EXPECT_EQ(counts.changes, 0);
}

TEST(FramePacing, AReminderThatStepsByWaitingWakesOnlyForItsSteps) {
    // A glow that waits between its steps, from the second second on, as a routine does: steps of whole frames, and
    // steps whose wait ends within a frame after a sleep of whole frames.
    for (const double step : {1.0 / 15, 0.06}) {
        double next = 1;
        const auto untilDue = [&](double time) { return std::max(0.0, next - time); };
        const auto steps = [&](double time) {
            if (time + 1e-5 < next)
                return false;
            next += step;
            return true;
        };
        Loop loop{untilDue, steps};
        loop.run(1);
        const Loop::Counts counts = loop.run(2);
        const int stepsInTwoSeconds = static_cast<int>(2 / step);
        EXPECT_GE(counts.changes, stepsInTwoSeconds - 1) << step;
        EXPECT_LE(counts.wakes, 2 * stepsInTwoSeconds + 2) << step << ": frames came on the beat between the steps";
    }
}

TEST(FramePacing, AChangeThatASleepWithNothingDueEndsInIsWatchedAndAnAnimationBringsBackTheBeat) {
    // Something that watches the clock by itself starts moving after four seconds and moves on every frame.
    Loop loop{[](double) { return kNothingDue; }, [](double time) { return time >= 4; }};
    // A run ends with the wake past its length, a sleep at most.
    EXPECT_EQ(loop.run(2.5).changes, 0);
    loop.run(2.5);
    const Loop::Counts moving = loop.run(1);
    // Sixty frames a second, each looked at, once the movement is seen.
    EXPECT_GE(moving.wakes, 55);
    EXPECT_GE(moving.changes, 50);
}
