#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Scene.h"

#include <optional>

/// Finds the current game's resources. T is std::string for a text, engine::Sprite or engine::Template.
class WGResources {
public:
    /// Where the templates lie that belong to no game.
    static constexpr const char* kTemplatesFolder = "Templates";

    /// Both end in a slash.
    static std::string gameResourcesPath();
    static std::string genericResourcesPath() { return "game/WordGame/Generic/"; }

    /// None, with an error logged, when the game has no such resource.
    template <class T>
    static std::optional<T> Load(const std::string& fileName);
    /// Everything in one of the game's folders, sorted by name.
    template <class T>
    static std::vector<T> LoadAll(const std::string& path);
};
