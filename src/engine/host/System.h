#pragma once

#include "engine/draw/Sprite.h"

#include <filesystem>
#include <string>
#include <vector>

/// What the application may ask of the desktop around its window. Without a window nothing leaves the process, and the
/// requests are only recorded.
namespace engine::system {

/// Opens an http or https address in the browser. Any other is refused and logged.
bool openUrl(const std::string& url);
const std::vector<std::string>& openedUrls();

/// Starts this program again, on its own, with these arguments (such as another game's name); its output is thrown
/// away. Without a window it is only recorded.
bool startProgramCopy(const std::vector<std::string>& arguments);
/// The argument lists of every copy started.
const std::vector<std::vector<std::string>>& startedCopies();

void setClipboard(const std::string& text);
const std::string& lastCopied();

/// Says, in a small window of the desktop's, why the program cannot start, for a player who started it from a launcher
/// and has no terminal to read. Nothing is shown where there is no display.
void showStartFailure(const std::string& title, const std::string& reason);

/// The table of compose sequences that the window's input method reads where the player has none of their own: the
/// accented letters that a player types with a dead key or the compose key. It is the program's own, and what the
/// program starts is left to the desktop's.
std::filesystem::path accentsTable();

/// For the host: requests reach the desktop from now on, and a text copied reaches the clipboard once the window is
/// up.
void connect();
/// For the host: the window is up.
void showWindow();

} // namespace engine::system
