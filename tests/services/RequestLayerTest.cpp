/*
 * Drives a JsonApiRequester against a Loopback server and checks both what goes out and what the
 * callbacks receive. A test scripts the server's replies, asks for requests with record() as the
 * callback, and runs the engine through answered() until enough of them have come back. The
 * answers vector is the state they share, and its order is the order in which the callbacks ran.
 * The QueryForm test at the end needs neither server nor engine and looks at the query text alone.
 */
#include "services/Loopback.h"
#include "support/EngineTest.h"

#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "services/net/JsonApiRequester.h"
#include "services/net/Query.h"
#include "services/server/ServerHandler.h"

#include <nlohmann/json.hpp>

using engine::Json;
using quorvane::net::JsonApiRequester;

namespace {

/// A second of the layer's time-outs lasts a tenth of one here, so that the hanging server costs the tests little.
void quickTimeouts() {
    // The request arrives const, so the shorter time-out goes into a copy. The stop token is
    // handed on as it came, so that a cancelled request is still cancelled in the real transport.
    engine::setHttpTransport([](const engine::HttpRequest& request, std::stop_token stop) {
        engine::HttpRequest quick = request;
        quick.timeoutSeconds = request.timeoutSeconds / 10;
        return engine::networkTransport(quick, stop);
    });
}

class RequestLayerTest : public EngineTest {
protected:
    RequestLayerTest() { quickTimeouts(); }

    /// What each callback was given, in order.
    struct Answer {
        std::string url;
        Json reply;
    };

    quorvane::net::ReplyHandler record() {
        return [this](const std::string& url, const Json& reply) { answers.push_back({url, reply}); };
    }
    // More answers than asked for also pass, so a test that forbids an extra callback has to check
    // the size itself.
    bool answered(std::size_t count) {
        return drive->waitUntil([&] { return answers.size() >= count; });
    }

    Loopback server;
    // Members are built in the order they are declared, so server has to stand above this line for
    // its url() to be read here. The lambda names the requester that is still being built, and so
    // may run only after construction.
    JsonApiRequester requester{server.url(), [this] { requester.Dequeue(); }, false};
    std::vector<Answer> answers;
};

TEST_F(RequestLayerTest, SendsOneRequestAtATimeInOrderWithTheBodyAsItWasWhenAsked) {
    Json body = {{"coins", 5}};
    // Instead of the reply, this callback stores how many requests the server has seen by then. A
    // 1 proves that the PUT had not left while the callback of the POST was running.
    requester.DoPost("/first", body, [&](const std::string&, const Json&) {
        answers.push_back({"first", server.requests().size()});
    });
    // The first request may still be waiting at this point. It has to send 5 all the same, so the
    // body must be fixed at the moment of the call and not when its turn comes.
    body["coins"] = 6;
    requester.DoPut("/second", body, record());
    ASSERT_TRUE(answered(2));

    EXPECT_EQ(answers[0].reply, 1) << "the second request went out before the first one's callback";
    EXPECT_EQ(answers[1].url, server.url() + "/second");
    const std::vector<Loopback::Request> sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(engine::parseJson(sent[0].body), Json({{"coins", 5}}));
    EXPECT_EQ(engine::parseJson(sent[1].body), Json({{"coins", 6}}));
    EXPECT_EQ(sent[1].method, "PUT");
    EXPECT_EQ(sent[0].contentType, "application/json; charset=utf-8");
    EXPECT_FALSE(requester.executing);
}

TEST_F(RequestLayerTest, AnythingButAnObjectReachesTheCallbackAsNoReply) {
    struct Case {
        const char* name;
        Loopback::Reply reply;
    };
    // The brackets are balanced, so the text is well formed. It must end as no reply like the
    // short array, without the depth bringing the parser down.
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // 50 << 20 is 52,428,800 characters inside a well-formed object, so only its size can be the
    // reason to turn it down.
    const std::string huge = "{\"a\":\"" + std::string(50 << 20, 'x') + "\"}";
    const std::vector<Case> cases = {
        {"an error status", {500, R"({"a":1})"}},
        {"an array", {200, "[]"}},
        {"a bare value", {200, "true"}},
        {"garbage", {200, "{\"a\":"}},
        {"deep nesting", {200, deep}},
        {"fifty megabytes", {200, huge}},
    };
    for (const Case& next : cases) {
        // The script refers to next by reference. The wait for the answer keeps the loop from
        // moving on before the reply has been used, and the following round installs a new script.
        server.setScript([&](const Loopback::Request&) { return next.reply; });
        answers.clear();
        requester.DoGet("/bad", record());
        ASSERT_TRUE(answered(1)) << next.name;
        EXPECT_TRUE(answers[0].reply.is_null()) << next.name;
    }
    // After six failures in a row, a good object still has to come through, which shows that a bad
    // reply does not leave the queue stuck.
    server.setScript([](const Loopback::Request&) { return Loopback::Reply{200, R"({"ok":true})"}; });
    answers.clear();
    requester.DoGet("/good", record());
    ASSERT_TRUE(answered(1));
    EXPECT_EQ(answers[0].reply, Json({{"ok", true}}));
}

TEST_F(RequestLayerTest, AServerThatHangsFailsTheRequestAndTheQueueGoesOn) {
    server.setScript(
        [](const Loopback::Request& request) { return Loopback::Reply{.hang = request.path == "/hangs"}; });
    // The time-out of 1 is cut to a tenth by the transport above, so the wait for the hanging
    // server stays short.
    requester.DoPost("/hangs", Json::object(), record(), 1);
    requester.DoPost("/next", Json::object(), record());
    ASSERT_TRUE(answered(2));
    EXPECT_TRUE(answers[0].reply.is_null());
    // A Loopback::Reply with only hang given answers with an empty object, so this is a real reply
    // and not the null of a failure.
    EXPECT_EQ(answers[1].reply, Json::object());
}

TEST_F(RequestLayerTest, AnImmediateRequestPassesTheQueueAndNeverCallsBack) {
    server.setScript([](const Loopback::Request& request) { return Loopback::Reply{.hang = request.path == "/slow"}; });
    requester.DoPost("/slow", Json::object(), record(), 1);
    // These frames let /slow reach the server first, which makes /now the entry at index 1 below.
    drive->frames(2);
    // The last argument is what marks the request as immediate. The callback is passed only to
    // show that it is not used.
    requester.DoPost("/now", Json::object(), record(), 10, true, true);
    ASSERT_TRUE(drive->waitUntil([&] { return server.requests().size() == 2; }));
    EXPECT_EQ(server.requests()[1].path, "/now");
    ASSERT_TRUE(answered(1));
    // The wait above ends with the first answer, so ten more frames give a stray callback from
    // /now the chance to show up.
    drive->frames(10);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].url, server.url() + "/slow");
}

TEST_F(RequestLayerTest, ASceneChangeDropsOnlyTheRequestsThatMayBeDropped) {
    engine::registerScene(7, "Elsewhere", [](engine::Node&) {});
    server.setScript(
        [](const Loopback::Request& request) { return Loopback::Reply{.hang = request.path != "/after"}; });
    // Off around the scene change, so that the frames pass while /droppable is still hanging, and
    // on again before the wait for the answers.
    drive->waitsForJobs = false;
    int dropped = 0;
    // The argument after the time-out says whether a scene change may drop the request. Both
    // requests raise the same counter, so the addresses of the answers have to tell which one was
    // dropped.
    requester.DoPost("/droppable", Json::object(), record(), 2, true, false, [&] { ++dropped; });
    requester.DoPost("/kept", Json::object(), record(), 2, false, false, [&] { ++dropped; });
    requester.DoPost("/after", Json::object(), record());
    drive->frames(2);
    engine::loadScene(7);
    drive->frames(1);
    drive->waitsForJobs = true;
    ASSERT_TRUE(answered(2));
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(answers[0].url, server.url() + "/kept");
    // /kept outlives the scene change but still hangs until its time-out, so its callback gets
    // null.
    EXPECT_TRUE(answers[0].reply.is_null());
    EXPECT_EQ(answers[1].url, server.url() + "/after");
}

TEST_F(RequestLayerTest, NothingGoesOutOnceTheServerForbidsIt) {
    // The flag in this reply closes the traffic. The request below then ends in its dropped
    // callback, not in record(), and must leave executing false.
    ServerHandler::Instance()->OnRequestResponse(server.url() + "/api/users", {{"no_server_data", true}});
    bool dropped = false;
    requester.DoPost("/api/users", Json::object(), record(), 10, true, false, [&] { dropped = true; });
    drive->frames(5);
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(requester.executing);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(answers.empty());
}

TEST_F(RequestLayerTest, QueryValuesKeepTheirOwnAmpersandsSlashesAndBlanks) {
    // The value of q holds the characters that would cut a query apart if they were sent as they
    // are. An array travels as its JSON text and true as "True" with a capital.
    requester.DoGet("/api/word/chapters/", record(), true, false,
                    Json{{"w", 0}, {"lang", "es la"}, {"q", "a&b=c/d?e#f+g"}, {"ids", {1, 2}}, {"on", true}});
    ASSERT_TRUE(answered(1));
    const httplib::Params params = server.requests().at(0).params;
    const auto value = [&](const char* key) { return params.count(key) ? params.find(key)->second : "(none)"; };
    EXPECT_EQ(value("w"), "0");
    EXPECT_EQ(value("lang"), "es la");
    EXPECT_EQ(value("q"), "a&b=c/d?e#f+g");
    EXPECT_EQ(value("ids"), "[1,2]");
    EXPECT_EQ(value("on"), "True");
    // An ampersand that was not escaped would split q and raise this count above five.
    EXPECT_EQ(params.size(), 5u);
}

TEST(QueryForm, KeepsTheWireFormOfPlainValues) {
    // The keys keep the order in which they were written, w before c, so this text depends on Json
    // not sorting its members. Brackets and commas stay unescaped, and an empty object still
    // leaves the question mark.
    EXPECT_EQ(quorvane::net::withQuery("/p", Json{{"w", 0}, {"c", 7}, {"lang", "es la"}}), "/p?w=0&c=7&lang=es+la");
    EXPECT_EQ(quorvane::net::withQuery("/p", Json{{"ids", {1, 2}}}), "/p?ids=[1,2]");
    EXPECT_EQ(quorvane::net::withQuery("/p", Json::object()), "/p?");
}

} // namespace
