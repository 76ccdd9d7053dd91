#pragma once

#include "engine/scene/Node.h"

#include <functional>

/// The one modal dialog of the desktop's stand-ins for the network's screens, over everything else. Like the screen of
/// the real party, it pauses the game while it is up and resumes it when it closes.
namespace standin {

/// Builds the panel's content into the given column; replaces a dialog already up. Escape does what `onEscape` does,
/// the dialog's Cancel or Close; by default it closes the dialog.
void open(std::function<void(engine::Node& column)> build, float height, std::function<void()> onEscape = {});
void close();
bool isOpen();
/// Call once, before the run's root is built.
void install();

} // namespace standin
