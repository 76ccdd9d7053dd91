// Every registered game, played by its bot through the same harness as the whole-game tests, on the virtual clock so
// that only the work is counted. Run the release build:
//     build/bench_games
// For each game:
// - InputFrames: the frames that handle the bot's presses, moves, releases and keys while it solves levels (the
//   game's busiest interaction: the swipe, the drag over the grid, the dragged word or tile, the taps): the median,
//   the 99th percentile and the worst frame, in milliseconds; and, under all_, the same of every frame of those
//   levels, the level-clear and the building of the next level's board included.
// - StillBoard and StillLobby: frames whose draw list changed over ten seconds of a board, or of the first screen,
//   that nobody touches; reminders that the game plays on purpose are counted too.

#include "FrameTimes.h"
#include "checks/Bots.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "engine/base/Log.h"
#include "support/GameRun.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

/// A run of one game, past the levels that bring tutorials, on its board.
struct Played {
    explicit Played(const std::string& game, const std::filesystem::path& folder = {}) {
        run.options.dataDir = folder;
        run.launch(game);
        const GameDefinition& definition = currentGameDefinition();
        // Level 40, or later where the game's own short round starts later: past the tutorials, whose pointing hand
        // moves on purpose.
        const int level = std::max(40, definition.longPlay.empty() ? 1 : definition.longPlay.front().shortFirstLevel);
        // A player who has used every kind of hint, so that no hint tutorial points at its button.
        PlayerProperties& properties = *App::Player()->Properties();
        properties.LifetimeHints = properties.LifetimeHintPickers = properties.LifetimeMegaHints = 1;
        App::Player()->setLevel(level);
        App::Player()->SaveState();
        run.relaunch();
        bot = botFor(run);
        bot->playLevels(1);
    }

    GameRun run;
    std::unique_ptr<GameBot> bot;
};

void InputFrames(benchmark::State& state, const std::string& game) {
    Played played(game);
    FrameTimes times, all;
    played.run.drive->timedInputFrame = [&](std::chrono::nanoseconds elapsed) {
        times.add(elapsed);
        all.add(elapsed);
    };
    played.run.drive->timedFrame = [&](std::chrono::nanoseconds elapsed) { all.add(elapsed); };
    for (auto _ : state) {
        played.bot->solveLevel();
        played.bot->reachBoard();
    }
    played.run.drive->timedInputFrame = nullptr;
    played.run.drive->timedFrame = nullptr;
    times.report(state);
    all.report(state, "all_");
}

/// Frames drawn over ten seconds in which nothing is touched.
double framesDrawnWhileStill(GameRun& run) {
    run.drive->wait(3);
    const auto before = run.host->stats().framesDrawn;
    run.drive->wait(10);
    return static_cast<double>(run.host->stats().framesDrawn - before);
}

void StillBoard(benchmark::State& state, const std::string& game) {
    Played played(game);
    for (auto _ : state)
        state.counters["frames_drawn_in_10s"] = framesDrawnWhileStill(played.run);
}

void StillLobby(benchmark::State& state, const std::string& game) {
    Played played(game);
    played.run.relaunch();
    for (auto _ : state)
        state.counters["frames_drawn_in_10s"] = framesDrawnWhileStill(played.run);
}

} // namespace

int main(int argc, char** argv) {
    engine::setPrintedLogLevel(engine::LogLevel::Error);
    // bench_games --prepare GAME FOLDER: leaves in the folder a player of the game past its tutorials, one level
    // played, for the measures that need a real window (bench/measure.sh).
    if (argc == 4 && std::string_view(argv[1]) == "--prepare") {
        Played(argv[2], argv[3]).run.close();
        return 0;
    }
    for (const std::string& game : gamesWithBots()) {
        benchmark::RegisterBenchmark(("InputFrames/" + game).c_str(), InputFrames, game)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(12);
        benchmark::RegisterBenchmark(("StillBoard/" + game).c_str(), StillBoard, game)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("StillLobby/" + game).c_str(), StillLobby, game)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
