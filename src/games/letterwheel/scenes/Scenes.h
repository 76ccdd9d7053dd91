#pragma once

#include "core/player/Prefs.h"

namespace engine {
class Node;
}

inline constexpr int kLobbyScene = 0;
inline constexpr int kGameScene = 1;

/// The box at the foot of the play screen's stage that holds the wheel, with round buttons down both its sides.
inline constexpr float kWheelAreaHeight = 800;

void buildLobbyScene(engine::Node& scene);
void buildGameScene(engine::Node& scene, GameMode mode);
