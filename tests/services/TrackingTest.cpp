/*
 * Checks how TrackerManager spreads events, charges and properties over its trackers, and what the
 * service trackers, the session report, the stash and the averages make of them. A test registers
 * a RecordingTracker through add(), sends events through the manager, and reads in calls and seen
 * what got past the filters. Only the test that needs a player's coins boots the application; the
 * others work on the bare fixture or on the classes alone.
 */
#include "services/ServicesApp.h"

#include "core/device/CompanyDevices.h"
#include "core/ports/DevicePort.h"
#include "engine/storage/Resources.h"
#include "services/server/ServerHandler.h"
#include "services/tracking/EventMetrics.h"
#include "services/tracking/Events.h"
#include "services/tracking/LogStash.h"
#include "services/tracking/ServiceTrackers.h"
#include "services/tracking/TrackerManager.h"
#include "services/tracking/TrackingComponent.h"

using engine::Json;

namespace {

/// Keeps what it is handed.
class RecordingTracker : public Tracker {
public:
    void identify(const std::string& id) override { calls.push_back("identify " + id); }
    // The data comes by a reference that trackers may write to. The copy kept here therefore shows
    // the event as the trackers before this one left it.
    void trackEvent(const std::string& eventName, Json& data) override {
        calls.push_back(eventName);
        seen.push_back(data);
    }
    // This form is used for an event registered together with a property: the tracker gets that
    // one value and not the whole data.
    void trackEvent(const std::string& eventName, const std::string& property, const std::string& value) override {
        calls.push_back(eventName + " " + property + "=" + value);
    }
    void peopleProperty(const std::string& name, const std::string& value) override {
        calls.push_back("people " + name + "=" + value);
    }
    void superProperty(const std::string& name, const std::string& value) override {
        calls.push_back("super " + name + "=" + value);
    }
    void trackCharge(const std::string& quantity, const Json&) override { calls.push_back("charge " + quantity); }

    std::vector<std::string> calls;
    // Filled by the Json form of trackEvent alone, so an index here need not match the same index
    // in calls.
    std::vector<Json> seen;
};

/// A device that the build lists among the test devices.
class TesterDevice : public DevicePort {
public:
    // The id in the replaced list is the one that deviceId() returns, and this match is what makes
    // CompanyDevice() true. The two have to be changed together.
    TesterDevice() {
        engine::resources::replace("data/Company_Devices",
                                   R"({"deviceIds":[{"id":"tester-phone","description":"x"}]})");
    }
    std::string deviceId() override { return "tester-phone"; }
};

class TrackingTest : public ServicesApp {
protected:
    // The tracker is returned as well as registered, so that a test can add further names to it
    // later and read its records.
    std::shared_ptr<RecordingTracker> add(std::initializer_list<const char*> names) {
        auto tracker = std::make_shared<RecordingTracker>();
        for (const char* name : names)
            tracker->AddEvent(name);
        TrackerManager::Instance()->addTracker(tracker);
        return tracker;
    }
};

TEST_F(TrackingTest, EachTrackerHearsOnlyItsOwnNamesAndOnceMeansOnceARun) {
    auto first = add({"Level Start", "hint_used"});
    auto second = add({"hint_used"});
    // With a property named, the event gets through only if its data holds that property. The
    // first "Coins Spent" below has no source and is lost; the second arrives as "source=Hint".
    second->AddEvent("Coins Spent", "source");
    TrackerManager& manager = *TrackerManager::Instance();
    // Adding a tracker a second time must change nothing. Otherwise Trackers() would hold three
    // and first would hear each of its events twice.
    manager.addTracker(first);
    manager.track("Level Start");
    manager.trackOnce("hint_used");
    manager.trackOnce("hint_used");
    // No tracker has registered this name, so it appears in neither list.
    manager.track("Mega Hint");
    manager.track("Coins Spent", Json{{"amount", 3}});
    manager.track("Coins Spent", Json{{"amount", 3}, {"source", "Hint"}});
    EXPECT_EQ(manager.Trackers().size(), 2u);
    EXPECT_EQ(first->calls, (std::vector<std::string>{"Level Start", "hint_used"}));
    EXPECT_EQ(second->calls, (std::vector<std::string>{"hint_used", "Coins Spent source=Hint"}));
}

TEST_F(TrackingTest, ATestDeviceSendsNoEventsUntilATesterAllowsIt) {
    Port<DevicePort>::install(std::make_unique<TesterDevice>());
    ASSERT_TRUE(CompanyDevices::CompanyDevice());
    auto tracker = add({"Level Start"});
    TrackerManager& manager = *TrackerManager::Instance();
    manager.track("Level Start");
    manager.trackCharge("0.99", Json::object());
    // On a test device the event and the charge are held back while the super property still
    // passes, which leaves it as the only call.
    manager.superProperty("Bucket", "A");
    EXPECT_EQ(tracker->calls, std::vector<std::string>{"super Bucket=A"});
    EXPECT_FALSE(manager.find("Level Start"));

    // After the switch the same event goes through and find() knows it; the event that was held
    // back earlier is not sent late.
    CompanyDevices::SwitchDevice();
    manager.track("Level Start");
    EXPECT_TRUE(manager.find("Level Start"));
    EXPECT_EQ(tracker->calls.back(), "Level Start");
}

TEST_F(TrackingTest, AServerThatForbidsTrafficStopsEventsButNotCharges) {
    auto tracker = add({"Level Start"});
    ServerHandler::Instance()->OnRequestResponse("/api/users", {{"no_server_data", true}});
    TrackerManager::Instance()->track("Level Start");
    // The server's ban holds back events but lets a charge pass, unlike the test device above,
    // which holds back both.
    TrackerManager::Instance()->trackCharge("4.99", Json::object());
    EXPECT_EQ(tracker->calls, std::vector<std::string>{"charge 4.99"});
    EXPECT_FALSE(TrackerManager::Instance()->find("Level Start")) << "a player's device counts nothing";
}

TEST_F(TrackingTest, TheAnalyticsTrackerAddsTheLevelAndCoinsThatLaterTrackersSee) {
    boot();
    auto amplitude = std::make_shared<AmplitudePlugin>("", "device");
    amplitude->AddEvent("Level Start");
    // The order of adding matters here. This tracker writes the level and the coins into the
    // shared data, and only a tracker added after it can see them.
    TrackerManager::Instance()->addTracker(amplitude);
    auto later = add({"Level Start"});
    TrackerManager::Instance()->track("Level Start");
    ASSERT_EQ(later->seen.size(), 1u);
    // The coins are written as text, so they are compared with the string form of the credits.
    EXPECT_EQ(later->seen[0]["coins"], App::Player()->credits().toString());
    EXPECT_TRUE(later->seen[0].contains("level"));
    ASSERT_NE(LogStash::GetStash("Amplitude"), nullptr);
    EXPECT_EQ(LogStash::GetStash("Amplitude")->front().eventName, "Level Start");
}

TEST_F(TrackingTest, TheSessionEndSaysWhyThePlayerLeft) {
    auto tracker = add({"End Session"});
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Ads);
    // The first report uses up the intent. It says "Ads", and the second one, with no new intent
    // set, says "None".
    TrackingComponent::TrackSession(true, false);
    TrackingComponent::TrackSession(true, true);
    ASSERT_EQ(tracker->seen.size(), 2u);
    EXPECT_EQ(tracker->seen[0]["Intent"], "Ads");
    EXPECT_EQ(tracker->seen[0]["Minimize App"], true);
    // The duration is sent as text, so a number 0 would not match here.
    EXPECT_EQ(tracker->seen[0]["Session Duration"], "0");
    EXPECT_EQ(tracker->seen[1]["Intent"], "None");
    EXPECT_EQ(tracker->seen[1]["Quit Button"], true);
    EXPECT_EQ(TrackingComponent::LastIntent(), TrackingComponent::AppPauseIntent::None);
}

TEST_F(TrackingTest, TheServiceTrackersReportTheirStatus) {
    // Building the two objects is enough for them to be listed, in the order of building; neither
    // is handed to TrackerManager.
    auto amplitude = std::make_shared<AmplitudePlugin>("", "device");
    auto adjust = std::make_shared<AdjustTracking>("");
    using Status = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(PluginObserverManager::Status(PluginObserver::ObserverType::Tracker),
              (Status{{"Amplitude", "Not initialized!"},
                      {"Adjust",
                       "Plugin initialized. Event Tracking is not being used. Purchase validation not working. "}}));
    // Both report as trackers, so the list for another observer type has to stay empty.
    EXPECT_TRUE(PluginObserverManager::Status(PluginObserver::ObserverType::AdNetwork).empty());
}

TEST(LogStash, KeepsTheNewestTwentyNumberedOnAndWritesThemForTheConsole) {
    // With 21 events and room for 20, number 1 falls out. The newest stands in front, so the
    // numbers run from 21 down to 2 and the numbering does not start again.
    for (int i = 1; i <= 21; ++i)
        LogStash::Stash("Test", "event " + std::to_string(i), Json{{"name", "x"}, {"count", i}, {"list", {1, 2}}});
    // Each name has its own count, so this event gets number 1 although "Test" has reached 21.
    LogStash::Stash("Other", "alone", Json::object());
    const std::vector<TrackedEvent>& stash = *LogStash::GetStash("Test");
    ASSERT_EQ(stash.size(), 20u);
    EXPECT_EQ(stash.front().index, 21);
    EXPECT_EQ(stash.back().index, 2);
    EXPECT_EQ(LogStash::GetStash("Other")->front().index, 1);
    // Index 18 holds event 21 - 18 = 3. The text is compared exactly, including the blank that
    // follows the comma after the string value but not the one after the number.
    EXPECT_EQ(stash[18].ToString(), R"(3) [ff0000]event 3[-] with: [00ff00]{"name":"x", "count":3,"list":[1,2]}[-])");
    EXPECT_EQ(LogStash::GetStash("never"), nullptr);
}

TEST_F(TrackingTest, AnAverageGoesOnFromWhereTheLastRunLeftIt) {
    // This calculator is gone at the end of the statement, so the next one can know the 4 only
    // from what was saved under the same name. The average is then (4 + 2) / 2 = 3. Total() gives
    // 2, the number of values, and not their sum of 6.
    AverageEventCalculator("hours").Calculate(4);
    AverageEventCalculator second("hours");
    second.Calculate(2);
    EXPECT_FLOAT_EQ(second.Average(), 3);
    EXPECT_EQ(second.Total(), 2);
}

} // namespace
