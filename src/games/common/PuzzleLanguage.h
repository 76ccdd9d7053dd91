#pragma once

#include <string>
#include <string_view>

/// The language of a word game's puzzles, which follows the player's: Spanish puzzles for a Spanish player, English
/// ones for every other. English content keeps the places it always had, so that a game saved before the games spoke
/// Spanish loads as it was; Spanish content lives in a folder of its own, and a level in progress is kept per language.
namespace puzzles {

/// "en" or "es": the player's language.
std::string playerLanguage();
/// The language of the puzzles in play: that of the scene on screen once a scene follows the player's (see follow),
/// so that what the scene saves as it closes after a change of language is still filed under its own; otherwise the
/// player's.
std::string language();
/// Called as a scene of puzzles is built: from now on, its puzzles are in the player's language.
void follow();
/// Called as the application starts: no scene of puzzles is in play yet, so the puzzles are the player's.
void startAfresh();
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

/// The games that keep a word as one byte a letter hold Ñ as this byte, its Latin-1 code, and show it as "Ñ".
inline constexpr char kEnye = '\xD1';
/// A text of the files, the screen or a saved record, with each Ñ (or ñ) as that byte.
std::string packed(std::string_view text);
/// A word of the files, the screen or the player, spelled as the games compare words (see words::normalWord) and
/// packed.
std::string packedWord(std::string_view text);
/// A packed word as it is shown and saved.
std::string shown(std::string_view word);

} // namespace puzzles
