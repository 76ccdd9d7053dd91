#pragma once

#include "core/app/AppComponent.h"
#include "core/base/MonoSingleton.h"

/// Asks a player in a country that needs it to agree to the terms and the privacy policy.
class WGUserConsentPopup : public engine::Component {
public:
    static constexpr const char* GDPRConsented = "GDPRConsented";

    void build();
    void OnClick_Continue();
    void OnClick_TermsOfService();
    void OnClick_PrivacyPolicy();
};

/// Offers the consent popup at the start of the run.
class WGUserConsentWatcher : public MonoSingleton<WGUserConsentWatcher> {
public:
    static inline engine::Static<bool> ShowConsent;

    /// Only when the consent is due; says whether it is.
    static bool ShowConsentPopup();

protected:
    void onStart() override;
};

/// Has the popup offered at the start and after every answer of the server.
class UserConsentComponent : public AppComponent {
public:
    UserConsentComponent(std::string gameName, std::string gameObjectName);

    void onStartApp() override { WGUserConsentWatcher::ShowConsent = true; }
    void onInitialServerUpdate() override { WGUserConsentWatcher::ShowConsentPopup(); }
    void onServerUpdate() override { WGUserConsentWatcher::ShowConsentPopup(); }
};
