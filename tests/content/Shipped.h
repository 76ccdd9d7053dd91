#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

/// Reads the files that ship beside the programs, without the game's own loaders.
namespace shipped {

inline std::filesystem::path root() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

inline std::filesystem::path gameFolder(const std::string& game) {
    return root() / "resources/game" / game;
}

inline nlohmann::json readJson(const std::filesystem::path& file) {
    return nlohmann::json::parse(std::ifstream(file));
}

/// The files of a folder in chapter order. Throws unless they are Chapter_0 onwards without a gap.
inline std::vector<nlohmann::json> readChapters(const std::filesystem::path& folder) {
    std::vector<nlohmann::json> chapters(std::distance(std::filesystem::directory_iterator(folder), {}));
    for (std::size_t index = 0; index < chapters.size(); ++index)
        chapters[index] = readJson(folder / ("Chapter_" + std::to_string(index) + ".json"));
    return chapters;
}

} // namespace shipped
