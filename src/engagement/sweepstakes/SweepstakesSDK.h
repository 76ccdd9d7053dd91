#pragma once

#include "engine/base/Object.h"
#include "engine/values/Json.h"

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::sweepstakes {

/// One prize of the campaign.
struct Distribution {
    std::string Type;
    double Value = 0;
    int Frequency = 1;
};

/// One parsed reply.
struct Response {
    bool enabled = true, error = true;
    std::string endpoint, session, deviceHash;
    std::optional<double> balance, lastBalance;
    std::optional<int> entries, lastEntries;
    engine::Json payload = engine::Json::object();
    engine::Json response = engine::Json::object();

    /// Nothing for a request that got no reply.
    static Response parse(const engine::Json* reply);
};

/// Where the service is and how it knows us: settings of the application, read from its data, never logged.
struct SweepstakesSettings {
    std::string serverUrl, apiKey, apiSecret;
    static SweepstakesSettings load();
};

/// The client of the sweepstakes service: a session per device and campaign, and signed requests, one at a time.
class SweepstakesSDK : public engine::Object {
public:
    using Callback = std::function<void(const std::string& endpoint, const engine::Json& payload)>;
    static constexpr std::size_t keyLength = 32;
    static constexpr const char* UserAgentFormat = "{0}/{1} BriskletSDK/{2} {3}/{4}";
    static constexpr const char* xUserAgentFormat = "BriskletSDK/{0} ({1}; {2})";
    static constexpr const char* apiVersion = "1";
    static constexpr const char* kBrowser =
        "Mozilla/5.0 (iPhone; CPU iPhone OS 5_0 like Mac OS X) AppleWebKit/534.46 (KHTML, like Gecko) Version/5.1 "
        "Mobile/9A334 Safari/7534.48.3";
    static constexpr int kTimeoutSeconds = 10;

    /// Throws std::invalid_argument naming the setting (never its value) when a key has the wrong length or the
    /// address is not HTTPS (a loopback address aside, for tests).
    SweepstakesSDK(std::string serverUrl, std::string applicationVersion, std::string apiKey, std::string apiSecret,
                   int campaignId);

    void Initialize(Callback onComplete = {});
    void Terminate(Callback onComplete = {});
    void Ping(Callback onComplete = {});
    void Perform(const std::string& name, const engine::Json& parameters, Callback onComplete = {});
    void Redeem(int count, Callback onComplete = {});
    void Log(const std::vector<std::string>& logs, Callback onComplete = {});
    void LogAnalytics(const engine::Json& events, Callback onComplete = {});
    /// The phone is text of digits (a leading "+" allowed), so that no number is cut; anything else sends nothing
    /// and answers the callback with an empty map.
    void Payout(const std::string& email, const std::string& firstName, const std::string& lastName,
                const std::string& addressOne, const std::string& city, const std::string& state,
                const std::string& zip, const std::string& phone, const std::string& birthdate,
                const std::string& payMethod, Callback onComplete = {}, const std::string& addressTwo = {});
    void Amoe(const std::string& email, Callback onComplete = {});
    void Coupon(const std::string& code, Callback onComplete = {});

    static std::string Url(const std::string& endpoint);
    /// Adds the signed "request" envelope as the last member.
    engine::Json SignRequest(engine::Json postData) const;

    bool Disabled() const { return !enabled; }
    bool Initialized() const { return !session.empty(); }
    const std::vector<Distribution>& Distributions() const { return distribution; }
    double Balance() const { return balance; }
    double LastBalance() const { return lastBalance; }
    int Entries() const { return entries; }
    int LastEntries() const { return lastEntries; }
    const std::string& DeviceHash() const { return deviceHash; }
    const engine::Json& User() const { return user; }
    const engine::Json& Iaps() const { return iaps; }
    const std::string& ApplicationName() const { return applicationName; }
    const std::string& UserAgent() const { return userAgent; }
    const std::string& XUserAgent() const { return xUserAgent; }

private:
    struct Queued {
        std::string url, body;
        Callback onComplete;
    };

    void DoPost(const std::string& endpoint, engine::Json postData, Callback onComplete, bool checkInitialization);
    void sendNext();
    void OnSweepstakesResponse(const std::string& url, const engine::Json* reply, const Callback& onComplete);
    void OnInitialize(const Response& response);
    void OnTerminate(const Response& response);
    void OnPerform(const Response& response);

    std::string serverUrl, appVersion, apiKey, apiSecret;
    int campaignId;
    std::string userAgent, xUserAgent;
    engine::Json deviceIdentifiers;
    bool enabled = true;
    std::string session, deviceHash;
    engine::Json user = engine::Json::object(), iaps = engine::Json::object(), application = engine::Json::object(),
                 assets = engine::Json::object();
    std::string applicationName;
    std::vector<Distribution> distribution;
    double balance = 0, lastBalance = 0;
    int entries = 0, lastEntries = 0;
    std::deque<Queued> queue;
    bool sending = false;
};

} // namespace quorvane::sweepstakes
