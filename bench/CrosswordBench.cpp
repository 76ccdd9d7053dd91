// The crossword's speed table, on the release build:
//     build/bench_crossword
// Generated levels are built as the game builds them, one frame's share at a time, on a clock that advances a
// sixtieth of a second each frame plus the work itself; the drag and the hardest chapter in play are real play
// through the harness. The hardest chapter also prints, for each level, how long it took to be ready.

#include "FrameTimes.h"
#include "checks/Bots.h"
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
#include <cstdio>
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

/// The time within which a level must be ready, in seconds.
constexpr double kReadyWithin = 2;

/// Player vars that have grown harder after that many chapters played without hints.
Chainlet::PlayerVars poweredUp(int chapters) {
    Chainlet::PlayerVars vars = Chainlet::PlayerVars::defaults();
    engine::Random random(1);
    for (int i = 0; i < chapters; ++i)
        vars.powerUp(random);
    return vars;
}

struct Generated {
    double readySeconds = 0;
    std::size_t words = 0;
    int asked = 0;
};

/// Builds one level as the game does, a frame's share at a time; each share's time goes to the list.
Generated generate(const Chainlet::PlayerVars& vars, int level, const Chainlet::LevelGeneration::WordsOfLength& words,
                   engine::Random& random, std::vector<double>& shares) {
    const Chainlet::GeneratedPlace at = Chainlet::generatedPlace(level);
    Chainlet::CHLLevel definition =
        Chainlet::CHLLevel::DynamicLevel(at.chapter, level, at.place, vars.wordLengthsAt(at.place),
                                         vars.requiredWords(at.place), vars.extraWordsAt(at.place));
    const int asked = definition.NumRequiredWords;
    int frame = 0;
    Clock::time_point frameStart = Clock::now();
    const auto stopwatch = [&] {
        return frame / 60.0 + std::chrono::duration<double>(Clock::now() - frameStart).count();
    };
    Chainlet::LevelGeneration generation(definition, words, random, {}, stopwatch);
    for (;;) {
        frameStart = Clock::now();
        const bool done = generation.step();
        shares.push_back(millis(Clock::now() - frameStart));
        if (done)
            break;
        ++frame;
    }
    return {frame / 60.0 + shares.back() / 1000, definition.FixedRequiredWords.size(), asked};
}

void reportReady(benchmark::State& state, const std::vector<double>& readySeconds, const std::vector<double>& shares) {
    state.counters["levels"] = static_cast<double>(readySeconds.size());
    state.counters["within_budget"] = static_cast<double>(
        std::ranges::count_if(readySeconds, [](double seconds) { return seconds <= kReadyWithin; }));
    state.counters["budget_s"] = kReadyWithin;
    state.counters["ready_median_s"] = percentile(readySeconds, 50);
    state.counters["ready_max_s"] = percentile(readySeconds, 100);
    state.counters["share_p99_ms"] = percentile(shares, 99);
    state.counters["share_max_ms"] = percentile(shares, 100);
}

/// Levels 121 to 300 at the settings a player who never takes a hint reaches: the vars grow harder after every
/// chapter. Reports how long each level took to be ready against its budget, and each frame's share of the work.
void GeneratingLevels121To300(benchmark::State& state) {
    const auto lists = shippedLists();
    const Chainlet::LevelGeneration::WordsOfLength words = [&lists](int length) -> const std::vector<std::string>& {
        return lists.at(length);
    };
    std::vector<double> readySeconds, shares;
    engine::Random random(121);
    for (auto _ : state) {
        Chainlet::PlayerVars vars = Chainlet::PlayerVars::defaults();
        for (int level = 121; level <= 300; ++level) {
            if (Chainlet::generatedPlace(level).place == 1 && level > 121) {
                vars.powerUp(random);
                vars.prepForNewChapter(random);
            }
            readySeconds.push_back(generate(vars, level, words, random, shares).readySeconds);
        }
    }
    reportReady(state, readySeconds, shares);
}
BENCHMARK(GeneratingLevels121To300)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The hardest chapter there is: levels 281 to 300 with the vars at their limits. Prints each level's ready time and
/// the words it holds against those it asked for.
void GeneratingTheHardestChapter(benchmark::State& state) {
    const auto lists = shippedLists();
    const Chainlet::LevelGeneration::WordsOfLength words = [&lists](int length) -> const std::vector<std::string>& {
        return lists.at(length);
    };
    const Chainlet::PlayerVars vars = poweredUp(40);
    std::vector<double> readySeconds, shares;
    engine::Random random(281);
    for (auto _ : state)
        for (int level = 281; level <= 300; ++level) {
            const Generated made = generate(vars, level, words, random, shares);
            readySeconds.push_back(made.readySeconds);
            std::fprintf(stderr, "level %d: ready in %.3f s, %zu of %d words\n", level, made.readySeconds, made.words,
                         made.asked);
        }
    reportReady(state, readySeconds, shares);
}
BENCHMARK(GeneratingTheHardestChapter)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The hardest chapter played through the game by its bot: every frame, the level-clear included; under generating_,
/// the frames in which a crossword was being built; and how long the player waits for each next board once the
/// level-clear has ended.
void PlayingTheHardestChapter(benchmark::State& state) {
    GameRun run;
    run.options.game = "Chainlet";
    run.launch();
    App::Player()->setLevel(281);
    PlayerProperties& properties = *App::Player()->Properties();
    properties.LifetimeHints = properties.LifetimeHintPickers = properties.LifetimeMegaHints = 1;
    App::Player()->SaveState();
    engine::securePrefs().setString("chl_pl_vars", poweredUp(40).serialize());
    run.relaunch();
    const std::unique_ptr<GameBot> bot = botFor(run);
    bot->reachBoard();
    // The harness's clock stands still within a frame; a window's runs on while the crossword is built.
    Clock::time_point frameStart = Clock::now();
    std::int64_t frame = 0;
    Chainlet::ChainletController::Instance()->generationClock = [&] {
        return static_cast<double>(frame) / 60 + std::chrono::duration<double>(Clock::now() - frameStart).count();
    };
    FrameTimes frames, generating;
    std::vector<double> waits;
    const auto timed = [&](std::chrono::nanoseconds elapsed) {
        ++frame;
        frameStart = Clock::now();
        frames.add(elapsed);
        if (const Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance();
            controller && (controller->preparingNextLevel() || controller->generating()))
            generating.add(elapsed);
    };
    run.drive->timedInputFrame = timed;
    run.drive->timedFrame = timed;
    for (auto _ : state) {
        bot->solveLevel();
        bot->reachBoard();
        const Chainlet::ChainletController* controller = Chainlet::ChainletController::Instance();
        if (!controller || !controller->CurrentLevel)
            break;
        const double wait = controller->lastGenerationFrames() / 60.0;
        waits.push_back(wait);
        std::fprintf(stderr, "level %d: ready %.3f s after the level-clear, %zu words\n",
                     controller->CurrentLevel->LevelIndex, wait, controller->CurrentLevel->FixedRequiredWords.size());
    }
    run.drive->timedInputFrame = nullptr;
    run.drive->timedFrame = nullptr;
    Chainlet::ChainletController::Instance()->generationClock = nullptr;
    frames.report(state);
    generating.report(state, "generating_");
    state.counters["wait_max_s"] = percentile(waits, 100);
    state.counters["wait_median_s"] = percentile(waits, 50);
}
BENCHMARK(PlayingTheHardestChapter)->Unit(benchmark::kMillisecond)->Iterations(10);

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
    engine::securePrefs().setString("chl_pl_vars", poweredUp(40).serialize());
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
