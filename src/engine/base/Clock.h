#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// Logic steps by this much unscaled time, or by a whole number of it when a window sleeps through a still screen.
inline constexpr float kFrameSeconds = 1.0f / 60;
/// The period of Component::onFixedStep, in scaled time.
inline constexpr float kFixedStepSeconds = 0.02f;

/// The only source of time. Everything but realSeconds and unixMilliseconds is for the main thread.
namespace clock {

/// Scaled seconds that this frame stands for.
float delta();
/// Scaled seconds since the engine started.
double now();
double unscaledNow();
std::int64_t frame();

float scale();
/// Kept within 0 to 30.
void setScale(float scale);

/// A stopwatch: seconds since the engine started, running on within a frame. A virtual clock moves only by frames.
double realSeconds();
/// The calendar time, in UTC.
std::int64_t unixMilliseconds();
/// What local time is ahead of UTC. 0 on a virtual clock.
int utcOffsetSeconds();

/// For the engine: starts over, on a virtual clock that begins at the given calendar time, or else on the system's.
void start(std::optional<std::int64_t> virtualUnixMilliseconds);
/// For the engine: begins the next frame, which stands for that many frames' time (more than one only after a still
/// stretch, in which nothing moved).
void advanceFrame(int frames = 1);
/// Moves a virtual calendar on without running frames, as a night away from the game does.
void skipCalendar(double seconds);

} // namespace clock
} // namespace engine
