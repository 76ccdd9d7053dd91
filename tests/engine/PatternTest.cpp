/*
 * Runs a table of expressions through match, matches, search and occursIn and checks that they
 * agree: the first two need the whole text to fit, the others settle for a part.
 */
#include "engine/values/Pattern.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::Pattern;

namespace {

TEST(Patterns, MatchTheWholeTextOrFindThePartThatMatches) {
    using Groups = std::vector<std::string>;
    // A match lists the whole text first, then one entry per group. In the version row the
    // expression allows a single dot, so the search stops at 2.3.
    const struct {
        const char* expression;
        bool ignoreCase;
        const char* text;
        std::optional<Groups> match;
        std::optional<std::string> found;
    } kCases[] = {
        {"([a-z]{2})-([A-Z]{2}[A-Z]?)", false, "pt-BR", Groups{"pt-BR", "pt", "BR"}, "pt-BR"},
        {"([a-z]{2})-([A-Z]{2}[A-Z]?)", false, "pt-br", std::nullopt, std::nullopt},
        {"([a-z]{2})-([A-Z]{2}[A-Z]?)", true, "pt-br", Groups{"pt-br", "pt", "br"}, "pt-br"},
        // Only part of the text matches: no match, but it is found.
        {"([a-z]{2})-([A-Z]{2}[A-Z]?)", false, "locale pt-BR.UTF-8", std::nullopt, "pt-BR"},
        // A group that takes no part is empty.
        {"(a)|(b)", false, "b", Groups{"b", "", "b"}, "b"},
        {R"(\d*[0-9]\.?\d*[0-9]?)", false, "version 2.3.1", std::nullopt, "2.3"},
        {"x", false, "", std::nullopt, std::nullopt},
        {"x*", false, "", Groups{""}, ""},
    };
    for (const auto& [expression, ignoreCase, text, match, found] : kCases) {
        const Pattern pattern(expression, ignoreCase);
        EXPECT_EQ(pattern.match(text), match) << expression << " on " << text;
        // The yes-or-no forms go by whether there is a result, even an empty one, as x* gives on
        // an empty text.
        EXPECT_EQ(pattern.matches(text), match.has_value()) << expression << " on " << text;
        EXPECT_EQ(pattern.search(text), found) << expression << " in " << text;
        EXPECT_EQ(pattern.occursIn(text), found.has_value()) << expression << " in " << text;
        // A copy shares the compiled expression and answers alike.
        const Pattern copy = pattern;
        EXPECT_EQ(copy.search(text), found) << expression << " in " << text;
    }
}

TEST(Patterns, RefuseAnExpressionThatIsNotValid) {
    // In turn: an open group, an open set, a range whose lower bound exceeds its upper, and a
    // repeat of nothing.
    for (const char* expression : {"(", "[a-", "a{2,1}", "*"})
        EXPECT_THROW(Pattern{expression}, std::runtime_error) << expression;
}

} // namespace
