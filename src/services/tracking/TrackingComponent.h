#pragma once

#include "core/app/AppComponent.h"
#include "engine/base/Static.h"
#include "engine/values/DateTime.h"

class AdjustTracking;
class AmplitudePlugin;

/// The start-up component that brings analytics, crash reports and support up, and then reports sessions. It also
/// remembers why the player is about to leave the application, so that coming back raises no popups.
class TrackingComponent : public AppComponent {
public:
    enum class AppLaunchTriggers { Organic = 1, Push_Notification, Deeplink, MoreGames, GameOfTheWeek };
    enum class AppPauseIntent { None, HelpShift, Transaction, Ads, Facebook, SmsInviter, Ratings, Share };

    TrackingComponent(std::string gameName, std::string gameObjectName);

    static AppPauseIntent CurrentIntent() { return currentIntent; }
    /// Call it just before sending the player out of the application.
    static void SetCurrentIntent(AppPauseIntent intent);
    static AppPauseIntent LastIntent() { return lastIntent; }
    static void TrackSession(bool sessionEnded, bool quitButton);
    static void TrackLogin(bool fromPause, bool hasReward);

    AdjustTracking* Adjust() const { return adjustTracking.get(); }
    AmplitudePlugin* Amplitude() const { return amplitude.get(); }
    virtual std::string EconomyVersion();
    virtual int GamesToShowAds() { return 10; }
    virtual bool GameSpecificAdLogic() { return true; }

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
    void onInitialServerUpdate() override;
    void onServerUpdate() override;
    void onApplicationPause(bool paused) override;

protected:
    virtual void postTrackerLogic() {}
    /// What the player holds, for the support desk: "coins: 500".
    virtual std::string getPlayerVirtualCurrencies();
    virtual void initializeSpecificEvents() {}
    virtual void initializeErrorTracking();
    virtual void initializeAdTracking();

private:
    static inline engine::Static<AppPauseIntent> currentIntent, lastIntent;

    void initializeGeneralEvents();

    std::shared_ptr<AmplitudePlugin> amplitude;
    std::shared_ptr<AdjustTracking> adjustTracking;
};

class WordTrackingComponent : public TrackingComponent {
public:
    WordTrackingComponent(std::string gameName, std::string gameObjectName);
};

/// The browser build's variant, which knows no intents, deep links or native kits.
class WebGLTrackingComponent : public AppComponent {
public:
    using AppComponent::AppComponent;

    static void TrackSession(bool sessionEnded, bool forceShutdown);
    static void TrackLogin(bool fromPause, bool hasReward);

    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
    void onInitialServerUpdate() override;
    void onServerUpdate() override;
    void onApplicationPause(bool paused) override;
};
