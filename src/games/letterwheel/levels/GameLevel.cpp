#include "games/letterwheel/levels/GameLevel.h"

#include "engine/values/Format.h"
#include "engine/values/Text.h"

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

std::optional<Chapter> parseChapter(const Json& chapter) {
    const std::optional<int> index = asInt(member(chapter, "index"));
    const Json& levels = member(chapter, "levels");
    if (!index || !levels.is_array() || levels.empty())
        return std::nullopt;
    Chapter parsed{.index = *index};
    for (const Json& level : levels) {
        const std::optional<int> number = asInt(member(level, "n"));
        GameLevel record = parseLevel(level);
        const bool playable = member(level, "l").is_string() && member(level, "r").is_string() &&
                              !trim(record.word, " |").empty() && !trim(record.answers, " |*").empty();
        if (!number || !playable)
            return std::nullopt;
        parsed.levels.push_back({*number, std::move(record)});
    }
    return parsed;
}
