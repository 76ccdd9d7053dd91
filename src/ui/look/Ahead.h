#pragma once

#include "core/config/GameNames.h"
#include "engine/base/Geometry.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace look {

/// The resource of a game's scenery.
std::string sceneryOf(WordGames::GameNames game);

/// Begins drawing, on a thread of its own, the scenery that the backdrop of the game's first screen shows in a window
/// of that size, before the engine is made: the start then draws it while the engine opens the saved data and the game
/// loads. Sets the screen's size and the data folder, as the engine made next sets them. Nothing for a name that is no
/// game's.
void drawBackdropAhead(std::string_view game, engine::Vec2 windowPixels, const std::filesystem::path& dataFolder);

} // namespace look
