#include "services/ServicesApp.h"

#include "engine/values/Format.h"
#include "services/native/InstalledAppsPlugin.h"
#include "services/net/ImageRequest.h"

#include <atomic>
#include <fstream>
#include <thread>

using engine::Json;
using quorvane::plugins::InstalledAppsPlugin;

namespace {

int threadsNow() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("Threads:"))
            return std::stoi(line.substr(8));
    return 0;
}

class NetworkGamesTest : public ServicesApp {
protected:
    Loopback::Reply play(const Loopback::Request& request) override {
        if (request.path == "/api/network_games") {
            std::string games = "[";
            for (int i = 0; i < 100'000; ++i)
                games += (i ? "," : "") + engine::format(R"({{"asset":"g{0}.png"}})", i);
            return {200, R"({"network_promos":[],"network_games":)" + games + "]}"};
        }
        if (request.path.starts_with("/network_games/"))
            return {200, "\x89PNG\r\n\x1a\n", "image/png"};
        return ServicesApp::play(request);
    }
};

TEST_F(NetworkGamesTest, AFloodOfGamesListsAScreenfulAndFetchesTheirIconsAFewAtATime) {
    boot();
    drive->frames(3);
    const int before = threadsNow();
    // The downloads' threads come and go between frames; they are counted all along.
    std::atomic<int> most = before;
    std::atomic<bool> counting = true;
    std::thread counter([&] {
        while (counting) {
            most = std::max(most.load(), threadsNow());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    InstalledAppsPlugin::Init();
    std::size_t mostInFlight = 0, mostDownloading = 0;
    const bool done = drive->waitUntil([&] {
        mostInFlight = std::max(mostInFlight, quorvane::net::ImageRequest::InFlight());
        mostDownloading = std::max(mostDownloading, quorvane::net::ImageRequest::Downloading());
        return InstalledAppsPlugin::fetched() && quorvane::net::ImageRequest::InFlight() == 0;
    });
    counting = false;
    counter.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(InstalledAppsPlugin::PackagesToCheck().size(), 20u);
    EXPECT_EQ(mostInFlight, 20u);
    EXPECT_EQ(mostDownloading, 3u);
    EXPECT_LE(most - before, 4) << "downloads run on a few threads";
    EXPECT_EQ(std::ranges::count_if(server.requests(),
                                    [](const auto& request) { return request.path.starts_with("/network_games/"); }),
              20);
}

} // namespace
