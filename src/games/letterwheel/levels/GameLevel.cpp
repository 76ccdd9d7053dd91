#include "games/letterwheel/levels/GameLevel.h"

#include "engine/values/Format.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace engine;

std::vector<std::string> GameLevel::tiles() const {
    const std::vector<std::string> parts = split(trim(word), '|', EmptyParts::Drop);
    return parts.size() == 1 ? characters(parts.front()) : parts;
}

std::string GameLevel::ToString() const {
    return format("GameLevel: word:{0}, answers:{1}, validWords:{2}, levelName:{3}, coords:{4} grid:{5}", word, answers,
                  validWords, levelName, coords, gridSize);
}

std::string LevelDefinition::ToString() const {
    return format("[Chapter:{0}, Level:{1}, ChapterLevel:{2}, PlayerLevel:{3}]", Chapter, Level, ChapterLevel,
                  PlayerLevel);
}

GameLevel parseLevel(const Json& level) {
    const auto text = [&](const char* key) { return toText(member(level, key)); };
    GameLevel record{.word = text("l"), .answers = text("r"), .validWords = text("e"), .levelName = text("n")};
    if (hasMember(level, "m")) {
        record.coords = text("m");
        record.gridSize = text("g");
    }
    if (const std::string more = text("d"); !more.empty())
        record.validWords += "|" + more;
    return record;
}

namespace {

// The game's own limits, which every shipped level keeps: the wheel holds seven tiles, the board twelve answers.
constexpr std::size_t kMostTiles = 7, kMostTileBytes = 8, kMostAnswers = 12, kMostExtraWords = 600,
                      kMostLevelsInChapter = 100, kMostNameBytes = 64;
constexpr int kLargestLevelGrid = 20;

/// Calls each on every non-empty part of a list separated by '|', and is false as soon as a call is.
template <class Each>
bool eachPart(std::string_view list, Each each) {
    while (true) {
        const std::size_t end = list.find('|');
        if (const std::string_view part = list.substr(0, end); !part.empty() && !each(part))
            return false;
        if (end == list.npos)
            return true;
        list.remove_prefix(end + 1);
    }
}

/// The part without the characters given at either end.
std::string_view trimmed(std::string_view text, std::string_view unwanted) {
    const std::size_t first = text.find_first_not_of(unwanted);
    return first == text.npos ? std::string_view() : text.substr(first, text.find_last_not_of(unwanted) + 1 - first);
}

/// Whether a level fits the wheel and the board: tiles, answers and extra words within their counts, each word no
/// longer than all the tiles together, and a crossword's grid within bounds. Every level of a language is checked
/// before the first frame, so the lists are walked in place.
bool withinLimits(const GameLevel& level) {
    const std::vector<std::string> tiles = level.tiles();
    if (tiles.empty() || tiles.size() > kMostTiles ||
        std::ranges::any_of(tiles, [](const std::string& tile) { return tile.size() > kMostTileBytes; }))
        return false;
    std::size_t letters = 0;
    for (const std::string& tile : tiles)
        letters += tile.size();
    const auto fits = [letters](std::string_view words, std::size_t most) {
        std::size_t count = 0;
        return eachPart(
            words, [&](std::string_view word) { return ++count <= most && trimmed(word, " *").size() <= letters; });
    };
    if (!fits(level.answers, kMostAnswers) || !fits(level.validWords, kMostExtraWords) ||
        level.levelName.size() > kMostNameBytes)
        return false;
    std::size_t coords = 0, sides = 0;
    return eachPart(level.coords, [&](std::string_view) { return ++coords <= kMostAnswers; }) &&
           eachPart(level.gridSize, [&](std::string_view side) {
               const std::optional<int> number = asInt(Json(std::string(side)));
               return ++sides <= 2 && side.size() <= 3 && (!number || (*number >= 0 && *number <= kLargestLevelGrid));
           });
}

} // namespace

std::optional<Chapter> parseChapter(const Json& chapter) {
    const std::optional<int> index = asInt(member(chapter, "index"));
    const Json& levels = member(chapter, "levels");
    if (!index || !levels.is_array() || levels.empty() || levels.size() > kMostLevelsInChapter)
        return std::nullopt;
    Chapter parsed{.index = *index};
    for (const Json& level : levels) {
        const std::optional<int> number = asInt(member(level, "n"));
        GameLevel record = parseLevel(level);
        const bool playable = member(level, "l").is_string() && member(level, "r").is_string() &&
                              !trim(record.word, " |").empty() && !trim(record.answers, " |*").empty();
        if (!number || !playable || !withinLimits(record))
            return std::nullopt;
        parsed.levels.push_back({*number, std::move(record)});
    }
    return parsed;
}
