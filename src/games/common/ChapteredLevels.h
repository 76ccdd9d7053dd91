#pragma once

#include "engine/values/Json.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

/// How levels above the predefined ones fall into chapters: each chapter holds the same number of levels, and the
/// first of them follows the last predefined level.
struct GeneratedChapterRule {
    int lastPredefinedLevel = 120;
    /// The chapter of the level after the last predefined one.
    int firstChapter = 11;
    int levelsPerChapter = 20;

    bool generated(int level) const { return level > lastPredefinedLevel; }
    bool generatedChapter(int chapter) const { return chapter >= firstChapter; }
    int chapterOf(int level) const { return firstChapter + (level - lastPredefinedLevel - 1) / levelsPerChapter; }
    /// From 1.
    int levelInChapter(int level) const { return (level - lastPredefinedLevel - 1) % levelsPerChapter + 1; }
    int firstLevel(int chapter) const { return lastPredefinedLevel + (chapter - firstChapter) * levelsPerChapter + 1; }
    int lastLevel(int chapter) const { return firstLevel(chapter) + levelsPerChapter - 1; }
};

/// The game's level files and word lists, copied from the build into the data folder on the first run, and again
/// whenever the build's content stamp differs from the one of the last copy.
struct ContentCopy {
    /// Such as "game/Seekrush/".
    std::string resourceFolder;
    /// Resource subfolders, and the data subfolders (empty for the root) that take their files as name + ".txt".
    std::vector<std::pair<std::string, std::string>> folders;
    /// The saved setting that keeps the stamp of the last copy.
    std::string stampKey;
};
/// The saved setting that marks a copy as made.
inline constexpr const char* kContentCopiedKey = "PP_SavedDataOnce";
/// Copies when no copy was made or the stamp changed. True when it copied.
bool copyContentOnce(const ContentCopy& copy);
/// The next copyContentOnce copies again.
void forgetContentCopy();

/// The data subfolder that holds a game's level files, apart from its other files.
inline constexpr const char* kLevelFilesFolder = "Levels";
/// The data subfolder of level files in the language whose folder is given ("" or "es/"), made on the first call;
/// level files that an older version kept in that folder's root (".txt" files whose names end in "_" and a number)
/// move into it then, and nothing else does.
std::filesystem::path levelFilesFolder(const std::string& languageFolder = "");

/// The ".txt" files of a folder ordered by the number after the last "_" of their names; a file without one is
/// logged and left out.
std::vector<std::filesystem::path> chapterFilesInOrder(const std::filesystem::path& folder, const std::string& owner);

/// The names that a level file gives its parts.
struct LevelFileKeys {
    const char* levels = "levels";
    /// The level number, from 1.
    const char* number = "n";
    /// Optional: the chapter and the place in it, which otherwise follow from the file.
    const char* chapter = "c";
    const char* index = "i";
};

/// The predefined levels, one chapter per level file in index order (the file's place is its chapter, from 0), and
/// the generated chapters above them by a rule. Each level keeps its record as the file gives it.
class ChapteredLevels {
public:
    struct Entry {
        engine::JsonBox json;
        int level = 0;
        int chapter = 0;
        /// From 1.
        int levelInChapter = 0;
    };

    explicit ChapteredLevels(GeneratedChapterRule rule = {}, std::string owner = "ChapteredLevels",
                             LevelFileKeys keys = {})
        : rule(rule), owner(std::move(owner)), keys(keys) {}

    /// Replaces what was loaded. A damaged file is logged and leaves its chapter empty. False when a file was damaged,
    /// which a copy of the build's files may mend.
    bool load(const std::filesystem::path& folder);
    /// Adds one level file's text as the next chapter; the name is for the log. False when it is damaged, which
    /// leaves the chapter empty.
    bool addChapter(std::string_view text, const std::string& name);
    const std::vector<std::vector<Entry>>& chapters() const { return loaded; }
    const GeneratedChapterRule& generatedRule() const { return rule; }

    /// Null for a level that no file has.
    const Entry* find(int level) const;
    /// 0 for a predefined chapter that has no levels.
    int lastLevelInChapter(int chapter) const;
    int firstLevelInChapter(int chapter) const;
    int levelsInChapter(int chapter) const;
    /// 1 for a predefined level that no file has.
    int chapterOf(int level) const;
    /// The level's place in its chapter, from 1; 0 when it is not known.
    int levelInChapter(int level) const;

private:
    GeneratedChapterRule rule;
    std::string owner;
    LevelFileKeys keys;
    std::vector<std::vector<Entry>> loaded;
    std::map<int, std::pair<int, int>> byLevel;
};

/// What a chapter's play says about the player, so that the next generated chapter can be made harder for one who
/// needs few hints.
struct ChapterAdaptation {
    int hintsThisChapter = 0;
};
/// Where the hints of the chapter in play are kept.
inline constexpr const char* kHintsThisChapterKey = "PP_HintsThisChapter";
ChapterAdaptation loadChapterAdaptation();
void saveChapterAdaptation(const ChapterAdaptation& adaptation);
/// The most hints a chapter may take and still count as played with few, by the player's purchases.
int chapterHintThreshold(int purchases);
void countHints(ChapterAdaptation& adaptation, int hints);
bool playedWithFewHints(const ChapterAdaptation& adaptation, int threshold);
/// At a chapter's end: whether the next one is made harder. The count starts again.
bool closeChapter(ChapterAdaptation& adaptation, int threshold);
