#pragma once

#include <algorithm>
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

/// Threads that drawing may use at once: a player's machine has four to eight cores, and more gain little for a
/// window's pictures.
inline int drawingThreads() {
    constexpr unsigned kMost = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMost));
}

/// Runs the work for each number from 0 to count on other threads, each taking the next number left, while the calling
/// thread does what it has to meanwhile, and then helps; returns once all is done. The first exception that the work
/// throws is thrown here, once every thread has ended.
template <class Work, class Meanwhile>
void forEachAtOnce(int count, Work work, Meanwhile meanwhile) {
    std::atomic<int> next = 0;
    std::exception_ptr failed;
    std::atomic_flag failing;
    const auto take = [&] {
        for (int at; (at = next.fetch_add(1, std::memory_order_relaxed)) < count;) {
            try {
                work(at);
            } catch (...) {
                if (!failing.test_and_set())
                    failed = std::current_exception();
            }
        }
    };
    {
        std::vector<std::jthread> workers;
        // A thread that cannot be had leaves its share to those there are.
        try {
            for (int worker = 0; worker < std::min(count, drawingThreads()); ++worker)
                workers.emplace_back(take);
        } catch (const std::system_error&) {
        }
        meanwhile();
        take();
    }
    if (failed)
        std::rethrow_exception(failed);
}

/// The same with nothing to do meanwhile, the calling thread taking its share from the start.
template <class Work>
void forEachAtOnce(int count, Work work) {
    forEachAtOnce(
        count - 1, [&](int at) { work(at + 1); },
        [&] {
            if (count > 0)
                work(0);
        });
}

/// Runs the work on bands of the rows from 0 to rows, at once, each band given as its first row and the row past it.
template <class Work>
void forBandsAtOnce(int rows, Work work) {
    // A band costs a thread only where it has rows enough to be worth one.
    constexpr int kFewestRows = 64;
    const int bands = std::clamp(rows / kFewestRows, 1, drawingThreads());
    if (bands == 1)
        work(0, rows);
    else
        forEachAtOnce(bands, [&](int band) { work(rows * band / bands, rows * (band + 1) / bands); });
}

} // namespace engine
