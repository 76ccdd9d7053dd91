#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

/// Looks English words up in the WordNet files of a folder, inflected forms included. Safe on any thread once made.
class WordNet {
public:
    struct Sense {
        /// The form under which the word was found, such as "run" for "running".
        std::string lemma;
        /// "Noun", "Verb", "Adjective" or "Adverb".
        std::string category;
        std::string definition;
    };

    /// Without the files every look-up fails.
    explicit WordNet(const std::filesystem::path& folder);
    bool available() const { return !parts.empty(); }

    /// The first sense that is not a proper name, of the reading that is used most.
    std::optional<Sense> define(const std::string& word) const;

private:
    struct Part {
        std::string name, category;
        std::filesystem::path data;
        /// The index's lines, sorted as the file is.
        std::vector<std::string> index;
        std::map<std::string, std::vector<std::string>> exceptions;
    };
    struct Entry {
        int tagged = 0;
        std::vector<long> offsets;
    };

    std::optional<Entry> lookUp(const Part& part, const std::string& lemma) const;
    std::vector<std::string> baseForms(const Part& part, const std::string& word) const;
    std::optional<std::string> gloss(const Part& part, long offset, const std::string& lemma) const;

    std::vector<Part> parts;
};
