#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The read-only files that ship with the program. A resource is named by its path without the extension, such as
/// "localization/en"; a name that would leave the mounted folders is not found. Safe on any thread, and reset with the
/// engine.
namespace engine::resources {

/// Where to look. An earlier folder hides the same resource in a later one.
void mount(std::vector<std::filesystem::path> folders);

std::optional<std::filesystem::path> locate(std::string_view name);
bool exists(std::string_view name);
std::optional<std::string> text(std::string_view name);

/// The names of the resources directly in a folder, without the folder and the extension, sorted.
std::vector<std::string> list(std::string_view folder);

/// Makes a resource read as the given text for the rest of the run, or as missing.
void replace(std::string_view name, std::optional<std::string> text);

} // namespace engine::resources
