/*
 * Hands out word-search levels: up to 120 from the copied chapter files, above that built from the
 * category lists and the player's desired grid size. The level and chapter queries call Initialize
 * first, which loads on first use and again when the language changes. Damaged or missing data
 * leads to one fresh copy through ReloadCopies, after which the code makes do with what it has.
 * LevelCompleted closes the circle: it records hints and categories, and at a chapter's end
 * adjusts the grid size that later generated levels use, then saves.
 */
#include "games/wordsearch/levels/SKRDataParser.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/text/WordSpelling.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordsearch/play/WordSearchController.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace WordSearch;
namespace fs = std::filesystem;

namespace {

constexpr const char* kResourceFolder = "game/Seekrush/";
// The keys a category file must have, matching the lengths that drawWords looks up.
constexpr std::array kLengths{"3", "4", "5", "6", "7", "8"};

// The order of the files becomes the order of Categories, and pickUnusedCategory favours the first
// of them.
std::vector<fs::path> textFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::path& file : engine::listFiles(folder))
        if (file.extension() == ".txt")
            files.push_back(file);
    return files;
}

// A missing or unusable value reads as 0, so callers that must tell the two apart, as for "e" in
// readPredefinedLevel, ask engine::asInt themselves.
int readInt(const engine::Json& entry, const char* key) {
    return engine::asInt(engine::member(entry, key)).value_or(0);
}

} // namespace

void SKRDataParser::onCreate() {
    // The starting size before any player is known; later steps take the larger of this and the
    // player's saved size.
    desiredSize = *GameEcon::skrDefaultGridSize;
}

void SKRDataParser::Initialize() {
    // A change of the player's language reads that language's levels and categories.
    if (initialized && language == puzzles::language())
        return;
    language = puzzles::language();
    // Each language loaded gets its own chance to copy the files again.
    reloaded = false;
    LoadData();
    // Initialize runs again after a change of language, so the old observer goes first; otherwise
    // each change would add another.
    NotificationCenter::StopObserving(this, "OnServerResponded");
    NotificationCenter::Observe(this, "OnServerResponded", [this] {
        // The server's answer may have changed the player's saved size. Taking the larger value
        // means it can raise the size in use but not lower it.
        if (const Player* player = App::Player())
            desiredSize = std::max(desiredSize, player->Properties()->gridSize);
    });
    initialized = true;
}

void SKRDataParser::LoadData() {
    // The build's stamp of its levels and categories tells when the copies are out of date. Level files of an older
    // version move into their folder first.
    const std::string folder = puzzles::folder(language);
    const std::filesystem::path levelFolder = levelFilesFolder(folder);
    copyContentOnce({kResourceFolder + folder,
                     {{"Levels", folder + kLevelFilesFolder}, {"Categories", folder + "Categories"}},
                     puzzles::key(PP_CopiedContent, language)});
    // Read before the test below, so that the categories are in memory even when the level files
    // fail to load.
    const bool categoriesSound = LoadCategoriesInMemory();
    // A reload reads everything anew.
    if ((!levels.load(levelFolder) || !categoriesSound) && ReloadCopies("A copied file is damaged"))
        return;
    // A setting that does not parse, or is not a list of strings, counts as no recent categories.
    usedCategories =
        engine::asStrings(
            engine::parseJson(engine::securePrefs().getString(PP_UsedCategories, "[]")).value_or(engine::Json::array()))
            .value_or(std::vector<std::string>{});
    if (const Player* player = App::Player())
        desiredSize = std::max(desiredSize, player->Properties()->gridSize);
    adaptation = loadChapterAdaptation();
}

bool SKRDataParser::ReloadCopies(const std::string& why) {
    // The flag is set before LoadData runs. LoadData calls back here when a file is still damaged,
    // and then gets false and carries on with what it could read, instead of looping.
    if (std::exchange(reloaded, true))
        return false;
    engine::logWarning("[SKRDataParser] " + why + ". Reloading Data");
    // Must come before LoadData, whose copyContentOnce would otherwise take the present copies as
    // up to date.
    forgetContentCopy();
    LoadData();
    // True means that the data was replaced: pointers from levels.find made before the call must
    // be looked up again.
    return true;
}

bool SKRDataParser::LoadCategoriesInMemory() {
    Categories.clear();
    bool sound = true;
    // A file becomes a category only if it parses and has a list for all six lengths. One without
    // "7" is left out whole, while an empty list for "7" is accepted. The remaining files are
    // still read after a damaged one.
    for (const fs::path& file : textFiles(engine::dataFolder() / puzzles::folder(language) / "Categories")) {
        const std::optional<engine::Json> json = engine::parseJson(engine::readFile(file).value_or(""));
        CategoryWords words;
        bool complete = json.has_value();
        for (const char* length : kLengths) {
            const auto list = json ? engine::asStrings(engine::member(*json, length)) : std::nullopt;
            complete = complete && list.has_value();
            words[length] = list.value_or(std::vector<std::string>{});
            for (std::string& word : words[length])
                word = ::words::normalWord(word);
        }
        if (!complete) {
            engine::logError("[SKRDataParser] The category file " + file.filename().string() + " is damaged.");
            sound = false;
            continue;
        }
        // The file name without its extension is the id, so it has to equal the "l" value of the
        // level records.
        Categories.emplace_back(file.stem().string(), std::move(words));
    }
    return sound;
}

DynamicSKRLevel SKRDataParser::GetLevelDefinition(int level) {
    Initialize();
    // Level 120 is the last one read from the files; 121 is the first one generated.
    return level <= kMaxPredefinedLevels ? GetPredefinedLevel(level) : GetDynamicallyGeneratedLevel(level);
}

std::optional<DynamicSKRLevel> WordSearch::readPredefinedLevel(const ChapteredLevels::Entry& entry,
                                                               const Categories& categories, engine::Random& random) {
    DynamicSKRLevel level;
    level.Chapter = entry.chapter;
    level.GridSize = readInt(*entry.json, "g");
    level.LevelIndex = readInt(*entry.json, "n");
    level.LevelInChapter = entry.levelInChapter;
    const auto mystery = engine::asInt(engine::member(*entry.json, "e"));
    // A record without a count of hidden words is refused, which makes GetPredefinedLevel try a
    // fresh copy.
    if (!mystery)
        return std::nullopt;
    level.MysteryWords = *mystery;
    level.Category = engine::toText(engine::member(*entry.json, "l"));
    const auto category = std::ranges::find(categories, level.Category, &Categories::value_type::first);
    // The grid size also limits the word length, as a longer word could not lie in a straight
    // line. An unknown category is only logged, and the level comes back without words.
    if (category != categories.end())
        level.RequiredWords = drawWords(category->second, readInt(*entry.json, "r"), level.GridSize, random);
    else
        engine::logError("Level " + std::to_string(level.LevelIndex) + " could not find category " + level.Category);
    return level;
}

std::optional<DynamicSKRLevel> SKRDataParser::buildPredefined(const Entry& entry) {
    return readPredefinedLevel(entry, Categories, engine::random());
}

DynamicSKRLevel SKRDataParser::GetPredefinedLevel(int level) {
    Initialize();
    const Entry* entry = levels.find(level);
    // The entry may be missing because the copies are incomplete, so it is looked up once more
    // after a reload.
    if (!entry && ReloadCopies(fmt::format("Level {} is missing from the copied files", level)))
        entry = levels.find(level);
    if (!entry) {
        engine::logError(fmt::format("[SKRDataParser] There is no level {}.", level));
        // The caller still gets a level, with its number set but no words.
        DynamicSKRLevel missing;
        missing.LevelIndex = level;
        return missing;
    }
    // Reloading replaces the entries, so keep a copy.
    const Entry original = *entry;
    const auto playable = [](const std::optional<DynamicSKRLevel>& built) {
        return built && !built->RequiredWords.empty();
    };
    // First try with the data in memory. A level without words counts as a failure, just like a
    // record that could not be read.
    if (auto built = buildPredefined(original); playable(built))
        return *built;
    // Skipped when this language's files were already copied again. The entry is fetched anew,
    // since the reload replaced the old one.
    if (ReloadCopies("unable to parse mystery word data, or the level's category, this is probably because this "
                     "player is transitioning from pre mystery data"))
        if (const Entry* fresh = levels.find(level))
            if (auto built = buildPredefined(*fresh); playable(built))
                return *built;
    // The shipped copy is damaged too: play the level without hidden words.
    Entry repaired = original;
    (*repaired.json)["e"] = 0;
    // With "e" present readPredefinedLevel returns a level, so the result is used without a test.
    // RequiredWords stays empty if the category is still unknown.
    return *buildPredefined(repaired);
}

DynamicSKRLevel SKRDataParser::GetDynamicallyGeneratedLevel(int level) {
    Initialize();
    DynamicSKRLevel generated;
    generated.Chapter = generatedChapter(level);
    generated.LevelInChapter = generatedLevelInChapter(level);
    float deviation = 0;
    // The deviation belongs to the hidden-word record of the player's current level, not of the
    // level asked for. Without a controller, player or record it stays 0.
    if (WordSearch::WordSearchController* controller = WordSearch::WordSearchController::Instance())
        if (const Player* player = App::Player())
            if (const auto record = controller->GetHiddenWords(player->level()))
                deviation = record->myInfo.gridSizeDeviation;
    // For level 130, place 10 in its chapter, a desired size of 10 and no deviation give 11.5,
    // which rounds to 12.
    generated.GridSize = gridSizeFor(desiredSize, generated.LevelInChapter, deviation);
    std::vector<std::string> ids = GetAllCategoriesIds();
    // The choice is not recorded here but in LevelCompleted, so asking twice for one level may
    // give different categories and words.
    generated.Category = pickUnusedCategory(ids, usedCategories, engine::random());
    const auto category = std::ranges::find(Categories, generated.Category, &decltype(Categories)::value_type::first);
    // The grid size serves both as the number of words and as their greatest length: a grid of 9
    // asks for 9 words. Without any categories the id is empty and the level has no words.
    if (category != Categories.end())
        generated.RequiredWords = drawWords(category->second, generated.GridSize, generated.GridSize, engine::random());
    generated.LevelIndex = level;
    return generated;
}

void SKRDataParser::LevelCompleted(int hintsUsed, const std::string& category, int chapter, int levelCompleted) {
    Initialize();
    // Comes before the chapter check, so that the hints of the last level count for its chapter.
    countHints(adaptation, hintsUsed);
    addUsedCategory(usedCategories, category);
    // Within a chapter the work ends here; the grid size changes and SaveData runs only on the
    // last level.
    if (levelCompleted != GetLastLevelInChapter(chapter))
        return;
    // A chapter played without a hint grows the grid.
    if (playedWithFewHints(adaptation, 0))
        desiredSize = std::min(desiredSize + *GameEcon::skrDefaultGridSizeIncrement, 12.0f);
    // Runs before closeChapter, so that the controller, and MysteryWordIncrement if asked, still
    // see the hints of the chapter just finished.
    if (WordSearch::WordSearchController* controller = WordSearch::WordSearchController::Instance())
        controller->GenerateMysteryLevelInfo(adaptation.hintsThisChapter);
    closeChapter(adaptation, 0);
    SaveData();
}

void SKRDataParser::SaveData() {
    saveChapterAdaptation(adaptation);
    engine::securePrefs().setString(PP_UsedCategories, engine::writeJson(engine::Json(usedCategories)));
    // LoadData reads this value back. Without a player the new size lives only in memory.
    if (Player* player = App::Player())
        player->Properties()->gridSize = desiredSize;
}

int SKRDataParser::GetLastLevelInChapter(int chapter) {
    Initialize();
    return levels.lastLevelInChapter(chapter);
}

int SKRDataParser::GetFirstLevelInChapter(int chapter) {
    Initialize();
    return levels.firstLevelInChapter(chapter);
}

int SKRDataParser::GetNumLevelsPerChapter(int chapter) {
    Initialize();
    return levels.levelsInChapter(chapter);
}

int SKRDataParser::GetChapterForPlayerLevel(int level) {
    Initialize();
    return levels.chapterOf(level);
}

int SKRDataParser::GetKnownGridSize(int level) {
    Initialize();
    // A generated level has no fixed size, as it depends on the desired size when it is built, so
    // levels above 120 give 0.
    const Entry* entry = level <= kMaxPredefinedLevels ? levels.find(level) : nullptr;
    return entry ? readInt(*entry->json, "g") : 0;
}

std::string SKRDataParser::GetKnownCategory(int level) {
    Initialize();
    // Empty for levels above 120, whose category is picked only when they are built.
    const Entry* entry = level <= kMaxPredefinedLevels ? levels.find(level) : nullptr;
    return entry ? engine::toText(engine::member(*entry->json, "l")) : std::string{};
}

int SKRDataParser::GetNumChapters() {
    Initialize();
    return static_cast<int>(levels.chapters().size());
}

bool SKRDataParser::MysteryWordIncrement() {
    // The number of hints allowed depends on the player's purchases, with no player counting as
    // none. This is apart from the grid's growth, which LevelCompleted grants only with a limit of
    // 0.
    const int purchases = App::Player() ? App::Player()->NumPurchase() : 0;
    return playedWithFewHints(adaptation, chapterHintThreshold(purchases));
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
    // The count is turned into a float because the two-decimal format does not accept an integer;
    // 3 hints show as "3.00".
    return fmt::format("{:.2f}", static_cast<float>(adaptation.hintsThisChapter));
}

std::string SKRDataParser::DebugUsedCategories() const {
    return "Used Categories: " + engine::writeJson(engine::Json(usedCategories));
}

DynamicSKRLevel SKRDataParser::DebugGetLevelForCategory(const std::string& category) {
    Initialize();
    DynamicSKRLevel level;
    // Fixed values stand for the place of the level, so only the words depend on the category. An
    // unknown category gives a level without words.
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
    int count = 0;
    for (const std::vector<Entry>& chapter : levels.chapters())
        for (const Entry& entry : chapter) {
            ++count;
            const std::string id = engine::toText(engine::member(*entry.json, "l"));
            // Compares each record's category with the ids in memory and only logs the misses. A
            // category file left out as damaged therefore shows up here for each level that uses
            // it.
            if (std::ranges::find(Categories, id, &decltype(Categories)::value_type::first) == Categories.end())
                engine::logInfo("Level " + engine::toText(engine::member(*entry.json, "n")) +
                                " could not find category " + id);
        }
    engine::logInfo(
        fmt::format("SKR Level Validator checked {} chapters : {} levels", levels.chapters().size(), count));
}
