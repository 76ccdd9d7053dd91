/*
 * Covers the debug console from its panel tables to its on-screen aids. Plain tests check the pure
 * parts: the order of sections, panels made on demand, screenshot names, masked player records and
 * the autopilot's heat map. Fixtures built on the engine test drive frames and time for the
 * message overlay, the HUD page, the speed button and the QA client. The displays, the autopilot's
 * action and the QA client are reached through statics, so setup goes through those as well.
 */
#include "debug/Aids.h"
#include "debug/AutoPilot.h"
#include "debug/Displays.h"
#include "debug/Pages.h"
#include "debug/Panel.h"
#include "debug/Panels.h"
#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/net/Http.h"
#include "engine/scene/Camera.h"
#include "support/EngineTest.h"

#include <mutex>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace debugconsole;

namespace {

// Flattens the sections into one list of category and member, so a single comparison covers the
// order of the sections and of the entries inside them.
std::vector<std::string> order(const Panel& panel) {
    std::vector<std::string> members;
    for (const Section& section : sections(panel))
        for (const Entry* entry : section.entries)
            members.push_back(section.category + ":" + entry->member);
    return members;
}

TEST(ConsolePanels, SectionsGoByTheirLowestPriorityAndTiesKeepTheTablesOrder) {
    Panel panel("P");
    const auto add = [&](std::string member, std::string category, int sort) {
        panel.entries.push_back(button(std::move(member), std::move(category), "", sort, {}));
    };
    // The lowest priorities are -1 for Head, 0 for the unnamed category, 100 for Game and 1200 for
    // Ads, which gives the order of the sections. Inside Ads, Ads0 moves ahead of Ads1 with 1200
    // against 1201, while Ads1 and Ads2 tie and stay as added.
    add("Ads1", "Ads", 1201);
    add("Back", "Head", -1);
    add("Ads0", "Ads", 1200);
    add("Ads2", "Ads", 1201);
    add("Grant", "Game", 100);
    add("Complete", "Game", 105);
    add("Hint", "Game", 100);
    add("General", "", 0);
    EXPECT_EQ(order(panel), (std::vector<std::string>{"Head:Back", ":General", "Game:Grant", "Game:Hint",
                                                      "Game:Complete", "Ads:Ads0", "Ads:Ads1", "Ads:Ads2"}));
}

TEST(ConsolePanels, OnePanelANameMadeOnFirstUseAndNoticesReachOnlyAMadeOne) {
    int built = 0;
    registerPanel("Once", [&](Panel& panel) {
        ++built;
        panel.entries.push_back(text("Value", "", "value", 0, [] { return "1"; }));
    });
    std::vector<std::string> heard;
    // A notice to a panel not made yet must not make it. The existing call then only looks, where
    // instance would build the panel.
    notifyPropertyChanged("Once", "Value");
    EXPECT_EQ(existing("Once"), nullptr);
    Panel* panel = instance("Once");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(instance("Once"), panel);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(instance("Never registered"), nullptr);
    Object listener;
    // The listener joins after the first notice, and hears the second alone.
    panel->PropertyChanged.connect(&listener, [&](const std::string& name) { heard.push_back(name); });
    notifyPropertyChanged("Once", "Value");
    EXPECT_EQ(heard, std::vector<std::string>{"Value"});
}

TEST(ConsolePages, ScreenshotsAreNamedByTheTwelveHourClock) {
    // Hour 15 becomes 03 with PM. In the second case midnight becomes 12 with AM, not 00.
    EXPECT_EQ(DebugConsoleInstantiator::screenshotName("quillrush", DateTime(2024, 1, 5, 15, 4, 5)),
              "Screenshot--quillrush-2024-01-05_03-04-05-PM.png");
    EXPECT_EQ(DebugConsoleInstantiator::screenshotName("g", DateTime(2024, 12, 31, 0, 0, 9)),
              "Screenshot--g-2024-12-31_12-00-09-AM.png");
}

TEST(ConsolePages, TheDragThresholdGrowsOnlyOnDenseScreens) {
    // The expected values follow threshold times dpi over 160, cut to a whole number and never
    // below the threshold: 10 at 480 dpi gives 30, 7 at 240 gives 10.5 and so 10, and 10 at 120
    // would give 7.5 but stays 10.
    const struct {
        int threshold;
        float dpi;
        int expected;
    } cases[] = {{10, 120, 10}, {10, 160, 10}, {10, 480, 30}, {7, 240, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(DebugConsoleInstantiator::dragThresholdFor(c.threshold, c.dpi), c.expected) << c.dpi;
}

TEST(ConsolePages, ThePlayersRecordPageMasksTokensAtEveryDepth) {
    // The tokens sit at the top, inside a record and inside a list within that record, so masking
    // the outer keys alone would not pass.
    const Json user = Json::parse(R"({"id": "p1", "credits": "12", "fb_access_token": "EAAB-secret",
        "properties": {"name": "Ann", "fb_access_token": "EAAB-deeper", "list": [{"purchaseToken": "tok"}]},
        "missing": null})");
    const auto entries = DebugConsoleInstantiator::PopulatePlayerAllInfoDict(user);
    std::string page;
    for (const auto& [key, value] : entries)
        page += key + ": " + value + "\n";
    EXPECT_EQ(page.find("secret"), std::string::npos) << page;
    EXPECT_EQ(page.find("deeper"), std::string::npos) << page;
    // The quotes matter: a bare tok would also match the key names that are meant to stay on the
    // page.
    EXPECT_EQ(page.find("\"tok\""), std::string::npos) << page;
    EXPECT_NE(page.find("fb_access_token: (hidden)"), std::string::npos) << page;
    EXPECT_NE(page.find("Ann"), std::string::npos);
    EXPECT_NE(page.find("credits: 12"), std::string::npos);
    EXPECT_EQ(page.find("missing"), std::string::npos) << "absent values are left out";
    EXPECT_NE(page.find("properties\n: {"), std::string::npos) << "a record is indented JSON under its name";
}

/// The message overlay and the HUD page on a canvas of their own.
class ConsoleDisplays : public EngineTest {
protected:
    // The displays need the engine's canvas, which the base class has ready before this
    // constructor runs.
    ConsoleDisplays() { buildDisplays(canvas()); }

    DebugMessageDisplay& message() { return *DebugMessageDisplay::instance(); }
    bool shown() { return message().node().activeInTree(); }
};

TEST_F(ConsoleDisplays, AMessageFadesInStaysItsSecondsAndFadesOut) {
    DebugMessageDisplay::DisplayMessage("first", 3);
    drive->frames(1);
    EXPECT_TRUE(shown());
    EXPECT_LT(message().alpha(), 1);
    // The fade in is over by now. After 2.8 more seconds the clock is past 3 and the message is
    // still up, because the fades come on top of its three seconds; another 0.5 ends it.
    drive->wait(0.3);
    EXPECT_FLOAT_EQ(message().alpha(), 1);
    drive->wait(2.8);
    EXPECT_TRUE(shown());
    drive->wait(0.5);
    EXPECT_FALSE(shown());
}

TEST_F(ConsoleDisplays, TheLatestMessageWinsAndRestartsItsOwnTiming) {
    DebugMessageDisplay::DisplayMessage("first", 1);
    // The second message arrives while the first is still on screen, which is the case where a
    // leftover timer could hide it too early.
    drive->wait(0.1);
    DebugMessageDisplay::DisplayMessage("second", 2);
    drive->frames(1);
    EXPECT_EQ(message().textMessage->text, "second");
    EXPECT_LT(message().alpha(), 0.2f) << "the new one fades in from nothing";
    drive->wait(1.5);
    EXPECT_TRUE(shown()) << "the first message's timer no longer runs";
    drive->wait(1.0);
    EXPECT_FALSE(shown());

    DebugMessageDisplay::DisplayMessage("brief", 0);
    // The two waits together leave time for both fades.
    drive->wait(0.3);
    drive->wait(0.3);
    EXPECT_FALSE(shown()) << "no seconds: it fades out as soon as it is in";
}

TEST_F(ConsoleDisplays, TheHudPageReadsItsSourceEveryFrameUntilClosed) {
    int calls = 0;
    GVCHUDWindow::SetupHUD("Counting", [&] { return std::to_string(++calls); });
    drive->frames(3);
    GVCHUDWindow& hud = *GVCHUDWindow::instance();
    EXPECT_TRUE(hud.open());
    EXPECT_EQ(hud.title->text, "Counting");
    // The text equals the latest count, so what is shown is the last value read and not an earlier
    // one. The lower bound on the count leaves room for reads beyond the three frames.
    EXPECT_EQ(hud.nfo->text, std::to_string(calls));
    EXPECT_GE(calls, 3);
    // A second setup reuses the same window and replaces its source.
    GVCHUDWindow::SetupHUD("Other", [] { return std::string("other"); });
    drive->frames(1);
    EXPECT_EQ(hud.nfo->text, "other");
    hud.CloseWindow();
    drive->frames(1);
    EXPECT_FALSE(hud.open());
    EXPECT_TRUE(hud.nfo->text.empty());
}

TEST(ConsoleAutoPilot, HeatMapCellsAndTheirCooling) {
    HeatMap map(10, 5);
    EXPECT_EQ(map.flatIndex(0, 0), 0u);
    EXPECT_EQ(map.flatIndex(3, 2), 10u * 1 + 2);
    // A coordinate outside the map gives no index instead of wrapping into a neighbouring row.
    EXPECT_EQ(map.flatIndex(11, 2), std::nullopt);
    EXPECT_EQ(map.flatIndex(-1, 2), std::nullopt);
    // Index 12 is the cell that (3, 2) gave above.
    map.markHot(12);
    int cooldowns = 0;
    while (map.at(12) >= 122)
        map.cool(), ++cooldowns;
    // The count pins the rate of cooling: 27 steps take a hot cell below 122. The hundred steps
    // after that must stop at 0 and not go negative.
    EXPECT_EQ(cooldowns, 27);
    for (int i = 0; i < 100; ++i)
        map.cool();
    EXPECT_EQ(map.at(12), 0);
}

TEST(ConsoleAutoPilot, WithEveryCellHotTheBotStopsAfterAHundredActions) {
    AutoPilot pilot;
    pilot.heatMap = HeatMap(4, 4);
    // All 16 cells of the 4 by 4 map are hot, so no position the action offers can be accepted.
    for (std::size_t i = 0; i < 16; ++i)
        pilot.heatMap.markHot(i);
    // The action set below is static and holds this local by reference, so it has to be cleared
    // before the test returns.
    int asked = 0;
    *AutoPilot::PerformAutoPilotBotAction = [&] {
        ++asked;
        return AutoPilotPosition{8, 8};
    };
    pilot.generateFakeTouch();
    EXPECT_EQ(asked, 100);
    EXPECT_FALSE(pilot.isCool);
    // The last position asked for is kept even though no cool cell was found.
    EXPECT_FLOAT_EQ(pilot.screenX, 8);

    // On a fresh map the first answer is taken, and its cell becomes hot, which is what steers
    // later touches elsewhere.
    pilot.heatMap = HeatMap(4, 4);
    asked = 0;
    pilot.generateFakeTouch();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(pilot.isCool);
    EXPECT_EQ(pilot.heatMap.at(*pilot.heatMap.flatIndex(2, 2)), HeatMap::kHot);
    *AutoPilot::PerformAutoPilotBotAction = nullptr;
}

/// The QA client against a recorded transport.
class ConsoleQaService : public EngineTest {
protected:
    ConsoleQaService() {
        *AutoPilotRequest::host = "https://qa.test";
        // The transport can be called off the test's thread, so the list is written under the
        // lock. Only the session start gets an id as its body; other requests are answered with
        // ok.
        setHttpTransport([this](const HttpRequest& request, std::stop_token) {
            const std::lock_guard lock(mutex);
            sent.push_back(request);
            return HttpResponse{.status = 200, .body = request.url.ends_with("/session/start") ? "S-1" : "ok"};
        });
    }

    // Returns a copy made under the lock, so a test can index it while more requests arrive.
    std::vector<HttpRequest> requests() {
        const std::lock_guard lock(mutex);
        return sent;
    }

    std::mutex mutex;
    std::vector<HttpRequest> sent;
};

TEST_F(ConsoleQaService, ASessionStartsOnceAndScreenshotsGoOneACallOldestFirst) {
    int called = 0;
    AutoPilotRequest::CreateSession([&] { ++called; });
    // The first session needs a round trip, so the callback comes only after a wait. The second
    // call below gets its callback before it returns, and sends nothing.
    drive->wait(0.2);
    ASSERT_EQ(called, 1);
    EXPECT_EQ(AutoPilotRequest::SessionId(), "S-1");
    const std::string start = requests().at(0).body;
    // In a multipart body an empty line parts a field's header from its value, hence the two line
    // breaks.
    EXPECT_NE(start.find("name=\"deviceProfile\"\r\n\r\nWHITELISTED"), std::string::npos) << start;
    EXPECT_NE(start.find("SCREENSHOOTER"), std::string::npos);
    AutoPilotRequest::CreateSession([&] { ++called; });
    EXPECT_EQ(called, 2) << "a session in place answers at once";
    EXPECT_EQ(requests().size(), 1u);

    AutoPilotRequest::AddScreenshot("PNG-OLD", "m1");
    AutoPilotRequest::AddScreenshot("PNG-NEW", "m2");
    AutoPilotRequest::SendScreenshots();
    drive->wait(0.2);
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_NE(requests()[1].body.find("PNG-OLD"), std::string::npos);
    EXPECT_EQ(requests()[1].body.find("PNG-NEW"), std::string::npos);
    EXPECT_NE(requests()[1].body.find("filename=\"screenshot\"\r\nContent-Type: image/png"), std::string::npos);
    // One call sends one screenshot, so the newer one is still queued after the upload has ended.
    EXPECT_EQ(AutoPilotRequest::Queued(), 1u);
    EXPECT_FALSE(AutoPilotRequest::Uploading());
}

} // namespace

namespace {

class ConsoleAids : public EngineTest {};

TEST_F(ConsoleAids, HoldingTheSpeedButtonRunsTheGameAtTheCheatsScaleUntilReleased) {
    Node& button = canvas().addChild("Speed").place({0, 0}, {300, 300});
    button.add<Image>(kWhite);
    button.add<UIButtonEventSpeedUpTIme>();
    const Vec2 centre = pixelCenter(button);
    drive->press(centre);
    EXPECT_FLOAT_EQ(clock::scale(), *SpeedCheat::fastTimeScale);
    drive->release();
    drive->frames(3);
    EXPECT_FLOAT_EQ(clock::scale(), 1);

    // The press goes by the scale it finds: from 1 it goes to the cheat's scale, from 0 only to 1.
    clock::setScale(0);
    drive->press(centre);
    EXPECT_FLOAT_EQ(clock::scale(), 1) << "a press on a paused game only unpauses it";
    drive->release();
}

TEST_F(ConsoleAids, TheLifeStepsAreLoggedAsSwitched) {
    Node& node = canvas().addChild("Steps");
    node.add<ExecutionOrderTester>();
    drive->frames(1);
    node.setActive(false);
    drive->frames(1);
    EXPECT_TRUE(log.saw("[ExecutionOrderTester] - OnEnable"));
    EXPECT_TRUE(log.saw("[ExecutionOrderTester] - OnDisable"));
    // A frame ran while the node was active, yet no Update line came: that step is not switched on
    // here.
    EXPECT_FALSE(log.saw("[ExecutionOrderTester] - Update"));
}

} // namespace
