#include "desktop/LocalServer.h"

#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "core/device/DateTimeCheat.h"
#include "desktop/CommonWords.h"
#include "desktop/WordNet.h"
#include "engine/base/Clock.h"
#include "engine/scene/Component.h"
#include "engine/storage/Resources.h"
#include "engine/values/Json.h"
#include "engine/values/Text.h"
#include "ui/ports/Contributions.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>

using engine::Json;

namespace {

constexpr std::string_view kApi = "/api/";

engine::HttpResponse answer(const Json& body, int status = 200) {
    return {status, engine::writeJson(body)};
}

/// The testers' shift of the app clock, brought to the transport's worker.
std::atomic<int> clockShift{0};

struct ServerClock : engine::Component {
    void onFrame() override { clockShift = DateTimeCheat::Seconds(); }
};

/// The application's clock, shift included, as the game reads it: a run on a virtual clock gets the same answers on
/// every machine, and the game's server time never runs back.
double unixSeconds() {
    return static_cast<double>(engine::clock::unixMilliseconds()) / 1000.0 + clockShift.load();
}

/// A player whom this machine's server knows: the new one gets an id, and every flush is taken as it stands.
Json flushReply(const Json& request, const std::string& id) {
    const Json& versions = engine::member(request, "versions");
    return {{"meta", {{"versions", versions.is_object() ? versions : Json::object()}}},
            {"data", Json::object()},
            {"user", {{"id", id}}},
            {"srv_time", unixSeconds()}};
}

std::string newPlayerId() {
    static std::mutex lock;
    static std::mt19937_64 generator(std::random_device{}());
    const std::scoped_lock held(lock);
    return "local-" + std::to_string(generator() % 1'000'000'000'000ULL);
}

/// The value of a field of the request's query, unescaped; empty when it has none.
std::string queryField(const std::string& url, std::string_view name) {
    const std::size_t mark = url.find('?');
    if (mark == std::string::npos)
        return {};
    for (const std::string& field : engine::split(std::string_view(url).substr(mark + 1), '&'))
        if (field.starts_with(name) && field.size() > name.size() && field[name.size()] == '=')
            return engine::unescapeUrl(field.substr(name.size() + 1));
    return {};
}

/// The word server's levels are the ones the game ships, in the language asked ("es_la" is Spanish, none English).
/// It sends them only to a game that keeps them: the hidden word stores a worlds list, and two letter-wheel games store
/// the chapters sent. Every other game already has all that this server could send it, and is told so (nothing new,
/// or no more chapters) rather than sent levels that it would only log as unwanted.
class WordLevels {
public:
    engine::HttpResponse worlds(const engine::HttpRequest& request) const {
        const std::string language = queryField(request.url, "lang");
        const WordGames::GameNames game = App::Game();
        Json reply = {{"success", true}, {"version", version(game, language)}};
        // A client that holds this version already has every level this server has.
        if (game == WordGames::GameNames::Burrowly && queryField(request.url, "version") != reply["version"].dump())
            reply["worlds"] = Json::array({{{"c", hiddenWordChapters(language)}}});
        return answer(reply);
    }

    engine::HttpResponse chapter(const engine::HttpRequest& request) const {
        const std::string language = queryField(request.url, "lang");
        const WordGames::GameNames game = App::Game();
        const std::optional<int> number = engine::parseInt(queryField(request.url, "c"));
        const bool kept = game == WordGames::GameNames::Quillrush || game == WordGames::GameNames::Pebblet;
        if (kept && number)
            if (std::optional<Json> found = letterWheelChapter(game, language, *number))
                return answer({{"success", true},
                               {"chapters", Json::array({std::move(*found)})},
                               {"lang", language.empty() ? "en_us" : language}});
        return answer({{"success", true}, {"message", "There are no more chapters for now."}});
    }

private:
    static bool spanish(const std::string& language) { return language == "es_la" || language == "es"; }

    static Json chapterFile(const std::string& name) {
        Json file = engine::parseJson(engine::resources::text(name).value_or("")).value_or(Json());
        return file.is_object() && engine::member(file, "levels").is_array() ? file : Json();
    }

    /// The hidden word's chapters in the order of their file numbers, as the server sends a world's chapters.
    static Json hiddenWordChapters(const std::string& language) {
        const std::string folder = std::string("game/Burrowly/") + (spanish(language) ? "es/" : "") + "Levels";
        std::vector<std::pair<int, std::string>> names;
        for (const std::string& name : engine::resources::list(folder))
            if (const std::optional<int> number = engine::parseInt(name.substr(name.rfind('_') + 1)))
                names.emplace_back(*number, name);
        std::ranges::sort(names);
        Json chapters = Json::array();
        for (const auto& [number, name] : names)
            if (const Json file = chapterFile(folder + "/" + name); !file.is_null())
                chapters.push_back({{"n", std::to_string(number)}, {"l", file["levels"]}});
        return chapters;
    }

    /// The shipped chapter of that number, as the server sends one; none past the end.
    static std::optional<Json> letterWheelChapter(WordGames::GameNames game, const std::string& language, int number) {
        const std::string folder = "game/" + WordGames::ToString(game) + "/Levels/" + (spanish(language) ? "es" : "en");
        // Chapter files are named after their number; the others are looked through only when that one is not it.
        std::vector<std::string> names = engine::resources::list(folder);
        std::ranges::stable_partition(
            names, [&](const std::string& name) { return name == "Chapter_" + std::to_string(number); });
        for (const std::string& name : names) {
            const Json file = chapterFile(folder + "/" + name);
            if (!file.is_null() && engine::asInt(engine::member(file, "index")) == number)
                return Json{{"n", engine::toText(engine::member(file, "name"))}, {"o", number}, {"l", file["levels"]}};
        }
        return std::nullopt;
    }

    /// The version of the levels of a game in a language: it changes with the content shipped. It is never 0 or 1,
    /// which a client without a version sends and compares with.
    static int version(WordGames::GameNames game, const std::string& language) {
        const std::string content = engine::resources::text("contentStamp").value_or("") + "|" +
                                    WordGames::ToString(game) + "|" + (spanish(language) ? "es" : "en");
        std::uint32_t hash = 2166136261u;
        for (const unsigned char c : content)
            hash = (hash ^ c) * 16777619u;
        return static_cast<int>(hash % 1'000'000'000u) + 2;
    }
};

class Server {
public:
    Server(std::filesystem::path folder, std::vector<LocalRoute> routes)
        : folder(std::move(folder)), routes(std::move(routes)) {}

    engine::HttpResponse serve(const engine::HttpRequest& request) {
        std::string path = pathOf(request.url);
        const Json body = engine::parseJson(request.body).value_or(Json());
        for (const LocalRoute& route : routes)
            if (std::optional<engine::HttpResponse> served = route(request, path, body))
                return *served;
        if (!path.starts_with(kApi))
            return answer(Json::object());
        if (path == "/api/users" && request.method == "POST")
            return answer(flushReply(body, newPlayerId()));
        if (path.starts_with("/api/users/") && request.method == "PUT")
            return answer(flushReply(body, engine::unescapeUrl(path.substr(std::string_view("/api/users/").size()))));
        if (path.starts_with("/api/word/worlds"))
            return levels.worlds(request);
        if (path.starts_with("/api/word/chapters"))
            return levels.chapter(request);
        if (path.starts_with("/api/word/definitions/"))
            return define(engine::unescapeUrl(path.substr(std::string_view("/api/word/definitions/").size())),
                          languageOf(request));
        if (path.starts_with("/api/game_events"))
            return answer({{"success", true}, {"game_events", Json::array()}, {"srv_time", unixSeconds()}});
        if (path.starts_with("/api/network_games"))
            return answer({{"network_games", Json::array()}, {"network_promos", Json::array()}});
        if (path == "/api/errors" || path == "/api/events" || path.starts_with("/api/purchases"))
            return answer({{"success", true}});
        return answer({{"success", false}, {"message", "not found"}}, 404);
    }

private:
    static std::string pathOf(const std::string& url) {
        std::size_t start = url.find(kApi);
        if (start == std::string::npos) {
            const std::size_t scheme = url.find("://");
            start = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
        }
        if (start == std::string::npos)
            return "/";
        const std::string path = url.substr(start);
        return path.substr(0, path.find('?'));
    }

    static std::string languageOf(const engine::HttpRequest& request) {
        for (const auto& [name, value] : request.headers)
            if (engine::toLower(name) == "accept-language")
                return engine::toLower(value.substr(0, 2));
        return "en";
    }

    /// Only English words have meanings here: a word of another language fails, as the word server says when it
    /// knows none, rather than take the meaning of an English word that is spelt the same.
    engine::HttpResponse define(const std::string& word, const std::string& language) {
        const auto failure = [&] {
            return answer({{"success", false}, {"message", "No definition found for " + word}});
        };
        // Said as such, so that the player is told why rather than shown an error.
        if (language != "en")
            return answer({{"success", false}, {"english_only", true}, {"message", "Definitions are in English only"}});
        std::call_once(loaded, [this] { words = std::make_unique<WordNet>(folder); });
        std::optional<WordNet::Sense> sense = words->define(word);
        if (const std::optional<CommonWord> common = sense ? std::nullopt : commonWord(word))
            sense =
                WordNet::Sense{engine::toLower(word), std::string(common->category), std::string(common->definition)};
        if (!sense)
            return failure();
        return answer({{"success", true},
                       {"definition",
                        {{"lookup", word},
                         {"word", sense->lemma},
                         {"lexical_category", sense->category},
                         {"definition", sense->definition}}}});
    }

    std::filesystem::path folder;
    std::vector<LocalRoute> routes;
    WordLevels levels;
    std::once_flag loaded;
    std::unique_ptr<WordNet> words;
};

} // namespace

engine::HttpTransport localServer(const std::filesystem::path& wordNetFolder, std::vector<LocalRoute> routes) {
    clockShift = 0;
    contribute(mount::kRun, 102, [](engine::Node& run) { run.addChild("ServerClock").add<ServerClock>(); });
    auto server = std::make_shared<Server>(wordNetFolder, std::move(routes));
    return [server](const engine::HttpRequest& request, std::stop_token) { return server->serve(request); };
}
