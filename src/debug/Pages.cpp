/*
 * Supplies the console with page texts and long-running actions drawn from the live application.
 * On creation the component stores itself for instance(), on start it fills the information rows
 * and then calls openGameSpecific, and while running it watches for F12. The page functions are
 * static: they read the current managers when called, and several give an empty or fixed text when
 * a manager is absent. The memory blocks and two flags are the component's own state and govern
 * the bloat and exit actions. The encoded player record passes through the masking helpers before
 * it becomes text.
 */
#include "debug/Pages.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/config/AppConfigs.h"
#include "core/player/Player.h"
#include "core/ports/DevicePort.h"
#include "core/ports/GameBehavior.h"
#include "core/storage/StorageManager.h"
#include "debug/Console.h"
#include "debug/Displays.h"
#include "engagement/ads/AdService.h"
#include "engagement/notifications/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/host/ScreenCapture.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "events/weekend/WildWeekend.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/play/MainController.h"
#include "services/server/ServerHandler.h"
#include "services/tracking/LogStash.h"
#include "store/SpecialOffer.h"
#include "ui/screens/UIScreenController.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

using namespace engine;

/// Written by the build: when it was made, and from which branch.
const char* buildTime();
const char* buildBranch();

namespace debugconsole {
namespace {

// Filled in onCreate and read through instance(); callers test the result for null, since nothing
// is stored before the component is created.
Static<Ref<DebugConsoleInstantiator>> instantiator;

constexpr float kBloatPeriodSeconds = 0.5f;
constexpr const char* kMasked = "(hidden)";

std::string yesNo(bool value) {
    return value ? "True" : "False";
}

std::string coloured(const char* colour, const std::string& value) {
    return fmt::format("<color={}>{}</color>", colour, value);
}

/// Whether a member holds something that must never reach a screen or a screenshot.
bool secret(const std::string& key) {
    // The match is by substring in lower case, so accessToken and purchaseReceipts both count, and
    // so does an unrelated name such as tokenCount.
    const std::string lower = toLower(key);
    return lower.find("token") != std::string::npos || lower.find("receipt") != std::string::npos ||
           lower.find("password") != std::string::npos || lower.find("secret") != std::string::npos;
}

// Returns a copy and leaves the input as it was. The key is tested before the value is entered, so
// an object under a secret key is replaced whole. A null under such a key stays null, which still
// shows that nothing is stored. For example {"authToken":"x","items":[{"receipt":"y"}]} becomes
// {"authToken":"(hidden)","items":[{"receipt":"(hidden)"}]}.
Json masked(const Json& value) {
    if (value.is_object()) {
        Json copy = Json::object();
        for (const auto& [key, item] : value.items())
            copy[key] = secret(key) && !item.is_null() ? Json(kMasked) : masked(item);
        return copy;
    }
    // Array elements have no key of their own, so they are hidden only through keys nested in them
    // or through the key that holds the array.
    if (value.is_array()) {
        Json copy = Json::array();
        for (const Json& item : value)
            copy.push_back(masked(item));
        return copy;
    }
    return value;
}

// Strings are taken as they are, because writing them as JSON would put quotes around them on the
// page.
std::string valueText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : writeJson(value);
}

std::string savedDateText(const char* key) {
    const std::string text = prefs().getString(key, "0");
    // A text that is not a date the offer wrote reads as the zero date.
    return text;
}

// A key that was never written reads as "0", and a text that gives no date falls back to the
// minimum date, so callers can compare and subtract without a check.
DateTime savedDate(const char* key) {
    return binaryDateFromText(prefs().getString(key, "0")).value_or(DateTime::minValue());
}

} // namespace

DebugConsoleInstantiator* DebugConsoleInstantiator::instance() {
    return instantiator->get();
}

// The time is a parameter and not read here, so the name depends on the arguments alone.
std::string DebugConsoleInstantiator::screenshotName(const std::string& gamePathName, DateTime localTime) {
    return "Screenshot--" + gamePathName + "-" + localTime.format("yyyy-MM-dd_hh-mm-ss-tt") + ".png";
}

std::string DebugConsoleInstantiator::SaveScreenshot(int /*superSize*/) {
    // Without a configuration the name is built with "game" in place of the path name, so a
    // screenshot can be taken before one is loaded.
    const AppConfigs* config = App::Configuration();
    const std::string name = screenshotName(config ? config->appConfig.gamePathName : "game", DateTime::now());
    if (!captureScreen(dataFolder() / name)) {
        logWarning("Could not capture the screenshot " + name);
        return {};
    }
    logWarning("Captured screenshot " + name);
    return name;
}

// Line breaks are doubled and two more are put in front, so "a\nb" would come out as "\n\na\n\nb".
// The fixed text has no break in it and gains just the two in front.
std::string DebugConsoleInstantiator::GetGitlog() {
    // The build's change log comes from the phone's native side, which a desktop has not.
    std::string log = "Not available on this platform.";
    std::string doubled;
    for (const char c : log)
        doubled += c == '\n' ? std::string("\n\n") : std::string(1, c);
    return "\n\n" + doubled;
}

// Scales the threshold by density but never below the value given. With a threshold of 10, a
// density of 320 gives 20, while 120 gives 7.5, cut to 7, and the maximum brings it back to 10. A
// density of 0 also leaves the threshold unchanged.
int DebugConsoleInstantiator::dragThresholdFor(int threshold, float dpi) {
    return std::max(threshold, static_cast<int>(static_cast<float>(threshold) * dpi / 160.0f));
}

void DebugConsoleInstantiator::onCreate() {
    instantiator = this;
}

void DebugConsoleInstantiator::onStart() {
    addInformationRows();
    openGameSpecific();
}

void DebugConsoleInstantiator::addInformationRows() {
    Console* console = Console::get();
    if (!console)
        return;
    const AppConfigs* config = App::Configuration();
    // A default configuration stands in for a missing one. Its fields then go through the same
    // fallbacks below as a real one, where an empty build time or branch is replaced by the value
    // written by the build.
    const ApplicationConfig app = config ? config->appConfig : ApplicationConfig{};
    const ::Player* player = App::Player();
    console->addInfo("Support SDK", "3.0.0", "SDK Versions");
    console->addInfo("Game", app.gameName, "App Config");
    console->addInfo("Built", app.BuildTime.empty() ? buildTime() : app.BuildTime, "App Config");
    console->addInfo("ENV", ApplicationConfig::Environment(), "App Config");
    console->addInfo("Branch", app.GitBranch.empty() ? buildBranch() : app.GitBranch, "App Config");
    console->addInfo("Client", Port<DevicePort>::get().clientVersion(), "App Config");
    console->addInfo("Bucket", player ? player->playerBucket : std::string{}, "App Config");
    console->addInfo("Github Log", GetGitlog(), "App Config");
    // These versions are literals, not values read from the libraries.
    for (const char* sdk :
         {"Social network SDK", "Store SDK", "Crash reporter", "Ad mediation SDK", "Social ad network", "Ad network 1",
          "Ad network 2", "Ad network 3", "Ad network 4", "Ad network 5"})
        console->addInfo(sdk, "1.0.0", "SDK Versions");
}

void DebugConsoleInstantiator::onFrame() {
    if (input::keyPressed("F12"))
        SaveScreenshot(1);
}

// Returns false when refused, which the button in the general panel uses to show a second message.
// Nothing in the class shrinks the vector of blocks, so once the cap is reached later starts are
// refused too.
bool DebugConsoleInstantiator::StartBloatTheMemory() {
    // One at a time, and never past the cap: a tester's button must not take the machine down with the game.
    if (bloating || wastedBytes() >= kBloatCapBytes)
        return false;
    cancelCalls();
    // Set before the repeating call is scheduled and cleared on both ways out of it; if either
    // left it set, later starts would be refused for good.
    bloating = true;
    callEvery(
        kBloatPeriodSeconds, kBloatPeriodSeconds,
        [this] {
            // The cap is tested before a block is added. From empty, 512 ticks add 1 MiB each and
            // the tick after them stops the action, so filling up takes a little over four minutes
            // at two ticks a second.
            if (wastedBytes() >= kBloatCapBytes) {
                bloating = false;
                cancelCalls("bloat");
                logWarning(fmt::format("Memory bloat stopped at its cap of {} MiB", kBloatCapBytes >> 20));
                return;
            }
            // The nothrow form gives null instead of throwing, so running out of memory ends the
            // action in the branch below. The step in bytes is divided by 4 because the elements
            // are 32-bit, which makes 262144 of them, and the empty parentheses set them all to
            // zero.
            std::unique_ptr<std::uint32_t[]> texture(new (std::nothrow) std::uint32_t[kBloatStepBytes / 4]());
            if (!texture) {
                bloating = false;
                cancelCalls("bloat");
                logWarning("Memory bloat stopped: no more memory could be had");
                return;
            }
            // Ownership moves into the member, which keeps the block allocated after this call
            // returns and makes wastedBytes() grow by one step.
            wastedMemory.push_back(std::move(texture));
        },
        "bloat");
    return true;
}

void DebugConsoleInstantiator::StartExitApp(int waitSeconds) {
    // The exchange sets the flag and tests its old value in one step, so a second request does not
    // schedule another countdown. Nothing clears the flag again.
    if (std::exchange(exiting, true))
        return;
    DebugMessageDisplay::DisplayMessage("Player Reset. Game will exit in 3 seconds...", 4);
    // With 3 seconds to wait, the log lines for 3, 2, 1 and 0 are scheduled at 0, 1, 2 and 3
    // seconds, and the quit follows at 4. The method itself returns at once.
    for (int i = waitSeconds; i >= 0; --i)
        callLater(static_cast<float>(waitSeconds - i), [i] { logWarning(fmt::format("Exiting App in {}", i)); });
    callLater(static_cast<float>(waitSeconds + 1), [] { App::Quit(); });
}

void DebugConsoleInstantiator::StartSendingAllNofis() {
    WGGenericNotificationsManager::SendLevelAnwserNotification("HACK", true);
    WGGenericNotificationsManager::SendDailyChallengeMorningReminder(0, true);
    WGGenericNotificationsManager::SendPostAdNotification(true);
    WGGenericNotificationsManager::SendDailyBonusNotification(true);
    WGGenericNotificationsManager::SendEngagementNotifications(true);
    InstallRecapture::QAHACK_BlastNotification();
}

// Flattens the top level of the record into rows. A null member gives no row, even under a secret
// key; a secret key hides its value whatever its type; objects and arrays are masked inside and
// indented by two spaces; the rest becomes plain text. Input that is not an object gives an empty
// list.
std::vector<std::pair<std::string, std::string>> DebugConsoleInstantiator::PopulatePlayerAllInfoDict(const Json& user) {
    std::vector<std::pair<std::string, std::string>> entries;
    // A key put twice keeps its first position and takes the later text. The list is searched in
    // order, which keeps the rows in the record's order where a sorted map would not.
    const auto put = [&](const std::string& key, std::string text) {
        const auto found = std::ranges::find(entries, key, &std::pair<std::string, std::string>::first);
        if (found != entries.end())
            found->second = std::move(text);
        else
            entries.emplace_back(key, std::move(text));
    };
    if (!user.is_object())
        return entries;
    for (const auto& [key, value] : user.items()) {
        if (value.is_null())
            continue;
        if (secret(key)) {
            put(key, kMasked);
        } else if (value.is_object() || value.is_array()) {
            // The line break is part of the key, so a nested value's row is entered under
            // "items\n" and not "items". Masking must come before dump, since afterwards the keys
            // can no longer be told from the text.
            put(key + "\n", masked(value).dump(2));
        } else {
            put(key, valueText(value));
        }
    }
    return entries;
}

std::string DebugConsoleInstantiator::getPlayerAllInfoString() {
    ::Player* player = App::Player();
    if (!player)
        return {};
    std::string text;
    // The record is printed from the rows and not from Encode() directly, because the masking
    // happens while the rows are made.
    for (const auto& [key, value] : PopulatePlayerAllInfoDict(player->Encode()))
        text += key + ": " + value + "\n";
    return text;
}

std::string DebugConsoleInstantiator::getQueuedWindowsString() {
    const WGWindowManager* windows = WGWindowManager::Instance();
    return windows ? windows->DebugQueuedWindows() : std::string{};
}

std::string DebugConsoleInstantiator::getDataInDBEvents() {
    std::string text = "Tracked Events\n";
    for (const auto& [name, events] : LogStash::GetEverything()) {
        text += "\n " + toUpper(name) + ": \n";
        for (const TrackedEvent& event : events)
            text += fmt::format("\n--> {}\n", event.ToString());
    }
    return text;
}

std::string DebugConsoleInstantiator::GetGameLevelInfo() {
    std::string builder;
    // The behavior appends to the string passed by reference; without one the page is empty.
    if (GameBehavior* behavior = App::getBehavior())
        behavior->AppendGameLevelInfo(builder);
    return builder;
}

std::string DebugConsoleInstantiator::GetLoadingTimes() {
    std::string text = fmt::format("Initial Loading Time = {}\n\n", *WordApp::timeSinceLoad);
    int count = 0;
    // Scene loads are numbered from 1 in the order the list gives them; the initial load has its
    // own line above.
    for (const float seconds : App::GetLoadingTimes())
        text += fmt::format("Load time for scene load #{} = {}\n", ++count, seconds);
    return text;
}

std::string DebugConsoleInstantiator::GetGameLevelTrackingInfo() {
    const WordGames::GameNames game = App::Game();
    // Only these two games go on to the MainController counters. The others get an empty page, as
    // does a time when no controller exists.
    if (game != WordGames::GameNames::Quillrush && game != WordGames::GameNames::Pebblet)
        return {};
    const MainController* controller = MainController::instance();
    if (!controller)
        return {};
    constexpr const char* kGreen = "#AAFFBB";
    return fmt::format("Hints Used: {}\n", coloured(kGreen, std::to_string(controller->HintsUsed()))) +
           fmt::format("Hints Used Picker: {}\n", coloured(kGreen, std::to_string(controller->HintsUsedPicker()))) +
           fmt::format("Hints Used Mega: {}\n", coloured(kGreen, std::to_string(controller->HintsUsedMega()))) +
           fmt::format("Extra Found: {}\n", coloured("#F2240D", std::to_string(controller->ExtraWordsFound()))) +
           fmt::format("Words Found: {}\n", coloured("#D5CF01", controller->WordsCompleted())) +
           fmt::format("Shuffles Used: {}\n", coloured("#77BB66", std::to_string(controller->ShufflesUsed())));
}

std::string DebugConsoleInstantiator::GetKnobsInfo() {
    const quorvane::storage::StorageManager* storage = App::Storage();
    return storage ? storage->getRawKnobsResponse() : std::string{};
}

std::string DebugConsoleInstantiator::GetWordsInfo() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->GetExtraReqWordsInfo() : std::string{};
}

std::string DebugConsoleInstantiator::GetAdsInfo() {
    // The port hands out the general interface, and the installed object need not be an
    // AdPlacements. The cast then gives null and the page says so instead of failing.
    auto* placements = dynamic_cast<AdPlacements*>(&Port<AdsPort>::get());
    if (!placements)
        return "No AdsUIController instance present in scene";
    std::string text = AdPlacements::AdsAllowed() ? "<b>State:</b> Ads will show \n" : "<b>State:</b> No Ads\n";
    const ::Player* player = App::Player();
    text += fmt::format("<b>AdsPurchaseCooldown:</b> {}\n", yesNo(AdsManager::isInPurchaseCooldown()));
    text += fmt::format("<b>AdsVideoCooldown:</b> {}\n", yesNo(AdsManager::isInVideoCooldown()));
    // Without a player the test stops before the call and the line reads False.
    text += fmt::format("<b>AdsNetworkPurchaser:</b> {}\n", yesNo(player && player->networkPurchaserExcludedFromAds()));
    if (App::Game() == WordGames::GameNames::Seekrush)
        if (const UIScreenController* screens = UIScreenController::Instance())
            text += "Screen Controller Current Screen Id: " + screens->CurrentScreenId();
    // One banner height decides the two lines on region and dimensions: above 0 they read Active
    // and True, otherwise Not Active and False.
    const float height = placements->bannerHeight();
    text += "\n\n<b><u>Banner</u></b>\n\n";
    text += height > 0 ? "Ads UI Region: Active" : "Ads UI Region: <b>Not Active</b>\n\n";
    text += fmt::format("Dimensions: {}\n", yesNo(height > 0));
    text += fmt::format("LayoutElement.minHeight: {}\n", height);
    text += "\n\n<b><u>Video Ads:</u></b>\n\n";
    text += fmt::format("Is Video Available? {}\n", yesNo(AdService::Instance().IsVideoAvailable(HeyZapAdTag::none)));
    return text;
}

std::string DebugConsoleInstantiator::GetInfinityModeInfo() {
    const QRDataParser* source = QRDataParser::Instance();
    if (!source)
        return "Nothing here.";
    return fmt::format("\n\n<b>Infinity Mode: {}</b>\n\n", yesNo(source->FreePlayMode())) +
           "Ran Out Of Levels: " + source->QAHACK_RanOutReason() + "\n" +
           "Finished Content: " + source->QAHACK_FinishedReason() + "\n";
}

std::string DebugConsoleInstantiator::GetWaterfallSaleInfo() {
    const WGWaterfallSaleManager& sale = WGWaterfallSaleManager::Instance();
    // The two spans below are measured from the server's time, not from the device's clock.
    const DateTime now = ServerHandler::ServerTime();
    const DateTime started = savedDate(WGWaterfallSaleManager::kStarted);
    const DateTime seen = savedDate(WGWaterfallSaleManager::kLastSeen);
    const ::Player* player = App::Player();
    // Without a player the last purchase is the minimum date. No start lies before that, so "reset
    // waterfall" reads False.
    const DateTime lastPurchase = player ? player->last_purchase : DateTime::minValue();
    constexpr const char *kGreen = "#AAFFBB", *kYellow = "#f4f141", *kLeaf = "#77BB66", *kRed = "#f44242";
    std::string text;
    // The lambda keeps name, colour and value in one shape for the whole page. The saved dates go
    // out as stored text, while the spans use their parsed form.
    const auto line = [&](const char* name, const char* colour, const std::string& value) {
        text += fmt::format("{}: {}\n", name, coloured(colour, value));
    };
    line("Enabled", kGreen, yesNo(sale.waterfallEnabled));
    line("Level", kGreen, std::to_string(sale.LevelLock));
    line("Using Minutes Hack", kGreen, yesNo(sale.qahack_useMinutes));
    line("Interval", kGreen, std::to_string(sale.PriceReductionInterval));
    line("time now", kYellow, now.toString());
    line("waterfall started", kYellow, savedDateText(WGWaterfallSaleManager::kStarted));
    line("since start", kLeaf, (now - started).toString());
    line("last purchase", kYellow, lastPurchase.toString());
    // True when the last purchase came after the waterfall began: a start on the 1st and a
    // purchase on the 3rd give True. A start that was never saved counts as the minimum date, so a
    // later purchase gives True as well.
    line("reset waterfall", kGreen, yesNo(started < lastPurchase));
    line("Current Sale 0-4", kRed, std::to_string(sale.GetSaleInterval()));
    line("last popup", kYellow, savedDateText(WGWaterfallSaleManager::kLastSeen));
    line("since popup", kLeaf, (now - seen).toString());
    line("seen in session", kRed, yesNo(sale.waterFallSeen));
    return text;
}

std::string DebugConsoleInstantiator::DebugWildWeekend() {
    return WildWeekendManager::Debug_GetEventInfo();
}

} // namespace debugconsole
