/*
 * Looks up short function words in a fixed table built at compile time, giving a word class and a
 * brief meaning. The local server's definition request turns to it only after WordNet has found no
 * sense, and passes both texts on in its reply. A look-up capitalises a copy of the word, halves
 * its way through the sorted rows and then checks that the row it reached is the word itself.
 * Nothing here changes at run time, so look-ups share no state and need no lock or set-up call.
 */
#include "desktop/CommonWords.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// One line of the table. Each entry below names this type in full, which lets the array work out
// both its element type and its length, so a new row needs no count to be updated.
struct Row {
    // The search key, in capitals, since the look-up capitalises what it is given before
    // comparing. A row written in small letters could never be found.
    std::string_view word;
    // A word has one row and so one category. Where it has two uses, both stand in the one
    // definition, parted by a semicolon, as for HER: the person herself, or what belongs to her.
    CommonWord meaning;
};

// These texts are handed out unchanged as the category, and the local server sends them as the
// lexical category, so a new spelling here shows in its replies.
constexpr std::string_view kPronoun = "Pronoun", kDeterminer = "Determiner", kPreposition = "Preposition",
                           kConjunction = "Conjunction";

// Sorted by word, so that a look-up can halve its way in.
constexpr std::array kWords = {
    Row{"A", {kDeterminer, "used before a noun to mean one, or any one, of its kind"}},
    Row{"ABOUT", {kPreposition, "on the subject of; or near to"}},
    Row{"ABOVE", {kPreposition, "at a higher place than"}},
    Row{"AFTER", {kPreposition, "later than; or following behind"}},
    Row{"AGAINST", {kPreposition, "touching or leaning on; or opposed to"}},
    Row{"ALL", {kDeterminer, "the whole number or amount of"}},
    Row{"ALONG", {kPreposition, "from one end toward the other of"}},
    Row{"AMONG", {kPreposition, "in the middle of, or shared by, a group"}},
    Row{"AN", {kDeterminer, "the form of \"a\" used before a vowel sound"}},
    Row{"AND", {kConjunction, "joins words or ideas that go together"}},
    Row{"ANY", {kDeterminer, "one or some, no matter which"}},
    Row{"AROUND", {kPreposition, "on every side of; or here and there in"}},
    Row{"AS", {kConjunction, "in the way that; or while"}},
    Row{"AT", {kPreposition, "in or near a particular place or time"}},
    Row{"BECAUSE", {kConjunction, "for the reason that"}},
    Row{"BEFORE", {kPreposition, "earlier than; or in front of"}},
    Row{"BEHIND", {kPreposition, "at the back of"}},
    Row{"BELOW", {kPreposition, "at a lower place than"}},
    Row{"BESIDE", {kPreposition, "at the side of; next to"}},
    Row{"BETWEEN", {kPreposition, "in the space that separates two things"}},
    Row{"BOTH", {kDeterminer, "the one and the other of two"}},
    Row{"BUT", {kConjunction, "joins two ideas that differ"}},
    Row{"BY", {kPreposition, "near or next to; or through the work of"}},
    Row{"EACH", {kDeterminer, "every one of two or more, taken one at a time"}},
    Row{"EITHER", {kDeterminer, "one or the other of two"}},
    Row{"EVERY", {kDeterminer, "all of a group, taken one by one"}},
    Row{"FEW", {kDeterminer, "a small number of"}},
    Row{"FOR", {kPreposition, "meant to be given to or used by; or in support of"}},
    Row{"FROM", {kPreposition, "starting at a place, time or source"}},
    Row{"HE", {kPronoun, "the man, boy or male animal already spoken of"}},
    Row{"HER", {kPronoun, "the woman, girl or female animal already spoken of; or belonging to her"}},
    Row{"HERS", {kPronoun, "the one or ones that belong to her"}},
    Row{"HIM", {kPronoun, "the man, boy or male animal already spoken of, as the object of a verb"}},
    Row{"HIS", {kPronoun, "belonging to him"}},
    Row{"HOW", {kConjunction, "in what way; or to what degree"}},
    Row{"I", {kPronoun, "the person who is speaking or writing"}},
    Row{"IF", {kConjunction, "on the condition that; or whether"}},
    Row{"IN", {kPreposition, "inside; or during"}},
    Row{"INTO", {kPreposition, "to the inside of"}},
    Row{"IT", {kPronoun, "the thing or animal already spoken of"}},
    Row{"ITS", {kPronoun, "belonging to it"}},
    Row{"ME", {kPronoun, "the person who is speaking, as the object of a verb"}},
    Row{"MINE", {kPronoun, "the one or ones that belong to me"}},
    Row{"MY", {kPronoun, "belonging to me"}},
    Row{"NEAR", {kPreposition, "a short distance from"}},
    Row{"NEITHER", {kDeterminer, "not the one and not the other of two"}},
    Row{"NOR", {kConjunction, "and not"}},
    Row{"OF", {kPreposition, "belonging to, made from or part of"}},
    Row{"OFF", {kPreposition, "away from, or down from, a place"}},
    Row{"ON", {kPreposition, "resting on the top or surface of"}},
    Row{"ONTO", {kPreposition, "to a position on"}},
    Row{"OR", {kConjunction, "joins choices or other possibilities"}},
    Row{"OUR", {kPronoun, "belonging to us"}},
    Row{"OURS", {kPronoun, "the one or ones that belong to us"}},
    Row{"OUT", {kPreposition, "away from the inside of"}},
    Row{"OVER", {kPreposition, "above, or across from one side to the other"}},
    Row{"SHE", {kPronoun, "the woman, girl or female animal already spoken of"}},
    Row{"SINCE", {kConjunction, "from that time until now; or because"}},
    Row{"SO", {kConjunction, "and for that reason"}},
    Row{"SOME", {kDeterminer, "an amount or number that is not said"}},
    Row{"THAN", {kConjunction, "used to compare two things"}},
    Row{"THAT", {kDeterminer, "the one there, or the one already spoken of"}},
    Row{"THE", {kDeterminer, "used before a noun to mean a particular one"}},
    Row{"THEIR", {kPronoun, "belonging to them"}},
    Row{"THEIRS", {kPronoun, "the one or ones that belong to them"}},
    Row{"THEM", {kPronoun, "the people or things already spoken of, as the object of a verb"}},
    Row{"THESE", {kDeterminer, "the ones here"}},
    Row{"THEY", {kPronoun, "the people or things already spoken of"}},
    Row{"THIS", {kDeterminer, "the one here, or the one about to be spoken of"}},
    Row{"THOSE", {kDeterminer, "the ones there"}},
    Row{"THOUGH", {kConjunction, "in spite of the fact that"}},
    Row{"THROUGH", {kPreposition, "in at one side and out at the other"}},
    Row{"TO", {kPreposition, "in the direction of; or as far as"}},
    Row{"TOWARD", {kPreposition, "in the direction of"}},
    Row{"UNDER", {kPreposition, "below, or covered by"}},
    Row{"UNLESS", {kConjunction, "except if"}},
    Row{"UNTIL", {kConjunction, "up to the time that"}},
    Row{"UPON", {kPreposition, "on"}},
    Row{"US", {kPronoun, "the speaker and others, as the object of a verb"}},
    Row{"WE", {kPronoun, "the speaker together with one or more others"}},
    Row{"WHAT", {kPronoun, "which thing or things"}},
    Row{"WHEN", {kConjunction, "at the time that"}},
    Row{"WHERE", {kConjunction, "in or to the place that"}},
    Row{"WHICH", {kDeterminer, "what one or ones of a group"}},
    Row{"WHILE", {kConjunction, "during the time that"}},
    Row{"WHO", {kPronoun, "what person or people"}},
    Row{"WHOM", {kPronoun, "what person or people, as the object of a verb"}},
    Row{"WHOSE", {kPronoun, "belonging to which person"}},
    Row{"WITH", {kPreposition, "together with; or using"}},
    Row{"WITHIN", {kPreposition, "inside the limits of"}},
    Row{"WITHOUT", {kPreposition, "not having; or not together with"}},
    Row{"YET", {kConjunction, "but even so"}},
    Row{"YOU", {kPronoun, "the person or people being spoken to"}},
    Row{"YOUR", {kPronoun, "belonging to you"}},
    Row{"YOURS", {kPronoun, "the one or ones that belong to you"}},
};

// A row put in the wrong place stops the build here, where otherwise the binary search would
// quietly miss words. The order is that of the bytes, with a shorter word before a longer one that
// begins with it: HE, HER, HERS, HIM. Equal neighbours still count as sorted, so a word entered
// twice gets past this check, and only its first row is ever found.
static_assert(std::ranges::is_sorted(kWords, {}, &Row::word));

} // namespace

// Works on a capitalised copy and leaves the caller's text alone. Spaces are not trimmed, so a
// word with a blank before or after it matches no row.
std::optional<CommonWord> commonWord(std::string_view word) {
    std::string upper(word);
    // The parameter is an unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for bytes beyond ASCII. Letters are changed byte by byte, so "between"
    // becomes "BETWEEN".
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // Gives the first row whose word is not less than the one sought, which need not be a match:
    // "CAT" lands on EACH, the row after BY, and "ZEBRA" runs past YOURS to the end.
    const auto found = std::ranges::lower_bound(kWords, std::string_view(upper), {}, &Row::word);
    // The end must be ruled out before the row is read. The comparison then turns away near misses
    // such as EACH for "CAT", and also the empty word, which lands on the first row, A.
    if (found == kWords.end() || found->word != upper)
        return std::nullopt;
    // The copy holds views of string literals in the table, not of the local capitalised text, so
    // they stay valid for the whole run.
    return found->meaning;
}
