#pragma once

#include "engine/base/Threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>

namespace engine {

/// Runs the work for each number from 0 to count on the drawing threads, each taking the next number left, while the
/// calling thread does what it has to meanwhile, and then helps; returns once all is done. The first exception that the
/// work throws is thrown here, once every thread has left it. A drawing thread that comes to it after the calling
/// thread has done it all leaves it at once, so that work lent from a drawing thread never waits on the others.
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
    // Held by every thread lent, which comes to the work only while it is open.
    struct Turns {
        std::mutex lock;
        std::condition_variable left;
        int helping = 0;
        bool closed = false;
    };
    const auto turns = std::make_shared<Turns>();
    const std::function<void()> help = [turns, &take] {
        {
            const std::scoped_lock hold(turns->lock);
            if (turns->closed)
                return;
            ++turns->helping;
        }
        take();
        const std::scoped_lock hold(turns->lock);
        if (--turns->helping == 0)
            turns->left.notify_all();
    };
    // A thread that cannot be had leaves its share to those there are.
    try {
        for (int helper = 0; helper < std::min(count, drawingThreads()); ++helper)
            drawingPool().lend(help);
    } catch (const std::system_error&) {
    }
    meanwhile();
    take();
    {
        std::unique_lock hold(turns->lock);
        turns->closed = true;
        turns->left.wait(hold, [&] { return turns->helping == 0; });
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
