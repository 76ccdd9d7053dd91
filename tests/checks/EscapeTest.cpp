// Every registered game, on its board with the banner showing: every popup that the shell can raise, the desktop's
// dialogs over the pause menu, a kit dialog, a full-window ad and the first levels' tutorial are raised, and Escape is
// pressed. The front-most closes (a popup only when it has a way to close; one that must be answered keeps the press),
// and nothing behind it changes: not what is on screen, not the popup under it, not the coins or the level. With
// nothing open, Escape pauses; over a tutorial it pauses too, and the tutorial comes back as it was.

#include "engine/input/Escape.h"
#include "checks/Bots.h"
#include "core/player/Player.h"
#include "core/ports/SocialPort.h"
#include "engagement/ads/AdNetwork.h"
#include "engine/scene/Scene.h"
#include "engine/values/Text.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "support/PlayTest.h"
#include "ui/dialogs/Dialog.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

#include <set>

namespace {

using Item = engine::Driver::Item;

/// Past the level from which the banner shows.
constexpr int kPastTheBanner = 30;

/// Where the desktop's stand-ins and the ad's card are drawn, over everything else.
constexpr const char* kStandIn = "Run/StandInDialog/";
constexpr const char* kAdCard = "Run/HouseAdCard/";

/// A running clock, as a timed board's "01:25", moves on with play.
bool isClock(const std::string& text) {
    return text.size() == 5 && text[2] == ':' && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[4]));
}

bool hasNamed(const engine::Node& node, std::string_view name) {
    return std::ranges::any_of(
        node.children(), [&](const engine::Node* child) { return child->name == name || hasNamed(*child, name); });
}

const engine::Node* currentPopup() {
    const WGWindowManager* windows = WGWindowManager::Instance();
    return windows ? windows->CurrentWindow() : nullptr;
}

std::string currentPopupName() {
    const engine::Node* popup = currentPopup();
    return popup ? popup->name : "";
}

class EscapeRound : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// With `bare`, the popups that came by themselves (a free hint's prompt at this level) are put away.
    void start(int level, const std::string& visit = {}, bool bare = true) {
        close();
        options.dataDir = data.path / (std::to_string(level) + visit);
        houseAds = true;
        launch(GetParam());
        App::Player()->setLevel(level);
        App::Player()->SaveState();
        relaunch();
        drive->draws = false;
        bot = botFor(*this);
        settle();
        for (int i = 0; bare && i < 5 && currentPopup(); ++i) {
            WGWindow::CloseWindow(*const_cast<engine::Node*>(currentPopup()));
            drive->wait(1.2);
        }
    }

    /// Back on the board, with no ad over it: one that a level's end or a popup asked for comes in its own time.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            if (shown(kAdCard)) {
                drive->waitUntil([&] { return GameBot::adCardClose(see()).has_value(); }, 6);
                if (const auto close = GameBot::adCardClose(see()))
                    drive->tap(close->rect.center());
                drive->wait(1);
            }
            bot->reachBoard();
            drive->wait(1);
            if (!shown(kAdCard))
                return;
        }
    }

    /// What shows outside `front`, and what the game holds: the popup on screen, the coins and the level.
    std::multiset<std::string> behind(const std::string& front) const {
        std::multiset<std::string> seen;
        for (const Item& item : see())
            if (!item.path.starts_with(front) && !item.path.starts_with("Run/Windows/Backgrounds/") &&
                !engine::contains(item.path, "Toast") && !isClock(item.text))
                seen.insert(fmt::format("{} \"{}\"{}", item.path, item.text, item.button ? " (button)" : ""));
        if (const engine::Node* popup = currentPopup(); popup && popup->path() + "/" != front)
            seen.insert("popup " + popup->name);
        seen.insert(fmt::format("coins {} level {}", App::Player()->credits().toString(), App::Player()->level()));
        return seen;
    }

    bool shown(const std::string& front) const {
        return std::ranges::any_of(see(), [&](const Item& item) { return item.path.starts_with(front); });
    }

    /// Escape, then what changed behind `front` since `before`.
    std::string escapeChanges(const std::string& front, const std::multiset<std::string>& before) {
        drive->key("Escape");
        drive->wait(1.2);
        return changesSince(front, before);
    }

    std::string changesSince(const std::string& front, const std::multiset<std::string>& before) const {
        std::string changed;
        const std::multiset<std::string> after = behind(front);
        for (const std::string& line : before)
            if (!after.contains(line))
                changed += "\n  gone: " + line;
        for (const std::string& line : after)
            if (!before.contains(line))
                changed += "\n  came: " + line;
        return changed;
    }

    void pausesAndResumes(const std::string& where) {
        const std::multiset<std::string> before = behind("-");
        drive->key("Escape");
        drive->wait(1.2);
        const engine::Node* menu = currentPopup();
        ASSERT_TRUE(menu) << where << ": Escape on the play screen does not pause\n" << describe();
        const auto* setting = menu->get<WGWindowSetting>();
        EXPECT_TRUE(setting && setting->opensOverPlay) << where << ": Escape opened " << menu->name;
        EXPECT_EQ(escapeChanges(menu->path() + "/", before), "") << where << ": closing the pause menu";
    }

    /// Each popup of the registry over the board, each on a start of its own: raised out of its turn, a popup may
    /// leave the game in a state no player meets.
    void everyPopup() {
        int raised = 0;
        // The game's own popups join the shell's once it has started.
        start(kPastTheBanner);
        std::vector<std::string> names;
        for (const engine::Template& popup : engine::templatesIn(kPopupFolder))
            names.push_back(popup.name);
        for (const std::string& name : names) {
            start(kPastTheBanner, name);
            const std::multiset<std::string> before = behind("-");
            WGWindowManager* windows = WGWindowManager::Instance();
            engine::Component* window = windows->ShowWidgetMonolith(name);
            drive->wait(1.2);
            if (!window || currentPopup() != &window->node())
                continue;
            ++raised;
            const std::string front = window->node().path() + "/";
            // Its × says how it closes, while it shows; one without a × may give Escape something else to do (a free
            // hint's prompt is turned down).
            const bool cross = std::ranges::any_of(see(), [&](const Item& item) {
                return item.button && item.path.starts_with(front) && item.path.ends_with("/Close");
            });
            const auto* escape = window->node().get<engine::EscapeTarget>();
            const bool closable = cross || (escape && escape->close && !hasNamed(window->node(), "Close"));
            drive->key("Escape");
            drive->wait(1.2);
            if (!closable) {
                // Answered only by its own buttons: the press goes no further.
                EXPECT_EQ(currentPopup(), &window->node()) << name << ": Escape reached past it";
                EXPECT_EQ(changesSince(front, before), "") << name << ": behind it";
                continue;
            }
            EXPECT_NE(currentPopup(), &window->node()) << name << ": Escape does not close it";
            // One that hands back to the popup it came from (the extra words' explanation) is closed in its turn.
            if (const engine::Node* next = currentPopup(); next && next != &window->node()) {
                const auto* setting = next->get<WGWindowSetting>();
                EXPECT_FALSE(setting && setting->opensOverPlay) << name << ": Escape paused the game under it";
                drive->key("Escape");
                drive->wait(1.2);
            }
            EXPECT_EQ(changesSince(front, before), "") << name << ": behind it";
        }
        EXPECT_GT(raised, 5) << "the popups of the registry did not show over the board";
    }

    /// The desktop's dialogs, over the pause menu that they were opened from.
    void everyDialog() {
        // As the player opens them: from the pause menu's rows, and the share of the level.
        const auto row = [this](const char* name) {
            return [this, name] {
                if (find(name))
                    tap(name);
            };
        };
        const std::vector<std::pair<const char*, std::function<void()>>> dialogs{
            {"help", row("Help")},
            {"log-in", row("Connect")},
            {"share", [] { Port<SocialPort>::get().shareLink("", "", {}); }},
        };
        for (const auto& [name, open] : dialogs) {
            settle();
            drive->key("Escape");
            drive->wait(1.2);
            const std::string menu = currentPopupName();
            ASSERT_FALSE(menu.empty()) << "no pause menu to open the " << name << " dialog over";
            open();
            drive->wait(1);
            if (!shown(kStandIn)) {
                // The log-in is offered only to a player who is not logged in, the share only once the network is up.
                EXPECT_STRNE(name, "help") << describe();
                drive->key("Escape");
                drive->wait(1.2);
                continue;
            }
            const std::multiset<std::string> before = behind(kStandIn);
            EXPECT_EQ(escapeChanges(kStandIn, before), "") << "the " << name << " dialog, over " << menu;
            EXPECT_FALSE(shown(kStandIn)) << "Escape does not close the " << name << " dialog";
            EXPECT_EQ(currentPopupName(), menu) << "the pause menu under the " << name << " dialog";
            drive->key("Escape");
            drive->wait(1.2);
            EXPECT_EQ(currentPopup(), nullptr);
        }
        settle();
        if (DialogController* kit = DialogController::instance()) {
            const std::multiset<std::string> before = behind("-");
            kit->ShowOkDialog("A title", "A message", {});
            drive->wait(1);
            ASSERT_TRUE(kit->IsDialogShowing());
            drive->key("Escape");
            drive->wait(1.2);
            EXPECT_FALSE(kit->IsDialogShowing());
            EXPECT_EQ(behind("-"), before) << "a kit dialog's Escape reached behind it";
        }
    }

    /// A full-window ad: Escape is its × once that shows, and never reaches the board under it.
    void anAd() {
        settle();
        adNetwork().fetch(AdNetwork::Format::Interstitial, "escape");
        drive->wait(1);
        adNetwork().show(AdNetwork::Format::Interstitial, "escape");
        drive->wait(0.2);
        ASSERT_TRUE(shown(kAdCard)) << describe();
        const std::multiset<std::string> before = behind(kAdCard);
        for (int i = 0; i < 2; ++i) {
            drive->key("Escape");
            drive->wait(0.3);
        }
        EXPECT_TRUE(shown(kAdCard)) << "Escape closed the ad before its ×";
        EXPECT_EQ(behind(kAdCard), before) << "Escape reached under the ad";
        drive->waitUntil([&] { return GameBot::adCardClose(see()).has_value(); }, 6);
        EXPECT_EQ(escapeChanges(kAdCard, before), "") << "behind the ad";
        EXPECT_FALSE(shown(kAdCard)) << "Escape does not close the ad once its × shows";
    }

    std::unique_ptr<GameBot> bot;
};

TEST_P(EscapeRound, ClosesEveryPopupThatHasAWayToCloseAndNothingBehindIt) {
    everyPopup();
}

TEST_P(EscapeRound, ClosesTheDialogsAndTheAdInFrontAndNothingBehindThem) {
    start(kPastTheBanner);
    pausesAndResumes("the board");
    everyDialog();
    anAd();
    settle();
    pausesAndResumes("the board after all");
}

TEST_P(EscapeRound, PausesOverTheFirstLevelsTutorialWhichComesBackAsItWas) {
    start(1, {}, false);
    const engine::Node* tutorial = currentPopup();
    if (!tutorial || !tutorial->get<FTUXDemoWindow>()) {
        // A game whose tutorial is part of its play screen, or that has none.
        pausesAndResumes("the first level");
        return;
    }
    const std::string front = tutorial->path() + "/";
    const std::multiset<std::string> before = behind("-");
    for (const char* how : {"Escape", "the pause button"}) {
        if (std::string_view(how) == "Escape")
            drive->key("Escape");
        else
            tap("Pause");
        drive->wait(1.2);
        const engine::Node* menu = currentPopup();
        ASSERT_TRUE(menu && menu != tutorial) << how << " does not pause over the tutorial\n" << describe();
        EXPECT_FALSE(shown(front)) << "the tutorial shows over the pause menu";
        drive->key("Escape");
        drive->wait(2);
        EXPECT_EQ(currentPopup(), tutorial) << "the tutorial does not come back after " << how;
        drive->wait(2);
        EXPECT_EQ(behind("-"), before) << "the tutorial or the board changed with a pause by " << how;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, EscapeRound, testing::ValuesIn(gamesWithBots()), gameTestName);

} // namespace
