/*
 * Loads word lists by length and answers three questions from them: whether a word is listed,
 * which word a set of letters can spell, and a random word to play. A word's length minus
 * kShortest is the index into all the list vectors, so their order by length must hold. The
 * queries pass through ensureLoaded first, which reads the lists on first use and again after a
 * change of language. Common words keep file order beside a sorted index, while uncommon words are
 * sorted in place.
 */
#include "games/common/BurrowlyWordList.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <fmt/format.h>
#include <numeric>

namespace {

// A resource that cannot be read gives an empty list instead of an error. The list still takes its
// slot, so the lists of longer words stay at their index.
std::vector<std::string> wordsOf(const std::string& resource) {
    std::vector<std::string> words;
    const std::string text = engine::resources::text(resource).value_or("");
    for (std::string& line : engine::split(text, '\n', engine::EmptyParts::Drop)) {
        // Spelled as the games compare words, Ñ one byte as they keep their letters.
        std::string word = puzzles::packedWord(engine::trim(line, "\r "));
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::vector<std::string> BurrowlyWordList::shippedLists(const std::string& kind) {
    return shippedLists(kind, puzzles::language());
}

std::vector<std::string> BurrowlyWordList::shippedLists(const std::string& kind, const std::string& language) {
    std::vector<std::string> names;
    for (int length = kShortest; length <= 7; ++length)
        names.push_back(fmt::format("game/Burrowly/{}Words/{}_{}", puzzles::folder(language), kind, length));
    return names;
}

void BurrowlyWordList::InitMonoSingleton() {
    // Noted before the names are filled in, because ensureLoaded rebuilds the shipped names from
    // this language to tell them from names a scene set.
    loadedLanguage = puzzles::language();
    if (generativeWordsText.empty())
        generativeWordsText = shippedLists("Common");
    if (generativeWordsTextUncommon.empty())
        generativeWordsTextUncommon = shippedLists("Uncommon");
}

// The common names alone decide whether the lists count as shipped; when they do, the uncommon
// names are replaced along with them. Clearing the flag makes the load below run again in the same
// call, so the caller already gets words of the new language.
void BurrowlyWordList::ensureLoaded() {
    // The shipped lists follow the player's language; lists that a scene set stay.
    if (generativeWordsText == shippedLists("Common", loadedLanguage) && loadedLanguage != puzzles::language()) {
        loadedLanguage = puzzles::language();
        generativeWordsText = shippedLists("Common");
        generativeWordsTextUncommon = shippedLists("Uncommon");
        generativeWordsInitialized = false;
    }
    if (!generativeWordsInitialized)
        LoadGenerativeWordLists();
}

void BurrowlyWordList::LoadGenerativeWordLists() {
    generativeWordLists.clear();
    commonOrder.clear();
    uncommonLists.clear();
    std::size_t total = 0;
    // The common lists keep their order for the random picks, with a sorted index beside them rather than a second
    // copy of every word; the uncommon ones are only looked up, so they are sorted themselves.
    for (const std::string& name : generativeWordsText) {
        const std::vector<std::string>& words = generativeWordLists.emplace_back(wordsOf(name));
        std::vector<std::uint32_t>& order = commonOrder.emplace_back(words.size());
        std::iota(order.begin(), order.end(), 0u);
        // Sorts positions, not words: a file with DOG, CAT, EEL gives the order 1, 0, 2. IsWord
        // can then search by halves while GetRandomWord still indexes the words directly.
        std::ranges::sort(order, {}, [&words](std::uint32_t at) -> const std::string& { return words[at]; });
        total += words.size();
    }
    for (const std::string& name : generativeWordsTextUncommon) {
        std::vector<std::string>& words = uncommonLists.emplace_back(wordsOf(name));
        std::ranges::sort(words);
        words.shrink_to_fit();
        total += words.size();
    }
    engine::logInfo(fmt::format("Initialized Generative Word Lists (common and uncommon) [{} total words]", total));
    generativeWordsInitialized = true;
}

int BurrowlyWordList::letterIndex(char capital) {
    if (capital == puzzles::kEnye)
        return 26;
    return capital >= 'A' && capital <= 'Z' ? capital - 'A' : -1;
}

// Without dice the first fitting common word in file order is returned, so equal counts give the
// same word each time. With dice all fitting common words are gathered before one is drawn.
// Uncommon words are tried when no common one fits, and there the alphabetically first wins, with
// or without dice.
std::string BurrowlyWordList::SpellableWord(const LetterCounts& counts, int wordLength, engine::Random* dice) {
    ensureLoaded();
    const int index = wordLength - kShortest;
    if (index < 0 || index >= listCount())
        return {};
    const auto fits = [&counts](const std::string& word) {
        LetterCounts need{};
        for (const char c : word) {
            const int at = letterIndex(c);
            // Fails at the first letter that is unlisted or used up: with one E in the counts, EEL
            // stops at its second E, where the need of 2 exceeds 1. The test for -1 must come
            // first, as it guards the index.
            if (at < 0 || ++need[static_cast<std::size_t>(at)] > counts[static_cast<std::size_t>(at)])
                return false;
        }
        return true;
    };
    std::vector<const std::string*> found;
    for (const std::string& word : generativeWordLists[static_cast<std::size_t>(index)])
        if (fits(word)) {
            if (!dice)
                return word;
            found.push_back(&word);
        }
    if (!found.empty())
        return *found[static_cast<std::size_t>(dice->below(static_cast<int>(found.size())))];
    if (static_cast<std::size_t>(index) < uncommonLists.size())
        for (const std::string& word : uncommonLists[static_cast<std::size_t>(index)])
            if (fits(word))
                return word;
    return {};
}

bool BurrowlyWordList::IsWord(const std::string& typed) {
    ensureLoaded();
    const std::string s = puzzles::packedWord(typed);
    const int index = engine::length(s) - kShortest;
    if (index < 0 || index >= listCount()) {
        engine::logError("Error: " + s + " word length not found in BurrowlyWordList's text arrays");
        return false;
    }
    const std::vector<std::string>& common = generativeWordLists[index];
    const std::vector<std::uint32_t>& order = commonOrder[index];
    // The search gives the first word not less than the typed one, which may be a different word
    // or the end, hence both checks.
    if (const auto found = std::ranges::lower_bound(
            order, s, {}, [&common](std::uint32_t at) -> const std::string& { return common[at]; });
        found != order.end() && common[*found] == s)
        return true;
    return index < static_cast<int>(uncommonLists.size()) && std::ranges::binary_search(uncommonLists[index], s);
}

// An empty list is refused like a length out of range, so the draw always has at least one word to
// pick from.
std::string BurrowlyWordList::GetRandomWord(int wordLength) {
    ensureLoaded();
    const int index = wordLength - kShortest;
    if (index < 0 || index >= listCount() || generativeWordLists[index].empty()) {
        engine::logError(fmt::format("Error: GetRandomWord Word Length out of range: {}", wordLength));
        return {};
    }
    const std::vector<std::string>& words = generativeWordLists[index];
    return words[engine::random().below(static_cast<int>(words.size()))];
}
