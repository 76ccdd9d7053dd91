#include "desktop/LocalServer.h"

#include "core/device/DateTimeCheat.h"
#include "desktop/CommonWords.h"
#include "desktop/WordNet.h"
#include "engine/base/Clock.h"
#include "engine/scene/Component.h"
#include "engine/values/Json.h"
#include "engine/values/Text.h"
#include "ui/ports/Contributions.h"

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
        if (path.starts_with("/api/word/worlds") || path.starts_with("/api/word/chapters"))
            return answer({{"success", true}, {"message", "There are no more chapters for now."}});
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
