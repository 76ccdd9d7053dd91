#pragma once

#include "core/app/AppComponent.h"

#include <vector>

/// The places of the start-up components, in the order they are created. An empty one is skipped, though the
/// components after it keep the frames at which they start.
enum class StartupSlot {
    Purchases,
    LocalNotifications,
    Ads,
    Deeplink,
    Tracking,
    UpdatePrompt,
    Facebook,
    Viral,
    UserConsent,
};

void registerStartupComponent(StartupSlot slot, AppComponentFactory factory);

/// T is constructed from the game's name and the name of the node for native callbacks.
template <class T>
void registerStartupComponent(StartupSlot slot) {
    registerStartupComponent(slot, [](const AppComponentArguments& arguments) {
        return std::make_shared<T>(arguments.gameName, arguments.gameObjectName);
    });
}

/// One factory for each slot.
std::vector<AppComponentFactory> startupComponents();
