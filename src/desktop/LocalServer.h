#pragma once

#include "engine/net/Http.h"
#include "engine/values/Json.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

/// One more part of the in-process server, for a feature's own requests. It runs on the transport's worker, keeps its
/// own state, and gives nothing for a request that is not its own. The path starts at "/api/" where the address holds
/// it, else just after the host, and has no query.
using LocalRoute = std::function<std::optional<engine::HttpResponse>(
    const engine::HttpRequest& request, const std::string& path, const engine::Json& body)>;

/// Answers the game's requests in the servers' own protocol, inside the process, so that the game is whole with no
/// server: the player's data flush, the word server's levels (those the game ships, in the language asked) and its
/// definitions, and an empty list of game events. It opens no port; nothing leaves the machine.
/// The routes are asked, in order, before the server's own answers.
engine::HttpTransport localServer(const std::filesystem::path& wordNetFolder, std::vector<LocalRoute> routes = {});
