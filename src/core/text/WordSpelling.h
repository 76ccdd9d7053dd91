#pragma once

#include <string>
#include <string_view>

/// How every game spells a word that it compares: the words of its lists and levels, and the word that the player
/// typed, swiped or guessed. A player has no accent key, so DÍA, CAFÉ and ÁRBOL are DIA, CAFE and ARBOL; Ñ is a
/// letter of its own and stays.
namespace words {

/// The text in capitals, with the accents and the diaeresis of its vowels dropped (Á→A, É→E, Í→I, Ó→O, Ú→U, Ü→U, and
/// so the grave and circumflex ones) and Ñ kept, written "Ñ". The one byte of Latin-1 that some games keep for Ñ
/// reads as Ñ as well. Anything but a letter (a separator, a star) stays as it is.
std::string normalWord(std::string_view text);

} // namespace words
