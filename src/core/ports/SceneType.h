#pragma once

/// The kind of scene, or of screen in a single-scene game, that is showing.
enum class SceneType { Lobby = 0, Game = 1, Chapters = 2, Other = 3 };
