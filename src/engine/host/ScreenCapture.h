#pragma once

#include <filesystem>

namespace engine {

/// Draws the current stage as it stands and writes it as a PNG of the screen's size. False when it cannot.
bool captureScreen(const std::filesystem::path& file);

} // namespace engine
