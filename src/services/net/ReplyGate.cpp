/*
 * Parses a server's reply while checking it against a table of fields, so that values outside
 * their limits do not reach the caller. gateReply picks the rows whose route begins the request's
 * path and has the parser send its events to a Builder. The Builder keeps a stack of open objects
 * and lists and judges each value by its path as it comes: it keeps it, leaves it out, drops the
 * list entry around it or refuses the whole reply. A field without a row is held only to the
 * overall bounds, and a missing field goes unnoticed.
 */
#include "services/net/ReplyGate.h"

#include "core/player/ServerId.h"
#include "engine/base/Log.h"
#include "engine/values/Format.h"

#include <charconv>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

using engine::Json;

namespace quorvane::net {
namespace {

using enum FieldKind;
using enum Breach;

/// The routes of the game's server.
constexpr std::string_view kUsers = "/api/users", kWord = "/api/word/", kNetworkGames = "/api/network_games",
                           kChallenges = "/api/word/daily_challenges", kGameEvents = "/api/game_events",
                           kDefinitions = "/api/word/definitions/";

/// A second is enough for every time until the year 5138.
constexpr double kLatestSeconds = 1e11;

// Each limit is what the game can use: a lobby shows a few gifts and notices one at a time, a reply of levels brings
// the next chapter or two, the more-games screen lists a screenful.
constexpr ReplyField kFields[] = {
    {kUsers, "meta", Object, 0, 0, Refuse},
    {kUsers, "meta.versions", Object, 0, 0, Refuse},
    {kUsers, "srv_time", Number, 0, kLatestSeconds, Omit, "1700000000"},
    {kUsers, "user", Object, 0, 0, Omit},
    {kUsers, "user.id", Id, kShortestServerId, kLongestServerId, Refuse, R"("flood-player")"},
    {kUsers, "user.level", Whole, 0, 1'000'000, Omit, "1"},
    {kUsers, "user.credits", Whole, 0, 100'000'000, Omit, "100"},
    {kUsers, "user.total_purchase", Number, 0, 10'000'000, Omit},
    {kUsers, "user.experience_bind", Number, 0, 1'000'000'000, Omit},
    {kUsers, "user.last_purchase", Number, 0, kLatestSeconds, Omit},
    {kUsers, "user.email", Text, 0, 254, Omit, R"("player@example.com")"},
    {kUsers, "user.support", Text, 0, 256, Omit},
    {kUsers, "user.network_purchaser", Text, 0, 64, Omit},
    {kUsers, "user.awards", List, 0, 5, Trim},
    {kUsers, "user.awards[]", Object, 0, 0, DropEntry},
    {kUsers, "user.awards[].kind", Text, 1, 32, DropEntry, R"("credits")"},
    {kUsers, "user.awards[].amount", Whole, 1, 100'000, DropEntry, "1"},
    {kUsers, "user.notices", List, 0, 10, Trim},
    {kUsers, "user.notices[]", Object, 0, 0, DropEntry},
    {kUsers, "user.notices[].msg", Text, 1, 1'000, DropEntry, R"("A word from the team")"},
    {kUsers, "user.notices[].ack", Text, 0, 16, DropEntry, R"("OK")"},
    {kUsers, "user.notices[].loc", Flag, 0, 0, DropEntry, "false"},
    {kUsers, "data", Object, 0, 0, Omit},
    {kUsers, "data.knobs", Object, 0, 0, Omit},

    {kWord, "lang", Text, 0, 8, Refuse, R"("en")"},
    {kWord, "version", Whole, 0, 1'000'000'000, Omit},
    {kWord, "message", Text, 0, 256, Omit, R"("")"},
    {kWord, "chapters", List, 0, 5, Trim},
    {kWord, "chapters[]", Object, 0, 0, DropEntry},
    {kWord, "chapters[].o", Whole, 0, 999, DropEntry, "900"},
    {kWord, "chapters[].n", Text, 0, 64, DropEntry, R"("Flood")"},
    {kWord, "chapters[].l", List, 1, 100, DropEntry, R"([{"n":1,"l":"A|T","r":"AT","e":""}])"},
    {kWord, "worlds", List, 0, 100, Trim},
    {kWord, "worlds[]", Object, 0, 0, DropEntry},
    {kWord, "worlds[].o", Whole, 0, 999, DropEntry, "900"},
    {kWord, "worlds[].l", List, 1, 100, DropEntry, R"([{"n":1,"l":"A|T","r":"AT","e":""}])"},
    {kWord, "worlds[].c", List, 0, 1'000, Trim},

    {kChallenges, "success", Flag, 0, 0, Refuse, "true"},
    {kChallenges, "challenges", List, 0, 50, Trim},
    {kChallenges, "challenges[]", List, 0, 20, Trim},
    {kChallenges, "challenges[][]", Object, 0, 0, DropEntry},
    {kChallenges, "challenges[][].n", Whole, 0, 1'000'000, DropEntry, "3"},
    {kChallenges, "challenges[][].w", Text, 1, 512, DropEntry, R"("CAT|ACT")"},
    {kChallenges, "challenges[][].l", Text, 0, 512, DropEntry, R"("C|A|T")"},
    {kChallenges, "friends", List, 0, 100, Trim},
    {kChallenges, "economy", Object, 0, 0, Omit},
    {kChallenges, "economy.badges", List, 0, 10, Trim},
    {kChallenges, "partner", Object, 0, 0, Omit},

    {kDefinitions, "definition", Object, 0, 0, Omit},
    {kDefinitions, "definition.lookup", Text, 1, 64, Omit, R"("CAT")"},
    {kDefinitions, "definition.lexical_category", Text, 0, 64, Omit, R"("noun")"},
    {kDefinitions, "definition.definition", Text, 0, 4'000, Omit, R"("A small animal that purrs.")"},

    {kNetworkGames, "network_games", List, 0, 20, Trim},
    {kNetworkGames, "network_games[]", Object, 0, 0, DropEntry},
    {kNetworkGames, "network_games[].name", Text, 0, 64, DropEntry, R"("Another Game")"},
    {kNetworkGames, "network_games[].package_name", Text, 0, 128, DropEntry, R"("com.example.game")"},
    {kNetworkGames, "network_games[].asset", Text, 0, 128, DropEntry, R"("icon.png")"},
    {kNetworkGames, "network_promos", List, 0, 20, Trim},

    {kGameEvents, "success", Flag, 0, 0, Omit, "true"},
    {kGameEvents, "srv_time", Number, 0, kLatestSeconds, Omit, "1700000000"},
    {kGameEvents, "game_events", List, 0, 50, Trim},
    {kGameEvents, "game_events[]", Object, 0, 0, DropEntry},
    {kGameEvents, "game_events[].id", Whole, 0, 2'147'483'647, DropEntry, "1"},
};

// Rows are matched against the bare path, so "/api/users?id=5" is judged as "/api/users".
std::string_view withoutQuery(std::string_view path) {
    return path.substr(0, path.find_first_of("?#"));
}

/// A number written as a string, as some servers send amounts.
std::optional<double> numberIn(std::string_view text, bool whole) {
    if (text.empty() || text.size() > 32)
        return std::nullopt;
    if (whole) {
        long long value = 0;
        // The whole text has to be used up, so "12" passes while "12.5", " 12" and "+12" do not. A
        // number too large for the type is an error as well.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size())
            return std::nullopt;
        return static_cast<double>(value);
    }
    double value = 0;
    // This also reads forms such as "1e3", "inf" and "nan"; fits turns the last two away with its
    // finite check.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> numberOf(const Json& value, bool whole) {
    if (value.is_string())
        return numberIn(value.get_ref<const std::string&>(), whole);
    if (value.is_number_integer())
        return static_cast<double>(value.get<std::int64_t>());
    if (value.is_number_unsigned())
        return static_cast<double>(value.get<std::uint64_t>());
    if (value.is_number_float() && !whole)
        return value.get<double>();
    return std::nullopt;
}

bool printableId(const std::string& text, const ReplyField& rule) {
    return isPrintableId(text, static_cast<std::size_t>(rule.least), static_cast<std::size_t>(rule.most));
}

/// Whether a value that has been read whole fits its field.
bool fits(const Json& value, const ReplyField& rule) {
    switch (rule.kind) {
    // A field that may be left out may also be sent as null, as a daily challenge without a partner is.
    case Object: return value.is_object() || (value.is_null() && rule.breach == Omit);
    // Only scalar sends values here, so the length of a real list is checked elsewhere: the upper
    // limit in admit, the lower one in close.
    case List: return value.is_array() && value.size() >= rule.least && value.size() <= rule.most;
    case Flag: return value.is_boolean();
    case Text:
        // The limits count bytes, so a UTF-8 text with accents reaches them in fewer characters.
        return value.is_string() && value.get_ref<const std::string&>().size() >= rule.least &&
               value.get_ref<const std::string&>().size() <= rule.most;
    case Id:
        // A numeric id is judged by its digits, so 12345 counts as a text of length five.
        if (value.is_number_integer() || value.is_number_unsigned())
            return printableId(value.dump(), rule);
        return value.is_string() && printableId(value.get_ref<const std::string&>(), rule);
    case Whole:
    case Number: {
        const std::optional<double> number = numberOf(value, rule.kind == Whole);
        // Both limits are themselves allowed. A text that holds a number passes too, but stays a
        // text in the reply, since only the check converts it.
        return number && std::isfinite(*number) && *number >= rule.least && *number <= rule.most;
    }
    }
    return false;
}

const char* kindName(FieldKind kind) {
    switch (kind) {
    case Object: return "an object";
    case List: return "a list";
    case Text: return "a text";
    case Whole: return "a whole number";
    case Number: return "a number";
    case Flag: return "true or false";
    case Id: return "an id";
    }
    return "";
}

/// Builds the reply from the parser's events, leaving out what its fields do not allow, and stopping at a bound.
class Builder {
public:
    using Rules = std::map<std::string, const ReplyField*, std::less<>>;

    explicit Builder(Rules rules) : rules(std::move(rules)) {}

    bool null() { return scalar(Json()); }
    bool boolean(bool value) { return scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return scalar(Json(value)); }
    bool string(std::string& value) { return scalar(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return scalar(Json()); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool key(std::string& name) {
        // Members of a value being skipped are neither counted nor stored, as no frame was opened
        // for it.
        if (skipping == 0) {
            if (++frames.back().members > kMostReplyMembers)
                return refuse("an object has more than " + std::to_string(kMostReplyMembers) + " members");
            frames.back().key = std::move(name);
        }
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        broken = true;
        return false;
    }

    /// Nothing when the reply was refused or is no object.
    std::optional<Json> result() {
        // The root is placed only when the outermost object closes, so a body that stops early
        // gives nothing. The value is moved out, so this can be asked only once.
        if (broken || refused || !root || !root->is_object())
            return std::nullopt;
        return std::move(root);
    }
    bool wasRefused() const { return refused; }
    const std::string& refusal() const { return why; }
    /// What was trimmed or left out, one entry a field.
    const std::map<std::string, std::size_t>& leftOut() const { return omitted; }

private:
    // One object or list that is still open. The key is the name whose value comes next, members
    // counts the names seen, and dropped marks a value that is read to its end but thrown away
    // when it closes.
    struct Frame {
        Json value;
        std::string path, key;
        const ReplyField* rule = nullptr;
        std::size_t members = 0;
        bool dropped = false;
    };

    /// The path of a value that comes now.
    std::string pathHere() const {
        // On the way down to the kind of an award this gives "user", "user.awards",
        // "user.awards[]" and "user.awards[].kind" in turn; the outermost object has an empty
        // path. The notation must match the table's, as ruleOf looks the result up there.
        if (frames.empty())
            return {};
        const Frame& parent = frames.back();
        if (parent.value.is_array())
            return parent.path + "[]";
        return parent.path.empty() ? parent.key : parent.path + "." + parent.key;
    }

    const ReplyField* ruleOf(const std::string& path) const {
        const auto found = rules.find(path);
        return found == rules.end() ? nullptr : found->second;
    }

    bool refuse(std::string reason) {
        // False travels up through the event method to the parser and stops it, so the first
        // reason is the one reported.
        refused = true;
        why = std::move(reason);
        return false;
    }

    void leaveOut(const std::string& path) { ++omitted[path]; }

    /// Leaves out the entry of the nearest list that holds the frame at `from`; false outside a list.
    bool dropEntryHolding(std::size_t from) {
        // A frame is a list's entry when the one below it is a list. For a bad
        // "user.awards[].kind" the stack holds the root, user, awards and the entry, so from is 3,
        // frame 2 is the list and frame 3 is marked. The search stops before index 0, since
        // nothing holds the root.
        for (std::size_t at = from; at >= 1; --at)
            if (frames[at - 1].value.is_array()) {
                frames[at].dropped = true;
                return true;
            }
        return false;
    }

    /// Takes a value that comes now and fails its field's shape, which is then not kept; false when the whole reply
    /// goes.
    bool breached(const ReplyField& rule, const std::string& path) {
        // The value is not on the stack yet, or no longer, so the last frame is what holds it.
        if (rule.breach == Refuse)
            return refuse(path + " is not " + kindName(rule.kind) + " within its limits");
        // A value that is itself a list's entry goes alone.
        if (rule.breach == DropEntry && !frames.empty() && !frames.back().value.is_array())
            dropEntryHolding(frames.size() - 1);
        // True lets the parse go on; the caller must then not place the value.
        leaveOut(path);
        return true;
    }

    /// Decides whether a value that comes now is kept. Sets skip when it is not; false ends the parse.
    bool admit(const std::string& /*path*/, bool& skip) {
        skip = false;
        if (!frames.empty() && frames.back().value.is_array()) {
            Frame& list = frames.back();
            // The entries kept count, so that entries left out make room for good ones.
            if (list.rule && list.rule->kind == List && static_cast<double>(list.value.size()) >= list.rule->most) {
                if (list.rule->breach == Refuse)
                    return refuse(list.path + " has more than " + engine::format("{0}", list.rule->most) + " entries");
                // Trim keeps the first entries and needs nothing more. A list that may not be cut
                // takes the entry around it along: 101 entries in "chapters[].l" drop that
                // chapter. The list itself is dropped when no outer list holds it.
                if (list.rule->breach == Omit ||
                    (list.rule->breach == DropEntry && !dropEntryHolding(frames.size() - 1)))
                    list.dropped = true;
                // This returns before the counting below, so surplus entries do not use up the
                // bound on values.
                leaveOut(list.path);
                skip = true;
                return true;
            }
        }
        // Lists and objects count as well as plain values, and so do values that their rule then
        // leaves out.
        if (++values > kMostReplyValues)
            return refuse("it holds more than " + std::to_string(kMostReplyValues) + " values");
        if (static_cast<int>(frames.size()) >= kDeepestReply)
            return refuse("it nests more than " + std::to_string(kDeepestReply) + " deep");
        return true;
    }

    void place(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return;
        }
        Frame& parent = frames.back();
        if (parent.value.is_array())
            parent.value.push_back(std::move(value));
        else
            parent.value[parent.key] = std::move(value);
    }

    bool scalar(Json value) {
        if (skipping > 0)
            return true;
        if (frames.empty())
            return refuse("it is not an object");
        const std::string path = pathHere();
        bool skip = false;
        if (!admit(path, skip))
            return false;
        if (skip)
            return true;
        if (const ReplyField* rule = ruleOf(path); rule && !fits(value, *rule))
            return breached(*rule, path);
        place(std::move(value));
        return true;
    }

    bool open(Json empty) {
        if (skipping > 0) {
            // Counts how deep the parse is inside the skipped value: a skipped list with one
            // object in it goes 1, 2, 1, 0, and at 0 values are judged again.
            ++skipping;
            return true;
        }
        if (frames.empty() && !empty.is_object())
            return refuse("it is not an object");
        std::string path = pathHere();
        bool skip = false;
        if (!admit(path, skip))
            return false;
        const ReplyField* rule = ruleOf(path);
        // Only the type can be judged here, as the contents are still to come. An object or list
        // can never meet a row of any other kind, hence the bare true.
        if (!skip && rule &&
            (rule->kind == List     ? !empty.is_array()
             : rule->kind == Object ? !empty.is_object()
                                    : true)) {
            if (!breached(*rule, path))
                return false;
            skip = true;
        }
        if (skip) {
            // No frame is pushed, so the matching close has to be taken by the counter and not by
            // the stack.
            skipping = 1;
            return true;
        }
        frames.push_back({std::move(empty), std::move(path), {}, rule});
        return true;
    }

    bool close() {
        if (skipping > 0) {
            --skipping;
            return true;
        }
        // Taken off the stack first, so that breached and place see the holder as the last frame,
        // just as for a plain value.
        Frame done = std::move(frames.back());
        frames.pop_back();
        // The lower limit counts kept entries, so a list whose bad entries were left out can fall
        // below it. An empty "chapters[].l", whose least is 1, drops its chapter.
        if (done.rule && done.rule->kind == List && done.value.size() < done.rule->least)
            return breached(*done.rule, done.path) || false;
        // An entry dropped for a bad field was counted under that field when it was marked, so
        // only a value held by an object adds its own path here.
        if (!done.dropped)
            place(std::move(done.value));
        else if (!frames.empty() && !frames.back().value.is_array())
            leaveOut(done.path);
        return true;
    }

    Rules rules;
    std::vector<Frame> frames;
    std::optional<Json> root;
    std::map<std::string, std::size_t> omitted;
    std::string why;
    std::size_t values = 0;
    int skipping = 0;
    bool broken = false, refused = false;
};

} // namespace

std::span<const ReplyField> replyFields() {
    return kFields;
}

std::optional<Json> gateReply(std::string_view path, std::string_view body) {
    const std::string_view route = withoutQuery(path);
    Builder::Rules rules;
    // A path can match two routes: a reply of daily challenges is held to the rows of "/api/word/"
    // too. The first row for a name is the one kept, so the table's order would decide a clash.
    // With no match the rules are empty and only the overall bounds hold.
    for (const ReplyField& field : kFields)
        if (route.starts_with(field.route))
            rules.emplace(std::string(field.field), &field);
    Builder builder(std::move(rules));
    // The last argument makes text after the object an error. The return value is not needed, as
    // the builder knows how the parse ended.
    Json::sax_parse(body, &builder, nlohmann::detail::input_format_t::json, true);
    std::optional<Json> reply = builder.result();
    if (builder.wasRefused()) {
        engine::logWarning("Refused the reply to " + std::string(route) + ": " + builder.refusal());
    } else if (!reply) {
        engine::logWarning("Refused the reply to " + std::string(route) + ": it is not a JSON object");
    } else if (!builder.leftOut().empty()) {
        std::string fields;
        // Gives, for instance, "user.awards (2), user.email (1)", in the order of the paths.
        for (const auto& [field, count] : builder.leftOut())
            fields += (fields.empty() ? "" : ", ") + field + " (" + std::to_string(count) + ")";
        engine::logWarning("Trimmed the reply to " + std::string(route) + " to its limits, leaving out " + fields);
    }
    return reply;
}

} // namespace quorvane::net
