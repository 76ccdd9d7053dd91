// The game is killed at random moments of play, hundreds of times, and started again on the same data, with the
// daily bonus and the other timed offers coming up as they do for a player. Each start must load; the player's level
// never goes back; within a level, the coins and the hints bought always agree, so a hint is never paid for and
// missing, or given and unpaid, and a bonus collected is never paid again.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "support/PlayTest.h"

#include <chrono>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Saved = GameBot::Ledger;

class Killed : public PlayTest, public testing::WithParamInterface<std::string> {
protected:
    /// In a child process: plays and buys hints until it is killed.
    [[noreturn]] void playUntilKilled(std::uint64_t seed) {
        try {
            options.seed = seed;
            timedEvents = true;
            launch(GetParam());
            drive->draws = false;
            const std::unique_ptr<GameBot> bot = botFor(*this);
            engine::Random dice(seed);
            while (true)
                bot->playStep(dice);
        } catch (...) {
        }
        std::_Exit(3);
    }

    /// In a child process: loads the data, reports what it found through the pipe, and ends.
    [[noreturn]] void report(int pipe) {
        int status = 4;
        try {
            timedEvents = true;
            launch(GetParam());
            const std::unique_ptr<GameBot> bot = botFor(*this);
            bot->reachBoard();
            const Saved saved = bot->ledger();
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

TEST_P(Killed, EveryRestartLoadsAndNothingIsLostOrPaidTwice) {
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
                // Only what the level pays on the way may come between: a hint paid and not given, or given and not
                // paid, shows as a whole hint's price.
                const std::int64_t gained = saved->coinsBeforeHints - last->coinsBeforeHints;
                const std::int64_t unit = saved->earnUnit;
                ASSERT_TRUE(gained >= 0 && gained <= (saved->earned - last->earned) * unit &&
                            (unit == 0 || gained % unit == 0))
                    << "coins and hints disagree after kill " << kill << ": " << gained << " coins more";
            }
        }
        last = saved;
    }
}

INSTANTIATE_TEST_SUITE_P(, Killed, testing::ValuesIn(gamesWithBots()), gameTestName);

} // namespace
