#include "engine/base/Log.h"
#include "services/ServicesApp.h"

#include "core/base/NotificationCenter.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/net/ImageRequest.h"
#include "services/net/JsonApiRequester.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "services/net/PageBridge.h"
#include "services/ports/PlatformPorts.h"
#include "services/reports/ErrorReporter.h"
#include "services/server/WGServerController.h"

#include <fstream>

using engine::Json;
using quorvane::net::ImageRequest;

namespace {

/// A phone whose plug-ins answer from a table; a missing answer fails as a missing plug-in does.
class ScriptedPhone : public NativePort {
public:
    Platform platform() override { return Platform::Android; }
    Json call(const std::string& className, const std::string& method, const Json&) override {
        const auto found = answers.find(className + "." + method);
        if (found == answers.end())
            throw std::runtime_error("no such plug-in");
        return found->second;
    }
    std::map<std::string, Json> answers;
};

class BridgesTest : public ServicesApp {};

TEST_F(BridgesTest, APhoneWithoutAUsableIdKeepsTheOneItWasGiven) {
    auto phone = std::make_unique<ScriptedPhone>();
    phone->answers["com.quorvane.plugins.DeviceIdPlugin.getDeviceId"] = "9774d56d682e549c";
    Port<NativePort>::install(std::move(phone));
    const std::string id = DeviceIdPlugin::GetDeviceId();
    EXPECT_TRUE(id.starts_with("uia-")) << id;
    EXPECT_EQ(id.size(), 16u);
    EXPECT_TRUE(std::ranges::all_of(id.substr(4), [](char c) { return c >= 'A' && c <= 'Z'; })) << id;
    drive->frames(1);

    restart();
    auto again = std::make_unique<ScriptedPhone>();
    again->answers["com.quorvane.plugins.DeviceIdPlugin.getDeviceId"] = "";
    Port<NativePort>::install(std::move(again));
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), id);
}

TEST_F(BridgesTest, AFailingPlugInGivesItsDefaultNeverItsError) {
    auto phone = std::make_unique<ScriptedPhone>();
    phone->answers["com.quorvane.plugins.DeviceIdPlugin.getDeviceId"] = "abc";
    phone->answers["com.quorvane.plugins.GoogleAnalyticsPlugin.getPlayStoreURL"] =
        "https://store/app?referrer=utm_source%3Dnewsletter%26utm_medium%3Demail";
    Port<NativePort>::install(std::move(phone));
    EXPECT_EQ(DeviceIdPlugin::GetDeviceId(), "an-abc");
    EXPECT_EQ(DeviceIdPlugin::GetGoogleAdId(), "NA");
    EXPECT_EQ(DeviceIdPlugin::GetClientVersion(), "1.0");
    EXPECT_EQ(GoogleAnalyticsPlugin::UtmSource(), "newsletter");
    EXPECT_EQ(DeviceProperties::LocaleFromDevice(), "en-US");
}

class ImageTest : public BridgesTest {
protected:
    ImageTest() {
        server.setScript([this](const Loopback::Request& request) {
            if (request.path == "/icon.gif")
                return Loopback::Reply{200, "GIF89a....", "image/gif"};
            return Loopback::Reply{200, png, "image/png"};
        });
    }
    /// Asks for the image, and says what came back once the request is over.
    std::pair<bool, bool> fetch(const std::string& path, const std::string& name, bool save = true) {
        bool done = false, failed = false, ended = false;
        ImageRequest::Start(server.url() + path, name,
                            {.imgComplete =
                                 [&](const std::string&, engine::Sprite image) {
                                     done = static_cast<bool>(image);
                                     ended = true;
                                 },
                             .imgError = [&] { failed = ended = true; },
                             .save = save});
        drive->waitUntil([&] { return ended; });
        return {done, failed};
    }

    /// The smallest PNG: one white pixel.
    static std::string whitePixel() {
        static constexpr unsigned char kBytes[] = {
            137, 80, 78, 71, 13,  10, 26,  10,  0,   0,   0,   13, 73, 72, 68, 82, 0,  0,  0,   1,   0,  0,   0,
            1,   8,  2,  0,  0,   0,  144, 119, 83,  222, 0,   0,  0,  12, 73, 68, 65, 84, 120, 156, 99, 248, 255,
            255, 63, 0,  5,  254, 2,  254, 13,  239, 70,  184, 0,  0,  0,  0,  73, 69, 78, 68,  174, 66, 96,  130};
        return std::string(reinterpret_cast<const char*>(kBytes), sizeof kBytes);
    }
    const std::string png = whitePixel();
};

TEST_F(ImageTest, OnlyABareFileNameBecomesPartOfTheCache) {
    for (const std::string name : {"../escaped.png", "/tmp/escaped.png", "sub/escaped.png", "..", "", "a\\b.png"}) {
        EXPECT_EQ(fetch("/icon.png", name), std::pair(false, true)) << name;
        EXPECT_FALSE(ImageRequest::ImageInLocal(name)) << name;
    }
    EXPECT_FALSE(engine::fileExists(engine::dataFolder() / "escaped.png"));
    EXPECT_TRUE(server.requests().empty());

    EXPECT_EQ(fetch("/icon.png", "networkgameiconicon.png"), std::pair(true, false));
    EXPECT_TRUE(ImageRequest::ImageInLocal("networkgameiconicon.png"));
    EXPECT_EQ(fetch("/icon.png", "networkgameiconicon.png"), std::pair(true, false));
    EXPECT_EQ(server.requests().size(), 1u) << "the second one came from the cache";
}

TEST_F(ImageTest, AFailedCacheWriteStillHandsTheImageOver) {
    std::ofstream(engine::dataFolder() / "scrapbooks") << "a file where the cache folder goes";
    EXPECT_EQ(fetch("/icon.png", "icon.png"), std::pair(true, false));
    EXPECT_FALSE(ImageRequest::ImageInLocal("icon.png"));
}

TEST_F(ImageTest, WhatIsNeitherPngNorJpegFails) {
    EXPECT_EQ(fetch("/icon.gif", "icon.gif"), std::pair(false, true));
    EXPECT_FALSE(ImageRequest::ImageInLocal("icon.gif"));
    EXPECT_EQ(fetch("/icon.png", "unsaved.png", false), std::pair(true, false));
    EXPECT_FALSE(ImageRequest::ImageInLocal("unsaved.png"));
}

TEST_F(BridgesTest, AFailedErrorReportIsNotReportedInTurn) {
    server.setScript([](const Loopback::Request&) { return Loopback::Reply{500}; });
    boot();
    engine::createNode("Errors").add<ErrorReporter>();
    drive->frames(2);
    engine::logError("the board fell apart");
    drive->frames(30);
    const std::vector<Loopback::Request> reports = sentTo(ErrorReporter::kPath);
    ASSERT_EQ(reports.size(), 1u);
    const Json body = engine::parseJson(reports[0].body).value_or(Json());
    EXPECT_NE(engine::toText(body["errorLog"][0]["exception"]).find("the board fell apart"), std::string::npos);
    EXPECT_EQ(engine::prefs().getInt("engine_crashed"), 1);
}

TEST_F(BridgesTest, TheWordServerEscapesTheWordAndFiltersItsReplies) {
    server.setScript([](const Loopback::Request& request) {
        if (request.path.find("/definitions/") != std::string::npos)
            return Loopback::Reply{200, R"({"success":false,"definition":{"lookup":"X"}})"};
        return Loopback::Reply{200, R"({"message":"Sorry, no more chapters","chapters":[1]})"};
    });
    boot();
    int successes = 0, failures = 0, endsOfContent = 0;
    engine::Node& holder = engine::createNode("Words");
    WGServerController& words = holder.add<WGServerController>();
    NotificationCenter::Observe(&words, "NoMoreLevels", [&] { ++endsOfContent; });
    words.GetWordDefinition(
        "a/b?c", [&](const Json&) { ++successes; }, [&](const Json&) { ++failures; });
    words.GetLevelDataForChapter(3);
    ASSERT_TRUE(drive->waitUntil([&] { return failures == 1 && endsOfContent == 1; }));
    EXPECT_EQ(successes, 0);
    // The server decodes the path: unescaped, the word would have lost its "?c" to the query.
    EXPECT_EQ(sentTo("/api/word/definitions/a/b?c").size(), 1u);
}

TEST_F(BridgesTest, TheProbeAsksTheGamesOwnServer) {
    boot();
    engine::createNode("Probe").add<NetworkConnectivityPinger>();
    ASSERT_TRUE(drive->waitUntil([&] { return NetworkConnectivityPinger::Connected(); }));
    EXPECT_EQ(sentTo("/").size(), 1u);

    std::string closed;
    {
        const Loopback gone;
        closed = gone.url();
    }
    restart();
    bootAt(closed);
    std::optional<bool> answer;
    engine::createNode("Probe").add<NetworkConnectivityPinger>().probeNow([&](bool up) { answer = up; });
    ASSERT_TRUE(drive->waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(NetworkConnectivityPinger::Connected());
}

/// A page that keeps what it is asked.
class RecordingPage : public PagePort {
public:
    bool hosted() override { return true; }
    void call(const std::string& function, const std::vector<std::string>& arguments) override {
        calls.emplace_back(function, arguments);
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> calls;
};

class CountingBridge : public PagePurchaseBridge {
public:
    void OnPurchaseResponse(const std::string& result) override { results.push_back(result); }
    std::vector<std::string> results;
};

TEST_F(BridgesTest, ThePageAnswersEachRequestByItsHostsName) {
    auto page = std::make_unique<RecordingPage>();
    RecordingPage& calls = *page;
    Port<PagePort>::install(std::move(page));
    quorvane::net::JsonApiRequester requester("https://game.test", false);
    std::map<std::string, Json> replies;
    const auto keep = [&](const std::string& url, const Json& reply) { replies[url] = reply; };
    requester.DoPost("/one", {{"n", 1}}, keep);
    quorvane::net::JsonApiRequester other("https://game.test", false);
    other.DoPost("/two", {{"n", 2}}, keep);
    drive->frames(2);
    ASSERT_EQ(calls.calls.size(), 2u);
    const std::string first = calls.calls[0].second.at(3), second = calls.calls[1].second.at(3);
    EXPECT_NE(first, second);
    EXPECT_EQ(calls.calls[0].second.at(2), R"({"n":1})");
    PageBridge::Receive(R"({"to":"two"})", engine::findNode(second)->get<NetworkThreadingHandler>());
    PageBridge::Receive(R"({"to":"one"})", engine::findNode(first)->get<NetworkThreadingHandler>());
    drive->frames(2);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies["https://game.test/one"], Json({{"to", "one"}}));
    EXPECT_EQ(replies["https://game.test/two"], Json({{"to", "two"}}));

    auto bridge = std::make_shared<CountingBridge>();
    PageBridge::Purchase("coins_1", bridge);
    PageBridge::Consume("bought");
    PageBridge::Consume("bought");
    EXPECT_EQ(bridge->results, std::vector<std::string>{"bought"});
}

} // namespace
