#include "core/app/WordApp.h"

#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/ConsentPort.h"
#include "core/ports/DevicePort.h"
#include "core/ports/SocialPort.h"
#include "core/ports/StartupComponents.h"
#include "engine/base/Log.h"
#include "engine/scene/Camera.h"

WordGames::GameNames WordApp::GetGameEnum(std::string_view text) {
    return WordGames::FindGame(text).value_or(WordGames::GameNames::Quillrush);
}

std::string WordApp::GamePathName() {
    const AppConfigs* configs = Configuration();
    return configs ? configs->appConfig.gamePathName : std::string();
}

std::vector<AppComponentFactory> WordApp::GameComponents() const {
    std::vector<AppComponentFactory> list = startupComponents();
    // The components of these two places start off the main thread and take no frames, so an empty one leaves no gap.
    for (const StartupSlot offMainThread : {StartupSlot::UserConsent, StartupSlot::UpdatePrompt}) {
        const auto place = list.begin() + static_cast<std::ptrdiff_t>(offMainThread);
        if (!*place)
            list.erase(place);
    }
    return list;
}

AppComponentArguments WordApp::GameComponentArguments() const {
    const AppConfigs* configs = Configuration();
    return {configs ? configs->appConfig.gameName : std::string(), NATIVE_CALLBACKS};
}

void WordApp::startApp() {
    WordGames::currentGame = Game();
    if (*appStarted)
        return;
    appStarted = true;
    GameEcon::ReadFromKnobs();
    if (const ::Player* player = Player();
        player && player->Properties() && player->Properties()->ShouldShowGdprConsent())
        Port<ConsentPort>::get().showConsentPopup();
    start(SendDeferredAppStartNotification());
    callLater(3, [] { Port<SocialPort>::get().sendDeferredLink(); });
    timeSinceLoad = Port<DevicePort>::get().timeSinceLoad();
    engine::screen::setKeepAwake(true);
}

engine::Routine WordApp::SendDeferredAppStartNotification() {
    for (int frame = 0; frame < 40; ++frame)
        co_await engine::endOfFrame();
    NotificationCenter::Post(ON_DEFERRED_READY);
    co_await engine::seconds(0.25);
    co_await engine::seconds(0.5);
    DeferredGameUIReadyEvent->emit();
}

void WordApp::OnServerUpdatedData() {
    UpdateData();
    if (!*initialServerCallDone) {
        initialServerCallDone = true;
        InitialUpdateComponents();
    } else {
        UpdateComponents();
    }
}

void WordApp::UpdateData() {
    try {
        NotificationCenter::Post(ON_SERVER_DATA_SYNC);
    } catch (const std::exception& error) {
        engine::logError(std::string("UpdateData :: ") + error.what());
    }
    GameEcon::ReadFromKnobs();
    callLater(0.5f, [] {
        if (*DeferredServerDataReady)
            (*DeferredServerDataReady)();
    });
}
