/*
 * Exercises posting by name to observers that are tied to nodes. Most tests register observers
 * that append their names to one shared record, post, and compare the record, so both the order
 * and the number of calls are checked. The rest cover what happens when observers come, go or
 * throw around a post, and which centre remains after a scene load.
 */
#include "core/base/NotificationCenter.h"
#include "support/EngineTest.h"

#include <memory>
#include <nlohmann/json.hpp>

using namespace std::string_literals;

namespace {

class NotificationCenterTest : public EngineTest {
protected:
    /// An observer on a node of its own, which writes its name into the record when called.
    engine::Node& observer(const std::string& name, const std::string& notification = "Ping") {
        engine::Node& node = engine::createNode(name);
        // The name is captured by value, since the handler runs long after this call has returned;
        // the record is reached through the fixture.
        NotificationCenter::Observe(&node, notification, [this, name] { calls.push_back(name); });
        return node;
    }

    std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderAndOncePerObserver) {
    observer("first");
    engine::Node& second = observer("second");
    observer("third");
    // A second registration by the same node for the same name must add nothing: "second again"
    // never reaches the record.
    NotificationCenter::Observe(&second, "Ping", [this] { calls.push_back("second again"); });

    NotificationCenter::Post("Ping");

    EXPECT_EQ(calls, (std::vector{"first"s, "second"s, "third"s}));
}

TEST_F(NotificationCenterTest, ChangesDuringDeliveryFollowTheListAsItStands) {
    engine::Node& first = engine::createNode("first");
    engine::Node& late = engine::createNode("late");
    // The list starts as first, skipped, last. In its own call, first takes itself out and adds
    // late, which leaves skipped, last, late. Delivery then goes on to the second position, now
    // held by last, so skipped is missed in this round while late is still reached.
    NotificationCenter::Observe(&first, "Ping", [&] {
        calls.push_back("first");
        NotificationCenter::StopObserving(&first, "Ping");
        NotificationCenter::Observe(&late, "Ping", [this] { calls.push_back("late"); });
    });
    observer("skipped");
    observer("last");

    NotificationCenter::Post("Ping");
    EXPECT_EQ(calls, (std::vector{"first"s, "last"s, "late"s}));

    // With first gone from the list, nothing shifts in the second round, and skipped gets its
    // call.
    calls.clear();
    NotificationCenter::Post("Ping");
    EXPECT_EQ(calls, (std::vector{"skipped"s, "last"s, "late"s}));
}

TEST_F(NotificationCenterTest, PassesTheTableAndSkipsEndedObservers) {
    engine::Json received;
    engine::Node& listener = engine::createNode("listener");
    NotificationCenter::Observe(&listener, "Data",
                                [&](const Notification& notification) { received = notification.data; });
    engine::Node& gone = observer("gone", "Data");
    gone.destroy();
    // The frame lets the destruction take effect before the post.
    drive->frames(1);

    NotificationCenter::Post("Data", nullptr, engine::Json{{"coins", 5}});

    EXPECT_EQ(received, (engine::Json{{"coins", 5}}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ObserversThatEndedLetGoOfTheirHandlersWhenAnotherArrivesUnposted) {
    // As with a price display that each level builds for a notification that is seldom posted.
    const auto captured = std::make_shared<int>(0);
    for (int level = 0; level < 3; ++level) {
        engine::Node& display = engine::createNode("display");
        NotificationCenter::Observe(&display, "Seldom", [captured] {});
        display.destroy();
        drive->frames(1);
    }
    observer("next", "Seldom");

    // Each handler holds its own copy of the pointer, so three handlers still held would make the
    // count 4. Only the test's own copy may be left, and that before anything has been posted:
    // registering "next" is what has to clear them out.
    EXPECT_EQ(captured.use_count(), 1) << "the ended observers' handlers are still held";
    NotificationCenter::Post("Seldom");
    EXPECT_EQ(calls, std::vector{"next"s});
}

TEST_F(NotificationCenterTest, AThrowingObserverDoesNotStopTheOthers) {
    engine::Node& thrower = engine::createNode("thrower");
    NotificationCenter::Observe(&thrower, "Ping", [] { throw std::runtime_error("broken handler"); });
    observer("after");

    NotificationCenter::Post("Ping");

    EXPECT_EQ(calls, std::vector{"after"s});
    EXPECT_TRUE(log.saw("broken handler"));
}

TEST_F(NotificationCenterTest, TheDefaultCentreSurvivesScenesAndOthersEndThemselves) {
    // The scene brings a centre of its own, which must give way to the default one made before the
    // load.
    engine::registerScene(0, "Scene", [](engine::Node& scene) { scene.addChild("Stray").add<NotificationCenter>(); });
    NotificationCenter* center = NotificationCenter::DefaultCenter();
    // Without persist() the observer's node would go with the old scene, and the last check would
    // find no call.
    observer("kept").persist();

    engine::loadScene(0);
    drive->frames(2);

    EXPECT_EQ(NotificationCenter::DefaultCenter(), center);
    EXPECT_EQ(engine::findComponents<NotificationCenter>().size(), 1u);
    NotificationCenter::Post("Ping");
    EXPECT_EQ(calls, std::vector{"kept"s});
}

} // namespace
