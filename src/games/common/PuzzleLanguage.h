#pragma once

#include <string>

/// The language of a word game's puzzles, which follows the player's: Spanish puzzles for a Spanish player, English
/// ones for every other. English content keeps the places it always had, so that a game saved before the games spoke
/// Spanish loads as it was; Spanish content lives in a folder of its own, and a level in progress is kept per language.
namespace puzzles {

/// "en" or "es".
std::string language();
/// "" for English, "es/" for Spanish: the folder under the game's resources and under the data folder.
std::string folder(const std::string& language);
inline std::string folder() {
    return folder(language());
}
/// The saved setting under which the language keeps one of its records: the key itself in English.
std::string key(const std::string& key, const std::string& language);
inline std::string key(const std::string& name) {
    return key(name, language());
}

} // namespace puzzles
