#include "games/wordsearch/levels/SKRDataParser.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/wordsearch/play/WordSearchController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace WordSearch;
namespace fs = std::filesystem;

namespace {

constexpr const char* kResourceFolder = "game/Seekrush/";
constexpr std::array kLengths{"3", "4", "5", "6", "7", "8"};

/// The number after the last "_" of a level file's name, which orders the chapters.
std::optional<int> fileNumber(const fs::path& file) {
    const std::string stem = file.stem().string();
    const auto underscore = stem.rfind('_');
    return underscore == std::string::npos ? std::nullopt : engine::parseInt(stem.substr(underscore + 1));
}

std::vector<fs::path> textFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::path& file : engine::listFiles(folder))
        if (file.extension() == ".txt")
            files.push_back(file);
    return files;
}

int readInt(const engine::Json& entry, const char* key) {
    return engine::asInt(engine::member(entry, key)).value_or(0);
}

} // namespace

namespace {
constexpr const char* kCopiedContent = "skr_copied_content";
}

void SKRDataParser::onCreate() {
    desiredSize = *GameEcon::skrDefaultGridSize;
}

void SKRDataParser::Initialize() {
    if (initialized)
        return;
    LoadData();
    NotificationCenter::Observe(this, "OnServerResponded", [this] {
        if (const Player* player = App::Player())
            desiredSize = std::max(desiredSize, player->Properties()->gridSize);
    });
    initialized = true;
}

void SKRDataParser::LoadData() {
    // The build's stamp of its levels and categories tells when the copies are out of date.
    if (!engine::prefs().has(PP_Saved) ||
        engine::prefs().getString(kCopiedContent) != engine::resources::text("contentStamp").value_or(""))
        CopyResources();
    LoadCategoriesInMemory();
    LoadLevelsInMemory();
    usedCategories =
        engine::asStrings(
            engine::parseJson(engine::securePrefs().getString(PP_UsedCategories, "[]")).value_or(engine::Json::array()))
            .value_or(std::vector<std::string>{});
    if (const Player* player = App::Player())
        desiredSize = std::max(desiredSize, player->Properties()->gridSize);
    hintsOnThisChapter = engine::securePrefs().getInt(PP_HintsThisChapter, hintsOnThisChapter);
}

void SKRDataParser::CopyResources() {
    const fs::path folder = engine::dataFolder();
    const std::string levels = std::string(kResourceFolder) + "Levels";
    for (const std::string& name : engine::resources::list(levels))
        if (const auto text = engine::resources::text(levels + "/" + name))
            engine::writeFileAtomically(folder / (name + ".txt"), *text);
    const std::string categories = std::string(kResourceFolder) + "Categories";
    for (const std::string& name : engine::resources::list(categories))
        if (const auto text = engine::resources::text(categories + "/" + name))
            engine::writeFileAtomically(folder / "Categories" / (name + ".txt"), *text);
    engine::prefs().setInt(PP_Saved, 10);
    engine::prefs().setString(kCopiedContent, engine::resources::text("contentStamp").value_or(""));
}

void SKRDataParser::LoadCategoriesInMemory() {
    Categories.clear();
    for (const fs::path& file : textFiles(engine::dataFolder() / "Categories")) {
        const std::optional<engine::Json> json = engine::parseJson(engine::readFile(file).value_or(""));
        CategoryWords words;
        bool complete = json.has_value();
        for (const char* length : kLengths) {
            const auto list = json ? engine::asStrings(engine::member(*json, length)) : std::nullopt;
            complete = complete && list.has_value();
            words[length] = list.value_or(std::vector<std::string>{});
        }
        if (!complete) {
            engine::logError("[SKRDataParser] The category file " + file.filename().string() + " is damaged.");
            continue;
        }
        Categories.emplace_back(file.stem().string(), std::move(words));
    }
}

void SKRDataParser::LoadLevelsInMemory() {
    Chapters.clear();
    std::vector<std::pair<int, fs::path>> files;
    for (const fs::path& file : textFiles(engine::dataFolder())) {
        if (const auto number = fileNumber(file))
            files.emplace_back(*number, file);
        else
            engine::logError("[SKRDataParser] Cannot order the level file " + file.filename().string());
    }
    std::ranges::sort(files);
    for (const auto& [number, file] : files) {
        const int chapterIndex = static_cast<int>(Chapters.size());
        std::vector<Entry>& chapter = Chapters.emplace_back();
        const std::optional<engine::Json> json = engine::parseJson(engine::readFile(file).value_or(""));
        const engine::Json& levels = json ? engine::member(*json, "levels") : engine::Json();
        if (!levels.is_array()) {
            engine::logError("[SKRDataParser] The level file " + file.filename().string() + " is damaged.");
            continue;
        }
        for (const engine::Json& level : levels) {
            if (!level.is_object())
                continue;
            Entry entry{level, chapterIndex, static_cast<int>(chapter.size()) + 1};
            if (const auto c = engine::asInt(engine::member(level, "c")))
                entry.chapter = *c;
            if (const auto i = engine::asInt(engine::member(level, "i")))
                entry.levelInChapter = *i;
            chapter.push_back(std::move(entry));
        }
    }
}

DynamicSKRLevel SKRDataParser::GetLevelDefinition(int level) {
    Initialize();
    return level <= kMaxPredefinedLevels ? GetPredefinedLevel(level) : GetDynamicallyGeneratedLevel(level);
}

const SKRDataParser::Entry* SKRDataParser::TranslateLevel(int level) const {
    for (const std::vector<Entry>& chapter : Chapters)
        for (const Entry& entry : chapter)
            if (engine::asInt(engine::member(entry.json, "n")) == level)
                return &entry;
    return nullptr;
}

std::optional<DynamicSKRLevel> SKRDataParser::buildPredefined(const Entry& entry) {
    DynamicSKRLevel level;
    level.Chapter = entry.chapter;
    level.GridSize = readInt(entry.json, "g");
    level.LevelIndex = readInt(entry.json, "n");
    level.LevelInChapter = entry.levelInChapter;
    const auto mystery = engine::asInt(engine::member(entry.json, "e"));
    if (!mystery)
        return std::nullopt;
    level.MysteryWords = *mystery;
    level.Category = engine::toText(engine::member(entry.json, "l"));
    const auto category = std::ranges::find(Categories, level.Category, &decltype(Categories)::value_type::first);
    if (category != Categories.end())
        level.RequiredWords = drawWords(category->second, readInt(entry.json, "r"), level.GridSize, engine::random());
    else
        engine::logError("Level " + std::to_string(level.LevelIndex) + " could not find category " + level.Category);
    return level;
}

DynamicSKRLevel SKRDataParser::GetPredefinedLevel(int level) {
    Initialize();
    const Entry* entry = TranslateLevel(level);
    if (!entry) {
        engine::logError(fmt::format("[SKRDataParser] There is no level {}.", level));
        DynamicSKRLevel missing;
        missing.LevelIndex = level;
        return missing;
    }
    // Reloading replaces the entries, so keep a copy.
    const Entry original = *entry;
    if (auto built = buildPredefined(original))
        return *built;
    if (!reloaded) {
        engine::logWarning("unable to parse mystery word data, this is probably because this player is transitioning "
                           "from pre mystery data. Reloading Data");
        reloaded = true;
        engine::prefs().remove(PP_Saved);
        LoadData();
        if (const Entry* fresh = TranslateLevel(level))
            if (auto built = buildPredefined(*fresh))
                return *built;
    }
    // The shipped copy is damaged too: play the level without hidden words.
    Entry repaired = original;
    repaired.json["e"] = 0;
    return *buildPredefined(repaired);
}

DynamicSKRLevel SKRDataParser::GetDynamicallyGeneratedLevel(int level) {
    Initialize();
    DynamicSKRLevel generated;
    generated.Chapter = generatedChapter(level);
    generated.LevelInChapter = generatedLevelInChapter(level);
    float deviation = 0;
    if (WordSearch::WordSearchController* controller = WordSearch::WordSearchController::Instance())
        if (const Player* player = App::Player())
            if (const auto record = controller->GetHiddenWords(player->level()))
                deviation = record->myInfo.gridSizeDeviation;
    generated.GridSize = gridSizeFor(desiredSize, generated.LevelInChapter, deviation);
    std::vector<std::string> ids = GetAllCategoriesIds();
    generated.Category = pickUnusedCategory(ids, usedCategories, engine::random());
    const auto category = std::ranges::find(Categories, generated.Category, &decltype(Categories)::value_type::first);
    if (category != Categories.end())
        generated.RequiredWords = drawWords(category->second, generated.GridSize, generated.GridSize, engine::random());
    generated.LevelIndex = level;
    return generated;
}

void SKRDataParser::LevelCompleted(int hintsUsed, const std::string& category, int chapter, int levelCompleted) {
    Initialize();
    hintsOnThisChapter += hintsUsed;
    addUsedCategory(usedCategories, category);
    if (levelCompleted != GetLastLevelInChapter(chapter))
        return;
    if (hintsOnThisChapter == 0)
        desiredSize = std::min(desiredSize + *GameEcon::skrDefaultGridSizeIncrement, 12.0f);
    if (WordSearch::WordSearchController* controller = WordSearch::WordSearchController::Instance())
        controller->GenerateMysteryLevelInfo(hintsOnThisChapter);
    hintsOnThisChapter = 0;
    SaveData();
}

void SKRDataParser::SaveData() {
    engine::securePrefs().setInt(PP_HintsThisChapter, hintsOnThisChapter);
    engine::securePrefs().setString(PP_UsedCategories, engine::writeJson(engine::Json(usedCategories)));
    if (Player* player = App::Player())
        player->Properties()->gridSize = desiredSize;
}

int SKRDataParser::GetLastLevelInChapter(int chapter) {
    Initialize();
    if (chapter > builtInChapters)
        return generatedLastLevel(chapter);
    if (chapter < 0 || chapter >= static_cast<int>(Chapters.size()) || Chapters[chapter].empty())
        return 0;
    return readInt(Chapters[chapter].back().json, "n");
}

int SKRDataParser::GetFirstLevelInChapter(int chapter) {
    return chapter <= 1 ? 1 : GetLastLevelInChapter(chapter - 1) + 1;
}

int SKRDataParser::GetNumLevelsPerChapter(int chapter) {
    Initialize();
    return chapter >= 0 && chapter < static_cast<int>(Chapters.size()) ? static_cast<int>(Chapters[chapter].size())
                                                                       : kLevelsPerChapter;
}

int SKRDataParser::GetChapterForPlayerLevel(int level) {
    Initialize();
    if (level > kMaxPredefinedLevels)
        return generatedChapter(level);
    const Entry* entry = TranslateLevel(level);
    return entry ? entry->chapter : 1;
}

int SKRDataParser::GetKnownGridSize(int level) {
    Initialize();
    const Entry* entry = level <= kMaxPredefinedLevels ? TranslateLevel(level) : nullptr;
    return entry ? readInt(entry->json, "g") : 0;
}

std::string SKRDataParser::GetKnownCategory(int level) {
    Initialize();
    const Entry* entry = level <= kMaxPredefinedLevels ? TranslateLevel(level) : nullptr;
    return entry ? engine::toText(engine::member(entry->json, "l")) : std::string{};
}

int SKRDataParser::GetNumChapters() {
    Initialize();
    return static_cast<int>(Chapters.size());
}

bool SKRDataParser::MysteryWordIncrement() {
    const int purchases = App::Player() ? App::Player()->NumPurchase() : 0;
    const int threshold = purchases == 0   ? *GameEcon::ChapterHintThresholdNonBuyer
                          : purchases == 1 ? *GameEcon::ChapterHintThresholdFirstTimeBuyer
                                           : *GameEcon::ChapterHintThresholdRepeatBuyer;
    return hintsOnThisChapter <= threshold;
}

std::vector<std::string> SKRDataParser::GetAllCategoriesIds() {
    Initialize();
    std::vector<std::string> ids;
    for (const auto& [id, words] : Categories)
        ids.push_back(id);
    return ids;
}

std::string SKRDataParser::DebugDynamicGridSize() const {
    return fmt::format("{:.2f}", desiredSize);
}

std::string SKRDataParser::DebugHintsThisChapter() const {
    return fmt::format("{:.2f}", static_cast<float>(hintsOnThisChapter));
}

std::string SKRDataParser::DebugUsedCategories() const {
    return "Used Categories: " + engine::writeJson(engine::Json(usedCategories));
}

DynamicSKRLevel SKRDataParser::DebugGetLevelForCategory(const std::string& category) {
    Initialize();
    DynamicSKRLevel level;
    level.GridSize = 10;
    level.Chapter = 7;
    level.LevelIndex = 10;
    level.LevelInChapter = 2;
    level.Category = category;
    const auto found = std::ranges::find(Categories, category, &decltype(Categories)::value_type::first);
    if (found != Categories.end())
        level.RequiredWords = drawWords(found->second, 10, 10, engine::random());
    return level;
}

void SKRDataParser::CheckForLevelsInconsistency() {
    Initialize();
    int levels = 0;
    for (const std::vector<Entry>& chapter : Chapters)
        for (const Entry& entry : chapter) {
            ++levels;
            const std::string id = engine::toText(engine::member(entry.json, "l"));
            if (std::ranges::find(Categories, id, &decltype(Categories)::value_type::first) == Categories.end())
                engine::logInfo("Level " + engine::toText(engine::member(entry.json, "n")) +
                                " could not find category " + id);
        }
    engine::logInfo(fmt::format("SKR Level Validator checked {} chapters : {} levels", Chapters.size(), levels));
}
