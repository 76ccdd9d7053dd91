#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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

/// Where a game keeps the content of a language: English at the game's root, another language in its own folder.
inline std::filesystem::path languageFolder(const std::string& game, const std::string& language) {
    return language == "en" ? gameFolder(game) : gameFolder(game) / language;
}

/// A word of the hand-kept lists in the capitals that the levels write, Ñ among them.
inline std::string capitals(const std::string& word) {
    std::string upper;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (word.compare(at, 2, "ñ") == 0)
            upper += "Ñ", ++at;
        else
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(word[at])));
    return upper;
}

/// The lines of a text file, without empty ones.
inline std::vector<std::string> readLines(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(stream, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

/// The letters of a word of the grids and tiles: A to Z, and Ñ; empty when the word holds anything else.
inline std::vector<std::string> gridLetters(const std::string& word) {
    std::vector<std::string> letters;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (word.compare(at, 2, "Ñ") == 0)
            letters.push_back("Ñ"), ++at;
        else if (word[at] >= 'A' && word[at] <= 'Z')
            letters.emplace_back(1, word[at]);
        else
            return {};
    return letters;
}

/// The generator's block list in capitals: an entry covers its plural in S (unless it ends in S), and one that ends in
/// '*' every word that starts so.
class BlockList {
public:
    explicit BlockList(const std::string& language) {
        const auto project = std::filesystem::canonical(root() / "resources").parent_path();
        std::ifstream file(project / "tools/content/words" / (language + "-blocked.txt"));
        for (std::string line; std::getline(file, line);) {
            std::istringstream entries(line.substr(0, line.find('#')));
            for (std::string entry; entries >> entry;) {
                const std::string upper = capitals(entry);
                (upper.ends_with('*') ? stems : words).insert(upper.substr(0, upper.find('*')));
            }
        }
    }

    bool empty() const { return words.empty(); }
    bool blocks(const std::string& word) const {
        const std::string singular = word.substr(0, word.size() - 1);
        return words.contains(word) || (word.ends_with('S') && !singular.ends_with('S') && words.contains(singular)) ||
               std::ranges::any_of(stems, [&](const std::string& stem) { return word.starts_with(stem); });
    }

private:
    std::set<std::string> words, stems;
};

} // namespace shipped
