#include "engine/input/Escape.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using engine::EscapeTarget;
using engine::Node;

class EscapeTest : public EngineTest {
protected:
    /// A target on a layer of its own, which records its closings.
    EscapeTarget& target(const std::string& name, int layer, EscapeTarget::Kind kind = EscapeTarget::Kind::Cover) {
        Node& node = engine::addCanvas(engine::treeRoot(), name, layer);
        EscapeTarget& added = node.add<EscapeTarget>();
        added.kind = kind;
        added.close = [this, name] { closed.push_back(name); };
        return added;
    }

    std::vector<std::string> press() {
        closed.clear();
        drive->key("Escape");
        return closed;
    }

    std::vector<std::string> closed;
};

TEST_F(EscapeTest, OnePressGoesToTheFrontMostCoverAndAScreensWayOnlyWhenNoneIsShown) {
    EscapeTarget& pause = target("Pause", 0, EscapeTarget::Kind::Screen);
    // Drawn in front of the pause button, whatever the order in which they were made.
    EscapeTarget& ad = target("Ad", 190);
    EscapeTarget& popup = target("Popup", 100);
    EXPECT_EQ(press(), std::vector<std::string>{"Ad"});
    ad.node().setActive(false);
    EXPECT_EQ(press(), std::vector<std::string>{"Popup"});
    // A popup that is not ready, as one on its way in, swallows the press: the pause under it stays shut.
    popup.ready = [] { return false; };
    EXPECT_TRUE(press().empty());
    // So does one that has no way to close by Escape.
    popup.ready = {};
    popup.close = {};
    EXPECT_TRUE(press().empty());
    popup.node().setActive(false);
    EXPECT_EQ(press(), std::vector<std::string>{"Pause"});
    // A screen's way that is not shown does not answer, even with nothing over it.
    pause.node().setActive(false);
    EXPECT_TRUE(press().empty());
}

TEST_F(EscapeTest, ATutorialLetsThePressThroughToThePauseUnderItButNotPastAPopupOverIt) {
    target("Pause", 0, EscapeTarget::Kind::Screen);
    EscapeTarget& tutorial = target("Tutorial", 100);
    tutorial.passesThrough = true;
    EXPECT_EQ(press(), std::vector<std::string>{"Pause"});
    EXPECT_EQ(engine::input::screenWayOut()->node().name, "Pause");
    target("Menu", 110);
    EXPECT_EQ(press(), std::vector<std::string>{"Menu"});
}

} // namespace
