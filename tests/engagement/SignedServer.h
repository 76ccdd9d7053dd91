/*
 * Lets tests run the sweepstakes client without a network. The function from transport() hands
 * each request to answer(), which has check() judge the body, records body and verdict, and then
 * sends either a 403 or the JSON from reply(). The signature is checked over the payload text cut
 * straight from the body, because parsing and writing it again could change bytes. One mutex
 * guards the used ids and both records, and check() releases it before answer() takes it.
 */
#pragma once

#include "engagement/sweepstakes/SweepstakesText.h"
#include "engine/net/Http.h"
#include "engine/values/Json.h"

#include <chrono>
#include <fmt/format.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>

/// A sweepstakes service inside the process. It checks every request as the real one does: the signature over the
/// payload's own bytes of the body, with the key and secret it shares with the client; a time within five minutes of
/// its own; an id never seen before. Its log holds endpoints and verdicts only; the bodies are kept apart, for the
/// tests to read.
class SignedServer {
public:
    SignedServer(std::string key, std::string secret, int campaign)
        : key(std::move(key)), secret(std::move(secret)), campaign(campaign) {}

    // The refusal is empty exactly when the request was accepted; otherwise it holds the reason
    // check() gave.
    struct Seen {
        std::string endpoint;
        bool accepted = false;
        std::string refusal;
    };

    // The returned function holds a pointer to this server, so the server must outlive its use as
    // the transport. The stop token is ignored: a request that arrives is answered in full.
    engine::HttpTransport transport() {
        return [this](const engine::HttpRequest& request, std::stop_token) { return answer(request); };
    }

    /// Seconds added to the server's clock.
    std::int64_t skew = 0;
    // Copied into the response status of every accepted reply.
    bool disable = false;

    // Returns a copy made under the lock, so it does not grow with later requests and has to be
    // fetched anew after each call. The same holds for bodies().
    std::vector<Seen> seen() {
        const std::scoped_lock guard(lock);
        return log;
    }
    std::vector<std::string> bodies() {
        const std::scoped_lock guard(lock);
        return rawBodies;
    }

    /// The payload's text as the body holds it, or "empty"; nothing when the body is not of the envelope's form.
    static std::optional<std::string> payloadText(const std::string& body) {
        // For {"payload":{"count":1},"request":{...}} the result is {"count":1}. The search runs
        // from the end because the payload may itself contain the same marker text; the last one
        // starts the envelope's own request part.
        constexpr std::string_view kRequest = ",\"request\":{";
        if (body.starts_with("{\"request\":{"))
            return "empty";
        const std::size_t end = body.rfind(kRequest);
        constexpr std::string_view kPayload = "{\"payload\":";
        if (!body.starts_with(kPayload) || end == std::string::npos)
            return std::nullopt;
        return body.substr(kPayload.size(), end - kPayload.size());
    }

    engine::HttpResponse answer(const engine::HttpRequest& request) {
        // Takes what follows the last slash, so an address ending in /v1/redeem gives "redeem".
        const std::string endpoint = request.url.substr(request.url.rfind('/') + 1);
        // Has to run before the lock below is taken: check() locks the same mutex, and a
        // std::mutex must not be locked twice by one thread.
        const std::string refusal = check(request.body);
        const std::scoped_lock guard(lock);
        // Refused bodies are recorded as well, so entry i of bodies() and entry i of seen() belong
        // to the same request.
        rawBodies.push_back(request.body);
        log.push_back({endpoint, refusal.empty(), refusal});
        if (!refusal.empty())
            return {403, engine::writeJson({{"response", {{"error", true}, {"endpoint", endpoint}}}}), ""};
        return {200, reply(endpoint, request.body), ""};
    }

private:
    // Returns an empty text for a good request, else the reason. The order decides which reason is
    // seen and which ids are used up: the id is stored last, so a body with a wrong signature or a
    // stale time does not consume its id.
    std::string check(const std::string& body) {
        const std::optional<engine::Json> json = engine::parseJson(body);
        const std::optional<std::string> payload = payloadText(body);
        if (!json || !payload)
            return "not an envelope";
        // Missing fields become an empty text or 0 and flow into the checks below instead of
        // stopping the reading.
        const engine::Json& request = engine::member(*json, "request");
        const std::string id = engine::asString(engine::member(request, "id")).value_or("");
        const std::int64_t time = engine::asInt64(engine::member(request, "time")).value_or(0);
        const std::int64_t seed = engine::asInt64(engine::member(request, "seed")).value_or(0);
        const std::string signature = engine::asString(engine::member(request, "signature")).value_or("");
        // Each parameter is reversed by itself and their order is kept: "abc" and "de" give
        // "cbaed", not "edcba".
        auto reversed = [](std::string text) { return std::string(text.rbegin(), text.rend()); };
        const std::string r = reversed(key) + reversed(secret) + reversed(std::to_string(campaign)) + reversed(id) +
                              reversed(std::to_string(time)) + reversed(std::to_string(seed));
        const std::string expected = engine_sha512(r + engine_sha512(*payload) + r);
        if (signature != expected)
            return "wrong signature";
        // A positive skew makes requests look old: with 400, a time taken just now is more than
        // 300 seconds behind and counts as stale.
        const std::int64_t now =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count() +
            skew;
        if (time > now + 300 || time < now - 300)
            return "stale time";
        const std::scoped_lock guard(lock);
        // insert() reports whether the id was new, so looking it up and remembering it are one
        // step under the lock.
        if (!ids.insert(id).second)
            return "repeated id";
        return "";
    }

    static std::string engine_sha512(const std::string& text) { return quorvane::sweepstakes::HashUtil::SHA512(text); }

    std::string reply(const std::string& endpoint, const std::string& body) {
        engine::Json status = {{"error", false},  {"endpoint", endpoint}, {"disable", disable},
                               {"balance", 12.5}, {"entries", 7},         {"last", {{"balance", 2.5}, {"entries", 3}}}};
        engine::Json payload = engine::Json::object();
        // Only this reply carries a session. The prizes cover the reader's edge cases: 10.125 lies
        // exactly between two cents, one frequency is a text, and the other prize has none.
        if (endpoint == "initialize") {
            status["session"] = session;
            payload = {
                {"device", {{"hash", "device-hash-1"}}},
                {"iaps", {{"coins", 1}}},
                {"user", {{"id", 5}}},
                {"application", {{"name", "Word Prizes"}}},
                {"assets", engine::Json::object()},
                {"prizes",
                 {{{"type", "cash"}, {"value", 10.125}, {"frequency", "3"}}, {{"type", "entry"}, {"value", 4}}}}};
        } else if (endpoint == "terminate") {
            // Echoes the session the client sent. Endpoints without a branch here, such as ping or
            // redeem, get an empty payload object.
            const engine::Json json = engine::parseJson(body).value_or(engine::Json());
            payload = {{"destroyed", engine::member(engine::member(json, "request"), "session")}};
        } else if (endpoint == "perform") {
            payload = {{"success", true}};
        }
        return engine::writeJson({{"payload", payload}, {"response", status}});
    }

    std::string key, secret;
    int campaign;
    std::mutex lock;
    std::set<std::string> ids;
    std::vector<Seen> log;
    std::vector<std::string> rawBodies;

public:
    std::string session = "session-42";
};
