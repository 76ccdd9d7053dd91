/*
 * Talks to the sweepstakes service: signs JSON requests, posts them one at a time and keeps what
 * the replies say about session, prizes, balance and entries. The endpoint methods hand their
 * payload to DoPost(), which signs and queues it; sendNext() posts the front of the queue, and
 * OnSweepstakesResponse() parses the reply, updates the state and calls the caller back.
 * Initialize() has to come first, because its reply brings the session that the other calls
 * require. A reply that is missing or says "disable" ends before any state but the enabled flag
 * changes and before the callback.
 */
#include "engagement/sweepstakes/SweepstakesSDK.h"

#include "engagement/sweepstakes/SweepstakesText.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/net/ReplyGate.h"
#include "services/server/ServerHandler.h"

#include <cfenv>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>

using engine::Json;

namespace quorvane::sweepstakes {
namespace {

double roundCents(double value) {
    // Ties to even, as the service counts.
    return std::nearbyint(value * 100) / 100;
}

// Names match whole or up to a colon, so a host that merely begins with "localhost", such as
// "localhost.example", is not taken for loopback.
bool isLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host.starts_with("127.0.0.1:") ||
           host.starts_with("localhost:");
}

/// A phone number as the player typed it: digits, a leading "+" allowed, at most 15 digits.
bool isPhone(const std::string& text) {
    // Only one plus is removed and it does not count towards the 15. A lone "+" leaves nothing and
    // is refused.
    const std::string digits = text.starts_with('+') ? text.substr(1) : text;
    return !digits.empty() && digits.size() <= 15 && StringUtil::IsDigitsOnly(digits);
}

// Removes every occurrence of what, which must not be empty or the loop would never end. Each
// search starts again from the front, so a match formed by a removal goes too: taking "an-" out of
// "aan-n-5" leaves "an-5" and then "5".
std::string replaceAll(std::string text, const std::string& what) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
    return text;
}

} // namespace

// Missing or unreadable data gives empty strings instead of an error here; the client's
// constructor then refuses them by their length.
SweepstakesSettings SweepstakesSettings::load() {
    const Json json =
        engine::parseJson(engine::resources::text("data/sweepstakes").value_or("")).value_or(Json::object());
    return {engine::asString(engine::member(json, "serverUrl")).value_or(""),
            engine::asString(engine::member(json, "apiKey")).value_or(""),
            engine::asString(engine::member(json, "apiSecret")).value_or("")};
}

// Fields missing from the reply keep their defaults. The error flag defaults to true, so a reply
// counts as good only when it says "error": false.
Response Response::parse(const Json* reply) {
    Response parsed;
    // No reply is treated like a service that has switched itself off.
    if (!reply) {
        parsed.enabled = false;
        return parsed;
    }
    if (const Json& payload = engine::member(*reply, "payload"); payload.is_object())
        parsed.payload = payload;
    if (const Json& status = engine::member(*reply, "response"); status.is_object())
        parsed.response = status;
    const Json& status = parsed.response;
    if (const auto error = engine::asBool(engine::member(status, "error")))
        parsed.error = *error;
    if (engine::hasMember(status, "endpoint"))
        parsed.endpoint = engine::toText(engine::member(status, "endpoint"));
    if (const auto disable = engine::asBool(engine::member(status, "disable")))
        parsed.enabled = !*disable;
    // Left unset when the reply has no balance, so the client can tell "not mentioned" from zero
    // and keep its old figure.
    if (const auto balance = engine::asDouble(engine::member(status, "balance")))
        parsed.balance = roundCents(*balance);
    if (const auto entries = engine::asInt(engine::member(status, "entries")))
        parsed.entries = *entries;
    const Json& last = engine::member(status, "last");
    if (const auto balance = engine::asDouble(engine::member(last, "balance")))
        parsed.lastBalance = roundCents(*balance);
    if (const auto entries = engine::asInt(engine::member(last, "entries")))
        parsed.lastEntries = *entries;
    // Only this endpoint's reply is searched for a session. The session sits in the status part,
    // the device hash in the payload under "device".
    if (parsed.endpoint == "initialize") {
        parsed.session = engine::asString(engine::member(status, "session")).value_or("");
        parsed.deviceHash =
            engine::asString(engine::member(engine::member(parsed.payload, "device"), "hash")).value_or("");
    }
    return parsed;
}

// The slashes are trimmed from the address because Url() starts with its own.
SweepstakesSDK::SweepstakesSDK(std::string serverUrl, std::string applicationVersion, std::string apiKey,
                               std::string apiSecret, int campaignId)
    : serverUrl(engine::trim(serverUrl, "/")), appVersion(std::move(applicationVersion)), apiKey(std::move(apiKey)),
      apiSecret(std::move(apiSecret)), campaignId(campaignId) {
    deviceIdentifiers = {{"android-id", Json::array({DeviceIdPlugin::GetGoogleAdId()})},
                         {"android-serial", Json::array({replaceAll(DeviceIdPlugin::GetDeviceId(), "an-")})}};
    const std::string label = "Android";
    engine::logWarning("WARNING: Setting Android User-Agent for platform Desktop");
    userAgent = fmt::format(UserAgentFormat, "WordGames", DeviceIdPlugin::GetClientVersion(), appVersion, label, "0.0");
    xUserAgent = fmt::format(xUserAgentFormat, appVersion, label, "0.0");
    // The parameters of the same name have been moved from by now, so the checks must read the
    // members through this.
    if (this->apiKey.size() != keyLength)
        throw std::invalid_argument("the sweepstakes setting apiKey must be 32 characters long");
    if (this->apiSecret.size() != keyLength)
        throw std::invalid_argument("the sweepstakes setting apiSecret must be 32 characters long");
    // Plain http passes for a loopback host only; an address that can't be parsed is refused as
    // well.
    const std::optional<engine::Url> url = engine::parseUrl(this->serverUrl);
    if (!url || (url->scheme != "https" && !isLoopback(url->host)))
        throw std::invalid_argument("the sweepstakes setting serverUrl must be an https address");
}

// "ping" gives "/v1/ping".
std::string SweepstakesSDK::Url(const std::string& endpoint) {
    return fmt::format("/v{0}/{1}", apiVersion, endpoint);
}

// Wraps the data in a "request" envelope with a new id, seed and time for each call. The same
// three values go into the signature, together with the keys, the campaign and the payload. The
// secret itself is used for the signature and is not written to the envelope.
Json SweepstakesSDK::SignRequest(Json postData) const {
    const std::string id = Security::RequestId();
    const int seed = Security::Seed();
    const std::int64_t time = Security::UnixTimestamp();
    Json request = Json::object();
    request["id"] = id;
    request["device"] = {{"type", kBrowser}};
    request["seed"] = seed;
    request["time"] = time;
    // This points into postData, so the signature has to be computed before postData gains its
    // "request" member or is moved.
    const Json* payload =
        postData.contains("payload") && postData["payload"].is_object() ? &postData["payload"] : nullptr;
    request["signature"] = Security::Sign(
        {apiKey, apiSecret, std::to_string(campaignId), id, std::to_string(time), std::to_string(seed)}, payload);
    if (!session.empty())
        request["session"] = session;
    // Once the service has given the device a hash, the hash replaces the browser type set above.
    if (!deviceHash.empty())
        request["device"] = {{"hash", deviceHash}};
    postData["request"] = std::move(request);
    return postData;
}

// Without a session, a call that needs one is answered at once with an empty object and nothing is
// queued. Initialize() passes false for the check, as it is the call that obtains the session.
void SweepstakesSDK::DoPost(const std::string& endpoint, Json postData, Callback onComplete, bool checkInitialization) {
    if (checkInitialization && !Initialized()) {
        engine::logError("[WARNING] Trying to make an API call while Sweepstakes is not initialized!");
        if (onComplete)
            onComplete(endpoint, Json::object());
        return;
    }
    // While connections are off the request is not kept for later, and the callback is not called.
    if (!ServerHandler::ConnectionsAllowed())
        return;
    // Signing happens now and not when the request is sent, so a request that waits in the queue
    // still carries the session and time of the moment it was made.
    queue.push_back({serverUrl + Url(endpoint), compactJson(SignRequest(std::move(postData))), std::move(onComplete)});
    sendNext();
}

// Called after each new request and after each reply. The sending flag lets one request out at a
// time, so replies are handled in the order of the calls.
void SweepstakesSDK::sendNext() {
    if (sending || queue.empty())
        return;
    sending = true;
    engine::HttpRequest request{
        .method = "POST",
        .url = queue.front().url,
        .headers = {{"Content-Type", "application/json"}, {"User-Agent", userAgent}, {"X-User-Agent", xUserAgent}},
        .body = queue.front().body,
        .timeoutSeconds = kTimeoutSeconds};
    engine::sendHttp(this, std::move(request), [this](const engine::HttpResponse& reply) {
        // The entry is taken off the queue and the flag cleared before the reply is handled,
        // because the callback may make a new call. That call can then start the next request
        // itself, and the sendNext() at the end finds the flag set and returns.
        Queued done = std::move(queue.front());
        queue.pop_front();
        sending = false;
        // A failed request and a body the gate does not accept both end up as no reply.
        const std::optional<Json> parsed =
            reply.ok() ? quorvane::net::gateReply(engine::parseUrl(done.url).value_or(engine::Url{}).path, reply.body)
                       : std::nullopt;
        const bool isMap = parsed.has_value();
        OnSweepstakesResponse(done.url, isMap ? &*parsed : nullptr, done.onComplete);
        sendNext();
    });
}

void SweepstakesSDK::OnSweepstakesResponse(const std::string& url, const Json* reply, const Callback& onComplete) {
    engine::logError("response from '" + url + "':");
    const Response response = Response::parse(reply);
    // Overwritten by every reply, so one failed request turns the client off and the next good
    // reply turns it on again. DoPost() does not look at this flag, which is why requests can
    // still go out in between.
    enabled = response.enabled;
    if (!enabled) {
        engine::logError("Sweepstakes is disabled");
        return;
    }
    // The choice goes by the endpoint named in the reply, not by the address that was called.
    // Endpoints without a handler, such as "ping" or "redeem", still update the figures below.
    if (response.endpoint == "initialize")
        OnInitialize(response);
    else if (response.endpoint == "terminate")
        OnTerminate(response);
    else if (response.endpoint == "perform")
        OnPerform(response);
    else
        engine::logWarning(fmt::format("API Endpoint {0} has no special handling logic", response.endpoint));
    if (response.balance)
        balance = *response.balance;
    if (response.entries)
        entries = *response.entries;
    if (response.lastBalance)
        lastBalance = *response.lastBalance;
    if (response.lastEntries)
        lastEntries = *response.lastEntries;
    // Comes last, so the callback already sees the new session, balance and entries.
    if (onComplete)
        onComplete(response.endpoint, response.payload);
}

// Session, device hash and iaps are taken even from a reply marked as an error; user, application,
// assets and prizes only from a good one. An empty session or hash does not overwrite the one
// held.
void SweepstakesSDK::OnInitialize(const Response& response) {
    if (!response.session.empty())
        session = response.session;
    if (!response.deviceHash.empty())
        deviceHash = response.deviceHash;
    const Json& payload = response.payload;
    if (payload.contains("iaps"))
        iaps = payload["iaps"];
    if (response.error)
        return;
    if (payload.contains("user"))
        user = payload["user"];
    if (payload.contains("application")) {
        application = payload["application"];
        applicationName = engine::asString(engine::member(application, "name")).value_or("");
    }
    if (payload.contains("assets"))
        assets = payload["assets"];
    // An array replaces the whole prize list, even when it is empty; anything else leaves the old
    // list in place.
    if (const Json& prizes = engine::member(payload, "prizes"); prizes.is_array()) {
        distribution.clear();
        for (const Json& prize : prizes) {
            Distribution entry;
            entry.Type = engine::asString(engine::member(prize, "type")).value_or("");
            // Other types keep a value of 0, whatever the reply says.
            if (entry.Type == "cash")
                entry.Value = roundCents(engine::asDouble(engine::member(prize, "value")).value_or(0));
            // Read by way of text, so both 3 and "3" give 3. A missing or unreadable frequency
            // gives 1.
            if (engine::hasMember(prize, "frequency"))
                entry.Frequency = engine::parseInt(engine::toText(engine::member(prize, "frequency"))).value_or(1);
            distribution.push_back(entry);
        }
    }
}

// The session ends only when the reply has "destroyed". A different session id there is logged,
// but the local session is cleared all the same. The device hash stays, so a later Initialize()
// still sends it.
void SweepstakesSDK::OnTerminate(const Response& response) {
    if (!response.payload.contains("destroyed"))
        return;
    if (engine::toText(response.payload["destroyed"]) != session)
        engine::logWarning("Sweepstakes Session Mismatch!");
    session.clear();
}

void SweepstakesSDK::OnPerform(const Response& response) {
    if (const auto success = engine::asBool(engine::member(response.payload, "success")))
        engine::logError(fmt::format("Perform success? {0}", *success));
}

// Sends the API key, the campaign and the device identifiers collected in the constructor.
void SweepstakesSDK::Initialize(Callback onComplete) {
    DoPost("initialize",
           {{"payload", {{"api", {{"key", apiKey}}}, {"campaign", campaignId}, {"identifiers", deviceIdentifiers}}}},
           std::move(onComplete), false);
}

void SweepstakesSDK::Terminate(Callback onComplete) {
    DoPost("terminate", Json::object(), std::move(onComplete), true);
}

void SweepstakesSDK::Ping(Callback onComplete) {
    DoPost("ping", Json::object(), std::move(onComplete), true);
}

// Parameters that are not an array are sent as an empty array.
void SweepstakesSDK::Perform(const std::string& name, const Json& parameters, Callback onComplete) {
    DoPost("perform",
           {{"payload", {{"name", name}, {"parameters", parameters.is_array() ? parameters : Json::array()}}}},
           std::move(onComplete), true);
}

// The count is passed on as given; any change in balance or entries comes back through the reply.
void SweepstakesSDK::Redeem(int count, Callback onComplete) {
    DoPost("redeem", {{"payload", {{"count", count}}}}, std::move(onComplete), true);
}

void SweepstakesSDK::Log(const std::vector<std::string>& logs, Callback onComplete) {
    DoPost("log", {{"payload", {{"logs", logs}}}}, std::move(onComplete), true);
}

// As with Perform(), anything but an array goes out as an empty one.
void SweepstakesSDK::LogAnalytics(const Json& events, Callback onComplete) {
    DoPost("analytics", {{"payload", {{"events", events.is_array() ? events : Json::array()}}}}, std::move(onComplete),
           true);
}

// Nearly all parameters are strings, so two swapped arguments still compile; check the order at
// each call. The second address line comes after the callback because it is optional.
void SweepstakesSDK::Payout(const std::string& email, const std::string& firstName, const std::string& lastName,
                            const std::string& addressOne, const std::string& city, const std::string& state,
                            const std::string& zip, const std::string& phone, const std::string& birthdate,
                            const std::string& payMethod, Callback onComplete, const std::string& addressTwo) {
    // Checked before anything is queued, so a refused number is answered at once, under the
    // endpoint name "payout" and with an empty payload.
    if (!isPhone(phone)) {
        engine::logWarning("The sweepstakes payout was not sent: the phone number is not a number");
        if (onComplete)
            onComplete("payout", Json::object());
        return;
    }
    Json payload = Json::object();
    payload["email"] = email;
    payload["firstName"] = firstName;
    payload["lastName"] = lastName;
    payload["addressOne"] = addressOne;
    payload["addressTwo"] = addressTwo;
    payload["city"] = city;
    payload["state"] = state;
    payload["zip"] = zip;
    payload["phone"] = phone;
    payload["birthdate"] = birthdate;
    // The service's name for this field differs from the parameter's.
    payload["method"] = payMethod;
    DoPost("payout", {{"payload", payload}}, std::move(onComplete), true);
}

void SweepstakesSDK::Amoe(const std::string& email, Callback onComplete) {
    DoPost("amoe", {{"payload", {{"email", email}}}}, std::move(onComplete), true);
}

void SweepstakesSDK::Coupon(const std::string& code, Callback onComplete) {
    DoPost("coupon", {{"payload", {{"code", code}}}}, std::move(onComplete), true);
}

} // namespace quorvane::sweepstakes
