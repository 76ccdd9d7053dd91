/*
 * Turns the saved texts of a level in progress into rows and counts, and the counts back into
 * texts. keysFor names the entries for a language; readRows and readCounts read under those names,
 * and readRows also checks what it finds against the level. writeCounts lays the counts out in the
 * order that readCounts takes them apart. Nothing here keeps state or writes to the preferences:
 * storing, moving and removing are left to the caller.
 */
#include "games/letterwheel/levels/SavedLevel.h"

#include "core/text/WordSpelling.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"

#include <algorithm>

using namespace engine;

namespace savedlevel {

namespace {

// A star takes no flag in a row, so it must go before answers are compared or measured: "CA*T" has
// three letters.
std::string withoutStars(std::string_view text) {
    return replaceAll(text, "*", "");
}

// Dropping empty parts lets a list begin or end with a bar without adding a word: "|CAT|DOG|"
// gives two.
std::vector<std::string> savedWordsOf(std::string_view list) {
    return split(list, '|', EmptyParts::Drop);
}

std::optional<Rows> refuse(std::string* whyNot, std::string reason) {
    if (whyNot)
        *whyNot = std::move(reason);
    return std::nullopt;
}

} // namespace

Keys keysFor(const std::string& language) {
    const auto key = [&language](const char* name) {
        // "es" gives "level_progress_es". An empty language shares the bare keys with English.
        return language.empty() || language == "en" ? std::string(name) : std::string(name) + "_" + language;
    };
    return {key(kRowsKey), key(kRequiredKey), key(kCountsKey)};
}

std::optional<Rows> readRows(const Preferences& saved, const GameLevel& level, const std::string& language,
                             std::string* whyNot) {
    const Keys own = keysFor(language);
    // The rows' key alone decides where to read, and the required words then come from the same
    // language, so two saves never mix. A language with rows of its own does not fall back to
    // English, even when they belong to another level.
    const std::string foundUnder = saved.has(own.rows) ? language : "en";
    const Keys keys = keysFor(foundUnder);
    std::vector<std::string> rows = saved.getStringArray(keys.rows);
    // The first entry tells which level the rows belong to. It must be compared before it is
    // erased, after which the list holds rows alone.
    if (rows.empty() || withoutStars(rows.front()) != withoutStars(level.answers))
        return std::nullopt;
    rows.erase(rows.begin());
    std::vector<std::string> required = saved.getStringArray(keys.required);
    // The marker counts as no word in the checks below, but it stays in the required list that is
    // returned.
    const bool none = required.size() == 1 && required.front() == kNoRequiredWords;
    // The level's words alone are normalised here; a saved word is compared as it stands.
    const std::vector<std::string> valid = savedWordsOf(words::normalWord(level.validWords));
    for (const std::string& word : none ? std::vector<std::string>{} : required)
        if (std::ranges::find(valid, word) == valid.end())
            return refuse(whyNot, "its required word \"" + word.substr(0, 40) + "\" is none of the level's words");
    // Answers "CAT|DOG|GOAT" with two required words expect five rows; with the marker "n/a" they
    // expect three.
    const std::size_t expected = savedWordsOf(withoutStars(level.answers)).size() + (none ? 0 : required.size());
    if (rows.size() != expected)
        return refuse(whyNot, format("it has {0} rows for {1} words", rows.size(), expected));
    // This checks the characters, not the length of a row: rowsFit compares that with the answers.
    for (const std::string& row : rows)
        if (row.find_first_not_of("01") != std::string::npos)
            return refuse(whyNot, "a row holds more than the flags of its letters");
    return Rows{std::move(rows), std::move(required), foundUnder};
}

bool rowsFit(const std::vector<std::string>& rows, const std::vector<std::string>& answers) {
    return rows.size() == answers.size() &&
           std::ranges::equal(rows, answers, {}, &std::string::size,
                              [](const auto& word) { return static_cast<std::size_t>(length(withoutStars(word))); });
}

std::optional<Counts> readCounts(const Preferences& saved, const std::string& language) {
    const std::vector<std::string> texts = saved.getStringArray(keysFor(language).counts);
    // Lists of four, five or seven entries can be read. What a shorter list lacks keeps its
    // default in Counts.
    if (texts.size() < 4)
        return std::nullopt;
    const auto number = [&](std::size_t at) { return at < texts.size() ? parseInt(texts[at]).value_or(0) : 0; };
    Counts counts{
        .hintsUsed = number(0), .extraWordsFound = number(1), .wordsCompleted = texts[2], .shufflesUsed = number(3)};
    if (texts.size() > 4)
        counts.freeHintUsed = parseBool(texts[4]).value_or(false);
    // The last two counts are taken together: with six entries, the sixth is ignored.
    if (texts.size() > 6) {
        counts.pickerHintsUsed = number(5);
        counts.megarHintsUsed = number(6);
    }
    return counts;
}

std::vector<std::string> writeCounts(const Counts& counts) {
    // The places in this list are the indexes used in readCounts, so a change of order must be
    // made in both.
    return {formatValue(counts.hintsUsed),     formatValue(counts.extraWordsFound), counts.wordsCompleted,
            formatValue(counts.shufflesUsed),  formatValue(counts.freeHintUsed),    formatValue(counts.pickerHintsUsed),
            formatValue(counts.megarHintsUsed)};
}

Decimal paidForHints(const Counts& counts, const HintPrices& prices) {
    // A negative count is taken as zero, or it would lower the sum.
    const int hints = std::max(counts.hintsUsed, 0), picker = std::max(counts.pickerHintsUsed, 0),
              mega = std::max(counts.megarHintsUsed, 0);
    Decimal paid = prices.hint * hints + prices.picker * picker + prices.mega * mega;
    if (counts.freeHintUsed) {
        // With prices 10, 20 and 50, two hints and one picker cost 40; the free one takes off 10,
        // the lowest price among the kinds used, which leaves 30.
        std::vector<Decimal> used;
        for (const auto& [count, price] : {std::pair(hints, prices.hint), {picker, prices.picker}, {mega, prices.mega}})
            if (count > 0)
                used.push_back(price);
        // The free flag may be set while no hint is counted, and an empty list has no minimum.
        if (!used.empty())
            paid -= std::ranges::min(used);
    }
    return std::max(paid, Decimal(0));
}

} // namespace savedlevel
