#pragma once

#include "desktop/LocalServer.h"

#include <filesystem>
#include <string>
#include <vector>

/// The challenge server of this machine: it serves the game's own shipped levels as the day's challenges, pairs the
/// player with a simulated partner from the social stand-in's friends for the day, and keeps that in a file of its own
/// in the data folder. It reads no preference and no game state; the clock's testers' offset reaches it from the main
/// thread.
LocalRoute challengeRoute(const std::filesystem::path& dataFolder);

struct ServedChallengeRequest {
    std::string method, path, query, body;
};
/// What the challenge server answered so far in this run, oldest first.
std::vector<ServedChallengeRequest> servedChallengeRequests();

/// The state file's name in the data folder.
inline constexpr const char* kChallengeServerFile = "challenge-server.json";
