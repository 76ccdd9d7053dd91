#include "games/common/BurrowlyWordList.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"

#include <fmt/format.h>

namespace {

std::vector<std::string> wordsOf(const std::string& resource) {
    std::vector<std::string> words;
    const std::string text = engine::resources::text(resource).value_or("");
    for (std::string& line : engine::split(text, '\n', engine::EmptyParts::Drop)) {
        std::string word = engine::trim(line, "\r ");
        if (!word.empty())
            words.push_back(std::move(word));
    }
    return words;
}

} // namespace

std::vector<std::string> BurrowlyWordList::shippedLists(const std::string& kind) {
    std::vector<std::string> names;
    for (int length = kShortest; length <= 7; ++length)
        names.push_back(fmt::format("game/Burrowly/Words/{}_{}", kind, length));
    return names;
}

void BurrowlyWordList::InitMonoSingleton() {
    if (generativeWordsText.empty())
        generativeWordsText = shippedLists("Common");
    if (generativeWordsTextUncommon.empty())
        generativeWordsTextUncommon = shippedLists("Uncommon");
}

void BurrowlyWordList::onStart() {
    ensureLoaded();
}

void BurrowlyWordList::ensureLoaded() {
    if (!generativeWordsInitialized)
        LoadGenerativeWordLists();
}

void BurrowlyWordList::LoadGenerativeWordLists() {
    generativeWordLists.clear();
    commonSets.clear();
    uncommonSets.clear();
    std::size_t total = 0;
    for (const std::string& name : generativeWordsText) {
        generativeWordLists.push_back(wordsOf(name));
        commonSets.emplace_back(generativeWordLists.back().begin(), generativeWordLists.back().end());
        total += generativeWordLists.back().size();
    }
    for (const std::string& name : generativeWordsTextUncommon) {
        const std::vector<std::string> words = wordsOf(name);
        uncommonSets.emplace_back(words.begin(), words.end());
        total += words.size();
    }
    engine::logInfo(fmt::format("Initialized Generative Word Lists (common and uncommon) [{} total words]", total));
    generativeWordsInitialized = true;
}

bool BurrowlyWordList::IsWord(const std::string& s) {
    ensureLoaded();
    const int index = engine::length(s) - kShortest;
    if (index < 0 || index >= listCount()) {
        engine::logError("Error: " + s + " word length not found in BurrowlyWordList's text arrays");
        return false;
    }
    return commonSets[index].contains(s) ||
           (index < static_cast<int>(uncommonSets.size()) && uncommonSets[index].contains(s));
}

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
