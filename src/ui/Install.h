#pragma once

namespace engine {
class Node;
}

/// Registers the message popup and the screen fader's port.
void installUi();

/// For the builder of a game's first scene. Adds what lasts the whole run, unless it is there already: the window
/// manager with its backgrounds, the scene dictator, the audio players, the toast, the screen fader, and whatever was
/// contributed to mount::kRun.
void addRunRoot(engine::Node& scene);
