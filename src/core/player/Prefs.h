#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class GameMode { Normal = 0, Crossword = 1 };

struct PrefKeys {
    static constexpr const char* CURRENCY = "coins";
    static constexpr const char* SAVE_VERSION_CODE = "save_version_code";
    static constexpr const char* CURRENT_LEVEL = "current_level";
};

/// The small pieces of letter-wheel progress, and whether each kind of hint was ever used.
class Prefs {
public:
    // What a level keeps of its play, by the language of its puzzles ("en" or "es"): a level's number holds another
    // board in each. English keeps the keys that it had before the languages kept one each.

    /// The order of the letters on a level's wheel.
    static std::vector<int> GetPanWordIndexes(int world, int subWorld, int level, std::string_view language = "en");
    static void SetPanWordIndexes(int world, int subWorld, int level, const std::vector<int>& indexes,
                                  std::string_view language = "en");
    static std::vector<std::string> GetExtraWords(int world, int subWorld, int level, std::string_view language = "en");
    static void SetExtraWords(int world, int subWorld, int level, const std::vector<std::string>& extraWords,
                              std::string_view language = "en");
    static int GetNumHint(int world, int subWorld, int level, std::string_view language = "en");
    static void AddToNumHint(int world, int subWorld, int level, std::string_view language = "en");

    /// Extra words found towards the next reward, those needed for it, and all that were ever counted.
    static int extraProgress();
    static void setExtraProgress(int count);
    static int extraTarget();
    static void setExtraTarget(int count);
    static int totalExtraAdded();
    static void setTotalExtraAdded(int count);
    /// -1 when none is chosen.
    static int freePlayLevel();
    /// Choosing a level counts a free board drawn.
    static void setFreePlayLevel(int level);
    /// How many free boards were drawn, so that one drawn again at the same level is told from the one before.
    static int freePlayDraws();
    static GameMode currentGameMode();
    static void setCurrentGameMode(GameMode mode);

    /// The position follows from the player's level, so it has no setters.
    static int currentWorld() { return 0; }
    static int currentChapter();
    static int currentLevel();
    static int currentDisplayChapter();
    static int unlockedWorld() { return 0; }
    static int unlockedSubWorld() { return currentChapter(); }
    static int unlockedLevel() { return currentLevel(); }
    /// The level being played is the player's own: neither free play nor a daily challenge.
    static bool IsCurrentLevel();

    /// Setting true counts one more use, and false forgets them all. The caller saves the player's properties.
    static bool HasUsedHint();
    static void SetHasUsedHint(bool used);
    static bool HasUsedHintPicker();
    static void SetHasUsedHintPicker(bool used);
    static bool HasUsedHintMega();
    static void SetHasUsedHintMega(bool used);
};
