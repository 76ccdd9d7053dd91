/*
 * Covers objects and services that outlive a scene: persistent nodes, the launch scene's level
 * request, the component registry, the resource cleaner and the load progress. Nearly all of it
 * depends on time, so the tests drive frames or seconds between a request and its check. Static
 * state is shared between calls, which is why the test that loops over games restarts the engine
 * on each pass.
 */
#include "core/resources/PersistentGameObject.h"
#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/ServerPort.h"
#include "core/resources/InstantiatorManager.h"
#include "core/resources/ResourceCleaner.h"
#include "support/EngineTest.h"

namespace {

class CountingServer : public ServerPort {
public:
    explicit CountingServer(int& requests) : requests(requests) {}
    void requestLevelData() override { ++requests; }

private:
    // The count lives in the test, because the server itself is handed over to the port and is out
    // of the test's reach afterwards.
    int& requests;
};

class Widget : public engine::Component {};

using PersistentGameObjectTest = EngineTest;

TEST_F(PersistentGameObjectTest, TheSameObjectInALaterSceneGivesWayToTheFirst) {
    engine::registerScene(0, "Scene", [](engine::Node& scene) {
        // The component sits on the child, yet the root is what persists: the renamed "Managers
        // (Persistent)" is looked up below.
        scene.addChild("Managers").addChild("Audio").add<PersistentGameObject>().makeRootPersistent = true;
    });
    engine::loadScene(0);
    drive->frames(1);
    // The second load builds the same tree again, so for a while there are two candidates, and one
    // must be left.
    engine::loadScene(0);
    drive->frames(2);

    EXPECT_EQ(engine::findComponents<PersistentGameObject>().size(), 1u);
    EXPECT_NE(engine::findNode("Managers (Persistent)"), nullptr);
}

TEST_F(PersistentGameObjectTest, TheLaunchSceneAsksForLevelsOnceAndOnlyInTheGamesThatKeepThemOnTheServer) {
    for (const auto& [game, expected] :
         {std::pair{WordGames::GameNames::Seekrush, 1}, std::pair{WordGames::GameNames::Quillrush, 0}}) {
        // Each game needs a fresh engine, so that neither the registrations nor the launch node of
        // the previous pass can answer the posts.
        restart();
        int requests = 0;
        Port<ServerPort>::install(std::make_unique<CountingServer>(requests));
        // As the games register themselves: the word search keeps its levels on the server.
        registerGame({.id = WordGames::GameNames::Seekrush, .requestsLevelData = true});
        registerGame({.id = WordGames::GameNames::Quillrush});
        App::SetGame(game);
        engine::createNode("Launch").add<WGLaunchSceneManager>();
        drive->frames(1);

        NotificationCenter::Post(WordApp::ON_DEFERRED_READY);
        // The repeated post shows that the request is made once: Seekrush must end at 1, not 2,
        // and Quillrush at 0.
        NotificationCenter::Post(WordApp::ON_DEFERRED_READY);

        EXPECT_EQ(requests, expected) << WordGames::ToString(game);
    }
}

TEST_F(PersistentGameObjectTest, TheRegistryLoadsAComponentFromItsTemplateForThoseWaiting) {
    InstantiatorManager::RegisterType<Widget>();
    const std::string id = engine::typeName<Widget>();
    engine::registerTemplate("Templates/" + id, [](engine::Node& node) { node.add<Widget>(); });
    engine::createNode("Registry").add<InstantiatorManager>();
    engine::Component* delivered = nullptr;
    engine::Node& owner = engine::createNode("owner");

    // Null is the expected answer here, as the template is loaded over the following frames and
    // the component is handed to the callback instead. The owner node stays alive meanwhile.
    EXPECT_EQ(InstantiatorManager::GetInstanceOfTypeFromResources(
                  id, true, {&owner, [&](engine::Component& component) { delivered = &component; }}, true),
              nullptr);
    drive->frames(8);

    ASSERT_NE(delivered, nullptr);
    EXPECT_NE(dynamic_cast<Widget*>(delivered), nullptr);
    // The loaded node must hang below the registry's own node.
    EXPECT_EQ(delivered->node().parent()->get<InstantiatorManager>(), engine::findComponent<InstantiatorManager>());

    engine::Component* made = InstantiatorManager::GetInstanceOfType(id, true);
    ASSERT_NE(made, nullptr);
    Widget& duplicate = engine::createNode("duplicate").add<Widget>();
    // The id is already taken, so the registry keeps the instance it has and destroys the node of
    // the newcomer.
    InstantiatorManager::RegisterInstance(id, duplicate);
    EXPECT_EQ(InstantiatorManager::GetInstanceOfType(id, false), made);
    EXPECT_TRUE(duplicate.node().destroying());
}

TEST_F(PersistentGameObjectTest, ReleaseRunsAtOnceAndThenAtMostEveryTwoSeconds) {
    ResourceCleaner& cleaner = *ResourceCleaner::Instance();
    EXPECT_TRUE(cleaner.Release());
    EXPECT_FALSE(cleaner.Release());
    // Just over the two seconds, so the third call is allowed again after the second was refused.
    drive->wait(2.1);
    EXPECT_TRUE(cleaner.Release());
}

TEST_F(PersistentGameObjectTest, LoadProgressCountsTheCompleteParts) {
    // With no parts added the progress is 0, not the result of a division by zero.
    EXPECT_EQ(StaticSceneLoadProgress::GetProgress(), 0);
    engine::Node& gone = engine::createNode("gone");
    StaticSceneLoadProgress::AddInitComponent(engine::wholeRun(), [] { return false; });
    StaticSceneLoadProgress::AddInitComponent(engine::wholeRun(), [] { return false; });
    StaticSceneLoadProgress::AddInitComponent(&gone, [] { return false; });
    gone.destroy();
    drive->frames(1);
    // All three checks return false, yet the part whose owner was destroyed counts as complete:
    // one of three gives 1/3.
    EXPECT_FLOAT_EQ(StaticSceneLoadProgress::GetProgress(), 1.0f / 3);
}

} // namespace
