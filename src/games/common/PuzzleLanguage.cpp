/*
 * Chooses the language that puzzle content and saves are filed under, and converts words between
 * UTF-8 and one byte a letter. follow pins the language in a shared variable, which language
 * prefers until startAfresh clears it.
 */
#include "games/common/PuzzleLanguage.h"

#include "core/text/Localization.h"
#include "core/text/WordSpelling.h"

#include <optional>

namespace puzzles {
namespace {

/// The language of the scene in play, when one follows the player's.
std::optional<std::string> scenes;

} // namespace

std::string playerLanguage() {
    const Localization* localization = Localization::isActive() ? Localization::instance() : nullptr;
    return localization && localization->currentLanguage() == "es" ? "es" : "en";
}

std::string language() {
    return scenes.value_or(playerLanguage());
}

void follow() {
    scenes = playerLanguage();
}

void startAfresh() {
    scenes.reset();
}

std::string folder(const std::string& language) {
    return language == "en" ? std::string{} : language + "/";
}

std::string key(const std::string& key, const std::string& language) {
    // A key "level" becomes "level_es" for Spanish.
    return language == "en" ? key : key + "_" + language;
}

std::string packed(std::string_view text) {
    std::string word;
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Ñ takes two bytes in UTF-8, so both are compared and the second is skipped below: "AÑO"
        // goes from four bytes to three. At the last byte, compare looks only at what is left.
        const bool enye = text.compare(at, 2, "Ñ") == 0 || text.compare(at, 2, "ñ") == 0;
        word += enye ? kEnye : text[at];
        at += enye;
    }
    return word;
}

std::string packedWord(std::string_view text) {
    return packed(words::normalWord(text));
}

std::string shown(std::string_view word) {
    std::string text;
    // A packed ñ comes back as the capital, since both cases share one byte.
    for (const char letter : word)
        text += letter == kEnye ? std::string("Ñ") : std::string(1, letter);
    return text;
}

} // namespace puzzles
