/*
 * Drives a running game through simulated taps, key presses and wheel turns, and checks the
 * testers' console from two sides: what is on the screen, and what the player, clock, event and
 * store objects hold afterwards. The fixture marks the device as a test device before launch, and
 * its helpers open the console, scroll to an entry and tap it. Tests reach a panel by pressing its
 * entry on the home panel, so the panel now on top decides which labels can be pressed next. Where
 * a cheat must survive a restart, the test calls relaunch and reads the value again.
 */
#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/device/CompanyDevices.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "debug/Aids.h"
#include "debug/Console.h"
#include "debug/Displays.h"
#include "debug/Pages.h"
#include "debug/Panel.h"
#include "engine/draw/Label.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/TextField.h"
#include "events/challenge/DailyChallenge.h"
#include "events/weekend/WildWeekend.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/sudoku/play/SudokuController.h"
#include "store/SpecialOffer.h"
#include "support/PlayTest.h"

#include <filesystem>
#include <fstream>

using namespace engine;

/// Written by the build.
const char* buildTime();
const char* buildBranch();

namespace {

/// Plays the testers' console through the pointer: the corner tab, the tabs and the panels' entries.
class ConsolePlay : public PlayTest {
protected:
    // Set in the constructor so that it is in place before launch. A test that wants an ordinary
    // device clears it again before its own launch.
    ConsolePlay() { options.testDevice = true; }

    // Judges by the items on screen, so a console object that exists but is closed counts as not
    // shown.
    bool consoleShown() const {
        return std::ranges::any_of(
            see(), [](const Item& item) { return item.path.find("/ConsoleSheet/") != std::string::npos; });
    }

    // Goes through the corner tab, so the console has to be closed and the tab visible. The
    // function returns void because ASSERT_TRUE needs that. A failed assertion leaves only this
    // helper, and the calling test carries on.
    void openConsole() {
        tap("DEBUG");
        drive->frames(3);
        ASSERT_TRUE(consoleShown()) << describe();
    }

    /// The console holds that panel, and the title over the Options tab names it for testers rather than by its code.
    bool holds(std::string_view panel) const {
        // The top panel is the last container. The null and empty checks come first because back()
        // on an empty list is undefined.
        const debugconsole::Console* console = debugconsole::Console::get();
        const bool held = console && !console->containers().empty() && console->containers().back()->name == panel;
        // Also needs the title label on screen with a text other than the panel's code name, so
        // this is false while the console is closed, even if the right panel is on top.
        return held && std::ranges::any_of(see(), [&](const Item& item) {
                   return item.path.ends_with("ConsoleSheet/Face/Label") && !item.text.empty() && item.text != panel;
               });
    }

    /// Finds an entry of the panel shown, scrolling its list with the wheel, and taps it.
    void press(std::string_view label) {
        // The point at which the wheel is turned; it has to lie over the panel's list for the list
        // to scroll.
        const Vec2 list = {270, 560};
        // Up to thirty wheel steps one way, then up to thirty back. The second pass is needed
        // because the list may already be scrolled past the entry when the search starts.
        for (int direction : {-1, 1})
            for (int i = 0; i < 30; ++i) {
                // The same text may stand on the game's screen behind the console, so a match
                // counts only if its path lies in the console and it can be tapped now. Callers
                // pass shown texts such as "+10" as well as path endings such as
                // "Tracking/Toggle".
                if (const auto item = find(label);
                    item && item->reachable && item->path.find("DebugConsole") != std::string::npos) {
                    tap(label);
                    drive->frames(3);
                    return;
                }
                // The frames after the wheel let the list move before the next look.
                drive->wheel(list, 3.0f * static_cast<float>(direction));
                drive->frames(4);
            }
        FAIL() << "no entry \"" << label << "\" on the console:\n" << describe();
    }

    /// Types into the panel's edit box of that member and ends the edit with Return.
    void typeInto(std::string_view member, const std::string& text) {
        // For "SetLevel" this presses "SetLevel/TextField", which gives the box the focus that the
        // typing below relies on.
        press(fmt::format("{}/TextField", member));
        drive->type(text);
        drive->key("Return");
        drive->frames(3);
    }

    // Both helpers read the live game objects, so after relaunch they give what was loaded and not
    // what the test set before.
    static Decimal coins() { return App::Player()->credits(); }
    static int level() { return App::getBehavior()->PlayerLevel(); }
};

TEST_F(ConsolePlay, NothingOfItExistsOffATestDevice) {
    options.testDevice = false;
    launch();
    // Looks for the console's nodes by path and for the corner tab by its text, since either one
    // alone would already be too much here.
    const auto anyConsole = [&] {
        return std::ranges::any_of(see(), [](const Item& item) {
            return item.path.find("DebugConsole") != std::string::npos || item.text == "DEBUG";
        });
    };
    EXPECT_FALSE(anyConsole()) << describe();
    drive->key("F1");
    drive->key("F12");
    // A tap at a fixed point, as there is no item to find and tap by name.
    drive->tap({30, 135});
    drive->frames(5);
    EXPECT_FALSE(anyConsole()) << describe();
    // A screenshot would leave no trace on the screen, so the data folder is searched for one.
    for (const auto& file : std::filesystem::directory_iterator(dataFolder()))
        EXPECT_FALSE(file.path().filename().string().starts_with("Screenshot--")) << file.path();
    // Calls the display directly, past the console, to show that the message itself is dropped off
    // a test device.
    debugconsole::DebugMessageDisplay::DisplayMessage("nobody sees this", 3);
    drive->frames(3);
    EXPECT_FALSE(sees("nobody sees this"));
}

TEST_F(ConsolePlay, TheCornerTabAndF1OpenItAndF12TakesAScreenshot) {
    launch();
    EXPECT_FALSE(consoleShown());
    openConsole();
    tap("X");
    drive->frames(3);
    EXPECT_FALSE(consoleShown());
    drive->key("F1");
    drive->frames(3);
    EXPECT_TRUE(consoleShown());
    drive->key("F1");
    drive->frames(3);
    EXPECT_FALSE(consoleShown());

    drive->key("F12");
    drive->frames(2);
    int shots = 0;
    // Adds one for a file that has both the prefix and the extension. The exact count of one also
    // catches a key press that is handled twice.
    for (const auto& file : std::filesystem::directory_iterator(dataFolder()))
        shots += file.path().filename().string().starts_with("Screenshot--") && file.path().extension() == ".png";
    EXPECT_EQ(shots, 1);
}

TEST_F(ConsolePlay, TheInfoTabShowsTheBuildsRowsByCategory) {
    launch();
    openConsole();
    tap("Info");
    drive->frames(3);
    EXPECT_TRUE(sees("App Config")) << describe();
    // When and where from the build was made, as the build itself wrote it.
    ASSERT_FALSE(std::string(buildTime()).empty());
    EXPECT_TRUE(sees(buildTime())) << describe();
    // The branch may be empty, and then there is no text to look for. The build time above may not
    // be.
    if (!std::string(buildBranch()).empty()) {
        EXPECT_TRUE(sees(buildBranch())) << describe();
    }
    EXPECT_TRUE(sees("SDK Versions"));
    EXPECT_TRUE(sees("PRODUCTION"));
    EXPECT_TRUE(sees(App::Configuration()->appConfig.gameName));
    tap("Options");
    drive->frames(3);
    EXPECT_TRUE(holds("GlintvaleDebugOptionsMain")) << describe();
}

TEST_F(ConsolePlay, TheHomePanelIsTheGamesOwnAndPlayerLeadsBackToIt) {
    // Pairs of a game and the panel its console opens on. Chainlet, Brickwise and Sudoku have
    // their own, while Quillrush and Seekrush share the general one.
    const std::pair<std::string, std::string> homes[] = {{"Chainlet", "DebugOptions_Chainlet"},
                                                         {"Brickwise", "DebugOptions_Brickwise"},
                                                         {"Sudoku", "DebugOptions_Sudoku"},
                                                         {"Quillrush", "GlintvaleDebugOptionsMain"},
                                                         {"Seekrush", "GlintvaleDebugOptionsMain"}};
    for (const auto& [game, home] : homes) {
        SCOPED_TRACE(game);
        launch(game);
        openConsole();
        EXPECT_TRUE(holds(home)) << describe();
        press("Player");
        EXPECT_TRUE(holds("DebugOptions_Player")) << describe();
        // The bytes are the UTF-8 form of a left arrow. A hex escape runs on over following hex
        // digits, so the space before "Back" is what ends the last one.
        press("\xE2\x86\x90 Back To Main");
        EXPECT_TRUE(holds(home)) << describe();
        // The other panels that go home do so as well.
        press("Date & Time");
        EXPECT_TRUE(holds("DebugOptions_DateTime"));
        press("\xE2\x86\x90 Back To Main");
        EXPECT_TRUE(holds(home)) << describe();
        // Ends this game before the next pass launches another.
        close();
    }
}

TEST_F(ConsolePlay, TheCoinCheatsChangeAndSaveTheBalance) {
    launch();
    // Seven is odd on purpose of the first step: 7 + 50% is 10.5, and the expected 10 shows that
    // the fraction is dropped. Setting it before Observe keeps this change out of the count below.
    App::Player()->SetCredits(Decimal(7));
    int statsPosted = 0;
    Object observer;
    NotificationCenter::Observe(&observer, "UpdatePlayerStats", [&] { ++statsPosted; });
    openConsole();
    press("Player");
    // The steps build on one another: 7, 10, 5, 5 plus a hint's cost, 5, 0, then the starting
    // balance. The second "-1 hint" takes more than is left and must stop at zero instead of going
    // negative.
    const std::pair<std::string, Decimal> steps[] = {
        {"+50%", Decimal(10)},   {"-50%", Decimal(5)},    {"+1 hint", Decimal(5) + GameEcon::HintCost()},
        {"-1 hint", Decimal(5)}, {"-1 hint", Decimal(0)}, {"initial", *GameEcon::InitialPlayerCoins}};
    for (const auto& [label, expected] : steps) {
        press(label);
        EXPECT_EQ(coins(), expected) << label;
    }
    // Six steps, one notification for each, including the one that is cut off at zero.
    EXPECT_EQ(statsPosted, 6);
    EXPECT_TRUE(sees((*GameEcon::InitialPlayerCoins).toString())) << describe();
    press("+10 hint");
    const Decimal balance = coins();
    EXPECT_EQ(balance, *GameEcon::InitialPlayerCoins + GameEcon::HintCost() * Decimal(10));
    // The test never calls SaveState, so the balance can come back only if the cheat saved it.
    relaunch();
    EXPECT_EQ(coins(), balance);
}

TEST_F(ConsolePlay, TheLevelCheatsChangeAndSaveTheLevel) {
    launch();
    openConsole();
    press("Player");
    // A new player is at level 1, so this gives 11.
    press("+10");
    EXPECT_EQ(level(), 11);
    // Reads the number from the field's placeholder label, not from typed text. If the row, field
    // or label is missing it returns an empty string, which fails the comparison instead of
    // crashing.
    const auto typedLevel = [] {
        const Node* row = findNode("SetLevel");
        const TextField* field = row ? row->getInChildren<TextField>() : nullptr;
        const Label* shown = field && field->placeholder ? field->placeholder->get<Label>() : nullptr;
        return shown ? shown->text : std::string();
    };
    EXPECT_EQ(typedLevel(), "11") << "the field to type a level in shows the level stepped to\n" << describe();
    press("+1");
    EXPECT_EQ(level(), 12);
    // 12 - 100 would be -88; the step is cut off at 1.
    press("-100");
    EXPECT_EQ(level(), 1) << "never below the first level";

    // Text that is no number must leave the level alone and show no message. This comes before the
    // "42" case, whose message contains the same words.
    typeInto("SetLevel", "twelve");
    EXPECT_EQ(level(), 1);
    EXPECT_FALSE(sees("Set Player Level"));
    typeInto("SetLevel", "42");
    EXPECT_EQ(level(), 42);
    EXPECT_TRUE(sees("Set Player Level to 42")) << describe();
    relaunch();
    EXPECT_EQ(level(), 42);
}

TEST_F(ConsolePlay, TheClockStepsMoveTheDailyFeaturesAndResetDateBringsThemBack) {
    launch();
    int ready = 0;
    Object observer;
    NotificationCenter::Observe(&observer, "OnDeferredReady", [&] { ++ready; });
    openConsole();
    press("Date & Time");
    // Taken before the first step, so that the later comparison has the unshifted day.
    const DateTime today = DateTimeCheat::Today();
    press("+1");
    // One day is 24 * 3600 = 86400 seconds.
    EXPECT_EQ(DateTimeCheat::AdjustedSeconds(), 86400);
    EXPECT_EQ(DateTimeCheat::Today(), today.addDays(1));
    ASSERT_TRUE(DailyChallengeManager::Instance());
    // True means the challenge still belongs to an earlier day than the shifted clock. After Reset
    // Date the same call must give false, because clock and challenge agree again.
    EXPECT_TRUE(DailyChallengeManager::Instance()->CheckDayRollover()) << "the challenge's day is behind the clock";
    press("+1 hour");
    // Steps add up: 86400 + 3600 = 90000 seconds, not just the last hour.
    EXPECT_EQ(DateTimeCheat::AdjustedSeconds(), 86400 + 3600);
    EXPECT_TRUE(sees(DateTimeCheat::GetSimulatedDateTime().format("yyyy-MM-dd"))) << describe();
    // One notification per clock step so far; the reset below adds the third.
    EXPECT_EQ(ready, 2);

    press("Reset Date");
    EXPECT_EQ(DateTimeCheat::AdjustedSeconds(), 0);
    EXPECT_EQ(ready, 3);
    EXPECT_FALSE(DailyChallengeManager::Instance()->CheckDayRollover());
    relaunch();
    EXPECT_EQ(DateTimeCheat::AdjustedSeconds(), 0);
}

TEST_F(ConsolePlay, EachHudOpensWithItsTitleAndCloses) {
    launch();
    // Pairs of the button's label and the title of the page it opens. They differ for the queued
    // windows and the weekend event.
    const std::pair<std::string, std::string> huds[] = {{"Current Level Info", "Current Level Info"},
                                                        {"Current Level Tracking", "Current Level Tracking"},
                                                        {"Knobs Info HUD", "Knobs Info HUD"},
                                                        {"Extra Required Words HUD", "Extra Required Words HUD"},
                                                        {"Ads Info HUD", "Ads Info HUD"},
                                                        {"Infinity Mode HUD", "Infinity Mode HUD"},
                                                        {"Queued Windows HUD", "Queued Windows"},
                                                        {"Wild Weekend Event HUD", "Wild Weekend Event Info"},
                                                        {"Loading Times", "Loading Times"}};
    for (const auto& [button, title] : huds) {
        SCOPED_TRACE(button);
        // The page before may have left the console open or closed, and tapping the corner tab is
        // right only when it is closed.
        if (!consoleShown())
            openConsole();
        press(button);
        drive->frames(2);
        // The title is looked for under "/HUD/" only, as the console's own button often carries
        // the same text and would match.
        EXPECT_TRUE(std::ranges::any_of(see(), [&](const Item& item) {
            return item.path.find("/HUD/") != std::string::npos && item.text == title;
        })) << describe();
        // Some pages leave the console open over them.
        if (consoleShown())
            tap("X");
        tap("Close");
        drive->frames(2);
    }
    // The pages of the players' records, where the social token must never show.
    App::Player()->Properties()->fb_access_token = "EAAB-very-secret-token";
    openConsole();
    press("HUD Pages...");
    press("Player All Data HUD");
    drive->frames(2);
    // The row's name has to be there. Without this check the next one would also pass on a page
    // that lists no such record at all.
    EXPECT_TRUE(sees("fb_access_token")) << describe();
    // Searches for a middle piece of the token, so a value shown only in part is noticed too.
    EXPECT_FALSE(sees("very-secret")) << describe();
    EXPECT_TRUE(sees("Player All Data HUD"));
}

TEST_F(ConsolePlay, ResetPlayerEmptiesTheSavedStateAndClosesTheGame) {
    launch();
    openConsole();
    press("Player");
    // Level and coins are moved away from a new player's values and saved; otherwise the checks
    // after the relaunch would prove nothing.
    press("+100");
    App::Player()->SetCredits(Decimal(12345));
    App::Player()->SaveState();
    drive->frames(2);
    // A folder inside config_files, so the reset has to remove a tree and not just an empty folder
    // or single files.
    std::filesystem::create_directories(dataFolder() / "config_files" / "kept");
    // Lies next to the data folder, not in it, so the reset must not touch it. The test removes it
    // itself at the end.
    const std::filesystem::path outside = data.path.parent_path() / (data.path.filename().string() + "-beside");
    std::filesystem::create_directories(outside);
    { std::ofstream(outside / "keep.txt") << "not the game's"; }
    // A link that leads out of the data folder is taken away, not followed.
    std::filesystem::create_directory_symlink(outside, dataFolder() / "scrapbooks");
    press("Reset Player");
    EXPECT_TRUE(sees("Player Reset. Game will exit in 3 seconds...")) << describe();
    // The message promises three seconds: after two the game must still be open, and after five in
    // all it must be closed.
    drive->wait(2);
    EXPECT_FALSE(host->closed());
    drive->wait(3);
    EXPECT_TRUE(host->closed());
    EXPECT_FALSE(std::filesystem::exists(data.path / "config_files"));
    // If the deletion had followed the link, this file would be gone. The link itself must be
    // gone, which is checked next.
    EXPECT_TRUE(std::filesystem::exists(outside / "keep.txt"));
    EXPECT_FALSE(std::filesystem::is_symlink(data.path / "scrapbooks"));
    std::filesystem::remove_all(outside);
    relaunch();
    EXPECT_EQ(level(), 1);
    EXPECT_EQ(coins(), *GameEcon::InitialPlayerCoins);
}

TEST_F(ConsolePlay, TrackingSwitchesOnlyOnAChange) {
    launch();
    openConsole();
    press("General");
    const bool before = *CompanyDevices::TrackingAllowed;
    press("Tracking/Toggle");
    EXPECT_EQ(*CompanyDevices::TrackingAllowed, !before);
    // Writing the value it has already leaves it, as a console that writes back what it shows does.
    const debugconsole::Entry* tracking = debugconsole::instance("DebugOptions_General")->find("Tracking");
    ASSERT_NE(tracking, nullptr);
    // The toggle has just set the value to !before, so this writes what is there already. An entry
    // that flipped on every write would turn it back.
    tracking->writeOn(!before);
    EXPECT_EQ(*CompanyDevices::TrackingAllowed, !before);
    press("Tracking/Toggle");
    EXPECT_EQ(*CompanyDevices::TrackingAllowed, before);
}

TEST_F(ConsolePlay, TheMemoryBloatRunsOneAtATimeUnderItsCap) {
    launch();
    openConsole();
    press("General");
    press("!CRASH!");
    EXPECT_TRUE(sees("BLOATING...")) << describe();
    // A range is checked rather than an exact number, since the steps depend on timing: three to
    // five of them in 2.1 seconds, or about two a second.
    drive->wait(2.1);
    const std::size_t taken = debugconsole::DebugConsoleInstantiator::instance()->wastedBytes();
    EXPECT_GE(taken, 3 * debugconsole::DebugConsoleInstantiator::kBloatStepBytes);
    EXPECT_LE(taken, 5 * debugconsole::DebugConsoleInstantiator::kBloatStepBytes);
    press("!CRASH!");
    EXPECT_TRUE(sees("already running")) << describe();
    // At about two steps a second one allocator adds some two steps here and stays under the limit
    // of three, while two running together would add about four.
    drive->wait(1);
    EXPECT_LE(debugconsole::DebugConsoleInstantiator::instance()->wastedBytes(),
              taken + 3 * debugconsole::DebugConsoleInstantiator::kBloatStepBytes)
        << "a second start adds no second allocator";
}

TEST_F(ConsolePlay, TheStoresToggleShowsFalseAndIgnoresWritesWithoutAnOffer) {
    launch();
    // With the sale off, a write to the entry must be dropped: it still reads false and the
    // manager's flag stays false. Once the sale is on, the toggle reaches the flag.
    WGWaterfallSaleManager::Instance().waterfallEnabled = false;
    openConsole();
    press("Store");
    const debugconsole::Entry* minutes = debugconsole::instance("DebugOptions_Store")->find("WaterFallUseMinutes");
    ASSERT_NE(minutes, nullptr);
    minutes->writeOn(true);
    EXPECT_FALSE(minutes->readOn());
    EXPECT_FALSE(WGWaterfallSaleManager::Instance().qahack_useMinutes);
    WGWaterfallSaleManager::Instance().waterfallEnabled = true;
    press("WaterFallUseMinutes/Toggle");
    EXPECT_TRUE(WGWaterfallSaleManager::Instance().qahack_useMinutes);
}

TEST_F(ConsolePlay, SudokusCheatsActOnlyOnABoardInPlay) {
    launch("Sudoku");
    openConsole();
    EXPECT_TRUE(holds("DebugOptions_Sudoku"));
    // On the menu the board is a stale one: solving it would end a game nobody plays.
    press("Complete Level");
    press("Give Hint");
    ASSERT_TRUE(Sudoku::SudokuController::Instance());
    EXPECT_NE(Sudoku::SudokuController::Instance()->gameState, Sudoku::GameState::Completed);
    tap("X");
    tap("Easy");
    // The wait has a time limit, so the state is asserted again before the cheat is tried on the
    // board.
    drive->waitUntil([] { return Sudoku::SudokuController::Instance()->gameState == Sudoku::GameState::Playing; }, 20);
    ASSERT_EQ(Sudoku::SudokuController::Instance()->gameState, Sudoku::GameState::Playing) << describe();
    openConsole();
    press("Complete Level");
    drive->wait(1);
    EXPECT_EQ(Sudoku::SudokuController::Instance()->gameState, Sudoku::GameState::Completed);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(ConsolePlay, DroppingThePartnerSaysSoOnlyWhenTheServerTookIt) {
    launch();
    openConsole();
    press("Daily Challenge");
    press("Force Drop Partner");
    drive->wait(1);
    EXPECT_TRUE(log.saw("Sent partner reset request"));

    // Set before relaunch so that the new run starts with a server address at which no answer is
    // expected.
    options.server = "http://127.0.0.1:9";
    relaunch();
    // The first half logged the very line that must now be absent, so old lines are cleared first.
    log.lines.clear();
    openConsole();
    press("Daily Challenge");
    press("Force Drop Partner");
    // Waits much longer than the first half, so that a message logged late would still be caught.
    drive->wait(11);
    EXPECT_FALSE(log.saw("Sent partner reset request"));
}

TEST_F(ConsolePlay, AHiddenTabCannotBeTappedUntilShownAgain) {
    launch();
    debugconsole::HideGVCDebug::ToggleHideButton("GVC Debug menu hidden");
    drive->frames(2);
    const auto tab = find("DEBUG");
    // The tab may be gone, covered or no longer a button; what counts is that it cannot be tapped.
    EXPECT_TRUE(!tab || !tab->reachable || !tab->button) << describe();
    EXPECT_TRUE(sees("will now be hidden")) << describe();
    // The same call switches the tab back on. openConsole then proves it, as it goes through the
    // tab.
    debugconsole::HideGVCDebug::ToggleHideButton("");
    drive->frames(2);
    openConsole();
}

TEST_F(ConsolePlay, TheReelCheatsShortcutPinsTheirCategoryAndBackClearsThePins) {
    launch();
    // Taken after launch, when the console exists, and used to the end because this test does not
    // relaunch.
    debugconsole::Console& console = *debugconsole::Console::get();
    // Called while the console is closed: the pin and the panel are set at once, and
    // ShowDebugPanel below only has to bring them on screen.
    debugconsole::DebugConsoleShortcuts::ToggleAllReelCheats();
    EXPECT_TRUE(console.pinned().contains({"DebugOptions_ReelCheats", "Reel Results"}));
    ASSERT_FALSE(console.containers().empty());
    EXPECT_EQ(console.containers().back()->name, "DebugOptions_ReelCheats");
    debugconsole::DebugConsoleShortcuts::ShowDebugPanel();
    drive->frames(2);
    EXPECT_TRUE(holds("DebugOptions_ReelCheats")) << describe();
    press("\xE2\x86\x90 Back To Main");
    EXPECT_TRUE(console.pinned().empty());
    EXPECT_TRUE(holds("GlintvaleDebugOptionsMain")) << describe();
    // Going back leaves just the home panel, so the way back does not pile another panel on top of
    // the reel cheats.
    EXPECT_EQ(console.containers().size(), 1u);
}

TEST_F(ConsolePlay, TheLevelStepsCountTowardTheWeekendEventUpAndDown) {
    // Has to be set before launch for the weekend event to take part in this run.
    timedEvents = true;
    launch();
    openConsole();
    // From the test calendar's Wednesday to Friday, by the testers' clock.
    press("Date & Time");
    press("+1");
    press("+1");
    // The event is checked on the levels screen, after the clock has moved, so the console is
    // closed first to get at the game's own button.
    tap("X");
    tap("Levels");
    drive->wait(2);
    ASSERT_TRUE(WildWeekendManager::IsAvailable()) << describe();
    openConsole();
    EXPECT_TRUE(holds("DebugOptions_DateTime")) << "the console keeps its panel across scenes";
    press("\xE2\x86\x90 Back To Main");
    press("Player");
    press("+10");
    // The event counts the levels gained by the step: 0 + 10 = 10, and the step down takes one off
    // again to give 9.
    EXPECT_EQ(App::Player()->Properties()->WWWEventProgress, 10);
    press("-1");
    EXPECT_EQ(App::Player()->Properties()->WWWEventProgress, 9);
    press("\xE2\x86\x90 Back To Main");
    press("Wild Weekend Event HUD");
    tap("X");
    EXPECT_TRUE(sees("LevelsCompleted: 9")) << describe();
}

// The board in play stays the level it was laid out for, hints and all, when the console sets the player back among
// the tutorial's levels.
TEST_F(ConsolePlay, ABoardKeepsItsHintsWhenTheLevelIsSetBackToATutorialOne) {
    launch();
    // Saved and followed by a relaunch, so that the board is laid out for level 10 from the start.
    App::Player()->setLevel(10);
    App::Player()->SetCredits(Decimal(500));
    App::Player()->SaveState();
    relaunch();
    tap("Play");
    drive->wait(2.5);
    // Finds a button by the end of its path and taps the first one that can be reached. FAIL is
    // reached only when the loop has found nothing, and it requires the lambda to return void.
    const auto tapPath = [this](std::string_view ending) {
        for (const Item& item : see())
            if (item.button && item.reachable && item.path.ends_with(ending))
                return drive->tap(item.rect.center());
        FAIL() << "no \"" << ending << "\" to tap; on screen:\n" << describe();
    };
    // Sums the letters found over all lines of the board, so it counts a revealed letter wherever
    // it lies.
    const auto revealed = [] {
        int count = 0;
        for (const LineWord* line : WordRegion::instance()->lines)
            count += line->numLettersFound();
        return count;
    };
    // The picker is open on a box when the tester sets the level back on the console, and confirms after.
    tapPath("PickerHintButtonGroup/HintButton");
    drive->wait(0.5);
    // Picks the first empty box that can be tapped. The break matters, as a further tap would move
    // the choice to another box.
    for (const Item& item : see())
        if (item.button && item.reachable && item.path.ends_with("/Cell") && item.text.empty()) {
            drive->tap(item.rect.center());
            break;
        }
    drive->wait(0.5);
    openConsole();
    press("Player");
    // 10 - 10 would be 0, so the player lands on level 1 while the picker is still waiting for its
    // confirmation.
    press("-10");
    ASSERT_EQ(level(), 1);
    tap("X");
    drive->wait(0.5);
    tap("CONFIRM");
    drive->wait(1);
    EXPECT_EQ(revealed(), 1);
    // The plain hint button must still be there and work, although the player's level is now 1.
    tapPath("Hints/HintButtonGroup/HintButton");
    drive->wait(1);
    EXPECT_EQ(revealed(), 2);
    // 500 - 240 - 120 = 140 coins: both hints were charged after the level was set back, and
    // neither of them twice.
    EXPECT_EQ(coins(), Decimal(500 - 240 - 120)) << "each paid at its price";
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

} // namespace
