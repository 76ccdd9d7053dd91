/*
 * Checks which instance wins under the three singleton bases: the first for a scene singleton, a
 * generated one for the self-generating base, the last one found for a handler. The small
 * subclasses do nothing but record that their hook ran or let instances be told apart. The tests
 * look at the node tree as well as at Instance(), because losing or generated instances show up
 * there as nodes.
 */
#include "core/base/MonoSingleton.h"
#include "core/base/DefaultHandler.h"
#include "support/EngineTest.h"

namespace {

class Manager : public MonoSingleton<Manager> {
protected:
    void InitMonoSingleton() override { ++initialised; }

public:
    int initialised = 0;
};

class Service : public MonoSingletonSelfGenerating<Service> {};

class Handler : public DefaultHandler<Handler> {
public:
    void AwakeLogic() override { awoken = true; }
    bool awoken = false;
};

using MonoSingletonTest = EngineTest;

TEST_F(MonoSingletonTest, ASecondSceneSingletonRemovesItsOwnNodeAndTheFirstServesOn) {
    Manager& first = engine::createNode("First").add<Manager>();
    engine::Node& second = engine::createNode("Second");
    second.add<Manager>();
    // The losing node is looked up only after a frame has run, since its removal need not show at
    // once.
    drive->frames(1);

    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(first.initialised, 1);
    EXPECT_EQ(engine::findNode("Second"), nullptr);
    EXPECT_TRUE(log.saw("Second - Another instance of this MonoSingleton already exists (First)"));
}

TEST_F(MonoSingletonTest, ASelfGeneratingSingletonIsMadeOnceOnFirstUse) {
    EXPECT_FALSE(Service::InstanceExists());
    Service* made = Service::Instance();

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Service::Instance(), made);
    EXPECT_NE(engine::findNode(engine::typeName<Service>() + "_(self-generated)"), nullptr);
    EXPECT_EQ(engine::findComponents<Service>().size(), 1u);
}

TEST_F(MonoSingletonTest, AHandlerTakesTheLastOfSeveralAndStartsOnlyOneItMadeItself) {
    engine::createNode("one").add<Handler>();
    engine::createNode("two").add<Handler>();
    Handler& third = engine::createNode("three").add<Handler>();

    EXPECT_EQ(Handler::Instance(), &third);
    EXPECT_FALSE(third.awoken);
    EXPECT_TRUE(log.saw("found: 3"));

    // Starting afresh drops the three handlers, so Instance() has to make one; AwakeLogic is
    // expected only on that path, not for a handler found in the scene.
    restart();
    Handler* made = Handler::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->awoken);
    EXPECT_EQ(made->node().name, "[HANDLER] " + engine::typeName<Handler>() + " (self-generated)");
}

} // namespace
