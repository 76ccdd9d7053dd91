// Frame costs of real play, measured on the virtual clock so that only the work is counted, and the costs of the
// heaviest pieces of work beside the frames. Run the release build:
//     build/bench_play
// Each frame benchmark reports the median and the 99th percentile of one frame, in milliseconds, beside Google
// Benchmark's own mean.

#include "FrameTimes.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "engine/base/Random.h"
#include "engine/draw/Art.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/Sprite.h"
#include "engine/storage/Resources.h"
#include "engine/values/Json.h"
#include "games/wordsearch/board/Board.h"
#include "games/wordsearch/levels/LevelRules.h"
#include "support/GameRun.h"
#include "support/WheelBot.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <nlohmann/json.hpp>
#include <numbers>

namespace {

using Clock = std::chrono::steady_clock;

/// A run on the fullest board that a letter-wheel game has: free play, every answer but one found.
struct FullBoard {
    FullBoard() {
        run.launch("Kindlet");
        App::Player()->setLevel(5000);
        // A player who has used every kind of hint, so that no hint tutorial points at its button.
        PlayerProperties& properties = *App::Player()->Properties();
        properties.LifetimeHints = properties.LifetimeHintPickers = properties.LifetimeMegaHints = 1;
        App::Player()->SaveState();
        run.relaunch();
        bot.reachBoard();
        while (bot.missingWords().size() > 1)
            bot.findWord();
        run.drive->wait(5);
        bot.reachBoard();
    }

    /// The wheel's tiles, where a swipe goes.
    std::vector<engine::Vec2> tiles() const {
        std::vector<engine::Vec2> points;
        for (const GameRun::Item& item : run.see())
            if (item.reachable && item.has("LetterTile") && item.has("Pan"))
                points.push_back(item.rect.center());
        return points;
    }

    GameRun run;
    WheelBot bot{run};
};

/// One frame of swiping: a pointer move over the wheel, the logic, the layout and the draw list.
void SwipeFrameOnTheFullestBoard(benchmark::State& state) {
    FullBoard board;
    const std::vector<engine::Vec2> tiles = board.tiles();
    if (tiles.size() < 2) {
        state.SkipWithError("no wheel to swipe on");
        return;
    }
    engine::Vec2 middle{};
    for (const engine::Vec2& tile : tiles)
        middle += tile / static_cast<float>(tiles.size());
    const float radius = glm::distance(middle, tiles.front());
    FrameTimes times;
    int step = 0;
    board.run.drive->press(tiles.front());
    for (auto _ : state) {
        // Round and round the wheel through every tile, so that letters are taken and given back.
        const float angle = static_cast<float>(step++) * 0.15f;
        const engine::Vec2 at = middle + radius * engine::Vec2(std::cos(angle), std::sin(angle));
        const auto began = Clock::now();
        board.run.drive->move(at);
        times.add(Clock::now() - began);
        if (step % 240 == 0) {
            board.run.drive->release();
            board.run.drive->press(tiles.front());
        }
    }
    board.run.drive->release();
    times.report(state);
    state.counters["draw_calls"] = board.run.host->stats().drawCalls;
}
BENCHMARK(SwipeFrameOnTheFullestBoard)->Unit(benchmark::kMillisecond)->Iterations(3000);

/// A still board: frames that change nothing. The draw list is compared, not drawn. Every twenty seconds or so the
/// idle hint reminder nudges its button for under a second, and those frames are drawn.
void StillFrameOnTheFullestBoard(benchmark::State& state) {
    FullBoard board;
    const auto drawnBefore = board.run.host->stats().framesDrawn;
    FrameTimes times;
    for (auto _ : state) {
        const auto began = Clock::now();
        board.run.drive->frames(1);
        times.add(Clock::now() - began);
    }
    times.report(state);
    state.counters["frames_drawn"] = static_cast<double>(board.run.host->stats().framesDrawn - drawnBefore);
}
BENCHMARK(StillFrameOnTheFullestBoard)->Unit(benchmark::kMillisecond)->Iterations(600);

/// From a solved level's popup to the next level's board: the frame that builds the next scene.
void FromOneLevelToTheNext(benchmark::State& state) {
    GameRun run;
    run.launch("Quillrush");
    App::Player()->setLevel(40);
    App::Player()->SaveState();
    run.relaunch();
    WheelBot bot(run);
    bot.reachBoard();
    engine::Object listener;
    bool loaded = false;
    engine::sceneLoaded().connect(&listener, [&](int) { loaded = true; });
    FrameTimes loads;
    for (auto _ : state) {
        state.PauseTiming();
        bot.solveLevel();
        loaded = false;
        state.ResumeTiming();
        // A tap on the clear popup leads on; only the frame in which the scene is built is kept.
        for (int frame = 0; frame < 1200 && !loaded; ++frame) {
            if (frame % 30 == 29)
                run.drive->tap({270, 700});
            const auto began = Clock::now();
            run.drive->frames(1);
            if (loaded)
                loads.add(Clock::now() - began);
        }
        state.PauseTiming();
        bot.reachBoard();
        state.ResumeTiming();
    }
    loads.report(state);
}
BENCHMARK(FromOneLevelToTheNext)->Unit(benchmark::kMillisecond)->Iterations(20);

/// The largest word-search board, 12 by 12 with twelve words and the shipped filter words, built as a scripted run
/// builds it: until every start has been tried. In the game the time budget also ends it, on a slow machine sooner.
void BuildingTheLargestWordSearchBoard(benchmark::State& state) {
    engine::mountProgramResources();
    using engine::resources::text;
    const auto category = engine::parseJson(text("game/Seekrush/Categories/Air Travel").value_or("{}"));
    const auto filters = engine::parseJson(text("game/Seekrush/FilterWords").value_or("[]"));
    WordSearch::CategoryWords byLength;
    for (int length = 3; length <= 8; ++length)
        byLength[std::to_string(length)] =
            engine::asStrings(engine::member(*category, std::to_string(length))).value_or(std::vector<std::string>{});
    engine::Random random(12);
    const std::vector<std::string> words = WordSearch::drawWords(byLength, 12, 12, random);
    for (auto _ : state) {
        WordSearch::BoardConfig config;
        config.rowSize = config.columnSize = 12;
        config.words = words;
        config.filterWords = engine::asStrings(*filters).value_or(std::vector<std::string>{});
        benchmark::DoNotOptimize(WordSearch::generateBoard(config, random, [] { return true; }));
    }
}
BENCHMARK(BuildingTheLargestWordSearchBoard)->Unit(benchmark::kMillisecond)->Iterations(20);
/// The scenery as a 540x960 window first shows it, covering the window: rasterised and written to the art cache, as on
/// a first start, or read back from it, as on every later one.
void SceneryAtTheStart(benchmark::State& state) {
    GameRun run;
    run.open();
    const engine::Sprite scenery = engine::Sprite::load("art/scenery/Quillrush");
    const int width = static_cast<int>(std::ceil(scenery.size().x * 960 / scenery.size().y));
    const bool cached = state.range(0) != 0;
    scenery.art()->rasterise(width, 960);
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            std::filesystem::remove_all(run.data.path / engine::kArtCacheFolder);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(scenery.art()->rasterise(width, 960));
    }
    state.SetLabel(cached ? "read back" : "rasterised");
}
BENCHMARK(SceneryAtTheStart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
