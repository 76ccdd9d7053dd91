/*
 * Puts small behaviour components on nodes of a live UI tree and checks what they do as time
 * passes. Each test builds its nodes, sets the component's fields, then lets the driver run frames
 * or seconds before it reads the result back from the nodes. Where a component acts as its node is
 * shown, the node is kept inactive until the fields are set. Checks that follow `setActive` with
 * no frame in between also require the change to happen within that call.
 */
#include "UiTest.h"
#include "engine/draw/Particles.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Camera.h"
#include "ui/behaviours/Activation.h"
#include "ui/behaviours/Materials.h"
#include "ui/behaviours/Motion.h"
#include "ui/behaviours/ParticleSwitches.h"

using namespace engine;

namespace {

class BehavioursTest : public UiTest {
protected:
    // Makes a node that outlives `loadScene`. Without `persist` the load itself would take the
    // node away, and the test could not tell that from the work of the component on it.
    Node& lasting(std::string name) {
        Node& node = createNode(std::move(name));
        node.persist();
        return node;
    }
};

// The holder drops its marked child while `Kept` must remain the very same node, hence the
// comparison by address. The fading node is still active two frames after the load and must be off
// 1.2 seconds later, so it goes gradually and not at the load.
TEST_F(BehavioursTest, SceneLoadsRemoveAndFadeOnlyWhatIsMarked) {
    Node& holder = lasting("Holder");
    holder.add<DestroyChildrenOnLevelWasLoaded>();
    holder.addChild("Marked").add<DestroyOnLevelWasLoaded>();
    Node& kept = holder.addChild("Kept");
    Node& fading = lasting("Fading");
    fading.add<WidgetFadeOutAndDisableOnLevelWasLoaded>();
    drive->frames(1);

    loadScene(1);
    drive->frames(2);
    EXPECT_EQ(holder.find("Marked"), nullptr);
    EXPECT_EQ(holder.find("Kept"), &kept);
    EXPECT_TRUE(fading.activeSelf());
    drive->wait(1.2);
    EXPECT_FALSE(fading.activeSelf());
}

// `activeSelf` reads a node's own flag. In the `Parent` case the node therefore still reports
// true, although its switched-off parent hides it. The 0.5 second fade of the `Self` case fits
// within the one second waited.
TEST_F(BehavioursTest, ADelayedDisableReachesItsTarget) {
    const struct {
        DisableOnGameState::DisableWhenCompleteOptions option;
        float fadeTime;
        bool selfActive, parentActive;
    } cases[] = {
        {DisableOnGameState::DisableWhenCompleteOptions::Parent, 0, true, false},
        {DisableOnGameState::DisableWhenCompleteOptions::Self, 0.5f, false, true},
        {DisableOnGameState::DisableWhenCompleteOptions::None, 0, true, true},
    };
    // Each case gets a parent of its own and destroys it at the end, so a node switched off by one
    // option cannot affect the next.
    for (const auto& test : cases) {
        Node& parent = canvas().addChild("Parent");
        Node& self = parent.addChild("Self");
        auto& disabler = self.add<DisableOnGameState>();
        disabler.disableWhenComplete = test.option;
        disabler.fadeTime = test.fadeTime;
        drive->frames(1);
        disabler.Disable();
        drive->wait(1);
        EXPECT_EQ(self.activeSelf(), test.selfActive);
        EXPECT_EQ(parent.activeSelf(), test.parentActive);
        parent.destroy();
    }
}

// The third node appears between 0.85 and 0.95 seconds after the holder is shown. Hiding the
// holder must switch the nodes off again at once, as no frame runs before the last check; the next
// showing can then start from the beginning.
TEST_F(BehavioursTest, ASequenceShowsItsNodesInTurn) {
    Node& holder = canvas().addChild("Sequence");
    // The holder stays inactive until its list is full, so the sequence starts with all three
    // nodes known.
    holder.setActive(false);
    auto& sequence = holder.add<ActivateSequence>();
    for (const char* name : {"A", "B", "C"})
        sequence.gameObjects.emplace_back(holder.addChild(name));
    holder.setActive(true);
    drive->wait(0.85);
    EXPECT_TRUE(sequence.gameObjects[1]->activeSelf());
    EXPECT_FALSE(sequence.gameObjects[2]->activeSelf());
    drive->wait(0.1);
    EXPECT_TRUE(sequence.gameObjects[2]->activeSelf());
    holder.setActive(false);
    EXPECT_FALSE(sequence.gameObjects[0]->activeSelf());
}

// The partner begins in the state that the rule must change: inactive when it should follow,
// active when it should oppose. A component that did nothing would fail the first check in both
// rounds.
TEST_F(BehavioursTest, PartnersFollowOrOpposeTheirNode) {
    for (const bool opposite : {false, true}) {
        Node& node = canvas().addChild("Node");
        Node& partner = canvas().addChild("Partner");
        partner.setActive(opposite);
        node.setActive(false);
        auto& partners = node.add<ActivePartners>();
        partners.useOppositeStates = opposite;
        partners.partners.emplace_back(partner);
        node.setActive(true);
        EXPECT_EQ(partner.activeSelf(), !opposite);
        node.setActive(false);
        EXPECT_EQ(partner.activeSelf(), opposite);
        node.destroy();
        partner.destroy();
    }
}

// The rule sits on `Watcher` but switches off the node above it. `Spinner` stays active
// throughout; as a listed exception it does not count, so the parent goes once `Item` is inactive.
TEST_F(BehavioursTest, AParentGoesWhenOnlyExceptionsAreLeftActive) {
    Node& parent = canvas().addChild("Parent");
    Node& watcher = parent.addChild("Watcher");
    auto& rule = watcher.add<DeactivateWhenAllChildrenAreInactive>();
    Node& spinner = watcher.addChild("Spinner");
    Node& item = watcher.addChild("Item");
    rule.exceptions.emplace_back(spinner);
    drive->frames(2);
    EXPECT_TRUE(parent.activeSelf());
    item.setActive(false);
    drive->frames(2);
    EXPECT_FALSE(parent.activeSelf());
}

// `numRepeat` counts the copies after the first. With a gap of one second there are two copies at
// 1.5 seconds, and the total stops at 1 + 2 = 3 however long the wait.
TEST_F(BehavioursTest, ARepeatingSpawnerMakesItsCountOfCopies) {
    Node& spawner = canvas().addChild("Spawner");
    auto& spawn = spawner.add<InstantiateObject>();
    spawn.gameObj = {"Copy", [](Node&) {}};
    spawn.repeat = true;
    spawn.infinity = false;
    spawn.numRepeat = 2;
    spawn.gapTime = 1;
    drive->wait(1.5);
    EXPECT_EQ(spawner.childCount(), 2);
    drive->wait(5);
    EXPECT_EQ(spawner.childCount(), 3);
}

// Every start uses a new node with the same `actionName`, so the period is remembered by name and
// not by component. The second start falls within the 30 seconds and adds nothing. After 31
// seconds the total rises by one, though three components are then alive.
TEST_F(BehavioursTest, APeriodicActionFiresAtTheFirstStartAndThenOncePerPeriod) {
    int fired = 0;
    const auto startOne = [&] {
        Node& node = canvas().addChild("Daily");
        auto& action = node.add<PeriodAction>();
        action.actionName = "spin";
        action.periodInSeconds = 30;
        action.onActionReached.connect(&node, [&] { ++fired; });
        drive->frames(1);
    };
    startOne();
    startOne();
    EXPECT_EQ(fired, 1);
    drive->wait(31);
    startOne();
    EXPECT_EQ(fired, 2);
}

// The path from -10 to 10 is 20 long, which a speed of 20 covers in one second: 0 after half a
// second, 10 after one, and back at -10 after two.
TEST_F(BehavioursTest, ASwayTakesASecondFromEndToEnd) {
    Node& node = canvas().addChild("Sway");
    node.rotation = -10;
    auto& swing = node.add<sway>();
    swing.left = -10;
    swing.right = 10;
    swing.speed = 20;
    drive->wait(0.5);
    EXPECT_NEAR(node.rotation, 0, 0.5f);
    drive->wait(0.5);
    EXPECT_NEAR(node.rotation, 10, 0.5f);
    drive->wait(1);
    EXPECT_NEAR(node.rotation, -10, 0.5f);
}

// The particle may live for 10 seconds, so its end at about two seconds comes from arriving and
// not from age. Its own velocity is set to zero to leave the pull as the one thing that moves it.
TEST_F(BehavioursTest, AnAttractorPullsParticlesInAndEndsThoseThatArrive) {
    Node& node = canvas().addChild("Sparks");
    auto& sparks = node.add<Particles>();
    sparks.lifetime = {10, 10};
    Node& end = canvas().addChild("End");
    auto& pull = node.add<ParticleAttraction>();
    pull.PS = sparks;
    pull.endPoint = end;
    pull.destroyWhenReached = true;
    drive->frames(1);
    sparks.emit(1);
    ASSERT_EQ(sparks.count(), 1);
    // Particle positions are held in the local space of their node, so the end point is brought
    // into that space before anything is compared with it.
    const Vec2 target = sparks.node().toLocal(end.worldPosition());
    sparks.inFlight()[0].velocity = {0, 0};
    // Two world units away, at one a second.
    const float unit = 1 / glm::distance(sparks.node().toWorld({1, 0}), sparks.node().toWorld({0, 0}));
    // `unit` is the number of local units in one world unit: if a local unit were 0.01 long in the
    // world, it would be 100. Placing and measuring through it keeps the distances right at
    // whatever scale the canvas has.
    sparks.inFlight()[0].position = target + Vec2(2 * unit, 0);
    drive->wait(1);
    ASSERT_EQ(sparks.count(), 1);
    EXPECT_NEAR((sparks.inFlight()[0].position.x - target.x) / unit, 1, 0.05f);
    drive->wait(1.2);
    EXPECT_EQ(sparks.count(), 0);
}

// By default the group's alpha multiplies the tint's own, 0.5 × 0.5 = 0.25; without the mapping
// there is no such product and the tint ends at 0.5. The green channel tells the coloured copy
// from the shared material, since red has none and the shared colour has it in full.
TEST_F(BehavioursTest, MaterialsFollowTheCanvasFadeAndKeepTheSharedCopyApart) {
    // Set up before it is shown, as a template is.
    Node& faded = canvas().addChild("Faded");
    faded.setActive(false);
    faded.add<Group>().alpha = 0.5f;
    const auto meshWithTint = [&](const char* name) -> MeshRenderer& {
        auto& mesh = faded.addChild(name).add<MeshRenderer>();
        mesh.sharedMaterial->colors["_TintColor"] = {1, 1, 1, 0.5f};
        return mesh;
    };
    MeshRenderer& mapped = meshWithTint("Mapped");
    mapped.node().add<RendererMatchCanvasAlpha>();
    MeshRenderer& plain = meshWithTint("Plain");
    plain.node().add<RendererMatchCanvasAlpha>().mapToOriginalAlpha = false;
    // Its own copy is coloured; the material it shared stays as it was.
    MeshRenderer& coloured = faded.addChild("Coloured").add<MeshRenderer>();
    // Holds the shared material itself, so that it can still be inspected once the renderer has a
    // copy of its own.
    const std::shared_ptr<Material> shared = coloured.sharedMaterial;
    coloured.node().add<SetMaterialColorOnEnable>().color = {1, 0, 0, 1};
    // With no renderer beside it to colour, the component must switch itself off.
    auto& alone = faded.addChild("NoRenderer").add<SetMaterialColorOnEnable>();
    coloured.node().add<SetMeshRenderQueue>();
    faded.setActive(true);
    drive->frames(2);
    EXPECT_FLOAT_EQ(mapped.material().colors["_TintColor"].a, 0.25f);
    EXPECT_FLOAT_EQ(plain.material().colors["_TintColor"].a, 0.5f);
    EXPECT_FLOAT_EQ(coloured.material().mainColor().g, 0);
    EXPECT_FLOAT_EQ(shared->mainColor().g, 1);
    EXPECT_EQ(coloured.material().renderQueue, 2000) << "the shared material's queue changed, not the copy's";
    EXPECT_EQ(shared->renderQueue, 2999);
    EXPECT_FALSE(alone.enabled());
}

// The light starts off because no particle is alive, comes on within a frame of the three being
// emitted, and is off again after a second, as they live for half of one. The ambient colour
// changes and returns within `setActive`, with no frame run.
TEST_F(BehavioursTest, ALightShinesWhileItsParticlesLiveAndTheAmbientLightComesBack) {
    Node& node = canvas().addChild("Burst");
    auto& sparks = node.add<Particles>();
    sparks.lifetime = {0.5f, 0.5f};
    auto& light = canvas().addChild("Light").add<Light>();
    auto& follow = node.add<ParticleDependentDirectionLight>();
    follow.particleSystem = sparks;
    follow.lightSource = light;
    drive->frames(1);
    EXPECT_FALSE(light.enabled());
    sparks.emit(3);
    drive->frames(1);
    EXPECT_TRUE(light.enabled());
    drive->wait(1);
    EXPECT_FALSE(light.enabled());

    const Color before = ambientLight();
    Node& mood = canvas().addChild("Mood");
    mood.setActive(false);
    mood.add<ChangeAmbientLightWhileActive>().ambientLight = {0, 0, 1, 1};
    mood.setActive(true);
    EXPECT_FLOAT_EQ(ambientLight().b, 1);
    EXPECT_FLOAT_EQ(ambientLight().r, 0);
    mood.setActive(false);
    EXPECT_FLOAT_EQ(ambientLight().r, before.r);
}

// One child at the end means that the destroyed effect was replaced, and by a single copy.
TEST_F(BehavioursTest, AnEffectDestroyedIsMadeAgainOnce) {
    Node& node = canvas().addChild("Effects");
    auto& effect = node.add<MakeEffect>();
    effect.effectTemplate = {"Burst", [](Node&) {}};
    drive->frames(2);
    effect.DestroyEffect();
    drive->frames(2);
    EXPECT_EQ(node.childCount(), 1);
}

// The index starts at 1 because the walker stands at way point 0. At speed 1 each side of the path
// takes a second, so the fifth change of `PingPong` comes after about five seconds, within the 360
// frames.
TEST_F(BehavioursTest, APathIsWalkedOnceRoundOrToAndFro) {
    const struct {
        PathLoop loop;
        std::vector<int> visits;
    } cases[] = {
        {PathLoop::None, {1, 2}},
        {PathLoop::Loop, {1, 2, 0, 1, 2}},
        {PathLoop::PingPong, {1, 2, 1, 0, 1, 2}},
    };
    for (const auto& test : cases) {
        Node& walker = createNode("Walker");
        auto& path = walker.add<MoveOnPath>();
        path.loopType = test.loop;
        path.speed = 1;
        path.waypoints = {{0, 0}, {1, 0}, {1, 1}};
        // The way point it heads for, each time that changes.
        drive->frames(1);
        std::vector<int> visits;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            // Records an index when it differs from the last one, and stops at the expected length
            // because the looping kinds would go on for ever.
            if (visits.size() < test.visits.size() && (visits.empty() || visits.back() != path.currentIndex))
                visits.push_back(path.currentIndex);
            drive->frames(1);
        }
        EXPECT_EQ(visits, test.visits);
        walker.destroy();
    }
}

// The size set before the item is shown is the one it grows back to. With `rotateIn` the turn ends
// at 360 and not at 0. `Hide` takes the preferred size down to zero, so the item leaves no room
// behind in a layout, and then switches the node off.
TEST_F(BehavioursTest, AListItemGrowsInAndShrinksOut) {
    Node& item = canvas().addChild("Item");
    item.setActive(false);
    item.add<LayoutElement>().preferredSize = {300, 100};
    auto& grow = item.add<AnimatedLayoutElement>();
    grow.rotateIn = true;
    item.setActive(true);
    drive->frames(1);
    EXPECT_LT(item.get<LayoutElement>()->preferredSize.x, 100);
    drive->wait(1.1);
    EXPECT_EQ(item.get<LayoutElement>()->preferredSize, Vec2(300, 100));
    EXPECT_EQ(item.scale, Vec2(1, 1));
    EXPECT_FLOAT_EQ(item.rotation, 360);
    grow.Hide();
    drive->wait(1.1);
    EXPECT_FALSE(item.activeSelf());
    EXPECT_EQ(item.get<LayoutElement>()->preferredSize, Vec2(0, 0));
}

} // namespace
