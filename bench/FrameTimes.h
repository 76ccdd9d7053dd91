#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>
#include <vector>

/// Collects frame times and reports their median, 99th percentile and worst, in milliseconds, how many there were and
/// how many took longer than the 3 ms that a frame's logic may take.
class FrameTimes {
public:
    static constexpr double kMostMillis = 3;

    void add(std::chrono::nanoseconds elapsed) {
        millis.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    }

    /// The counters' names begin with the prefix, so that one benchmark can report several kinds of frame.
    void report(benchmark::State& state, const std::string& prefix = {}) {
        if (millis.empty())
            return;
        std::ranges::sort(millis);
        state.counters[prefix + "median_ms"] = millis[millis.size() / 2];
        state.counters[prefix + "p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
        state.counters[prefix + "max_ms"] = millis.back();
        state.counters[prefix + "frames"] = static_cast<double>(millis.size());
        state.counters[prefix + "over_3ms"] =
            static_cast<double>(std::ranges::count_if(millis, [](double ms) { return ms > kMostMillis; }));
    }

private:
    std::vector<double> millis;
};
