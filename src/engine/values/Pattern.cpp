/*
 * Compiles an expression once into an immutable object that copies of a Pattern share, then runs
 * it either against the whole text or in search of the first place where it fits.
 */
#include "engine/values/Pattern.h"

#include <regex>

namespace engine {

struct Pattern::Compiled {
    std::regex expression;
};

namespace {

std::regex::flag_type flagsFor(bool ignoreCase) {
    const std::regex::flag_type flags = std::regex::ECMAScript | std::regex::optimize;
    return ignoreCase ? flags | std::regex::icase : flags;
}

} // namespace

Pattern::Pattern(std::string_view expression, bool ignoreCase)
    : compiled(std::make_shared<const Compiled>(
          Compiled{std::regex(expression.begin(), expression.end(), flagsFor(ignoreCase))})) {}

std::optional<std::vector<std::string>> Pattern::match(std::string_view text) const {
    // The parts point into the text, so each is copied out before returning. A group that took no
    // part keeps its place: (a)|(b) on "b" gives "b", "" and "b".
    std::match_results<std::string_view::const_iterator> parts;
    if (!std::regex_match(text.begin(), text.end(), parts, compiled->expression))
        return std::nullopt;
    std::vector<std::string> groups;
    groups.reserve(parts.size());
    for (const auto& part : parts)
        groups.push_back(part.str());
    return groups;
}

bool Pattern::matches(std::string_view text) const {
    return std::regex_match(text.begin(), text.end(), compiled->expression);
}

std::optional<std::string> Pattern::search(std::string_view text) const {
    std::match_results<std::string_view::const_iterator> found;
    // With \d+ and "a12b" this finds "12", while match and matches refuse that text because of the
    // letters around it.
    if (!std::regex_search(text.begin(), text.end(), found, compiled->expression))
        return std::nullopt;
    return found.str();
}

bool Pattern::occursIn(std::string_view text) const {
    return std::regex_search(text.begin(), text.end(), compiled->expression);
}

} // namespace engine
