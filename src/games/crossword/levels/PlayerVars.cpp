/*
 * Places levels beyond the predefined ones into chapters, and holds the numbers that shape one
 * generated chapter. A PlayerVars comes from defaults or deserialize, and both leave its three
 * lists with kSlots entries. The accessors, serialize and powerUp index those lists unchecked, so
 * a default-constructed object, whose lists are empty, must not reach them. powerUp and
 * prepForNewChapter then change the lists in place without changing their length.
 */
#include "games/crossword/levels/PlayerVars.h"

#include "core/economy/GameEcon.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Chainlet {
namespace {

// Empty parts are kept, so "a||b" gives three parts and an empty text gives one empty part;
// deserialize relies on this to count fields exactly. The parts are views into text and must not
// outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Takes the text only as a complete number: "12x", " 12" and "+12" are all refused, because
// from_chars skips no blanks, takes no plus sign and must end at the last character.
template <class T>
std::optional<T> number(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    // from_chars also reads "inf" and "nan" as floating point; either would later reach the cast
    // to int in roundHalfEven, which is undefined for them.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value))
            return std::nullopt;
    return value;
}

// Entries {3, 5} become 3, 5, 5 and so on up to kSlots; an array longer than that is cut. An empty
// array gives zeros, since back() must not be called on an empty list.
template <class T, std::size_t N>
std::vector<T> padded(const std::array<T, N>& values) {
    std::vector<T> list(values.begin(), values.end());
    list.resize(PlayerVars::kSlots, list.empty() ? T{} : list.back());
    return list;
}

// Place 1 is slot 0 and place 20 is slot 19. Places outside that range take the nearest end, which
// keeps the accessors within their lists.
int slotOf(int place) {
    return std::clamp(place - 1, 0, PlayerVars::kSlots - 1);
}

} // namespace

// Level 140 gives chapter 11, place 20; level 141 gives 12, 1; level 165 gives 24 / 20 + 12 = 13
// and 24 % 20 + 1 = 5. Levels of 120 or less come out as chapter 11, place 1.
GeneratedPlace generatedPlace(int level) {
    if (level - kMaxPredefinedLevels <= kLevelsPerGeneratedChapter)
        return {11, std::max(1, level - kMaxPredefinedLevels)};
    return {(level - 141) / kLevelsPerGeneratedChapter + 12, (level - 141) % kLevelsPerGeneratedChapter + 1};
}

// Chapter 12 starts at 20 * 12 - 99 = 141, in step with generatedPlace. Chapters below 11 answer
// as chapter 11 does.
int generatedChapterFirstLevel(int chapter) {
    return chapter <= 11 ? 121 : kLevelsPerGeneratedChapter * chapter - 99;
}

int generatedChapterLastLevel(int chapter) {
    return chapter <= 11 ? 140 : kLevelsPerGeneratedChapter * chapter - 80;
}

// 6.5 stays at 6 and 7.5 becomes 8. For -2.5 the floor is -3 and fmod gives -1, so oddness is
// tested as "not 0" rather than "equal to 1", and the result is -2.
int roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2) != 0))
        rounded = floor + 1;
    return static_cast<int>(rounded);
}

// Negative zero also equals 0, so it is written "0" and not "-0".
std::string shortNumber(float value) {
    return value == 0 ? std::string("0") : fmt::format("{}", value);
}

PlayerVars PlayerVars::defaults() {
    PlayerVars vars;
    vars.desiredNumReqWords = *GameEcon::plvDesiredNumReqWordsBase;
    vars.deviations = padded(*GameEcon::plvReqWordDeviations);
    vars.extraWords = padded(*GameEcon::plvExtraWordCounts);
    vars.numWordLengths = padded(*GameEcon::plvNumWordLengths);
    return vars;
}

// Each slot is written as extra words, deviation, word lengths, for example "6.75|2,-1.25,3|...".
// deserialize reads the same order, so the two must change together.
std::string PlayerVars::serialize() const {
    std::string text = shortNumber(desiredNumReqWords);
    for (int slot = 0; slot < kSlots; ++slot)
        text += fmt::format("|{},{},{}", extraWords[static_cast<std::size_t>(slot)],
                            shortNumber(deviations[static_cast<std::size_t>(slot)]),
                            numWordLengths[static_cast<std::size_t>(slot)]);
    return text;
}

std::optional<PlayerVars> PlayerVars::deserialize(std::string_view text) {
    const std::vector<std::string_view> parts = split(text, '|');
    if (parts.size() != kSlots + 1)
        return std::nullopt;
    PlayerVars vars;
    const auto desired = number<float>(parts[0]);
    if (!desired)
        return std::nullopt;
    vars.desiredNumReqWords = *desired;
    for (int slot = 0; slot < kSlots; ++slot) {
        const std::vector<std::string_view> values = split(parts[static_cast<std::size_t>(slot) + 1], ',');
        if (values.size() != 3)
            return std::nullopt;
        const auto extra = number<int>(values[0]);
        const auto deviation = number<float>(values[1]);
        const auto lengths = number<int>(values[2]);
        // A deviation may be negative, but one bad value in any slot refuses the entire text, so
        // no half-filled object is returned.
        if (!extra || !deviation || !lengths || *extra < 0 || *lengths < 1)
            return std::nullopt;
        vars.extraWords.push_back(*extra);
        vars.deviations.push_back(*deviation);
        vars.numWordLengths.push_back(*lengths);
    }
    return vars;
}

// With 6.75 aimed at and a deviation of -1.25 the sum is 5.5, which rounds to 6.
int PlayerVars::requiredWords(int place) const {
    return std::max(1, roundHalfEven(static_cast<double>(desiredNumReqWords) +
                                     static_cast<double>(deviations[static_cast<std::size_t>(slotOf(place))])));
}

int PlayerVars::extraWordsAt(int place) const {
    return std::max(0, extraWords[static_cast<std::size_t>(slotOf(place))]);
}

int PlayerVars::wordLengthsAt(int place) const {
    return std::max(1, numWordLengths[static_cast<std::size_t>(slotOf(place))]);
}

void PlayerVars::powerUp(engine::Random& random) {
    desiredNumReqWords =
        std::min(desiredNumReqWords + *GameEcon::plvDesiredNumReqWordsIncrement, *GameEcon::plvDesiredNumReqWordsMax);
    std::vector<int> candidates;
    for (int slot = 0; slot < kSlots; ++slot)
        if (extraWords[static_cast<std::size_t>(slot)] < *GameEcon::plvMaxExtraWords)
            candidates.push_back(slot);
    // When each slot is at the maximum, no random number is drawn and the extra words stay as they
    // are.
    if (!candidates.empty())
        ++extraWords[static_cast<std::size_t>(
            candidates[static_cast<std::size_t>(random.below(static_cast<int>(candidates.size())))])];
    // Among equal counts max_element picks the first, so 3, 5, 5 becomes 3, 4, 5. The range stops
    // before the last slot, and a count of 1 is not lowered further.
    const auto most = std::max_element(numWordLengths.begin(), numWordLengths.begin() + (kSlots - 1));
    *most = std::max(1, *most - 1);
}

// The two lists are shuffled independently, so a place does not keep its pair of values. The last
// slot, which powerUp spares, takes part here.
void PlayerVars::prepForNewChapter(engine::Random& random) {
    random.shuffle(extraWords);
    random.shuffle(numWordLengths);
}

int hintsPerChapterThreshold(int purchases) {
    return purchases <= 0   ? *GameEcon::plvHintsPerCh_BuyNone
           : purchases == 1 ? *GameEcon::plvHintsPerCh_BuyFirst
                            : *GameEcon::plvHintsPerCh_BuyRepeat;
}

} // namespace Chainlet
