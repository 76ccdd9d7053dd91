/*
 * Loads the crossword's chapter files and word lists for the current language into memory and
 * answers questions about levels, chapters and words from them. Content goes from the build's
 * resources to the data folder, then through readLevelFile into Chapters and WordsByLength. Levels
 * above kMaxPredefinedLevels bypass the files and take their shape from the player vars. Lookups
 * such as GetLevelDefinition and GetWordsOfLength call Initialize first, so a language change is
 * noticed at the next lookup. LevelCompleted records the finished level, advances the player,
 * adapts the vars at the end of a later chapter and saves.
 */
#include "games/crossword/levels/CHLDataParser.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "core/util/PrettyPrint.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "shell/frame/LevelRoad.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace Chainlet;
namespace fs = std::filesystem;

namespace {

constexpr const char* kResourceFolder = "game/Chainlet/";

// Reads the number after the last underscore: "pack_a_12.txt" gives 12. A name without an
// underscore gives nothing, and LoadFiles then skips the file.
std::optional<int> fileNumber(const fs::path& file) {
    const std::string stem = file.stem().string();
    const auto underscore = stem.rfind('_');
    return underscore == std::string::npos ? std::nullopt : engine::parseInt(stem.substr(underscore + 1));
}

fs::path levelsFolder() {
    return engine::dataFolder() / puzzles::folder() / "Levels";
}

fs::path lengthsFolder() {
    return engine::dataFolder() / puzzles::folder() / "Lengths";
}

// Lives for the whole run, so GetWordsOfLength can return a reference even for a length that has
// no list.
const std::vector<std::string>& noWords() {
    static const std::vector<std::string> none;
    return none;
}

} // namespace

void CHLDataParser::onCreate() {
    // Whichever comes first, the server's response or the delayed call, does the loading; the
    // other finds initialized set and returns, unless the language has changed in between. The
    // observer removes itself, so it acts on one response only.
    NotificationCenter::Observe(this, "OnServerResponded", [this] {
        NotificationCenter::StopObserving(this, "OnServerResponded");
        Initialize();
    });
    callLater(3, [this] { Initialize(); });
}

int CHLDataParser::playerLevel() const {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

void CHLDataParser::Initialize() {
    // A change of the player's language reads that language's levels and words.
    if (initialized && language == puzzles::language())
        return;
    // Both are set before LoadData runs, because LoadData reaches SetRecentVars, which calls
    // GetChapterOfLevel and so Initialize again. That inner call must find the work marked as
    // begun, or the two would call each other without end.
    initialized = true;
    language = puzzles::language();
    LoadData();
}

void CHLDataParser::CopyResources() {
    bool written = true;
    const std::string levels = std::string(kResourceFolder) + "Levels/" + language;
    // The write stands before "&& written", so one failed file doesn't keep the others from being
    // written, yet the flag stays false after a failure. A resource that gives no text is passed
    // over and doesn't count as a failure.
    for (const std::string& name : engine::resources::list(levels))
        if (const auto text = engine::resources::text(levels + "/" + name))
            written = engine::writeFileAtomically(levelsFolder() / (name + ".txt"), *text) && written;
    const std::string lengths = std::string(kResourceFolder) + puzzles::folder(language) + "Lengths";
    for (const std::string& name : engine::resources::list(lengths))
        if (const auto text = engine::resources::text(lengths + "/" + name))
            written = engine::writeFileAtomically(lengthsFolder() / (name + ".txt"), *text) && written;
    // Marked as made only when every file was written, so that a failed copy is tried again at the next start.
    if (!written)
        return;
    engine::prefs().setInt(puzzles::key(PP_dataVersion, language), version);
    // Only the presence of this key is tested in LoadData, not its value.
    engine::prefs().setInt(puzzles::key(PP_Saved, language), 10);
    engine::prefs().setString(puzzles::key(PP_CopiedContent, language),
                              engine::resources::text("contentStamp").value_or(""));
}

void CHLDataParser::LoadData() {
    // A copy is due when this language was never copied, when its data version is behind, or when
    // the content stamp differs. A missing version counts as 1, which is below 3.
    if (!engine::prefs().has(puzzles::key(PP_Saved, language)) ||
        engine::prefs().getInt(puzzles::key(PP_dataVersion, language), 1) < version ||
        engine::prefs().getString(puzzles::key(PP_CopiedContent, language)) !=
            engine::resources::text("contentStamp").value_or(""))
        CopyResources();
    // A damaged copy is made again from the build's own files, once.
    if (!LoadFiles()) {
        CopyResources();
        LoadFiles();
    }
    // Without a saved count, the one in memory stays.
    hintsOnThisChapter = engine::securePrefs().getInt(PP_HintsThisChapter, hintsOnThisChapter);
    LoadPlayerVars();
    // Has to follow LoadFiles, since it looks the player's level up in Chapters.
    SetRecentVars();
}

std::optional<std::vector<engine::Json>> Chainlet::readLevelFile(std::string_view text, int chapterIndex) {
    const auto json = engine::parseJson(text);
    const engine::Json& levels = json ? engine::member(*json, "levels") : engine::Json();
    if (!levels.is_array())
        return std::nullopt;
    std::vector<engine::Json> records;
    for (const engine::Json& level : levels) {
        // A skipped record takes no place in the chapter, because places are counted from the
        // records kept.
        if (!level.is_object() || !engine::asInt(engine::member(level, "n")))
            continue;
        engine::Json& record = records.emplace_back(level);
        if (!engine::hasMember(record, "c"))
            record["c"] = chapterIndex;
        // The record is already in the list, so the first one kept gets 1. If the second of three
        // records has no "n", the third gets place 2.
        if (!engine::hasMember(record, "i"))
            record["i"] = static_cast<int>(records.size());
    }
    return records;
}

// Rebuilds both tables from the data folder and carries on past damaged files, so whatever can be
// read is there even when the result is false. LoadData answers the first false with a fresh copy
// and then works with what the second pass yields.
bool CHLDataParser::LoadFiles() {
    bool whole = true;
    WordsByLength.clear();
    for (const fs::path& file : engine::listFiles(lengthsFolder())) {
        const auto length = engine::parseInt(file.stem().string());
        const auto json = engine::parseJson(engine::readFile(file).value_or(""));
        const auto list = json ? engine::asStrings(*json) : std::nullopt;
        // The file name is the word length, as in "4.txt". A file here that doesn't fit makes the
        // result false, whereas the level folder below passes over names it can't use.
        if (file.extension() != ".txt" || !length || !list) {
            engine::logError("[CHLDataParser] The word list " + file.filename().string() + " is damaged.");
            whole = false;
            continue;
        }
        std::vector<std::string>& words = WordsByLength[*length];
        // Words are measured after packing to one byte a letter, so Ñ counts once. A word of
        // another length is dropped without marking the file as damaged: "CATS" in "3.txt" is left
        // out.
        for (const std::string& word : *list)
            if (std::string letters = puzzles::packedWord(word); static_cast<int>(letters.size()) == *length)
                words.push_back(std::move(letters));
    }

    Chapters.clear();
    std::vector<std::pair<int, fs::path>> files;
    for (const fs::path& file : engine::listFiles(levelsFolder()))
        if (const auto number = fileNumber(file); number && file.extension() == ".txt")
            files.emplace_back(*number, file);
    // Sorts by number, so 2 comes before 10, which sorting by name would reverse.
    std::ranges::sort(files);
    for (const auto& [number, file] : files) {
        const int chapterIndex = static_cast<int>(Chapters.size());
        // Added before the file is read, so a damaged file leaves an empty chapter and the later
        // ones keep their indexes. The index is the position after sorting, not the file's number:
        // files 1, 2 and 5 become 0, 1 and 2.
        std::vector<Entry>& chapter = Chapters.emplace_back();
        auto records = readLevelFile(engine::readFile(file).value_or(""), chapterIndex);
        if (!records) {
            engine::logError("[CHLDataParser] The level file " + file.filename().string() + " is damaged.");
            whole = false;
            continue;
        }
        for (engine::Json& record : *records) {
            // Has to be read before the next line moves the record away.
            const int number = engine::asInt(engine::member(record, "n")).value_or(0);
            Entry entry{std::move(record), chapterIndex, static_cast<int>(chapter.size()) + 1, number};
            // The record's own chapter wins over the file's position.
            entry.chapter = engine::asInt(engine::member(*entry.json, "c")).value_or(chapterIndex);
            // A record that can't be turned into a level still gets its entry, so its number stays
            // known; GetLevelDefinition then fails on it and returns the empty level.
            whole = whole && CHLLevel::LevelFromJSON(*entry.json).has_value();
            chapter.push_back(std::move(entry));
        }
    }
    // LevelGeneration draws words of 3 to 6 letters, so each of these lists must hold something.
    // The brackets also add an empty list for a length that had no file.
    for (int length = 3; length <= 6; ++length)
        whole = whole && !WordsByLength[length].empty();
    return whole;
}

// Gives the first match in chapter order, so the earlier entry wins if a number appears twice. The
// pointer leads into Chapters and holds only until the next LoadFiles.
const CHLDataParser::Entry* CHLDataParser::TranslateLevel(int level) const {
    for (const std::vector<Entry>& chapter : Chapters)
        for (const Entry& entry : chapter)
            if (entry.number == level)
                return &entry;
    return nullptr;
}

CHLLevel CHLDataParser::GetLevelDefinition(int level) {
    Initialize();
    // With a limit of 120, level 120 comes from the files and 121 is generated.
    if (level > kMaxPredefinedLevels)
        return GetDynamicallyGeneratedLevel(level);
    if (const Entry* entry = TranslateLevel(level))
        if (auto definition = CHLLevel::LevelFromJSON(*entry->json))
            return *definition;
    engine::logError(fmt::format("[CHLDataParser] There is no usable level {}.", level));
    CHLLevel missing;
    missing.LevelIndex = level;
    return missing;
}

// Sets only the place and the counts. The word list stays empty, which tells LevelGeneration to
// make the words. The counts follow the current vars, so the same level number can come out
// differently after they change.
CHLLevel CHLDataParser::GetDynamicallyGeneratedLevel(int level) {
    const GeneratedPlace at = generatedPlace(level);
    return CHLLevel::DynamicLevel(at.chapter, level, at.place, vars.wordLengthsAt(at.place),
                                  vars.requiredWords(at.place), vars.extraWordsAt(at.place));
}

// The reference can lead into WordsByLength, which a reload clears, so it must not be kept across
// a language change.
const std::vector<std::string>& CHLDataParser::GetWordsOfLength(int length) {
    Initialize();
    const auto found = WordsByLength.find(length);
    return found == WordsByLength.end() ? noWords() : found->second;
}

int CHLDataParser::GetChapterOfLevel(int level) {
    Initialize();
    if (level > kMaxPredefinedLevels)
        return generatedPlace(level).chapter;
    const Entry* entry = TranslateLevel(level);
    return entry ? entry->chapter : 1;
}

int CHLDataParser::GetFirstLevelInChapter(int chapter) {
    Initialize();
    if (chapter > kBuiltInChapters)
        return generatedChapterFirstLevel(chapter);
    // Built-in chapters are indexes into Chapters. The check for an empty chapter matters because
    // a damaged file leaves one, and front() needs an element.
    if (chapter < 0 || chapter >= static_cast<int>(Chapters.size()) || Chapters[chapter].empty())
        return 0;
    return Chapters[chapter].front().number;
}

int CHLDataParser::GetLastLevelInChapter(int chapter) {
    Initialize();
    if (chapter > kBuiltInChapters)
        return generatedChapterLastLevel(chapter);
    if (chapter < 0 || chapter >= static_cast<int>(Chapters.size()) || Chapters[chapter].empty())
        return 0;
    return Chapters[chapter].back().number;
}

int CHLDataParser::GetCurrentChapter() {
    return GetChapterOfLevel(playerLevel());
}

int CHLDataParser::GetCurrentChapterFirstLevel() {
    return GetFirstLevelInChapter(GetCurrentChapter());
}

int CHLDataParser::GetCurrentChapterLastLevel() {
    return GetLastLevelInChapter(GetCurrentChapter());
}

std::string CHLDataParser::GetKnownFirstWord(int level) {
    Initialize();
    const Entry* entry = level <= kMaxPredefinedLevels ? TranslateLevel(level) : nullptr;
    if (!entry)
        return {};
    const std::string words = engine::toText(engine::member(*entry->json, "r"));
    // "CAT|DOG" gives "CAT". Without a "|", find returns npos and the whole text is kept.
    return words.substr(0, words.find('|'));
}

void CHLDataParser::SetRecentVars() {
    LevelJustCompleted = playerLevel();
    RecentChapter = GetChapterOfLevel(LevelJustCompleted);
    RecentChapterFirstLevel = GetFirstLevelInChapter(RecentChapter);
    RecentChapterLastLevel = GetLastLevelInChapter(RecentChapter);
}

void CHLDataParser::LevelCompleted() {
    Initialize();
    // Must come before the advance, so that the Recent values describe the level just played; the
    // test for the end of a chapter relies on them.
    SetRecentVars();
    const int next = LevelJustCompleted + 1;
    LevelRoad::advance(next);
    if (LevelJustCompleted == RecentChapterLastLevel && next >= kMaxPredefinedLevels) {
        Player* player = App::Player();
        const int purchases = player ? player->NumPurchase() : 0;
        // The vars grow only in chapters after extraReqBeginningChapter and with hints no higher
        // than the threshold: with a threshold of 3, 3 hints still let them grow and 4 don't. Both
        // branches clear the count for the next chapter.
        if (*GameEcon::extraReqBeginningChapter >= RecentChapter ||
            hintsOnThisChapter > hintsPerChapterThreshold(purchases)) {
            hintsOnThisChapter = 0;
        } else {
            if (player)
                ++player->Properties()->ChaptersPlayedWithoutHints;
            hintsOnThisChapter = 0;
            vars.powerUp(engine::random());
        }
        // Happens whether or not the vars grew, and after powerUp, so it works on the grown
        // values.
        vars.prepForNewChapter(engine::random());
    }
    // A negative count is left alone; counting goes on only from 0 upwards.
    if (Player* player = App::Player())
        if (player->Properties()->LevelsPlayedPostPurchase >= 0)
            ++player->Properties()->LevelsPlayedPostPurchase;
    SaveData();
}

void CHLDataParser::UsedHint() {
    Initialize();
    ++hintsOnThisChapter;
    SaveData();
}

void CHLDataParser::SaveData() {
    engine::securePrefs().setInt(PP_HintsThisChapter, hintsOnThisChapter);
    StorePlayerVars();
    if (Player* player = App::Player())
        player->SaveState();
}

void CHLDataParser::LoadPlayerVars() {
    const std::string text = engine::securePrefs().getString(pref_pl_vars_key);
    if (!text.empty()) {
        if (auto stored = PlayerVars::deserialize(text)) {
            vars = std::move(*stored);
            return;
        }
        // Damaged text is logged and removed, so the next load doesn't stumble over it again, and
        // the defaults take its place.
        engine::logError("[CHLDataParser] The saved player vars are damaged and are set aside: " + text);
        engine::securePrefs().remove(pref_pl_vars_key);
    }
    vars = PlayerVars::defaults();
}

// Below kMaxPredefinedLevels nothing is written, so changes to the vars last only in memory until
// then.
void CHLDataParser::StorePlayerVars() {
    if (playerLevel() >= kMaxPredefinedLevels)
        engine::securePrefs().setString(pref_pl_vars_key, vars.serialize());
}

void CHLDataParser::PowerUpPlayerVars() {
    vars.powerUp(engine::random());
}

std::string CHLDataParser::DebugHintsThisChapter() const {
    return fmt::format("{:.2f}", static_cast<float>(hintsOnThisChapter));
}

void CHLDataParser::Debug_ResetPlayerVars() {
    engine::logError("resetting player vars");
    // Removed first, since LoadPlayerVars would otherwise read the stored vars back instead of the
    // defaults.
    engine::securePrefs().remove(pref_pl_vars_key);
    LoadPlayerVars();
    Debug_PrintPlayerVars();
}

void CHLDataParser::Debug_PrintPlayerVars() {
    engine::logError("desired # required words: " + shortNumber(vars.desiredNumReqWords));
    engine::logError("# words deviation array: " + PrettyPrint::printJSON(engine::Json(vars.deviations)));
    engine::logError("# extra words array: " + PrettyPrint::printJSON(engine::Json(vars.extraWords)));
    engine::logError("# word lengths array: " + PrettyPrint::printJSON(engine::Json(vars.numWordLengths)));
}

// Saves nothing itself; the grown vars are stored at the next SaveData, if the player's level
// allows it.
void CHLDataParser::Debug_PowerUpPlayerVars() {
    engine::logError("powering up player vars");
    PowerUpPlayerVars();
    Debug_PrintPlayerVars();
}

float CHLDataParser::Debug_GetRequiredWordsTotalIncrement() const {
    return vars.desiredNumReqWords - *GameEcon::plvDesiredNumReqWordsBase;
}

// Levels count from 1 and slots from 0. A number outside the slots takes the nearest one, so 0
// reads the first slot.
float CHLDataParser::Debug_GetRequiredWordsDeviation(int levelInChapter) const {
    return vars.deviations[static_cast<std::size_t>(std::clamp(levelInChapter - 1, 0, PlayerVars::kSlots - 1))];
}

float CHLDataParser::Debug_GetCurrentDesiredRequiredWords(int levelInChapter) const {
    return vars.desiredNumReqWords + Debug_GetRequiredWordsDeviation(levelInChapter);
}
