// A Spanish player's tour of the shell, the events, the store, the ads and the testers' console: no label on any of
// these screens is English, nor a key that the texts never replaced.

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "engagement/ads/AdService.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "events/bonus/DailyBonus.h"
#include "events/challenge/DailyChallengePopups.h"
#include "events/email/EmailCollect.h"
#include "events/rating/Review.h"
#include "events/weekend/WildWeekend.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"
#include "ui/windows/WGWindowManager.h"

#include <functional>
#include <regex>
#include <set>
#include <stdexcept>

using namespace engine;

namespace {

/// Words of the English texts that no Spanish text holds. A sample, not a dictionary: enough that a screen left in
/// English shows one.
const std::set<std::string>& englishWords() {
    static const std::set<std::string> words{
        "the",      "and",     "you",       "your",     "with",     "of",       "play",      "close",    "cancel",
        "buy",      "level",   "levels",    "settings", "coins",    "free",     "get",       "tap",      "help",
        "sound",    "music",   "continue",  "skip",     "next",     "test",     "visit",     "connect",  "log",
        "invite",   "friends", "collect",   "watch",    "back",     "store",    "daily",     "bonus",    "challenge",
        "weekend",  "rate",    "email",     "share",    "january",  "february", "march",     "april",    "june",
        "july",     "august",  "september", "october",  "november", "december", "monday",    "tuesday",  "wednesday",
        "thursday", "friday",  "saturday",  "sunday",   "player",   "ads",      "reminders", "language", "post",
        "decline",  "clear",   "complete",  "chapter",  "hint",     "hints",    "word",      "words"};
    return words;
}

/// A key of the texts shown as it is: words joined by underscores, as "worlds_upper" or "DebugOptions_Player".
bool looksLikeAKey(const std::string& text) {
    static const std::regex key("[A-Za-z#]+(_[A-Za-z0-9#/]+)+");
    return std::regex_match(text, key);
}

/// The English word in the text, or "".
std::string englishWordIn(const std::string& text) {
    std::string word;
    for (const std::string& character : characters(text + " ")) {
        const bool letter = character.size() > 1 || std::isalpha(static_cast<unsigned char>(character[0]));
        if (letter) {
            word += toLower(character);
            continue;
        }
        if (englishWords().contains(word))
            return word;
        word.clear();
    }
    return {};
}

template <typename Popup>
void raise() {
    WGWindowManager::Instance()->ShowWidgetMonolith<Popup>();
}

class SpanishPlay : public PlayTest {
public:
    SpanishPlay() {
        options.locale = "es-MX";
        houseAds = true;
    }

    /// Taps the reachable button whose path ends so.
    void tapPath(std::string_view ending) {
        for (int i = 0; i < 60; ++i, drive->frames(3))
            for (const Item& item : see())
                if (item.button && item.reachable && item.path.ends_with(ending))
                    return drive->tap(item.rect.center());
        throw std::runtime_error(fmt::format("no \"{}\" to tap; on screen:\n{}", ending, describe()));
    }

    void startAt(const char* game, int level) {
        launch(game);
        App::getBehavior()->SetPlayerLevel(level);
        App::Player()->SaveState();
        relaunch();
        drive->wait(1);
    }

    void openSettings() {
        tapPath("TopBar/RoundButton");
        drive->wait(1);
    }

    /// Every English word or bare key among the labels on screen, one a line.
    std::string englishOnScreen() const {
        std::string found;
        for (const Item& item : see()) {
            // The console's own entries are the testers' and stay in English; its titles do not.
            const bool console = item.path.find("/DebugConsole/") != std::string::npos;
            // An address is the same in every language.
            if (item.text.starts_with("https://"))
                continue;
            if (const std::string word = console ? "" : englishWordIn(item.text); !word.empty())
                found += fmt::format("  {} \"{}\" ({})\n", item.path, item.text, word);
            else if (looksLikeAKey(item.text))
                found += fmt::format("  {} \"{}\" (a key)\n", item.path, item.text);
        }
        return found;
    }

    WheelBot bot{*this};
};

/// A screen, the way to it from a start at that game and level, and a part of a node's path that shows it is up.
struct Screen {
    const char* name;
    const char* game;
    int level;
    const char* shows;
    std::function<void(SpanishPlay&)> open;
    /// On a tester's device, where the console is.
    bool tester = false;
};

using Step = std::function<void(SpanishPlay&)>;

/// Taps each item by its text or name and waits for what it opens.
Step tapping(std::vector<std::string> names) {
    return [names](SpanishPlay& run) {
        for (const std::string& name : names) {
            run.tap(name);
            run.drive->wait(2);
        }
    };
}

Step settingsThen(std::string row) {
    return [row](SpanishPlay& run) {
        run.openSettings();
        if (!row.empty())
            tapping({row})(run);
    };
}

template <typename Popup>
Step raising() {
    return [](SpanishPlay& run) {
        raise<Popup>();
        run.drive->wait(1);
    };
}

/// Signs in with the social network's stand-in, which the next screens remember.
void logIn(SpanishPlay& run) {
    run.openSettings();
    if (!run.find("Conectar"))
        return;
    tapping({"Conectar"})(run);
    run.tapPath("StandInDialog/Slab/Face/Column/Button");
    run.drive->wait(2);
}

void solveLevel(SpanishPlay& run) {
    tapping({"Play"})(run);
    run.bot.solveLevel();
    run.drive->wait(2);
}

TEST_F(SpanishPlay, NoScreenOfTheShellTheEventsTheStoreOrTheAdsShowsEnglish) {
    const Step nothing = [](SpanishPlay&) {};
    const std::vector<Screen> screens{
        // A first start, straight into the tutorial.
        {"tutorial", "Quillrush", 0, "FTUXDemoWindow", tapping({"Play"})},
        {"lobby", "Quillrush", 30, "Lobby/Stage/Play", nothing},
        {"no-ads offer", "Quillrush", 30, "WGAdsControlPopup", settingsThen("Anuncios")},
        {"settings", "Quillrush", 30, "WGSettingsPopup", settingsThen("")},
        {"language", "Quillrush", 30, "WGLanguageSelectPopup", settingsThen("Idioma")},
        {"how to play", "Quillrush", 30, "WGHowToPlayPopup", settingsThen("Cómo jugar")},
        {"help", "Quillrush", 30, "StandInDialog/Slab/Face/Column/List", settingsThen("Ayuda")},
        {"sign-in", "Quillrush", 30, "StandInDialog", settingsThen("Conectar")},
        {"invite", "Quillrush", 30, "InviteFriendsDialog",
         [](SpanishPlay& run) {
             logIn(run);
             tapping({"Invitar a amigos"})(run);
         }},
        {"levels", "Quillrush", 30, "SelectWorld", tapping({"Levels"})},
        {"share", "Quillrush", 30, "StandInDialog", tapping({"WGScreenshotButton"})},
        {"store", "Quillrush", 30, "WGStore", tapping({"CoinCounter"})},
        {"test store", "Quillrush", 30, "TestStoreDialog",
         [](SpanishPlay& run) {
             tapping({"CoinCounter"})(run);
             run.tapPath("PackItem_720/Card");
             run.drive->wait(1);
         }},
        {"bonus", "Quillrush", 30, "WGDailyBonusPopup", raising<WGDailyBonusPopup>()},
        // Two days on, on the Friday of the test calendar's week, the weekend's event runs.
        {"weekend", "Quillrush", 30, "ContinueWeekend",
         [](SpanishPlay& run) {
             run.timedEvents = true;
             prefs().remove("GameEventsTimeCheat");
             run.awayFor(std::chrono::hours(50));
             run.relaunch();
             run.drive->wait(3);
             if (run.showing("WGDailyBonusPopup"))
                 tapping({"CollectBonus"})(run), run.drive->wait(5);
             // The offers due at this level follow the bonus in the same pass: Escape closes each in turn.
             for (const char* offer : {"WGFreeHintPopup", "WGReviewPopup", "WGAdsControlPopup"})
                 if (run.showing(offer) && !run.showing("WildWeekendPopup"))
                     run.drive->key("Escape"), run.drive->wait(2);
             if (!run.showing("WildWeekendPopup"))
                 raising<WildWeekendPopup>()(run);
         }},
        // The reminders of the screens before wait in the lobby's list.
        {"inbox", "Quillrush", 30, "NotificationListPopup", tapping({"Notifications"})},
        {"review", "Quillrush", 30, "WGReviewPopup", raising<WGReviewPopup>()},
        {"email", "Quillrush", 30, "WGEmailCollectPopup", raising<WGEmailCollectPopup>()},
        // The lobby offers no challenge in Spanish; its popup, calendar and partners are looked at all the same.
        {"challenge", "Quillrush", 30, "Calendar/Day", raising<WGDailyChallengeV2Popup>()},
        {"partners", "Quillrush", 30, "SelectPartner",
         [](SpanishPlay& run) {
             logIn(run);
             run.drive->key("Escape");
             raising<WGDailyChallengeV2Popup>()(run);
             if (run.find("BeginClose"))
                 tapping({"BeginClose"})(run);
             tapping({"ChoosePartner"})(run);
         }},
        // The banner and the first hint's demo.
        {"board", "Quillrush", 30, "WGHintButtonDemoPopup", tapping({"Play"})},
        {"pause", "Quillrush", 31, "WGSettingsPopup/Panel/Home",
         [](SpanishPlay& run) {
             tapping({"Play"})(run);
             run.tapPath("UseHint/HintButton");
             run.drive->wait(2);
             run.drive->key("Escape");
             run.drive->wait(1);
         }},
        {"level clear", "Quillrush", 30, "WGLevelClearPopup", solveLevel},
        {"chapter clear", "Quillrush", 32, "WGChapterClearPopup", solveLevel},
        {"picker demo", "Quillrush", 34, "WGHintPickerDemoPopup", tapping({"Play"})},
        {"interstitial", "Quillrush", 30, "HouseAdCard",
         [](SpanishPlay& run) {
             AdService::Instance().ShowInterstitial(InterstitialContext::OnLevelComplete);
             run.drive->wait(1);
         }},
        {"video", "Quillrush", 30, "HouseAdCard",
         [](SpanishPlay& run) {
             if (WGFreeHintPopup* popup = WGWindowManager::Instance()->ShowWidgetMonolith<WGFreeHintPopup>())
                 popup->InitWithTag(HeyZapAdTag::rewarded_popup_button);
             run.drive->wait(1);
             tapping({"WatchVideo"})(run);
         }},
        {"console", "Quillrush", 30, "ConsoleSheet", tapping({"DEBUG"}), true},
        {"console player", "Quillrush", 30, "ConsoleSheet/Face/List/Content/Back",
         [](SpanishPlay& run) {
             tapping({"DEBUG"})(run);
             run.tapPath("PlayerCheats/Button");
             run.drive->wait(1);
         },
         true},
        {"word search lobby", "Seekrush", 30, "Screen_main", nothing},
        {"word search board", "Seekrush", 30, "Screen_game", tapping({"Play"})},
        {"word search levels", "Seekrush", 30, "Screen_chooseLevel", tapping({"Niveles"})},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        timedEvents = false;
        calendar = kTestCalendar;
        options.testDevice = screen.tester;
        try {
            // Level 0 is a first start, which only the first screen can have.
            if (screen.level > 0)
                startAt(screen.game, screen.level);
            else
                launch(screen.game);
            screen.open(*this);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        const std::vector<Item> items = see();
        if (!std::ranges::any_of(items, [&](const Item& item) { return contains(item.path, screen.shows); })) {
            ADD_FAILURE() << "not up:\n" << describe();
            continue;
        }
        const std::string english = englishOnScreen();
        EXPECT_TRUE(english.empty()) << english;
    }
}

} // namespace
