/*
 * Decides when the first-time tutorial and the offer to jump ahead may appear, and carries out the
 * skip. Tuning values pass through two small readers over a cached set of server knobs, with the
 * economy record or a constant standing in where the knobs have no say. Showing a window is split
 * in two: a check at once, then a delayed step that finds the window manager again. The skip
 * itself belongs to the running game, which is reached through the two callbacks.
 */
#include "shell/tutorial/WGFTUXManager.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/LevelEventsPort.h"
#include "core/ports/PlayModePort.h"
#include "core/storage/JsonDictionary.h"
#include "engine/input/Escape.h"
#include "engine/storage/Preferences.h"
#include "shell/ShellBehavior.h"
#include "shell/tutorial/WGAdvancedPlayerPopup.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

#include <nlohmann/json.hpp>

using quorvane::storage::JsonDictionary;

namespace {

// The highest level counts, not the current one: with the limit at 2, a player who has ever
// reached level 3 gets no tutorial. A challenge switches it off at any level.
bool tutorialLevels() {
    return ShellBehavior::current().PlayerLevelHighest() <= WGFTUXManager::FTUX_LEVEL_LIMIT &&
           !Port<PlayModePort>::get().playingChallenge();
}

// Returns a copy, default-built while there is no configuration, so that callers can read a field
// without a null check.
EconConfig economyRecord() {
    AppConfigs* configs = App::Configuration();
    return configs ? configs->econConfig : EconConfig{};
}

} // namespace

bool WGFTUXManager::IsShowing() {
    return tutorialLevels() && SceneDictator::GetSceneType() == SceneType::Game;
}

bool WGFTUXManager::CanShow() {
    return tutorialLevels();
}

// The refresh is forced because an unforced load returns at once when knobs are already held, and
// new server values would be ignored.
void WGFTUXManager::InitMonoSingleton() {
    NotificationCenter::Observe(this, "OnServerSync", [this] { LoadKnobs(true); });
}

// An empty or non-object answer leaves the held knobs as they are, so a refresh can replace tuned
// values but not wipe them. Until the first usable answer the pointer stays null.
void WGFTUXManager::LoadKnobs(bool forceRefresh) {
    if (!forceRefresh && gameplayKnobs)
        return;
    const engine::Json& knobs = GameEcon::GetGameplayKnobs();
    if (knobs.is_object() && !knobs.empty())
        gameplayKnobs = std::make_shared<JsonDictionary>(knobs);
}

// There are two fallbacks: withoutKnobs applies while no set has been loaded, withoutKey when a
// loaded set lacks the key. For "adv_r_l" that means the economy record's level in the first case
// and 50 in the second. While nothing is held, each call tries the load again.
int WGFTUXManager::intKnob(const char* key, int withoutKey, int withoutKnobs) {
    if (!gameplayKnobs)
        LoadKnobs(false);
    if (!gameplayKnobs)
        return withoutKnobs;
    return gameplayKnobs->Contains(key) ? gameplayKnobs->getInt(key, 0) : withoutKey;
}

bool WGFTUXManager::boolKnob(const char* key, bool withoutKey, bool withoutKnobs) {
    if (!gameplayKnobs)
        LoadKnobs(false);
    if (!gameplayKnobs)
        return withoutKnobs;
    return gameplayKnobs->Contains(key) ? gameplayKnobs->getBool(key) : withoutKey;
}

bool WGFTUXManager::DisplaySkipTutorial() {
    return boolKnob("skip_tutorial", true, true);
}

int WGFTUXManager::SkipTutorialLevel() {
    return intKnob("tutorial_level", 3, 3);
}

int WGFTUXManager::DisplayTutorialSkipLevel() {
    return intKnob("tutorial_display", 1, 1);
}

bool WGFTUXManager::DisplayAdvancedPlayerPopup() {
    return boolKnob("adv_e", true, economyRecord().AdvancedPlayerEnabled);
}

int WGFTUXManager::DisplayAdvancedPlayerLevel() {
    return intKnob("adv_d_l", 3, economyRecord().AdvancedPlayerPopupDisplay);
}

int WGFTUXManager::AdvancedPlayerLevelSkip() {
    return intKnob("adv_r_l", 50, economyRecord().AdvancedPlayerLevelToSkip);
}

// A jump to level 50 with a review level of 10 gives 60, so the prompt is counted from where the
// player landed.
int WGFTUXManager::ReviewPromptLevel() {
    const int skipped = App::Player()->Properties()->AdvancedSkipLevel;
    return skipped <= 0 ? 0 : skipped + Port<LevelEventsPort>::get().reviewPopupLevel();
}

void WGFTUXManager::SkipToLevel(int level) {
    if (SkipToLevelCallback)
        SkipToLevelCallback(level);
}

// The level jump comes first, then the flag is saved, and the game's own callback runs last, when
// the flag can already be read. Needs a loaded player.
void WGFTUXManager::SkipTutorial() {
    SkipToLevel(SkipTutorialLevel());
    PlayerProperties& properties = *App::Player()->Properties();
    properties.SkippedTutorial = true;
    properties.Save();
    if (SkipTutorialCallback)
        SkipTutorialCallback();
}

// The level must match exactly; a player already past it is not offered the jump.
bool WGFTUXManager::CheckAvailable() {
    return SceneDictator::GetSceneType() == SceneType::Game &&
           ShellBehavior::current().PlayerLevel() == DisplayAdvancedPlayerLevel() && DisplayAdvancedPlayerPopup();
}

void WGFTUXManager::ShowAdvancedPlayerPopup() {
    if (!ShellBehavior::current().SupportAdvancedPlayerPopup() || engine::prefs().getInt(FTUX_SKIP_PROMPTED) != 0)
        return;
    // Written first, so that an offer cut short in the wait is not made again.
    engine::prefs().setInt(FTUX_SKIP_PROMPTED, 1);
    if (!CheckAvailable())
        return;
    // The window manager is looked up when the wait ends, not before it, since the scene may have
    // changed by then.
    callLater(2, [] {
        if (WGWindowManager* windows = WGWindowManager::Instance())
            windows->ShowWidgetMonolith<WGAdvancedPlayerPopup>();
    });
}

void WGFTUXManager::ShowFTUX() {
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->CloseCurrentWindow();
    callLater(0.2f, [this] { DoShowNow(); });
}

void WGFTUXManager::DoShowNow() {
    WGWindowManager* windows = WGWindowManager::Instance();
    // Null without a window manager or when no window comes back; there is then nothing to attach
    // the pause and Escape behaviour to.
    FTUXDemoWindow* window = windows ? windows->ShowWidgetMonolith<FTUXDemoWindow>() : nullptr;
    if (!window)
        return;
    // Play can be paused over it, by its button or by Escape, and it resumes where it was.
    window->node().getOrAdd<KeepsPauseInReach>();
    window->node().getOrAdd<engine::EscapeTarget>().passesThrough = true;
}
