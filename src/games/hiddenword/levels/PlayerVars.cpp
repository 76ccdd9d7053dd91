/*
 * Keeps the numbers that shape generated levels and moves them between three forms: tunables,
 * stored text and the values of one level. A level reads its slot in the tables. At a chapter's
 * end powerUp changes the values and prepForNewChapter then shuffles two of the tables, so
 * neighbouring chapters differ in order even when the difficulty stays.
 */
#include "games/hiddenword/levels/PlayerVars.h"

#include "core/economy/GameEcon.h"
#include "engine/base/Random.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Burrowly {

// 5.5 and 6.5 both give 6. Working from the floor keeps the rule for negative values: -0.5 gives 0
// and -1.5 gives -2.
int roundHalfEven(float value) {
    const double whole = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2) != 0))
        return static_cast<int>(whole + 1);
    return static_cast<int>(whole);
}

std::string shortFloat(float value) {
    return fmt::format("{:.7g}", value);
}

PlayerVars PlayerVars::fromTunables() {
    PlayerVars vars;
    vars.desiredWordLength = *GameEcon::plvDesiredWordLengthBase;
    vars.givenLetters = *GameEcon::plvGivenLettersBase;
    vars.wordLengthDeviation = *GameEcon::plvWordLengthDeviations;
    vars.lettersArray = *GameEcon::plvLettersArray;
    // Tunables come from outside, so each count is brought into the range that parse accepts;
    // otherwise a stored text could be refused when read back.
    for (int& letters : vars.lettersArray)
        letters = std::clamp(letters, kShortestButtons, kMostButtons);
    vars.rebuildGivenList();
    return vars;
}

std::optional<PlayerVars> PlayerVars::parse(const std::string& text) {
    // Two leading numbers and one "deviation,letters,flag" group a slot make exactly 22 fields.
    const std::vector<std::string> fields = engine::split(text, '|');
    if (fields.size() != kSlots + 2)
        return std::nullopt;
    // Filled step by step but returned only at the end, so a bad field in the last slot still
    // yields nothing instead of half a set.
    PlayerVars vars;
    const auto length = engine::parseFloat(fields[0]);
    const auto given = engine::parseFloat(fields[1]);
    if (!length || !given || !std::isfinite(*length) || !std::isfinite(*given) || *length < 0 || *length > 100 ||
        *given < 0 || *given > kSlots)
        return std::nullopt;
    vars.desiredWordLength = *length;
    vars.givenLetters = *given;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::vector<std::string> parts = engine::split(fields[slot + 2], ',');
        if (parts.size() != 3)
            return std::nullopt;
        const auto deviation = engine::parseFloat(parts[0]);
        const auto letters = engine::parseInt(parts[1]);
        const auto flag = engine::parseInt(parts[2]);
        if (!deviation || !std::isfinite(*deviation) || std::abs(*deviation) > 100 || !letters ||
            *letters < kShortestButtons || *letters > kMostButtons || !flag || (*flag != 0 && *flag != 1))
            return std::nullopt;
        vars.wordLengthDeviation[slot] = *deviation;
        vars.lettersArray[slot] = *letters;
        vars.chapterGivenLetters[slot] = *flag;
    }
    return vars;
}

// Must keep the field order and separators that parse expects. Floats are cut to seven significant
// digits, so a value read back may differ in its last bits.
std::string PlayerVars::serialize() const {
    std::string text = shortFloat(desiredWordLength) + "|" + shortFloat(givenLetters);
    for (int slot = 0; slot < kSlots; ++slot)
        text += fmt::format("|{},{},{}", shortFloat(wordLengthDeviation[slot]), lettersArray[slot],
                            chapterGivenLetters[slot]);
    return text;
}

int PlayerVars::slot(int level) {
    // Level 121 uses slot 0 and level 140 slot 19. The second modulo keeps level 0 in range: -1
    // becomes 19.
    return ((level - 1) % kSlots + kSlots) % kSlots;
}

// Not limited here; the level generator brings the length into the playable range.
int PlayerVars::wordLength(int level) const {
    return roundHalfEven(desiredWordLength + wordLengthDeviation[slot(level)]);
}

void PlayerVars::rebuildGivenList() {
    // Fills from the front: 7 marks slots 0 to 6. Callers that want them spread must shuffle
    // afterwards.
    const int count = roundHalfEven(givenLetters);
    for (int slot = 0; slot < kSlots; ++slot)
        chapterGivenLetters[slot] = slot < count ? 1 : 0;
}

void PlayerVars::powerUp() {
    desiredWordLength =
        std::min(desiredWordLength + *GameEcon::plvDesiredWordLengthIncrement, *GameEcon::plvWordLengthMax);
    givenLetters = std::max(givenLetters - *GameEcon::plvGivenLettersDecrement, *GameEcon::plvGivenLettersMin);
    // The rebuild puts the flags back at the front, so the shuffle has to follow it.
    rebuildGivenList();
    engine::random().shuffle(chapterGivenLetters);
    const int most = std::min(*GameEcon::plvNumLettersMax, kMostButtons);
    // The search starts just behind a random slot and wraps round, passing slots already at the
    // cap. The first one below it grows and the loop stops, so one call makes at most one level's
    // keyboard larger.
    const int first = engine::random().below(kSlots);
    for (int step = 1; step < kSlots; ++step) {
        int& letters = lettersArray[(first + step) % kSlots];
        if (letters < most) {
            letters = std::min(letters + *GameEcon::plvLettersArrayIncrement, most);
            break;
        }
    }
}

// Shuffling keeps how many levels have each button count and how many give a letter. The length
// deviations stay in their slots.
void PlayerVars::prepForNewChapter() {
    engine::random().shuffle(lettersArray);
    engine::random().shuffle(chapterGivenLetters);
}

std::string PlayerVars::dump() const {
    const auto list = [](const auto& values, auto format) {
        std::vector<std::string> parts;
        for (const auto& value : values)
            parts.push_back(format(value));
        return engine::join(parts, ", ");
    };
    const auto number = [](auto value) { return fmt::format("{}", value); };
    return fmt::format("Desired Word Length: <color=#D5CF01><b>{}</b></color>\n"
                       "Given Letters: <color=#55CF88><b>{}</b></color>\n"
                       "Word Length Deviations: <color=#11CFDD><b>{}</b></color>\n"
                       "Letters Array: <color=#F2644D><b>{}</b></color>\n"
                       "Given Letters Array: <color=#11641D><b>{}</b></color>\n",
                       shortFloat(desiredWordLength), shortFloat(givenLetters),
                       list(wordLengthDeviation, [](float value) { return shortFloat(value); }),
                       list(lettersArray, number), list(chapterGivenLetters, number));
}

} // namespace Burrowly
