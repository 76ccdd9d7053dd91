// The crossword's speed table, on the release build:
//     build/bench_crossword
// Generated levels are built as the game builds them, one frame's share at a time, on a clock that advances a
// sixtieth of a second each frame plus the work itself; the drag is real play through the harness.

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "engine/base/Random.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Json.h"
#include "games/crossword/levels/LevelGeneration.h"
#include "games/crossword/levels/PlayerVars.h"
#include "games/crossword/play/ChainletController.h"
#include "support/GameRun.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;

double millis(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

double percentile(std::vector<double> values, int percent) {
    if (values.empty())
        return 0;
    std::ranges::sort(values);
    return values[std::min(values.size() - 1, values.size() * static_cast<std::size_t>(percent) / 100)];
}

std::map<int, std::vector<std::string>> shippedLists() {
    engine::mountProgramResources();
    std::map<int, std::vector<std::string>> lists;
    for (int length = 3; length <= 6; ++length)
        lists[length] =
            engine::asStrings(
                *engine::parseJson(
                    engine::resources::text("game/Chainlet/Lengths/" + std::to_string(length)).value_or("[]")))
                .value_or(std::vector<std::string>{});
    return lists;
}

/// Levels 121 to 300 at the settings a player who never takes a hint reaches: the vars grow harder after every
/// chapter. Reports how long each level took to be ready against its budget, and each frame's share of the work.
void GeneratingLevels121To300(benchmark::State& state) {
    const auto lists = shippedLists();
    const auto words = [&lists](int length) -> const std::vector<std::string>& { return lists.at(length); };
    const Chainlet::GenerationBudget budget;
    std::vector<double> readySeconds, shares;
    int withinBudget = 0, levels = 0;
    engine::Random random(121);
    for (auto _ : state) {
        Chainlet::PlayerVars vars = Chainlet::PlayerVars::defaults();
        for (int level = 121; level <= 300; ++level) {
            const Chainlet::GeneratedPlace at = Chainlet::generatedPlace(level);
            if (at.place == 1 && level > 121) {
                vars.powerUp(random);
                vars.prepForNewChapter(random);
            }
            Chainlet::CHLLevel definition =
                Chainlet::CHLLevel::DynamicLevel(at.chapter, level, at.place, vars.wordLengthsAt(at.place),
                                                 vars.requiredWords(at.place), vars.extraWordsAt(at.place));
            int frame = 0;
            Clock::time_point frameStart = Clock::now();
            const auto stopwatch = [&] {
                return frame / 60.0 + std::chrono::duration<double>(Clock::now() - frameStart).count();
            };
            Chainlet::LevelGeneration generation(definition, words, random, budget, stopwatch);
            for (;;) {
                frameStart = Clock::now();
                const bool done = generation.step();
                shares.push_back(millis(Clock::now() - frameStart));
                if (done)
                    break;
                ++frame;
            }
            const double ready = frame / 60.0 + shares.back() / 1000;
            readySeconds.push_back(ready);
            withinBudget += ready <= budget.firstDropSeconds;
            ++levels;
        }
    }
    state.counters["levels"] = levels;
    state.counters["within_budget"] = withinBudget;
    state.counters["budget_s"] = budget.firstDropSeconds;
    state.counters["ready_median_s"] = percentile(readySeconds, 50);
    state.counters["ready_max_s"] = percentile(readySeconds, 100);
    state.counters["share_p99_ms"] = percentile(shares, 99);
    state.counters["share_max_ms"] = percentile(shares, 100);
}
BENCHMARK(GeneratingLevels121To300)->Unit(benchmark::kMillisecond)->Iterations(1);

/// One frame of dragging a word over the fullest board the game makes: the last level of a generated chapter with
/// the aimed-at number of words at its maximum.
void DragFrameOnTheFullestBoard(benchmark::State& state) {
    GameRun run;
    run.options.game = "Chainlet";
    run.launch();
    App::Player()->setLevel(300);
    PlayerProperties& properties = *App::Player()->Properties();
    properties.LifetimeHints = 1;
    App::Player()->SaveState();
    engine::securePrefs().setString("chl_pl_vars", [] {
        Chainlet::PlayerVars vars = Chainlet::PlayerVars::defaults();
        engine::Random random(1);
        for (int i = 0; i < 40; ++i)
            vars.powerUp(random);
        return vars.serialize();
    }());
    run.relaunch();
    run.tap("Play");
    for (int i = 0;
         i < 600 && !(Chainlet::ChainletController::Instance() &&
                      Chainlet::ChainletController::Instance()->gameState == Chainlet::CrosswordGameState::Playable);
         ++i)
        run.drive->frames(1);
    run.drive->wait(3);
    std::vector<engine::Vec2> cells;
    std::optional<engine::Vec2> tile;
    for (const GameRun::Item& item : run.see()) {
        if (item.button && item.path.find("/Cells/Cell_") != std::string::npos)
            cells.push_back(item.rect.center());
        if (!tile && item.path.find("/Answers/Answer_") != std::string::npos && !item.text.empty())
            tile = item.rect.center();
    }
    if (cells.empty() || !tile) {
        state.SkipWithError("no board to drag over");
        return;
    }
    std::vector<double> frames;
    run.drive->press(*tile);
    run.drive->move(*tile + engine::Vec2{0, -30});
    std::size_t step = 0;
    for (auto _ : state) {
        const engine::Vec2 at = cells[(step++ / 4) % cells.size()];
        const auto began = Clock::now();
        run.drive->move(at);
        frames.push_back(millis(Clock::now() - began));
    }
    run.drive->release();
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["generation_frames"] = Chainlet::ChainletController::Instance()->lastGenerationFrames();
    state.counters["words"] =
        static_cast<double>(Chainlet::ChainletController::Instance()->CurrentLevel->FixedRequiredWords.size());
    state.counters["median_ms"] = percentile(frames, 50);
    state.counters["p99_ms"] = percentile(frames, 99);
}
BENCHMARK(DragFrameOnTheFullestBoard)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace

BENCHMARK_MAIN();
