#include "engine/base/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>

namespace engine::clock {
namespace {

using Steady = std::chrono::steady_clock;

std::atomic<std::int64_t> frameCount = 0;
std::atomic<bool> isVirtual = false;
std::atomic<std::int64_t> virtualEpoch = 0;
std::atomic<Steady::time_point> started = Steady::now();
double scaledSeconds = 0;
float timeScale = 1;
float frameDelta = kFrameSeconds;

} // namespace

float delta() {
    return frameDelta;
}

double now() {
    return scaledSeconds;
}

double unscaledNow() {
    return static_cast<double>(frameCount) / 60;
}

std::int64_t frame() {
    return frameCount;
}

float scale() {
    return timeScale;
}

void setScale(float scale) {
    timeScale = std::clamp(scale, 0.0f, 30.0f);
}

double realSeconds() {
    return isVirtual ? unscaledNow() : std::chrono::duration<double>(Steady::now() - started.load()).count();
}

std::int64_t unixMilliseconds() {
    using namespace std::chrono;
    if (isVirtual)
        return virtualEpoch + frameCount * 1000 / 60;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int utcOffsetSeconds() {
    if (isVirtual)
        return 0;
    const std::time_t time = std::time(nullptr);
    std::tm local{};
    localtime_r(&time, &local);
    return static_cast<int>(local.tm_gmtoff);
}

void start(std::optional<std::int64_t> virtualUnixMilliseconds) {
    frameCount = 0;
    isVirtual = virtualUnixMilliseconds.has_value();
    virtualEpoch = virtualUnixMilliseconds.value_or(0);
    started = Steady::now();
    scaledSeconds = 0;
    timeScale = 1;
    frameDelta = kFrameSeconds;
}

void advanceFrame(int count) {
    count = std::max(count, 1);
    frameCount += count;
    frameDelta = kFrameSeconds * timeScale * static_cast<float>(count);
    scaledSeconds += static_cast<double>(timeScale) * count / 60;
}

void skipCalendar(double seconds) {
    virtualEpoch += static_cast<std::int64_t>(seconds * 1000);
}

} // namespace engine::clock
