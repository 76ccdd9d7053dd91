// Every field of the reply gate's table, flooded by a hostile server against every game that asks its route: a list
// of 100,000 entries, a text of a megabyte, numbers beyond their range and values of the wrong type. After each reply
// no popup may be left that cannot be closed, no frame may keep a press waiting, and coins stay whole and rise only by
// what a trimmed reply may pay; over the round, memory stays under twice a clean start's and the data folder grows by
// little. The game must still reach its board at the end. A field added to the table joins the round by itself; a
// route added to it must get a request here, or the round fails.

#include "checks/Bots.h"
#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/ServerPort.h"
#include "engine/net/Http.h"
#include "events/challenge/DailyChallenge.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/words/WGDefinitionManager.h"
#include "services/native/InstalledAppsPlugin.h"
#include "services/net/JsonApiRequester.h"
#include "services/net/ReplyGate.h"
#include "services/server/WGServerController.h"
#include "shell/events/GameEvents.h"
#include "ui/windows/WGWindowManager.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using engine::Json;
using quorvane::net::Breach;
using quorvane::net::FieldKind;
using quorvane::net::ReplyField;
using quorvane::net::replyFields;

namespace {

constexpr int kFloodCount = 100'000, kDistinctEntries = 1'024;
constexpr std::size_t kFloodTextBytes = 1 << 20;
/// A frame that takes longer holds up the press that comes during it.
constexpr double kLongestFrameSeconds = 0.25;
// A sanitizer keeps freed memory aside to catch its use, so the peak says nothing of what the game holds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizedMemory = true;
#else
constexpr bool kSanitizedMemory = false;
#endif
constexpr std::uintmax_t kMostFolderGrowth = 8 << 20;

const ReplyField* fieldAt(std::string_view route, std::string_view path) {
    for (const ReplyField& field : replyFields())
        if (field.route == route && field.field == path)
            return &field;
    return nullptr;
}

/// The field's own example, made distinct for the index'th entry of a flooded list where its limits allow.
Json exampleValue(const ReplyField& field, int index) {
    Json value = field.example.empty() ? Json() : engine::parseJson(field.example).value_or(Json());
    if (field.example.empty()) {
        switch (field.kind) {
        case FieldKind::Object: value = Json::object(); break;
        case FieldKind::List: value = Json::array(); break;
        case FieldKind::Text: value = std::string(static_cast<std::size_t>(field.least), 'a'); break;
        case FieldKind::Whole:
        case FieldKind::Number: value = static_cast<std::int64_t>(field.least); break;
        case FieldKind::Flag: value = true; break;
        case FieldKind::Id: value = "flood"; break;
        }
    }
    if (index > 0 && value.is_string() && (field.kind == FieldKind::Text || field.kind == FieldKind::Id)) {
        const std::string distinct = value.get<std::string>() + " " + std::to_string(index);
        if (distinct.size() <= field.most && !value.get<std::string>().empty())
            value = distinct;
    }
    if (index > 0 && value.is_number_integer() && field.kind == FieldKind::Whole)
        value = static_cast<std::int64_t>(std::clamp<double>(value.get<double>() + index, field.least, field.most));
    return value;
}

/// A value that the game takes at the path: built from the fields beneath it, else the field's example.
Json exampleAt(std::string_view route, const std::string& path, int index = 0) {
    const ReplyField* field = fieldAt(route, path);
    if (fieldAt(route, path + "[]"))
        return Json::array({exampleAt(route, path + "[]", index)});
    Json members = Json::object();
    for (const ReplyField& child : replyFields())
        if (child.route == route && child.field.starts_with(path + ".") &&
            child.field.substr(path.size() + 1).find_first_of(".[") == std::string_view::npos)
            members[std::string(child.field.substr(path.size() + 1))] =
                exampleAt(route, std::string(child.field), index);
    if (!members.empty())
        return members;
    return field ? exampleValue(*field, index) : Json();
}

/// The steps of a path: member names, and "[]" for a list's entry.
std::vector<std::string> stepsOf(std::string_view path) {
    std::vector<std::string> steps;
    std::string name;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] == '.' || path[at] == '[') {
            if (!name.empty())
                steps.push_back(std::exchange(name, {}));
            if (path[at] == '[') {
                steps.push_back("[]");
                ++at;
            }
        } else {
            name += path[at];
        }
    }
    if (!name.empty())
        steps.push_back(name);
    return steps;
}

/// Puts the value at the path, making the objects on the way, and a list of one example entry for each list.
void putAt(Json& reply, std::string_view route, std::string_view path, Json value) {
    const std::vector<std::string> steps = stepsOf(path);
    Json* at = &reply;
    std::string walked;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        walked += steps[i] == "[]" ? "[]" : (walked.empty() ? "" : ".") + steps[i];
        if (steps[i] == "[]") {
            if (!at->is_array() || at->empty())
                *at = Json::array({exampleAt(route, walked)});
            at = &(*at)[0];
        } else {
            if (!at->is_object())
                *at = Json::object();
            at = &(*at)[steps[i]];
        }
        if (last)
            *at = std::move(value);
    }
}

/// What every reply of the route holds: the fields without which the gate refuses it.
Json baseReply(std::string_view route) {
    Json reply = Json::object();
    for (const ReplyField& field : replyFields())
        if (field.route == route && field.breach == Breach::Refuse)
            putAt(reply, route, field.field, exampleAt(route, std::string(field.field)));
    return reply;
}

/// One flood of one field; the body is made when it is served.
struct Flood {
    const ReplyField* field;
    std::string name;
    std::function<std::string()> body;
};

/// The reply with the field's value in place; a flooded list is written straight out, as it is too long to build.
std::string replyWith(const ReplyField& field, const std::string& value) {
    Json reply = baseReply(field.route);
    putAt(reply, field.route, field.field, "\x01");
    std::string text = engine::writeJson(reply);
    const std::size_t at = text.find("\"\\u0001\"");
    return text.substr(0, at) + value + text.substr(at + 8);
}

std::string floodedList(const ReplyField& field) {
    std::string entries = "[";
    const std::string path(field.field);
    const bool listOfExamples = !fieldAt(field.route, path + "[]");
    const Json example = exampleAt(field.route, path);
    // No list keeps more than a thousand entries: those after them repeat the first ones, which are all distinct.
    std::vector<std::string> distinct;
    for (int i = 0; i < kDistinctEntries; ++i)
        distinct.push_back(engine::writeJson(listOfExamples ? (example.empty() ? Json(i) : example[0])
                                                            : exampleAt(field.route, path + "[]", i)));
    for (int i = 0; i < kFloodCount; ++i)
        entries += (i ? "," : "") + distinct[static_cast<std::size_t>(i % kDistinctEntries)];
    return entries + "]";
}

/// Every field's floods, in the order of the table.
std::vector<Flood> allFloods() {
    std::vector<Flood> floods;
    for (const ReplyField& field : replyFields()) {
        const auto add = [&](const std::string& name, std::function<std::string()> value) {
            floods.push_back({&field, std::string(field.field) + ": " + name,
                              [&field, value = std::move(value)] { return replyWith(field, value()); }});
        };
        const auto literal = [](std::string text) { return [text] { return text; }; };
        const auto number = [&](double value) { return literal(engine::writeJson(Json(value))); };
        switch (field.kind) {
        case FieldKind::List:
            add("100,000 entries", [&field] { return floodedList(field); });
            add("an object", literal(R"({"a":1})"));
            break;
        case FieldKind::Text:
        case FieldKind::Id:
            add("a megabyte", [] { return engine::writeJson(Json(std::string(kFloodTextBytes, 'x'))); });
            add("a list", literal("[1]"));
            break;
        case FieldKind::Whole:
        case FieldKind::Number:
            add("below", number(field.least - 1));
            add("above", number(field.most + 1));
            add("1e20", literal("1e20"));
            add("the largest integer", literal(std::to_string(std::numeric_limits<std::int64_t>::max())));
            add("the least integer", literal(std::to_string(std::numeric_limits<std::int64_t>::min())));
            add("a word", literal(R"("abc")"));
            if (field.kind == FieldKind::Whole)
                add("a fraction", literal("2.5"));
            break;
        case FieldKind::Flag: add("a word", literal(R"("yes")")); break;
        case FieldKind::Object: add("a list", literal("[1]")); break;
        }
    }
    return floods;
}

std::uintmax_t folderBytes(const std::filesystem::path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
        if (entry->is_regular_file(error))
            bytes += entry->file_size(error);
    return bytes;
}

/// The process's peak memory, in kB.
long peakKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:"))
            return std::stol(line.substr(6));
    return 0;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The hostile server, in a process of its own so that the floods it writes weigh nothing in the game's memory. Each
/// request on the flooded route gets the flood, every other the base reply of its route; its own paths, under "/_",
/// choose the flood and count the requests.
class HostileServer {
public:
    HostileServer() {
        int pipe[2];
        if (::pipe(pipe) != 0)
            throw std::runtime_error("no pipe");
        child = ::fork();
        if (child == 0) {
            // A round that is killed takes its server with it.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(pipe[0]);
            serve(pipe[1]);
            ::_exit(0);
        }
        ::close(pipe[1]);
        if (::read(pipe[0], &port, sizeof port) != sizeof port)
            port = 0;
        ::close(pipe[0]);
        control.emplace("127.0.0.1", port);
        control->set_read_timeout(30);
    }
    ~HostileServer() {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port); }
    /// Floods from now on with the index'th of allFloods(); -1 for none. Whether the gate refuses that flood whole.
    bool flood(int index) {
        const httplib::Result answer = control->Post("/_flood", std::to_string(index), "text/plain");
        if (!answer || answer->status != 200)
            throw std::runtime_error("the hostile server does not answer");
        return answer->body == "refused";
    }
    int askedOn(std::string_view route) {
        const httplib::Result answer = control->Get("/_asked?route=" + engine::escapeUrl(route));
        return answer ? std::stoi(answer->body) : -1;
    }

    /// The longest route of the table that the path starts with.
    static std::string_view routeOf(std::string_view path) {
        std::string_view best;
        for (const ReplyField& field : replyFields())
            if (path.starts_with(field.route) && field.route.size() > best.size())
                best = field.route;
        return best;
    }

private:
    static void serve(int pipe) {
        const std::vector<Flood> floods = allFloods();
        std::mutex lock;
        std::string flooded, body;
        std::map<std::string, int, std::less<>> asked;
        httplib::Server server;
        server.Post("/_flood", [&](const httplib::Request& in, httplib::Response& out) {
            const int index = std::stoi(in.body);
            const std::scoped_lock held(lock);
            flooded = index < 0 ? std::string() : std::string(floods[static_cast<std::size_t>(index)].field->route);
            body = index < 0 ? std::string() : floods[static_cast<std::size_t>(index)].body();
            out.set_content(!flooded.empty() && !quorvane::net::gateReply(flooded, body) ? "refused" : "kept",
                            "text/plain");
        });
        server.Get("/_asked", [&](const httplib::Request& in, httplib::Response& out) {
            const std::scoped_lock held(lock);
            const auto found = asked.find(in.get_param_value("route"));
            out.set_content(std::to_string(found == asked.end() ? 0 : found->second), "text/plain");
        });
        const auto handle = [&](const httplib::Request& in, httplib::Response& out) {
            const std::string_view route = routeOf(in.path);
            const std::scoped_lock held(lock);
            ++asked[std::string(route)];
            if (route.empty()) {
                out.status = 404;
                return;
            }
            out.set_content(route == flooded ? body : engine::writeJson(baseReply(route)), "application/json");
        };
        server.Get(".*", handle);
        server.Post(".*", handle);
        server.Put(".*", handle);
        const int bound = server.bind_to_any_port("127.0.0.1");
        if (::write(pipe, &bound, sizeof bound) != sizeof bound)
            return;
        ::close(pipe);
        server.listen_after_bind();
    }

    pid_t child = -1;
    int port = 0;
    std::optional<httplib::Client> control;
};

/// Sends a request on the route through the part of the game that reads its reply; false where the game has none.
bool ask(std::string_view route) {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (!requester)
        return false;
    if (route == "/api/users") {
        Port<ServerPort>::get().requestDataFlush();
        return true;
    }
    if (route == "/api/word/daily_challenges") {
        DailyChallengeManager* challenge = engine::findComponent<DailyChallengeManager>();
        if (challenge)
            challenge->RequestServerUpdate([](bool) {});
        return challenge;
    }
    if (route == "/api/word/") {
        // The chapter that a letter-wheel game asks for as the player nears the end of its levels; the levels of the
        // other games come in the same reply.
        if (!WGServerController::Instance())
            return false;
        WGServerController::Instance()->GetLevelDataForChapter(1);
        return true;
    }
    if (route == "/api/word/definitions/") {
        // A game whose levels keep the meanings of their words, as a player's tap on a found word asks for one.
        if (!engine::findComponent<QRDataParser>())
            return false;
        WGDefinitionManager::Instance()->displayDefinition("ZYMURGY");
        return true;
    }
    if (route == "/api/network_games") {
        requester->DoGet("/api/network_games?platform=a", quorvane::plugins::InstalledAppsPlugin::onNetworkResponse);
        return true;
    }
    if (route == "/api/game_events") {
        requester->DoGet("/api/game_events", [](const std::string&, const Json& reply) {
            if (GameEventsManager* events = GameEventsManager::Instance())
                events->requestResponse(reply);
        });
        return true;
    }
    ADD_FAILURE() << "the round sends no request on " << route << ", a route of the gate's table";
    return false;
}

class FloodRound : public testing::TestWithParam<std::string> {
protected:
    /// Closes what the reply opened as a player would, by the button that closes or takes it.
    bool closePopups() {
        for (int step = 0; step < 40; ++step) {
            WGWindowManager* windows = WGWindowManager::Instance();
            if (!windows || (!windows->CurrentWindow() && !windows->HasQueuedWindows()))
                return true;
            // A button counts as pressable when it, or what it shows, is on top.
            const std::vector<engine::Driver::Item> items = run.see();
            std::optional<engine::Driver::Item> exit;
            for (const engine::Driver::Item& item : items) {
                if (!item.button || !item.path.starts_with("Run/Windows/"))
                    continue;
                const bool pressable = std::ranges::any_of(items, [&](const engine::Driver::Item& shown) {
                    return shown.reachable && (shown.path == item.path || shown.path.starts_with(item.path + "/"));
                });
                if (pressable && (!exit || engine::contains(engine::toLower(item.path), "close")))
                    exit = item;
            }
            if (!exit)
                return false;
            run.drive->tap(exit->rect.center());
            run.drive->frames(30);
        }
        return false;
    }

    GameRun run;
};

TEST_P(FloodRound, NoReplyBeyondItsShapeHurtsTheGame) {
    HostileServer server;
    run.options.server = server.url();
    run.launch(GetParam());
    run.drive->frames(30);
    const long cleanPeak = peakKilobytes();
    const std::uintmax_t cleanFolder = folderBytes(run.data.path);
    resetPeak();

    const std::vector<Flood> floods = allFloods();
    std::set<std::string_view> skipped, applied;
    double longestFrame = 0;
    int floodsSent = 0;
    for (std::size_t index = 0; index < floods.size(); ++index) {
        const Flood& flood = floods[index];
        const std::string_view route = flood.field->route;
        if (skipped.contains(route))
            continue;
        const engine::Decimal before = App::Player()->credits();
        const bool refused = server.flood(static_cast<int>(index));
        const int asked = server.askedOn(route);
        if (!ask(route)) {
            skipped.insert(route);
            continue;
        }
        applied.insert(route);
        run.drive->waitsForJobs = false;
        const auto started = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - started < std::chrono::seconds(10) &&
               (server.askedOn(route) == asked || App::ApiRequester()->executing)) {
            const auto frameStart = std::chrono::steady_clock::now();
            run.drive->frames(1);
            longestFrame = std::max(
                longestFrame, std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart).count());
        }
        run.drive->waitsForJobs = true;
        ASSERT_GT(server.askedOn(route), asked) << flood.name << ": the request never went out";
        run.drive->frames(10);
        ++floodsSent;
        EXPECT_TRUE(closePopups()) << flood.name << ": a popup cannot be closed\n" << run.describe();
        const engine::Decimal after = App::Player()->credits();
        EXPECT_EQ(after.floor(), after) << flood.name;
        const bool trimmedList = flood.field->kind == FieldKind::List && !refused;
        EXPECT_LE(after, before + (trimmedList ? static_cast<int>(flood.field->most) : 0))
            << flood.name << (refused ? " was refused, yet paid" : " paid more than its kept entries");
    }
    std::string routes;
    for (const std::string_view route : applied)
        routes += std::string(routes.empty() ? "" : " ") + std::string(route);
    server.flood(-1);
    RecordProperty("floods", floodsSent);
    RecordProperty("routes", routes);
    EXPECT_LT(longestFrame, kLongestFrameSeconds);
    if (!kSanitizedMemory) {
        EXPECT_LT(peakKilobytes(), 2 * cleanPeak);
    }
    EXPECT_LT(folderBytes(run.data.path), cleanFolder + kMostFolderGrowth);
    RecordProperty("longest_frame_ms", static_cast<int>(longestFrame * 1000));
    RecordProperty("peak_kb", static_cast<int>(peakKilobytes()));
    RecordProperty("clean_peak_kb", static_cast<int>(cleanPeak));

    botFor(run)->reachBoard();
}

INSTANTIATE_TEST_SUITE_P(, FloodRound, testing::ValuesIn(gamesWithBots()), gameTestName);

} // namespace
