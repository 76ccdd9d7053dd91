/*
 * Brings a game's level files into the data folder, reads them as chapters, and answers where a
 * level stands. Content is copied first, the level folder is then found or made, and load parses
 * its files in number order. Position queries ask the rule first for generated levels and fall
 * back to the loaded records for predefined ones. The functions at the end keep a count of hints
 * per chapter, which decides whether the next chapter gets harder.
 */
#include "games/common/ChapteredLevels.h"

#include "core/economy/GameEcon.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

std::string contentStamp() {
    return engine::resources::text("contentStamp").value_or("");
}

// Reads the digits after the last underscore, so levels_12.txt gives 12; a name without an
// underscore gives nothing.
std::optional<int> fileNumber(const fs::path& file) {
    const std::string stem = file.stem().string();
    const auto underscore = stem.rfind('_');
    return underscore == std::string::npos ? std::nullopt : engine::parseInt(stem.substr(underscore + 1));
}

} // namespace

bool copyContentOnce(const ContentCopy& copy) {
    if (engine::prefs().has(kContentCopiedKey) && engine::prefs().getString(copy.stampKey) == contentStamp())
        return false;
    const fs::path root = engine::dataFolder();
    // Turns false at the first failed write and stays so. The write stands left of the && below,
    // so the remaining files are still written after a failure.
    bool whole = true;
    for (const auto& [from, to] : copy.folders) {
        const std::string folder = copy.resourceFolder + from;
        for (const std::string& name : engine::resources::list(folder))
            if (const auto text = engine::resources::text(folder + "/" + name))
                whole = engine::writeFileAtomically((to.empty() ? root : root / to) / (name + ".txt"), *text) && whole;
    }
    // A copy that could not be written whole (the failed file is logged) is made again at the next start, rather
    // than marked as made.
    if (!whole)
        return true;
    engine::prefs().setInt(kContentCopiedKey, 10);
    engine::prefs().setString(copy.stampKey, contentStamp());
    return true;
}

void forgetContentCopy() {
    engine::prefs().remove(kContentCopiedKey);
}

fs::path levelFilesFolder(const std::string& languageFolder) {
    const fs::path root = engine::dataFolder() / languageFolder;
    const fs::path folder = root / kLevelFilesFolder;
    std::error_code error;
    if (fs::is_directory(folder, error))
        return folder;
    // The folder must exist before files can be renamed into it. Its existence also ends the
    // migration: later calls return above without looking at the root.
    fs::create_directories(folder, error);
    for (const fs::path& file : engine::listFiles(root))
        if (file.extension() == ".txt" && fileNumber(file)) {
            fs::rename(file, folder / file.filename(), error);
            if (error)
                engine::logError("Cannot move the level file " + file.filename().string() + ": " + error.message());
        }
    return folder;
}

std::vector<fs::path> chapterFilesInOrder(const fs::path& folder, const std::string& owner) {
    std::vector<std::pair<int, fs::path>> numbered;
    for (const fs::path& file : engine::listFiles(folder)) {
        if (file.extension() != ".txt")
            continue;
        if (const auto number = fileNumber(file))
            numbered.emplace_back(*number, file);
        else
            engine::logError("[" + owner + "] Cannot order the level file " + file.filename().string());
    }
    // Ordered by number, not by name, so 2 comes before 10; files with equal numbers fall back to
    // the order of their paths.
    std::ranges::sort(numbered);
    std::vector<fs::path> files;
    for (auto& [number, file] : numbered)
        files.push_back(std::move(file));
    return files;
}

bool ChapteredLevels::load(const fs::path& folder) {
    // Both are cleared together, since byLevel holds positions in loaded. An unreadable file is
    // passed on as empty text, which addChapter reports as damaged.
    loaded.clear();
    byLevel.clear();
    bool sound = true;
    for (const fs::path& file : chapterFilesInOrder(folder, owner))
        sound = addChapter(engine::readFile(file).value_or(""), file.filename().string()) && sound;
    return sound;
}

bool ChapteredLevels::addChapter(std::string_view text, const std::string& name) {
    // The chapter is added before the text is checked, so a damaged file still takes its place and
    // later files keep their chapter numbers. byLevel stores this place and not the chapter the
    // record may name, so find works even where the two differ.
    const int chapterIndex = static_cast<int>(loaded.size());
    std::vector<Entry>& chapter = loaded.emplace_back();
    const std::optional<engine::Json> json = engine::parseJson(text);
    const engine::Json& levels = json ? engine::member(*json, keys.levels) : engine::Json();
    if (!levels.is_array()) {
        engine::logError("[" + owner + "] The level file " + name + " is damaged.");
        return false;
    }
    for (const engine::Json& level : levels) {
        if (!level.is_object())
            continue;
        Entry entry{level, engine::asInt(engine::member(level, keys.number)).value_or(0), chapterIndex,
                    static_cast<int>(chapter.size()) + 1};
        if (const auto c = engine::asInt(engine::member(level, keys.chapter)))
            entry.chapter = *c;
        if (const auto i = engine::asInt(engine::member(level, keys.index)))
            entry.levelInChapter = *i;
        // The first file that names a level has it.
        byLevel.try_emplace(entry.level, chapterIndex, static_cast<int>(chapter.size()));
        chapter.push_back(std::move(entry));
    }
    return true;
}

// The result points into loaded, so it must not be kept across a call to load.
const ChapteredLevels::Entry* ChapteredLevels::find(int level) const {
    const auto found = byLevel.find(level);
    return found == byLevel.end() ? nullptr : &loaded[found->second.first][found->second.second];
}

int ChapteredLevels::lastLevelInChapter(int chapter) const {
    if (rule.generatedChapter(chapter))
        return rule.lastLevel(chapter);
    if (chapter < 0 || chapter >= static_cast<int>(loaded.size()) || loaded[chapter].empty())
        return 0;
    // Takes the last record in file order, not the highest number, so a file has to list its
    // levels in ascending order.
    return loaded[chapter].back().level;
}

int ChapteredLevels::firstLevelInChapter(int chapter) const {
    if (rule.generatedChapter(chapter))
        return rule.firstLevel(chapter);
    return chapter <= 1 ? 1 : lastLevelInChapter(chapter - 1) + 1;
}

// A damaged chapter counts 0 levels, while a number with neither a file nor a generated chapter
// gets the rule's count.
int ChapteredLevels::levelsInChapter(int chapter) const {
    return chapter >= 0 && chapter < static_cast<int>(loaded.size()) && !rule.generatedChapter(chapter)
               ? static_cast<int>(loaded[chapter].size())
               : rule.levelsPerChapter;
}

// With the default rule, level 141 is generated: (141 - 120 - 1) / 20 is 1, which makes it chapter
// 12, and levelInChapter gives 1.
int ChapteredLevels::chapterOf(int level) const {
    if (rule.generated(level))
        return rule.chapterOf(level);
    const Entry* entry = find(level);
    return entry ? entry->chapter : 1;
}

int ChapteredLevels::levelInChapter(int level) const {
    if (rule.generated(level))
        return rule.levelInChapter(level);
    const Entry* entry = find(level);
    return entry ? entry->levelInChapter : 0;
}

// A negative saved count is read as 0. Counting and closing change just the struct, so the caller
// has to save it afterwards.
ChapterAdaptation loadChapterAdaptation() {
    return {std::max(0, engine::securePrefs().getInt(kHintsThisChapterKey, 0))};
}

void saveChapterAdaptation(const ChapterAdaptation& adaptation) {
    engine::securePrefs().setInt(kHintsThisChapterKey, adaptation.hintsThisChapter);
}

int chapterHintThreshold(int purchases) {
    return purchases <= 0   ? *GameEcon::ChapterHintThresholdNonBuyer
           : purchases == 1 ? *GameEcon::ChapterHintThresholdFirstTimeBuyer
                            : *GameEcon::ChapterHintThresholdRepeatBuyer;
}

// Negative amounts are ignored, so the count cannot be lowered here.
void countHints(ChapterAdaptation& adaptation, int hints) {
    adaptation.hintsThisChapter += std::max(0, hints);
}

// The threshold itself still counts as few: with a threshold of 5, five hints pass and six do not.
bool playedWithFewHints(const ChapterAdaptation& adaptation, int threshold) {
    return adaptation.hintsThisChapter <= threshold;
}

bool closeChapter(ChapterAdaptation& adaptation, int threshold) {
    // Judged before the reset, or the comparison would see 0 hints whatever was played.
    const bool harder = playedWithFewHints(adaptation, threshold);
    adaptation.hintsThisChapter = 0;
    return harder;
}
