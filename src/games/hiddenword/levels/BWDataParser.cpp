/*
 * Keeps the levels as chapter files in the data folder and answers questions about them by chapter
 * or level number. Loading copies the bundled levels there when their content stamp has changed,
 * then reads the folder back into memory. Levels from the server are written to files of the same
 * kind and are seen at the next load. Most lookups first check that the loaded language is still
 * the current one and load again if not. The tuning variables and the count of hints used in the
 * chapter are loaded and saved alongside.
 */
#include "games/hiddenword/levels/BWDataParser.h"

#include "games/common/ChapteredLevels.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace Burrowly {
namespace {

std::string levelResources() {
    return "game/Burrowly/" + puzzles::folder() + "Levels";
}

fs::path levelFolder() {
    return levelFilesFolder(puzzles::folder());
}

// Reads the number after the last underscore, so "Chapter_12.txt" gives 12. A name without an
// underscore gives none.
std::optional<int> fileNumber(const fs::path& file) {
    const std::string stem = file.stem().string();
    const auto underscore = stem.rfind('_');
    return underscore == std::string::npos ? std::nullopt : engine::parseInt(stem.substr(underscore + 1));
}

// Accepts a number or its text, so 7 and " 7 " read alike. The chapter that
// TranslateLevelNumberToLevel writes into a record is text and comes back through here.
std::optional<int> intOf(const engine::Json& record, const char* key) {
    const engine::Json& value = engine::member(record, key);
    if (const auto number = engine::asInt(value))
        return number;
    if (const auto text = engine::asString(value))
        return engine::parseInt(engine::trim(*text));
    return std::nullopt;
}

std::string textOf(const engine::Json& record, const char* key) {
    const engine::Json& value = engine::member(record, key);
    if (const auto text = engine::asString(value))
        return puzzles::packed(*text);
    return value.is_number() ? engine::toText(value) : std::string{};
}

// Static, so that the reference GetLevelsForChapter hands out for a chapter out of range stays
// valid.
const BWDataParser::Chapter& noChapter() {
    static const BWDataParser::Chapter empty;
    return empty;
}

} // namespace

BWDataParser::BWDataParser() = default;
BWDataParser::~BWDataParser() = default;

// The gate for records from files and from the server alike. The given letters must stand together
// in the word: for BRAND, "AN" passes and "BN" does not; none at all is fine too.
bool isPlayableRecord(const engine::Json& record) {
    const auto number = intOf(record, "n");
    const std::string word = puzzles::packedWord(textOf(record, "r"));
    const auto buttons = intOf(record, "l");
    const std::string given = puzzles::packedWord(textOf(record, "e"));
    return record.is_object() && number && *number > 0 && isCapitalWord(word) &&
           static_cast<int>(word.size()) >= kShortestWord && static_cast<int>(word.size()) <= kLongestWord && buttons &&
           *buttons <= kMostButtons && (given.empty() || word.find(given) != std::string::npos);
}

// Damaged text, or text without a list of levels, gives an empty chapter, while a single bad
// record is left out and the rest kept. The name serves the log only.
BWDataParser::Chapter readLevelFile(std::string_view text, const std::string& name) {
    const auto json = engine::parseJson(text);
    const engine::Json& levels = json ? engine::member(*json, "levels") : engine::member({}, "levels");
    BWDataParser::Chapter chapter;
    if (!levels.is_array())
        engine::logError("[BWDataParser] The level file " + name + " is damaged.");
    else
        for (const engine::Json& record : levels)
            if (isPlayableRecord(record))
                chapter.push_back(record);
            else
                engine::logError("[BWDataParser] A level of " + name + " cannot be played.");
    return chapter;
}

// The flag is set last, so nothing that runs inside LoadData may call vars() or a lookup: on the
// first load they would start Initialize again.
void BWDataParser::Initialize() {
    language = puzzles::language();
    LoadData();
    initialized = true;
}

PlayerVars& BWDataParser::vars() {
    if (!initialized || language != puzzles::language())
        Initialize();
    return playerVars;
}

// The copy must come before the read, which looks at the data folder only. The hint count is
// stored under a plain key, without puzzles::key, so a change of language does not start it
// afresh.
void BWDataParser::LoadData() {
    const std::string stamp = engine::resources::text("contentStamp").value_or("");
    if (!engine::prefs().has(puzzles::key(PP_Saved)) ||
        engine::prefs().getString(puzzles::key(PP_CopiedContent)) != stamp)
        CopyResources();
    ReadChapterFiles();
    hintsOnThisChapter = engine::securePrefs().getInt(PP_HintsThisChapter, hintsOnThisChapter);
    LoadPlayerVars();
}

void BWDataParser::CopyResources() {
    const fs::path folder = levelFolder();
    bool copied = true;
    for (const std::string& name : engine::resources::list(levelResources())) {
        const auto text = engine::resources::text(levelResources() + "/" + name);
        // The write stands before the old value of the flag, so one failure does not stop the
        // files after it from being copied.
        copied = text && engine::writeFileAtomically(folder / (name + ".txt"), *text) && copied;
    }
    if (!copied) {
        engine::logError("[BWDataParser] Could not copy the levels to the data folder; trying again next start.");
        return;
    }
    // Set only once every file is in place; after a failure the old stamp stays and the next load
    // copies again. LoadData asks only whether this first key exists, not for its value.
    engine::prefs().setInt(puzzles::key(PP_Saved), 10);
    engine::prefs().setString(puzzles::key(PP_CopiedContent), engine::resources::text("contentStamp").value_or(""));
    engine::commitPreferences();
}

// A chapter's place in the list is its number, so the files are sorted by number, not by name: 10
// comes after 9. With files 0, 1 and 3, place 2 is filled with an empty chapter. An unreadable
// file is read as empty text and also yields an empty chapter.
void BWDataParser::ReadChapterFiles() {
    Chapters.clear();
    std::vector<std::pair<int, fs::path>> files;
    for (const fs::path& file : engine::listFiles(levelFolder()))
        if (file.extension() == ".txt") {
            if (const auto number = fileNumber(file); number && *number >= 0)
                files.emplace_back(*number, file);
            else
                engine::logError("[BWDataParser] Cannot order the level file " + file.filename().string());
        }
    std::ranges::sort(files);
    for (const auto& [number, file] : files) {
        Chapter chapter = readLevelFile(engine::readFile(file).value_or(""), file.filename().string());
        // A file number skipped leaves its chapter empty, so that the others keep their numbers.
        while (static_cast<int>(Chapters.size()) < number)
            Chapters.emplace_back();
        Chapters.push_back(std::move(chapter));
    }
}

// The fixed count of built-in chapters, whatever number of files was read.
int BWDataParser::GetNumChapters() {
    if (!initialized || language != puzzles::language())
        Initialize();
    return builtInChapters;
}

// The reference points into the loaded list, so it must not be kept across a reload, which clears
// that list.
const BWDataParser::Chapter& BWDataParser::GetLevelsForChapter(int chapter) {
    if (!initialized || language != puzzles::language())
        Initialize();
    return chapter >= 0 && chapter < static_cast<int>(Chapters.size()) ? Chapters[chapter] : noChapter();
}

int BWDataParser::GetNumLevels(int /*world*/, int chapter) {
    return static_cast<int>(GetLevelsForChapter(chapter).size());
}

// Searches chapter by chapter and returns the first record with the number, or null. The pointer
// lasts only until the chapters are next loaded.
const BWDataParser::Record* BWDataParser::TranslateLevelNumberToLevel(int level) {
    if (!initialized || language != puzzles::language())
        Initialize();
    for (std::size_t chapter = 0; chapter < Chapters.size(); ++chapter)
        for (Record& record : Chapters[chapter]) {
            // Marks each record passed on the way with its chapter, which GetLevelChapter then
            // reads from the one found: a level in the fourth list gets "3".
            record["c"] = std::to_string(chapter);
            if (intOf(record, "n") == level)
                return &record;
        }
    return nullptr;
}

std::string BWDataParser::GetLevelWord(int level) {
    const Record* record = TranslateLevelNumberToLevel(level);
    return record ? puzzles::packedWord(textOf(*record, "r")) : std::string{};
}

int BWDataParser::GetLevelLetterButtons(int level) {
    const Record* record = TranslateLevelNumberToLevel(level);
    return record ? intOf(*record, "l").value_or(0) : 0;
}

// Levels past the predefined ones have no record, so their chapter is calculated. An unknown level
// gives 0, for which the first and last level are 0 as well.
int BWDataParser::GetLevelChapter(int level) {
    if (level > MaxPredefinedLevels)
        return DynamicChapterForLevel(level);
    const Record* record = TranslateLevelNumberToLevel(level);
    return record ? intOf(*record, "c").value_or(0) : 0;
}

int BWDataParser::GetFirstLevelInChapter(int chapter) {
    if (chapter <= 0)
        return 0;
    // With the 80 in GetLastLevelInChapter, this spans twenty levels. Chapters therefore join
    // without a gap when levelsPerChapter is 20: a generated chapter 12 would run from 141 to 160.
    // Change the three numbers together.
    if (chapter > builtInChapters)
        return levelsPerChapter * chapter - 99;
    const Chapter& levels = GetLevelsForChapter(chapter);
    return levels.empty() ? 0 : intOf(levels.front(), "n").value_or(0);
}

int BWDataParser::GetLastLevelInChapter(int chapter) {
    if (chapter <= 0)
        return 0;
    if (chapter > builtInChapters)
        return levelsPerChapter * chapter - 80;
    // The first and last levels are taken from the ends of the list, not searched for, so a file's
    // records must stand in rising order.
    const Chapter& levels = GetLevelsForChapter(chapter);
    return levels.empty() ? 0 : intOf(levels.back(), "n").value_or(0);
}

std::string BWDataParser::GetLevelGivenLetters(const std::string& word, const std::string& possibleGiven) {
    return givenLetterMask(word, possibleGiven);
}

// Writes the files only; the chapters in memory stay as they are until the next load.
void BWDataParser::SaveWorldData(const engine::Json& worlds) {
    if (!worlds.is_array())
        return;
    // The server answers in the player's language, which the scene on screen may not have followed yet.
    const fs::path folder = levelFilesFolder(puzzles::folder(puzzles::playerLanguage()));
    for (const engine::Json& world : worlds) {
        const engine::Json& chapters = engine::member(world, "c");
        if (!chapters.is_array())
            return;
        int index = 0;
        for (const engine::Json& chapter : chapters) {
            // Only the chapters of the levels made by hand are ever read; those past them are generated.
            if (index > builtInChapters) {
                engine::logWarning(
                    "[BWDataParser] The server sent more chapters than the game has; the rest are left.");
                break;
            }
            engine::Json levels = engine::Json::array();
            if (const engine::Json& received = engine::member(chapter, "l"); received.is_array())
                for (const engine::Json& record : received)
                    if (isPlayableRecord(record))
                        levels.push_back(record);
            // The file name and the "levels" key must match what fileNumber and readLevelFile look
            // for, or the chapter is not found again.
            const engine::Json file{
                {"name", textOf(chapter, "n")}, {"index", std::to_string(index)}, {"levels", std::move(levels)}};
            engine::writeFileAtomically(folder / fmt::format("Chapter_{}.txt", index), engine::writeJson(file));
            ++index;
        }
    }
}

// Without a player the threshold is that of someone who has bought nothing. One purchase has its
// own value, and two or more share the last.
int BWDataParser::GetHintsPerChapterThreshold() {
    const Player* player = App::Player();
    const int purchases = player ? player->NumPurchase() : 0;
    return purchases <= 0   ? *GameEcon::plvHintsPerCh_BuyNone
           : purchases == 1 ? *GameEcon::plvHintsPerCh_BuyFirst
                            : *GameEcon::plvHintsPerCh_BuyRepeat;
}

// Stored variables win over the tuned ones, which also step in when the stored text cannot be
// read. It sets the field directly because vars() could begin another load.
void BWDataParser::LoadPlayerVars() {
    const Player* player = App::Player();
    const std::string stored = player ? player->Properties()->BRWPlayerVarsTokenized : std::string{};
    if (!stored.empty()) {
        if (const auto parsed = PlayerVars::parse(stored)) {
            playerVars = *parsed;
            return;
        }
        engine::logError("[BWDataParser] The stored level variables cannot be read; using the tuned ones.");
    }
    playerVars = PlayerVars::fromTunables();
}

bool BWDataParser::DeserializePlayerVars(const std::string& text) {
    const auto parsed = PlayerVars::parse(text);
    if (parsed)
        vars() = *parsed;
    return parsed.has_value();
}

// Below MaxPredefinedLevels nothing is stored, so a player with no stored variables gets the tuned
// ones at each load.
void BWDataParser::StorePlayerVars() {
    Player* player = App::Player();
    if (player && player->level() >= MaxPredefinedLevels)
        player->Properties()->BRWPlayerVarsTokenized = SerializePlayerVars();
}

// A due reload has to come before the count goes up, since loading reads the stored count and
// would undo the step.
void BWDataParser::UsedHint() {
    if (!initialized || language != puzzles::language())
        Initialize();
    ++hintsOnThisChapter;
    SaveData();
}

// The variables go into the player's properties before the player's state is saved, and the
// preferences are committed last, with the hint count among them.
void BWDataParser::SaveData() {
    if (!initialized || language != puzzles::language())
        Initialize();
    engine::securePrefs().setInt(PP_HintsThisChapter, hintsOnThisChapter);
    StorePlayerVars();
    if (Player* player = App::Player())
        player->SaveState();
    engine::commitPreferences();
}

// With the stored text cleared, LoadPlayerVars falls back to the tuned values. Nothing is saved
// here, so the reset reaches storage with a later save.
void BWDataParser::Debug_ResetPlayerVars() {
    engine::logError("resetting player vars");
    if (Player* player = App::Player())
        player->Properties()->BRWPlayerVarsTokenized.clear();
    engine::prefs().remove(pref_pl_vars_key);
    LoadPlayerVars();
    Debug_PrintPlayerVars();
}

void BWDataParser::Debug_PowerUpPlayerVars() {
    engine::logError("powering up player vars");
    PowerUpPlayerVars();
    Debug_PrintPlayerVars();
}

void BWDataParser::Debug_PrintPlayerVars() {
    for (const std::string& line : engine::split(vars().dump(), '\n', engine::EmptyParts::Drop))
        engine::logError(line);
}

} // namespace Burrowly
