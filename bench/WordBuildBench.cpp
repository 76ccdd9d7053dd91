// The word-building game's heaviest frames: dealing a generated board, and the frame in which a swap starts. Run the
// release build:
//     build/bench_wordbuild
// Each benchmark reports the median and the 99th percentile of one frame's work, in milliseconds.

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "games/wordbuild/board/GameBoardCreator.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWExtraWord.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "support/GameRun.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;
using namespace Brickwise;

double millis(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

void report(benchmark::State& state, std::vector<double> times) {
    if (times.empty())
        return;
    std::ranges::sort(times);
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
    state.counters["max_ms"] = times.back();
}

/// Levels 121 to 300, each drawn at the difficulty of its slot and dealt as the game deals it: the givens in one
/// frame, the rest and the check in the next, again for every dirty deal. Each frame's work is one sample.
void DealingAGeneratedBoard(benchmark::State& state) {
    GameRun run;
    run.options.game = "Brickwise";
    run.launch();
    BKWDataParser& source = *BKWDataParser::Instance();
    source.Initialize();
    const auto isExtra = [](const std::string& word) { return BKWExtraWord::CheckExtraWord(word); };
    std::vector<double> frames;
    int deals = 0;
    for (auto _ : state)
        for (int level = 121; level <= 300; ++level) {
            auto began = Clock::now();
            const LevelData data = source.GetDynamicallyGeneratedLevel(level);
            std::vector<int> givens = data.givens;
            for (int deal = 0;; ++deal) {
                std::vector<std::vector<int>> positions;
                std::vector<WordRowData> rows =
                    GameBoardCreator::AddGivens(data.words, givens, positions, engine::random());
                frames.push_back(millis(Clock::now() - began));
                began = Clock::now();
                GameBoardCreator::AddRemaining(rows, data.words, positions, engine::random());
                const bool dirty = GameBoardCreator::IsDirty(rows, data.words, isExtra);
                frames.push_back(millis(Clock::now() - began));
                ++deals;
                if (!dirty || deal > GameBoardCreator::MAX_REBUILDS)
                    break;
                if (deal == GameBoardCreator::MAX_REBUILDS - 1)
                    std::ranges::fill(givens, 0);
                began = Clock::now();
            }
            // At difficulty 12, and one step further every fourth chapter, as a player who uses few hints goes.
            source.LevelCompleted(0, data.category, data.chapter, level);
        }
    report(state, frames);
    state.counters["deals"] = deals;
}
BENCHMARK(DealingAGeneratedBoard)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The frame in which the second tile of a swap is released: the move is applied, both tiles start to fly and the
/// level is saved. The tiles then land and their rows are judged in later frames, which are sampled apart.
void SwapFrame(benchmark::State& state) {
    GameRun run;
    run.options.game = "Brickwise";
    run.launch();
    App::Player()->setLevel(40);
    PlayerProperties& properties = *App::Player()->Properties();
    properties.LifetimeHints = properties.LifetimeHintPickers = properties.LifetimeMegaHints = 1;
    App::Player()->SaveState();
    run.relaunch();
    run.tap("Play");
    run.drive->wait(4);
    const auto slot = [&](int row, int index) {
        for (const GameRun::Item& item : run.see())
            if (item.path.ends_with(fmt::format("Row_{}/Slot_{}/Letter", row, index)))
                return std::optional(item.rect.center());
        return std::optional<engine::Vec2>();
    };
    BKWGameDataController& data = *BKWGameDataController::Instance();
    // Two free tiles of the last row, swapped back and forth.
    const auto& rows = data.BoardState()->activeLevelWordData;
    const int last = static_cast<int>(rows.size()) - 1;
    std::vector<int> free;
    for (int s = 0; s < static_cast<int>(rows[last].slots.size()); ++s)
        if (!rows[last].slots[s]->isGiven)
            free.push_back(s);
    const auto a = slot(last, free.front()), b = slot(last, free.back());
    if (!a || !b || free.size() < 2) {
        state.SkipWithError("no two free tiles");
        return;
    }
    std::vector<double> swaps, landings;
    for (auto _ : state) {
        run.drive->tap(*a);
        run.drive->press(*b);
        const auto began = Clock::now();
        run.drive->release();
        swaps.push_back(millis(Clock::now() - began));
        for (int frame = 0; frame < 20; ++frame) {
            const auto step = Clock::now();
            run.drive->frames(1);
            landings.push_back(millis(Clock::now() - step));
        }
        run.drive->waitUntil([] { return !BKWGameUIController::Instance()->IsAnimationInProgress(); }, 5);
    }
    report(state, swaps);
    std::ranges::sort(landings);
    state.counters["flight_median_ms"] = landings[landings.size() / 2];
    state.counters["flight_p99_ms"] = landings[landings.size() * 99 / 100];
}
BENCHMARK(SwapFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

BENCHMARK_MAIN();
