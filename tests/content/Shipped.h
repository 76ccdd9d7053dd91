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

/// A word of the hand-kept lists in the capitals that the levels write: accents dropped, Ñ kept.
inline std::string capitals(const std::string& word) {
    static const std::pair<std::string, char> kAccented[] = {{"á", 'A'}, {"é", 'E'}, {"í", 'I'}, {"ó", 'O'},
                                                             {"ú", 'U'}, {"ü", 'U'}, {"Á", 'A'}, {"É", 'E'},
                                                             {"Í", 'I'}, {"Ó", 'O'}, {"Ú", 'U'}, {"Ü", 'U'}};
    std::string upper;
    for (std::size_t at = 0; at < word.size(); ++at) {
        const auto accented = std::ranges::find_if(
            kAccented, [&](const auto& letter) { return word.compare(at, letter.first.size(), letter.first) == 0; });
        if (word.compare(at, 2, "ñ") == 0 || word.compare(at, 2, "Ñ") == 0)
            upper += "Ñ", ++at;
        else if (accented != std::end(kAccented))
            upper += accented->second, at += accented->first.size() - 1;
        else
            upper += static_cast<char>(std::toupper(static_cast<unsigned char>(word[at])));
    }
    return upper;
}

/// The words of one of the generator's lists, in capitals; '#' starts a comment.
inline std::vector<std::string> listedWords(const std::string& name) {
    const auto project = std::filesystem::canonical(root() / "resources").parent_path();
    std::ifstream file(project / "tools/content/words" / (name + ".txt"));
    std::vector<std::string> words;
    for (std::string line; std::getline(file, line);) {
        std::istringstream entries(line.substr(0, line.find('#')));
        for (std::string entry; entries >> entry;)
            words.push_back(capitals(entry));
    }
    return words;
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
/// '*' every word that starts so; "!word" is kept. For a language whose dictionary the generator conjugates, every
/// form of a blocked word too.
class BlockList {
public:
    explicit BlockList(const std::string& language) {
        for (const std::string& entry : listedWords(language + "-blocked"))
            if (entry.starts_with('!'))
                kept.insert(entry.substr(1));
            else
                (entry.ends_with('*') ? stems : words).insert(entry.substr(0, entry.find('*')));
        for (const std::string& form : listedWords(language + "-blocked-forms"))
            words.insert(form);
    }

    bool empty() const { return words.empty(); }
    bool blocks(const std::string& word) const {
        const std::string singular = word.substr(0, word.size() - 1);
        return !kept.contains(word) &&
               (words.contains(word) || (word.ends_with('S') && !singular.ends_with('S') && words.contains(singular)) ||
                std::ranges::any_of(stems, [&](const std::string& stem) { return word.starts_with(stem); }));
    }

private:
    std::set<std::string> words, stems, kept;
};

} // namespace shipped
