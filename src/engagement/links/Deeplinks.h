#pragma once

#include "core/app/AppComponent.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class DeeplinkSource { RPNs = 0, LPNs = 1, EmailBlast = 2, PlainDeeplink = 3, Facebook = 4, Adjust = 5 };
std::string deeplinkSourceName(DeeplinkSource source);

/// One received action: its id, the text as received and the instruction document it decodes to.
struct DeeplinkAction {
    enum class State { Enqueued, Processing };
    State state = State::Enqueued;
    std::string identifier, encodedAction, decodedAction, parameters, source;
    bool forcedJson = false;

    DeeplinkAction() = default;
    /// A JSON object with "identifier", "action" and "parameters", or the encoded action itself.
    explicit DeeplinkAction(const std::string& text);
    bool IsValidAction() const { return !decodedAction.empty(); }
    void ForceJson(const std::string& text);
    std::string ToString() const;

    /// Percent-escapes off, then standard Base64 to UTF-8 text.
    static std::optional<std::string> Decode(const std::string& encoded);
    static std::string Base64ForUrlEncode(const std::string& text);
};

/// A link's parts.
struct DeeplinkUri {
    std::string scheme, host, path, query;
    static std::optional<DeeplinkUri> Parse(const std::string& text);
    /// The encoded action that the link carries; empty when it has none.
    std::string Action() const;
};

/// What a link may give. Only coins are paid.
struct DeeplinkReward {
    engine::Decimal coins;
};

/// The instruction document of an action, read and checked.
struct DeeplinkInstructions {
    std::optional<std::string> oneTimeKey, referral, dailyChallenge, notificationType, scene, url, promoCode, monolith,
        profileAction;
    std::optional<std::int64_t> expires;
    double promoPrice = 1.99;
    int promoDuration = 60, perk = -1, perkDuration = 60, hint = -1;
    std::vector<DeeplinkReward> rewards;
    engine::JsonBox trackingSource, campaignType;
    bool rpn = false;
    /// Set when a value did not convert: nothing of the action is given.
    std::optional<std::string> error;
};

/// The most coins one link may give.
constexpr int kMostLinkCoins = 10000;

/// Reads a decoded document; nothing for one that is not a JSON object.
std::optional<DeeplinkInstructions> readDeeplinkDocument(std::string_view decoded);
/// Only http and https addresses are opened.
bool isOpenableUrl(const std::string& url);

/// The device's deep-link plug-in.
class DeeplinkPlugin {
public:
    virtual ~DeeplinkPlugin() = default;
    /// The opened link's action text, then empty until another arrives.
    virtual std::string getAction() { return {}; }
    /// The data of the local notification that opened the application, once.
    virtual std::string getNotificationData() { return {}; }
    virtual void notifyConsumed(const std::string& /*identifier*/) {}
    virtual std::string getReferal() { return {}; }
};

DeeplinkPlugin& deeplinkPlugin();
void installDeeplinkPlugin(std::unique_ptr<DeeplinkPlugin> plugin);

/// Receives links, queues their actions, applies each once, 1.75 s after it is asked, and keeps the values that the
/// login and session reports read.
class DeeplinkComponent : public AppComponent {
public:
    DeeplinkComponent(std::string gameName, std::string gameObjectName);
    static DeeplinkComponent* Instance();

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override {
        PerformAction();
        GiveWaitingHint();
    }
    void onApplicationPause(bool paused) override {
        if (!paused)
            PerformAction();
    }

    void PerformAction();
    void CheckForDeeplinkUrl(const std::string& url, DeeplinkSource source);
    void ParseDeeplink(DeeplinkAction action, DeeplinkSource source);
    /// Takes the next action when none is current; true when one became current.
    bool DequeueDeeplinkAction();
    bool Consumed() const { return consumed; }
    void SetConsumed(bool value);
    void Flush();
    /// Runs the application of the current action 1.75 s from now, unless one is already planned.
    void QueryDeeplinkComponent();
    void DoDeeplinkLogic();

    const std::string& Referal() const { return referral; }
    const std::string& NotificationType() const { return notificationType; }
    const std::string& ProfileAction() const { return profileAction; }
    static inline std::string MoreGamesSourceTrigger;
    /// Shows the update prompt at the next application of links, in place of them.
    bool MustUpdate = false;
    /// For the testers: sets MustUpdate and asks for the application.
    static void SimulateStart(bool forceShow);
    int Hint() const { return instructions.hint; }
    std::size_t Queued() const { return actions.size(); }

    /// The one-time keys claimed on this device.
    static bool Claimed(const std::string& key);

    /// Free hints that links gave and no board has taken yet; kept with the claimed keys.
    static constexpr const char* kWaitingHints = "link_free_hints";
    static int WaitingHints();
    /// Hands a waiting free hint to the board in play, and checks again a second later while one waits.
    void GiveWaitingHint();

private:
    void consumeNow();
    void apply();
    void resetValues();

    std::vector<DeeplinkAction> actions;
    std::optional<std::string> current;
    DeeplinkInstructions instructions;
    std::string referral, notificationType, profileAction;
    engine::JsonBox cachedTrackingData;
    bool consumed = false, queryPlanned = false, hintCheckPlanned = false, firstRun = true, rewarded = false,
         reportLogin = true;
    /// A reminder that the player opened from the game's own list is acted on at once, not after the waits that
    /// let a start settle.
    bool openedInGame = false;
};
