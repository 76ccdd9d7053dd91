/*
 * Decides at each server answer whether to send the player to the store for a newer version. The
 * component passes the server's knobs to Init, which weighs the version text against the running
 * client and against a hash kept in the player's saved stats. When the text is new and calls for a
 * prompt, Init opens the popup and hands it the store link through Setup. The saved hash is what
 * keeps an unforced text from prompting again in a later session.
 */
#include "shell/promo/UpdatePrompt.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/storage/StorageManager.h"
#include "engine/base/Log.h"
#include "engine/host/System.h"
#include "engine/values/Format.h"
#include "engine/values/Pattern.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <sstream>

using namespace engine;
using quorvane::storage::JsonDictionary;

// The pattern takes digits with at most one dot, so "1.25.3 force" reads as 1.25 and "skip" alone
// reads as 0.
float UpdatePrompt::getNumericVersion(const std::string& text) {
    static const Pattern number(R"(\d*[0-9]\.?\d*[0-9]?)");
    const std::optional<std::string> found = number.search(text);
    return found ? std::strtof(found->c_str(), nullptr) : 0;
}

// Compares whole words, so client "1.2" is not found in "1.25 force", while "1.25" is.
bool UpdatePrompt::namesVersion(const std::string& text, const std::string& clientVersion) {
    std::istringstream words(text);
    std::string word;
    while (words >> word)
        if (word == clientVersion)
            return true;
    return false;
}

// FNV-1a in 32 bits. The result is kept in the player's saved stats, so a change to the constants
// or the order of steps would make texts already handled look new.
std::int32_t UpdatePrompt::stableHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char byte : text)
        hash = (hash ^ byte) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

// Without a configuration nothing changes, not even the texts kept from an earlier call.
void UpdatePrompt::Init(const std::optional<JsonDictionary>& serverConfiguration) {
    if (!serverConfiguration)
        return;
    versionCode = serverConfiguration->getString("android_version_code");
    storeUrl = serverConfiguration->getString("android_url");
    const std::string clientVersion = DeviceIdPlugin::GetClientVersion();
    const bool skip = versionCode->find("skip") != std::string::npos;
    const bool force = versionCode->find("force") != std::string::npos;
    const bool versionMatchesCurrent = namesVersion(*versionCode, clientVersion);
    const bool versionLessThanCurrent = getNumericVersion(*versionCode) < getNumericVersion(clientVersion);
    logInfo(format("UPDATE PROMPT: versionCode = {0}, clientVersion = {1}", *versionCode, clientVersion));
    logInfo(format("UPDATE PROMPT: skip = {0}, force = {1}, versionMatchesCurrent = {2}, versionLessThanCurrent = {3}",
                   skip, force, versionMatchesCurrent, versionLessThanCurrent));

    // A text that names no version (the shipped default before any server has answered) is not one the player has
    // seen: recording it would make the first real version look new.
    if (getNumericVersion(*versionCode) == 0)
        return;
    Player& player = *App::Player();
    std::map<std::string, Decimal>& stats = player.PLAYER_STATS();
    // The whole text is hashed, so "1.25" and "1.25 force" count as two different texts.
    const Decimal hash(stableHash(*versionCode));
    const auto handled = stats.find(deviceVersionCode);
    if (handled == stats.end()) {
        // A new player is never prompted for the version that was current when they started.
        stats[deviceVersionCode] = hash;
        player.SaveState();
        return;
    }
    if (handled->second == hash)
        return;
    // A forced text is left unrecorded, so the comparison above fails again at the next check and
    // the popup comes back.
    if (!force) {
        handled->second = hash;
        player.SaveState();
    }
    // Tested after the recording, so an unforced text that is skipped here still counts as
    // handled. For a forced one this is the way out: once the client is at 1.25, "1.25 force"
    // matches and the prompt stops.
    if (skip || versionMatchesCurrent || versionLessThanCurrent)
        return;
    WGWindowManager* windows = WGWindowManager::Instance();
    if (WGUpdatePromptPopup* popup = windows ? windows->ShowWidgetMonolith<WGUpdatePromptPopup>() : nullptr)
        popup->Setup(*storeUrl, force);
}

void UpdatePrompt::DebugResetPlayerStatsVersion() {
    App::Player()->PLAYER_STATS()[deviceVersionCode] = Decimal(stableHash(DeviceIdPlugin::GetClientVersion()));
    App::Player()->SaveState();
}

UpdatePromptComponent::UpdatePromptComponent(std::string gameName, std::string gameObjectName)
    : AppComponent(std::move(gameName), std::move(gameObjectName)) {
    componentName = "UpdatePromptComponent";
}

void UpdatePromptComponent::ShowUpdatePrompt() {
    const quorvane::storage::StorageManager* storage = App::Storage();
    const quorvane::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    UpdatePrompt::Init(knobs ? std::optional(knobs->getUpdatePromptConfiguration()) : std::nullopt);
}

void WGUpdatePromptPopup::build() {
    const look::Popup popup =
        look::popup(node(), {.title = "update_available_upper", .onClose = [this] { OnClick_close(); }});
    Node& panel = *popup.panel;
    Image& badge = look::plate(panel, look::sized(180, 180), look::kGo, 90);
    look::glyph(badge.node(), look::sized(120, 120), look::icon::kDownload, kWhite);
    look::body(panel, look::sized(720), "update_available_explanation");
    look::mainButton(panel, {}, "update_upper", [this] { OnClick_update(); }).node().name = "Update";
    close_button = popup.closeButton->node();
}

void WGUpdatePromptPopup::Setup(const std::string& url, bool mustUpdate) {
    // Hiding the button also locks OnClick_close, which reads the button's state. The button is
    // set in build, so that must have run first.
    close_button->setActive(!mustUpdate);
    current_url = url;
}

void WGUpdatePromptPopup::OnClick_update() {
    // The link comes from the server: only a web address is opened.
    system::openUrl(current_url);
}

void WGUpdatePromptPopup::OnClick_close() {
    // The popup's own close handler ends here too, so a mandatory update stays open while its
    // button is hidden.
    if (close_button->activeSelf())
        WGWindow::CloseWindow(node());
}
