#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

/// Collects frame times and reports their median, 99th percentile and worst, in milliseconds, and how many there were.
class FrameTimes {
public:
    void add(std::chrono::nanoseconds elapsed) {
        millis.push_back(std::chrono::duration<double, std::milli>(elapsed).count());
    }

    void report(benchmark::State& state) {
        if (millis.empty())
            return;
        std::ranges::sort(millis);
        state.counters["median_ms"] = millis[millis.size() / 2];
        state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
        state.counters["max_ms"] = millis.back();
        state.counters["frames"] = static_cast<double>(millis.size());
    }

private:
    std::vector<double> millis;
};
