/*
 * Plays the game against a small HTTP server run by the test itself, to see what the server's
 * replies do to the screen and the player. Each test gives LoopbackServer a function from the
 * flush's number to a piece of JSON, which is merged into an ordinary reply; start then points the
 * game at that server and waits until a flush has been answered. Replies are made on the server's
 * thread while the test runs on its own, so what both touch is locked or atomic. The flush numbers
 * in the tests depend on how many flushes start uses up, so changing start shifts them.
 */
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "engine/host/System.h"
#include "engine/values/Json.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "support/PlayTest.h"
#include "ui/windows/WGWindowManager.h"

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

using namespace engine;

namespace {

/// A server on this machine's loopback that speaks for the player's data, the promotions and nothing else. What it
/// answers to a flush can change between flushes.
class LoopbackServer {
public:
    using Flush = std::function<Json(int flushNumber)>;

    // Routes, error handler and logger are all set before the listening thread starts, so none of
    // them changes while requests are being served.
    explicit LoopbackServer(Flush flush, Json promos = Json::array()) : flush(std::move(flush)) {
        server.Post("/api/users", [this](const httplib::Request&, httplib::Response& response) { answer(response); });
        server.Put(R"(/api/users/.*)",
                   [this](const httplib::Request&, httplib::Response& response) { answer(response); });
        server.Get("/api/network_games", [promos](const httplib::Request&, httplib::Response& response) {
            response.set_content(writeJson({{"network_games", Json::array()}, {"network_promos", promos}}),
                                 "application/json");
        });
        // A path without a route would end as 404. Turning that into a plain success with no
        // events keeps the game's other calls from failing and disturbing the test.
        server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            response.status = 200;
            response.set_content(writeJson({{"success", true}, {"game_events", Json::array()}}), "application/json");
        });
        // Runs on the server's side once a request is answered, hence the lock. The params come
        // already decoded and sorted by name, so a query is written as lang=es_la&version=0 in
        // whatever order the game sent it.
        server.set_logger([this](const httplib::Request& request, const httplib::Response&) {
            const std::scoped_lock held(lock);
            std::string query;
            for (const auto& [name, value] : request.params)
                query += (query.empty() ? "?" : "&") + name + "=" + value;
            asked.push_back(request.method + " " + request.path + query);
        });
        // Binding comes before the thread starts, so the port is known as soon as the constructor
        // returns and url() can be used.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Without this wait the game could call before anyone listens, and the destructor could
        // ask a server to stop that is not yet running, then wait in join.
        while (!server.is_running())
            std::this_thread::yield();
    }
    // stop makes the listening call return, and join waits for that. The thread has to be joined
    // here, as destroying a running std::thread ends the program.
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    int flushes() const { return count; }
    /// Each request's method, path and query, in the order they came.
    std::vector<std::string> requests() {
        const std::scoped_lock held(lock);
        return asked;
    }

private:
    // Holds the lock while the test's function runs, so flushes are numbered one at a time, from
    // 1. That function must not call requests(), which takes the same lock; flushes() is fine.
    void answer(httplib::Response& response) {
        const std::scoped_lock held(lock);
        Json reply = {{"meta", {{"versions", Json::object()}}},
                      {"data", Json::object()},
                      {"user", {{"id", "loopback-player"}}},
                      {"srv_time", static_cast<double>(DateTime::utcNow().unixSeconds())}};
        // A merge patch joins objects and replaces arrays, so {"user": {"awards": [...]}} adds the
        // awards and leaves the user's id in place. An empty object changes nothing.
        reply.merge_patch(flush(++count));
        response.set_content(writeJson(reply), "application/json");
    }

    Flush flush;
    httplib::Server server;
    std::thread thread;
    std::mutex lock;
    std::vector<std::string> asked;
    // Atomic because flushes() reads it from the test's thread without the lock.
    std::atomic<int> count = 0;
    int port = 0;
};

constexpr const char* kStoreUrl = "https://store.example/quillrush";

// Goes into the reply's data object. The version may be followed by "force", as in "9.0 force",
// for a prompt that cannot be closed.
Json updateKnob(const std::string& versionCode) {
    return {{"data",
             {{"knobs", {{"update_prompt", {{"android_version_code", versionCode}, {"android_url", kStoreUrl}}}}}}}};
}

class ShellServerPlay : public PlayTest {
protected:
    /// A new player, who has come that far when the level is given.
    void start(LoopbackServer& server, std::optional<int> playerLevel = 5) {
        // The address must be set before launch, as the game is started with these options.
        options.server = server.url();
        launch();
        if (playerLevel) {
            App::Player()->setLevel(*playerLevel);
            App::Player()->SaveState();
            relaunch();
        }
        // Taken after the relaunch, so the wait ends with a new flush and not with one from the
        // run before. The count goes up before the reply is sent, and the further second lets the
        // game receive it and act on it.
        const int answered = server.flushes();
        drive->waitUntil([&] { return server.flushes() > answered; });
        drive->wait(1);
    }
};

TEST_F(ShellServerPlay, TwoAwardsComeOneAfterTheOther) {
    LoopbackServer server([](int flush) {
        // The awards come with the first reply only, so a later flush does not hand them out
        // again.
        if (flush > 1)
            return Json::object();
        return Json{{"user",
                     {{"awards",
                       {{{"id", "first"}, {"kind", "credits"}, {"amount", 100}},
                        {{"id", "second"}, {"kind", "credits"}, {"amount", 50}}}}}}};
    });
    start(server);
    // Read while the first award is on screen but not collected. The coins come with each COLLECT:
    // 100 more, then 150 more in all.
    const Decimal before = App::Player()->credits();
    ASSERT_TRUE(sees("100 coins")) << describe();

    tap("COLLECT");
    drive->wait(1);
    EXPECT_EQ(App::Player()->credits(), before + 100);
    ASSERT_TRUE(sees("50 coins"));

    tap("COLLECT");
    drive->wait(2);
    EXPECT_EQ(App::Player()->credits(), before + 150);
    EXPECT_FALSE(sees("coins!"));
}

TEST_F(ShellServerPlay, ALevelAwardRestartsTheLevelAndLeavesTheNextAwardForLater) {
    LoopbackServer server([](int flush) {
        // The third flush is meant to come once the level is open, since start has used up the
        // earlier ones. It brings two awards at once, a level and coins.
        if (flush != 3)
            return Json::object();
        return Json{{"user",
                     {{"awards",
                       {{{"id", "level"}, {"kind", "level"}, {"amount", 8}},
                        {{"id", "coins"}, {"kind", "credits"}, {"amount", 30}}}}}}};
    });
    start(server);
    tap("Play");
    ASSERT_TRUE(drive->waitUntil([&] { return sees("Your level progress has been changed!"); })) << describe();

    tap("OK");
    drive->wait(3);
    EXPECT_EQ(App::Player()->level(), 8);
    EXPECT_TRUE(sees("Level 8"));
    EXPECT_FALSE(sees("30 coins"));

    // The level award restarts the board, and the second award does not follow by itself; coming
    // back from a pause brings it up.
    drive->pause();
    drive->resume();
    drive->wait(1);
    EXPECT_TRUE(sees("30 coins"));
}

/// Ads whose videos start at once and are watched to the end when the test says so.
class VideoAds : public AdsPort {
public:
    // True tells the caller that a video is running. Nothing ends it by itself: the test does that
    // by emitting onVideoAdWatched.
    bool showIncentivizedVideo(HeyZapAdTag tag) override {
        started = tag;
        return true;
    }
    std::optional<HeyZapAdTag> started;
};

TEST_F(ShellServerPlay, AWatchedVideoPaysItsCoinsAndOffersAnother) {
    LoopbackServer server([](int) { return Json::object(); });
    start(server);
    auto owned = std::make_unique<VideoAds>();
    // The reference is taken before the port becomes the owner, so the test can still see which
    // video was asked for and end it. It holds as long as the port keeps this object.
    VideoAds& ads = *owned;
    Port<AdsPort>::install(std::move(owned));
    // Opened directly with a tag, and the same tag must reach the ads when the video starts.
    WGWindowManager::Instance()->ShowWidgetMonolith<WGFreeHintPopup>()->InitWithTag(HeyZapAdTag::rewarded_popup_auto);
    drive->wait(1);
    const Decimal before = App::Player()->credits();

    tap("WATCH VIDEO");
    ASSERT_TRUE(drive->waitUntil([&] { return ads.started.has_value(); })) << describe();
    EXPECT_EQ(*ads.started, HeyZapAdTag::rewarded_popup_auto);
    ads.onVideoAdWatched.emit(true);
    drive->frames(2);
    tap("Collect");
    // The coins' flight and count take a little over four seconds.
    drive->wait(5);

    EXPECT_EQ(App::Player()->credits(), before + 25);
    EXPECT_TRUE(sees("WATCH VIDEO"));
}

TEST_F(ShellServerPlay, AForcedUpdateCannotBeClosedAndComesBack) {
    // The first two flushes name a version that calls for no prompt, so the game starts
    // undisturbed; from the third on, the update is forced.
    LoopbackServer server([](int flush) { return updateKnob(flush <= 2 ? "1.0" : "9.0 force"); });
    start(server);
    EXPECT_FALSE(showing("WGUpdatePromptPopup"));

    tap("Play");
    drive->wait(3);
    ASSERT_TRUE(showing("WGUpdatePromptPopup")) << describe();
    EXPECT_FALSE(find("Close"));
    tap("UPDATE");
    drive->wait(1);
    // Going to the store does not count as updating, so the prompt stays up after the page was
    // opened.
    EXPECT_TRUE(showing("WGUpdatePromptPopup"));
    EXPECT_NE(std::ranges::find(system::openedUrls(), kStoreUrl), system::openedUrls().end());

    relaunch();
    drive->waitUntil([&] { return showing("WGUpdatePromptPopup"); });
    EXPECT_TRUE(showing("WGUpdatePromptPopup"));
}

TEST_F(ShellServerPlay, AProfileStartedWithoutAServerOnlyRecordsTheFirstVersionItHears) {
    // The first run has no server, so the profile exists before it has heard of a version. The
    // first one it hears, 1.1, is then taken as the starting point without a prompt; 1.2 differs
    // from it and brings the prompt up.
    launch();
    drive->wait(3);
    LoopbackServer server([](int flush) { return updateKnob(flush <= 1 ? "1.1" : "1.2"); });
    options.server = server.url();
    relaunch();
    drive->waitUntil([&] { return server.flushes() > 0; });
    drive->wait(1);
    EXPECT_FALSE(showing("WGUpdatePromptPopup")) << describe();

    tap("Play");
    drive->wait(3);
    EXPECT_TRUE(showing("WGUpdatePromptPopup")) << describe();
}

TEST_F(ShellServerPlay, TheWordSearchAsksTheWordServerForItsWorldsOnce) {
    LoopbackServer server([](int) { return Json::object(); });
    options.locale = "es-MX";
    options.game = "Seekrush";
    // No level is given, so the game is launched once and not restarted, which would let it ask a
    // second time.
    start(server, std::nullopt);
    drive->wait(3);
    const std::vector<std::string> asked = server.requests();
    // The count is of whole lines, so method, path and query must all match. The locale es-MX has
    // to arrive as es_la.
    EXPECT_EQ(std::ranges::count(asked, "GET /api/word/worlds/?lang=es_la&version=0"), 1)
        << testing::PrintToString(asked);
}

TEST_F(ShellServerPlay, TheGameOfTheWeekIsOfferedOnceADay) {
    // The package name has a space at each end on purpose: the player's record further down is
    // looked up without them, so they have to be trimmed on the way.
    const Json promos = {{{"package_name", " com.example.otherwords "},
                          {"name", "Other Words"},
                          {"asset", "otherwords.png"},
                          {"include_purchasers", true}}};
    LoopbackServer server([](int) { return Json::object(); }, promos);
    // The promotion waits for the player level that the ads' knob gives it, 12 by default.
    start(server, 12);
    ASSERT_TRUE(showing("GameOfTheWeekWindowWidget")) << describe();
    EXPECT_TRUE(sees("Other Words"));

    tap("INSTALL");
    drive->wait(1);
    EXPECT_FALSE(showing("GameOfTheWeekWindowWidget"));
    EXPECT_EQ(App::Player()->networkPromo().at("com.example.otherwords"), "NON_INSTALLED");

    // Started again at once, with the server still sending the same promotion, the game must
    // remember that it has been offered.
    relaunch();
    drive->wait(3);
    EXPECT_FALSE(showing("GameOfTheWeekWindowWidget"));
}

TEST_F(ShellServerPlay, TheGameNeverPromotesItself) {
    const Json promos = {{{"package_name", "com.quorvane.quillrush"}, {"name", "Quillrush"}, {"asset", "q.png"}}};
    LoopbackServer server([](int) { return Json::object(); }, promos);
    start(server, std::nullopt);
    drive->wait(2);
    EXPECT_FALSE(showing("GameOfTheWeekWindowWidget"));
}

} // namespace
