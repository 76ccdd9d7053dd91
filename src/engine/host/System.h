#pragma once

#include "engine/draw/Sprite.h"

#include <string>
#include <vector>

/// What the application may ask of the desktop around its window. Without a window nothing leaves the process, and the
/// requests are only recorded.
namespace engine::system {

/// Opens an http or https address in the browser. Any other is refused and logged.
bool openUrl(const std::string& url);
const std::vector<std::string>& openedUrls();

void setClipboard(const std::string& text);
const std::string& lastCopied();

/// For the host: requests reach the desktop from now on.
void connect();

} // namespace engine::system
