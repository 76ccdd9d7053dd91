/*
 * Runs scenes, components, routines, tweens and signals frame by frame and checks the exact order
 * and frame in which things happen. Probe components write each hook into the fixture's trace,
 * which the tests compare with an expected list; actions hung on a hook let a test change the tree
 * in the middle of a delivery. The coroutines below report through pointers to the test's own
 * variables. Time passes only as a test steps the host, directly or through drive, at sixty frames
 * to the second, and secondsUntilDue tells how long the engine could then sleep.
 */
#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/draw/Graphic.h"
#include "engine/motion/Tween.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

using Trace = std::vector<std::string>;

/// Notes its hooks, and runs what a test hangs on them.
struct Probe : Component {
    Probe(Trace& trace, std::string name) : trace(trace), name(std::move(name)) {}

    // The hook is recorded before its action runs, so hooks that the action sets off come after it
    // in the trace.
    void note(const std::string& hook) {
        trace.push_back(name + "." + hook);
        if (actions.contains(hook))
            actions[hook]();
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onPause(bool) override { note("pause"); }
    void onQuit() override { note("quit"); }
    void onSceneLoaded(int) override { note("loaded"); }

    // Held by reference: the trace must outlive the probe, whose last hooks still write to it.
    Trace& trace;
    std::string name;
    std::map<std::string, std::function<void()>> actions;
};

// The host is closed in this destructor because its body runs before the trace member is
// destroyed. Left to the base class, closing would come after that, and the probes' disable and
// destroy hooks would write to a dead vector.
struct SceneTest : EngineTest {
    ~SceneTest() override { host->close(); }
    Probe& probe(Node& parent, const std::string& name) { return parent.addChild(name).add<Probe>(trace, name); }

    Trace trace;
};

// Never ends by itself: it counts until its owner stops it, so the counter must live as long as
// the owner can run it.
Routine countFrames(int* count) {
    for (;;) {
        co_await nextFrame();
        ++*count;
    }
}

// Notes game time, which follows the clock's scale, and not the number of frames.
Routine noteAfter(double wait, std::vector<double>* seen) {
    co_await seconds(wait);
    seen->push_back(clock::now());
}

// The wait comes first so that the exception leaves a routine that has been resumed, and not the
// call that starts it.
Routine failSoon() {
    co_await nextFrame();
    throw std::runtime_error("broken routine");
}

// Notes the frame in which each kind of wait ends. The -1 at the end must never be noted, since
// the fault of the nested routine ends this one too.
Routine timeline(Node* node, std::vector<std::int64_t>* frames) {
    co_await endOfFrame();
    frames->push_back(clock::frame());
    co_await endOfFrame();
    frames->push_back(clock::frame());
    co_await seconds(0.25f);
    frames->push_back(clock::frame());
    co_await tween(node).scale(2, 0.5f);
    frames->push_back(clock::frame());
    co_await failSoon();
    frames->push_back(-1);
}

} // namespace

TEST_F(SceneTest, ASceneIsWholeBeforeItsHooksRunInTheBuildersOrder) {
    std::size_t seenInFirstHook = 0;
    registerScene(0, "First", [&](Node& root) {
        // The action is hung on the probe after it was added, which works only because hooks are
        // held back until the builder has returned. The search then counts three probes, the
        // inactive one included.
        probe(root, "a").actions["create"] = [&] { seenInFirstHook = findComponents<Probe>(Search::All).size(); };
        probe(root, "b");
        probe(root, "asleep").node().setActive(false);
    });
    loadScene(0);
    drive->frames(1);
    EXPECT_EQ(seenInFirstHook, 3u);
    // Create and enable run as a pair for each node, then loaded for the whole scene, then start.
    // The inactive probe gets none of them.
    EXPECT_THAT(trace, ElementsAre("a.create", "a.enable", "b.create", "b.enable", "a.loaded", "b.loaded", "a.start",
                                   "b.start"));
}

TEST_F(SceneTest, ASceneThatListsItselfLaterIsBuiltStartedAndListedInThreeFramesUnderTheLastPicture) {
    const auto paintedScene = [this](Color color, bool later) {
        return [this, color, later](Node& root) {
            if (later)
                listSceneInNextFrame();
            probe(root, "scene");
            addCanvas(root, "Canvas").addChild("Paint").place({0, 0}, {200, 200}).add<Image>(Sprite::circle(), color);
        };
    };
    registerScene(0, "Heavy", paintedScene({1, 0, 0}, true));
    registerScene(1, "Light", paintedScene({0, 0, 1}, false));
    // The test draws by itself through the lambda below, because it needs the result of each draw:
    // true for a new picture, false when the last one is kept.
    drive->draws = false;
    const auto frame = [this] {
        host->step();
        return host->draw();
    };

    loadScene(0);
    EXPECT_TRUE(frame()) << "the first scene of a run has no picture to keep";
    loadScene(1);
    EXPECT_TRUE(frame()) << "a scene that does not ask is listed at once";
    trace.clear();
    loadScene(0);
    EXPECT_FALSE(frame());
    EXPECT_THAT(trace, ElementsAre("scene.disable", "scene.destroy", "scene.create", "scene.enable", "scene.loaded"))
        << "built in a frame of its own, which keeps the picture";
    EXPECT_EQ(host->secondsUntilDue(), 0) << "the frame that starts it is due at once";
    trace.clear();
    EXPECT_FALSE(frame());
    EXPECT_THAT(trace, ElementsAre("scene.start")) << "started in the next frame, which keeps the picture too";
    EXPECT_EQ(host->secondsUntilDue(), 0) << "the frame that lists it is due at once";
    EXPECT_TRUE(frame());
    // The fourth frame has nothing new to show, and after it nothing is due at once any more.
    EXPECT_FALSE(frame());
    EXPECT_GT(host->secondsUntilDue(), 0);

    // Here the heavy scene is built in one frame and replaced before the next, in which it would
    // have started. Its probe is disabled and destroyed without a start, and the one start in the
    // trace is the light scene's.
    trace.clear();
    loadScene(0);
    frame();
    loadScene(1);
    EXPECT_TRUE(frame()) << "a scene that does not ask, loaded before the other one started, is listed at once";
    EXPECT_THAT(trace, ElementsAre("scene.disable", "scene.destroy", "scene.create", "scene.enable", "scene.loaded",
                                   "scene.disable", "scene.destroy", "scene.create", "scene.enable", "scene.loaded",
                                   "scene.start"))
        << "the one that never started never starts";
}

TEST_F(SceneTest, ALookUpByTypeFollowsEveryChangeOfTheTree) {
    struct Marker : Component {};
    struct Special : Marker {};
    Node& top = treeRoot().addChild("Top");
    Node& later = treeRoot().addChild("Later");
    Node& earlier = top.addChild("Earlier");
    // Asked before there is any Marker, so that a remembered miss would show once one is attached.
    EXPECT_EQ(findComponent<Marker>(), nullptr);
    // Added as a Special but looked up as a Marker too: a search by type also finds subclasses.
    Marker& second = later.add<Special>();
    const auto first = [] { return findComponent<Marker>(); };
    const auto firstOfAll = [] { return findComponent<Marker>(Search::All); };
    EXPECT_EQ(first(), &second) << "one attached after the first look-up, as a subclass";
    EXPECT_EQ(findComponent<Special>(), &second);
    Marker& one = earlier.add<Marker>();
    EXPECT_EQ(first(), &one) << "another, earlier in the tree";
    EXPECT_EQ(findComponent<Special>(), &second);
    // Only the parent is switched off. A plain search passes over everything below an inactive
    // node, while Search::All still finds it.
    top.setActive(false);
    EXPECT_EQ(first(), &second) << "the earlier one's parent deactivated";
    EXPECT_EQ(firstOfAll(), &one);
    later.setActive(false);
    EXPECT_EQ(first(), nullptr) << "both inactive";
    top.setActive(true);
    later.setActive(true);
    // Order is parent before child: Earlier now hangs below Later, so the component on Later
    // itself comes first.
    earlier.setParent(&later);
    EXPECT_EQ(first(), &second) << "the earlier one moved after the other";
    // A doomed component is no longer found from this call on, before the frame that removes it.
    // The look-ups are repeated after that frame to show that the removal changes nothing.
    second.destroy();
    EXPECT_EQ(first(), &one) << "the first one doomed";
    drive->frames(1);
    EXPECT_EQ(first(), &one);
    later.destroy();
    EXPECT_EQ(firstOfAll(), nullptr) << "all doomed";
    drive->frames(1);
    EXPECT_EQ(findComponent<Special>(), nullptr);
}

TEST_F(SceneTest, HooksMayDestroyDeactivateAndThrow) {
    createNode("Root", [&](Node& root) {
        Probe& doomed = probe(root, "doomed");
        // The node is only marked here. It gets no enable or start, and its destroy hook comes at
        // the end of the frame, after the start of the others. There is no disable, as it was
        // never enabled.
        doomed.actions["create"] = [&doomed] { doomed.node().destroy(); };
        Probe& shy = probe(root, "shy");
        // Switching off inside the enable hook gives the disable at once, and no start follows.
        shy.actions["enable"] = [&shy] { shy.node().setActive(false); };
        // An exception from a hook is logged and goes no further: this probe is still enabled and
        // started.
        probe(root, "faulty").actions["create"] = [] { throw std::runtime_error("broken hook"); };
    });
    drive->frames(1);
    EXPECT_THAT(trace, ElementsAre("doomed.create", "shy.create", "shy.enable", "shy.disable", "faulty.create",
                                   "faulty.enable", "faulty.start", "doomed.destroy"));
    EXPECT_TRUE(log.saw("broken hook"));
}

TEST_F(SceneTest, ALoadKeepsOnlyWhatPersistsAndClosingEndsServicesLast) {
    registerScene(0, "Game", [&](Node& root) { probe(root, "scene"); });
    probe(treeRoot(), "service").node().persist();
    // A Ref does not keep its object alive. After the load it tests as false, and using it throws
    // instead of reaching freed memory.
    const Ref<Probe> stray = probe(treeRoot(), "stray");
    loadScene(0);
    drive->frames(1);
    EXPECT_FALSE(stray);
    EXPECT_THROW(stray->node(), std::logic_error);
    trace.clear();
    host->close();
    // Pause goes to everyone, then quit to everyone, and only then does the tree end, the scene
    // before the persistent service, so that a scene can still use its services while it ends.
    EXPECT_THAT(trace, ElementsAre("service.pause", "scene.pause", "service.quit", "scene.quit", "scene.disable",
                                   "scene.destroy", "service.disable", "service.destroy"));
}

namespace {

/// Notes its destruction: a class of the game's own, whose end others may notice.
struct Noted : Component {
    explicit Noted(Trace& trace) : trace(trace) {}
    // Seen from the trace, this tells when the object's destructor runs, which may be later than
    // the end of its node for the engine's own classes.
    ~Noted() override { trace.push_back("noted gone"); }
    Trace& trace;
};

// Derived from an engine class, to check that a subclass is not put off as a plain Image is.
struct NotedImage : Image {
    explicit NotedImage(Trace& trace) : trace(trace) {}
    ~NotedImage() override { trace.push_back("image gone"); }
    Trace& trace;
};

} // namespace

TEST_F(SceneTest, ADestroyedTreeEndsAtOnceAndItsMemoryGoesOverTheNextFrames) {
    // The engine's plain images hold a token, which lives as long as their memory.
    const auto token = std::make_shared<int>(0);
    std::vector<Ref<Image>> images;
    Node& tree = createNode("Tree", [&](Node& root) {
        for (int i = 0; i < 2000; ++i) {
            Image& image = root.addChild("Leaf").addChild("Image").add<Image>();
            // Each handler holds a copy of the token, so the use count falls back to 1 only when
            // the last image's memory has been freed.
            image.onMessage("hold", [token] {});
            images.emplace_back(image);
        }
        root.add<Noted>(trace);
        root.addChild("Special").add<NotedImage>(trace);
    });
    const Ref<Node> held = tree;
    drive->frames(1);
    tree.destroy();
    drive->frames(1);
    // The references end in the frame of the destruction, though the memory of the images may
    // still be there.
    EXPECT_FALSE(held);
    EXPECT_TRUE(std::ranges::none_of(images, [](const Ref<Image>& image) { return bool(image); }));
    EXPECT_THAT(trace, ElementsAre("noted gone", "image gone")) << "the game's own classes end in the same frame";
    EXPECT_LE(host->secondsUntilDue(), kFrameSeconds) << "frames come while there is memory to free";
    // The bound keeps a leak from looping forever; the check after the loop then fails.
    for (int frame = 0; frame < 100 && token.use_count() > 1; ++frame)
        drive->frames(1);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_TRUE(std::isinf(host->secondsUntilDue()));

    // Closing frees at once what is left.
    Node& other = createNode("Other");
    other.add<Image>().onMessage("hold", [token] {});
    drive->frames(1);
    other.destroy();
    drive->frames(1);
    host->close();
    EXPECT_EQ(token.use_count(), 1);
}

// Disabling the component stops none of the three. Deactivating its node ends the routine, after
// 10 frames, and refuses a new one. The repeated call and the tween go on until the node is
// destroyed: 10 + 10 frames and the one in which it is destroyed make 21.
TEST_F(SceneTest, DeferredWorkHasThreeLifetimes) {
    Component& owner = createNode("Owner").add<Component>();
    int routineFrames = 0, calls = 0;
    float tweened = 0;
    owner.start(countFrames(&routineFrames));
    owner.callEvery(0, kFrameSeconds, [&] { ++calls; });
    // From 0 to 60 in one second, linear, the value grows by one a frame and so counts the frames.
    tweenValue(&owner, 0, 60, 1, [&](float value) { tweened = value; }).ease(Ease::Linear);
    owner.setEnabled(false);
    drive->frames(10);
    owner.node().setActive(false);
    EXPECT_FALSE(owner.start(countFrames(&routineFrames)).running());
    drive->frames(10);
    owner.node().destroy();
    drive->frames(10);
    EXPECT_EQ(routineFrames, 10);
    EXPECT_EQ(calls, 21);
    EXPECT_NEAR(tweened, 21, 0.01);
}

TEST_F(SceneTest, RoutinesWakeOnTheExactFrameAndANestedFaultEndsThem) {
    Component& owner = createNode("Owner").add<Component>();
    std::vector<std::int64_t> frames;
    const RoutineHandle routine = owner.start(timeline(&owner.node(), &frames));
    drive->wait(2);
    // Two ends of frame give 1 and 2. A quarter of a second is 15 frames, so 17. The half-second
    // tween takes 30 frames counting the one it begins in, 17 to 46.
    EXPECT_THAT(frames, ElementsAre(1, 2, 17, 46));
    EXPECT_FALSE(routine.running());
    EXPECT_TRUE(log.saw("broken routine"));
}

TEST_F(SceneTest, ListenersMayLeaveDuringDeliveryAndEndWithTheirOwner) {
    Signal<> signal;
    Object first, second;
    auto third = std::make_unique<Object>();
    // The second listener is removed while the signal is being delivered and must not be called
    // any more, yet the third must not be skipped. The later emit finds no one: two have left and
    // the third's owner is gone.
    signal.connect(&first, [&] {
        trace.push_back("first");
        signal.disconnect(&first);
        signal.disconnect(&second);
    });
    signal.connect(&second, [&] { trace.push_back("second"); });
    signal.connect(third.get(), [&] { trace.push_back("third"); });
    signal.emit();
    third.reset();
    signal.emit();
    EXPECT_THAT(trace, ElementsAre("first", "third"));
}

// By default a new parent leaves the item where it is on screen, so its numbers change to make up
// for the parent's turn and scale. With Keep::Local the numbers stay and the place may change. A
// node cannot go below its own descendant.
TEST_F(SceneTest, ReparentingKeepsThePlaceOnScreenOrTheNumbers) {
    Node& turned = canvas().addChild("Turned").place(anchor::kTopLeft, {300, -200}, {400, 100});
    turned.rotation = 30;
    turned.scale = Vec2(2);
    Node& item = canvas().addChild("Item").place(anchor::kBottom, {10, 50}, {80, 40});
    const Rect before = item.worldRect();
    item.setParent(&turned);
    EXPECT_LT(glm::distance(item.worldRect().min, before.min) + glm::distance(item.worldRect().max, before.max), 1e-3);
    const Vec2 numbers = item.anchoredPosition;
    item.setParent(&canvas(), Keep::Local);
    EXPECT_EQ(item.anchoredPosition, numbers);
    EXPECT_THROW(canvas().setParent(&item), std::logic_error);
}

TEST_F(SceneTest, ASequencesChildrenReadTheirStartLateAndCompleteAtTheirOwnEnd) {
    Node& node = createNode("Mover");
    Node& gone = createNode("Gone");
    const auto mark = [&](std::string name) {
        return [this, name] { trace.push_back(name + std::to_string(clock::frame())); };
    };
    // The steps cover 0 to 0.5 and 0.5 to 1 second, so the calls fall on frames 30 and 60, and the
    // inserted one on 15. The joined tween loses its target before the first frame and never
    // completes, without holding up the rest.
    sequence(&node)
        .append(tween(node).anchoredX(100, 0.5f).onComplete(mark("out")))
        .join(tween(gone).scale(2, 0.25f).onComplete(mark("never")))
        .append(sequence(&node).append(tween(node).anchoredX(0.1f, 0.5f).ease(Ease::Linear)).appendCall(mark("back")))
        .insertCall(0.25f, mark("early"))
        .onComplete(mark("end"));
    gone.destroy();
    drive->wait(0.75);
    // Halfway from 100 to 0.1 is 50.05. Had the second tween read its start when it was built, it
    // would run from 0 and be near 0.05 here.
    EXPECT_NEAR(node.anchoredPosition.x, 50, 0.1);
    drive->wait(1);
    EXPECT_EQ(node.anchoredPosition.x, 0.1f);
    EXPECT_THAT(trace, ElementsAre("early15", "out30", "back60", "end60"));
}

TEST_F(SceneTest, TweensEndExactlyWhetherLoopedRushedOrKilled) {
    const auto twoSteps = [](Node& n) {
        return sequence(&n).append(tween(n).rotation(0, 0.1f)).append(tween(n).rotation(5, 0.1f));
    };
    // Each tween begins at 10. An even number of turns back and forth ends where it began, three
    // incremental loops add 10 each and reach 40, a punch returns to its start, and a repeated
    // sequence ends on its last step, 5.
    const std::pair<std::function<Tween(Node&)>, float> cases[] = {
        {[](Node& n) { return tween(n).rotation(730, 1).ease(Ease::OutElastic); }, 730},
        {[](Node& n) { return tween(n).rotation(20, 0.1f).loops(4, Loop::BackAndForth); }, 10},
        {[](Node& n) { return tween(n).rotation(20, 0.1f).loops(3, Loop::Incremental); }, 40},
        {[](Node& n) { return tween(n).rotation(20, 0).delay(0.5f); }, 20},
        {[](Node& n) { return tween(n).punchRotation(45, 1); }, 10},
        {[&](Node& n) { return twoSteps(n).loops(2, Loop::BackAndForth); }, 10},
        {[&](Node& n) { return twoSteps(n).loops(3); }, 5}};
    for (const auto& [make, end] : cases) {
        // At normal speed each tween ends within the wait. At 30 a single frame is half a second
        // of game time, longer than a whole 0.1 second loop. At 0 game time stands still, and only
        // the kill below finishes it.
        for (const float speed : {1.0f, 30.0f, 0.0f}) {
            Node& node = createNode("Spinner");
            node.rotation = 10;
            int completions = 0;
            clock::setScale(speed);
            make(node).onComplete([&] { ++completions; });
            drive->wait(1.1);
            // Finishing jumps to the exact end value. For a tween that has already completed it
            // must do nothing, or completions would be 2.
            killTweens(&node, Finish::Yes);
            EXPECT_EQ(node.rotation, end) << "at speed " << speed;
            EXPECT_EQ(completions, 1);
        }
    }
}

TEST_F(SceneTest, AStillStretchIsOneFrameThatKeepsEveryWaitOnTime) {
    Component& owner = createNode("Owner").add<Component>();
    std::vector<double> woke, called;
    owner.start(noteAfter(1, &woke));
    owner.callLater(2, [&] { called.push_back(clock::now()); });
    drive->frames(1);
    // The nearest wait counts: the routine's one second, less the frame that has passed, and not
    // the call's two.
    EXPECT_NEAR(host->secondsUntilDue(), 1 - kFrameSeconds, 1e-4);
    // Half as fast, the routine's second of game time takes two of the calendar.
    clock::setScale(0.5f);
    EXPECT_NEAR(host->secondsUntilDue(), 2 * (1 - kFrameSeconds), 1e-4);
    clock::setScale(1);

    // A frame that stands for a second and a half of sleep: the routine wakes in it, and the call is next.
    host->step(90);
    EXPECT_FLOAT_EQ(clock::delta(), 1.5f);
    EXPECT_EQ(clock::frame(), 91);
    ASSERT_EQ(woke.size(), 1u);
    // The wait was over at 1 second, but the routine sees the time of the frame it wakes in: 1 +
    // 90 frames, 91 / 60 = 1.517 seconds.
    EXPECT_NEAR(woke[0], 91.0 / 60, 1e-4);
    EXPECT_TRUE(called.empty());
    // The call keeps its own time: 2 - 1.517 leaves 0.483 seconds, however long the last frame
    // was.
    EXPECT_NEAR(host->secondsUntilDue(), 2 - 91.0 / 60, 1e-4);
    host->step(60);
    EXPECT_EQ(called.size(), 1u);
    EXPECT_TRUE(std::isinf(host->secondsUntilDue()));

    // What must come at once: a playing tween, work under way, a routine that waits for the next frame.
    const Tween turning = tween(owner.node()).rotation(90, 1);
    EXPECT_EQ(host->secondsUntilDue(), 0);
    turning.setPaused(true);
    EXPECT_TRUE(std::isinf(host->secondsUntilDue()));
    runJob(&owner, [](std::stop_token) -> JobResult { return {}; });
    EXPECT_EQ(host->secondsUntilDue(), 0);
    drive->frames(1);
    EXPECT_TRUE(std::isinf(host->secondsUntilDue()));
    int counted = 0;
    owner.start(countFrames(&counted));
    // A routine that waits for the next frame asks for one on the usual beat, a sixtieth of a
    // second away, and not at once as a playing tween does.
    EXPECT_NEAR(host->secondsUntilDue(), kFrameSeconds, 1e-6);
}

namespace {

/// A countdown that watches the clock in its onFrame and says when it next needs a frame.
struct Countdown : Component {
    // Seconds to ask for in each frame; zero makes the hook ask for nothing.
    double wanted = 0.3;
    void onFrame() override {
        if (wanted > 0)
            wakeWithin(wanted);
    }
};

} // namespace

// A wish made with wakeWithin counts from the frame in which it is made and holds only until the
// next one.
TEST_F(SceneTest, AHookThatWatchesTheClockSaysEachFrameWhenItNextNeedsOne) {
    Countdown& countdown = createNode("Countdown").add<Countdown>();
    drive->frames(1);
    EXPECT_NEAR(host->secondsUntilDue(), 0.3, 1e-6);
    // After a frame that stands for a long sleep, the wish is the new frame's.
    host->step(45);
    EXPECT_NEAR(host->secondsUntilDue(), 0.3, 1e-6);
    // Not said again, it is forgotten.
    countdown.wanted = 0;
    drive->frames(1);
    EXPECT_TRUE(std::isinf(host->secondsUntilDue()));
}
