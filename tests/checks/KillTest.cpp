// The game is killed at random moments, hundreds of times, and started again on the same data: while it is played
// with the daily bonus and the other timed offers coming up, while a rewarded video plays or pays, while the daily
// bonus is collected and while the daily challenge's stages are played. Each errand keeps a data folder of its own,
// on a virtual clock that goes on from run to run and now and then passes a whole day away from the game. Each start
// must load; the player's level never goes back; what the game records of its bonuses, videos and stages always
// agrees with the coins, so that nothing is paid twice or lost; after a day away the day's bonus is paid once, and a
// day's bonus is never paid again. The coins are accounted coin by coin: every change of the balance is in the
// wallet's books under its reason, and each reason's coins must be what its own record says was paid for.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/economy/Wallet.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "engagement/ads/AdRules.h"
#include "engagement/ads/AdService.h"
#include "engine/base/Clock.h"
#include "engine/storage/Preferences.h"
#include "events/bonus/DailyBonus.h"
#include "events/challenge/DailyChallenge.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "support/PlayTest.h"
#include "ui/windows/WGWindowManager.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <gmock/gmock.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

/// What a run does until it is killed.
enum class Errand { Play, Video, Bonus, Challenge };
constexpr std::array kErrands{Errand::Play, Errand::Video, Errand::Bonus, Errand::Challenge};

std::string nameOf(Errand errand) {
    constexpr std::array names{"play", "video", "bonus", "challenge"};
    return names[static_cast<std::size_t>(errand)];
}

constexpr std::int64_t kDay = 86'400'000, kMinute = 60'000;

/// What a start finds on the disk: the board's ledger, the records of what the bonus, the videos and the challenge
/// paid, and the wallet's books by kind of reason. Times are calendar milliseconds.
struct Books {
    GameBot::Ledger board;
    std::int64_t coins = 0, hintCost = 0;
    /// All that the wallet booked as paid for each kind of reason, and all that it booked as spent.
    std::int64_t paidBonus = 0, paidVideos = 0, paidStages = 0, paidWords = 0, paidOther = 0, spent = 0;
    int bonusDay = 0;
    std::int64_t bonusLast = 0, bonusWait = 0, bonusReward = 0;
    int videos = 0;
    std::int64_t videoReward = 0;
    double challengeDay = 0;
    int stagesDone = 0, challengeWords = 0, challengeHints = 0;
    std::int64_t challengePaid = 0;
    std::int64_t ended = 0;
};

/// Reads the books of the running game.
Books readBooks(GameBot& bot) {
    Books books;
    books.board = bot.ledger();
    const Player* player = App::Player();
    books.coins = player->credits().toInt64();
    books.hintCost = GameEcon::HintCost().toInt64();
    const std::int64_t now = engine::clock::unixMilliseconds();
    if (WGDailyBonusManager* bonus = WGDailyBonusManager::Instance()) {
        books.bonusDay = bonus->CurrentDay();
        books.bonusLast =
            now + static_cast<std::int64_t>((bonus->LastCollectTime() - DateTimeCheat::UtcNow()).totalMilliseconds());
        books.bonusWait = std::int64_t{*GameEcon::dailyBonusHours} * 3'600'000;
        books.bonusReward = WGDailyBonusManager::GivesHintDiscount(books.bonusDay)
                                ? 0
                                : WGDailyBonusManager::RewardForDay(books.bonusDay).toInt64();
    }
    if (const PlayerProperties* properties = player->Properties()) {
        books.videos = properties->incentivisedVideosWatched;
        books.challengeHints = properties->LifetimeDCHints;
    }
    books.videoReward = GameEcon::videoAdReward->toInt64();
    if (DailyChallengeManager* days = DailyChallengeManager::Instance()) {
        books.challengeDay = days->today.oaDate;
        for (const auto& stages : {days->today.morning, days->today.evening})
            for (const challenge::StageProgress& stage : stages) {
                books.stagesDone += stage.done;
                books.challengeWords += static_cast<int>(stage.found.size());
            }
        books.challengePaid = (days->rewardMorning + days->rewardEvening).toInt64();
    }
    for (const auto& [why, account] : Wallet::books()) {
        books.spent += account.out;
        std::int64_t& paid = why.starts_with("Daily Bonus")             ? books.paidBonus
                             : why == "ad_seen_rewarded_video"          ? books.paidVideos
                             : why.starts_with("Daily Challenge Stage") ? books.paidStages
                             : why == "Word Coin Bonus"                 ? books.paidWords
                                                                        : books.paidOther;
        paid += account.in;
    }
    books.ended = engine::clock::unixMilliseconds();
    return books;
}

/// What is wrong between the books of two starts, the later begun at `reopened`, with so many videos seen watched
/// and so many hints seen bought on a challenge stage between them; empty when they agree.
std::string disagreement(const Books& was, const Books& is, std::int64_t reopened, int videosWatched,
                         int challengeHintsBought) {
    if (is.board.level < was.board.level)
        return fmt::format("the level went back from {} to {}", was.board.level, is.board.level);

    // The daily bonus: a collection moves the cycle on by one day, and is paid once it is due, once.
    const bool collected = is.bonusLast != was.bonusLast;
    if (collected != (is.bonusDay != was.bonusDay) ||
        (collected && is.bonusDay != (was.bonusDay + 1) % WGDailyBonusManager::kDays))
        return fmt::format("the bonus's cycle moved from day {} to {}, its last collection from {} to {}", was.bonusDay,
                           is.bonusDay, was.bonusLast, is.bonusLast);
    const std::int64_t due = was.bonusLast + was.bonusWait;
    if (!collected && due < reopened)
        return "a day's bonus was due and never paid";
    if (collected && due >= is.ended)
        return "a bonus was paid again before its day";

    if (is.videos - was.videos < videosWatched)
        return fmt::format("{} videos were watched to the end, and {} recorded", videosWatched, is.videos - was.videos);

    // The challenge: within its day a stage done is never lost, and its coins are recorded with it.
    const bool sameDay = is.challengeDay == was.challengeDay;
    const int stagesBefore = sameDay ? was.stagesDone : 0, wordsBefore = sameDay ? was.challengeWords : 0;
    const std::int64_t stagesPaid = is.challengePaid - (sameDay ? was.challengePaid : 0);
    if (is.stagesDone < stagesBefore)
        return fmt::format("stages done went from {} to {} in one day", stagesBefore, is.stagesDone);
    if ((stagesPaid > 0) != (is.stagesDone > stagesBefore) || stagesPaid < 0)
        return fmt::format("{} stages more done, and {} coins more recorded for them", is.stagesDone - stagesBefore,
                           stagesPaid);

    // The coins, coin by coin. No coin moves but through the wallet, which books it in the same commit.
    const std::int64_t booked = (is.paidBonus - was.paidBonus) + (is.paidVideos - was.paidVideos) +
                                (is.paidStages - was.paidStages) + (is.paidWords - was.paidWords) +
                                (is.paidOther - was.paidOther) - (is.spent - was.spent);
    if (is.coins - was.coins != booked)
        return fmt::format("the coins moved by {}, and the wallet booked {}", is.coins - was.coins, booked);
    // What the bonus, the videos and the stages paid is what their records say, on whatever board.
    const std::int64_t bonusDue = collected ? was.bonusReward : 0,
                       videosDue = (is.videos - was.videos) * is.videoReward;
    if (is.paidBonus - was.paidBonus != bonusDue)
        return fmt::format("the daily bonus paid {} coins, and its record {}", is.paidBonus - was.paidBonus, bonusDue);
    if (is.paidVideos - was.paidVideos != videosDue)
        return fmt::format("the videos paid {} coins, and their record {}", is.paidVideos - was.paidVideos, videosDue);
    if (is.paidStages - was.paidStages != stagesPaid)
        return fmt::format("the stages paid {} coins, and their record {}", is.paidStages - was.paidStages, stagesPaid);

    // What a board pays and costs on the way is recorded only on the board, so two starts are compared on it only when
    // both found the same board: the same level, the same draw of it, the hints at one price, and no hint bought in
    // the challenge that the player's record counts. A board that a start drew itself is another board.
    if (is.board.level != was.board.level || is.board.board != was.board.board ||
        is.challengeHints != was.challengeHints || is.hintCost != was.hintCost)
        return {};
    // The board's hints, from its record: the coins it would hold without them, less those it holds.
    const std::int64_t boardHints = (is.board.coinsBeforeHints - is.coins) - (was.board.coinsBeforeHints - was.coins);
    // A hint bought on a stage that only the stage's own save keeps, which the next stage's save replaces, the run
    // marked before its coins could reach the disk: up to that many prices may have been booked with no record.
    const std::int64_t unrecorded = (is.spent - was.spent) - boardHints;
    if (unrecorded < 0 || unrecorded > challengeHintsBought * is.hintCost ||
        (is.hintCost > 0 && unrecorded % is.hintCost != 0))
        return fmt::format("the wallet booked {} coins spent, and the board records hints for {}, less up to {} "
                           "hints bought on a stage",
                           is.spent - was.spent, boardHints, challengeHintsBought);
    // Each starred word shown was paid once; a challenge's words may pay too.
    const std::int64_t unit = is.board.earnUnit, wordsPaid = is.paidWords - was.paidWords;
    const std::int64_t shown = is.board.earned - was.board.earned, challenge = is.challengeWords - wordsBefore;
    if (unit > 0 && (wordsPaid < shown * unit || wordsPaid > (shown + challenge) * unit || wordsPaid % unit != 0))
        return fmt::format("the words paid {} coins for {} starred words more shown on the board and {} more found in "
                           "the challenge, at {} a word",
                           wordsPaid, shown, challenge, unit);
    return {};
}

class Killed : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// What the killed run tells the round as it goes, on a page that they share.
    struct Told {
        /// The calendar time that its clock reached, which the next start must not go back behind.
        std::atomic<std::int64_t> reached{0};
        /// The rewarded videos it saw watched to the end, counted once the frame that reported them was over.
        std::atomic<int> videosWatched{0};
        /// The hints it saw bought on a daily-challenge stage, each marked as it is paid for, before the end of the
        /// frame puts its coins on the disk.
        std::atomic<int> challengeHintsBought{0};
    };

    Killed() {
        void* page = mmap(nullptr, sizeof(Told), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED)
            throw std::runtime_error("cannot share a page with the child");
        told = new (page) Told();
    }
    ~Killed() override { munmap(told, sizeof *told); }

    Told* told = nullptr;
    int videosWatched = 0;

    std::optional<Item> button(std::string_view text) const {
        std::optional<Item> found = find(text);
        return found && found->button && found->reachable ? found : std::nullopt;
    }
    bool tapButton(std::string_view text) {
        const std::optional<Item> found = button(text);
        if (found)
            drive->tap(found->rect.center());
        return found.has_value();
    }

    /// Real time passes with the frames, so that the kill may fall anywhere: a millisecond for every `pace` frames.
    void pass(engine::Random& dice, int pace = 1) {
        const int frames = dice.range(2, 30);
        drive->frames(frames);
        told->videosWatched.store(videosWatched);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 * frames / pace));
    }

    /// Asks for a rewarded video, watches it to the end or now and then gives it up, and collects its coins, often
    /// after a while, as a player does.
    void watchVideo(engine::Random& dice) {
        if (const auto close = button("CloseAd")) {
            if (sees("Reward earned") || dice.below(15) == 0)
                drive->tap(close->rect.center());
        } else if (const auto collect = button("Collect")) {
            if (dice.below(40) == 0)
                drive->tap(collect->rect.center());
        } else if (!tapButton("CollectBonus") && !tapButton("WatchVideo") && !tapButton("Try again") &&
                   !tapButton("Try again later") && !showing("WGFreeHintPopup") &&
                   AdService::Instance().IsVideoAvailable(HeyZapAdTag::rewarded_popup_button)) {
            if (WGWindowManager* windows = WGWindowManager::Instance())
                if (WGFreeHintPopup* popup = windows->ShowWidgetMonolith<WGFreeHintPopup>())
                    popup->InitWithTag(HeyZapAdTag::rewarded_popup_button);
        }
        // Quicker, so that the kill falls before, during and after videos of five seconds.
        pass(dice, 8);
    }

    /// Plays the daily challenge while one is open, through the lobby's button; false when none is.
    bool playChallenge(GameBot& bot, engine::Random& dice) {
        PlayModePort& mode = Port<PlayModePort>::get();
        if (mode.playingChallenge()) {
            bot.playStep(dice);
            return true;
        }
        if (!mode.openChallenge())
            return false;
        for (const char* way : {"BeginPlay", "PlayMorning", "PlayEvening", "DailyChallenge"})
            if (tapButton(way))
                break;
        pass(dice);
        return true;
    }

    /// In a child process: goes about the errand until it is killed.
    [[noreturn]] void runUntilKilled(Errand errand, std::uint64_t seed) {
        try {
            options.seed = seed;
            timedEvents = true;
            houseAds = errand == Errand::Video;
            launch(GetParam());
            drive->draws = false;
            const std::unique_ptr<GameBot> bot = botFor(*this);
            engine::Random dice(seed);
            engine::Object watcher;
            Port<AdsPort>::get().onVideoAdWatched.connect(&watcher, [this](bool whole) { videosWatched += whole; });
            NotificationCenter::Observe(&watcher, "OnHintUsed", [this] {
                if (Port<PlayModePort>::get().playingChallenge())
                    ++told->challengeHintsBought;
            });
            while (true) {
                told->reached.store(engine::clock::unixMilliseconds());
                switch (errand) {
                case Errand::Play: bot->playStep(dice); break;
                case Errand::Video: watchVideo(dice); break;
                case Errand::Bonus:
                    tapButton("CollectBonus");
                    pass(dice);
                    break;
                case Errand::Challenge:
                    if (!playChallenge(*bot, dice))
                        bot->playStep(dice);
                    break;
                }
            }
        } catch (...) {
        }
        std::_Exit(3);
    }

    /// In a child process: runs `work` on the started game, and ends with its status.
    template <class Work>
    [[noreturn]] void inChild(Work work) {
        int status = 4;
        try {
            timedEvents = true;
            launch(GetParam());
            status = work();
            close();
        } catch (...) {
        }
        std::_Exit(status);
    }

    /// Loads the data in a child process, and reads what it found.
    /// Each check draws with a seed of its own, so that a board that it has to draw is not the same one every time.
    std::optional<Books> check(std::uint64_t seed) {
        int ends[2];
        if (pipe(ends) != 0)
            return std::nullopt;
        const pid_t child = fork();
        if (child == 0) {
            ::close(ends[0]);
            options.seed = seed;
            inChild([&] {
                const std::unique_ptr<GameBot> bot = botFor(*this);
                bot->reachBoard();
                const Books books = readBooks(*bot);
                return write(ends[1], &books, sizeof books) == sizeof books ? 0 : 5;
            });
        }
        ::close(ends[1]);
        Books books;
        const bool read_ = read(ends[0], &books, sizeof books) == sizeof books;
        ::close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return books;
    }

    /// Brings the player of an errand's folder to the level that opens what the errand needs, in a game that has it.
    bool openForErrand(Errand errand) {
        options.dataDir = data.path / nameOf(errand);
        const pid_t child = fork();
        if (child == 0)
            inChild([errand] {
                GameBehavior* behavior = App::getBehavior();
                const auto open = [&] {
                    return errand == Errand::Video
                               ? AdsManager::Instance().VideoEnabled()
                               : !behavior->DailyChallengeSupported() || DailyChallengeManager::FeatureAvailable();
                };
                for (int level = behavior->PlayerLevel(); !open() && level < 100; ++level)
                    behavior->SetPlayerLevel(level + 1);
                App::Player()->SaveState();
                return engine::commitPreferences() ? 0 : 6;
            });
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
};

/// The next start's clock: a minute after the last, kept clear of midnight so that no run crosses it by itself.
std::int64_t nextStart(std::int64_t after) {
    const std::int64_t next = after + kMinute;
    return next % kDay > kDay - 20 * kMinute ? next - next % kDay + kDay + 5 * kMinute : next;
}

TEST_P(Killed, EveryRestartLoadsAndNothingIsLostOrPaidTwice) {
    struct Folder {
        std::optional<Books> last;
        std::int64_t calendar = kTestCalendar;
        int kills = 0;
    };
    std::map<Errand, Folder> folders;
    for (const Errand errand : {Errand::Video, Errand::Challenge})
        ASSERT_TRUE(openForErrand(errand)) << "the player for the " << nameOf(errand) << " could not be set up";

    engine::Random dice(500);
    int daysAway = 0, bonuses = 0, stages = 0, onOneBoard = 0;
    const int kills = rounds(12, 500);
    for (int kill = 0; kill < kills; ++kill) {
        const Errand errand = kErrands[static_cast<std::size_t>(kill) % kErrands.size()];
        Folder& folder = folders[errand];
        options.dataDir = data.path / nameOf(errand);
        // Now and then the player stays away a whole day; from the bonus every other time.
        if (folder.kills++ % (errand == Errand::Bonus ? 2 : 8) == 1) {
            folder.calendar += kDay + 10 * kMinute;
            ++daysAway;
        }
        calendar = folder.calendar;
        told->reached.store(calendar);
        told->videosWatched.store(0);
        told->challengeHintsBought.store(0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            runUntilKilled(errand, static_cast<std::uint64_t>(kill) + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(dice.range(200, 2500)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        const std::string where = fmt::format("kill {} ({})", kill, nameOf(errand));
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself before " << where;

        calendar = nextStart(std::max(calendar, told->reached.load()));
        const std::int64_t reopened = calendar;
        const std::optional<Books> books = check(1'000'000 + static_cast<std::uint64_t>(kill));
        ASSERT_TRUE(books) << "the game did not load after " << where;
        if (folder.last) {
            ASSERT_EQ(disagreement(*folder.last, *books, reopened, told->videosWatched.load(),
                                   told->challengeHintsBought.load()),
                      "")
                << "after " << where;
        }
        if (folder.last) {
            onOneBoard +=
                books->board.level == folder.last->board.level && books->board.board == folder.last->board.board;
            bonuses += books->bonusLast != folder.last->bonusLast;
            stages += std::max(0, books->stagesDone -
                                      (books->challengeDay == folder.last->challengeDay ? folder.last->stagesDone : 0));
        }
        folder.last = books;
        folder.calendar = nextStart(books->ended);
    }
    // What the round went through, for the record of the full rounds.
    RecordProperty("DaysAway", daysAway);
    RecordProperty("BonusesPaid", bonuses);
    RecordProperty("VideosPaid", folders[Errand::Video].last ? folders[Errand::Video].last->videos : 0);
    RecordProperty("StagesDone", stages);
    RecordProperty("ChecksOnOneBoard", onOneBoard);
}

INSTANTIATE_TEST_SUITE_P(, Killed, testing::ValuesIn(gamesWithBots()), gameTestName);

// The ledger itself, on books made up to hold one fault each.
TEST(KillLedger, EveryCoinLostOrPaidTwiceIsCaughtAndNoBoardIsComparedWithAnother) {
    Books was;
    was.board = {.level = 5, .coinsBeforeHints = 600, .earned = 1, .earnUnit = 2, .board = 3};
    was.coins = 500, was.hintCost = 100, was.spent = 100, was.paidWords = 2, was.videoReward = 20;
    was.bonusLast = 1'000, was.bonusWait = 10'000, was.ended = 2'000;
    const auto changed = [&](const std::function<void(Books&)>& change) {
        Books is = was;
        change(is);
        return is;
    };
    const auto paid = [](Books& is, std::int64_t coins) {
        is.coins += coins;
        is.board.coinsBeforeHints += coins;
    };
    const struct {
        const char* what;
        Books is;
        const char* fault;
    } cases[] = {
        {"nothing changed", was, ""},
        {"a starred word found and paid",
         changed([&](Books& is) { ++is.board.earned, is.paidWords += 2, paid(is, 2); }), ""},
        {"a hint bought and recorded", changed([&](Books& is) { is.spent += 100, is.coins -= 100; }), ""},
        {"a coin that the wallet never booked", changed([&](Books& is) { paid(is, 1); }), "the wallet booked"},
        {"a starred word paid twice", changed([&](Books& is) { ++is.board.earned, is.paidWords += 4, paid(is, 4); }),
         "the words paid"},
        {"a starred word shown and never paid", changed([](Books& is) { ++is.board.earned; }), "the words paid"},
        {"a hint paid that the board does not record", changed([&](Books& is) { is.spent += 100, paid(is, -100); }),
         "spent"},
        {"a hint recorded and never paid", changed([](Books& is) { is.board.coinsBeforeHints += 100; }), "spent"},
        {"a video paid that no one watched", changed([&](Books& is) { is.paidVideos += 20, paid(is, 20); }),
         "the videos paid"},
        {"a bonus paid with no collection recorded", changed([&](Books& is) { is.paidBonus += 50, paid(is, 50); }),
         "the daily bonus paid"},
        {"another draw of the board, which pays its words again",
         changed([&](Books& is) { is.board.board = 4, is.paidWords += 2, paid(is, 2); }), ""},
    };
    for (const auto& [what, is, fault] : cases) {
        const std::string found = disagreement(was, is, 1'500, 0, 0);
        if (*fault == '\0')
            EXPECT_EQ(found, "") << what;
        else
            EXPECT_THAT(found, testing::HasSubstr(fault)) << what;
    }
}

} // namespace
