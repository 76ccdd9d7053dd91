#pragma once

#include "engine/base/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// How one run of the application is set up.
struct LaunchOptions {
    /// Replaces the build's choice of game.
    std::string game;
    std::filesystem::path dataDir;
    /// Without one, nothing leaves the machine.
    std::string server;
    /// Such as "es-MX"; the system's when empty.
    std::string locale;
    std::optional<engine::Vec2> size;
    std::optional<std::uint64_t> seed;
    bool testDevice = false;
    /// A link to open the game with.
    std::string openLink;
    /// Due notifications go to the desktop (a real window), not only to the game's list.
    bool desktopNotifications = false;
};

/// Lists every game of the build in the registry.
void registerGames();
/// The games that this build can run: those that registered, in the order of their numbers.
std::vector<std::string> playableGames();

/// Wires the layers together on a fresh engine, and has it load the first scene.
void startApplication(const LaunchOptions& options);
