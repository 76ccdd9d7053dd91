#include "engine/base/Jobs.h"
#include "engine/host/System.h"
#include "support/EngineTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

/// The desktop's opener as the program finds it on the PATH, which each test sets to a folder of its own.
class DesktopOpener : public EngineTest {
protected:
    DesktopOpener() : path(std::getenv("PATH") ? std::getenv("PATH") : "") {
        fs::create_directories(bin);
        setenv("PATH", bin.c_str(), 1);
        engine::system::connect();
    }
    ~DesktopOpener() override { setenv("PATH", path.c_str(), 1); }

    /// Opens the address, and lets the worker that asks the desktop finish and report.
    bool open(const std::string& url) {
        const bool accepted = engine::system::openUrl(url);
        engine::awaitJobs();
        drive->frames(1);
        return accepted;
    }

    const std::string path;
    const fs::path bin = data.path / "bin";
};

TEST_F(DesktopOpener, AnAddressReachesTheOpenerAndAMissingOpenerIsLogged) {
    const fs::path asked = data.path / "asked";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s %s' \"$1\" \"${XCOMPOSEFILE-none}\" > '" << asked.string()
                                    << "'\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // The opener reads the desktop's compose table, not the one our window may have taken; the player's own still
    // reaches it.
    for (const auto& [table, seen] :
         {std::pair{engine::system::accentsTable().string(), std::string("none")},
          std::pair{std::string("/home/player/.compose"), std::string("/home/player/.compose")}}) {
        setenv("XCOMPOSEFILE", table.c_str(), 1);
        fs::remove(asked);
        ASSERT_TRUE(open("https://example.test/page?a=1&b=2"));
        unsetenv("XCOMPOSEFILE");
        // The opener runs on its own, so its work may land a moment later.
        for (int tries = 0; tries < 200 && (!fs::exists(asked) || fs::is_empty(asked)); ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string got;
        std::getline(std::ifstream(asked), got);
        EXPECT_EQ(got, "https://example.test/page?a=1&b=2 " + seen);
    }
    EXPECT_FALSE(log.saw("no opener"));

    fs::remove(bin / "xdg-open");
    EXPECT_TRUE(open("https://example.test/other"));
    EXPECT_TRUE(log.saw("Cannot open https://example.test/other: the desktop has no opener"));
}

} // namespace
