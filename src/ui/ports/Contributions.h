#pragma once

#include "engine/scene/Node.h"

/// The places where a feature can add to scenes that do not know it. Games may name more of their own.
namespace mount {
/// The root that lasts the whole run: for managers. Give each a child node of its own.
inline constexpr const char* kRun = "Run";
/// The stage of the lobby, or of the screen "main".
inline constexpr const char* kLobby = "Lobby";
/// The row of captioned round buttons at the lobby's foot.
inline constexpr const char* kLobbyButtons = "Lobby/Buttons";
/// The stage of the play screen, after the board is built.
inline constexpr const char* kGame = "Game";
/// The box around the letter wheel, 1080 wide, along whose right side the hint buttons go.
inline constexpr const char* kGameHints = "Game/Hints";
/// The play screen's canvas, last of all: for tutorials and overlays.
inline constexpr const char* kGameOverlay = "Game/Overlay";
/// The column of rows in the settings popup.
inline constexpr const char* kSettingsRows = "Settings/Rows";
} // namespace mount

/// The builder gets the mount point's node each time one is built, and adds children to it. Lower orders go first.
void contribute(const std::string& mountPoint, int order, engine::Builder build);
/// For a scene's builder: runs what was contributed to that mount point.
void buildContributions(const std::string& mountPoint, engine::Node& node);
