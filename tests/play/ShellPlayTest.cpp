/*
 * Plays the letter wheel game through its own screen and checks what the player then sees, owns
 * and pays. A test launches the game, often has resumeAt save a level and a purse and restart,
 * opens the board, and taps things by their text or by the end of their path. The checks read both
 * sides: the items on screen, and the state behind them, such as App::Player() and WordRegion.
 * Waits stand between a tap and its check, because windows, fades and reveals take time.
 */
#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/player/Player.h"
#include "core/ports/NotificationsPort.h"
#include "core/ports/StorePort.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/hints/WGMegaHintController.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/wheel/Pan.h"
#include "shell/hints/HintButtonLook.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"
#include "ui/windows/WGWindowManager.h"

#include <gmock/gmock.h>

using namespace engine;

namespace {

// The helpers that tap throw when nothing fits, so a test ends there with the screen described,
// instead of going on as if the press had happened.
class ShellPlay : public PlayTest {
protected:
    // Level and coins are asked of App::Player() at each call and not kept, so they are right
    // after a relaunch too.
    static int level() { return App::Player()->level(); }
    static Decimal coins() { return App::Player()->credits(); }

    /// Restarts as a player who has come that far, with so many coins.
    void resumeAt(int playerLevel, int credits = 500) {
        // SaveState has to come before relaunch, since the restarted game starts from what was
        // stored. The price checks below count from the default of 500 coins: a plain hint at 120
        // leaves 380, the picker at 240 leaves 260.
        App::Player()->setLevel(playerLevel);
        App::Player()->SetCredits(credits);
        App::Player()->SaveState();
        relaunch();
    }

    // Starts from the lobby. The 2.5 seconds cover the change to the board and the window that may
    // open on it a moment later, so a test can ask for that window at once.
    void openLevel() {
        tap("Play");
        drive->wait(2.5);
    }

    // Adds up the letters found in each line of the board. It goes through WordRegion::instance(),
    // so a level has to be open when it is called.
    static int revealedLetters() {
        int count = 0;
        for (const LineWord* line : WordRegion::instance()->lines)
            count += line->numLettersFound();
        return count;
    }

    /// The reachable item whose path ends so, as a player would find it.
    void tapPath(std::string_view ending) {
        // Looks once, without waiting, and takes the first match, so the ending must be long
        // enough to be unique. "HintButtonGroup/HintButton" would also fit the picker's and the
        // mega hint's button; "Hints/HintButtonGroup/HintButton" fits the plain one alone, as the
        // folder's slash must stand before the group's name.
        for (const Item& item : see())
            if (item.button && item.reachable && item.path.ends_with(ending))
                return drive->tap(item.rect.center());
        throw std::runtime_error(fmt::format("no \"{}\" to tap; on screen:\n{}", ending, describe()));
    }

    // A box counts as empty while its Cell shows no text. Asking for reachable as well leaves out
    // boxes that lie under a window.
    void tapEmptyBox() {
        for (const Item& item : see())
            if (item.button && item.reachable && item.path.ends_with("/Cell") && item.text.empty())
                return drive->tap(item.rect.center());
        throw std::runtime_error("no empty box to tap:\n" + describe());
    }

    /// The plain hint button, when a press would reach it.
    std::optional<Item> hintButton() const {
        // An empty result means that the button is absent, covered or not to be pressed; tests use
        // it to tell whether a window shields the board.
        for (const Item& item : see())
            if (item.button && item.reachable && item.has("WGHintButton"))
                return item;
        return std::nullopt;
    }

    WheelBot bot{*this};
};

// Skipping the tutorial puts the player on level 3, where the offer to jump ahead to level 50
// appears.
TEST_F(ShellPlay, TheTutorialCanBeSkippedAndTheAdvancedPlayerJumpsAhead) {
    launch();
    openLevel();
    ASSERT_TRUE(showing("QuillrushFTUXDemoWindow"));
    EXPECT_TRUE(sees("Swipe the letters to make a word!"));

    tap("SKIP TUTORIAL");
    drive->wait(4);
    EXPECT_EQ(level(), 3);
    EXPECT_TRUE(App::Player()->Properties()->SkippedTutorial);
    ASSERT_TRUE(showing("WGAdvancedPlayerPopup"));

    tap("SKIP AHEAD");
    drive->wait(3);
    EXPECT_EQ(level(), 50);
    EXPECT_EQ(App::Player()->Properties()->AdvancedSkipLevel, 50);

    // Back on level 3 the player meets the condition for the offer again. That it stays away shows
    // that the level alone does not bring it: having been taken once, it is not made again.
    relaunch();
    resumeAt(3);
    openLevel();
    drive->wait(3);
    EXPECT_FALSE(showing("WGAdvancedPlayerPopup"));
}

TEST_F(ShellPlay, TheTutorialWindowLetsGoOfTheBoardOnceClosed) {
    launch();
    openLevel();
    ASSERT_TRUE(showing("QuillrushFTUXDemoWindow"));
    // Closes the window in code, without playing its steps, so the saved step is still 0. The word
    // found next would move that step on if the window were still listening to the board.
    WGWindowManager::Instance()->CloseCurrentWindow();
    drive->wait(1);

    bot.findWord();

    EXPECT_EQ(prefs().getInt("t_step"), 0);
}

TEST_F(ShellPlay, TheNextTutorialLevelStartsItsTutorialAfreshWhenTheLastOneWasLeftAtItsEnd) {
    launch();
    openLevel();
    ASSERT_TRUE(showing("QuillrushFTUXDemoWindow"));
    bot.findWord();
    // The wheel takes the second word's last letter once the window moves to its second step.
    drive->wait(1.5);
    bot.findWord();
    ASSERT_TRUE(MainController::instance()->IsLevelComplete());
    // Gone before the window could fade out: its last step is still saved.
    relaunch();
    ASSERT_EQ(level(), 2);
    openLevel();

    ASSERT_TRUE(showing("QuillrushFTUXDemoWindow")) << describe();
    EXPECT_TRUE(sees("Swipe the letters to make a word!"));
    EXPECT_FALSE(hintButton()) << "the tutorial leaves the hint button uncovered";
    bot.solveLevel();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

TEST_F(ShellPlay, TheHintButtonsTakeNoPressOnATutorialLevelThatTheWindowDoesNotCover) {
    // The window opens a moment after the board, and waits behind any popup already showing.
    launch();
    openLevel();
    ASSERT_TRUE(showing("QuillrushFTUXDemoWindow"));
    WGWindowManager::Instance()->CloseCurrentWindow();
    drive->wait(1.5);
    // Read only after the window is closed, so that the comparison covers the two presses and
    // nothing before them.
    const Decimal before = coins();
    const std::optional<Item> hint = hintButton();
    ASSERT_TRUE(hint) << describe();
    // Both buttons can be reached here, so the presses do arrive and it is the buttons that must
    // turn them down: no coins taken, no letter shown, no picker opened.
    drive->tap(hint->rect.center());
    tapPath("PickerHintButtonGroup/HintButton");
    drive->wait(1);

    EXPECT_EQ(coins(), before);
    EXPECT_EQ(revealedLetters(), 0);
    EXPECT_FALSE(showing("HintPickerController"));
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

// Level 25 brings the tutorial of the plain hint and level 40 that of the picker. The first is
// finished by using its free hint, the second is shut unused, which covers both ways out.
TEST_F(ShellPlay, TheHintTutorialGivesOneFreeAndPaidHintsFollowHoweverItCloses) {
    launch();
    resumeAt(25);
    openLevel();
    ASSERT_TRUE(showing("WGHintButtonDemoPopup"));
    // Counted before the press and compared as a difference, so the check does not depend on how
    // many letters the board shows at the start.
    const int before = revealedLetters();
    tapPath("UseHint/HintButton");
    drive->wait(1);
    EXPECT_EQ(revealedLetters(), before + 1);
    EXPECT_EQ(coins(), 500);

    // The next tutorial is the picker's; closing it in any way lets the board charge again.
    resumeAt(40);
    openLevel();
    ASSERT_TRUE(showing("WGHintPickerDemoPopup"));
    WGWindowManager::Instance()->CloseCurrentWindow();
    drive->wait(1);
    tapPath("Hints/HintButtonGroup/HintButton");
    drive->wait(1);
    // resumeAt put the purse back to 500, so one plain hint at 120 leaves 380. A count still at
    // 500 would mean that the board went on giving hints free after the tutorial closed.
    EXPECT_EQ(coins(), 380);
}

TEST_F(ShellPlay, ThePickerRevealsTheChosenBoxForItsPriceOrAsksForCoins) {
    launch();
    resumeAt(10);
    openLevel();
    tapPath("PickerHintButtonGroup/HintButton");
    drive->wait(0.5);
    ASSERT_TRUE(sees("Pick an empty box to reveal that letter"));
    // Choosing a box does not pay yet: the 240 coins go, and the letter comes, with CONFIRM, which
    // takes 500 down to 260.
    tapEmptyBox();
    drive->wait(0.5);
    tap("CONFIRM");
    drive->wait(1);
    EXPECT_EQ(coins(), 260);
    EXPECT_EQ(revealedLetters(), 1);
    EXPECT_FALSE(sees("Pick an empty box to reveal that letter"));

    // 100 coins are less than the picker's 240, so the press leads to the store before a box can
    // be chosen, and the purse stays as it is.
    resumeAt(10, 100);
    openLevel();
    tapPath("PickerHintButtonGroup/HintButton");
    drive->wait(0.5);
    EXPECT_TRUE(showing("WGStore")) << "too few coins open the store";
    // The store's port keeps what led the player there, so this also tells the picker's button
    // from other ways into the store.
    EXPECT_EQ(Port<StorePort>::get().purchasePoint(), TrackerPurchasePoints::Game_HPK_OOC);
    EXPECT_EQ(coins(), 100);
}

TEST_F(ShellPlay, AStoreThatAHintOpenedOffersTheVideoAtEveryCloseEvenAfterTheAutomaticOffer) {
    launch();
    // The automatic free-hint popup was seen long ago; that is no reason to stop offering the video.
    ASSERT_TRUE(prefs().has("seen_freehint"));
    // With no coins at all, each press of the plain hint has to end in the store.
    resumeAt(40, 0);
    openLevel();
    // The hint's tutorial gives its free one first.
    if (showing("WGHintButtonDemoPopup")) {
        tapPath("UseHint/HintButton");
        drive->wait(1);
    }
    // Two rounds, because the first alone would not show that the offer comes again. Escape closes
    // one window at a time: first the store, which brings up the video's popup, then that popup,
    // so the next round starts on a bare board.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        tapPath("Hints/HintButtonGroup/HintButton");
        drive->wait(0.5);
        ASSERT_TRUE(showing("WGStore")) << describe();
        drive->key("Escape");
        drive->wait(1);
        EXPECT_FALSE(showing("WGStore"));
        EXPECT_TRUE(showing("WGFreeHintPopup")) << describe();
        drive->key("Escape");
        drive->wait(1);
        ASSERT_FALSE(showing("WGFreeHintPopup")) << describe();
    }
}

TEST_F(ShellPlay, TheRemindersSwitchInTheSettingsTakesEveryReminderAwayAndBringsThemBack) {
    launch();
    // Counts what waits in the outbox file on disk, not in memory. A missing or unreadable file
    // becomes an empty outbox and counts as 0, which is why the test first asserts that there is
    // something pending.
    const auto pending = [this] {
        return readOutbox(readFile(options.dataDir / DesktopNotifications::kFile).value_or(""))
            .value_or(Outbox())
            .pending.size();
    };
    // The port of the run: a restart puts in a new one.
    const auto notifications = []() -> NotificationsPort& { return Port<NotificationsPort>::get(); };
    ASSERT_TRUE(notifications().allOn());
    ASSERT_GT(pending(), 0u) << "a new player's first reminders";
    tapPath("TopBar/RoundButton");
    drive->wait(1);
    EXPECT_FALSE(sees("Support ID")) << "no support id before the server gives one\n" << describe();
    tap("Reminders");
    drive->wait(0.5);
    EXPECT_FALSE(notifications().allOn());
    EXPECT_EQ(pending(), 0u) << "switched off, nothing waits";
    // Play goes on as it would: nothing is planned, before a restart or after.
    notifications().scheduleEngagement();
    notifications().scheduleDailyBonus();
    EXPECT_EQ(pending(), 0u);
    relaunch();
    EXPECT_FALSE(notifications().allOn());
    notifications().scheduleDailyBonus();
    EXPECT_EQ(pending(), 0u);

    // Nothing is scheduled by hand this time: turning the switch on must itself fill the outbox.
    tapPath("TopBar/RoundButton");
    drive->wait(1);
    tap("Reminders");
    drive->wait(0.5);
    EXPECT_TRUE(notifications().allOn());
    EXPECT_GT(pending(), 0u) << "switched on, the reminders are planned again";
}

TEST_F(ShellPlay, ADiscountHalvesThePricesAndShowsTheFullOnesStruckThrough) {
    launch();
    resumeAt(10);
    openLevel();
    // 600 seconds show as 00:10:00, or as 00:09:59 once the first second has begun to run, so both
    // are accepted below. The plain hint falls from 120 to 60; 120 also stands for half of the
    // picker's 240.
    WGHintDiscountManager::Instance()->AddSeconds(600);
    drive->frames(2);
    EXPECT_TRUE(sees("60"));
    EXPECT_TRUE(sees("120"));
    EXPECT_TRUE(sees("00:10:00") || sees("00:09:59"));

    tapPath("Hints/HintButtonGroup/HintButton");
    drive->wait(1);
    // The halved price is charged as well as shown: 500 less 60.
    EXPECT_EQ(coins(), 440);
}

// Compares areas through their intersection, so an empty rect overlaps nothing. Callers have to
// make sure that the rects they pass are real ones.
bool overlap(const Rect& a, const Rect& b) {
    return !a.intersection(b).empty();
}

TEST_F(ShellPlay, ThePickersChoiceAndTheDiscountsCountdownStandClearOfThePlayControlsAtEveryShape) {
    launch("Kindlet");
    resumeAt(12, 1000);
    openLevel();
    // One second short of three hours, 10799 seconds, so the countdown has hours, minutes and
    // seconds to show.
    WGHintDiscountManager::Instance()->AddSeconds(3 * 3600 - 1);
    tapPath("PickerHintButtonGroup/HintButton");
    drive->wait(0.5);
    tapEmptyBox();
    drive->wait(0.5);
    // The box stays chosen while the window goes from tall to nearly square to wide, so the open
    // picker has to lay itself out again in place. Nodes and rects are read anew for each shape,
    // as a resize moves them.
    for (const Vec2& shape : {Vec2{540, 960}, Vec2{1080, 1920}, Vec2{768, 1024}, Vec2{1280, 720}}) {
        drive->resize(shape);
        drive->wait(0.5);
        const Node& overlay = *HintPickerController::Instance()->getHintPickerGroup();
        ASSERT_TRUE(overlay.activeInTree()) << shape.x << "x" << shape.y;
        const Node* confirm = overlay.find("PickerStage/Choice/Confirm");
        const Node* cancel = overlay.find("PickerStage/Choice/Cancel");
        ASSERT_TRUE(confirm && cancel);
        // What stands on the play screen and must stay clear: the wheel, and each round button with its prices.
        const Node& wheel = findComponents<Pan>().front()->node();
        const Node& area = *wheel.parent();
        std::vector<std::pair<std::string, Rect>> controls{{"wheel", wheel.worldRect()}};
        for (const char* name : {"Shuffle", "ExtraWordsArea/ExtraWords"}) {
            const Node* button = area.find(name);
            ASSERT_TRUE(button) << name;
            controls.emplace_back(name, button->worldRect());
        }
        Rect countdown{};
        for (const HintKind kind : {HintKind::Plain, HintKind::Picker, HintKind::Mega}) {
            const Node* group = HintButtonGroup::find(kind);
            ASSERT_TRUE(group) << static_cast<int>(kind);
            for (const char* part : {"HintButton", "Price", "FullPrice"}) {
                const Node* piece = group->find(part);
                ASSERT_TRUE(piece && piece->activeInTree()) << part;
                controls.emplace_back(fmt::format("{} of hint {}", part, static_cast<int>(kind)), piece->worldRect());
            }
            if (const Node* pill = group->find("Pill"))
                countdown = pill->worldRect();
        }
        // This must hold before the comparisons below: an empty countdown would overlap nothing,
        // and they would pass without having checked it.
        ASSERT_FALSE(countdown.empty()) << "the discount shows its countdown";
        const Rect board = WordRegion::instance()->node().worldRect();
        for (const auto& [name, rect] : controls) {
            const std::string where = fmt::format("{} at {}x{}", name, shape.x, shape.y);
            EXPECT_FALSE(overlap(confirm->worldRect(), rect)) << "CONFIRM covers the " << where;
            EXPECT_FALSE(overlap(cancel->worldRect(), rect)) << "CANCEL covers the " << where;
            EXPECT_FALSE(overlap(countdown, rect)) << "the countdown covers the " << where;
        }
        EXPECT_FALSE(overlap(confirm->worldRect(), board)) << "the choice covers the board";
        for (const Node* text : {overlay.find("PickerStage/Request")})
            EXPECT_TRUE(text && !overlap(text->worldRect(), board)) << "the request covers the board";
        EXPECT_FALSE(overlap(countdown, confirm->worldRect()));
        // The countdown keeps the whole of its text inside the window.
        const Rect window = area.parent()->parent()->worldRect();
        EXPECT_LE(window.min.x, countdown.min.x);
        EXPECT_GE(window.max.x, countdown.max.x);
    }
    // After four resizes the choice made at the start must still stand, and confirming it reveals
    // that one letter.
    tap("CONFIRM");
    drive->wait(1);
    EXPECT_EQ(revealedLetters(), 1);
}

TEST_F(ShellPlay, TheMegaHintRevealsFiveLettersAndRefusesWhileNothingCanBeRevealed) {
    launch("Kindlet");
    resumeAt(12, 1000);
    openLevel();
    tapPath("MegaHintButtonGroup/HintButton");
    drive->wait(3);
    // The mega hint costs 650, so 1000 coins become 350, and the three seconds let its five
    // letters arrive.
    EXPECT_EQ(coins(), 350);
    EXPECT_EQ(revealedLetters(), 5);

    // Completing the board leaves nothing to reveal. The controller is then called directly, so
    // that its own refusal is tested and not whether the button can be reached.
    WordRegion::instance()->Hack_CompleteLevel();
    WGMegaHintController::Instance()->OnMegaHintPressed(false);
    EXPECT_EQ(coins(), 350);

    // During the first-time tutorial it does nothing at all.
    resumeAt(1, 1000);
    openLevel();
    WGMegaHintController::Instance()->OnMegaHintPressed(true);
    drive->wait(2);
    EXPECT_EQ(revealedLetters(), 0);
    EXPECT_EQ(coins(), 1000);
}

TEST_F(ShellPlay, TheLevelSelectionLeadsToTheCurrentLevel) {
    launch();
    resumeAt(4);
    tap("Levels");
    drive->wait(2);
    EXPECT_TRUE(sees("CHAPTER 1"));
    EXPECT_TRUE(sees("LEVELS"));
    // Back leads to the chapters, and from them, as there is one world, to the lobby rather than to a page of it.
    tap("Back");
    drive->wait(1);
    EXPECT_TRUE(sees("CHAPTERS")) << describe();
    tap("Back");
    drive->wait(3);
    EXPECT_FALSE(sees("WORLDS")) << describe();
    EXPECT_TRUE(find("Levels")) << describe();
    tap("Levels");
    drive->wait(2);
    tap("PLAY");
    drive->wait(3);
    // MainController has an instance only while a board is open, so this tells the play screen
    // from the pages before it.
    ASSERT_NE(MainController::instance(), nullptr);
    EXPECT_EQ(level(), 4);
}

TEST_F(ShellPlay, SettingsHelpAndAChangeOfLanguage) {
    launch();
    resumeAt(4);
    tapPath("TopBar/RoundButton");
    drive->wait(1);
    EXPECT_TRUE(sees("SETTINGS"));
    // Opened from the lobby, the settings offer to quit; there is no way home to offer, as the
    // player is there already.
    EXPECT_TRUE(sees("QUIT"));
    EXPECT_FALSE(sees("HOME"));

    tap("How to play");
    drive->wait(1);
    EXPECT_TRUE(sees("Swipe the letters on the wheel to make words."));
    tap("GOT IT");
    drive->wait(1);

    tapPath("TopBar/RoundButton");
    drive->wait(1);
    tap("Language");
    drive->wait(1);
    // Each language is named in itself, whichever is in use.
    EXPECT_TRUE(sees("ENGLISH") && sees("ESPAÑOL")) << describe();
    // Picking a language only marks it; CONFIRM applies it. From then on the texts on screen are
    // Spanish, so the later steps tap CONFIRMAR and INICIO.
    tap("ESPAÑOL");
    tap("CONFIRM");
    drive->wait(1.5);
    EXPECT_TRUE(sees("CONFIGURACIÓN"));
    EXPECT_EQ(prefs().getString("Language"), "es");
    tap("Language");
    drive->wait(1);
    EXPECT_TRUE(sees("ENGLISH") && sees("ESPAÑOL")) << describe();
    EXPECT_FALSE(sees("SPANISH"));
    tap("CONFIRMAR");
    drive->wait(1.5);

    tap("Close");
    drive->wait(1);
    openLevel();
    tapPath("TopBar/Pause");
    drive->wait(1);
    EXPECT_TRUE(sees("PAUSA"));
    tap("INICIO");
    drive->wait(3);
    EXPECT_EQ(MainController::instance(), nullptr);
}

} // namespace
