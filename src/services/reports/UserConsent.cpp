/*
 * Asks a player for whom consent is due to agree to the terms and the privacy policy, and records
 * the answer. UserConsentComponent raises the ShowConsent flag when the app starts and calls
 * ShowConsentPopup on server updates; the watcher reads the flag in its own start. The popup
 * writes the consent into the player's properties, and ShowConsentPopup asks those same properties
 * whether the question is still due.
 */
#include "services/reports/UserConsent.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/host/System.h"
#include "services/server/ServerHandler.h"
#include "ui/look/Controls.h"
#include "ui/look/Screens.h"
#include "ui/windows/WGWindow.h"
#include "ui/windows/WGWindowManager.h"

namespace {

void openInBrowser(const std::string& url) {
    if (engine::system::openUrl(url))
        return;
    engine::logWarning("UserConsent: there is no page to open at \"" + url + "\"");
    look::toast("desktop_page_unavailable", 3);
}

const GameConfig* gameConfig() {
    const AppConfigs* configs = App::Configuration();
    return configs ? &configs->gameConfig : nullptr;
}

} // namespace

void WGUserConsentPopup::build() {
    const auto text = [](const char* key, const char* english) {
        return look::literal(Localization::Localize(key, english));
    };
    // The popup is not closable, so the continue button is the one control built here that ends
    // it; the two links leave it open. The button callbacks hold a bare this and must not outlive
    // the component.
    const look::Popup popup =
        look::popup(node(), {.title = text("consent_title", "Before you play"), .closable = false});
    look::body(*popup.panel, look::sized(740, 0),
               text("consent_body", "To play, please agree to our Terms of Service and our Privacy Policy."));
    look::linkButton(*popup.panel, look::sized(520, 90), text("terms_of_service", "Terms of Service"),
                     [this] { OnClick_TermsOfService(); });
    look::linkButton(*popup.panel, look::sized(520, 90), text("privacy_policy", "Privacy Policy"),
                     [this] { OnClick_PrivacyPolicy(); });
    look::mainButton(*popup.panel, look::sized(520, 150), text("consent_continue", "Agree and continue"),
                     [this] { OnClick_Continue(); });
}

void WGUserConsentPopup::OnClick_Continue() {
    // The consent is set before the flush is requested, because RequestDataFlush encodes the
    // player as it stands at that moment.
    if (::Player* player = App::Player(); player && player->Properties()) {
        player->Properties()->gdprConsent = true;
        player->Properties()->Save();
    }
    if (ServerHandler* server = ServerHandler::Instance())
        server->RequestDataFlush(true, false);
    if (WGWindow* window = node().get<WGWindow>())
        window->CloseWindow();
    else
        node().setActive(false);
    NotificationCenter::Post(GDPRConsented, this);
}

void WGUserConsentPopup::OnClick_TermsOfService() {
    const GameConfig* config = gameConfig();
    openInBrowser(config ? config->termsOfServiceURL : "");
}

void WGUserConsentPopup::OnClick_PrivacyPolicy() {
    const GameConfig* config = gameConfig();
    openInBrowser(config ? config->privacyPolicyUrl : "");
}

bool WGUserConsentWatcher::ShowConsentPopup() {
    const ::Player* player = App::Player();
    if (!player || !player->Properties() || !player->Properties()->ShouldShowGdprConsent())
        return false;
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->ShowWidgetMonolith<WGUserConsentPopup>();
    // True says that consent is due, not that a popup appeared: the result is the same without a
    // window manager.
    return true;
}

void WGUserConsentWatcher::onStart() {
    // Only this start looks at the flag; the calls made on server updates go straight to
    // ShowConsentPopup.
    if (*ShowConsent)
        ShowConsentPopup();
}

UserConsentComponent::UserConsentComponent(std::string gameName, std::string gameObjectName)
    : AppComponent(std::move(gameName), std::move(gameObjectName)) {
    componentName = "UserConsentComponent";
}
