/*
 * Offers coins for the player's email address and remembers when it last did so. The manager's
 * level, address, wait and connection checks decide whether offerEmailCollection opens the popup.
 * The popup checks the address as the field's edit ends, stores it on Submit, then swaps the form
 * for the reward page and closes once the coin flight completes. Being disabled, with or without
 * an address given, is what restarts the wait.
 */
#include "events/email/EmailCollect.h"

#include "core/app/App.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Pattern.h"
#include "engine/values/Text.h"
#include "engine/widgets/TextField.h"
#include "events/Rewards.h"
#include "services/net/JsonApiRequester.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "services/server/ServerHandler.h"
#include "shell/Texts.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

DateTime WGEmailCollectManager::LastRequestedTime() {
    if (lastRequested)
        return *lastRequested;
    // A missing or unreadable time is replaced by the earliest one, in the cache and the
    // preferences alike, so the wait counts as over and the warning below is not logged at each
    // call.
    if (!securePrefs().has(kRequestKey)) {
        SetLastRequestedTime(DateTime::minValue());
        return *lastRequested;
    }
    const std::optional<DateTime> saved = DateTime::parse(securePrefs().getString(kRequestKey));
    if (!saved) {
        logWarning("[WGEmailCollectManager] The time of the last request does not read, and is set aside.");
        SetLastRequestedTime(DateTime::minValue());
        return *lastRequested;
    }
    lastRequested = *saved;
    return *lastRequested;
}

// Cache and preference change together, so a later read cannot see an old time. Nothing is
// committed here; HandleResponded does that.
void WGEmailCollectManager::SetLastRequestedTime(DateTime time) {
    lastRequested = time;
    securePrefs().setString(kRequestKey, time.toString());
}

bool WGEmailCollectManager::IsAvailable() {
    GameBehavior* behavior = App::getBehavior();
    return behavior && GameEcon::IsEnabledAndLevelMet(behavior->PlayerLevel(), *GameEcon::emailCollectPopupLevel);
}

bool WGEmailCollectManager::CanCollect() {
    const ::Player* player = App::Player();
    // An address of blanks only counts as none. The wait must be fully over: with 3 days and a
    // request on the 1st at 10:00, the 4th at 10:00 sharp is still too early.
    return player && trim(player->Email()).empty() &&
           DateTimeCheat::UtcNow() > LastRequestedTime().addDays(*GameEcon::emailCollectTimeoutDays);
}

bool WGEmailCollectManager::CheckAvailable() {
    return IsAvailable() && CanCollect() && NetworkConnectivityPinger::Connected();
}

void WGEmailCollectManager::HandleResponded() {
    SetLastRequestedTime(DateTimeCheat::UtcNow());
    commitPreferences();
}

bool isValidEmail(std::string_view text) {
    // The length is tested first, so the pattern never runs on more than 254 bytes.
    if (text.empty() || text.size() > kLongestEmail)
        return false;
    // Built once, at the first call. The domain needs at least one label ending in a dot before
    // its last label: mail.example passes, as "mail." and "example", while a bare host does not.
    static const engine::Pattern rule(R"((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
                                      R"(@(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?))",
                                      true);
    return rule.matches(text);
}

void WGEmailCollectPopup::build() {
    const look::Popup popup = look::popup(node(), {.title = "stay_in_touch_upper"});
    Node& panel = *popup.panel;
    closeButton = popup.closeButton;
    submitGroup = look::column(panel, "Submit", look::sized(780, 700), 28);
    Image& badge = look::plate(*submitGroup, look::sized(160, 160), look::theme().accent, 80);
    look::glyph(badge.node(), look::sized(100, 100), look::icon::kMail, look::theme().ink);
    rewardSubmitLabel = look::body(*submitGroup, look::sized(740, 200), look::literal({}), 42);
    // A game's own invitation may run to three lines.
    rewardSubmitLabel->minFontSize = 30;
    input = look::textField(*submitGroup, look::sized(720, 112), "your_email_address");
    input->node().name = "EmailInput";
    input->characterLimit = static_cast<int>(kLongestEmail);
    // Fires when editing ends, not at each letter, so Submit stays off until the player leaves the
    // field.
    input->editEnded.connect(this, [this](const std::string& value) { OnValueChanged_Input(value); });
    submitButton = look::mainButton(*submitGroup, {}, "submit_upper", [this] { OnClick_SubmitButton(); });
    submitButton->node().name = "SubmitEmail";

    collectGroup = look::column(panel, "Collect", look::sized(780, 440), 28);
    look::body(*collectGroup, look::sized(740, 110), "email_thanks", 44);
    rewardCollectLabel = look::coinAmount(*collectGroup, look::sized(400, 110), "0");
    collectButton = look::mainButton(*collectGroup, {}, "collect", [this] { OnClick_CollectButton(); });
    collectButton->node().name = "CollectEmail";
    coinsAnim = look::coinFlight(node());
    coinsAnim->OnCompleteCallback = [this] { WGWindow::CloseWindow(node()); };
}

// The popup may be enabled more than once after one build, so each enabling has to bring back the
// form page, empty the field and turn Submit off.
void WGEmailCollectPopup::onEnable() {
    userEmail.clear();
    collecting = false;
    input->setText({});
    submitGroup->setActive(true);
    collectGroup->setActive(false);
    closeButton->node().setActive(true);
    submitButton->setInteractable(false);
    collectButton->setInteractable(true);
    const std::string reward = coinText(*GameEcon::emailCollectReward);
    GameBehavior* behavior = App::getBehavior();
    rewardSubmitLabel->text = format(behavior ? behavior->GetLocalizedEmailPopupText()
                                              : Localization::Localize("wgemailcollectpopup_default"),
                                     reward);
    rewardCollectLabel->text = reward;
}

void WGEmailCollectPopup::onDisable() {
    if (WGEmailCollectManager* manager = WGEmailCollectManager::Instance())
        manager->HandleResponded();
}

void WGEmailCollectPopup::OnValueChanged_Input(const std::string& value) {
    // Off first, so that a bad address leaves it off. userEmail may then still hold an earlier
    // good one, which is why Submit also tests the button.
    submitButton->setInteractable(false);
    if (!isValidEmail(value))
        return;
    submitButton->setInteractable(true);
    userEmail = value;
}

void WGEmailCollectPopup::OnClick_SubmitButton() {
    // The field's edit ends as Submit is pressed, which checks the address first.
    if (userEmail.empty() || !submitButton->interactable())
        return;
    if (::Player* player = App::Player()) {
        player->SetEmail(userEmail);
        player->SaveState();
    }
    // The address is committed on the device before the server is asked for a flush, and the
    // reward page follows even when the server cannot be reached.
    commitPreferences();
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    if (requester && requester->Reachable())
        if (ServerHandler* server = ServerHandler::Instance())
            server->RequestDataFlush(true);
    submitGroup->setActive(false);
    collectGroup->setActive(true);
    // The address is given: the only way on is the reward for it.
    closeButton->node().setActive(false);
}

void WGEmailCollectPopup::OnClick_CollectButton() {
    // A second press would pay twice; both guards hold until the popup is enabled again.
    if (collecting || !collectButton->interactable())
        return;
    collecting = true;
    collectButton->setInteractable(false);
    payReward(*GameEcon::emailCollectReward, "Email Collection", coinsAnim.get(), node());
}

bool offerEmailCollection() {
    WGEmailCollectManager* manager = WGEmailCollectManager::Instance();
    WGWindowManager* windows = WGWindowManager::Instance();
    return manager && windows && manager->CheckAvailable() &&
           windows->ShowWidgetMonolith<WGEmailCollectPopup>() != nullptr;
}
