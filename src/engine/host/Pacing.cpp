#include "engine/host/Pacing.h"

#include <algorithm>
#include <cstdint>

namespace engine {

FramePacing::Wait FramePacing::next(double secondsUntilDue, bool held) {
    const auto untilDue = std::chrono::duration<double>(std::min(secondsUntilDue, 3600.0));
    slept = still() && !held && untilDue > kFrame;
    if (!slept) {
        // A wait that ends within this frame, on a still screen, is due as one that a sleep ends in is.
        sleptToDue = still() && !held && untilDue.count() > 0;
        return {false, due};
    }
    sleptToDue = untilDue <= kLongestStill;
    const auto sleep = std::min<Clock::duration>(std::chrono::duration_cast<Clock::duration>(untilDue), kLongestStill);
    return {true, stepped + sleep};
}

FramePacing::Steps FramePacing::stepsAt(Clock::time_point now) {
    if (slept) {
        // One frame for the whole sleep, so that the game's time keeps up with the calendar's.
        const auto frames = std::max<std::int64_t>(1, (now - stepped) / kFrame);
        stepped = std::max(stepped + kFrame * frames, now - kFrame);
        due = stepped + kFrame;
        return {1, static_cast<int>(std::min<std::int64_t>(frames, 60 * 60))};
    }
    due = std::max(due, now - kFrame * (kMostStepsAtOnce - 1));
    int count = 0;
    for (; due <= now; due += kFrame)
        ++count;
    stepped = due - kFrame;
    return {count, 1};
}

bool FramePacing::looks(bool stale) const {
    // While a change that a sleep ended in is watched, the picture is looked at once more before the next sleep.
    return quietFrames < kQuietFrames - kWatchAfterWaking || slept || sleptToDue ||
           quietFrames % kQuietLookEvery == 0 || stale;
}

void FramePacing::looked(bool changed) {
    if (!changed)
        ++quietFrames;
    else if (sleptToDue)
        quietFrames = kQuietFrames;
    else
        quietFrames = slept ? kQuietFrames - kWatchAfterWaking : 0;
    // Kept bounded, on the same beat.
    if (quietFrames >= kQuietFrames + kQuietLookEvery)
        quietFrames -= kQuietLookEvery;
}

} // namespace engine
