#include "engine/storage/KeptFile.h"
#include "engine/base/Jobs.h"
#include "engine/storage/Files.h"
#include "support/EngineTest.h"

#include <chrono>
#include <future>

using namespace engine;

namespace {

struct KeptFileTest : EngineTest {
    std::string onDisk() const { return readFile(file).value_or("(none)"); }

    std::filesystem::path file = data.path / "kept.json";
};

TEST_F(KeptFileTest, TheLatestContentWinsHoweverTheWritesCome) {
    {
        KeptFile kept(file);
        kept.write("one");
        awaitJobs();
        EXPECT_EQ(onDisk(), "one");

        // A burst, some made on the worker: only the last one counts.
        for (int i = 0; i < 20; ++i) {
            if (i % 2 == 0)
                kept.write("burst " + std::to_string(i));
            else
                kept.write([i] { return "made " + std::to_string(i); });
        }
        awaitJobs();
        EXPECT_EQ(onDisk(), "made 19");

        kept.write("last");
    }
    // Whatever is on its way when the file's owner goes is written first.
    awaitJobs();
    EXPECT_EQ(onDisk(), "last");
}

TEST_F(KeptFileTest, AWriteDoesNotWaitForTheOneOnTheDisk) {
    KeptFile kept(file);
    std::promise<void> diskFrees;
    std::shared_future<void> freed = diskFrees.get_future().share();
    std::promise<void> diskBusy;
    kept.write([freed, &diskBusy] {
        diskBusy.set_value();
        freed.wait();
        return std::string("slow");
    });
    diskBusy.get_future().wait();

    // The main thread hands the next content over while the first is still being written, and goes on.
    auto next = std::async(std::launch::async, [&] { kept.write("quick"); });
    const bool returned = next.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    diskFrees.set_value();
    EXPECT_TRUE(returned);
    awaitJobs();
    EXPECT_EQ(onDisk(), "quick");
}

} // namespace
