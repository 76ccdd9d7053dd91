// Plays a game from a script: one command a line on standard input, one line of JSON for each on standard output.
// docs/drive.md lists the commands.

#include "app/Arguments.h"
#include "engine/base/Clock.h"
#include "engine/host/Driver.h"
#include "engine/host/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"

#include <csignal>
#include <iostream>
#include <nlohmann/json.hpp>

namespace {

using engine::Json;

// Set by the signal handler and polled by the loops below; the language lets a handler write to
// little else than this type.
volatile std::sig_atomic_t interrupted = 0;

/// The words of one command, taken from the left.
class Words {
public:
    explicit Words(std::string_view line) : left(engine::trim(line)) {}

    std::string word() {
        // With no space left, find gives npos and the whole remainder is the word. An empty
        // remainder gives an empty word rather than an error.
        const auto end = std::min(left.find(' '), left.size());
        const std::string first = left.substr(0, end);
        left = engine::trim(left.substr(end));
        return first;
    }
    // Takes all that is left, spaces included, and unlike word() throws when there is nothing.
    std::string rest() {
        if (left.empty())
            throw std::invalid_argument("an argument is missing");
        return std::exchange(left, "");
    }
    float number(float low, float high) {
        const auto value = engine::parseFloat(word());
        if (!value || *value < low || *value > high)
            throw std::invalid_argument(fmt::format("a number from {} to {} is needed", low, high));
        return *value;
    }
    engine::Vec2 point(float low = -1e5f, float high = 1e5f) {
        const float x = number(low, high);
        return {x, number(low, high)};
    }

private:
    std::string left;
};

// Owns the engine and its driver and turns each command into one answer. The game to be played
// starts late, at the first command other than get and set, so that preferences can be put in
// place beforehand; from then on set is refused.
class Script {
public:
    explicit Script(const LaunchOptions& options) : options(options) { open(); }

    int run() {
        // The host and the flag are looked at before reading, so that nothing waits for another
        // line after quit or a signal.
        for (std::string line; !host->closed() && !interrupted && std::getline(std::cin, line);) {
            Json answer;
            try {
                answer = execute(Words(line));
            } catch (const std::exception& error) {
                answer = {{"error", error.what()}};
            }
            // endl flushes, so that a program at the other end of a pipe gets the answer before it
            // has to send more.
            std::cout << engine::writeJson(answer) << std::endl;
        }
        host->close();
        return host->exitStatus();
    }

private:
    Json execute(Words words) {
        const std::string command = words.word();
        if (command == "get")
            return get(words.rest());
        if (command == "set") {
            // The running game keeps what it read at the start, and would write its own value over this one.
            if (started)
                throw std::invalid_argument("set comes before the game starts: the running game keeps what it read");
            // A game's first start makes its player afresh, over whatever was set: it is made first.
            if (engine::prefs().keys().empty() && engine::securePrefs().keys().empty())
                makePlayer();
            return set(words);
        }
        // exchange marks the game as started and tells whether it already was, so this runs once.
        // An unknown command starts it too, as act() looks the name up only afterwards.
        if (!std::exchange(started, true)) {
            startApplication(options);
            drive->frames(1);
        }
        if (command == "see")
            return see();
        if (command == "stats")
            return stats();
        act(command, words);
        return Json::object();
    }

    void act(const std::string& command, Words& words) {
        // Arguments are read only when the action found here runs. key and shot take the rest of
        // the line, so theirs may hold spaces.
        const std::map<std::string, std::function<void()>> actions = {
            {"wait", [&] { wait(words.number(0, 1e6f)); }}, {"press", [&] { drive->press(words.point()); }},
            {"move", [&] { drive->move(words.point()); }},  {"release", [&] { drive->release(); }},
            {"key", [&] { drive->key(words.rest()); }},     {"resize", [&] { drive->resize(words.point(100, 8192)); }},
            {"shot", [&] { drive->shot(words.rest()); }},   {"pause", [&] { drive->pause(); }},
            {"resume", [&] { drive->resume(); }},           {"quit", [&] { host->close(); }}};
        const auto action = actions.find(command);
        if (action == actions.end())
            throw std::invalid_argument("there is no command \"" + command + "\"");
        action->second();
    }

    /// The engine on the data folder, with no game started yet.
    void open() {
        // The driver is built on the host, so it goes first and is made last. On the first call
        // both are empty and the resets do nothing.
        drive.reset();
        host.reset();
        engine::mountProgramResources();
        host.emplace(engine::EngineSettings{.dataFolder = options.dataDir,
                                            .windowSize = options.size.value_or(engine::Vec2(540, 960)),
                                            .seed = options.seed.value_or(1),
                                            .virtualUnixMilliseconds = engine::clock::unixMilliseconds()});
        drive.emplace(*host);
    }

    /// Starts the game on the empty folder and closes it again, as a player's first start does.
    void makePlayer() {
        startApplication(options);
        wait(2);
        host->close();
        // A new engine opens on the same folder, which now holds the player. started is still
        // false, so set goes on working and the first playing command starts the game again.
        open();
    }

    void wait(double seconds) {
        if (host->paused())
            engine::clock::skipCalendar(seconds);
        // 60 frames make a second, rounded: 0.5 gives 30 and 0.01 gives 1. The flag is checked at
        // each frame, as a wait of 1e6 seconds would run 60 million.
        for (auto left = std::lround(seconds * 60); left > 0 && !interrupted; --left)
            drive->frames(1);
    }

    static Json get(const std::string& key) {
        // A plain value hides a secure one under the same key; a key found in neither gives null.
        const auto plain = engine::prefs().raw(key);
        return {{"value", plain ? *plain : engine::securePrefs().raw(key).value_or(Json())}};
    }

    static Json set(Words& words) {
        constexpr std::string_view kSecure = " secure";
        // For "set coins 5 secure" the key is coins and the text "5 secure"; the ending is cut off
        // and 5 goes to the secure preferences. A JSON string whose last word is secure stays
        // whole, since its closing quote comes after it.
        const std::string key = words.word();
        const std::string text = words.rest();
        const bool secure = text.ends_with(kSecure);
        const auto value = engine::parseJson(text.substr(0, text.size() - (secure ? kSecure.size() : 0)));
        if (!value)
            throw std::invalid_argument("the value is not JSON");
        (secure ? engine::securePrefs() : engine::prefs()).setRaw(key, *value);
        engine::commitPreferences();
        return Json::object();
    }

    Json see() const {
        // Made an array at once, so that a screen with no items answers [] instead of null.
        Json items = Json::array();
        for (const auto& item : drive->see()) {
            const engine::Rect& box = item.rect;
            items.push_back({{"path", item.path},
                             {"text", item.text},
                             {"rect",
                              {std::lround(box.min.x), std::lround(box.min.y), std::lround(box.width()),
                               std::lround(box.height())}},
                             {"button", item.button},
                             {"reachable", item.reachable},
                             {"components", item.components}});
        }
        return {{"items", items}};
    }

    Json stats() const {
        const auto counts = host->stats();
        return {{"frames", counts.frames},
                {"frames_drawn", counts.framesDrawn},
                {"draw_calls", counts.drawCalls},
                {"nodes", counts.nodes},
                {"errors", counts.errors}};
    }

    LaunchOptions options;
    std::optional<engine::Engine> host;
    std::optional<engine::Driver> drive;
    bool started = false;
};

} // namespace

int main(int argc, char** argv) {
    // Without SA_RESTART, so that a signal also ends the wait for the next command.
    struct sigaction closing {};
    // The handler only sets the flag; the loops end on their own and run() then closes the host.
    closing.sa_handler = [](int) { interrupted = 1; };
    sigaction(SIGINT, &closing, nullptr);
    sigaction(SIGTERM, &closing, nullptr);
    return runProgram(argc, argv, "Plays a game from commands on standard input, with no window and a virtual clock.",
                      [](const LaunchOptions& options) { return Script(options).run(); });
}
