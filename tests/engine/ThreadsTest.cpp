#include "engine/base/Threads.h"
#include "engine/base/Jobs.h"
#include "engine/draw/Parallel.h"
#include "support/EngineTest.h"

#include <atomic>
#include <chrono>
#include <latch>
#include <vector>

using namespace engine;

namespace {

using ThreadsTest = EngineTest;

TEST_F(ThreadsTest, WorkLentFromEveryDrawingThreadAtOnceEndsAndDoesEachNumberOnce) {
    // More callers than there are drawing threads, each lending work again from a drawing thread: a caller must never
    // wait for a thread that is itself waiting.
    constexpr int kCallers = 24;
    constexpr int kNumbers = 50;
    std::vector<std::atomic<int>> done(kCallers * kNumbers);
    std::latch ended(kCallers);
    for (int caller = 0; caller < kCallers; ++caller) {
        drawingPool().lend([&, caller] {
            forEachAtOnce(kNumbers, [&](int at) { done[caller * kNumbers + at].fetch_add(1); });
            ended.count_down();
        });
    }
    ended.wait();
    for (std::size_t at = 0; at < done.size(); ++at)
        ASSERT_EQ(done[at].load(), 1) << "number " << at;
    EXPECT_LE(drawingPool().size(), drawingThreads());
}

TEST_F(ThreadsTest, AFailureInTheWorkReachesTheCallerOnceAllHaveLeftIt) {
    std::atomic<int> ran = 0;
    EXPECT_THROW(forEachAtOnce(64,
                               [&](int at) {
                                   ran.fetch_add(1);
                                   if (at == 7)
                                       throw std::runtime_error("seven");
                               }),
                 std::runtime_error);
    // The rest of the numbers were still done.
    EXPECT_EQ(ran.load(), 64);
}

TEST_F(ThreadsTest, JobsThatWaitOnEachOtherEachHaveAThreadAndTheThreadsAreKept) {
    // The first waits for the second to have started: with a fixed number of threads taken in turn, it would never end.
    std::atomic<bool> secondStarted = false;
    std::atomic<int> finished = 0;
    for (int round = 0; round < 3; ++round) {
        secondStarted = false;
        runJob(nullptr, [&](std::stop_token) -> JobResult {
            while (!secondStarted)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            finished.fetch_add(1);
            return {};
        });
        runJob(nullptr, [&](std::stop_token) -> JobResult {
            secondStarted = true;
            finished.fetch_add(1);
            return {};
        });
        awaitJobs();
        deliverJobs();
    }
    EXPECT_EQ(finished.load(), 6);
    // Rounds one after another take the threads that the first made.
    const int kept = jobPool().size();
    for (int round = 0; round < 20; ++round) {
        runJob(nullptr, [](std::stop_token) -> JobResult { return {}; });
        awaitJobs();
        deliverJobs();
    }
    EXPECT_EQ(jobPool().size(), kept);
}

TEST_F(ThreadsTest, AResultLetGoWaitsForItsWork) {
    std::atomic<bool> ended = false;
    {
        Awaited<void> work = onJobThread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ended = true;
        });
    }
    EXPECT_TRUE(ended.load());
    // So does one that another takes the place of.
    ended = false;
    Awaited<int> work = onJobThread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ended = true;
        return 1;
    });
    work = onJobThread([] { return 2; });
    EXPECT_TRUE(ended.load());
    EXPECT_EQ(work.get(), 2);
}

} // namespace
