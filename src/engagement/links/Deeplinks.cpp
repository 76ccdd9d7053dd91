/*
 * Turns links and notification data into queued actions and applies them one at a time.
 * PerformAction() and CheckForDeeplinkUrl() build a DeeplinkAction, ParseDeeplink() queues it, and
 * a delayed DoDeeplinkLogic() takes the front one, reads its JSON document and hands it to
 * apply(). The action taken stays current, and holds back those behind it, until SetConsumed(true)
 * tells the plug-in, removes it and plans the next pass. Claimed keys and waiting hints live in
 * the encrypted preferences and so outlast the process; the queue and the values read from a link
 * live only in memory. Each pass that does not show the update prompt also reports the session and
 * login, unless the link had an unreadable value.
 */
#include "engagement/links/Deeplinks.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/AnalyticsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/PlayModePort.h"
#include "core/storage/KnobsModel.h"
#include "core/storage/StorageManager.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/host/System.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Hash.h"
#include "engine/values/Text.h"
#include "services/server/ServerHandler.h"
#include "services/tracking/TrackerManager.h"
#include "services/tracking/TrackingComponent.h"
#include "shell/awards/AwardController.h"
#include "shell/promo/UpdatePrompt.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr const char* kClaimedKeys = "onetimekeys";
constexpr float kApplyDelaySeconds = 1.75f;
constexpr float kSceneDelaySeconds = 3;
constexpr float kHintCheckSeconds = 1;
/// Links that give hints add up to no more than this waiting.
constexpr int kMostWaitingHints = 3;

engine::Static<std::unique_ptr<DeeplinkPlugin>> plugin;
engine::Static<DeeplinkComponent*> instance;

std::string trimmedLink(std::string_view text) {
    // The parameter is an unsigned char because std::isspace is undefined for negative values,
    // which a plain char can hold for bytes of UTF-8 text.
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

/// A number as decimal text: a sign, blanks around it and group separators are taken.
std::optional<Decimal> number(const Json& value) {
    std::string text = trimmedLink(toText(value));
    // Commas go before the check, so "1,000" is read as 1000. Blanks inside the number and
    // exponents are refused: "1 000" and "1e3" both give nothing.
    std::erase(text, ',');
    if (text.empty() || text.find_first_not_of("+-0123456789.") != std::string::npos)
        return std::nullopt;
    return Decimal::parse(text);
}

/// Present, and not empty as text.
const Json* present(const Json& document, const char* key) {
    // The result may point into the document, so it is to be used only while that document lives.
    // A value of blanks alone counts as present, and then fails where a number is expected.
    const Json& value = member(document, key);
    return value.is_null() || toText(value).empty() ? nullptr : &value;
}

/// The keys kept in the encrypted store, and those that older versions joined with commas in the plain settings.
std::vector<std::string> claimedKeys() {
    std::vector<std::string> keys = securePrefs().getStringArray(kClaimedKeys);
    if (prefs().has(kClaimedKeys))
        for (std::string& key : split(prefs().getString(kClaimedKeys), ',', EmptyParts::Drop))
            keys.push_back(std::move(key));
    return keys;
}

/// Records a claimed key, to be committed with what the link gives.
void claim(const std::string& key) {
    std::vector<std::string> keys = claimedKeys();
    keys.push_back(key);
    securePrefs().setStringArray(kClaimedKeys, keys);
}

} // namespace

// These names are data as well as labels: they are stored in DeeplinkAction::source, compared in
// DequeueDeeplinkAction() and sent with the tracking. The return after the switch covers a value
// outside the enumeration.
std::string deeplinkSourceName(DeeplinkSource source) {
    switch (source) {
    case DeeplinkSource::RPNs: return "RPNs";
    case DeeplinkSource::LPNs: return "LPNs";
    case DeeplinkSource::EmailBlast: return "EmailBlast";
    case DeeplinkSource::PlainDeeplink: return "PlainDeeplink";
    case DeeplinkSource::Facebook: return "Facebook";
    case DeeplinkSource::Adjust: return "Adjust";
    }
    return "PlainDeeplink";
}

std::optional<std::string> DeeplinkAction::Decode(const std::string& encoded) {
    std::optional<std::string> bytes = fromBase64(unescapeUrl(encoded));
    // An empty result counts as a failure, because an empty decodedAction is what marks an action
    // as not valid.
    if (!bytes || bytes->empty())
        return std::nullopt;
    return bytes;
}

std::string DeeplinkAction::Base64ForUrlEncode(const std::string& text) {
    // Base64 comes first and escaping second, since Base64 uses '+', '/' and '=', which have their
    // own meaning in an address. Decode() undoes the two steps in the opposite order.
    return escapeUrl(toBase64(text));
}

DeeplinkAction::DeeplinkAction(const std::string& text) {
    const std::optional<Json> json = parseJson(text);
    // Being valid JSON is not enough: an encoded action made only of digits, such as "1234",
    // parses as a number and must still be taken as the action itself.
    if (json && json->is_object()) {
        // An identifier that is not a string is kept as its text, so the number 7 becomes "7".
        identifier = asString(member(*json, "identifier")).value_or(toText(member(*json, "identifier")));
        encodedAction = toText(member(*json, "action"));
        parameters = toText(member(*json, "parameters"));
    } else {
        encodedAction = text;
    }
    if (encodedAction.empty())
        return;
    // When decoding fails, encodedAction stays filled while decodedAction is empty.
    // PerformAction() relies on that difference to have the unusable action reported as consumed.
    if (const std::optional<std::string> decoded = Decode(encodedAction))
        decodedAction = *decoded;
    else
        logWarning(fmt::format("DeeplinkAction: an action of {} bytes cannot be decoded", encodedAction.size()));
}

void DeeplinkAction::ForceJson(const std::string& text) {
    logInfo(fmt::format("DeeplinkAction: notification data of {} bytes is taken as the action", text.size()));
    // The data already is the instruction document, so it skips Decode(). The encoded text and the
    // identifier stay as they were; PerformAction() fills in a missing identifier.
    decodedAction = text;
    forcedJson = true;
}

std::string DeeplinkAction::ToString() const {
    return "DeeplinkAction: identifier=" + identifier +
           " state=" + (state == State::Enqueued ? "Enqueued" : "Processing") +
           " valid=" + (IsValidAction() ? "True" : "False") + " encodedAction=" + encodedAction +
           " decodedAction=" + decodedAction + " parameters=" + parameters;
}

std::optional<DeeplinkUri> DeeplinkUri::Parse(const std::string& text) {
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) {
        logWarning(text + " could not be parsed in any way imaginable");
        return std::nullopt;
    }
    DeeplinkUri uri;
    uri.scheme = text.substr(0, schemeEnd);
    std::string rest = text.substr(schemeEnd + 3);
    // The query is cut off before the first slash is looked for, so a '/' inside a parameter does
    // not end up in the path.
    if (const std::size_t question = rest.find('?'); question != std::string::npos) {
        uri.query = rest.substr(question);
        rest.resize(question);
    }
    const std::size_t slash = rest.find('/');
    uri.host = rest.substr(0, slash);
    if (slash != std::string::npos)
        uri.path = rest.substr(slash);
    if (uri.host.empty())
        return std::nullopt;
    return uri;
}

std::string DeeplinkUri::Action() const {
    if (scheme.find("http") == std::string::npos)
        return host;
    if (!query.empty())
        for (const std::string& part : split(query.substr(1), '&')) {
            // Only the first '=' separates name and value, so Base64 padding survives: "g=YQ=="
            // gives "YQ==". A "g" without '=' gives an empty action, and the path is then not
            // tried.
            const std::size_t equals = part.find('=');
            if (part.substr(0, equals) == "g")
                return equals == std::string::npos ? std::string() : part.substr(equals + 1);
        }
    std::string trimmedPath = path;
    while (!trimmedPath.empty() && trimmedPath.front() == '/')
        trimmedPath.erase(0, 1);
    while (!trimmedPath.empty() && trimmedPath.back() == '/')
        trimmedPath.pop_back();
    if (trimmedPath.empty())
        return host;
    // Only the first part of the path counts: "/abc/def/" is trimmed to "abc/def" and gives "abc".
    return trimmedPath.substr(0, trimmedPath.find('/'));
}

bool isOpenableUrl(const std::string& url) {
    const std::optional<Url> parsed = parseUrl(url);
    return parsed && (parsed->scheme == "http" || parsed->scheme == "https") && !parsed->host.empty();
}

std::optional<DeeplinkInstructions> readDeeplinkDocument(std::string_view decoded) {
    const std::optional<Json> parsed = parseJson(decoded);
    // Only a document that is no JSON object gives nothing at all. A value that does not convert
    // still returns the instructions, with error set, and apply() then gives none of it.
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    const Json& document = *parsed;
    DeeplinkInstructions read;
    // Any JSON type is accepted and turned into text, so 1001 and "1001" read alike. A missing,
    // null or empty value leaves the field unset.
    const auto text = [&](const char* key, std::optional<std::string>& into) {
        if (const Json* value = present(document, key))
            into = toText(*value);
    };
    // Reads a number, or marks the action as failed at that key; the later keys are not read.
    const auto numeric = [&](const char* key) -> std::optional<Decimal> {
        // Keeps the first error met. Only number keys are skipped after it; text keys are still
        // read.
        if (read.error)
            return std::nullopt;
        const Json* value = present(document, key);
        if (!value)
            return std::nullopt;
        std::optional<Decimal> got = number(*value);
        if (!got)
            read.error = std::string("the value of \"") + key + "\" is not a number";
        return got;
    };
    const auto integer = [&](const char* key, int& into) {
        if (const std::optional<Decimal> got = numeric(key)) {
            // The limits of plus and minus 1,000,000,000 keep the value within a 32-bit int before
            // toInt(). 2.5 is refused as not whole, and a missing key leaves the default in place.
            if (!got->isWhole() || *got > Decimal(1'000'000'000) || *got < Decimal(-1'000'000'000))
                read.error = std::string("the value of \"") + key + "\" is not a whole number";
            else
                into = got->toInt();
        }
    };
    text("onetimekey", read.oneTimeKey);
    if (const Json* expires = present(document, "expires")) {
        const std::optional<std::int64_t> seconds = parseInt64(toText(*expires));
        // The expiry stays unset when it cannot be read, so the expiry check lets the link through
        // and it is this error that stops it in apply().
        if (!seconds)
            read.error = "the value of \"expires\" is not an integer";
        read.expires = seconds;
    }
    text("ref", read.referral);
    if (const std::optional<Decimal> price = numeric("promo_price"))
        read.promoPrice = price->toDouble();
    integer("promo_duration", read.promoDuration);
    integer("perk", read.perk);
    integer("hint", read.hint);
    text("daily_challenge", read.dailyChallenge);
    integer("perk_duration", read.perkDuration);
    // The value of "rpn" serves as the notification type, but "notification_type", read
    // afterwards, replaces it when present. The order of the two reads decides which wins.
    if (present(document, "rpn")) {
        read.rpn = true;
        text("rpn", read.notificationType);
    }
    text("scene", read.scene);
    text("notification_type", read.notificationType);
    // Compared once both keys have been read, so the type may have come from either.
    if (read.notificationType == "1001")
        read.profileAction = "wallpost";
    text("promo_code", read.promoCode);
    text("url", read.url);
    // Both keys pay coins, and each adds a reward of its own.
    for (const char* key : {"credits", "tickets"}) {
        const std::optional<Decimal> coins = numeric(key);
        if (!coins)
            continue;
        // An amount of 0, 2.5 or 10001 is logged and dropped while the rest of the link still
        // applies. An amount that is no number sets the error instead and stops the whole link.
        if (*coins <= Decimal() || *coins > Decimal(kMostLinkCoins) || !coins->isWhole())
            logWarning(std::string("A link offers ") + coins->toString() + " coins as \"" + key +
                       "\", which is refused");
        else
            read.rewards.push_back({*coins});
    }
    text("monolith", read.monolith);
    if (present(document, "powerups"))
        logWarning("A link offers power-ups, which this game does not give");
    *read.trackingSource = member(document, "source");
    *read.campaignType = member(document, "campaign_type");
    return read;
}

DeeplinkPlugin& deeplinkPlugin() {
    // Without an installed plug-in a default one is made, whose methods return empty text and do
    // nothing. Installing a null pointer therefore leads back to this default at the next call.
    if (!*plugin)
        plugin = std::make_unique<DeeplinkPlugin>();
    return **plugin;
}

void installDeeplinkPlugin(std::unique_ptr<DeeplinkPlugin> given) {
    // The plug-in held before is destroyed here, so a reference got earlier from deeplinkPlugin()
    // must not be kept across this call.
    plugin = std::move(given);
}

DeeplinkComponent::DeeplinkComponent(std::string gameName, std::string gameObjectName)
    : AppComponent(std::move(gameName), std::move(gameObjectName)) {
    componentName = "DeeplinkComponent";
    // Instance() returns the component constructed last.
    instance = this;
}

DeeplinkComponent* DeeplinkComponent::Instance() {
    return *instance;
}

bool DeeplinkComponent::Claimed(const std::string& key) {
    const std::vector<std::string> keys = claimedKeys();
    return std::ranges::find(keys, key) != keys.end();
}

// Runs at the start and at each return to the foreground. An opened link goes before a local
// notification.
void DeeplinkComponent::PerformAction() {
    DeeplinkAction action(deeplinkPlugin().getAction());
    if (!action.encodedAction.empty())
        logInfo(fmt::format("DeeplinkAction found: an action of {} bytes", action.encodedAction.size()));
    DeeplinkSource source = DeeplinkSource::PlainDeeplink;
    // The notification data is given out once, so it is asked for only when there is no valid link
    // to handle.
    const std::string notification = action.IsValidAction() ? std::string() : deeplinkPlugin().getNotificationData();
    if (!notification.empty()) {
        action.ForceJson(notification);
        source = DeeplinkSource::LPNs;
        // firstRun ends with the first login report, so a notification handled before that still
        // waits the usual delay and a later one is applied at once.
        openedInGame = !firstRun;
        if (action.identifier.empty())
            action.identifier = "notification-" + sha256Hex(notification).substr(0, 16);
    }
    // An action that could not be decoded is passed on as well, so that ParseDeeplink() reports it
    // as consumed to the plug-in.
    if (action.IsValidAction() || !action.encodedAction.empty())
        ParseDeeplink(std::move(action), source);
    // Asked for even when no link came, because the pass also sends the session and login report.
    // If ParseDeeplink() has already planned one, this does nothing.
    QueryDeeplinkComponent();
}

void DeeplinkComponent::CheckForDeeplinkUrl(const std::string& url, DeeplinkSource source) {
    const std::optional<DeeplinkUri> uri = DeeplinkUri::Parse(url);
    if (!uri) {
        logWarning(fmt::format("DeeplinkComponent: a link of {} bytes is not one of this game's", url.size()));
        return;
    }
    DeeplinkAction action(uri->Action());
    // The whole address is the identifier, so the same link opened twice is queued once while the
    // first is pending.
    action.identifier = url;
    ParseDeeplink(std::move(action), source);
}

void DeeplinkComponent::ParseDeeplink(DeeplinkAction action, DeeplinkSource source) {
    if (!action.IsValidAction()) {
        deeplinkPlugin().notifyConsumed(action.identifier);
        return;
    }
    // Only waiting and current actions are compared. Once consumed, the same action can be queued
    // again, and then its one-time key decides whether it gives anything.
    if (std::ranges::any_of(actions,
                            [&](const DeeplinkAction& queued) { return queued.identifier == action.identifier; }))
        return;
    action.source = deeplinkSourceName(source);
    actions.push_back(std::move(action));
    QueryDeeplinkComponent();
}

bool DeeplinkComponent::DequeueDeeplinkAction() {
    if (current || actions.empty())
        return false;
    // This refers into the queue, and SetConsumed(true) erases the element. Each branch that
    // consumes must therefore return without touching it again.
    DeeplinkAction& next = actions.front();
    if (next.state == DeeplinkAction::State::Processing)
        return false;
    // SetConsumed() ignores a value that is already set. Without this reset, consuming a second
    // link would do nothing and it would stay current.
    consumed = false;
    next.state = DeeplinkAction::State::Processing;
    current = next.identifier;
    resetValues();
    const std::optional<DeeplinkInstructions> read = readDeeplinkDocument(next.decodedAction);
    if (!read) {
        SetConsumed(true);
        return false;
    }
    instructions = *read;
    std::optional<std::string> key = instructions.oneTimeKey;
    // A link that gives something and names no key is its own key, so that opening it again gives nothing. The
    // game's own notifications are each delivered once, and the same reminder may come back another day.
    const bool gives = !instructions.rewards.empty() || instructions.hint != -1;
    if (!key && gives && next.source != deeplinkSourceName(DeeplinkSource::LPNs))
        key = "link:" + sha256Hex(next.decodedAction).substr(0, 32);
    // Stored back so that apply() claims the very key that was checked here, including one made
    // from the link's content.
    instructions.oneTimeKey = key;
    if (key && Claimed(*key)) {
        logInfo("DeeplinkComponentHelper: Already claimed");
        SetConsumed(true);
        return false;
    }
    if (instructions.expires &&
        DateTime::utcNow() > DateTime::fromUnixSeconds(static_cast<double>(*instructions.expires))) {
        logInfo("DeeplinkComponentHelper: the link has expired");
        SetConsumed(true);
        return false;
    }
    referral = instructions.referral.value_or("");
    notificationType = instructions.notificationType.value_or("");
    profileAction = instructions.profileAction.value_or("");
    // The source changes only after the key was chosen by the original one, and before the
    // tracking data copies it.
    if (instructions.rpn)
        next.source = deeplinkSourceName(DeeplinkSource::RPNs);
    *cachedTrackingData = {
        {"encoded", next.encodedAction}, {"source", next.source}, {"deeplink data", next.decodedAction}};
    // A source named in the document replaces the one worked out here, in the tracking data only.
    if (!instructions.trackingSource->is_null())
        (*cachedTrackingData)["source"] = *instructions.trackingSource;
    if (!instructions.campaignType->is_null())
        (*cachedTrackingData)["campaign_type"] = *instructions.campaignType;
    return true;
}

// Setting true ends the current action; with none current only the flag changes. The values read
// from the link stay readable until Flush() or the next action.
void DeeplinkComponent::SetConsumed(bool value) {
    if (consumed == value)
        return;
    consumed = value;
    if (!value || !current)
        return;
    consumeNow();
}

void DeeplinkComponent::consumeNow() {
    deeplinkPlugin().notifyConsumed(*current);
    // Both the plug-in call and this removal read the current identifier, so it is cleared only
    // after them.
    std::erase_if(actions, [&](const DeeplinkAction& action) { return action.identifier == *current; });
    current.reset();
    // The next action gets a pass of its own, with its own delay, instead of being applied within
    // this call.
    if (!actions.empty())
        QueryDeeplinkComponent();
}

void DeeplinkComponent::resetValues() {
    instructions = {};
    referral.clear();
    notificationType.clear();
    profileAction.clear();
}

void DeeplinkComponent::Flush() {
    referral.clear();
    MoreGamesSourceTrigger.clear();
    // The referral is always dropped, but the other values are kept while their link is not yet
    // consumed.
    if (consumed)
        resetValues();
}

void DeeplinkComponent::QueryDeeplinkComponent() {
    const Player* player = App::Player();
    // While consent is still to be asked, nothing is planned and the queue is left as it is; a
    // later call, such as the one on returning to the foreground, tries again. With no player
    // loaded the pass is planned.
    if (queryPlanned || (player && player->Properties() && player->Properties()->ShouldShowGdprConsent()))
        return;
    queryPlanned = true;
    callLater(this, std::exchange(openedInGame, false) ? 0.0f : kApplyDelaySeconds, [this] {
        // Cleared before the work, because consuming a link inside it may plan the pass for the
        // next one.
        queryPlanned = false;
        DoDeeplinkLogic();
    });
}

void DeeplinkComponent::SimulateStart(bool forceShow) {
    DeeplinkComponent* links = Instance();
    if (!links) {
        logWarning("DeeplinkComponent: there are no links to simulate a start with");
        return;
    }
    // If a pass is already planned, that one picks up the flag.
    links->MustUpdate = forceShow;
    links->QueryDeeplinkComponent();
}

void DeeplinkComponent::DoDeeplinkLogic() {
    // The flag is cleared as it is read, so the prompt is asked for once. This pass leaves the
    // queue untouched and sends no login report.
    if (std::exchange(MustUpdate, false)) {
        const quorvane::storage::StorageManager* storage = App::Storage();
        const quorvane::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
        const std::string store = knobs ? knobs->getUpdatePromptConfiguration().getString("android_url") : "";
        WGWindowManager* windows = WGWindowManager::Instance();
        if (WGUpdatePromptPopup* popup = windows ? windows->ShowWidgetMonolith<WGUpdatePromptPopup>() : nullptr)
            popup->Setup(isOpenableUrl(store) ? store : std::string(), true);
        return;
    }
    // Describes this pass alone: apply() sets it when the link gave coins or named a scene, and
    // the login report below reads it.
    rewarded = false;
    if (DequeueDeeplinkAction())
        apply();
    if (reportLogin) {
        TrackingComponent::TrackSession(false, false);
        TrackingComponent::TrackLogin(!firstRun, rewarded);
        firstRun = false;
        if (TrackerManager* tracker = TrackerManager::Instance())
            tracker->flush();
    }
    // An error in apply() suppresses the report for one pass only.
    reportLogin = true;
}

void DeeplinkComponent::apply() {
    if (instructions.error) {
        logWarning("DeeplinkComponent: the link is not applied: " + *instructions.error);
        // Nothing is claimed, given or tracked for such a link, and firstRun stays as it is, so
        // the next report can still be the first.
        reportLogin = false;
        return;
    }
    Port<AnalyticsPort>::get().track("Deeplink Parsed", *cachedTrackingData);
    // Emptied after sending, so the data of this link is not sent again.
    cachedTrackingData = Json();
    bool mustConsume = false;
    if (instructions.url) {
        if (isOpenableUrl(*instructions.url))
            system::openUrl(*instructions.url);
        else
            logWarning("DeeplinkComponent: a link asks to open " + *instructions.url + ", which is refused");
        instructions.url.reset();
        mustConsume = true;
    }
    // The claim and what the link gives are saved together, so that a kill between them neither gives twice nor
    // loses it.
    if (instructions.oneTimeKey)
        claim(*instructions.oneTimeKey);
    const bool givesHint = instructions.hint != -1;
    // The number in the link is not an amount: any "hint" other than -1 adds exactly one. With two
    // waiting, a hint of 5 makes three; with three waiting it stays three.
    if (givesHint)
        securePrefs().setInt(kWaitingHints, std::min(WaitingHints() + 1, kMostWaitingHints));
    if (!instructions.rewards.empty()) {
        std::vector<ConsumableAmountPair> awards;
        for (const DeeplinkReward& reward : instructions.rewards)
            awards.push_back({Consumable::Credits, reward.coins, 1, ConsumableAmountPair::ReceiptType::GIFT});
        // The controller takes the coins when there is one; otherwise each award goes straight to
        // the server handler.
        if (AwardController* controller = AwardController::Instance())
            controller->AddAwards(awards);
        else if (ServerHandler* server = ServerHandler::Instance())
            for (const ConsumableAmountPair& pair : awards)
                server->AddAward(AwardController::GenerateAwardFromPair(pair));
        instructions.rewards.clear();
        mustConsume = rewarded = true;
    }
    // One commit covers both the claim and the raised hint count, and it comes before
    // GiveWaitingHint(), which may lower that count and commit again.
    if (instructions.oneTimeKey || givesHint)
        commitPreferences();
    if (givesHint)
        GiveWaitingHint();
    GameBehavior* behavior = App::getBehavior();
    if (instructions.dailyChallenge) {
        if (behavior && behavior->DailyChallengeSupported())
            Port<PlayModePort>::get().showChallengePopup();
        else
            logInfo("DeeplinkComponent: this game has no daily challenge");
    }
    if (instructions.scene) {
        // A link that names a scene is consumed and counts as rewarded even when the game has a
        // single scene or the number does not exist.
        mustConsume = rewarded = true;
        if (behavior && !behavior->UsesSingleScene()) {
            // Blanks around the number are allowed, so " 3 " means scene 3. Text that is no
            // number, a negative one or a scene without a name is only logged.
            const std::optional<int> index = parseInt(trimmedLink(*instructions.scene));
            if (index && *index >= 0 && !findScene(*index).name.empty())
                callLater(this, kSceneDelaySeconds, [index] { CUtils::LoadScene(*index, true); });
            else
                logWarning("DeeplinkComponent: a link asks for scene " + *instructions.scene +
                           ", which does not exist");
        }
    }
    // Consumption comes last, as it removes the action and may plan the next. A url, coins or a
    // scene leads to it here; a link with only a hint or a referral stays current until
    // SetConsumed(true) is called.
    if (mustConsume)
        SetConsumed(true);
}

int DeeplinkComponent::WaitingHints() {
    // The stored number is forced into 0 to 3, so a value outside that range cannot give more
    // hints than allowed.
    return std::clamp(securePrefs().getInt(kWaitingHints, 0), 0, kMostWaitingHints);
}

void DeeplinkComponent::GiveWaitingHint() {
    if (WaitingHints() == 0)
        return;
    GameBehavior* behavior = App::getBehavior();
    const std::function<bool()>& give = currentGameDefinition().giveFreeHint;
    const WGWindowManager* windows = WGWindowManager::Instance();
    // Only a board in play takes it, with no popup over it, so that the player sees the letter appear.
    const bool ready = behavior && give && behavior->getSceneType() == SceneType::Game &&
                       (!windows || (!windows->CurrentWindow() && !windows->HasQueuedWindows()));
    // The game may still decline the hint, and the count goes down only when it reports success.
    // The lower count is committed at once so that a restart does not bring the hint back.
    if (ready && give()) {
        securePrefs().setInt(kWaitingHints, WaitingHints() - 1);
        commitPreferences();
        logInfo("DeeplinkComponent: a free hint from a link was given");
        look::toast(look::literal(Localization::Localize("link_free_hint_given", "Here is your free hint!")));
    }
    // At most one check is planned at a time, although several callers come here. With two hints
    // waiting, one is given now and the other at a later check. A game that gives no free hints is
    // not polled, and the hint stays stored.
    if (WaitingHints() == 0 || hintCheckPlanned || !give)
        return;
    hintCheckPlanned = true;
    callLater(this, kHintCheckSeconds, [this] {
        hintCheckPlanned = false;
        GiveWaitingHint();
    });
}
