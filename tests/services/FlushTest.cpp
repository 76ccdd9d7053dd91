#include "services/ServicesApp.h"

#include "core/economy/GameEcon.h"
#include "core/ports/ServerPort.h"
#include "core/storage/StorageManager.h"
#include "engine/storage/Preferences.h"
#include "services/ports/ServiceHooks.h"
#include "services/server/ServerHandler.h"

using engine::Json;

namespace {

class FlushTest : public ServicesApp {
protected:
    void flush() {
        const std::size_t before = server.requests().size();
        Port<ServerPort>::get().requestDataFlush();
        ASSERT_TRUE(drive->waitUntil([&] { return server.requests().size() > before; }));
        drive->frames(3);
    }
};

TEST_F(FlushTest, TheFirstFlushCreatesThePlayerAndTheNextOnesUpdateIt) {
    playerId = "p 42/x";
    boot();
    ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p 42/x"; }));
    flush();

    const std::vector<Loopback::Request> sent = server.requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].path, "/api/users");
    EXPECT_EQ(keysOf(sent[0].body),
              (std::vector<std::string>{"versions", "device", "bucket", "device_properties", "ps_knobs"}));
    EXPECT_EQ(sent[1].method, "PUT");
    EXPECT_EQ(sent[1].path, "/api/users/p 42/x") << "the server's id is one segment of the path";
    EXPECT_EQ(keysOf(sent[1].body), (std::vector<std::string>{"versions", "device", "user", "bucket",
                                                              "device_properties", "ps_knobs", "_method"}));
    const Json put = *engine::parseJson(sent[1].body);
    EXPECT_EQ(put["user"]["deviceId"], App::Player()->uuid);
    EXPECT_EQ(put["device"], App::Player()->uuid);
    EXPECT_EQ(put["_method"], "PUT");
}

TEST_F(FlushTest, ABaseAddressWithAPathStillKeepsTheNewPlayersId) {
    boot("/game");
    ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p-42"; }));
    flush();
    flush();
    const std::vector<Loopback::Request> sent = server.requests();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].path, "/game/api/users");
    EXPECT_EQ(sent[1].path, "/game/api/users/p-42");
    EXPECT_EQ(sent[2].method, "PUT");
}

TEST_F(FlushTest, AnImmediateFlushOfANewPlayerKeepsTheIdItGets) {
    bool serverDown = true;
    server.setScript(
        [&](const Loopback::Request& request) { return serverDown ? Loopback::Reply{500} : play(request); });
    boot();
    ASSERT_TRUE(drive->waitUntil([&] { return server.requests().size() == 1; }));
    drive->frames(3);
    EXPECT_EQ(App::Player()->id, Player::kNoServerId);

    serverDown = false;
    ServerHandler::Instance()->RequestDataFlush(true, false);
    ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p-42"; }));
    EXPECT_EQ(engine::parseJson(server.requests().back().body).value()["no_update"], true);
    flush();
    EXPECT_EQ(server.requests().back().method, "PUT");
}

TEST_F(FlushTest, AKnobChangesTheHintPriceAndSurvivesAnOfflineRestart) {
    boot();
    ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p-42"; }));
    Json gameplay = App::Storage()->getKnobs()->getWordGameplayKnobs()->getData();
    ASSERT_TRUE(gameplay.is_object());
    const engine::Decimal price = GameEcon::HintCost() + 13;
    gameplay["hint_cost"] = price.toInt();
    extra = {{"data", {{"knobs", {{"word_gameplay", gameplay}}}}}};
    flush();
    EXPECT_EQ(GameEcon::HintCost(), price);

    restart();
    server.setScript([](const Loopback::Request&) { return Loopback::Reply{503}; });
    serviceHooks->reachable = [] { return false; };
    boot();
    drive->frames(10);
    EXPECT_EQ(GameEcon::HintCost(), price);
    EXPECT_EQ(App::Player()->id, "p-42");
}

TEST_F(FlushTest, ABadReplyChangesNoSavedData) {
    boot();
    ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p-42"; }));
    drive->frames(3);
    const engine::Decimal coins = App::Player()->credits();
    const std::vector<std::string> replies = {
        "",
        "not json",
        std::string(10'000, '{'),
        R"({"meta":{"versions":[]},"user":{"id":7,"awards":"all","notices":{"msg":1}},"srv_time":"soon"})",
        R"({"meta":{"versions":{}},"user":[1,2],"data":{"knobs":"none"},"srv_time":{"a":1}})",
        R"({"meta":{"versions":{}},"user":{"awards":[{"kind":"credits","amount":"lots"},{"kind":3},7]}})",
        "{\"meta\":{\"versions\":{}},\"pad\":\"" + std::string(50 << 20, ' ') + "\"}",
    };
    for (const std::string& reply : replies) {
        server.setScript([&](const Loopback::Request&) { return Loopback::Reply{200, reply}; });
        flush();
        EXPECT_EQ(App::Player()->id, "p-42") << reply.substr(0, 80);
        EXPECT_EQ(App::Player()->credits(), coins) << reply.substr(0, 80);
    }
    server.setScript([this](const Loopback::Request& request) { return play(request); });
    flush();
    EXPECT_EQ(server.requests().back().method, "PUT") << "a flush is still sent after the bad replies";
}

TEST_F(FlushTest, AnAwardThatNoPopupShowsIsPaidAndBlocksNoOther) {
    serviceHooks->showsAward = [](const std::string& kind) { return kind == "credits"; };
    boot();
    ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p-42"; }));
    drive->frames(3);
    const engine::Decimal coins = App::Player()->credits();

    extra = {
        {"user",
         {{"id", "p-42"}, {"awards", {{{"kind", "vault"}, {"amount", "3"}}, {{"kind", "credits"}, {"amount", 250}}}}}}};
    flush();
    std::vector<Award> waiting = ServerHandler::Awards();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].kind, "credits");

    ServerHandler::Instance()->CashOutAward(waiting[0].id);
    EXPECT_EQ(App::Player()->credits(), coins + 250);
    EXPECT_TRUE(ServerHandler::Awards().empty());
    EXPECT_EQ(engine::prefs().getString(ServerHandler::awardKey), "[]");
}

} // namespace

class HostileFlushTest : public FlushTest {
protected:
    void SetUp() override {
        serviceHooks->showsAward = [](const std::string& kind) { return kind == "credits"; };
        boot();
        ASSERT_TRUE(drive->waitUntil([&] { return App::Player()->id == "p-42"; }));
        drive->frames(3);
        coins = App::Player()->credits();
    }
    void flushWithUser(Json user) {
        user["id"] = "p-42";
        extra = {{"user", std::move(user)}};
        flush();
    }
    static Json flood(const Json& entry, int count) { return Json::array() = std::vector<Json>(count, entry); }

    engine::Decimal coins;
};

TEST_F(HostileFlushTest, AFloodOfAwardsLeavesAFewToCollect) {
    flushWithUser({{"awards", flood({{"kind", "credits"}, {"amount", "1"}}, 100'000)}});
    flushWithUser({{"awards", flood({{"kind", "credits"}, {"amount", "2"}}, 3)}});
    std::vector<Award> waiting = ServerHandler::Awards();
    ASSERT_EQ(waiting.size(), 5u);
    EXPECT_LT(engine::prefs().getString(ServerHandler::awardKey).size(), 500u);
    for (const Award& award : waiting)
        ServerHandler::Instance()->CashOutAward(award.id);
    EXPECT_EQ(App::Player()->credits(), coins + 5);
    EXPECT_TRUE(ServerHandler::Awards().empty());

    // A list that was saved whole before the gate is read as far as a capped one.
    Json saved = Json::array();
    for (int i = 0; i < 100'000; ++i)
        saved.push_back({{"id", std::to_string(i)}, {"amount", "1"}, {"kind", "credits"}});
    engine::prefs().setString(ServerHandler::awardKey, engine::writeJson(saved));
    drive->frames(1);
    extra = Json::object();
    restart();
    serviceHooks->showsAward = [](const std::string& kind) { return kind == "credits"; };
    boot();
    drive->frames(3);
    waiting = ServerHandler::Awards();
    ASSERT_EQ(waiting.size(), 5u);
    EXPECT_EQ(waiting[4].amount, 1);
    EXPECT_LT(engine::prefs().getString(ServerHandler::awardKey).size(), 500u);
}

TEST_F(HostileFlushTest, OnlyWholeAmountsWithinTheCapArePaid) {
    const Json refused = {-5000, 0, 1e20, 9'223'372'036'854'775'807LL, "abc", 2.5, "1e3", 100'001, nullptr};
    for (const Json& amount : refused) {
        flushWithUser({{"awards", Json::array({{{"kind", "credits"}, {"amount", amount}}})}});
        EXPECT_TRUE(ServerHandler::Awards().empty()) << amount.dump();
    }
    flushWithUser({{"awards", Json::array({{{"kind", "credits"}, {"amount", "250"}}})}});
    ASSERT_EQ(ServerHandler::Awards().size(), 1u);
    ServerHandler::Instance()->CashOutAward(ServerHandler::Awards()[0].id);
    EXPECT_EQ(App::Player()->credits(), coins + 250);
}

TEST_F(HostileFlushTest, AFloodOfNoticesKeepsAFewAndEachOnce) {
    Json notices = Json::array();
    for (int i = 0; i < 50'000; ++i)
        notices.push_back({{"msg", "Notice " + std::to_string(i % 3)}, {"ack", "OK"}});
    flushWithUser({{"notices", notices}});
    flushWithUser({{"notices", notices}});
    const std::vector<MessageParams>& kept = ServerHandler::Instance()->ParsedMessages();
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[2].Message, "Notice 2");
    EXPECT_EQ(engine::parseJson(engine::prefs().getString(ServerHandler::missed_msgs_key)).value().size(), 3u);

    Json many = Json::array();
    for (int i = 0; i < 50'000; ++i)
        many.push_back({{"msg", "Notice " + std::to_string(i)}});
    flushWithUser({{"notices", many}});
    EXPECT_EQ(ServerHandler::Instance()->ParsedMessages().size(), 10u);
}

TEST_F(HostileFlushTest, AnIdBeyondItsFormatIsRefusedAndThePlayerKeepsSyncing) {
    playerId = std::string(1 << 20, 'x');
    extra = Json::object();
    flush();
    EXPECT_EQ(App::Player()->id, "p-42");
    flush();
    EXPECT_EQ(server.requests().back().path, "/api/users/p-42");
}

TEST_F(FlushTest, ANewPlayerIsNotMadeWithAnIdBeyondItsFormat) {
    playerId = std::string(1 << 20, 'x');
    boot();
    ASSERT_TRUE(drive->waitUntil([&] { return server.requests().size() == 1; }));
    drive->frames(3);
    EXPECT_EQ(App::Player()->id, Player::kNoServerId);
    playerId = "p-43";
    flush();
    EXPECT_EQ(server.requests().back().method, "POST");
    EXPECT_EQ(App::Player()->id, "p-43");
}
