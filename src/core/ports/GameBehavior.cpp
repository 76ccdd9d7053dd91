/*
 * Supplies the base answers for games that do not override them. Some are usable defaults built on
 * the player, the scene loader or the localized texts. Others log that the game has set no
 * behavior, then do nothing or return a fixed value, so the caller carries on. GetHintsUsed
 * differs: it throws when LevelPositionPort has no count to give.
 */
#include "core/ports/GameBehavior.h"

#include "core/app/App.h"
#include "core/economy/PurchaseModel.h"
#include "core/player/Player.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/LevelPositionPort.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"

#include <fmt/format.h>
#include <stdexcept>

namespace {

std::string gameName() {
    return WordGames::ToString(App::Game());
}

} // namespace

SceneType GameBehavior::getSceneType() {
    engine::logError("Requesting scene type for " + gameName() +
                     " but behavior logic has not been set up, please overload this method for proper interactions");
    return SceneType::Other;
}

void GameBehavior::LoadScene(SceneType sceneToLoad) {
    // Index 1 is the scene that PlayGame loads too; every other SceneType, Other included, leads
    // to index 0.
    CUtils::LoadScene(sceneToLoad == SceneType::Game ? 1 : 0, true);
}

void GameBehavior::PlayGame() {
    CUtils::LoadScene(1, true);
}

void GameBehavior::OnClickHome() {
    engine::logError("no behavior set for OnClickHome in " + gameName());
}

void GameBehavior::WildWeekedOnContinue() {
    engine::logError("Continue wild weekend but no behavior has been declared");
}

void GameBehavior::ReloadGameplayLevel() {
    engine::logError("ReloadGameplayLevel not implemented for current game.");
}

// Levels start at 1, so that is the answer while there is no player.
int GameBehavior::PlayerLevel() {
    const ::Player* player = App::Player();
    return player ? player->level() : 1;
}

void GameBehavior::SetPlayerLevel(int level) {
    if (::Player* player = App::Player())
        player->setLevel(level);
}

// Goes through the virtual PlayerLevel, so a game that overrides only that one gets its own level
// back here too.
int GameBehavior::PlayerLevelHighest() {
    return PlayerLevel();
}

std::string GameBehavior::GetLevelForTracking() {
    return "Game Name Not Set";
}

std::string GameBehavior::GetLevelNameForTracking() {
    return "Game Name Not Set";
}

void GameBehavior::SaveLevelsFromChaptersCurrentGame(const engine::Json& /*chapters*/,
                                                     const std::string& /*language*/) {
    engine::logWarning(
        "Trying to save levels from chapter for current game but not behavior has been specified for this game");
}

void GameBehavior::SaveAllLevelsForCurrentGame(const engine::Json& /*response*/) {
    engine::logError("No behavior set for SaveAllLevelsForCurrentGame in " + gameName());
}

void GameBehavior::OnClick_UseHint() {
    engine::logError("No behavior set for onclick Use hint in " + gameName());
}

void GameBehavior::OnClick_UseMegaHint() {
    engine::logError("No behavior set for onclick Use mega hint in " + gameName());
}

void GameBehavior::OnClick_UsePickerHint() {
    engine::logError("No behavior set for onclick Use picker hint in " + gameName());
}

int GameBehavior::GetHintsUsed() {
    // A count of 0 is a valid answer; only an empty optional leads to the exception.
    if (const std::optional<int> used = Port<LevelPositionPort>::get().hintsUsed())
        return *used;
    throw std::logic_error("GetHintsUsed is not implemented for " + gameName());
}

// Edits the caller's list and returns a reference to that same list, not a copy. Only the first
// pack at the price goes; a second one at 1.99 would stay.
std::vector<PurchaseModel>& GameBehavior::FilterStoreCreditPacksPerGame(std::vector<PurchaseModel>& unfiltered) {
    // The comparison is exact, with no tolerance, so a pack at 1.98 or 2.00 is not matched.
    const auto found = std::ranges::find(unfiltered, 1.99f, &PurchaseModel::sale_price);
    if (found == unfiltered.end())
        engine::logError("Couldn't find 1.99 package to remove. Doing nothing.");
    else
        unfiltered.erase(found);
    return unfiltered;
}

std::string GameBehavior::GetUrlSharePrefix() {
    engine::logError("URL share prefix has not been set, check other games behavior classes for explamples");
    return "Game Url Not Set";
}

// The {0} stays in the text for the caller to fill with the number of coins.
std::string GameBehavior::GetLocalizedEmailPopupText() {
    return Localization::Localize("wgemailcollectpopup_default",
                                  "Get special bonuses and updates via email!\nGet {0} coins instantly!");
}

std::string GameBehavior::StoreBonusAmountText(engine::Decimal bonusFraction) {
    // A fraction of 0.25 becomes 25 and reads "25% EXTRA" in the English text; 0.333 becomes 33.3
    // and is rounded to 33.
    const engine::Decimal percent = (bonusFraction * engine::Decimal(100)).round();
    return Localization::Format(Localization::Localize("#_pct_extra_upper", "{0}% EXTRA"), {percent.toString()});
}

std::string GameBehavior::InfinityText() {
    // Reuses the text of an ordinary level with the symbol in the number's place, so the word
    // order follows the translation. The label that shows it has to understand the size and bold
    // tags.
    return Localization::Format(Localization::Localize("level_#", "Level {0}"), {"<b><size=15>∞</size></b>"});
}

// The result is null here, so a caller that may run in such a game must check it before use.
WordRegion* GameBehavior::getRegion() {
    engine::logError("trying to get a word region for " + gameName() + " but a behavior has not been specified");
    return nullptr;
}

// Seven letters shrink the tiles to 0.75 and eight to 0.7; any other count, such as 6, keeps the
// full size.
float GameBehavior::SetWordTileScale(int numTile) {
    return numTile == 8 ? 0.7f : numTile == 7 ? 0.75f : 1.0f;
}

void GameBehavior::AppendGameLevelInfo(std::string& /*builder*/) {
    engine::logWarning("trying to append game level info but no behavior has been specified for this game");
}

void GameBehavior::Hack_CompleteLevelBehavior() {
    engine::logError("Complete Level Hack Not Implemented");
}

void GameBehavior::Hack_CompleteChapterBehavior() {
    engine::logError("Complete Chapter Hack Not Implemented");
}

void GameBehavior::SetInfinityMode(bool /*setTo*/) {
    Port<DebugConsolePort>::get().DisplayMessage("Infinite Freeplay debug button not implemented for " + gameName(), 3);
}
