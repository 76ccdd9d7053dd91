#pragma once

#include "core/base/MonoSingleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Random;
}

/// The dictionaries of the games that judge whole words: for each length from three letters up, the common words
/// (which a level may hide) and the uncommon ones (which are accepted as guesses only). The lists are text
/// resources, one word a line in capitals; a scene sets their names, shortest length first. They are read when a
/// board first asks for a word, not before the first frame.
class BurrowlyWordList : public MonoSingleton<BurrowlyWordList> {
public:
    static constexpr int kShortest = 3;

    /// Resource names, one a length; the shipped lists unless a scene sets others.
    std::vector<std::string> generativeWordsText, generativeWordsTextUncommon;

    /// The shipped lists of lengths 3 to 7, in the player's language or the one given.
    static std::vector<std::string> shippedLists(const std::string& kind);
    static std::vector<std::string> shippedLists(const std::string& kind, const std::string& language);

    void LoadGenerativeWordLists();
    /// Whether the word is in the common or the uncommon list of its length.
    bool IsWord(const std::string& s);
    /// A common word of that length drawn at random; empty for a length that has no list.
    std::string GetRandomWord(int wordLength);
    /// How many of each letter there are: 'A' to 'Z', then Ñ.
    using LetterCounts = std::array<int, 27>;
    /// A capital's place among the counts; -1 for what is no letter of the lists.
    static int letterIndex(char capital);
    /// A listed word of that length, in capitals, that letters of these counts spell: a common one when any fits
    /// (with a die, any of those at random), else an uncommon one; empty when none does.
    std::string SpellableWord(const LetterCounts& counts, int wordLength, engine::Random* dice = nullptr);
    /// The lengths that have lists.
    int listCount() {
        ensureLoaded();
        return static_cast<int>(generativeWordLists.size());
    }

protected:
    void InitMonoSingleton() override;

private:
    void ensureLoaded();

    std::vector<std::vector<std::string>> generativeWordLists;
    /// For each length, the places in its common list in alphabetical order.
    std::vector<std::vector<std::uint32_t>> commonOrder;
    /// Sorted.
    std::vector<std::vector<std::string>> uncommonLists;
    bool generativeWordsInitialized = false;
    /// The language of the shipped lists named.
    std::string loadedLanguage;
};
