#pragma once

#include "core/player/Prefs.h"

#include <functional>

namespace engine {
class Node;
}
class MainController;
class WordRegion;

inline constexpr int kLobbyScene = 0;
inline constexpr int kGameScene = 1;

/// The box at the foot of the play screen's stage that holds the wheel, with round buttons down both its sides.
inline constexpr float kWheelAreaHeight = 800;
inline constexpr float kWheelDiameter = 700;
/// From the stage's foot to the board's. Between the board and the top of the wheel lies a band of its own, where the
/// picked word shows while it is traced, and the picker hint asks to confirm.
inline constexpr float kBoardFoot = kWheelAreaHeight + 92;
inline constexpr float kWheelTop = (kWheelAreaHeight + kWheelDiameter) / 2;

void buildLobbyScene(engine::Node& scene);
void buildGameScene(engine::Node& scene, GameMode mode);

/// A controller and a board that a feature plays with instead of the plain ones (the daily challenge), added to every
/// game scene beside them. The scene hands each the plain one's wiring, and shows the board whose turn it is.
struct AlternateSceneParts {
    std::function<MainController&(engine::Node& node)> controller;
    std::function<WordRegion&(engine::Node& node)> board;
    /// Whether the alternates play in the scene being built.
    std::function<bool()> inTurn;
    /// Adds to the play screen's stage, when they play.
    std::function<void(engine::Node& stage)> decorate;
};
void setAlternateSceneParts(AlternateSceneParts parts);
