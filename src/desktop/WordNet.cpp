/*
 * Finds a definition for an English word in WordNet's plain text files. The constructor loads the
 * index and exception lists of each part of speech it finds and keeps only the path of the data
 * file. A look-up then runs through define: baseForms proposes spellings, lookUp searches a part's
 * index for each, the entry with the highest tagged count wins, and gloss reads its text at the
 * byte offset the index gave. The loaded parts do not change after construction, and each gloss
 * opens its own stream, so look-ups share no file position.
 */
#include "desktop/WordNet.h"

#include "engine/base/OpenFile.h"
#include "engine/storage/Files.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <sstream>

namespace {

// A word that ends in the first string is cut there and given the second: "bodies" with "ies" and
// "y" becomes "body".
struct Rule {
    std::string_view ending, replacement;
};

/// How inflected forms end, for each part of speech, in the order they are tried.
const std::map<std::string, std::vector<Rule>> kRules = {
    {"noun",
     {{"s", ""},
      {"ses", "s"},
      {"xes", "x"},
      {"zes", "z"},
      {"ches", "ch"},
      {"shes", "sh"},
      {"men", "man"},
      {"ies", "y"}}},
    {"verb", {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}}},
    {"adj", {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}}},
    {"adv", {}},
};

// Lines that begin with a space are dropped because WordNet's files open with a licence text
// indented that way. Kept, they would upset the sorted order on which lookUp's binary search
// rests.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        if (!line.empty() && line.front() != ' ')
            result.push_back(std::move(line));
    return result;
}

std::vector<std::string> fields(const std::string& line) {
    return engine::split(line, ' ', engine::EmptyParts::Drop);
}

/// "stop" from "stopp", as in "stopped" and "stopping".
std::optional<std::string> undoubled(const std::string& stem) {
    // Vowels are left alone so that "see" from "seeing" stays whole. The caller keeps the doubled
    // stem as well, since "add" from "adding" is already right.
    const std::size_t n = stem.size();
    if (n >= 3 && stem[n - 1] == stem[n - 2] && std::string_view("aeiou").find(stem[n - 1]) == std::string_view::npos)
        return stem.substr(0, n - 1);
    return std::nullopt;
}

} // namespace

WordNet::WordNet(const std::filesystem::path& folder) {
    for (const auto& [name, category] :
         {std::pair{"noun", "Noun"}, {"verb", "Verb"}, {"adj", "Adjective"}, {"adv", "Adverb"}}) {
        const std::optional<std::string> index = engine::readFile(folder / ("index." + std::string(name)));
        // A part of speech needs both its index and its data file, and is otherwise left out while
        // the others still load. The exception file is optional.
        if (!index || !engine::fileExists(folder / ("data." + std::string(name))))
            continue;
        Part part{name, category, folder / ("data." + std::string(name)), lines(*index), {}};
        // An exception line holds the inflected form and then its base forms, as in "geese goose".
        // A line with a single field names no base form and is passed over.
        if (const std::optional<std::string> exceptions = engine::readFile(folder / (std::string(name) + ".exc")))
            for (const std::string& line : lines(*exceptions))
                if (std::vector<std::string> words = fields(line); words.size() > 1)
                    part.exceptions[words.front()].assign(words.begin() + 1, words.end());
        parts.push_back(std::move(part));
    }
}

std::optional<WordNet::Entry> WordNet::lookUp(const Part& part, const std::string& lemma) const {
    // The projection compares only the first field of each line, so the binary search works on
    // whole index lines without a separate list of lemmas.
    const auto found = std::ranges::lower_bound(part.index, lemma, {}, [](const std::string& line) {
        return std::string_view(line).substr(0, line.find(' '));
    });
    // The search gives the first line not below the lemma, which may belong to another word, so
    // equality is tested here.
    if (found == part.index.end() || found->substr(0, found->find(' ')) != lemma)
        return std::nullopt;
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    const std::vector<std::string> words = fields(*found);
    const std::size_t pointers = words.size() > 3 ? engine::parseInt(words[3]).value_or(0) : 0;
    // With two pointer symbols they take fields 4 and 5, the sense count is field 6, the tagged
    // count field 7, and the offsets start at field 8.
    const std::size_t tagged = 4 + pointers + 1;
    if (words.size() <= tagged + 1)
        return std::nullopt;
    Entry entry{engine::parseInt(words[tagged]).value_or(0), {}};
    for (std::size_t i = tagged + 1; i < words.size(); ++i)
        if (const std::optional<std::int64_t> offset = engine::parseInt64(words[i]))
            entry.offsets.push_back(static_cast<long>(*offset));
    return entry;
}

std::vector<std::string> WordNet::baseForms(const Part& part, const std::string& word) const {
    // The word itself comes first, then the listed exceptions, then the rules. The order matters
    // because define keeps the earlier form when tagged counts are equal.
    std::vector<std::string> forms = {word};
    if (const auto listed = part.exceptions.find(word); listed != part.exceptions.end())
        forms.insert(forms.end(), listed->second.begin(), listed->second.end());
    // at() throws for a name without rules, so each part name that the constructor uses needs an
    // entry in kRules, even an empty one as "adv" has.
    for (const Rule& rule : kRules.at(part.name)) {
        // At least two letters must remain, so "red" is not cut to "r".
        if (!word.ends_with(rule.ending) || word.size() <= rule.ending.size() + 1)
            continue;
        const std::string stem = word.substr(0, word.size() - rule.ending.size());
        forms.push_back(stem + std::string(rule.replacement));
        // "stopped" without "ed" gives "stopp" and then also "stop". A form that is no word costs
        // only a search that finds nothing.
        if (rule.replacement.empty())
            if (const std::optional<std::string> shorter = undoubled(stem))
                forms.push_back(*shorter);
    }
    return forms;
}

std::optional<std::string> WordNet::gloss(const Part& part, long offset, const std::string& lemma) const {
    engine::InputFile data(part.data);
    data.seekg(offset);
    std::string line;
    if (!data || !std::getline(data, line))
        return std::nullopt;
    const std::size_t bar = line.find(" | ");
    if (bar == std::string::npos)
        return std::nullopt;
    // offset lex_filenum ss_type w_cnt word lex_id [word lex_id...]: a proper name keeps its capitals there.
    const std::vector<std::string> words = fields(line.substr(0, bar));
    // The word count is written in hexadecimal: "0a" means ten words.
    const int count = words.size() > 3 ? static_cast<int>(std::strtol(words[3].c_str(), nullptr, 16)) : 0;
    bool ordinary = false;
    for (int i = 0; i < count && 4 + 2 * i < static_cast<int>(words.size()); ++i) {
        const std::string& form = words[4 + 2 * i];
        // Adjectives may carry a marker such as "(p)" after the word, which is cut off first. The
        // lemma is in lower case, so a synset that lists only "Turkey" does not match "turkey" and
        // is refused as a proper name.
        ordinary = ordinary || form.substr(0, form.find('(')) == lemma;
    }
    if (!ordinary)
        return std::nullopt;
    std::string text = line.substr(bar + 3);
    // The quoted usage examples follow the definition after a semicolon, and only the text before
    // the first of them is kept.
    if (const std::size_t example = text.find("; \""); example != std::string::npos)
        text.resize(example);
    text = engine::trim(text);
    return text.empty() || text.front() == '"' ? std::nullopt : std::optional(text);
}

std::optional<WordNet::Sense> WordNet::define(const std::string& word) const {
    // The index is in lower case, so the word is brought to that form. Anything with a space,
    // digit or apostrophe is refused before a search.
    const std::string wanted = engine::toLower(engine::trim(word));
    if (wanted.empty() ||
        !std::ranges::all_of(wanted, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '-'; }))
        return std::nullopt;
    struct Candidate {
        const Part* part;
        std::string lemma;
        Entry entry;
    };
    // Only a strictly higher tagged count replaces the best so far, so a tie goes to the earlier
    // part of speech, in the constructor's order, and within it to the earlier form.
    std::optional<Candidate> best;
    for (const Part& part : parts)
        for (const std::string& form : baseForms(part, wanted))
            if (std::optional<Entry> entry = lookUp(part, form); entry && (!best || entry->tagged > best->entry.tagged))
                best = Candidate{&part, form, std::move(*entry)};
    if (!best)
        return std::nullopt;
    // The offsets are tried in index order until one gives a usable text. Only the winning entry
    // is tried: if none of its senses serves, the word has no definition.
    for (const long offset : best->entry.offsets)
        if (std::optional<std::string> text = gloss(*best->part, offset, best->lemma))
            return Sense{best->lemma, best->part->category, std::move(*text)};
    return std::nullopt;
}
