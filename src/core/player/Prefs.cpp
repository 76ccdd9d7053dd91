/*
 * Keeps small pieces of progress under string keys in two preference stores, and answers a few
 * questions whose data lives elsewhere. Per-level values go through levelKey, so a getter and its
 * setter must pass the same numbers and language to meet at one entry. Whether a kind of hint was
 * used is worked out from integer counters in the player's properties, while chapter and level
 * come from LevelPositionPort at the time of the call.
 */
#include "core/player/Prefs.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/LevelPositionPort.h"
#include "core/ports/PlayModePort.h"
#include "engine/storage/Preferences.h"

#include <nlohmann/json.hpp>

namespace {

// Builds the key of one level's entry. "extra_words_" with 0, 3 and 12 gives "extra_words_0_3_12"
// for "en" or an empty language, and "extra_words_0_3_12_es" for "es". Changing this form would
// cut players off from what they have already saved.
std::string levelKey(const char* prefix, int world, int subWorld, int level, std::string_view language) {
    const std::string key =
        prefix + std::to_string(world) + "_" + std::to_string(subWorld) + "_" + std::to_string(level);
    return language.empty() || language == "en" ? key : key + "_" + std::string(language);
}

// Null when there is no player, so counter and count both test the result.
PlayerProperties* properties() {
    ::Player* player = App::Player();
    return player ? player->Properties() : nullptr;
}

int counter(int PlayerProperties::*field) {
    const PlayerProperties* record = properties();
    return record ? record->*field : 0;
}

// Adds one or resets to 0, in memory only; without a record the call has no effect.
void count(int PlayerProperties::*field, bool used) {
    if (PlayerProperties* record = properties())
        record->*field = used ? record->*field + 1 : 0;
}

} // namespace

std::vector<int> Prefs::GetPanWordIndexes(int world, int subWorld, int level, std::string_view language) {
    return engine::securePrefs().getIntArray(levelKey("pan_word_indexes_", world, subWorld, level, language));
}

void Prefs::SetPanWordIndexes(int world, int subWorld, int level, const std::vector<int>& indexes,
                              std::string_view language) {
    engine::securePrefs().setIntArray(levelKey("pan_word_indexes_", world, subWorld, level, language), indexes);
}

std::vector<std::string> Prefs::GetExtraWords(int world, int subWorld, int level, std::string_view language) {
    return engine::securePrefs().getStringArray(levelKey("extra_words_", world, subWorld, level, language));
}

void Prefs::SetExtraWords(int world, int subWorld, int level, const std::vector<std::string>& extraWords,
                          std::string_view language) {
    engine::securePrefs().setStringArray(levelKey("extra_words_", world, subWorld, level, language), extraWords);
}

int Prefs::GetNumHint(int world, int subWorld, int level, std::string_view language) {
    return engine::prefs().getInt(levelKey("numhint_used_", world, subWorld, level, language), 0);
}

// Has to write to the same store that GetNumHint reads, the plain one; a count written to the
// secure store would never grow past 1.
void Prefs::AddToNumHint(int world, int subWorld, int level, std::string_view language) {
    engine::prefs().setInt(levelKey("numhint_used_", world, subWorld, level, language),
                           GetNumHint(world, subWorld, level, language) + 1);
}

int Prefs::extraProgress() {
    return engine::securePrefs().getInt("extra_progress", 0);
}

void Prefs::setExtraProgress(int count) {
    engine::securePrefs().setInt("extra_progress", count);
}

int Prefs::extraTarget() {
    return engine::securePrefs().getInt("extra_target", 0);
}

void Prefs::setExtraTarget(int count) {
    engine::securePrefs().setInt("extra_target", count);
}

int Prefs::totalExtraAdded() {
    return engine::securePrefs().getInt("total_extra_added", 0);
}

void Prefs::setTotalExtraAdded(int count) {
    engine::securePrefs().setInt("total_extra_added", count);
}

// The default is -1 because setFreePlayLevel treats 0 as a chosen level.
int Prefs::freePlayLevel() {
    return engine::securePrefs().getInt("free_play_level", -1);
}

void Prefs::setFreePlayLevel(int level) {
    engine::securePrefs().setInt("free_play_level", level);
    // A negative level clears the choice without counting a draw. Setting level 5 twice leaves 5
    // stored but raises the draws by 2.
    if (level >= 0)
        engine::securePrefs().setInt("free_play_draws", freePlayDraws() + 1);
}

int Prefs::freePlayDraws() {
    return engine::securePrefs().getInt("free_play_draws", 0);
}

GameMode Prefs::currentGameMode() {
    // Any stored number but 1 reads as Normal, so a further mode would need a case here as well as
    // its enum value.
    return engine::securePrefs().getInt("current_game_mode", 0) == 1 ? GameMode::Crossword : GameMode::Normal;
}

void Prefs::setCurrentGameMode(GameMode mode) {
    engine::securePrefs().setInt("current_game_mode", static_cast<int>(mode));
}

int Prefs::currentChapter() {
    return Port<LevelPositionPort>::get().chapter();
}

int Prefs::currentLevel() {
    return Port<LevelPositionPort>::get().chapterLevel();
}

int Prefs::currentDisplayChapter() {
    return currentChapter() + App::getBehavior()->GetChapterIndexOffset();
}

bool Prefs::IsCurrentLevel() {
    return !Port<LevelPositionPort>::get().freePlay() && !Port<PlayModePort>::get().playingChallenge();
}

bool Prefs::HasUsedHint() {
    // An older build kept a flag of its own; it now counts as one hint.
    constexpr const char* kOldFlag = "hint_used";
    engine::Preferences& secure = engine::securePrefs();
    if (secure.has(kOldFlag)) {
        const auto flag = secure.raw(kOldFlag);
        // The flag may be held as a boolean or as a number: true or a non-zero number counts as
        // used, and a value that reads as neither counts as unused.
        const bool used = flag && (engine::asBool(*flag).value_or(false) || engine::asInt(*flag).value_or(0) != 0);
        if (used)
            count(&PlayerProperties::LifetimeHints, true);
        // If the key stayed, every later call would count the same old hint again.
        secure.remove(kOldFlag);
    }
    return counter(&PlayerProperties::LifetimeHints) > 0;
}

void Prefs::SetHasUsedHint(bool used) {
    count(&PlayerProperties::LifetimeHints, used);
}

bool Prefs::HasUsedHintPicker() {
    return counter(&PlayerProperties::LifetimeHintPickers) > 0;
}

void Prefs::SetHasUsedHintPicker(bool used) {
    count(&PlayerProperties::LifetimeHintPickers, used);
}

bool Prefs::HasUsedHintMega() {
    return counter(&PlayerProperties::LifetimeMegaHints) > 0;
}

void Prefs::SetHasUsedHintMega(bool used) {
    count(&PlayerProperties::LifetimeMegaHints, used);
}
