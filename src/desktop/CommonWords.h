#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Short meanings of our own for everyday English words that a dictionary of content words leaves out: pronouns,
/// determiners, prepositions and conjunctions.
struct CommonWord {
    std::string_view category;
    std::string_view definition;
};

/// The word in any case; nothing for a word that is not in the table.
std::optional<CommonWord> commonWord(std::string_view word);
