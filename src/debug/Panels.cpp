/*
 * Defines the console's option panels and the cheats behind them. registerPanels() stores one
 * builder per panel, and a builder later fills the panel's entry table with closures that look up
 * the live managers when pressed or read. Most changes to the player go through shared functions
 * such as setBalance() and setPlayerLevel(), which alter the player, save, post events and then
 * have the panel's rows read again, in that order. HUD buttons hand a page function to the HUD
 * window, and navigation buttons lead from one panel to another by name.
 */
#include "debug/Panels.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/device/CompanyDevices.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/text/Localization.h"
#include "debug/Console.h"
#include "debug/Displays.h"
#include "debug/Pages.h"
#include "debug/Panel.h"
#include "engagement/ads/AdService.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "events/challenge/DailyChallenge.h"
#include "events/challenge/DailyChallengePopups.h"
#include "events/weekend/WildWeekend.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/views/GameViews.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/play/MainController.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/play/WordSearchController.h"
#include "games/wordsearch/views/WSColorThemeManager.h"
#include "services/net/JsonApiRequester.h"
#include "services/server/ServerHandler.h"
#include "services/server/WGServerController.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "store/SpecialOffer.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace engine;
using WordGames::GameNames;

namespace debugconsole {
namespace {

constexpr const char* kRoot = "GlintvaleDebugOptionsMain";
constexpr const char* kPlayer = "DebugOptions_Player";
constexpr const char* kBackLabel = "\xE2\x86\x90 Back To Main";
constexpr float kMessageSeconds = 3;

GameNames game() {
    return App::Game();
}

void message(const std::string& text) {
    DebugMessageDisplay::DisplayMessage(text, kMessageSeconds);
}

void hide() {
    if (Console* console = Console::get())
        console->hidePanel();
}

// The window gets the function and not a finished text. It is set up before the panel is hidden,
// and hiding is left to the caller's choice so that some pages can be opened with the panel still
// showing.
void hud(const std::string& title, GVCHUDWindow::Provider provider, bool hidePanel) {
    GVCHUDWindow::SetupHUD(title, std::move(provider));
    if (hidePanel)
        hide();
}

// The closure keeps a Ref to the panel and a copy of the target, since it runs long after this
// call, and it tests the Ref before using it. The default sort of -1 puts the button ahead of
// entries that start at 0.
Entry backEntry(Panel& panel, std::string category, std::string target, int sort = -1, std::string label = kBackLabel) {
    const Ref<Panel> self = &panel;
    return button("Back", std::move(category), std::move(label), sort, [self, target] {
        if (self)
            back(*self, target);
    });
}

// The category is empty unless given, which puts the button in the console's default section.
Entry opener(Panel& panel, std::string member, std::string label, int sort, std::string target,
             std::string category = {}) {
    const Ref<Panel> self = &panel;
    return button(std::move(member), std::move(category), std::move(label), sort, [self, target] {
        if (self)
            open(*self, target);
    });
}

// Ads.

AdPlacements* placements() {
    // Gives null when the installed ads port is not an AdPlacements, so callers test the result.
    return dynamic_cast<AdPlacements*>(&Port<AdsPort>::get());
}

void refreshBanner() {
    if (AdPlacements* ads = placements())
        ads->ShowOrHideBanner();
}

// Writes the same end time to the purchase cooldown and to the watched-ads cooldown. A zero span
// ends both now, and ten days from now holds both off that long. The save comes before the banner
// is refreshed, so the banner is decided on the new state. Without a player nothing changes.
void setNoAds(float totalPurchase, TimeSpan fromNow) {
    ::Player* player = App::Player();
    if (!player)
        return;
    const DateTime end = ServerHandler::ServerTime() + fromNow;
    player->SetTotalPurchase(totalPurchase);
    player->Properties()->NoAdsEndTime = end;
    AdsManager::Instance().SetAdsWatchedCooldownEnd(end);
    player->SaveState();
    refreshBanner();
}

void addAdEntries(Panel& panel) {
    panel.entries.push_back(button("ShowAdsMediation", "Ads", "Show Mediation Test Suite", 1201, [] {
        // The desktop's house ads stand in for a mediation network; their test suite is the next interstitial.
        message("Mediation test suite: the house ads are this machine's only network.");
        hide();
    }));
    panel.entries.push_back(button("ResetAds", "Ads", "Player Total Purchase = 0, Cooldown End Now (Show Ads)", 1200,
                                   [] { setNoAds(0, TimeSpan()); }));
    panel.entries.push_back(button("HideAds", "Ads", "Player Total Purchase = 1, Cooldown +10 (Hide Ads)", 1201,
                                   [] { setNoAds(1, TimeSpan::fromDays(10)); }));
    panel.entries.push_back(button("ResetNoAdsCooldown", "Ads", "Finish No-Adds Cooldown (5 mins)", 1202, [] {
        ::Player* player = App::Player();
        // Leaving when no cooldown runs keeps this button from starting one. A running cooldown is
        // not ended at once but set to end five minutes from now.
        if (!player || !AdsManager::isInPurchaseCooldown())
            return;
        player->Properties()->NoAdsEndTime = ServerHandler::ServerTime() + TimeSpan::fromMinutes(5);
        player->SaveState();
        refreshBanner();
    }));
    panel.entries.push_back(button("ResetNoAdsVideo", "Ads", "Finish No-Adds Video Cooldown (5 mins)", 1203, [] {
        // The same guard as for the purchase cooldown: without a running video cooldown there is
        // nothing to reset.
        if (!AdsManager::isInVideoCooldown())
            return;
        AdsManager::Instance().HackResetAdsWatchedCoolDown();
        refreshBanner();
    }));
}

// The root panel's game entries.

void completeChapter() {
    // Each game checks its own board first and returns in silence when no suitable level is in
    // play. A game without a case ends in a message that names it.
    switch (game()) {
    case GameNames::Quillrush:
        // The two instances show that the play scene is there, and the third test keeps the cheat
        // out of a challenge, which is not part of the chapters.
        if (WordRegion::instance() && MainController::instance() && !Port<PlayModePort>::get().playingChallenge())
            App::getBehavior()->Hack_CompleteChapterBehavior();
        return;
    case GameNames::Seekrush: {
        WordSearch::WordSearchController* board = WordSearch::WordSearchController::Instance();
        if (!board || !board->ActiveLevel || board->ActiveLevel->chapter < 0)
            return;
        SKRDataParser* source = SKRDataParser::Instance();
        GameBehavior* behavior = App::getBehavior();
        // The player's level becomes the last one of the chapter, and the message names the
        // chapter of the level after it. If the chapter ends at level 20, the player is set to 20
        // and the chapter of 21 is announced. The level must be set first, because the message
        // reads it back.
        behavior->SetPlayerLevel(source->GetLastLevelInChapter(board->ActiveLevel->chapter));
        message(fmt::format("Advancing to Chapter {}", source->GetChapterForPlayerLevel(behavior->PlayerLevel() + 1)));
        board->HighlightWordDebugCheat(true, false);
        hide();
        return;
    }
    case GameNames::Burrowly: {
        Burrowly::BurrowlyController* play = Burrowly::BurrowlyController::Instance();
        if (!play || !play->CurrentLevel || play->CurrentLevel->levelIndex < 0)
            return;
        Burrowly::BWDataParser* source = Burrowly::BWDataParser::Instance();
        GameBehavior* behavior = App::getBehavior();
        // Here the level after the chapter's last is stored directly, so the message asks for the
        // chapter of PlayerLevel() without adding one. With a last level of 20, both use 21.
        behavior->SetPlayerLevel(source->GetLastLevelInChapter(play->CurrentLevel->chapter) + 1);
        message(fmt::format("Advancing to Chapter {}", source->GetLevelChapter(behavior->PlayerLevel())));
        // The word input may be absent even while a level is set, so it is tested apart from the
        // level.
        if (play->inputWord)
            play->inputWord->SolveCurrentWord();
        hide();
        return;
    }
    default: notImplemented("Complete Chapter not implemented for ");
    }
}

void restartLevel() {
    switch (game()) {
    case GameNames::Quillrush: App::getBehavior()->ReloadGameplayLevel(); return;
    case GameNames::Seekrush: {
        WordSearch::WordSearchController* board = WordSearch::WordSearchController::Instance();
        // A board still being generated is left alone, so a restart cannot begin in the middle of
        // it.
        if (!board || board->ActiveBoardState == WordSearch::WordSearchController::BoardState::Generating)
            return;
        // The flag is set before StartLevel, so it is already in place while the level starts.
        board->debugPreHighlight = true;
        // StartLevel is given one less than the player's level, so level 5 is started as 4. The
        // Burrowly case below passes the level unchanged.
        board->StartLevel(App::getBehavior()->PlayerLevel() - 1);
        return;
    }
    case GameNames::Burrowly: {
        Burrowly::BurrowlyController* play = Burrowly::BurrowlyController::Instance();
        if (!play)
            return;
        // The current level's letter pool is emptied before the restart, except on the levels with
        // index 1 and 2, which keep theirs.
        if (play->CurrentLevel && play->CurrentLevel->levelIndex != 1 && play->CurrentLevel->levelIndex != 2)
            play->CurrentLevel->setLetterPool({});
        play->StartNewLevel(App::getBehavior()->PlayerLevel());
        return;
    }
    default: notImplemented("RestartLevel not implemented for ");
    }
}

void showCategoryPicker() {
    DebugWindowManager::ShowWindow("CategorySelectDebug", [](Node& body) {
        ScrollView& grid = look::scrollGrid(body, {}, {300, 96}, 12);
        grid.node().stretch();
        SKRDataParser* source = SKRDataParser::Instance();
        // The closure copies the category, because the loop's reference is gone by the time of a
        // press. The board is looked up at the press, as it may have changed or gone since the
        // window was filled.
        for (const std::string& category : source->GetAllCategoriesIds())
            look::secondaryButton(*grid.content, {}, look::literal(category), [category] {
                if (WordSearch::WordSearchController* board = WordSearch::WordSearchController::Instance())
                    board->StartLevel(SKRDataParser::Instance()->DebugGetLevelForCategory(category));
            });
    });
}

void buildRoot(Panel& panel) {
    auto& e = panel.entries;
    // These five have no category and so share one section. Their sort values decide the order
    // shown, not the order here: General 0, Resets 1, Player 3, Date & Time 11, Store 21.
    e.push_back(opener(panel, "PlayerCheats", "Player", 3, kPlayer));
    e.push_back(opener(panel, "Store", "Store", 21, "DebugOptions_Store"));
    e.push_back(opener(panel, "Resets", "Resets", 1, "DebugOptions_Resets"));
    e.push_back(opener(panel, "DateTime", "Date & Time", 11, "DebugOptions_DateTime"));
    e.push_back(opener(panel, "General", "General", 0, "DebugOptions_General"));
    e.push_back(button("GrantExtraWord", "Game", "Grant A Word", 100, [] {
        // Both branches test their board for null, and in the remaining games the button does
        // nothing.
        if (game() == GameNames::Quillrush) {
            if (WordRegion* region = WordRegion::instance())
                region->Hack_GrantWord();
        } else if (game() == GameNames::Seekrush) {
            if (WordSearch::WordSearchController* board = WordSearch::WordSearchController::Instance())
                board->HighlightWordDebugCheat(false, false);
        }
    }));
    e.push_back(button("DynamicLevelGen", "Game", "Dynamic Level Gen (SKR)", 100, [] {
        // Returning the void call shows the message and ends the press, so in another game the
        // picker does not open and the panel stays.
        if (game() != GameNames::Seekrush)
            return notImplemented("Dynamic Level Gen not implemented for ");
        showCategoryPicker();
        hide();
    }));
    e.push_back(button("CompleteLevel", "Game", "Complete Level", 105,
                       [] { App::getBehavior()->Hack_CompleteLevelBehavior(); }));
    e.push_back(button("CheckLevelsInconsistency", "Game", "Validate Levels (SKR Only)", 110, [] {
        if (game() != GameNames::Seekrush)
            return notImplemented("CheckLevelsInconsistency not implemented for ");
        SKRDataParser::Instance()->CheckForLevelsInconsistency();
    }));
    e.push_back(button("CompleteChapter", "Game", "Complete Chapter", 106, completeChapter));
    e.push_back(button("RestartLevel", "Game", "Restart Level", 107, restartLevel));
    e.push_back(hudButton("DisplayLevelInfo", "Game", "Current Level Info", 110, "Current Level Info",
                          DebugConsoleInstantiator::GetGameLevelInfo, true));
    e.push_back(hudButton("DisplayLevelTracking", "Game", "Current Level Tracking", 111, "Current Level Tracking",
                          DebugConsoleInstantiator::GetGameLevelTrackingInfo, true));
    e.push_back(opener(panel, "HintDiscountOptions", "Hint Discount...", 111, "DebugOptions_HintDiscount", "Game"));
    e.push_back(button("EnableFreeplayMode", "Infinite Freeplay", "Enable", 112,
                       [] { App::getBehavior()->SetInfinityMode(true); }));
    e.push_back(button("DisableFreeplayMode", "Infinite Freeplay", "Disable", 113,
                       [] { App::getBehavior()->SetInfinityMode(false); }));
    // The switch works on a negative flag: on means that the extra-to-required feature is off. In
    // another game, or without a parser, it reads as off, and switching it shows a message
    // instead.
    e.push_back(toggle(
        "ToggleExtraRequiredFeature", "Disable Extra -> Required", "Disabled", 114,
        [] {
            return game() == GameNames::Quillrush && QRDataParser::Instance() &&
                   QRDataParser::Instance()->QAHACK_NoExtraRequired;
        },
        [](bool on) {
            if (game() == GameNames::Quillrush && QRDataParser::Instance())
                QRDataParser::Instance()->QAHACK_NoExtraRequired = on;
            else
                notImplemented("ToggleExtraRequiredFeature debug button not implemented in ");
        }));
    e.push_back(hudButton("KnobsInfoHUD", "Game", "Knobs Info HUD", 201, "Knobs Info HUD",
                          DebugConsoleInstantiator::GetKnobsInfo, true));
    e.push_back(hudButton("ExtraReqWordsHUD", "Game", "Extra Required Words HUD", 201, "Extra Required Words HUD",
                          DebugConsoleInstantiator::GetWordsInfo, true));
    e.push_back(
        hudButton("AdsInfoHUD", "UI", "Ads Info HUD", 201, "Ads Info HUD", DebugConsoleInstantiator::GetAdsInfo, true));
    e.push_back(hudButton("InfinityModeInfoHUD", "UI", "Infinity Mode HUD", 202, "Infinity Mode HUD",
                          DebugConsoleInstantiator::GetInfinityModeInfo, true));
    // The last argument is false, so this page opens while the panel stays visible, unlike the HUD
    // buttons just above.
    e.push_back(hudButton("QueuedWindowsTraceHUD", "UI", "Queued Windows HUD", 100, "Queued Windows",
                          DebugConsoleInstantiator::getQueuedWindowsString, false));
    e.push_back(button("ClearQueuedWindowOps", "UI", "Clear Queued Ops", 100, [] {
        if (WGWindowManager* windows = WGWindowManager::Instance())
            windows->ClearOps();
    }));
    // Both theme buttons call one function with +1 or -1. The panel is hidden even when no theme
    // manager exists.
    e.push_back(button("SetColorThemeNext", "Game", "Next Color Theme", 301, [] {
        if (game() != GameNames::Seekrush)
            return notImplemented("SetColorThemeNext not implemented for ");
        if (WSColorThemeManager* themes = WSColorThemeManager::Instance())
            themes->Hack_SetNextTheme(1);
        hide();
    }));
    e.push_back(button("SetColorThemePrev", "Game", "Prev Color Theme", 302, [] {
        if (game() != GameNames::Seekrush)
            return notImplemented("SetColorThemePrev not implemented for ");
        if (WSColorThemeManager* themes = WSColorThemeManager::Instance())
            themes->Hack_SetNextTheme(-1);
        hide();
    }));
    e.push_back(opener(panel, "DailyChallenge", "Daily Challenge", 303, "DebugOptions_DailyChallenge", "Game"));
    // The HUD pages of the player's records, which would otherwise be out of every tester's reach.
    e.push_back(opener(panel, "DebugHUDs", "HUD Pages...", 203, "DebugOptions_DebugHUDs", "UI"));
    // The ad entries form a section of their own through their category, so the place of this call
    // in the table matters only for ties.
    addAdEntries(panel);
    e.push_back(hudButton("SweepstakesEventLogs", "Wild Weekend Event", "Wild Weekend Event HUD", 101,
                          "Wild Weekend Event Info", DebugConsoleInstantiator::DebugWildWeekend, false));
    e.push_back(hudButton("DisplayLoadingTimes", "Performance", "Loading Times", 509, "Loading Times",
                          DebugConsoleInstantiator::GetLoadingTimes, true));
    e.push_back(button("ShowTestWindow", "Debug Windows", "Test Window", 800, [] {
        DebugWindowManager::ShowWindow("TestDebugWindow", {});
        hide();
    }));
}

// The player panel.

void coins(std::function<Decimal(Decimal)> change) {
    // The change is a function from the old balance to the new, so relative and fixed changes
    // share one path. setBalance() then stores, saves and announces the result.
    if (const ::Player* player = App::Player())
        setBalance(change(player->credits()));
}

void buildPlayer(Panel& panel) {
    auto& e = panel.entries;
    constexpr const char* kPlayerCategory = "<SIZE=25>Player</SIZE>";
    e.push_back(backEntry(panel, kPlayerCategory, kHome));
    // The empty label shows no label at all, unlike a missing one, and -2 puts this section above
    // the rest of the panel.
    e.push_back(text("SupportID", "Support ID", "", -2, [] {
        const ::Player* player = App::Player();
        return player ? player->support : std::string{};
    }));
    e.push_back(text("Credits", "Credits", "current:", -1, [] {
        const ::Player* player = App::Player();
        // Falls back to the N0 format when the economy gives none; without a player the row is
        // empty.
        return player ? formatValue(player->credits(),
                                    GameEcon::numberFormatInt->empty() ? "N0" : *GameEcon::numberFormatInt)
                      : std::string{};
    }));
    e.push_back(button("CreditsMinus1Hint", "Credits", "-1 hint", 0,
                       [] { coins([](Decimal c) { return c - GameEcon::HintCost(); }); }));
    // Truncating keeps the balance whole: 101 halves to 50.5 and is stored as 50.
    e.push_back(button("CreditsMinus50", "Credits", "-50%", 0,
                       [] { coins([](Decimal c) { return (c / Decimal(2)).truncate(); }); }));
    // The current balance is ignored, so pressing twice gives the same result as pressing once.
    e.push_back(button("CreditsInitial", "Credits", "initial", 0,
                       [] { coins([](Decimal) { return *GameEcon::InitialPlayerCoins; }); }));
    // With 101 this gives 151.5, stored as 151. Halving and then adding half therefore need not
    // lead back to the start: 101 goes to 50 and then to 75.
    e.push_back(button("CreditsPlus50", "Credits", "+50%", 0,
                       [] { coins([](Decimal c) { return (c * Decimal::fromDouble(1.5)).truncate(); }); }));
    e.push_back(button("CreditsPlus1Hint", "Credits", "+1 hint", 0,
                       [] { coins([](Decimal c) { return c + GameEcon::HintCost(); }); }));
    // The hint cost is read at the press, so a cost of 25 adds 250, and a changed economy is
    // followed without rebuilding the panel.
    e.push_back(button("CreditsPlus10Hint", "Credits", "+10 hint", 0,
                       [] { coins([](Decimal c) { return c + GameEcon::HintCost() * Decimal(10); }); }));
    e.push_back(text("Bucket", "Bucket", "current:", -1, [] {
        const ::Player* player = App::Player();
        return player ? player->playerBucket : std::string{};
    }));
    // The loop makes a button for each row of the table. The bucket's text is copied into the
    // closure, and the notice after a press makes the "current:" row read the new value.
    for (const auto& [member, bucket, sort] : {std::tuple{"SetBucketA", "A", 1}, std::tuple{"SetBucketB", "B", 2}})
        e.push_back(button(member, "Bucket", bucket, sort, [b = std::string(bucket)] {
            if (::Player* player = App::Player())
                player->playerBucket = b;
            notifyPropertyChanged(kPlayer, "Bucket");
        }));
    e.push_back(
        text("Level", "Level", "current:", -1, [] { return std::to_string(App::getBehavior()->PlayerLevel()); }));
    // The step is captured by value, since the table is gone once the panel is built. A step down
    // that would pass the bottom ends at level 1: from level 3, -10 gives -7, which
    // setPlayerLevel() raises to 1.
    for (const auto& [member, label, steps, sort] :
         {std::tuple{"PlayerLevelUp1", "+1", 1, 1}, std::tuple{"PlayerLevelUp10", "+10", 10, 2},
          std::tuple{"PlayerLevelUp100", "+100", 100, 3}, std::tuple{"PlayerLevelDown1", "-1", -1, 4},
          std::tuple{"PlayerLevelDown10", "-10", -10, 5}})
        e.push_back(button(member, "Level", label, sort, [k = steps] { stepPlayerLevel(k); }));
    // Sets the progress to the full target instead of granting words one by one.
    e.push_back(button("GrantAllExtraWords", "Game", "Grant All Extra Words", 102,
                       [] { Prefs::setExtraProgress(GameEcon::ExtraWordsTarget()); }));
    e.push_back(button("PlayerLevelDown100", "Level", "-100", 6, [] { stepPlayerLevel(-100); }));
    // The reader gives the present level as the field's text, and the writer drops the result of
    // writeLevelText(), so a rejected text simply changes nothing.
    e.push_back(edit(
        "SetLevel", "Level", "Set Level", 7, [] { return std::to_string(App::getBehavior()->PlayerLevel()); },
        [](const std::string& typed) { writeLevelText(typed); }));
    e.push_back(text("Chapter", "Level", "Chapter", 8, [] { return App::getBehavior()->DebugChapterName(); }));
    e.push_back(button("ResetPlayer", "Level", "Reset Player", 10, resetPlayer));
    // The crossword's adaptive variables, which only that game has.
    for (const auto& [member, label, sort, action] :
         {std::tuple{"ResetPlayerVars", "-PLV", 11, &CHLDataParser::Debug_ResetPlayerVars},
          std::tuple{"PrintPlayerVars", "PLV", 12, &CHLDataParser::Debug_PrintPlayerVars},
          std::tuple{"IncPlayerVars", "+PLV", 13, &CHLDataParser::Debug_PowerUpPlayerVars}})
        e.push_back(button(member, "Level", label, sort, [action] {
            // The table holds pointers to member functions, called here on the parser found at the
            // press. The game is tested first, so other games never ask for that parser.
            if (game() == GameNames::Chainlet)
                (CHLDataParser::Instance()->*action)();
        }));
}

// The store panel.

/// The special offer of this game: none where its economy leaves the offer out.
bool offerPresent() {
    // The order of the test matters: without a configuration it ends before Instance(), so asking
    // whether there is an offer does not make one.
    return App::Configuration() && WGWaterfallSaleManager::Instance().waterfallEnabled;
}

void buildStore(Panel& panel) {
    auto& e = panel.entries;
    e.push_back(backEntry(panel, "<SIZE=25>Store</SIZE>", kHome));
    // The special offer is made on first use; a build without a store has no offer to read or switch.
    e.push_back(toggle(
        "WaterFallUseMinutes", "Waterfall Sale", std::nullopt, 10,
        [] { return offerPresent() && WGWaterfallSaleManager::Instance().qahack_useMinutes; },
        [self = Ref<Panel>(&panel)](bool on) {
            // Asked again on writing, because the switch is shown even when there is no offer.
            if (!offerPresent())
                return;
            WGWaterfallSaleManager::Instance().qahack_useMinutes = on;
            if (self)
                self->notify("WaterFallUseMinutes");
        }));
    e.push_back(hudButton("WaterfallSaleHUD", "Waterfall Sale", "Waterfall HUD", 202, "Waterfall HUD",
                          DebugConsoleInstantiator::GetWaterfallSaleInfo, true));
}

// The two clock panels.

struct ClockSteps {
    // The amount is signed: positive moves the clock on, negative moves it back.
    std::function<void(int seconds)> shift;
    std::function<void()> reset;
};

// Both clock panels get the same buttons and differ only in what the steps do. The field is the
// member name of the row that shows the time, and it is read again after a press.
void addClockButtons(Panel& panel, const ClockSteps& steps, const std::string& field) {
    auto& e = panel.entries;
    const Ref<Panel> self = &panel;
    // Calling step(n) makes the action for one button. It copies the steps, because the callers
    // pass a temporary that is gone before the first press.
    const auto step = [self, steps, field](int seconds) {
        return [self, steps, field, seconds] {
            steps.shift(seconds);
            if (self)
                self->notify(field);
        };
    };
    constexpr int kDay = 86400;
    // Days become seconds here so that one shift function serves all the buttons: +21 passes
    // 1814400, which fits an int.
    for (const auto& [member, label, days] :
         {std::tuple{"Add21", "+21", 21}, std::tuple{"Add14", "+14", 14}, std::tuple{"Add1", "+1", 1},
          std::tuple{"Sub21", "-21", -21}, std::tuple{"Sub14", "-14", -14}, std::tuple{"Sub1", "-1", -1}})
        e.push_back(button(member, "Date Day", label, 0, step(days * kDay)));
    // Sorts at 99, which keeps it after the day buttons at 0 in the same section.
    e.push_back(button("ResetDate", "Date Day", "Reset Date", 99, [self, steps, field] {
        steps.reset();
        if (self)
            self->notify(field);
    }));
    // Rows of one table can go to different sections, since the category is part of the row. Each
    // amount has its negative next to it.
    for (const auto& [member, category, label, seconds] : {std::tuple{"AddSeconds1h", "Date Hour", "+1 hour", 3600},
                                                           std::tuple{"SubSeconds1h", "Date Hour", "-1 hour", -3600},
                                                           std::tuple{"AddSeconds10m", "Date Min", "+10 min", 600},
                                                           std::tuple{"SubSeconds10m", "Date Min", "-10 min", -600},
                                                           std::tuple{"AddSeconds15", "Date Sec", "+15 sec", 15},
                                                           std::tuple{"SubSeconds15", "Date Sec", "-15 sec", -15}})
        e.push_back(button(member, category, label, 0, step(seconds)));
}

void buildDateTime(Panel& panel) {
    auto& e = panel.entries;
    e.push_back(backEntry(panel, "<SIZE=25>Date / Time</SIZE>", kHome));
    e.push_back(text("SimulatedDate", "Date Day", "Simulated", -1,
                     [] { return DateTimeCheat::GetSimulatedDateTime().format("yyyy-MM-dd HH:mm:ss"); }));
    addClockButtons(panel,
                    {.shift =
                         [](int seconds) {
                             // Whole days are recognised by the remainder and passed on as days,
                             // so -1209600 becomes -14 days while 3600 goes through as seconds.
                             // The remainder is 0 for negative whole days too, so both directions
                             // take the same path.
                             if (seconds % 86400 == 0)
                                 DateTimeCheat::AddDaysStatic(seconds / 86400, true);
                             else
                                 DateTimeCheat::AddSecondsStatic(seconds, true);
                         },
                     .reset = [] { DateTimeCheat::ResetDateStatic(); }},
                    "SimulatedDate");
    // Has the same sort as the buttons below, and equal ones keep the table's order, so it must be
    // added before them to stay on top.
    e.push_back(
        text("CurrentTimeScale", "TimeScale", "Current", 0, [] { return fmt::format("{:g}", clock::scale()); }));
    const Ref<Panel> self = &panel;
    for (const auto& [member, label, scale] :
         {std::tuple{"TimeScale025", ".25", 0.25f}, std::tuple{"TimeScale05", ".5", 0.5f},
          std::tuple{"TimeScale075", ".75", 0.75f}, std::tuple{"TimeScale1", "1", 1.0f},
          std::tuple{"TimeScale15", "1.5", 1.5f}, std::tuple{"TimeScale2", "2", 2.0f}})
        e.push_back(button(member, "TimeScale", label, 0, [self, s = scale] {
            clock::setScale(s);
            if (self)
                self->notify("CurrentTimeScale");
        }));
}

void buildHintDiscount(Panel& panel) {
    auto& e = panel.entries;
    e.push_back(backEntry(panel, "<SIZE=25>Hint Discount Time</SIZE>", kHome));
    e.push_back(text("ExpireTime", "Date Day", "ExpireTime", -1, [] {
        // Without a manager the row shows the minimum date, and the buttons below do nothing to
        // the clock.
        WGHintDiscountManager* discount = WGHintDiscountManager::Instance();
        return (discount ? discount->TimeHintDiscountExpire() : DateTime::minValue()).format("yyyy-MM-dd HH:mm:ss");
    }));
    addClockButtons(panel,
                    {.shift =
                         [](int seconds) {
                             if (WGHintDiscountManager* discount = WGHintDiscountManager::Instance())
                                 discount->AddSeconds(seconds);
                         },
                     .reset =
                         [] {
                             if (WGHintDiscountManager* discount = WGHintDiscountManager::Instance())
                                 discount->ResetExpireTime();
                         }},
                    "ExpireTime");
}

// The daily challenge panel.

void forceDropPartner() {
    DailyChallengeManager* challenge = DailyChallengeManager::Instance();
    if (!challenge)
        return;
    // The partner is dropped locally before the server is asked, and whatever the reply, it is not
    // put back: the callback only logs.
    challenge->partner.reset();
    WGWindowManager* windows = WGWindowManager::Instance();
    WGDailyChallengeV2Popup* popup = windows ? windows->GetWindow<WGDailyChallengeV2Popup>() : nullptr;
    const ::Player* player = App::Player();
    // The request needs both the requester and the player's id. If either is missing it is left
    // out, while the local drop and the refresh still happen.
    if (quorvane::net::JsonApiRequester* requester = App::ApiRequester(); requester && player)
        requester->DoPut(
            "/api/word/resets/1", {{"user_id", player->id}},
            [](const std::string&, const Json& reply) {
                // A failed request has no reply; it is not a reset.
                if (reply.is_null())
                    logWarning("The partner reset request failed");
                else
                    logInfo("Sent partner reset request");
            },
            10, false);
    // The refresh does not wait for the reply; it shows the local state, which has already
    // changed.
    if (popup)
        popup->Refresh();
}

void buildDailyChallenge(Panel& panel) {
    auto& e = panel.entries;
    e.push_back(backEntry(panel, "<SIZE=25>Resets</SIZE>", kHome));
    e.push_back(button("ForceDropPartner", "Daily Challenge", "Force Drop Partner", 0, forceDropPartner));
    e.push_back(button("ResetProgress", "Daily Bonus", "Reset Progress", 0, [] {
        if (DailyChallengeManager* challenge = DailyChallengeManager::Instance()) {
            // Replaces the whole record, so every field but the date returns to its default. The
            // date is carried over to keep the fresh progress belonging to the same day.
            challenge->today = challenge::DayProgress{.oaDate = challenge->today.oaDate};
            challenge->SaveToday();
            // Posted after the save, so listeners find the new progress both in memory and in
            // storage.
            NotificationCenter::Post(DailyChallengeManager::kDataUpdate);
        }
    }));
    e.push_back(button("FinishChallenges", "Daily Bonus", "Finish Challenges For Partner", 0, [] {
        DailyChallengeManager* challenge = DailyChallengeManager::Instance();
        // The partner is optional and is used without a test further down, so this check must come
        // first.
        if (!challenge || !challenge->partner) {
            logInfo("Select a partner first");
            return;
        }
        securePrefs().setBool("partner_morning", false);
        securePrefs().setBool("partner_evening", false);
        challenge->partner->finishedEvening = true;
        challenge->partner->finishedMorning = true;
    }));
}

// The general panel and the languages.

void buildGeneral(Panel& panel) {
    auto& e = panel.entries;
    const Ref<Panel> self = &panel;
    e.push_back(backEntry(panel, "<SIZE=25>General</SIZE>", kHome));
    e.push_back(toggle(
        "Tracking", "Track As WhiteListed", std::nullopt, 20, [] { return *CompanyDevices::TrackingAllowed; },
        [self](bool on) {
            // Only a change switches: writing the value it has already leaves it.
            if (on != *CompanyDevices::TrackingAllowed)
                CompanyDevices::SwitchDevice();
            // Sent even when nothing was switched, so the toggle shows the value actually in
            // force.
            if (self)
                self->notify("Tracking");
        }));
    e.push_back(button("CRASH", "Memory Bloat", "!CRASH!", 30, [] {
        message("BLOATING...");
        // The second message appears only when the start is refused. Without a component the first
        // message is all that happens.
        if (DebugConsoleInstantiator* pages = DebugConsoleInstantiator::instance();
            pages && !pages->StartBloatTheMemory())
            message("BLOATING... already running, or at its 512 MiB cap");
    }));
    e.push_back(
        button("SendAll", "Push Notifications", "SendAll", 100, DebugConsoleInstantiator::StartSendingAllNofis));
    e.push_back(number(
        "SpeedCheatFastTimeScale", "Time Cheat", "Fast Speed Multiplier", 50, [] { return *SpeedCheat::fastTimeScale; },
        [self](float value) {
            // The limits are applied again here, whatever the control sends: 45 is stored as 30
            // and 1 as 2. The notice then makes the field show the stored value.
            SpeedCheat::fastTimeScale = std::clamp(value, 2.0f, 30.0f);
            if (self)
                self->notify("SpeedCheatFastTimeScale");
        },
        2, 30, 2));
    e.push_back(number(
        "SpeedCheatSlowTimeScale", "Time Cheat", "Slow Speed Multiplier", 51, [] { return *SpeedCheat::slowTimeScale; },
        [self](float value) {
            // The lower limit keeps the scale above zero: 0 is stored as 0.1.
            SpeedCheat::slowTimeScale = std::clamp(value, 0.1f, 0.9f);
            if (self)
                self->notify("SpeedCheatSlowTimeScale");
        },
        0.1f, 0.9f, 0.1f));
}

void languageClicked(const std::string& code) {
    Localization* localization = Localization::instance();
    // Leaves before the preference is written, so without a localization the saved language stays
    // as it was.
    if (!localization)
        return;
    prefs().setString("Language", code);
    localization->startingLanguage = code;
    localization->setCurrentLanguage(code);
    // The currency's name comes from the store configuration and is set after the language;
    // without a configuration that step is left out.
    if (const AppConfigs* config = App::Configuration())
        localization->setLocalizedCurrency(config->storeConfig.CurrencyTheme.MainCurrencyPrettyName);
}

void buildLanguages(Panel& panel) {
    auto& e = panel.entries;
    const Ref<Panel> self = &panel;
    e.push_back(backEntry(panel, "General", "DebugOptions_General", -1, "<Back"));
    e.push_back(text("Language", "Languages", "Language:", -1, [] { return Localization::Localize("Keys", ""); }));
    // The code serves as member name, label and value. The sort is 0 throughout, so the buttons
    // keep the order of this list.
    for (const char* code : {"en", "hi", "es-es", "fr", "id", "tr", "tl", "pt-br", "de", "es",   "ko",
                             "pl", "pt", "zh-TW", "nl", "ru", "ms", "it", "ja",    "th", "zh-CN"})
        e.push_back(button(code, "Languages", code, 0, [self, c = std::string(code)] {
            languageClicked(c);
            if (self)
                self->notify("Language");
        }));
}

// The panels with only a few entries, or none but the way back.

void buildDebugHuds(Panel& panel) {
    // The pages here open with the panel still visible, since all of them pass false for hiding,
    // so several can be tried one after another.
    auto& e = panel.entries;
    e.push_back(backEntry(panel, "<SIZE=25>Debug HUDs</SIZE>", kRoot));
    e.push_back(hudButton("PlayerInfoTraceHUD", "Debug HUDs", "Player Info HUD", 10, "Player Info HUD",
                          DebugConsoleInstantiator::getPlayerInfoString, false));
    e.push_back(hudButton("CreditsTraceHUD", "Debug HUDs", "Trace Added Credits", 50, "Trace Added Credits",
                          DebugConsoleInstantiator::getAddedCreditsTraceString, false));
    e.push_back(hudButton("PlayerAllInfoTraceHUD", "Debug HUDs", "Player All Data HUD", 11, "Player All Data HUD",
                          DebugConsoleInstantiator::getPlayerAllInfoString, false));
    e.push_back(hudButton("DebugEventsTraceHUD", "Debug HUDs", "Debug Events", 53, "Debug Events",
                          DebugConsoleInstantiator::getDataInDBEvents, false));
    e.push_back(hudButton("QueuedWindowsTraceHUD", "UI", "Queued Windows", 100, "Queued Windows",
                          DebugConsoleInstantiator::getQueuedWindowsString, false));
    e.push_back(hudButton("LastHitWindowTraceHUD", "UI", "Last Hit Collider", 101, "Last Hit Window",
                          DebugConsoleInstantiator::getLastHitWindowString, false));
}

void registerSmallPanels() {
    registerPanel("DebugOptions_Resets",
                  [](Panel& p) { p.entries.push_back(backEntry(p, "<SIZE=25>Resets</SIZE>", kRoot)); });
    registerPanel("DebugOptions_PluginTracker", [](Panel& p) {
        p.entries.push_back(backEntry(p, "<SIZE=25>Plugin Tracker</SIZE>", kRoot));
        // Writes the text to the log instead of opening a page; the sort of -1 ties with the way
        // back but lies in another section.
        p.entries.push_back(button("LogGitlog", "Plugin Tracker", "Log Gitlog", -1,
                                   [] { logInfo("Github Log\n\n" + DebugConsoleInstantiator::GetGitlog()); }));
    });
    registerPanel("DebugOptions_DailyGoals",
                  [](Panel& p) { p.entries.push_back(backEntry(p, "<SIZE=25>Daily Goals</SIZE>", kRoot, -2)); });
    registerPanel("DebugOptions_Leagues", [](Panel& p) {
        p.entries.push_back(backEntry(p, "<SIZE=25>Leagues Hacks</SIZE>", kRoot));
        p.entries.push_back(
            text("SpamDesc", "Chat Hacks", "Chat Spam Progress", 11, [] { return "< description here >"; }));
    });
    // These panels differ only in name and heading. The heading is copied into the builder, which
    // runs when the panel is first asked for and not in this loop.
    for (const auto& [name, category] :
         {std::pair{"DebugOptions_Achievements", "Achievements"}, std::pair{"DebugOptions_Ads", "Ads"},
          std::pair{"DebugOptions_BYOC", "BYOC"}, std::pair{"DebugOptions_GameEvents", "Game Events"},
          std::pair{"DebugOptions_Lobby", "Lobby"}, std::pair{"DebugOptions_ReelCheats", "Reel Cheats"},
          std::pair{"DebugOptions_RNGGod", "RNG God"}, std::pair{"DebugOptions_Sampling", "Sampling"},
          std::pair{"DebugOptions_Sweepstakes", "Sweepstakes"}})
        registerPanel(name, [c = std::string(category)](Panel& p) {
            p.entries.push_back(backEntry(p, "<SIZE=25>" + c + "</SIZE>", kRoot));
        });
    registerPanel("DebugOptions_Ambassador",
                  [](Panel& p) { p.entries.push_back(backEntry(p, "<SIZE=25>Ambassador</SIZE>", kRoot, -2)); });
    registerPanel("DebugOptions_UITweaks", [](Panel& p) {
        p.entries.push_back(backEntry(p, "<SIZE=25>UI Tweaks</SIZE>", kRoot, -1, "\xE2\x86\x90 Back"));
    });
}

} // namespace

// The title and the provider move into the closure, so the button stays usable after the caller's
// values are gone. The provider is not called here.
Entry hudButton(std::string member, std::string category, std::string label, int sort, std::string title,
                std::function<std::string()> provider, bool hidePanel) {
    return button(
        std::move(member), std::move(category), std::move(label), sort,
        [title = std::move(title), provider = std::move(provider), hidePanel] { hud(title, provider, hidePanel); });
}

// Gives code outside this file access to the ad entries, whose builder is local to it.
void addSharedAdEntries(Panel& panel) {
    addAdEntries(panel);
}

std::string currentGameName() {
    return WordGames::ToString(game());
}

void notImplemented(const std::string& what) {
    // The text passed in must end with a space, since the game's name is appended directly, as in
    // "RestartLevel not implemented for " plus the name.
    message(what + currentGameName());
}

// The balance is set and saved before the event is posted, so listeners read the new value. The
// notices reach the player panel only if it was opened before; otherwise they have no effect.
void setBalance(Decimal balance) {
    ::Player* player = App::Player();
    if (!player)
        return;
    player->SetCredits(balance);
    player->SaveState();
    NotificationCenter::Post("UpdatePlayerStats");
    notifyPropertyChanged(kPlayer, "Credits");
    notifyPropertyChanged(kPlayer, "Chapter");
}

void setPlayerLevel(int level) {
    GameBehavior* behavior = App::getBehavior();
    if (!behavior)
        return;
    // Levels start at 1, so 0 and negative values, which a large step down can produce, are raised
    // to 1.
    behavior->SetPlayerLevel(level <= 0 ? 1 : level);
    if (::Player* player = App::Player())
        player->SaveState();
    // Both events follow the save, so what listeners read and what is stored agree.
    NotificationCenter::Post("OnLevelUp");
    NotificationCenter::Post("OnDeferredReady");
    // Every row that shows the level shows the new one, the field to type one in included.
    for (const char* row : {"Level", "SetLevel", "Chapter"})
        notifyPropertyChanged(kPlayer, row);
}

namespace {

/// The letter-wheel game asks the word server for the chapters after the one now played.
void fetchChaptersAfter(int count) {
    // Other games, and counts of zero or less, end here without a request.
    if (game() != GameNames::Quillrush || count <= 0)
        return;
    QRDataParser* source = QRDataParser::Instance();
    WGServerController* server = WGServerController::Instance();
    if (!source || !server)
        return;
    // The chapter is read when the call is made, so callers set the new level first. In chapter 12
    // a count of 2 asks for 13 and 14.
    const int chapter = source->CurrentLevel().Chapter;
    for (int i = 1; i <= count; ++i)
        server->GetLevelDataForChapter(chapter + i);
}

} // namespace

void stepPlayerLevel(int steps) {
    GameBehavior* behavior = App::getBehavior();
    if (!behavior)
        return;
    // The target is worked out from the level before the change; the floor of 1 is applied inside
    // setPlayerLevel().
    setPlayerLevel(behavior->PlayerLevel() + steps);
    WildWeekendManager::GainLevelComplete(steps);
    // A longer jump fetches more chapters ahead: 1 step asks for 1, 10 steps for 2 and 100 steps
    // for 7. Steps down fetch nothing.
    if (steps > 0)
        fetchChaptersAfter(steps >= 100 ? 7 : steps >= 10 ? 2 : 1);
    notifyPropertyChanged(kPlayer, "Level");
    notifyPropertyChanged(kPlayer, "Chapter");
    NotificationCenter::Post("OnDeferredReady");
}

// Takes typed text and returns true only when the level was changed. The number must fill the
// whole text once the outer blanks are cut.
bool writeLevelText(const std::string& text) {
    GameBehavior* behavior = App::getBehavior();
    const std::string trimmed = engine::trim(text);
    int level = 0;
    const auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), level);
    // Rejects an empty text, "12a" because parsing stops before the end, "+5" because from_chars
    // takes no plus sign, and a number too large for an int. The level already held is turned away
    // as well, so it causes no save and no events.
    if (!behavior || trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size() ||
        level == behavior->PlayerLevel())
        return false;
    setPlayerLevel(level);
    message(fmt::format("Set Player Level to {}", level));
    // Must follow setPlayerLevel(), because the chapters to fetch are counted from the current
    // one.
    fetchChaptersAfter(1);
    notifyPropertyChanged(kPlayer, "Level");
    NotificationCenter::Post("OnDeferredReady");
    return true;
}

// Clears stored settings, then two data folders, then the player, asks the server for a flush and
// finally starts the exit. The steps do not depend on each other's success: file errors are
// ignored, and a missing player, server or component is passed over.
void resetPlayer() {
    prefs().removeAll();
    securePrefs().removeAll();
    // Only these two folders, and only where they really lie inside the data folder.
    std::error_code ignored;
    // The root is resolved first, so that it can be compared with resolved paths below. Were it
    // left as given, a link within the data folder's own path would make the comparison fail and
    // nothing would be deleted.
    const std::filesystem::path root = std::filesystem::weakly_canonical(dataFolder(), ignored);
    for (const char* folder : {"config_files", "scrapbooks"}) {
        const std::filesystem::path path = root / folder;
        // For a symbolic link, the link itself is removed and its target is left alone. This has
        // to come before the path is resolved, because resolving it would lead to the target.
        if (std::filesystem::is_symlink(path, ignored)) {
            std::filesystem::remove(path, ignored);
            continue;
        }
        const std::filesystem::path real = std::filesystem::weakly_canonical(path, ignored);
        // The recursive delete runs only when the resolved folder lies directly under the root and
        // is a directory. A folder that does not exist fails the second test and is skipped.
        if (real.parent_path() == root && std::filesystem::is_directory(real, ignored))
            std::filesystem::remove_all(real, ignored);
    }
    if (::Player* player = App::Player())
        player->HardReset();
    if (ServerHandler* server = ServerHandler::Instance())
        server->RequestDataFlush(false, true);
    if (DebugConsoleInstantiator* pages = DebugConsoleInstantiator::instance())
        pages->StartExitApp(3);
}

// Only stores builders, so it can run before the console or a player exists. A panel's closures
// are made when the panel is first asked for. Since a later registration under the same name
// replaces an earlier one, the order of these calls matters if a name is used twice.
void registerPanels() {
    registerPanel(kRoot, buildRoot);
    registerPanel(kPlayer, buildPlayer);
    registerPanel("DebugOptions_Store", buildStore);
    registerPanel("DebugOptions_DateTime", buildDateTime);
    registerPanel("DebugOptions_HintDiscount", buildHintDiscount);
    registerPanel("DebugOptions_DailyChallenge", buildDailyChallenge);
    registerPanel("DebugOptions_General", buildGeneral);
    registerPanel("DebugOptions_Languages", buildLanguages);
    registerPanel("DebugOptions_DebugHUDs", buildDebugHuds);
    registerSmallPanels();
    registerGamePanels();
}

} // namespace debugconsole
