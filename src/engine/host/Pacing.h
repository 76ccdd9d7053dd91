#pragma once

#include <chrono>

namespace engine {

/// When the window's loop runs frames of logic and looks at the picture. Frames come sixty times a second while
/// something moves; once the picture has stayed the same for a while with no input, the screen is still, and the loop
/// sleeps until input comes or something is due. It keeps no clock of its own: the loop tells it the time.
class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    static constexpr auto kFrame = std::chrono::nanoseconds(1'000'000'000 / 60);
    /// Once the picture has stayed the same for this many frames with no input, the screen is still. While something
    /// is due within a frame (a tween, a routine's next frame, work or a reply under way) frames still come sixty
    /// times a second, but the picture is looked at only every few of them, since listing what is on screen costs
    /// more than the logic of a still frame; a change that starts by itself then shows a few frames late, one that
    /// input starts at once.
    static constexpr int kQuietFrames = 30;
    static constexpr int kQuietLookEvery = 4;
    /// With nothing due sooner, a still screen sleeps at most this long, for the hooks that watch the time by
    /// themselves without saying when they next need a frame (Component::wakeWithin). The frame after it stands for
    /// the whole sleep.
    static constexpr auto kLongestStill = std::chrono::milliseconds(1000);
    /// A change that such a sleep ends in, as a countdown's next second, is watched for this many frames: if it goes
    /// on, it is an animation, and frames come on the beat again. One that a sleep to a known time ends in (a
    /// routine's wait, a delayed call) is what was due, and the next sleep follows at once.
    static constexpr int kWatchAfterWaking = 2;
    /// After a longer stall the game carries on from where it was, rather than rushing to catch up.
    static constexpr int kMostStepsAtOnce = 6;

    explicit FramePacing(Clock::time_point start) : stepped(start), due(start + kFrame) {}

    struct Wait {
        /// Until input comes or the time; otherwise until the time, on the beat.
        bool forInput = false;
        Clock::time_point until;
    };
    /// What to wait for before the next frame, given the unscaled seconds until something is due and whether the
    /// pointer is held (a hold may be timed by hooks that watch the clock, so frames keep coming).
    Wait next(double secondsUntilDue, bool held);
    /// Input came while waiting: frames come on the beat again.
    void inputCame() {
        quietFrames = 0;
        sleptToDue = false;
    }

    struct Steps {
        /// Frames of logic to run now, each standing for `framesEach` frames' time.
        int count = 0;
        int framesEach = 1;
    };
    /// The frames of logic due at this time, after the wait that next gave.
    Steps stepsAt(Clock::time_point now);
    /// Whether to list the picture after this time's steps; a stale window is always drawn.
    bool looks(bool stale) const;
    /// After looking: whether the picture changed. Without a look, call it with false.
    void looked(bool changed);

    bool still() const { return quietFrames >= kQuietFrames; }

private:
    int quietFrames = 0;
    /// The time at which the last frame's time ended, and at which the next one is due while frames come on the beat.
    Clock::time_point stepped, due;
    /// The last wait was a sleep, and whether it was to a time known to be due (or, on the beat, whether a wait ended
    /// within the frame).
    bool slept = false;
    bool sleptToDue = false;
};

} // namespace engine
