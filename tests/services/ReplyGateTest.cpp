#include "services/net/ReplyGate.h"

#include "engine/values/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::Json;
using quorvane::net::gateReply;

namespace {

std::optional<Json> gate(std::string_view path, const std::string& body) {
    return gateReply(path, body);
}

std::string repeated(const std::string& entry, std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i)
        list += (i ? "," : "") + entry;
    return list + "]";
}

TEST(ReplyGate, ALongListKeepsItsFirstEntriesAndABadEntryGoesAlone) {
    const std::string flood = R"({"meta":{"versions":{}},"user":{"id":"p-1","awards":)" +
                              repeated(R"({"kind":"credits","amount":"1"})", 100'000) + "}}";
    const std::optional<Json> trimmed = gate("/api/users/p-1", flood);
    ASSERT_TRUE(trimmed);
    EXPECT_EQ((*trimmed)["user"]["awards"].size(), 5u);
    EXPECT_EQ((*trimmed)["user"]["id"], "p-1");

    const std::optional<Json> amounts = gate("/api/users", R"({"meta":{"versions":{}},"user":{"awards":[
        {"kind":"credits","amount":-5000}, {"kind":"credits","amount":1e20}, {"kind":"credits","amount":9223372036854775807},
        {"kind":"credits","amount":"abc"}, {"kind":"credits","amount":2.5}, {"kind":"credits","amount":"250"},
        {"kind":"no_ads"}, 7, {"kind":"credits","amount":{"n":1}}]}})");
    ASSERT_TRUE(amounts);
    EXPECT_EQ((*amounts)["user"]["awards"], Json::parse(R"([{"kind":"credits","amount":"250"},{"kind":"no_ads"}])"));
}

TEST(ReplyGate, AFieldBeyondItsShapeIsLeftOutOrRefusesTheReply) {
    struct Case {
        const char* name;
        std::string path, body;
        std::optional<Json> expected;
    };
    const std::string longId = std::string(1 << 20, '7');
    const std::vector<Case> cases = {
        {"an id of a megabyte", "/api/users", R"({"meta":{"versions":{}},"user":{"id":")" + longId + "\"}}", {}},
        {"an id with a control character", "/api/users", R"({"meta":{"versions":{}},"user":{"id":"a\nb"}})", {}},
        {"an id of blanks alone", "/api/users", R"({"meta":{"versions":{}},"user":{"id":"  "}})", {}},
        {"a number for an id", "/api/users", R"({"meta":{"versions":{}},"user":{"id":42}})",
         Json::parse(R"({"meta":{"versions":{}},"user":{"id":42}})")},
        {"a time that is text", "/api/users", R"({"meta":{"versions":{}},"srv_time":"soon","user":{}})",
         Json::parse(R"({"meta":{"versions":{}},"user":{}})")},
        {"coins beyond the range", "/api/users", R"({"meta":{"versions":{}},"user":{"credits":1e300,"level":3}})",
         Json::parse(R"({"meta":{"versions":{}},"user":{"level":3}})")},
        {"a chapter without levels goes alone", "/api/word/chapters/?w=0&c=3",
         R"({"lang":"en","chapters":[{"o":3,"l":[]},{"o":4,"l":[1]},{"o":1000,"l":[1]}]})",
         Json::parse(R"({"lang":"en","chapters":[{"o":4,"l":[1]}]})")},
        {"a language of a kilobyte", "/api/word/chapters/", R"({"lang":")" + std::string(1024, 'e') + "\"}", {}},
        {"another route's field is not checked", "/api/game_events", R"({"user":{"id":")" + longId + "\"}}",
         Json::parse(R"({"user":{"id":")" + longId + "\"}}")},
        {"a list that is an object", "/api/network_games", R"({"network_games":{"a":1},"network_promos":[]})",
         Json::parse(R"({"network_promos":[]})")},
    };
    for (const Case& next : cases)
        EXPECT_EQ(gate(next.path, next.body), next.expected) << next.name;
}

TEST(ReplyGate, AnyReplyIsBoundedInValuesNestingAndMembers) {
    std::string nested = R"({"a":[)";
    while (nested.size() < (8 << 20))
        nested += "[[[[]]]],";
    nested += "[]]}";
    std::string members = "{";
    for (int i = 0; i < 5'000; ++i)
        members += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
    members += "}";
    const std::vector<std::pair<const char*, std::string>> refused = {
        {"eight megabytes of empty arrays", nested},
        {"too deep", "{\"a\":" + std::string(40, '[') + std::string(40, ']') + "}"},
        {"too many members", members},
        {"not an object", "[1,2]"},
        {"not JSON", "{\"a\":"},
        {"nothing", ""},
    };
    for (const auto& [name, body] : refused)
        EXPECT_FALSE(gate("/anything", body)) << name;
    EXPECT_EQ(gate("/anything", "{\"a\":" + std::string(20, '[') + std::string(20, ']') + "}").value().dump().size(),
              46u);
}

} // namespace
