#pragma once

#include "engine/net/Http.h"

#include <filesystem>

/// Answers the game's requests in the servers' own protocol, inside the process, so that the game is whole with no
/// server: the player's data flush, the word server's "no more chapters" and its definitions, and an empty list of game
/// events. It opens no port; nothing leaves the machine.
engine::HttpTransport localServer(const std::filesystem::path& wordNetFolder);
