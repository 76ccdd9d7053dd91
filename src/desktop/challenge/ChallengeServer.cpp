#include "desktop/challenge/ChallengeServer.h"

#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "core/device/DateTimeCheat.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/Files.h"
#include "engine/storage/Resources.h"
#include "engine/values/DateTime.h"
#include "engine/values/Text.h"
#include "ui/ports/Contributions.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <set>

using engine::Json;

namespace {

/// Tile counts served for each stage, and what a stage asks of the player.
struct StageRule {
    // A wheel game uses shortest and words, a hidden-word game guesses and buttons. The second
    // morning stage, for example, has 5 letters and a reward of 15, and asks for 4 words of at
    // least 3 letters in the one or gives 7 guesses and 9 buttons in the other.
    int letters, shortest, words, reward, guesses, buttons;
};
// Both tables need the same length: tiersOf accepts exactly five rules, and pickLevels chooses
// between the two arrays in one expression.
constexpr StageRule kMorning[] = {
    {4, 3, 3, 10, 8, 8}, {5, 3, 4, 15, 7, 9}, {5, 4, 4, 20, 7, 10}, {6, 4, 5, 25, 6, 11}, {7, 4, 6, 30, 6, 12}};
constexpr StageRule kEvening[] = {
    {5, 3, 4, 15, 8, 9}, {6, 3, 5, 20, 7, 10}, {6, 4, 5, 25, 7, 11}, {7, 4, 6, 30, 6, 12}, {8, 4, 7, 40, 6, 12}};
/// No shipped wheel has more tiles than this.
constexpr int kLargestWheel = 7;
constexpr int kLevelsPerGroup = 6;

/// Friends when the social stand-in ships none.
constexpr const char* kFallbackFriends =
    R"({"friends":[{"id":"200001","first_name":"Mia","last_name":"Hart"},{"id":"200002","first_name":"Noah","last_name":"Vale"},
                   {"id":"200003","first_name":"Iris","last_name":"Stone"}]})";

// Atomic because the scene writes it each frame while the route reads it on the transport's
// worker.
std::atomic<int> clockOffsetSeconds{0};

/// Brings the app clock's testers' offset to the worker.
struct ClockRelay : engine::Component {
    void onFrame() override { clockOffsetSeconds = DateTimeCheat::Seconds(); }
};

struct ChallengeStandIn {
    std::mutex lock;
    std::filesystem::path file;
    bool loaded = false;
    /// The shipped levels of the game, by tile count: the wheel's letters and all its words.
    std::map<int, std::vector<std::pair<std::string, std::string>>> levels;
    Json friends = Json::array();
    // The day's record as it is written to the file: the day, the names of served levels, the
    // levels given per period, the partner, and what the player and the partner have completed.
    Json state = Json::object();
    // A log of the requests answered by this route, not to be confused with the "served" level
    // names in the state. A new run does not clear it.
    std::vector<ServedChallengeRequest> served;
};

ChallengeStandIn& server() {
    // A local static is built once, on first use, even if two threads arrive together.
    static ChallengeStandIn instance;
    return instance;
}

// The offset can push the date over midnight, so testers reach the next challenge day without
// waiting.
std::string dayText() {
    return engine::DateTime::now().addSeconds(clockOffsetSeconds.load()).date().format("yyyy-MM-dd");
}

// Joins answers and extra words with bars and in capitals: "cat|dog" and "act" become
// "CAT|DOG|ACT". An empty part adds no stray bar.
std::string joinWords(std::string_view answers, std::string_view extras) {
    std::string words;
    for (std::string_view part : {answers, extras})
        if (!part.empty())
            words += (words.empty() ? "" : "|") + std::string(part);
    std::ranges::transform(words, words.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return words;
}

void loadShipped(ChallengeStandIn& s) {
    const std::string game = WordGames::ToString(App::Game());
    for (const std::string& folder : {"game/" + game + "/Levels/en", "game/" + game + "/Levels"})
        for (const std::string& name : engine::resources::list(folder)) {
            // A chapter that cannot be read or parsed becomes a null value, has no level list, and
            // is passed over.
            const Json chapter =
                engine::parseJson(engine::resources::text(folder + "/" + name).value_or("")).value_or(Json());
            const Json& list = engine::member(chapter, "levels");
            if (!list.is_array())
                continue;
            for (const Json& level : list) {
                const std::string letters = engine::asString(engine::member(level, "l")).value_or("");
                const std::string words = joinWords(engine::asString(engine::member(level, "r")).value_or(""),
                                                    engine::asString(engine::member(level, "e")).value_or(""));
                // The letters are separated by bars, so "a|b|c" has two bars and three tiles.
                const int tiles = static_cast<int>(std::ranges::count(letters, '|')) + 1;
                if (!letters.empty() && !words.empty())
                    s.levels[tiles].emplace_back(letters, words);
            }
        }
    // A game played one hidden word at a time: each word is a level of its own.
    if (s.levels.empty())
        for (int length = 3; length <= kLargestWheel; ++length) {
            const std::string text =
                engine::resources::text("game/" + game + "/Words/Common_" + std::to_string(length)).value_or("");
            std::size_t start = 0;
            while (start < text.size()) {
                // The last line may lack a line break. The search then finds nothing, and the end
                // of the text is taken instead.
                const std::size_t end = std::min(text.find('\n', start), text.size());
                std::string word = text.substr(start, end - start);
                // Removing everything but letters also drops a carriage return, which would
                // otherwise make the word one too long for the length test.
                std::erase_if(word, [](unsigned char c) { return !std::isalpha(c); });
                // The empty letters mark a hidden-word level. challengeReply tells the two kinds
                // of game apart by them.
                if (static_cast<int>(word.size()) == length)
                    s.levels[length].emplace_back("", joinWords(word, ""));
                start = end + 1;
            }
        }
    const Json social = engine::parseJson(engine::resources::text("data/social_friends").value_or("")).value_or(Json());
    const Json& list = engine::member(social, "friends").is_array()
                           ? engine::member(social, "friends")
                           : engine::member(*engine::parseJson(kFallbackFriends), "friends");
    // Friends get made-up levels that rise by 17: 12, 29, 46 and so on.
    int level = 12;
    for (const Json& entry : list.is_array() ? list : *engine::parseJson("[]")) {
        const std::string id = engine::asString(engine::member(entry, "id")).value_or("");
        // A friend without an id is left out, since requests name friends by id alone.
        if (id.empty())
            continue;
        const std::string name = engine::asString(engine::member(entry, "first_name")).value_or("") + " " +
                                 engine::asString(engine::member(entry, "last_name")).value_or("");
        s.friends.push_back({{"fbid", id}, {"name", name}, {"level", level}, {"partner", false}});
        level += 17;
    }
    if (s.friends.empty())
        for (const Json& entry : engine::member(*engine::parseJson(kFallbackFriends), "friends"))
            s.friends.push_back(
                {{"fbid", entry["id"]}, {"name", entry["first_name"]}, {"level", 20}, {"partner", false}});
    // A day that does not read is set aside, and the day starts again: its levels may be served again.
    if (const std::optional<std::string> text = engine::readFile(s.file)) {
        const Json saved = engine::parseJson(*text).value_or(Json());
        if (saved.is_object())
            s.state = saved;
        else
            engine::setAside(s.file);
    }
}

/// A new day forgets the served levels and the pair.
void rollDay(ChallengeStandIn& s) {
    const std::string today = dayText();
    // Any other day counts as new, an earlier one too, so setting the clock back also starts
    // afresh.
    if (engine::asString(engine::member(s.state, "day")) != today)
        s.state = {{"day", today}, {"served", Json::array()}, {"partner", nullptr}, {"completed", ""}};
    // The fresh record has no periods, and a saved one may lack either field or hold it in another
    // shape. Both are put right here because the code after this relies on them.
    if (!s.state["served"].is_array())
        s.state["served"] = Json::array();
    if (!s.state["periods"].is_object())
        s.state["periods"] = Json::object();
}

// A failed write is only logged. The request is still answered, and the record lives on in memory.
void save(ChallengeStandIn& s) {
    if (!engine::writeFileAtomically(s.file, engine::writeJson(s.state, 1)))
        engine::logWarning("The challenge server could not keep its day in " + s.file.filename().string());
}

// Describes the five stages to the game, numbered from 1. The fields depend on the kind of game,
// so the wheel flag must match the levels sent along.
Json tiersOf(const StageRule (&rules)[5], bool wheel) {
    Json tiers = Json::array();
    int stage = 1;
    for (const StageRule& rule : rules) {
        Json tier = {{"stage", stage++}, {"l", rule.letters}, {"rew", rule.reward}};
        if (wheel) {
            tier["min"] = rule.shortest;
            tier["req"] = rule.words;
        } else {
            tier["g"] = std::max(rule.guesses, 1);
            tier["gl"] = 0;
            // There are never fewer buttons than letters in the word, whatever the table says.
            tier["al"] = std::max(rule.buttons, rule.letters);
        }
        tiers.push_back(tier);
    }
    return tiers;
}

// Counts the words that are long enough: "CAT|HOUSE|AT" with a shortest of 3 gives 2.
int playableWords(std::string_view words, int shortest) {
    int count = 0;
    std::size_t start = 0;
    while (start <= words.size()) {
        const std::size_t bar = std::min(words.find('|', start), words.size());
        count += static_cast<int>(bar - start) >= shortest;
        start = bar + 1;
    }
    return count;
}

// Gives null without a partner. Otherwise it works on a copy, so the two completion flags are
// worked out for each reply and not stored with the partner.
Json partnerJson(const ChallengeStandIn& s) {
    const Json& partner = engine::member(s.state, "partner");
    if (!partner.is_object())
        return nullptr;
    // The text holds one letter per finished period: "m" sets only the first flag, "me" both.
    const std::string done = engine::asString(engine::member(s.state, "partner_done")).value_or("");
    Json out = partner;
    out["completed_m"] = done.find('m') != std::string::npos;
    out["completed_e"] = done.find('e') != std::string::npos;
    return out;
}

/// Levels of the day not served yet, for each tile count that the period's stages use, and marks them served.
Json pickLevels(ChallengeStandIn& s, std::string_view period, bool wheel) {
    // For each tile count, the most that any stage of it asks: the words it needs, of the length it needs.
    std::map<int, std::pair<int, int>> counts;
    for (const StageRule& rule : period == "e" ? kEvening : kMorning) {
        // Stages with the same tile count share one group, so its levels must satisfy the
        // strictest of them. The evening's two stages of 6 tiles ask for 5 words of 3 and 5 words
        // of 4 letters, which makes 5 words of 4.
        auto& [shortest, words] = counts[rule.letters];
        shortest = std::max(shortest, rule.shortest);
        words = std::max(words, rule.words);
    }
    std::set<std::string> served;
    for (const Json& name : s.state["served"])
        served.insert(engine::toText(name));
    // The seed comes from the day and period, so the same day shuffles the same levels alike, and
    // the two periods are shuffled differently.
    std::mt19937 random(static_cast<unsigned>(std::hash<std::string>{}(dayText() + std::string(period))));
    Json groups = Json::array();
    for (const auto& [count, need] : counts) {
        // The evening's 8 tiles are drawn from the 7-tile levels. The level still carries 8 as its
        // count below, so that it matches the stage that asked for it. The 7-tile group draws from
        // the same list, and the served names keep the two apart.
        const int tiles = std::min(count, kLargestWheel);
        const auto found = s.levels.find(tiles);
        if (found == s.levels.end())
            continue;
        std::vector<std::size_t> order(found->second.size());
        std::iota(order.begin(), order.end(), 0);
        std::ranges::shuffle(order, random);
        Json group = Json::array();
        for (const std::size_t index : order) {
            const auto& [letters, words] = found->second[index];
            // A wheel level is known by its letters and a hidden word by itself. Two wheel levels
            // with the same letters therefore count as one.
            const std::string name = letters.empty() ? words : letters;
            if (served.contains(name) || (wheel && playableWords(words, need.first) < need.second))
                continue;
            // The set answers the test above quickly and also stops repeats within this call,
            // while the list in the state carries the names to the next period and into the file.
            served.insert(name);
            s.state["served"].push_back(name);
            Json level = {{"w", words}, {"n", count}};
            if (!letters.empty())
                level["l"] = letters;
            group.push_back(level);
            // A group may end up shorter than six when the unserved levels run out, and an empty
            // one is not sent.
            if (static_cast<int>(group.size()) == kLevelsPerGroup)
                break;
        }
        if (!group.empty())
            groups.push_back(group);
    }
    return groups;
}

/// The friends who play are those of the player's social network that the request names, as a real server
/// knows them; a player who has not signed in has none.
Json challengeReply(ChallengeStandIn& s, std::string_view period, const std::string& friendIds) {
    const bool wheel = std::ranges::any_of(
        s.levels, [](const auto& keyed) { return !keyed.second.empty() && !keyed.second.front().first.empty(); });
    // A period asked for again within its day is given the levels it was given first, so that a player who lost
    // the day's record still has it to play; the levels of one period are kept from the other.
    const std::string key(period);
    // An empty list counts as not yet given, so a period that found no levels is picked again on
    // the next request.
    if (const Json& kept = s.state["periods"][key]; !kept.is_array() || kept.empty())
        s.state["periods"][key] = pickLevels(s, period, wheel);
    const Json groups = s.state["periods"][key];
    // Friends are sent only if the request names their ids. An empty field gives an empty list.
    const std::vector<std::string> named = engine::split(friendIds, ',', engine::EmptyParts::Drop);
    Json friends = Json::array();
    const std::string partnerId = engine::toText(engine::member(engine::member(s.state, "partner"), "fbid"));
    // Each entry is copied, so the partner mark goes into the reply and not into the shared list.
    for (Json entry : s.friends)
        if (std::ranges::find(named, engine::toText(entry["fbid"])) != named.end()) {
            entry["partner"] = engine::toText(entry["fbid"]) == partnerId;
            friends.push_back(std::move(entry));
        }
    return {{"success", true},
            {"economy",
             {{"challenges", {{"m", tiersOf(kMorning, wheel)}, {"e", tiersOf(kEvening, wheel)}}},
              {"badges", {13, 33, 53}}}},
            {"challenges", groups},
            {"friends", friends},
            {"partner", partnerJson(s)}};
}

/// The partner finishes each period the player reports, once.
void recordCompleted(ChallengeStandIn& s, std::string_view completed) {
    // The report replaces the earlier one and is not added to it, so the player has to name all
    // finished periods each time. The partner, if there is one, takes over the same text.
    s.state["completed"] = std::string(completed);
    if (s.state["partner"].is_object())
        s.state["partner_done"] = std::string(completed);
}

std::string queryOf(const std::string& url) {
    const std::size_t mark = url.find('?');
    return mark == std::string::npos ? std::string{} : url.substr(mark + 1);
}

// Turns "1%2C2+3" into "1,2 3". The friend list needs this before it is split, because its commas
// may arrive encoded.
std::string percentDecoded(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto hex = [&](std::size_t at) { return std::isxdigit(static_cast<unsigned char>(text[at])) != 0; };
        // Both digits are checked first, because std::stoi throws on text that is no number. An
        // incomplete or malformed escape is kept as it stands.
        if (text[i] == '%' && i + 2 < text.size() && hex(i + 1) && hex(i + 2)) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
            continue;
        }
        plain += text[i] == '+' ? ' ' : text[i];
    }
    return plain;
}

// Returns the first field of that name, still encoded, or an empty text. The name must start the
// field and be followed by "=", so a longer name that merely contains it does not match.
std::string challengeQueryField(const std::string& query, std::string_view name) {
    std::size_t start = 0;
    while (start < query.size()) {
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string field = query.substr(start, end - start);
        if (field.starts_with(std::string(name) + "="))
            return field.substr(name.size() + 1);
        start = end + 1;
    }
    return {};
}

} // namespace

LocalRoute challengeRoute(const std::filesystem::path& dataFolder) {
    {
        // A new run, perhaps of another game on another data folder, reads everything again.
        std::lock_guard hold(server().lock);
        // Only the path is set and the old data dropped here. The reading waits for the first
        // request and so happens on the worker.
        server().file = dataFolder / kChallengeServerFile;
        server().loaded = false;
        server().levels.clear();
        server().friends = Json::array();
        server().state = Json::object();
    }
    // The relay has to be in the scene for the route to see the testers' clock offset, as the
    // worker only reads the atomic copy.
    contribute(mount::kRun, 101, [](engine::Node& run) { run.addChild("ChallengeClock").add<ClockRelay>(); });
    return [](const engine::HttpRequest& request, const std::string& path,
              const Json& body) -> std::optional<engine::HttpResponse> {
        const bool challenge = path == "/api/word/daily_challenges/1" || path == "/api/word/daily_challenges";
        // Other paths are turned down before the lock is taken or anything is loaded, and so pass
        // on to the next route.
        if (!challenge && path != "/api/word/resets/1")
            return std::nullopt;
        ChallengeStandIn& s = server();
        // Held until the reply is built and the record saved, so requests and
        // servedChallengeRequests do not see a half-changed state.
        std::lock_guard hold(s.lock);
        if (!s.loaded) {
            loadShipped(s);
            s.loaded = true;
        }
        // Must come before the dispatch, so that yesterday's levels and partner are gone when a
        // request is answered.
        rollDay(s);
        const std::string query = queryOf(request.url);
        s.served.push_back({request.method, path, query, request.body});
        engine::logInfo("[ChallengeServer] " + request.method + " " + path + (query.empty() ? "" : "?" + query) +
                        (request.body.empty() ? "" : " " + request.body));
        Json reply;
        // A reset drops the partner only. The day's levels stay as they were given.
        if (path == "/api/word/resets/1" && request.method == "PUT") {
            s.state["partner"] = nullptr;
            s.state["partner_done"] = "";
            reply = {{"success", true}};
        } else if (path == "/api/word/daily_challenges/1" && request.method == "GET") {
            // Any period other than "e", a missing one included, is taken as the morning.
            reply = challengeReply(s, challengeQueryField(query, "period") == "e" ? "e" : "m",
                                   percentDecoded(challengeQueryField(query, "frnds")));
        } else if (path == "/api/word/daily_challenges/1" && request.method == "PUT") {
            recordCompleted(s, engine::asString(engine::member(body, "completed")).value_or(""));
            reply = {{"success", true}, {"partner", partnerJson(s)}};
        } else if (path == "/api/word/daily_challenges" && request.method == "POST") {
            // The partner is sought among all friends known here, not only those that a request
            // has named. An unknown id changes nothing and gets a 404.
            const std::string wanted = engine::asString(engine::member(body, "partner_fbid")).value_or("");
            const auto chosen = std::ranges::find_if(
                s.friends, [&wanted](const Json& f) { return engine::toText(f["fbid"]) == wanted; });
            if (chosen == s.friends.end())
                return engine::HttpResponse{404, R"({"success":false,"error":"no such friend"})", {}};
            s.state["partner"] = {{"name", (*chosen)["name"]}, {"fbid", wanted}, {"m_id", "local-" + wanted}};
            // A new partner starts with nothing finished, whatever the former one had done.
            s.state["partner_done"] = "";
            reply = {{"success", true}, {"partner", partnerJson(s)}};
        } else {
            // A known path with the wrong method ends here. Like the 404 above it returns before
            // the save, so a rolled-over day reaches the file with the next request that succeeds.
            return engine::HttpResponse{405, R"({"success":false})", {}};
        }
        save(s);
        return engine::HttpResponse{200, engine::writeJson(reply), {}};
    };
}

// Returns a copy made under the lock, so the caller can read it while the worker goes on adding
// requests.
std::vector<ServedChallengeRequest> servedChallengeRequests() {
    std::lock_guard hold(server().lock);
    return server().served;
}
