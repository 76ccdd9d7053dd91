/*
 * Tests the sweepstakes client from its text helpers up to whole sessions. The first tests fix the
 * exact text that is signed, the signature's form and the settings the constructor accepts. The
 * fixture then connects a real client to SignedServer, which works out each signature itself, so
 * both sides must agree byte for byte. Calls are answered while frames run, so each operation goes
 * through call(), which drives the engine until the callback comes. Apart from the shipped
 * settings, all clients here share one key and secret.
 */
#include "engagement/SignedServer.h"
#include "engagement/sweepstakes/SweepstakesSDK.h"
#include "engagement/sweepstakes/SweepstakesText.h"
#include "support/EngineTest.h"

#include <nlohmann/json.hpp>

using engine::Json;
using namespace quorvane::sweepstakes;

namespace {

// Both have 32 characters, enough for the constructor, which refuses the shorter ones tried
// further down.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";

TEST(CompactJson, WritesTheSignedTextAsTheServiceReadsIt) {
    struct Case {
        Json value;
        std::string text;
    };
    // Keys keep their order, b before a, since sorting them would change the signed bytes. A whole
    // number loses its fraction, so 1.0 is written as 1. Quotes, backslashes and the five common
    // control characters are escaped, while accented letters, the slash and the bell character go
    // out as they are.
    const std::vector<Case> cases{
        {Json::parse(R"({"b":1,"a":[true,null,"x"]})"), R"({"b":1,"a":[true,null,"x"]})"},
        {Json(1.0), "1"},
        {Json(-3), "-3"},
        {Json(2.5), "2.5"},
        {Json("quote\" back\\ \b\f\n\r\t"), R"("quote\" back\\ \b\f\n\r\t")"},
        {Json("caf\xc3\xa9 \xe2\x9c\x93"), "\"caf\xc3\xa9 \xe2\x9c\x93\""},
        {Json(std::string("bell\x07/slash")), std::string("\"bell\x07/slash\"")},
        {Json::object(), "{}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(compactJson(c.value), c.text) << c.value.dump();
    // The library's own text differs on numbers and control characters, so it cannot be the one signed.
    EXPECT_NE(Json(1.0).dump(), compactJson(Json(1.0)));
}

TEST(SweepstakesSecurity, SignsOverTheReversedParametersTwiceAroundThePayloadDigest) {
    // "abc" reversed followed by "de" reversed. This text stands on both sides of the payload
    // digest, and a call without a payload uses the digest of the word "empty".
    const std::string r = "cbaed";
    EXPECT_EQ(Security::Sign({"abc", "de"}, nullptr), HashUtil::SHA512(r + HashUtil::SHA512("empty") + r));
    const Json payload = {{"count", 1}};
    EXPECT_EQ(Security::Sign({"abc", "de"}, &payload), HashUtil::SHA512(r + HashUtil::SHA512(R"({"count":1})") + r));
    // Every parameter and the payload count.
    const std::string base = Security::Sign({kKey, kSecret, "1", "id", "100", "5"}, &payload);
    // Lengthens one parameter at a time, for example "100" to "1000", and expects a different
    // signature each time. A parameter left out of the signed text would show up under its index.
    for (int i = 0; i < 6; ++i) {
        std::vector<std::string> changed{kKey, kSecret, "1", "id", "100", "5"};
        changed[i] += "0";
        EXPECT_NE(Security::Sign(changed, &payload), base) << i;
    }
    const Json other = {{"count", 2}};
    EXPECT_NE(Security::Sign({kKey, kSecret, "1", "id", "100", "5"}, &other), base);
    // SHA-512 gives 64 bytes, written as two hex digits each.
    EXPECT_EQ(base.size(), 128u);
    // Reversal goes by character, not by byte: the two bytes of the accented letter keep their
    // order. The expected text is split in two literals because "ba" directly after \xa9 would be
    // read as more hex digits.
    EXPECT_EQ(StringUtil::ReverseString("ab\xc3\xa9"), "\xc3\xa9"
                                                       "ba");
}

TEST(SweepstakesSecurity, IdsAreShortHexAndSeedsInRange) {
    std::set<std::string> ids;
    for (int i = 0; i < 200; ++i) {
        const std::string id = Security::RequestId();
        EXPECT_TRUE(id.size() == 13 || id.size() == 14) << id;
        EXPECT_TRUE(std::ranges::all_of(id, [](char c) { return std::isxdigit(c) && !std::isupper(c); })) << id;
        ids.insert(id);
        const int seed = Security::Seed();
        EXPECT_GE(seed, 1);
        EXPECT_LT(seed, 99999999);
    }
    // Leaves room for a few repeats among the 200 instead of demanding that all differ.
    EXPECT_GT(ids.size(), 190u);
}

TEST(SweepstakesUtil, TextFunctions) {
    EXPECT_TRUE(StringUtil::IsJson("  {\"a\":1} "));
    EXPECT_FALSE(StringUtil::IsJson("{]"));
    // An empty text passes, so a caller that needs at least one digit has to test for that
    // separately.
    EXPECT_TRUE(StringUtil::IsDigitsOnly(""));
    EXPECT_FALSE(StringUtil::IsDigitsOnly("12a"));
    EXPECT_EQ(StringUtil::ToCamelCase("sweep-stakes_client"), "sweepStakesClient");
    EXPECT_EQ(StringUtil::ToCamelCase("sweep-stakes", true), "SweepStakes");
    // A run of capitals counts as one word: SDK becomes "sdk", not "s-d-k".
    EXPECT_EQ(StringUtil::ToDashed("SweepStakesSDK"), "sweep-stakes-sdk");
    EXPECT_EQ(StringUtil::ToUnderscore("apiKey value"), "api_key_value");
    EXPECT_THROW(HashUtil::SHA512File("/nonexistent/file"), std::invalid_argument);
}

TEST(SweepstakesSettingsCheck, RefusesShortKeysAndPlainAddressesWithoutShowingThem) {
    struct Case {
        std::string url, key, secret, setting;
    };
    const std::vector<Case> cases{
        {"https://prizes.example.com", "short-key-value", kSecret, "apiKey"},
        {"https://prizes.example.com", kKey, "short-secret-value", "apiSecret"},
        {"http://prizes.example.com:20080", kKey, kSecret, "serverUrl"},
        {"ftp://prizes.example.com", kKey, kSecret, "serverUrl"},
    };
    // Each row has one bad setting. The message must name that setting but contain neither the key
    // nor the secret, because such a message can end up in a log.
    for (const Case& c : cases) {
        try {
            SweepstakesSDK sdk(c.url, "1.0", c.key, c.secret, 1);
            // Reached only when the constructor did not throw.
            ADD_FAILURE() << c.url << " was taken";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.setting), std::string::npos) << message;
            EXPECT_EQ(message.find(c.key), std::string::npos);
            EXPECT_EQ(message.find(c.secret), std::string::npos);
        }
    }
    // Plain http is accepted for the loopback address, whereas the same scheme with a host name is
    // refused above.
    EXPECT_NO_THROW(SweepstakesSDK("http://127.0.0.1:8080", "1.0", kKey, kSecret, 1));
}

TEST(SweepstakesSettingsCheck, TheShippedSettingsMakeAClient) {
    // Comes before load(), which needs the program's resources to be mounted.
    engine::mountProgramResources();
    const SweepstakesSettings settings = SweepstakesSettings::load();
    EXPECT_TRUE(settings.serverUrl.starts_with("https://"));
    EXPECT_NO_THROW(SweepstakesSDK(settings.serverUrl, "1.0", settings.apiKey, settings.apiSecret, 1));
}

/// The client against the in-process service.
class SweepstakesPlay : public EngineTest {
protected:
    // The server already exists here, as members are built before the constructor's body runs. The
    // transport is installed before the client is made, so the address given is not contacted over
    // a network.
    SweepstakesPlay() {
        engine::setHttpTransport(server.transport());
        sdk.emplace("https://prizes.example.com", "3.1", kKey, kSecret, 1);
    }

    /// Runs one call and waits for its answer.
    std::optional<std::pair<std::string, Json>> call(const std::function<void(SweepstakesSDK::Callback)>& operation) {
        // Gives up after 200 frames and returns nothing. An operation that never calls back
        // therefore fails the caller's ASSERT_TRUE instead of hanging the test.
        std::optional<std::pair<std::string, Json>> answer;
        operation([&answer](const std::string& endpoint, const Json& payload) { answer.emplace(endpoint, payload); });
        for (int i = 0; i < 200 && !answer; ++i)
            drive->frames(1);
        return answer;
    }

    // Needs at least one request to have reached the server. A body that cannot be parsed gives a
    // null value.
    Json lastBody() { return engine::parseJson(server.bodies().back()).value_or(Json()); }

    // Declared before the client so that it is destroyed after it, since members go in reverse
    // order.
    SignedServer server{kKey, kSecret, 1};
    std::optional<SweepstakesSDK> sdk;
};

TEST_F(SweepstakesPlay, ASessionRunsSignedFromInitializeToTerminate) {
    // Without a session the ping is answered by the client itself, with an empty payload.
    const auto before = call([&](auto done) { sdk->Ping(done); });
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->second.empty());
    EXPECT_TRUE(server.seen().empty()) << "nothing is sent before a session";

    const auto opened = call([&](auto done) { sdk->Initialize(done); });
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->first, "initialize");
    Json body = lastBody();
    // No device hash is known yet, so the first request names only the kind of device. Later
    // requests send the hash and session that this reply brings.
    EXPECT_EQ(body["request"]["device"], Json({{"type", SweepstakesSDK::kBrowser}}));
    EXPECT_FALSE(body["request"].contains("session"));
    EXPECT_EQ(body["payload"]["api"]["key"], kKey);
    EXPECT_TRUE(sdk->Initialized());
    EXPECT_EQ(sdk->DeviceHash(), "device-hash-1");
    EXPECT_EQ(sdk->ApplicationName(), "Word Prizes");
    ASSERT_EQ(sdk->Distributions().size(), 2u);
    // The service sent 10.125, which a double holds exactly, so the tie is real and goes to the
    // even cent, 10.12 rather than 10.13.
    EXPECT_DOUBLE_EQ(sdk->Distributions()[0].Value, 10.12) << "cents round half to even";
    // Sent as the text "3". The second prize has no frequency at all and reads 1.
    EXPECT_EQ(sdk->Distributions()[0].Frequency, 3);
    EXPECT_EQ(sdk->Distributions()[1].Value, 0) << "only cash has a value";
    EXPECT_EQ(sdk->Distributions()[1].Frequency, 1);
    EXPECT_DOUBLE_EQ(sdk->Balance(), 12.5);
    EXPECT_EQ(sdk->Entries(), 7);
    EXPECT_EQ(sdk->LastEntries(), 3);

    ASSERT_TRUE(call([&](auto done) { sdk->Ping(done); }));
    body = lastBody();
    EXPECT_FALSE(body.contains("payload")) << "a ping has no payload and is signed over \"empty\"";
    EXPECT_EQ(body["request"]["device"], Json({{"hash", "device-hash-1"}}));
    EXPECT_EQ(body["request"]["session"], "session-42");

    ASSERT_TRUE(call([&](auto done) { sdk->Redeem(2, done); }));
    ASSERT_TRUE(call([&](auto done) { sdk->Perform("spin", Json::array({"a", 1}), done); }));
    // The quote, line break and accented letter take the signing rules for special characters
    // through a real request.
    ASSERT_TRUE(call([&](auto done) { sdk->Log({"line \"one\"\n", "caf\xc3\xa9"}, done); }));
    ASSERT_TRUE(call([&](auto done) { sdk->Terminate(done); }));
    EXPECT_FALSE(sdk->Initialized());

    for (const SignedServer::Seen& seen : server.seen())
        EXPECT_TRUE(seen.accepted) << seen.endpoint << ": " << seen.refusal;
    // Initialize, ping, redeem, perform, log and terminate; the ping before the session is not
    // among them.
    EXPECT_EQ(server.seen().size(), 6u);
    // The body's payload is, byte for byte, the text that was signed.
    for (const std::string& raw : server.bodies()) {
        // Parsing the body and writing the payload again must give the very text found in the raw
        // body. This fails if the key order or the form of a number changes on the way.
        const Json json = engine::parseJson(raw).value_or(Json());
        EXPECT_EQ(*SignedServer::payloadText(raw), json.contains("payload") ? compactJson(json["payload"]) : "empty");
    }
    // The initialize body does carry the key, so logging a request body would be caught here.
    for (const std::string& line : log.lines) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    }
}

TEST_F(SweepstakesPlay, TheServerRefusesATamperedBodyAStaleTimeAndARepeatedId) {
    ASSERT_TRUE(call([&](auto done) { sdk->Initialize(done); }));
    ASSERT_TRUE(call([&](auto done) { sdk->Redeem(1, done); }));
    const std::string good = server.bodies().back();

    std::string tampered = good;
    // Swaps nine characters for nine and leaves the old signature in place. The id was already
    // used by the good request, but the signature is checked first, so that is the reason
    // reported.
    tampered.replace(tampered.find("\"count\":1"), 9, "\"count\":9");
    EXPECT_EQ(server.answer({.method = "POST", .url = "https://prizes.example.com/v1/redeem", .body = tampered}).status,
              403);
    EXPECT_EQ(server.seen().back().refusal, "wrong signature");

    // The untouched body still has a valid signature and a fresh time, so only its id, stored when
    // the client first sent it, gives it away.
    EXPECT_EQ(server.answer({.method = "POST", .url = "https://prizes.example.com/v1/redeem", .body = good}).status,
              403);
    EXPECT_EQ(server.seen().back().refusal, "repeated id");

    // Puts the server's clock 400 seconds ahead, beyond the 300 it allows.
    server.skew = 400;
    bool answered = false;
    // Sent without call(), because here no callback is expected and the flag has to stay false.
    sdk->Redeem(1, [&](const std::string&, const Json&) { answered = true; });
    drive->wait(1);
    EXPECT_EQ(server.seen().back().refusal, "stale time");
    EXPECT_FALSE(answered) << "a refused request disables the client and calls nobody back";
    EXPECT_TRUE(sdk->Disabled());
    EXPECT_TRUE(log.saw("Sweepstakes is disabled"));

    server.skew = 0;
    // A disabled client still sends its ping, and that is how it gets the reply that enables it.
    ASSERT_TRUE(call([&](auto done) { sdk->Ping(done); }));
    EXPECT_FALSE(sdk->Disabled()) << "a later good reply enables it again";
}

TEST_F(SweepstakesPlay, APayoutCarriesTheWholePhoneNumberAsText) {
    ASSERT_TRUE(call([&](auto done) { sdk->Initialize(done); }));
    ASSERT_TRUE(call([&](auto done) {
        sdk->Payout("ann@example.com", "Ann", "Lee", "1 Main St", "Springfield", "IL", "62701", "5551234567",
                    "1990-01-01", "paypal", done);
    }));
    const Json payload = lastBody()["payload"];
    // 5551234567 is above 2147483647, the largest 32-bit signed integer, so as such a number it
    // would not survive; as text it keeps all its digits.
    EXPECT_EQ(payload["phone"], "5551234567");
    std::vector<std::string> keys;
    for (const auto& [key, value] : payload.items())
        keys.push_back(key);
    // Compared as a list, so the order counts as well as the names. addressTwo is present although
    // the call passes no value for it.
    EXPECT_EQ(keys, (std::vector<std::string>{"email", "firstName", "lastName", "addressOne", "addressTwo", "city",
                                              "state", "zip", "phone", "birthdate", "method"}));
    EXPECT_TRUE(server.seen().back().accepted);

    // The count is taken before the bad call. The client refuses it locally yet still calls back,
    // with an empty payload, so a waiting caller is not left hanging.
    const std::size_t sent = server.seen().size();
    const auto refused = call([&](auto done) {
        sdk->Payout("ann@example.com", "Ann", "Lee", "1 Main St", "Springfield", "IL", "62701", "555-12; drop",
                    "1990-01-01", "paypal", done);
    });
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->second.empty());
    EXPECT_EQ(server.seen().size(), sent) << "a phone that is not a number is not sent";
}

} // namespace
