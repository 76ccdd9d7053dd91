/*
 * Checks that popups opened through the window manager show one at a time, in order, and that
 * mixes of opening, closing and destroying do not leave the queue stuck. Each row of kKinds
 * becomes a popup type of its own, registered by registerKinds and opened through its type name,
 * which is how the manager is asked for it. Fixed scenarios come first, then those repeated for
 * each kind, and last a long run of steps drawn from Dice and checked with expectSettled and
 * closeAll.
 */
#include "UiTest.h"
#include "ui/buttons/ActionButtons.h"
#include "ui/windows/WGWindowBackgroundHandler.h"

#include <fmt/format.h>

using namespace engine;
using Direction = WindowTransitionTween::Direction;

/// Stands in for the store, which buttons open by its name.
class WGStore : public Component {};

namespace {

/// How a popup comes and goes.
struct Kind {
    const char* name;
    // Empty means that the popup gets no WindowTransitionTween at all, which differs from
    // Direction::None, where it has one set to None.
    std::optional<Direction> transition;
    WGWindowBackgroundType background = WGWindowBackgroundType::DARKEN;
};

// A kind is an index into this table: open(1) opens Fade. The names also end the names of the
// EachKind tests, so they must be unique and made of letters and digits.
const Kind kKinds[] = {
    {"Plain", std::nullopt},    {"Fade", Direction::Fade},
    {"Left", Direction::Left},  {"Up", Direction::Up},
    {"Still", Direction::None}, {"Exclusive", Direction::Fade, WGWindowBackgroundType::EXCLUSIVE},
};
constexpr int kKindCount = static_cast<int>(std::size(kKinds));

/// Counts its showings.
class Probe : public Component {
public:
    // Goes up at each enabling, so a popup that is closed and opened again reads 2, while one
    // asked for twice as it waits reads 1 once shown.
    int shown = 0;

protected:
    void onEnable() override { ++shown; }
};

template <int N>
class QueuedPopup : public Probe {};

template <int N>
void registerKind() {
    registerPopup<QueuedPopup<N>>([](Node& root) {
        root.add<QueuedPopup<N>>();
        root.add<WGWindow>();
        root.add<WGWindowSetting>(kKinds[N].background);
        if (kKinds[N].transition)
            root.add<WindowTransitionTween>().enterDirection = *kKinds[N].transition;
        root.addChild("Panel").place({}, {600, 400});
    });
}

template <int... N>
void registerKinds(std::integer_sequence<int, N...>) {
    (registerKind<N>(), ...);
}

std::string typeOf(int kind) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        [&]<int... N>(std::integer_sequence<int, N...>) {
            (all.push_back(typeName<QueuedPopup<N>>()), ...);
        }
        (std::make_integer_sequence<int, kKindCount>());
        return all;
    }();
    return names.at(kind);
}

class WindowQueueTest : public UiTest {
protected:
    WindowQueueTest() { registerKinds(std::make_integer_sequence<int, kKindCount>()); }

    Probe& open(int kind) {
        Component* popup = windows().ShowWidgetMonolith(typeOf(kind));
        EXPECT_NE(popup, nullptr) << kKinds[kind].name;
        return dynamic_cast<Probe&>(*popup);
    }

    Node* current() { return windows().CurrentWindow(); }

    /// Closes whatever shows, as a player would, until nothing is left; false when the queue never empties.
    bool closeAll() {
        // The cap of 100 rounds ends the loop when a stuck queue would keep it going forever. The
        // wait after it gives the popup closed last time to leave.
        for (int i = 0; i < 100 && windows().HasQueuedWindows(); ++i) {
            drive->wait(0.5);
            windows().CloseCurrentWindow();
        }
        drive->wait(0.5);
        return !windows().HasQueuedWindows();
    }

    /// What a player must always find: a waiting popup means one on screen, at rest and taking input.
    void expectSettled(const std::string& context) {
        if (!windows().HasQueuedWindows())
            return;
        Node* shown = current();
        ASSERT_NE(shown, nullptr) << context;
        EXPECT_TRUE(shown->activeInTree()) << context;
        const auto* transition = shown->get<WindowTransitionTween>();
        EXPECT_FALSE(transition && transition->leaving()) << context;
        EXPECT_TRUE(shown->getOrAdd<Group>().interactable) << context;
    }
};

TEST_F(WindowQueueTest, PopupsShowOneAtATimeInTheOrderOpenedAndNeverTwice) {
    Probe& first = open(1);
    Probe& second = open(2);
    EXPECT_EQ(&open(1), &first);
    open(0);
    EXPECT_EQ(windows().GetActiveAndQueuedWindowCount(), 3);

    std::vector<Node*> order;
    // Three rounds are expected. The limit of 5 leaves room for a popup shown twice to turn up in
    // the count, yet ends the loop if the queue never empties.
    while (windows().HasQueuedWindows() && order.size() < 5) {
        drive->wait(0.5);
        order.push_back(current());
        windows().CloseCurrentWindow();
    }
    drive->wait(0.5);

    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &first.node());
    EXPECT_EQ(order[1], &second.node());
    EXPECT_EQ(first.shown, 1);
    EXPECT_EQ(windows().backgroundHandler->state(), WGWindowBackgroundType::UNBLOCKED);
}

TEST_F(WindowQueueTest, APopupWithoutATemplateIsRefusedAndBlocksNothing) {
    EXPECT_EQ(windows().ShowWidgetMonolith("NoSuchPopup"), nullptr);
    EXPECT_FALSE(log.errors.empty());
    open(1);
    drive->wait(0.5);
    EXPECT_NE(current(), nullptr);
}

TEST_F(WindowQueueTest, ADestroyedPopupGivesWayToTheOnesBehindIt) {
    open(1);
    Probe& waiting = open(2);
    Probe& last = open(0);
    // Popup 2 goes while it still waits behind 1, so closing 1 must bring up 0 directly.
    waiting.node().destroy();
    drive->wait(0.5);
    windows().CloseCurrentWindow();
    drive->wait(0.5);
    EXPECT_EQ(current(), &last.node());

    // The one on screen, too.
    current()->destroy();
    Probe& again = open(2);
    drive->wait(0.5);
    EXPECT_EQ(current(), &again.node());
    EXPECT_TRUE(closeAll());
}

TEST_F(WindowQueueTest, TwoPressesOfAPopupButtonOpenItOnce) {
    registerPopup<WGStore>([](Node& root) {
        root.add<WGStore>();
        root.add<WGWindow>();
    });
    auto& button = canvas().addChild("Store").add<WGConnectionlessPopupButton>(WGConnectionlessType::STORE);
    button.OnButtonClick();
    button.OnButtonClick();
    drive->frames(1);
    EXPECT_EQ(windows().GetActiveAndQueuedWindowCount(), 1);
    ASSERT_NE(current(), nullptr);
    EXPECT_NE(current()->get<WGStore>(), nullptr);
}

class EachKind : public WindowQueueTest, public testing::WithParamInterface<int> {};

TEST_P(EachKind, ReopeningAPopupAsItLeavesShowsItAgain) {
    const int kind = GetParam();
    Probe& popup = open(kind);
    drive->wait(0.5);
    windows().CloseCurrentWindow();
    drive->frames(2);
    EXPECT_EQ(&open(kind), &popup);
    drive->wait(0.5);
    EXPECT_EQ(current(), &popup.node());
    // Two showings: the popup must really go off and on again, not just have its leaving called
    // off.
    EXPECT_EQ(popup.shown, 2);
    expectSettled(kKinds[kind].name);
    EXPECT_TRUE(closeAll());
}

TEST_P(EachKind, ClosingAPopupTwiceLeavesTheNextOneShowing) {
    const int kind = GetParam();
    Probe& first = open(kind);
    // A different kind from the one under test, since opening that one again would give back the
    // same popup.
    Probe& next = open(kind == 1 ? 2 : 1);
    drive->wait(0.5);
    WGWindow::CloseWindow(first.node());
    drive->frames(1);
    // The first close starts the leaving, this one comes a frame into it, and the third when the
    // next popup is already up. Only the first may have an effect, or next would be closed too.
    WGWindow::CloseWindow(first.node());
    drive->wait(0.5);
    WGWindow::CloseWindow(first.node());
    drive->wait(0.5);
    EXPECT_EQ(current(), &next.node());
    EXPECT_TRUE(next.node().activeInTree());
    EXPECT_EQ(windows().GetActiveAndQueuedWindowCount(), 1);
}

TEST_P(EachKind, TheLastPopupClosedLeavesNothingCoveringTheScreen) {
    open(GetParam());
    drive->wait(0.5);
    // Makes sure that the background was blocking in the first place, so that the check after
    // closing means something.
    EXPECT_NE(windows().backgroundHandler->state(), WGWindowBackgroundType::UNBLOCKED);
    windows().CloseCurrentWindow();
    drive->wait(1);
    EXPECT_FALSE(windows().HasQueuedWindows());
    EXPECT_EQ(windows().backgroundHandler->state(), WGWindowBackgroundType::UNBLOCKED);
    EXPECT_FALSE(windows().backgroundHandler->alphaCanvas->node().activeInTree());
}

INSTANTIATE_TEST_SUITE_P(Popups, EachKind, testing::Range(0, kKindCount),
                         [](const auto& info) { return std::string(kKinds[info.param].name); });

/// A small generator of our own, so that the sequences are the same everywhere.
struct Dice {
    std::uint32_t state;
    int below(int n) {
        // The product wraps at 32 bits. The low 8 bits are dropped because they repeat in short
        // cycles in a generator of this form. For seed 1 the state becomes 1015568748, which
        // shifted is 3967065, so below(6) gives 3. n must be above 0.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
};

TEST_F(WindowQueueTest, NoOrderOfOpeningAndClosingStallsTheQueue) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        Dice dice{seed};
        // Written down as the run goes, so that a failure prints the steps that led to it.
        std::string steps;
        for (int step = 0; step < 40; ++step) {
            const int kind = dice.below(kKindCount);
            Node* shown = current();
            Node* any = windows().GetWindow(typeOf(kind)) ? &windows().GetWindow(typeOf(kind))->node() : nullptr;
            switch (dice.below(8)) {
            case 0:
            case 1:
                open(kind);
                steps += fmt::format("open {}, ", kind);
                break;
            case 2:
                windows().CloseCurrentWindow();
                steps += "close, ";
                break;
            case 3:
                // The second close comes in the same frame and must not reach the popup behind.
                if (shown) {
                    WGWindow::CloseWindow(*shown);
                    WGWindow::CloseWindow(*shown);
                }
                steps += "close twice, ";
                break;
            case 4:
                WGWindow::CloseWindow(*any);
                steps += fmt::format("close {}, ", kind);
                break;
            case 5:
                windows().CloseCurrentWindow();
                // From 0 to 19 frames, so that the reopening falls at different moments of the
                // leaving or after it.
                drive->frames(dice.below(20));
                open(kind);
                steps += fmt::format("close and open {}, ", kind);
                break;
            case 6:
                if (dice.below(4) == 0) {
                    any->destroy();
                    steps += fmt::format("destroy {}, ", kind);
                }
                break;
            default: drive->frames(dice.below(30)); steps += "wait, ";
            }
            drive->frames(1);
        }
        drive->wait(0.5);
        expectSettled(steps);
        ASSERT_TRUE(closeAll()) << steps;
        // An empty queue is not enough: a popup that still exists must be off the screen as well.
        for (int kind = 0; kind < kKindCount; ++kind) {
            const Component* popup = windows().GetWindow(typeOf(kind));
            EXPECT_FALSE(popup && popup->node().activeInTree()) << steps;
        }
    }
}

} // namespace
