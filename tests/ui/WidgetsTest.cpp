/*
 * Checks widgets by running them on the test engine and reading what a player would see or hear:
 * label text, pages, fades, sounds and popups. A test builds its widget under the canvas or takes
 * a shared one from the window manager or audio controller, acts on it, lets time pass through
 * drive, then compares. Most tables destroy their node after each row to keep rows apart; the
 * music rows share one player and follow on from each other.
 */
#include "UiTest.h"
#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "ui/audio/WGAudioController.h"
#include "ui/coins/Counters.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/coins/WidgetGenericCoinsGainedAnim.h"
#include "ui/displays/TimerText.h"
#include "ui/lists/SnapScrollRect.h"
#include "ui/look/Screens.h"
#include "ui/messages/WGMessagePopup.h"

using namespace engine;
using GeneralClip = WGAudioDefinition::GeneralClip;

namespace {

class WidgetsTest : public UiTest {
protected:
    Node& place(std::string name, Vec2 size = {600, 400}) { return canvas().addChild(std::move(name)).place({}, size); }

    // Builds a counter with its label wired by hand. disableAfterTween is off so that the counter
    // stays on after a count, to be read or asked for the next one.
    TweenCoinsText& counter() {
        Node& node = place("Counter");
        auto& text = node.add<TweenCoinsText>();
        text.disableAfterTween = false;
        text.coinText = node.add<Label>("", 40.0f);
        return text;
    }
};

/// Shows a value at once, or counts to it, then waits.
struct CountStep {
    bool at_once;
    int value;
    float wait;
};

TEST_F(WidgetsTest, ACounterEndsOnTheLastValueAskedFor) {
    // A wait of 0.3 cuts into a running count, while 2 lets it finish. The row that resets asks
    // for 0, jumps to 50 and asks for 0 again: a counter that ignored a target equal to its last
    // one would stay at 50.
    const struct {
        const char* name;
        std::vector<CountStep> steps;
        const char* expected;
    } cases[] = {
        {"spent to nothing", {{true, 120, 0}, {false, 0, 2}}, "0"},
        {"spent while counting up", {{true, 100, 0}, {false, 300, 0.3f}, {false, 0, 2}}, "0"},
        {"earned", {{true, 100, 0}, {false, 250, 2}}, "250"},
        {"earned twice", {{true, 100, 0}, {false, 250, 0.3f}, {false, 400, 2}}, "400"},
        {"asked twice for the same", {{true, 100, 0}, {false, 250, 0.3f}, {false, 250, 2}}, "250"},
        {"the same count again", {{true, 100, 0}, {false, 250, 2}, {true, 100, 0}, {false, 250, 2}}, "250"},
        {"reset to the last target", {{true, 0, 0}, {false, 0, 0}, {true, 50, 0}, {false, 0, 2}}, "0"},
    };
    for (const auto& test : cases) {
        TweenCoinsText& text = counter();
        for (const CountStep& step : test.steps) {
            // A count starts from the number on the label, so a step that interrupts another goes
            // on from wherever that one had got to. An empty label counts as 0, since std::stoi
            // throws on empty text.
            if (step.at_once)
                text.Set(step.value);
            else
                text.Tween(text.coinText->text.empty() ? 0 : std::stoi(text.coinText->text), step.value, 1);
            drive->wait(step.wait);
        }
        EXPECT_EQ(text.coinText->text, test.expected) << test.name;
        text.node().destroy();
    }
}

TEST_F(WidgetsTest, ACoinGrantConcludesOnceEvenWithNoCoinToFly) {
    const std::pair<double, double> grants[] = {{100, 100}, {100, 100.5}, {100, 103}, {100, 350}};
    for (const auto& [from, to] : grants) {
        Node& popup = place("Popup");
        auto& flight = popup.addChild("Flight").stretch().add<GridCoinCollectAnimationInstantiator>();
        drive->frames(1);
        int concluded = 0;
        // Counted rather than flagged, so that a second conclusion within the six seconds fails
        // the test too.
        flight.OnCompleteCallback = [&] { ++concluded; };
        flight.Play(Decimal::fromFloat(static_cast<float>(from)), Decimal::fromFloat(static_cast<float>(to)));
        drive->wait(6);
        EXPECT_EQ(concluded, 1) << from << " to " << to;
        EXPECT_EQ(flight.StatViewObject()->getInChildren<TweenCoinsText>()->coinText->text,
                  formatCoins(Decimal::fromFloat(static_cast<float>(to))));
        popup.destroy();
    }
}

TEST_F(WidgetsTest, TheLookKitsCoinFlightKeepsTheDefaultPace) {
    Node& popup = place("Popup");
    GridCoinCollectAnimationInstantiator& flight = look::coinFlight(popup);
    drive->frames(1);
    std::optional<double> concluded;
    const double start = engine::clock::now();
    flight.OnCompleteCallback = [&] { concluded = engine::clock::now() - start; };
    flight.Play(Decimal(100), Decimal(200));
    drive->wait(6);
    // Ten coins hop, the first lands after 1.96 s and starts a two-second count, and a quarter second later it ends.
    ASSERT_TRUE(concluded);
    EXPECT_NEAR(*concluded, 4.21, 0.05);
}

TEST_F(WidgetsTest, AMessageStaysOpenWhileItsAnswerSaysSo) {
    auto* popup = windows().ShowWidgetMonolith<WGMessagePopup>();
    ASSERT_NE(popup, nullptr);
    int asked = 0;
    // The answer fills the same popup with the second message and returns false, which keeps it
    // open. SetupMessage is thus called while a callback given to it earlier is still running. The
    // second message has no answer, so its button just closes the popup.
    popup->SetupMessage("First", "One of two", {true}, {"Next"}, false, {[&] {
                            ++asked;
                            popup->SetupMessage("Second", "Two of two", {true}, {"Done"}, false);
                            return false;
                        }});
    drive->wait(1);
    popup->response_buttons[0]->clicked.emit();
    drive->wait(1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(popup->node().activeInTree());
    EXPECT_EQ(popup->title->text, "Second");

    popup->response_buttons[0]->clicked.emit();
    drive->wait(1);
    EXPECT_FALSE(popup->node().activeInTree());
    EXPECT_FALSE(windows().HasQueuedWindows());
}

TEST_F(WidgetsTest, ATimerRestartedAtOnceStillTicksOncePerSecond) {
    Node& node = place("Timer");
    node.add<Label>("", 40.0f);
    auto& timer = node.add<TimerText>();
    drive->frames(1);
    timer.Run();
    drive->wait(0.5);
    timer.Stop();
    // The restart comes half a second in, before the first tick. The new run ticks after 1 and 2
    // seconds, and 2.9 seconds end just short of a third. Had the old run gone on as well, it
    // would add ticks at 0.5, 1.5 and 2.5, for 5 in all.
    timer.Run();
    drive->wait(2.9);
    EXPECT_EQ(timer.timeValue, 2);

    node.setActive(false);
    EXPECT_FALSE(timer.isRunning());
    node.setActive(true);
    timer.Run();
    EXPECT_TRUE(timer.isRunning());
}

TEST_F(WidgetsTest, ClipsThatDoNotExistAreLoggedAndNotPlayed) {
    WGSoundController& sound = *WGAudioController::Instance()->sound;
    // Four requests that name nothing: a number with no clip, an unknown name, a negative number
    // and a track past the list. They must log four errors between them, one each.
    sound.PlayGeneralSound(static_cast<GeneralClip>(40), false);
    sound.PlayGameSpecificSound("NoSuchSound", 0);
    sound.PlayButtonSound(static_cast<WGAudioDefinition::ButtonClip>(-1));
    WGAudioController::Instance()->music->Play(WGMusicController::Type::Menu, 7);
    drive->frames(2);
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_FALSE(sound.IsSoundPlaying());
}

TEST_F(WidgetsTest, OfMusicChangesThatOverlapTheLastWins) {
    using Type = WGMusicController::Type;
    WGAudioController& audio = *WGAudioController::Instance();
    const AudioSource& source = *audio.music->node().get<AudioSource>();
    const WGAudioDefinition& clips = *audio.GetDefinition();
    const struct {
        std::vector<std::pair<Type, int>> requests;
        AudioClip expected;
    } cases[] = {
        {{{Type::Gameplay, 1}, {Type::Gameplay, 2}, {Type::Menu, 0}}, clips.menuMusic.at(0)},
        {{{Type::Menu, 0}, {Type::Gameplay, 2}}, clips.gameplayMusic.at(2)},
        {{{Type::Gameplay, 2}, {Type::Menu, 0}, {Type::Gameplay, 2}}, clips.gameplayMusic.at(2)},
    };
    // The rows share one music player, so the second starts with the menu track the first left
    // playing and asks for that same track first; the third does the same with gameplay track 2.
    for (const auto& test : cases) {
        for (const auto& [type, track] : test.requests) {
            audio.music->Play(type, track);
            drive->wait(0.4);
        }
        drive->wait(3);
        EXPECT_EQ(source.clip.name(), test.expected.name());
        EXPECT_TRUE(source.playing());
        EXPECT_FLOAT_EQ(source.volume, 1);
    }
}

struct SwipeCase {
    int pages;
    int from;
    /// Window pixels, leftwards when negative.
    float distance;
    int expected;
};

TEST_F(WidgetsTest, AFastSwipeTurnsOnePageAtMostAndNeverPastTheEnds) {
    // With one page neither direction may move. With three, a leftward swipe goes to the next page
    // and a rightward one back, except that page 2, the last, stays put.
    const SwipeCase cases[] = {
        {1, 0, -200, 0}, {1, 0, 200, 0}, {3, 0, -200, 1}, {3, 1, 200, 0}, {3, 2, -200, 2}, {3, 1, -200, 2},
    };
    for (const SwipeCase& test : cases) {
        Node& view = place("Pages");
        auto& scroll = view.add<ScrollView>();
        scroll.horizontal = true;
        scroll.vertical = false;
        // Each page is as wide as the view, so three make 1800. The pivot on the left edge keeps
        // page 0 in view and lets the others run off to the right.
        Node& content = view.addChild("Content").place(anchor::kLeft, {0, 0}, {600.0f * test.pages, 400});
        content.pivot = {0, 0.5f};
        content.add<Image>(kWhite);
        scroll.content = content;
        auto& snap = view.add<SnapScrollRect>();
        snap.InitPoints(test.pages);
        drive->frames(2);
        snap.SetPage(test.from);
        drive->frames(2);

        const Vec2 middle = pixelCenter(view);
        drive->swipe({middle, middle + Vec2(test.distance / 2, 0), middle + Vec2(test.distance, 0)});
        drive->wait(1);
        EXPECT_EQ(snap.index, test.expected) << test.pages << " pages from " << test.from << " by " << test.distance;
        view.destroy();
        drive->frames(1);
    }
}

TEST_F(WidgetsTest, CoinsGainedCountWhileTheyStreamAndConcludeOnTime) {
    auto& gained = place("Gained").add<WidgetGenericCoinsGainedAnim>();
    gained.disableWhenComplete = false;
    int closed = 0;
    gained.OnClosedCallback = [&] { ++closed; };
    gained.Play(100, 150);
    const Label& counter = *gained.node().getInChildren<TweenCoinsText>(Search::All)->coinText;
    // Looks at 1.9, 4.1 and 6.6 seconds. At first the count has not begun; by the second look the
    // callback has come while the number is still short of 150; at the last the count is done and
    // the callback has not come again.
    drive->wait(1.9);
    EXPECT_EQ(counter.text, "100");
    drive->wait(2.2);
    EXPECT_EQ(closed, 1);
    EXPECT_NE(counter.text, "150");
    drive->wait(2.5);
    EXPECT_EQ(counter.text, "150");
    EXPECT_EQ(closed, 1);
}

} // namespace

TEST_F(WidgetsTest, AListFadesAnEdgeOnlyWhileMoreOfItLiesBeyondIt) {
    struct Case {
        int items;
        /// From 1, the top, to 0, the bottom.
        float position;
        bool topFaded, bottomFaded;
    };
    // Four items of 150 take 600 of the 1000 units in view, before any gaps, and leave nothing
    // beyond an edge. Twelve take at least 1800, so at the top only the bottom edge fades, at the
    // bottom only the top one, and halfway both.
    const Case cases[] = {{4, 1, false, false}, {12, 1, false, true}, {12, 0, true, false}, {12, 0.5f, true, true}};
    for (const Case& test : cases) {
        Node& holder = place("Holder", {600, 1000});
        ScrollView& list = look::scrollList(holder, look::sized(600, 1000), 20);
        for (int i = 0; i < test.items; ++i)
            look::box(*list.content, "Item", look::sized(500, 150)).add<Image>(kWhite);
        drive->frames(2);
        list.setNormalizedPosition({0, test.position});
        drive->frames(2);

        const Rect shown = list.node().worldRect();
        const auto alpha = [](const Node* item) {
            // An item with no Group has not been faded and counts as opaque.
            const Group* group = item->get<Group>();
            return group ? group->alpha : 1.0f;
        };
        // The first and last items that lie wholly in view.
        const Node *top = nullptr, *bottom = nullptr;
        for (const Node* item : list.content->children()) {
            const Rect place = item->worldRect();
            // The slack of 1 unit forgives rounding at the edges. Y grows upwards, so the top item
            // is the one with the greatest max.y.
            if (place.min.y >= shown.min.y - 1 && place.max.y <= shown.max.y + 1) {
                if (!top || place.max.y > top->worldRect().max.y)
                    top = item;
                if (!bottom || place.min.y < bottom->worldRect().min.y)
                    bottom = item;
            }
        }
        ASSERT_TRUE(top && bottom) << test.items << " items at " << test.position;
        EXPECT_EQ(alpha(top) < 1, test.topFaded) << test.items << " items at " << test.position;
        EXPECT_EQ(alpha(bottom) < 1, test.bottomFaded) << test.items << " items at " << test.position;
        holder.destroy();
        drive->frames(1);
    }
}
