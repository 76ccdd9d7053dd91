#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/Json.h"

/// The way to the customer-support kit's screens. Nothing happens before Init.
class HelpshiftPlugin : public MonoSingletonSelfGenerating<HelpshiftPlugin> {
public:
    void Init(const std::string& callbackObjectName, const std::string& apiKey, const std::string& domain,
              const std::string& appId, std::function<std::string()> currencies);
    void ShowSupport(const std::string& prefillText = {});
    void ShowFAQs();
    void UpdateMetadata();
    static std::vector<std::string> GetTags();

private:
    bool initialized = false;
    engine::JsonBox metadata;
    std::function<std::string()> currencyCalculator;
};

/// Receives the calls of native code, on the node "NativeCallbacks".
class NativeCallbacks : public MonoSingleton<NativeCallbacks> {
public:
    /// Only the first referral of an installation counts.
    void OnAdxReferral(const std::string& referral);
    void OnFacebookRequestAppUserId(const std::string& message);
    void updateMetaData(const std::string& message);
    void ReceivedLowMemWarning(const std::string& fromNative);
    void IOSDidRegisterForNotifications(const std::string& message);
    static void setVideoWatcher();
    static int tapMultiplier(int taps) { return taps; }

    // Native code calls these too; the word games have nothing to do for them.
    void handleRemoteNotification(const std::string&) {}
    void OnAppRated(const std::string&) {}
    void OnLowMemory(const std::string&) {}
    void updateDeviceToken() {}

protected:
    void InitMonoSingleton() override;

private:
    bool sentLowMemoryWarning = false;
};
