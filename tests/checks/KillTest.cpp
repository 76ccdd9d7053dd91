// The game is killed at random moments of play, hundreds of times, and started again on the same data. Each start
// must load; the player's level never goes back; within a level, the coins and the hints bought always agree, so a
// hint is never paid for and missing, or given and unpaid.

#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <chrono>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

struct Saved {
    int level = 0;
    int chapter = 0;
    int chapterLevel = 0;
    /// The coins with those spent on this level's hints put back: the same for as long as the level is played, but
    /// for the bonus of each starred answer found.
    std::int64_t coinsBeforeHints = 0;
    int starredFound = 0;
};

class Killed : public PlayTest {
protected:
    /// In a child process: plays and buys hints until it is killed.
    [[noreturn]] void playUntilKilled(std::uint64_t seed) {
        try {
            options.seed = seed;
            launch("Quillrush");
            drive->draws = false;
            WheelBot bot(*this);
            engine::Random dice(seed);
            while (true) {
                bot.reachBoard();
                if (dice.below(3) == 0)
                    tapHint();
                else
                    bot.findWord();
            }
        } catch (...) {
        }
        std::_Exit(3);
    }

    void tapHint() {
        for (const Item& item : see())
            if (item.button && item.reachable && item.has("WGHintButton"))
                return drive->tap(item.rect.center());
    }

    /// In a child process: loads the data, reports what it found through the pipe, and ends.
    [[noreturn]] void report(int pipe) {
        int status = 4;
        try {
            launch("Quillrush");
            WheelBot(*this).reachBoard();
            const LevelDefinition& at = QRDataParser::Instance()->CurrentLevel();
            const int hints = Prefs::GetNumHint(at.World, at.Chapter, at.ChapterLevel);
            const engine::Decimal before = App::Player()->credits() + GameEcon::HintCost() * hints;
            int starred = 0;
            for (const LineWord* line : WordRegion::instance()->lines)
                starred += line->isStarred && line->isShown;
            const Saved saved{App::Player()->level(), at.Chapter, at.ChapterLevel, before.toInt64(), starred};
            status = write(pipe, &saved, sizeof saved) == sizeof saved ? 0 : 5;
            close();
        } catch (...) {
        }
        std::_Exit(status);
    }

    std::optional<Saved> check() {
        int ends[2];
        if (pipe(ends) != 0)
            return std::nullopt;
        const pid_t child = fork();
        if (child == 0) {
            ::close(ends[0]);
            report(ends[1]);
        }
        ::close(ends[1]);
        Saved saved;
        const bool read_ = read(ends[0], &saved, sizeof saved) == sizeof saved;
        ::close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return saved;
    }
};

TEST_F(Killed, EveryRestartLoadsAndNothingIsLostOrPaidTwice) {
    options.dataDir = data.path;
    engine::Random dice(500);
    std::optional<Saved> last;
    const int kills = rounds(12, 500);
    for (int kill = 0; kill < kills; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            playUntilKilled(static_cast<std::uint64_t>(kill) + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(dice.range(200, 2500)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game stopped by itself before kill " << kill;

        const std::optional<Saved> saved = check();
        ASSERT_TRUE(saved) << "the game did not load after kill " << kill;
        if (last) {
            ASSERT_GE(saved->level, last->level) << "the level went back after kill " << kill;
            if (saved->level == last->level) {
                // Only a starred answer's bonus may come between: a hint paid and not given, or given and not paid,
                // shows as a whole hint's price.
                const std::int64_t gained = saved->coinsBeforeHints - last->coinsBeforeHints;
                const std::int64_t bonus = GameEcon::wordCoinBonus->toInt64();
                ASSERT_TRUE(gained >= 0 && gained <= (saved->starredFound - last->starredFound) * bonus &&
                            (bonus == 0 || gained % bonus == 0))
                    << "coins and hints disagree after kill " << kill << ": " << gained << " coins more";
            }
        }
        last = saved;
    }
}

} // namespace
