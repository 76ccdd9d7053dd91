#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A regular expression in the ECMAScript grammar, compiled once and shared by its copies. The expression machinery is
/// built in Pattern.cpp alone, so that a unit which matches text does not compile it again.
///
///     static const Pattern version(R"((\d+)\.(\d+))");
///     if (auto parts = version.match("1.25")) major = (*parts)[1];
class Pattern {
public:
    /// Throws std::regex_error (a std::runtime_error) when the expression is not valid.
    explicit Pattern(std::string_view expression, bool ignoreCase = false);

    /// The whole match and then each group, when the whole text matches; a group that took no part is empty.
    std::optional<std::vector<std::string>> match(std::string_view text) const;
    bool matches(std::string_view text) const;
    /// The first part of the text that matches, if any.
    std::optional<std::string> search(std::string_view text) const;
    bool occursIn(std::string_view text) const;

private:
    struct Compiled;
    std::shared_ptr<const Compiled> compiled;
};

} // namespace engine
