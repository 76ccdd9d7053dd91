#pragma once

#include "engine/scene/Scene.h"

/// Popups are templates in this folder, named after their component's class.
inline constexpr const char* kPopupFolder = "UI/Popups";

/// The builder gets an inactive root that fills the window, and must add a component of the named class. A later
/// registration replaces an earlier one, so a game can have its own version of a shared popup.
void registerPopup(const std::string& type, engine::Builder build);

template <class T>
void registerPopup(engine::Builder build) {
    registerPopup(engine::typeName<T>(), std::move(build));
}
/// For a component that adds its own looks in build().
template <class T>
void registerPopup() {
    registerPopup<T>([](engine::Node& root) { root.add<T>().build(); });
}

bool hasPopup(const std::string& type);
/// Queues a popup by its class's name and returns its root. Null, with an error logged, when it cannot.
engine::Node* showPopup(const std::string& type);
