#include "events/challenge/ChallengePlay.h"
#include "core/app/App.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "desktop/challenge/ChallengeServer.h"
#include "desktop/notifications/DesktopNotifications.h"
#include "engagement/notifications/NotificationAlert.h"
#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "engine/net/Http.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "events/challenge/DailyChallenge.h"
#include "events/challenge/DailyChallengePopups.h"
#include "games/common/BurrowlyWordList.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"
#include "ui/windows/WGWindowManager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

class ChallengePlay : public PlayTest {
protected:
    static DailyChallengeManager& days() { return *DailyChallengeManager::Instance(); }
    static Decimal coins() { return App::Player()->credits(); }

    /// Sets the testers' clock to a few seconds after that time of today (days later), and starts again on the same
    /// data. The run's own clock starts afresh with each launch, so the margin keeps the time past the minute.
    void restartAt(int hour, int minute = 0, int daysLater = 0) {
        const DateTime unshifted = DateTimeCheat::Now().addSeconds(-DateTimeCheat::Seconds());
        const DateTime wanted = unshifted.date().addDays(daysLater).addHours(hour).addMinutes(minute).addSeconds(10);
        DateTimeCheat::AddSecondsStatic(
            static_cast<int>(std::ceil((wanted - unshifted).totalSeconds())) - DateTimeCheat::Seconds(), false);
        commitPreferences();
        relaunch();
        drive->wait(1);
    }

    /// A player at level 12, in the morning of today.
    void SetUp() override {
        options.testDevice = true;
        launch("Quillrush");
        App::Player()->setLevel(12);
        App::Player()->SaveState();
        restartAt(8);
    }

    std::vector<ServedChallengeRequest> served(const std::string& method) const {
        std::vector<ServedChallengeRequest> found;
        for (const ServedChallengeRequest& request : servedChallengeRequests())
            if (request.method == method && request.path == DailyChallengeManager::kPath)
                found.push_back(request);
        return found;
    }

    void openChallenge(const char* play = "PlayMorning") {
        tap("DailyChallenge");
        drive->wait(1);
        // The period's start window comes first while a stage is open; its own play button starts it.
        if (const auto begin = find("BeginPlay"); begin && begin->reachable)
            tap("BeginPlay");
        else
            tap(play);
        drive->wait(2);
        ASSERT_NE(WordRegion::instance(), nullptr);
        ASSERT_TRUE(WordRegion::IsAlternate(*WordRegion::instance())) << describe();
    }

    /// The stage's words that count, longest last.
    static std::vector<std::string> countingWords() {
        std::vector<std::string> words;
        for (const LineWord* line : WordRegion::instance()->lines)
            if (line->numLettersRemaining() > 0)
                words.push_back(line->answer);
        return words;
    }

    /// Swipes the stage's words until it is complete, and goes on from its popup. Given the stage's index and its
    /// reward, checks that the popup shows what was paid, the stages done and the coins counting up to the balance.
    void finishStage(int index = -1, int reward = 0) {
        auto* board = dynamic_cast<ChallengeBoard*>(WordRegion::instance());
        ASSERT_NE(board, nullptr);
        const auto tier = DailyChallengeManager::Instance()->CurrentTier();
        ASSERT_TRUE(tier);
        for (const std::string& word : countingWords()) {
            if (board->Complete())
                break;
            ASSERT_TRUE(bot.swipe(word)) << word;
            drive->wait(0.5);
        }
        ASSERT_TRUE(board->Complete());
        drive->wait(3);
        // Under the popup the board shows the stage it finished, not the next one's goal.
        EXPECT_TRUE(sees(fmt::format("{0}/{0} WORDS - {1} LETTER MIN", tier->reqWords, tier->wordLength)))
            << describe();
        if (index >= 0) {
            ASSERT_TRUE(showing("WGDailyChallengeLevelComplete")) << describe();
            const auto paid = find("StageReward");
            ASSERT_TRUE(paid) << describe();
            EXPECT_EQ(paid->text, "+" + std::to_string(reward)) << "stage " << index;
            for (int mark = 0; mark < challenge::kStageCount; ++mark) {
                const auto done = find("StageDone" + std::to_string(mark));
                EXPECT_EQ(done.has_value(), mark <= index) << "mark " << mark << " after stage " << index;
            }
            const Decimal now = coins();
            tap("Continue");
            drive->frames(10);
            // The counter starts from the balance before the stage's coins and reaches it.
            const auto counted = [&] {
                const auto counter = find(
                    "WGDailyChallengeLevelComplete/GridCoinCollectAnimationInstantiator/Stage/Counter/StatView/Label");
                std::string digits = counter ? counter->text : std::string();
                std::erase(digits, ',');
                return Decimal::parse(digits);
            };
            ASSERT_TRUE(counted()) << describe();
            EXPECT_LT(*counted(), now);
            EXPECT_TRUE(drive->waitUntil([&] { return counted() == now; }, 5)) << describe();
        } else {
            tap("Continue");
        }
        // The window closes once the coins have counted up.
        EXPECT_TRUE(drive->waitUntil([&] { return !showing("WGDailyChallengeLevelComplete"); }, 6));
        drive->wait(2.5);
    }

    /// Today's morning as finished, as five played stages leave it, with the stages' rewards kept for a partner.
    void finishMorningOffScreen() {
        auto& stages = days().today.stages(challenge::Period::Morning);
        stages.assign(challenge::kStageCount, challenge::StageProgress{.done = true});
        days().rewardMorning = Decimal(100);
        days().SaveToday();
    }

    Outbox outbox() const {
        return readOutbox(readFile(options.dataDir / DesktopNotifications::kFile).value_or("")).value_or(Outbox());
    }

    bool reachable(std::string_view name) const {
        const auto item = find(name);
        return item && item->reachable;
    }

    /// The pictures drawn in the frames of that name under the node.
    static int picturesIn(const Node& node, std::string_view frame) {
        int count = 0;
        for (const Node* child : node.children()) {
            if (child->name == frame)
                for (const Node* drawn : child->children())
                    if (const auto* image = drawn->get<Image>(); image && image->sprite && drawn->activeInTree())
                        ++count;
            count += picturesIn(*child, frame);
        }
        return count;
    }

    /// From the open challenge popup, signs in to the social network by its connect button.
    void signIn() {
        ASSERT_TRUE(reachable("ConnectSocial")) << describe();
        tap("ConnectSocial");
        drive->wait(1);
        tap("Log in as Ann Lee");
        drive->wait(3);
        ASSERT_TRUE(reachable("ChoosePartner")) << describe();
    }

    WheelBot bot{*this};
};

TEST_F(ChallengePlay, TheMorningPlaysOnTheWheelPaysEachStageAndIsReportedOnce) {
    ASSERT_TRUE(sees("(0/5)")) << describe();
    const std::size_t putsBefore = served("PUT").size();
    ASSERT_FALSE(served("GET").empty());
    EXPECT_THAT(served("GET").back().query, testing::HasSubstr("period=m"));

    openChallenge();
    for (int stage = 0; stage < 5; ++stage) {
        const auto tier = days().CurrentTier();
        ASSERT_TRUE(tier);
        EXPECT_TRUE(sees(std::to_string(0) + "/" + std::to_string(tier->reqWords) + " WORDS - " +
                         std::to_string(tier->wordLength) + " LETTER MIN"))
            << describe();
        for (const LineWord* line : WordRegion::instance()->lines)
            EXPECT_GE(line->numLetters, tier->wordLength);
        const Decimal before = coins();
        finishStage(stage, tier->reward);
        EXPECT_EQ(coins(), before + Decimal(tier->reward)) << "stage " << stage;
    }
    EXPECT_TRUE(days().TodaySimple().morningFinished);
    EXPECT_FALSE(DailyChallengeManager::PlayingChallenge());
    EXPECT_TRUE(showing("WGDailyChallengeV2Popup"));
    drive->wait(1);
    const auto puts = served("PUT");
    ASSERT_EQ(puts.size(), putsBefore + 1);
    EXPECT_THAT(puts.back().body, testing::HasSubstr(R"("completed":"m")"));
    // Stages of five tiers pay 10 + 15 + 20 + 25 + 30, kept for the partner's share.
    EXPECT_EQ(days().rewardMorning, Decimal(100));

    // A friend paired now learns of the finished morning, finishes it too, and the share is paid once.
    shot(data.path / "challenge-popup.png");
    signIn();
    tap("ChoosePartner");
    drive->wait(0.5);
    shot(data.path / "challenge-picker.png");
    tap("Friend0");
    drive->wait(2);
    ASSERT_TRUE(days().partner) << describe();
    EXPECT_TRUE(days().partner->finishedMorning);
    // The partner's reward comes in a window of its own, which a double tap pays once.
    EXPECT_TRUE(sees("both completed the Morning Daily Challenge!")) << describe();
    shot(data.path / "challenge-partner-reward.png");
    const Decimal before = coins();
    const auto collect = find("CollectPartnerReward");
    ASSERT_TRUE(collect && collect->reachable) << describe();
    drive->tap(collect->rect.center());
    drive->tap(collect->rect.center());
    drive->frames(1);
    EXPECT_FALSE(find("CollectPartnerReward") && find("CollectPartnerReward")->reachable);
    EXPECT_EQ(coins(), before + Decimal(100));
    EXPECT_EQ(days().CollectPartnerReward(), Decimal(0));
    relaunch();
    EXPECT_FALSE(days().PartnerRewardDue(true));
    EXPECT_EQ(coins(), before + Decimal(100));
}

TEST_F(ChallengePlay, TheStartWindowOpensWithThePopupAndTheHelpPageByItsButton) {
    tap("DailyChallenge");
    drive->wait(1);
    ASSERT_TRUE(find("BeginPlay") && find("BeginPlay")->reachable) << describe();
    EXPECT_TRUE(sees("EVERY DAY 6:00AM - 1:00PM")) << describe();
    // It covers the popup's own buttons until it is closed.
    EXPECT_FALSE(find("PlayMorning") && find("PlayMorning")->reachable);
    shot(data.path / "challenge-begin.png");
    tap("BeginClose");
    drive->wait(0.5);
    EXPECT_FALSE(find("BeginPlay") && find("BeginPlay")->reachable);
    tap("Help");
    drive->wait(0.5);
    EXPECT_TRUE(sees("HOW TO PLAY")) << describe();
    shot(data.path / "challenge-help.png");
    tap("HelpClose");
    drive->wait(0.5);
    EXPECT_FALSE(sees("HOW TO PLAY"));

    // Reopened, it begins the stage.
    relaunch();
    drive->wait(1);
    tap("DailyChallenge");
    drive->wait(1);
    tap("BeginPlay");
    drive->wait(2);
    ASSERT_NE(WordRegion::instance(), nullptr);
    EXPECT_TRUE(WordRegion::IsAlternate(*WordRegion::instance())) << describe();
    EXPECT_TRUE(DailyChallengeManager::PlayingChallenge());
}

TEST_F(ChallengePlay, AServerThatAnswersWithoutLevelsToPlayIsNotCalledALostConnection) {
    // A hundred thousand copies of one level: the gate keeps a few, and no stage can be set of them.
    std::string flood = R"({"success":true,"challenges":[[)";
    for (int i = 0; i < 100'000; ++i)
        flood += std::string(i ? "," : "") + R"({"n":3,"w":"CAT|ACT","l":"C|A|T"})";
    flood += "]]}";
    const HttpTransport standIn = httpTransport();
    setHttpTransport([standIn, flood](const HttpRequest& request, std::stop_token stop) {
        if (request.url.find(DailyChallengeManager::kPath) != std::string::npos)
            return HttpResponse{.status = 200, .body = flood};
        return standIn(request, stop);
    });
    days().today.levelSet(challenge::Period::Morning).reset();
    days().pool.clear();
    bool answered = false;
    days().RequestServerUpdate([&](bool) { answered = true; });
    ASSERT_TRUE(drive->waitUntil([&] { return answered; }));
    ASSERT_FALSE(days().today.levelSet(challenge::Period::Morning));

    tap("DailyChallenge");
    drive->wait(1);
    tap(reachable("BeginPlay") ? "BeginPlay" : "PlayMorning");
    drive->wait(1);
    EXPECT_TRUE(sees("TRY AGAIN LATER")) << describe();
    EXPECT_FALSE(sees("INTERNET REQUIRED"));
}

TEST_F(ChallengePlay, AtNoOpenPeriodThePopupOpensWithoutTheStartWindow) {
    restartAt(15);
    tap("DailyChallenge");
    drive->wait(1);
    EXPECT_TRUE(showing("WGDailyChallengeV2Popup"));
    EXPECT_FALSE(find("BeginPlay") && find("BeginPlay")->reachable) << describe();
}

TEST_F(ChallengePlay, AStageResumesAfterARestartWithItsRowsAndNeverLeaksIntoAnother) {
    openChallenge();
    finishStage();
    const std::string word = countingWords().front();
    ASSERT_TRUE(bot.swipe(word));
    drive->wait(1);

    restartAt(8, 30);
    openChallenge();
    ASSERT_EQ(days().CurrentIndex(), 1);
    const LineWord* row = nullptr;
    for (const LineWord* line : WordRegion::instance()->lines)
        if (line->answer == word)
            row = line;
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->node().activeSelf());
    EXPECT_EQ(row->numLettersRemaining(), 0);
    EXPECT_EQ(days().CurrentProgress()->found, std::vector<std::string>{word});

    // The evening's first stage starts clean, and so does the next day's.
    for (const auto& [hour, later] : {std::pair{18, 0}, std::pair{8, 1}}) {
        restartAt(hour, 0, later);
        openChallenge(hour == 18 ? "PlayEvening" : "PlayMorning");
        EXPECT_EQ(days().CurrentIndex(), 0);
        EXPECT_TRUE(days().CurrentProgress()->found.empty());
        for (const LineWord* line : WordRegion::instance()->lines)
            EXPECT_FALSE(line->node().activeSelf()) << line->answer << " at " << hour;
    }
}

TEST_F(ChallengePlay, ADamagedDayOfTheChallengeServerIsSetAsideAndANewOneKept) {
    const std::filesystem::path day = options.dataDir / kChallengeServerFile;
    ASSERT_TRUE(std::filesystem::exists(day));
    int setAside = 0;
    for (const char* damaged : {R"({"day": "2026-0)", "17", ""}) {
        SCOPED_TRACE(damaged);
        close();
        ASSERT_TRUE(writeFileAtomically(day, damaged));
        launch();
        const std::size_t asked = served("GET").size();
        days().RequestChallengeData(true);
        ASSERT_TRUE(drive->waitUntil([&] { return served("GET").size() > asked; }));
        // Set aside under a name of its own, as the log says.
        EXPECT_EQ(readFile(day.string() + ".damaged-" + std::to_string(++setAside)), damaged);
        EXPECT_TRUE(parseJson(readFile(day).value_or("")).value_or(Json()).is_object()) << "a new day is kept";
        EXPECT_TRUE(sees("(0/5)")) << describe();
    }
}

TEST_F(ChallengePlay, ADamagedRecordOfTheDayOrOfTheBoardIsSetAsideWithALineAndTheStagePlays) {
    openChallenge();
    finishStage();
    ASSERT_TRUE(bot.swipe(countingWords().front()));
    drive->wait(1);
    struct Case {
        const char* key;
        Json value;
        const char* said;
    };
    for (const Case& next : {Case{ChallengeBoard::kSaveKey, 17, "The saved board does not read"},
                             Case{ChallengeBoard::kSaveKey, R"({"stage": {"in)", "The saved board does not read"},
                             Case{challenge::kMonthKey, "[true]", "The saved month does not read"},
                             Case{challenge::kRewardMorningKey, "1O", "The saved reward of a period does not read"},
                             Case{challenge::kTodayKey, R"({"oa_date": 4)", "The saved day does not read"}}) {
        SCOPED_TRACE(next.key);
        open();
        prefs().setRaw(next.key, next.value);
        ASSERT_TRUE(commitPreferences());
        log.lines.clear();
        launch();
        openChallenge();
        EXPECT_TRUE(log.saw(next.said));
        EXPECT_THAT(log.errors, testing::IsEmpty());
        log.lines.clear();
        relaunch();
        openChallenge();
        EXPECT_FALSE(log.saw(next.said)) << "set aside once";
    }
    // The day started again, and its first stage plays.
    EXPECT_EQ(days().CurrentIndex(), 0);
    const Decimal before = coins();
    finishStage();
    EXPECT_GT(coins(), before);
}

TEST_F(ChallengePlay, TheEveningSetComesFromOneInTheAfternoon) {
    ASSERT_TRUE(days().today.morningSet);
    EXPECT_FALSE(days().today.eveningSet);
    restartAt(12, 59);
    EXPECT_FALSE(days().today.eveningSet);
    restartAt(13, 0);
    EXPECT_TRUE(days().today.eveningSet);
    EXPECT_THAT(served("GET").back().query, testing::HasSubstr("period=e"));
}

TEST_F(ChallengePlay, TheCalendarMarksFinishedAndMissedDays) {
    openChallenge();
    for (int stage = 0; stage < 5; ++stage)
        finishStage();
    // Two days later, yesterday was missed and the day before finished.
    restartAt(9, 0, 2);
    tap("DailyChallenge");
    drive->wait(1);
    const DateTime today = DateTimeCheat::Today();
    const DateTime first = today.addDays(-2);
    const auto finished = days().DayProgressOf(first.day(), first.month(), first.year());
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->morningFinished);
    EXPECT_FALSE(finished->eveningFinished);
    const DateTime missed = today.addDays(-1);
    EXPECT_FALSE(days().DayProgressOf(missed.day(), missed.month(), missed.year()));
    EXPECT_EQ(days().FinishedThisMonth(true, true), first.month() == today.month() ? 1 : 0);
    shot(data.path / "calendar.png");
    // Its columns are named.
    std::string weekdays;
    for (const Item& item : see())
        if (item.path.find("/Weekdays/Weekday") != std::string::npos)
            weekdays += item.text;
    EXPECT_EQ(weekdays, "SMTWTFS") << describe();
}

/// The hidden-word game alone in the process, as a player runs it: its challenge is made of its own words.
class HiddenWordChallengePlay : public ChallengePlay {
protected:
    void SetUp() override {
        options.testDevice = true;
        launch("Burrowly");
        App::Player()->setLevel(12);
        App::Player()->SaveState();
        restartAt(8);
    }
};

/// A player far enough along for interstitials, with the desktop's ads filling.
class ChallengeAdsPlay : public ChallengePlay {
protected:
    void SetUp() override {
        houseAds = true;
        options.testDevice = true;
        launch("Quillrush");
        App::Player()->setLevel(40);
        App::Player()->SaveState();
        prefs().setInt("seen_adscontrol", 1);
        prefs().setInt("seen_freehint", 1);
        // The next morning: the clock moves on, as the ads' cooldowns expect of it.
        restartAt(8, 0, 1);
    }
    bool adShowing() const {
        return std::ranges::any_of(
            see(), [](const Item& item) { return item.path.find("HouseAdCard/") != std::string::npos; });
    }
};

TEST_F(ChallengeAdsPlay, AStageClosedShowsTheInterstitialThatALevelWould) {
    drive->wait(61);
    openChallenge();
    ASSERT_FALSE(adShowing());
    finishStage();
    EXPECT_TRUE(adShowing()) << describe();
}

TEST_F(HiddenWordChallengePlay, TheHiddenWordGameKeepsItsGuessLimit) {
    ASSERT_TRUE(days().today.morningSet) << describe();
    tap("DailyChallenge");
    drive->wait(1);
    tap("BeginPlay");
    drive->wait(2.5);
    Burrowly::BurrowlyController& play = *Burrowly::BurrowlyController::Instance();
    ASSERT_TRUE(play.playingChallengeLevel()) << describe();
    const auto stage = Port<PlayModePort>::get().currentWordStage();
    ASSERT_TRUE(stage);
    ASSERT_GE(stage->guessesAllowed, 1);
    EXPECT_EQ(play.ChallengeGuessesRemaining(), stage->guessesAllowed);
    EXPECT_TRUE(sees(fmt::format("GUESSES: {}", stage->guessesAllowed))) << describe();

    // Wrong words, as many as the tier allows, typed on the stage's keyboard: then no more.
    const std::string pool = play.CurrentLevel->letterPool();
    const std::string hidden = play.RequiredWord();
    std::vector<std::string> wrong;
    for (int tries = 0; tries < 20000 && std::ssize(wrong) < stage->guessesAllowed; ++tries) {
        const std::string word = BurrowlyWordList::Instance()->GetRandomWord(static_cast<int>(hidden.size()));
        if (word != hidden && std::ranges::find(wrong, word) == wrong.end() &&
            std::ranges::all_of(word, [&](char c) { return pool.find(c) != std::string::npos; }))
            wrong.push_back(word);
    }
    ASSERT_EQ(std::ssize(wrong), stage->guessesAllowed) << pool;
    const Decimal before = coins();
    for (const std::string& word : wrong) {
        for (const char letter : word) {
            const std::vector<Item> shown = see();
            const auto key = std::ranges::find_if(shown, [&](const Item& item) {
                return item.button && item.reachable && engine::contains(item.path, "/Keyboard/Key") &&
                       item.text == std::string(1, letter);
            });
            ASSERT_NE(key, shown.end()) << letter << "\n" << describe();
            drive->tap(key->rect.center());
            drive->wait(0.35);
        }
        drive->wait(1.2);
    }
    EXPECT_EQ(play.ChallengeGuessesRemaining(), 0);
    EXPECT_TRUE(sees("OUT OF GUESSES")) << describe();
    EXPECT_EQ(play.gameState, Burrowly::BurrowlyController::GameState::GameOver);
    EXPECT_FALSE(days().CurrentProgress()->done) << "the stage is not won";
    EXPECT_EQ(coins(), before) << "and pays nothing";
}

TEST_F(ChallengePlay, ABadgeTapShowsItsProgressForFourSecondsAndClosesTheOtherTips) {
    restartAt(15);
    tap("DailyChallenge");
    drive->wait(1);
    const auto required = *GameEcon::challengeBadgeReqs;
    tap("Badge0");
    drive->wait(0.2);
    EXPECT_TRUE(sees("0/" + std::to_string(required[0]))) << describe();
    shot(data.path / "badge-tip.png");

    tap("Badge1");
    drive->wait(0.2);
    EXPECT_FALSE(sees("0/" + std::to_string(required[0]))) << "one tip at a time";
    EXPECT_TRUE(sees("0/" + std::to_string(required[1])));
    // A second tap does not keep it longer: it closes four seconds after the first.
    drive->wait(2);
    tap("Badge1");
    drive->wait(1.5);
    EXPECT_TRUE(sees("0/" + std::to_string(required[1])));
    drive->wait(1);
    EXPECT_FALSE(sees("0/" + std::to_string(required[1]))) << describe();
    // A tip still open goes with the popup.
    tap("Badge2");
    drive->wait(0.2);
    ASSERT_TRUE(sees("0/" + std::to_string(required[2])));
    tap("Close");
    drive->wait(1);
    tap("DailyChallenge");
    drive->wait(1);
    EXPECT_FALSE(sees("0/" + std::to_string(required[2]))) << describe();
}

TEST_F(ChallengePlay, TheMorningReminderIsPlannedForTenToOneWaitsInTheListAndOpensTheChallenge) {
    const auto reminders = [&](const std::vector<OutboxEntry>& entries) {
        std::vector<OutboxEntry> found;
        for (const OutboxEntry& entry : entries)
            if (entry.type == static_cast<int>(quorvane::plugins::NotificationType::DC_REMINDER_M))
                found.push_back(entry);
        return found;
    };
    const auto planned = reminders(outbox().pending);
    ASSERT_EQ(planned.size(), 1u) << "one reminder, however often the challenge answers";
    EXPECT_EQ(planned.front().message, "Hurry, Morning Challenge ends in 10 minutes!  Complete it now.");
    EXPECT_EQ(planned.front().interval, 86400);
    // Ten minutes before one, on the device's clock as the notification service counts.
    const DateTime due = DateTime::fromUnixSeconds(static_cast<double>(planned.front().due)).toLocal();
    EXPECT_NEAR((due - due.date().addHours(12).addMinutes(50)).totalSeconds(), 0, 2) << due.toString();
    EXPECT_THAT(planned.front().extraData, testing::HasSubstr(R"("daily_challenge":true)"));

    // It falls due while the game runs with no desktop to show it: it waits in the list, and a banner says so.
    ASSERT_FALSE(reachable("Notifications"));
    engine::clock::skipCalendar((due - DateTime::now().toLocal()).totalSeconds() + 30);
    drive->wait(1.5);
    ASSERT_EQ(reminders(outbox().waiting).size(), 1u);
    EXPECT_EQ(reminders(outbox().pending).size(), 1u) << "the next day's stays planned";
    ASSERT_TRUE(reachable("OpenAlert")) << describe();
    EXPECT_TRUE(sees("Morning Challenge ends in 10 minutes")) << describe();
    EXPECT_TRUE(reachable("Notifications")) << "the lobby's list shows at once";
    shot(data.path / "alert.png");
    drive->wait(NotificationAlert::Instance()->showAnimationTime + 1);
    EXPECT_FALSE(reachable("OpenAlert")) << "the banner goes by itself";

    tap("Notifications");
    drive->wait(1);
    ASSERT_TRUE(sees("Morning Challenge ends in 10 minutes")) << describe();
    shot(data.path / "notification-list.png");
    tap("Open");
    drive->wait(3);
    EXPECT_TRUE(reminders(outbox().waiting).empty());
    EXPECT_TRUE(showing("WGDailyChallengeV2Popup")) << describe();
    EXPECT_FALSE(reachable("Notifications")) << "nothing waits any more";
}

TEST_F(ChallengePlay, APlayerNotYetKnownToTheServerAsksOnceItIs) {
    const std::string id = App::Player()->id;
    const std::size_t asked = served("GET").size();
    App::Player()->id = ::Player::kNoServerId;
    days().RequestChallengeData(true);
    EXPECT_TRUE(days().RunningDelayedRequest());
    drive->wait(DailyChallengeManager::kDelayedRequestSeconds * 2 + 1);
    EXPECT_EQ(served("GET").size(), asked) << "nothing is asked without an id";
    EXPECT_TRUE(days().RunningDelayedRequest());
    App::Player()->id = id;
    drive->wait(DailyChallengeManager::kDelayedRequestSeconds + 1);
    EXPECT_FALSE(days().RunningDelayedRequest());
    ASSERT_EQ(served("GET").size(), asked + 1);
    EXPECT_THAT(served("GET").back().query, testing::HasSubstr("user_id=" + id));
}

TEST_F(ChallengePlay, ADayChangeClosesThePartnersRewardWindowAndPaysNothing) {
    finishMorningOffScreen();
    tap("DailyChallenge");
    drive->wait(1);
    signIn();
    tap("ChoosePartner");
    drive->wait(0.5);
    tap("Friend0");
    drive->wait(2);
    ASSERT_TRUE(reachable("CollectPartnerReward")) << describe();
    const Decimal before = coins();

    // Midnight passes with the window open; the next answer of the challenge brings the new day.
    DateTimeCheat::AddSecondsStatic(24 * 3600, false);
    days().RequestChallengeData(true);
    drive->wait(2);
    EXPECT_FALSE(days().partner);
    EXPECT_FALSE(reachable("CollectPartnerReward")) << describe();
    EXPECT_EQ(days().CollectPartnerReward(), Decimal(0)) << "and a payment asked for all the same is refused";
    EXPECT_EQ(coins(), before);
}

TEST_F(ChallengePlay, APartnerIsChosenOnlyAfterTheSocialSignInAndTheFriendsShowTheirPictures) {
    finishMorningOffScreen();
    tap("DailyChallenge");
    drive->wait(1);
    // Not signed in: no friends, and the way to them is the sign-in.
    EXPECT_TRUE(days().friends.empty()) << "the challenge server knows no friends of a player it cannot name";
    EXPECT_FALSE(reachable("ChoosePartner")) << describe();
    ASSERT_TRUE(reachable("ConnectSocial")) << describe();
    signIn();
    EXPECT_FALSE(days().friends.empty());
    EXPECT_FALSE(reachable("ConnectSocial"));
    tap("ChoosePartner");
    drive->wait(1);
    Node& popup = WGWindowManager::Instance()->GetWindow<WGDailyChallengeV2Popup>()->node();
    EXPECT_EQ(picturesIn(popup, "Picture"), std::ssize(days().friends)) << "one for each friend";
    shot(data.path / "picker-pictures.png");
    tap("Friend0");
    drive->wait(2);
    ASSERT_TRUE(days().partner);
    EXPECT_EQ(picturesIn(popup, "PartnerPicture"), 1) << "the partner's beside the popup's text";
}

TEST_F(ChallengePlay, ThePartnerPickerScrollsToEveryFriendUpToFiftyOne) {
    // Sixty friends play: the list keeps the first fifty-one.
    Json many = {{"player", {{"id", "100001"}, {"first_name", "Ann"}, {"last_name", "Lee"}}},
                 {"friends", Json::array()}};
    for (int i = 0; i < 60; ++i)
        many["friends"].push_back(
            {{"id", std::to_string(300000 + i)}, {"first_name", "Pal"}, {"last_name", std::to_string(i)}});
    restartAt(9);
    open();
    engine::resources::replace("data/social_friends", engine::writeJson(many));
    launch();
    drive->wait(1);
    tap("DailyChallenge");
    drive->wait(1);
    if (reachable("BeginClose"))
        tap("BeginClose");
    drive->wait(0.5);
    signIn();
    tap("ChoosePartner");
    drive->wait(0.5);
    EXPECT_EQ(days().friends.size(), 51u);
    EXPECT_TRUE(reachable("Friend0"));
    EXPECT_FALSE(reachable("Friend50")) << "the last is below the list's end";
    EXPECT_FALSE(find("Friend51"));
    shot(data.path / "picker.png");
    const auto first = find("Friend0");
    ASSERT_TRUE(first);
    for (int i = 0; i < 60 && !reachable("Friend50"); ++i) {
        drive->wheel(first->rect.center(), -3);
        drive->frames(4);
    }
    ASSERT_TRUE(reachable("Friend50")) << describe();
    tap("Friend50");
    drive->wait(2);
    ASSERT_TRUE(days().partner) << describe();
    EXPECT_EQ(days().partner->fbId, "300050");
}

} // namespace

TEST_F(ChallengePlay, TheTestersWordGrantActsOnlyOnAStageInPlay) {
    // The first stage asks for every one of its rows.
    const auto tier = days().CurrentTier();
    auto& set = days().today.levelSet(challenge::Period::Morning);
    ASSERT_TRUE(tier && set && !set->empty());
    challenge::Level& stage = set->front();
    std::vector<std::string> kept;
    for (const std::string& word : split(stage.answers, '|', EmptyParts::Drop))
        if (std::ssize(word) >= tier->wordLength && std::ssize(kept) < tier->reqWords)
            kept.push_back(word);
    ASSERT_EQ(std::ssize(kept), tier->reqWords);
    stage.answers = stage.validWords = join(kept, "|");
    days().SaveToday();

    // On a level, the challenge opens (as a link to it would open it) and its stage is chosen: the level's scene fades
    // out while the stage's board, not yet started, is already the board in play.
    tap("Play");
    drive->wait(2);
    ASSERT_FALSE(WordRegion::IsAlternate(*WordRegion::instance()));
    Port<PlayModePort>::get().showChallengePopup();
    drive->wait(1);
    if (const auto begin = find("BeginPlay"); begin && begin->reachable)
        tap("BeginPlay");
    else
        tap("PlayMorning");
    ASSERT_TRUE(WordRegion::IsAlternate(*WordRegion::instance()));
    ASSERT_TRUE(WordRegion::instance()->lines.empty());
    WordRegion::instance()->Hack_GrantWord();
    WordRegion::instance()->Hack_CompleteLevel();
    drive->wait(2);
    EXPECT_THAT(log.errors, testing::IsEmpty());

    // Started, the stage takes the granted words up to its end; a grant after the end has nothing to do.
    auto* board = dynamic_cast<ChallengeBoard*>(WordRegion::instance());
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(std::ssize(board->lines), tier->reqWords);
    board->Hack_GrantWord();
    EXPECT_EQ(days().CurrentProgress()->found.size(), 1u);
    board->Hack_CompleteLevel();
    EXPECT_TRUE(board->Complete());
    board->Hack_GrantWord();
    EXPECT_THAT(log.errors, testing::IsEmpty());
}

namespace {

/// The games that have no daily challenge, played at a level that opens it in the others.
class NoChallengePlay : public testing::TestWithParam<const char*>, public GameRun {};

TEST_P(NoChallengePlay, NoWayLeadsToAChallenge) {
    options.testDevice = true;
    launch(GetParam());
    App::getBehavior()->SetPlayerLevel(40);
    commitPreferences();
    relaunch();
    ASSERT_EQ(App::getBehavior()->PlayerLevel(), 40);
    EXPECT_FALSE(DailyChallengeManager::FeatureAvailable());
    EXPECT_FALSE(find("DailyChallenge")) << describe();
    EXPECT_FALSE(Port<PlayModePort>::get().openChallenge());
    Port<PlayModePort>::get().showChallengePopup();
    drive->wait(1);
    EXPECT_FALSE(showing("WGDailyChallengeV2Popup")) << describe();
}

INSTANTIATE_TEST_SUITE_P(Games, NoChallengePlay,
                         testing::Values("Seekrush", "Chainlet", "Brickwise", "Sudoku", "Critterkin"));

} // namespace
