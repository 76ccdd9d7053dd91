/*
 * Turns a command line into LaunchOptions and hands them to the caller's run function. The games
 * that registered supply the names that --game accepts, and the size and server address are
 * checked while the parser works. Missing values are filled in afterwards, first the game and then
 * the data folder, whose path ends in the game's name. Failures travel as exceptions to
 * runProgram, where the exception's type picks the exit status.
 */
#include "app/Arguments.h"

#include "engine/base/Log.h"
#include "engine/host/Engine.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace {

constexpr int kWrongArgument = 2;

// A part that is not a number counts as 0 and so falls below the minimum. The bounds hold for both
// sides: 540x960 passes, 50x960 and 540x9000 do not. The error is a parse error, so the program
// ends with status 2.
engine::Vec2 parseSize(const std::string& text) {
    const auto parts = engine::split(text, 'x');
    const int width = engine::parseInt(parts.front()).value_or(0);
    const int height = engine::parseInt(parts.back()).value_or(0);
    // The number of parts must be checked too: "540" alone is both front and back, and would pass
    // as 540 by 540.
    if (parts.size() != 2 || std::min(width, height) < 100 || std::max(width, height) > 8192)
        throw CLI::ValidationError("--size", "give a width and a height from 100 to 8192, such as 540x960");
    return engine::Vec2(width, height);
}

// An empty answer tells CLI11 that the value is accepted; other text is the reason for refusing
// it.
std::string checkServer(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://") ? "" : "give an http:// or https:// address";
}

// A variable that is set but empty counts as unset. With HOME=/home/me and no XDG_DATA_HOME,
// Quillrush saves in /home/me/.local/share/wordgames/Quillrush.
std::filesystem::path defaultDataFolder(const std::string& game) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (dataHome && *dataHome)
        return std::filesystem::path(dataHome) / "wordgames" / game;
    if (home && *home)
        return std::filesystem::path(home) / ".local/share/wordgames" / game;
    throw std::runtime_error("there is no home folder to save in; give --data-dir");
}

} // namespace

int runProgram(int argc, char** argv, const std::string& description,
               const std::function<int(const LaunchOptions&)>& run,
               const std::function<void(const std::string& reason)>& onFailure) {
    const std::string program = std::filesystem::path(argv[0]).filename();
    LaunchOptions options;
    CLI::App parser(description, program);
    parser.set_version_flag("--version", "wordgames " PROJECT_VERSION);
    const std::vector<std::string> games = playableGames();
    // The transform replaces what was typed by the listed spelling, so "quillrush" and "QUILLRUSH"
    // lead to the same data folder.
    parser.add_option("--game", options.game, "The game to run, its name in any case")
        ->transform(CLI::IsMember(games, CLI::ignore_case));
    parser.add_flag_callback(
        "--games",
        [&games] {
            for (const std::string& game : games)
                std::cout << game << '\n';
            throw CLI::Success();
        },
        "Lists the games that --game takes, and ends");
    parser.add_option("--data-dir", options.dataDir, "Where to save; $XDG_DATA_HOME/wordgames/<game> by default");
    parser.add_option("--server", options.server, "The game server; without one, nothing leaves this machine")
        ->check(checkServer);
    parser.add_option("--locale", options.locale, "Language and country, such as es-MX; the system's by default");
    parser.add_option_function<std::string>(
        "--size", [&](const std::string& text) { options.size = parseSize(text); },
        "The window's size, such as 540x960");
    parser.add_option("--seed", options.seed, "Makes everything random repeat");
    parser.add_flag("--test-device", options.testDevice, "Counts this machine as a tester's device");
    parser.add_option("--open-link", options.openLink,
                      "Opens the game with a link; a game already running on the data folder takes it instead");
    parser.add_flag_callback(
        "--verbose", [] { engine::setPrintedLogLevel(engine::LogLevel::Info); }, "Prints every log line");
    try {
        parser.parse(argc, argv);
        engine::mountProgramResources();
        if (options.game.empty())
            options.game = engine::resources::text("perGameConfigs/currentGame").value_or("");
        if (options.dataDir.empty())
            options.dataDir = defaultDataFolder(options.game);
        return run(options);
    } catch (const CLI::Success& request) {
        // Success derives from ParseError, and ParseError from std::exception, so the handlers
        // must stay in this order; otherwise --help and --games would end as wrong arguments.
        return parser.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << program << ": " << error.what() << '\n';
        return kWrongArgument;
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << '\n';
        if (onFailure)
            onFailure(error.what());
        return 1;
    }
}
