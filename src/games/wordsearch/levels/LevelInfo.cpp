/*
 * Converts a level definition into the form the game plays, and writes that form to JSON and back.
 * Sizes from a definition or from JSON both pass through SetGridSize, which keeps them within
 * range.
 */
#include "games/wordsearch/levels/LevelInfo.h"

#include "engine/base/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

std::string DynamicSKRLevel::text() const {
    return fmt::format("[DynamicSKRLevel] GridSize:{}, Chapter:{}, LevelIndex:{}, LevelInChapter:{}, RequiredWords:{}, "
                       "Category:{}",
                       GridSize, Chapter, LevelIndex, LevelInChapter, engine::writeJson(engine::Json(RequiredWords)),
                       Category);
}

namespace WordSearch {

// The name is the level's index as text, so index 12 gives "12".
LevelInfo::LevelInfo(const DynamicSKRLevel& level)
    : name(std::to_string(level.LevelIndex)), words(level.RequiredWords), levelIndex(level.LevelIndex),
      chapter(level.Chapter), levelInChapter(level.LevelInChapter), category(level.Category),
      mysteryWords(level.MysteryWords) {
    SetGridSize(level.GridSize);
}

void LevelInfo::SetGridSize(int size) {
    // 64 is accepted as it is; 0 and 65 both become 10.
    if (size <= 0 || size > kLargestGridSize) {
        engine::logWarning("[LevelInfo]. Received invalid grid size, hardcoding to 10");
        size = 10;
    }
    gridSize = size;
}

engine::Json LevelInfo::toJson() const {
    engine::Json json = engine::Json::object();
    json["name"] = name;
    json["words"] = words;
    json["levelIndex"] = levelIndex;
    json["chapter"] = chapter;
    json["levelInChapter"] = levelInChapter;
    json["category"] = category;
    json["mysteryWords"] = mysteryWords;
    // The keys must match those in fromJson letter for letter, including the capital G that sets
    // this one apart.
    json["GridSize"] = gridSize;
    return json;
}

LevelInfo LevelInfo::fromJson(const engine::Json& json) {
    using engine::member;
    LevelInfo level;
    level.name = engine::asString(member(json, "name")).value_or("");
    level.words = engine::asStrings(member(json, "words")).value_or(std::vector<std::string>{});
    level.levelIndex = engine::asInt(member(json, "levelIndex")).value_or(0);
    level.chapter = engine::asInt(member(json, "chapter")).value_or(0);
    level.levelInChapter = engine::asInt(member(json, "levelInChapter")).value_or(0);
    level.category = engine::asString(member(json, "category")).value_or("");
    level.mysteryWords = engine::asInt(member(json, "mysteryWords")).value_or(0);
    // A missing size reads as 0, which SetGridSize turns into 10 with a warning; a LevelInfo built
    // by default holds 0 instead.
    level.SetGridSize(engine::asInt(member(json, "GridSize")).value_or(0));
    return level;
}

std::string LevelInfo::text() const {
    return fmt::format("[LevelInfo] {} level {} size {} chapter {}", name, levelIndex, gridSize, chapter);
}

} // namespace WordSearch
