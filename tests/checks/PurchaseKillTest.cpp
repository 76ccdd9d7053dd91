// On a tester's device, the game is killed at random moments of buying coins, hundreds of times, and started again on
// the same data; now and then the tester's buttons end it at the two worst moments instead. The rounds go through the
// registered games in turn, each on a data folder of its own. The test store's ledger says which orders were paid:
// every one of them must be credited exactly once, and nothing else.

#include "checks/Bots.h"
#include "checks/Rounds.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "desktop/store/TestStore.h"
#include "engine/base/Random.h"
#include "support/PlayTest.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <set>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

/// The one pack that the buyer buys, so that the coins of any number of orders are known.
constexpr const char* kPackPrice = "$0.99";
constexpr int kPackCoins = 240, kPackCents = 99, kNewPlayerCoins = 500;

struct Credited {
    std::int64_t coins = 0;
    int purchases = 0;
    int revenueCents = 0;
};

class PurchaseKilled : public PlayTest {
protected:
    PurchaseKilled() {
        options.testDevice = true;
        void* page =
            mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page == MAP_FAILED)
            throw std::runtime_error("cannot share a page with the buyer");
        sawStore = new (page) std::atomic<bool>(false);
    }
    ~PurchaseKilled() override { munmap(sawStore, sizeof *sawStore); }

    /// Set by a buyer that reached the coin store: a game whose player has no way to it, as one that spends no coins,
    /// has no orders to pay.
    std::atomic<bool>* sawStore = nullptr;

    /// The game of a round, and its data folder.
    void choose(int round) {
        const std::vector<std::string>& games = everyGame();
        game = games[static_cast<std::size_t>(round) % games.size()];
        options.dataDir = data.path / game;
    }

    static const std::vector<std::string>& everyGame() {
        static const std::vector<std::string> games = gamesWithBots();
        return games;
    }

    std::string game;

    std::optional<Item> button(std::string_view text) const {
        std::optional<Item> found = find(text);
        return found && found->button && found->reachable ? found : std::nullopt;
    }

    /// In a child process: buys the pack again and again, answering the test store at random, until it is killed or
    /// a tester's button ends it.
    [[noreturn]] void buyUntilKilled(std::uint64_t seed) {
        try {
            options.seed = seed;
            launch(game);
            drive->draws = false;
            engine::Random dice(seed);
            // Mostly Buy, so that most rounds are cut by the kill rather than ended by a tester's button.
            std::vector<const char*> answers(14, "Buy");
            answers.insert(answers.end(), {"Decline", "Decline", "Cancel", "Cancel", "Pay, then close the game",
                                           "Consume, then close the game"});
            while (true) {
                if (const auto answer = button("Buy"); answer && sees(TestStore::kTitle)) {
                    tap(answers[static_cast<std::size_t>(dice.below(static_cast<int>(answers.size())))]);
                } else if (const auto pack = button(kPackPrice); pack && showing("WGStore")) {
                    sawStore->store(true);
                    drive->tap(pack->rect.center());
                } else if (const auto ok = button("OK")) {
                    drive->tap(ok->rect.center());
                } else if (!showing("WGWindow")) {
                    for (const Item& item : see())
                        if (item.button && item.reachable && item.has("WGConnectionlessPopupButton")) {
                            drive->tap(item.rect.center());
                            break;
                        }
                } else if (const auto close = button("Close")) {
                    drive->tap(close->rect.center());
                } else {
                    drive->key("Escape");
                }
                // Real time passes with the frames, so that the kill may fall anywhere in the pipeline, the store's
                // round trips included.
                const int frames = dice.range(2, 30);
                drive->frames(frames);
                std::this_thread::sleep_for(std::chrono::milliseconds(frames));
            }
        } catch (...) {
        }
        std::_Exit(3);
    }

    /// In a child process: starts the game, lets it settle what the store still owes, and reports the player.
    [[noreturn]] void report(int pipe) {
        int status = 4;
        try {
            launch(game);
            drive->draws = false;
            drive->wait(8);
            const Player* player = App::Player();
            const Credited credited{player->credits().toInt64(), player->NumPurchase(), player->TotalRevenue()};
            status = write(pipe, &credited, sizeof credited) == sizeof credited ? 0 : 5;
            close();
        } catch (...) {
        }
        std::_Exit(status);
    }

    std::optional<Credited> check() {
        int ends[2];
        if (pipe(ends) != 0)
            return std::nullopt;
        const pid_t child = fork();
        if (child == 0) {
            ::close(ends[0]);
            report(ends[1]);
        }
        ::close(ends[1]);
        Credited credited;
        const bool read_ = read(ends[0], &credited, sizeof credited) == sizeof credited;
        ::close(ends[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read_ || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return std::nullopt;
        return credited;
    }

    /// Every paid order is consumed and credited once.
    void expectSettled(int round) {
        const std::optional<Credited> credited = check();
        SCOPED_TRACE(game);
        ASSERT_TRUE(credited) << "the game did not load after round " << round;
        const std::vector<TestStore::Order> orders = TestStore::readLedger(options.dataDir);
        const int paid = static_cast<int>(orders.size());
        for (const TestStore::Order& order : orders)
            ASSERT_TRUE(order.consumed) << "order " << order.orderId << " is still owed after round " << round;
        ASSERT_EQ(credited->purchases, paid) << "purchases credited against orders paid, after round " << round;
        ASSERT_EQ(credited->revenueCents, paid * kPackCents) << "after round " << round;
        ASSERT_EQ(credited->coins, kNewPlayerCoins + paid * kPackCoins) << "after round " << round;
    }
};

TEST_F(PurchaseKilled, EveryPaidOrderIsCreditedExactlyOnceAndNoUnpaidOne) {
    engine::Random dice(2024);
    const int games = static_cast<int>(everyGame().size());
    // In the short round every game once; in the full one, two hundred rounds in all.
    const int kills = rounds(games, std::max(200, games));
    int ended = 0;
    std::set<std::string> stores;
    for (int kill = 0; kill < kills; ++kill) {
        choose(kill);
        sawStore->store(false);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            buyUntilKilled(static_cast<std::uint64_t>(kill) + 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(dice.range(100, 2500)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "the buyer failed by itself in round " << kill;
        ended += WIFEXITED(status);
        if (sawStore->load())
            stores.insert(game);
        // Most rounds leave what they cut for the game's next buyer to settle, which may be cut in turn; the last
        // round of each game settles what is left.
        if (kill % (4 * games) >= 3 * games || kill >= kills - games)
            expectSettled(kill);
        if (HasFatalFailure())
            return;
    }
    std::size_t paid = 0;
    std::string byGame, storeless;
    for (const std::string& each : everyGame()) {
        const std::size_t orders = TestStore::readLedger(data.path / each).size();
        paid += orders;
        byGame += each + ": " + std::to_string(orders) + " ";
        if (!stores.contains(each)) {
            storeless += each + " ";
            EXPECT_EQ(orders, 0u) << each << " had orders paid, and its buyers never saw its store";
        } else if (kills >= 4 * games) {
            // Four rounds or more of a game with a store reach it and pay.
            EXPECT_GT(orders, 0u) << each << " never had an order paid";
        }
    }
    // A game leaves the store out only where nothing in it costs coins; this says which ones did.
    RecordProperty("GamesWithoutAStore", storeless);
    RecordProperty("OrdersPaidByGame", byGame);
    EXPECT_GT(paid, 0u) << "no order was ever paid";
    RecordProperty("OrdersPaid", static_cast<int>(paid));
    RecordProperty("RoundsEndedByATesterButton", ended);
}

} // namespace
