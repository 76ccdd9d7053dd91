/*
 * Boots the application with components and a server that write each call into one shared
 * timeline, then checks the order, spacing and number of those calls. AppTest registers the
 * server, game and components in its constructor, and each test calls boot() before it reads the
 * timeline. Frames advance only when a test drives them, so distances between events can be
 * compared exactly. The last tests cover the choice of game and the start-ups that must fail.
 */
#include "core/app/App.h"
#include "core/app/AppLoader.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/ServerPort.h"
#include "core/ports/StartupComponents.h"
#include "engine/base/Clock.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

using WordGames::GameNames;

namespace {

/// When each hook of the start-up ran, by frame.
struct Timeline {
    std::vector<std::pair<std::string, std::int64_t>> events;

    void add(std::string what) { events.emplace_back(std::move(what), engine::clock::frame()); }
    // Gives the first occurrence. The tests dereference the result directly, so they ask only for
    // events that they expect to have run.
    std::optional<std::int64_t> frameOf(std::string_view what) const {
        for (const auto& [event, frame] : events)
            if (event == what)
                return frame;
        return std::nullopt;
    }
    // Matches the whole text, so "ads answer" does not count "ads first answer".
    int count(std::string_view what) const {
        return static_cast<int>(std::ranges::count(events, what, &std::pair<std::string, std::int64_t>::first));
    }
};

// Shared because the application creates the components through factories, and the tests hold no
// pointers to them.
engine::Static<Timeline> timeline;

// Writes its name and the hook into the timeline. The flag decides which start hook is expected: "
// init" for a component on the main thread, " start" for one off it.
class RecordingComponent : public AppComponent {
public:
    RecordingComponent(std::string gameName, std::string objectName, std::string name, bool mainThread)
        : AppComponent(std::move(gameName), std::move(objectName)), name(std::move(name)), mainThread(mainThread) {}

    bool RunInMainThread() const override { return mainThread; }
    void initializeOnMainThread() override { timeline->add(name + " init"); }
    void onStartApp() override { timeline->add(name + " start"); }
    void onInitialServerUpdate() override { timeline->add(name + " first answer"); }
    void onServerUpdate() override { timeline->add(name + " answer"); }
    void onApplicationPause(bool paused) override { timeline->add(name + (paused ? " paused" : " resumed")); }

    std::string name;
    bool mainThread;
};

// Adds no behaviour; a type of its own lets a test find this one component with GetComponent.
class TrackingComponent : public RecordingComponent {
    using RecordingComponent::RecordingComponent;
};

// Each flush request becomes an event. The first one also serves the tests as the mark of the
// first frame.
class CountingServer : public ServerPort {
public:
    void requestDataFlush() override { timeline->add("flush"); }
};

class QuietBehavior : public GameBehavior {
public:
    SceneType getSceneType() override { return SceneType::Lobby; }
};

// Scenes 0 and 1 are registered with empty builders, which is enough for the tests to switch
// between them.
void listGame(GameNames id) {
    registerGame({.id = id,
                  .makeBehavior = [] { return std::make_unique<QuietBehavior>(); },
                  .install =
                      [] {
                          engine::registerScene(0, "Lobby", [](engine::Node&) {});
                          engine::registerScene(1, "Game", [](engine::Node&) {});
                      }});
}

template <class T = RecordingComponent>
void listComponent(StartupSlot slot, std::string name, bool mainThread) {
    // The factory outlives this call, so it captures the name and flag by value.
    registerStartupComponent(slot, [name, mainThread](const AppComponentArguments& arguments) {
        return std::make_shared<T>(arguments.gameName, arguments.gameObjectName, name, mainThread);
    });
}

class AppTest : public EngineTest {
protected:
    AppTest() {
        Port<ServerPort>::install(std::make_unique<CountingServer>());
        listGame(GameNames::Quillrush);
        listComponent(StartupSlot::Purchases, "purchases", true);
        listComponent(StartupSlot::Ads, "ads", true);
        listComponent(StartupSlot::Deeplink, "deeplink", true);
        listComponent<TrackingComponent>(StartupSlot::Tracking, "tracking", true);
        listComponent(StartupSlot::UpdatePrompt, "update", false);
        listComponent(StartupSlot::UserConsent, "consent", false);
    }

    void boot() {
        // A failed ASSERT here leaves only boot(), and the calling test goes on.
        ASSERT_TRUE(bootApplication(GameNames::Quillrush));
        engine::loadScene(0);
        drive->frames(1);
    }
};

TEST_F(AppTest, AFirstStartCreatesThePlayerFromTheGamesConfiguration) {
    boot();

    ASSERT_NE(App::Player(), nullptr);
    // The 500 is Quillrush's DefaultPlayerCoins.
    EXPECT_EQ(App::Player()->credits(), engine::Decimal(500));
    EXPECT_EQ(App::Player()->level(), 1);
    EXPECT_EQ(App::Configuration()->appConfig.gamePathName, "Quillrush");
    EXPECT_NE(App::Storage(), nullptr);
    EXPECT_EQ(*WordGames::currentGame, GameNames::Quillrush);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(AppTest, ComponentsStartInTheirOrderAndMainThreadOnesThreeFramesApart) {
    boot();
    drive->frames(30);

    std::vector<std::string> order;
    for (const auto& [event, frame] : timeline->events)
        if (event.ends_with(" init") || event.ends_with(" start"))
            order.push_back(event);
    // Those off the main thread have ended before the first one on it begins, which is before the first frame.
    EXPECT_EQ(order, (std::vector<std::string>{"update start", "consent start", "purchases init", "ads init",
                                               "deeplink init", "tracking init"}));
    EXPECT_LT(*timeline->frameOf("purchases init"), *timeline->frameOf("flush"));
    // The local notifications' place is empty, and still takes its frames.
    EXPECT_EQ(*timeline->frameOf("ads init") - *timeline->frameOf("purchases init"), 6);
    // Places are three frames apart: purchases at 0, the empty one at 3, ads at 6, deeplink at 9
    // and tracking at 12.
    EXPECT_EQ(*timeline->frameOf("tracking init") - *timeline->frameOf("purchases init"), 12);
    EXPECT_NE(App::GetComponent<TrackingComponent>(), nullptr);
}

TEST_F(AppTest, TheDeferredEventsComeFortyFramesAndThreeQuartersOfASecondAfterTheFirstFrame) {
    engine::Node& listener = engine::createNode("listener");
    // The listener is made before boot() loads a scene, so it has to persist to hear the later
    // events.
    listener.persist();
    NotificationCenter::Observe(&listener, WordApp::ON_DEFERRED_READY, [] { timeline->add("deferred"); });
    WordApp::DeferredGameUIReadyEvent->connect(&listener, [] { timeline->add("ready"); });
    boot();
    drive->wait(3);

    const std::int64_t firstFrame = *timeline->frameOf("flush");
    // The first frame counts as number 1: a flush in frame 100 puts the deferred event in frame
    // 139.
    EXPECT_EQ(*timeline->frameOf("deferred") - firstFrame + 1, 40);
    // 45 frames are three quarters of a second at 60 frames a second.
    EXPECT_EQ(*timeline->frameOf("ready") - *timeline->frameOf("deferred"), 45);
    EXPECT_EQ(timeline->count("ready"), 1);
}

TEST_F(AppTest, OnlyTheFirstServerAnswerIsTheInitialOne) {
    boot();
    engine::Node& listener = engine::createNode("listener");
    NotificationCenter::Observe(&listener, WordApp::ON_SERVER_DATA_SYNC, [] { timeline->add("sync"); });

    // No frame is driven before the counts are read, so each answer has to be handled within Post.
    for (int answer = 0; answer < 3; ++answer)
        NotificationCenter::Post("OnServerResponded");

    EXPECT_EQ(timeline->count("sync"), 3);
    EXPECT_EQ(timeline->count("ads first answer"), 1);
    // The first answer calls the initial hook instead of the ordinary one, so three answers split
    // into 1 and 2.
    EXPECT_EQ(timeline->count("ads answer"), 2);
    EXPECT_EQ(timeline->count("consent first answer"), 1);
}

TEST_F(AppTest, TheFirstSceneLoadIsNotCountedButLaterOnesFlushAndAreTimed) {
    boot();
    // Booting has already flushed, so only the increase is compared.
    const int flushesAtStart = timeline->count("flush");

    // Started once for two scene loads, which is why just one loading time is expected while both
    // loads flush.
    App::StartSceneLoadingTimer();
    engine::loadScene(1);
    drive->frames(2);
    engine::loadScene(0);
    drive->frames(2);

    EXPECT_EQ(timeline->count("flush") - flushesAtStart, 2);
    EXPECT_EQ(App::GetLoadingTimes().size(), 1u);
}

TEST_F(AppTest, PausingSavesAndTellsTheComponentsAndResumingClearsTheNewMark) {
    boot();
    ASSERT_TRUE(App::Player()->isNew);
    App::Player()->AddCredits(25, "test");

    drive->pause();
    EXPECT_EQ(timeline->count("ads paused"), 1);
    drive->resume();

    EXPECT_EQ(timeline->count("ads resumed"), 1);
    EXPECT_FALSE(App::Player()->isNew);
    // No save is called explicitly, so the 525 credits after the restart, 500 and the 25 added,
    // prove that pausing wrote them.
    restart();
    listGame(GameNames::Quillrush);
    boot();
    EXPECT_EQ(App::Player()->credits(), engine::Decimal(525));
}

TEST_F(AppTest, ASecondApplicationObjectRemovesItself) {
    boot();
    // Compared by address below, so a second object that replaced the configuration would be
    // noticed even with equal values.
    AppConfigs* first = App::Configuration();

    engine::instantiate(engine::findTemplate(AppLoader::TemplatePath(GameNames::Quillrush)));
    drive->frames(2);

    EXPECT_EQ(engine::findComponents<App>().size(), 1u);
    EXPECT_EQ(App::Configuration(), first);
}

TEST_F(AppTest, AnUnlistedGameGetsTheBaseBehaviourWithAnError) {
    // The fixture lists only Quillrush, so 13 has no behaviour registered.
    App::SetGame(static_cast<GameNames>(13));
    GameBehavior* behavior = App::getBehavior();

    // typeid compares the exact type, so a derived behaviour such as QuietBehavior would fail.
    EXPECT_EQ(typeid(*behavior), typeid(GameBehavior));
    // The fallback is made once and then kept.
    EXPECT_EQ(App::getBehavior(), behavior);
    EXPECT_TRUE(log.saw("make sure a behavior object is made for the new app of 13"));
}

TEST_F(AppTest, TheSelectorNamesAGameExactly) {
    // A trailing newline, other capitals and an unknown name each fall back to Quillrush.
    const std::vector<std::pair<std::string, GameNames>> cases = {{"Pebblet", GameNames::Pebblet},
                                                                  {"Pebblet\n", GameNames::Quillrush},
                                                                  {"pebblet", GameNames::Quillrush},
                                                                  {"Nowhere", GameNames::Quillrush},
                                                                  {"Seekrush", GameNames::Seekrush}};
    for (const auto& [text, game] : cases)
        EXPECT_EQ(WordApp::GetGameEnum(text), game) << text;
}

// Derives from EngineTest directly, so no game, server or component is registered in advance. The
// damaged-configuration case lists Quillrush itself.
class AppFailureTest : public EngineTest {};

TEST_F(AppFailureTest, AMissingSelectorTemplateOrConfigurationEndsTheProgramWithAFailure) {
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"Could not load perGameConfigs/currentGame",
         [] { engine::resources::replace("perGameConfigs/currentGame", std::nullopt); }},
        {"Could not load WordApp_Pebblet", [] { engine::resources::replace("perGameConfigs/currentGame", "Pebblet"); }},
        {"configuration of Quillrush",
         [] {
             listGame(GameNames::Quillrush);
             engine::resources::replace("game/Quillrush/AppConfigs", "{ damaged");
         }},
    };
    for (const auto& [reason, breakIt] : cases) {
        // The order matters: each case starts afresh, then breaks one resource, then boots. The
        // boot gets no game as argument, so the selector resource decides it.
        restart();
        breakIt();
        EXPECT_FALSE(bootApplication()) << reason;
        drive->frames(1);
        EXPECT_TRUE(log.saw(reason)) << reason;
        EXPECT_EQ(host->exitStatus(), 1) << reason;
        EXPECT_EQ(App::Player(), nullptr) << reason;
    }
}

} // namespace
