#pragma once

#include "games/letterwheel/levels/GameLevel.h"

namespace Tindrel {

/// Shorthands for asking the level source. There is one world.
struct Utils {
    static int GetNumLevels(int world, int chapter);
    static int GetNumChapters(int world, bool forceResources = false);
    static int GetNumWorlds(bool /*forceResources*/ = false) { return 1; }
    static GameLevel GetGameLevelForPlayerLevel();

    /// Hand what the word server sent to the current game.
    static void SaveLevelsFromChaptersCurrentGame(const engine::Json& chapters, const std::string& language);
    static void SaveAllLevelsForCurrentGame(const engine::Json& response);
    static std::string ConvertLangugaeServerToClient(const std::string& language);
};

} // namespace Tindrel
