/*
 * Builds the kit's level and chapter lists from the player's saved progress, and stores the kit's
 * own level numbers and stars. The level list creates its buttons in level order, and each button
 * then learns its level from its place among its siblings. Both lists are laid out before they
 * scroll, because the scroll reads positions that the layout sets. Chapter items compare their
 * place with the furthest one unlocked to choose their count and state.
 */
#include "games/letterwheel/kit/KitSelection.h"

#include "core/util/CUtils.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/levels/Utils.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/wheel/Pan.h"

using namespace engine;

namespace {

constexpr const char* kUnlockLevelKey = "unlock_level";
constexpr const char* kMovedLevelKey = "moved_level";

std::string starKey(int level) {
    return format("num_star_level_{0}", level);
}

void enterLevel() {
    CUtils::LoadScene(kGameScene, true);
    playClick();
}

} // namespace

void LevelButton::onStart() {
    constexpr float kRadius = 40, kFontSize = 30;
    // The index counts from 0 and includes every sibling, so any other node placed before the
    // buttons would shift their levels.
    const int level = node().siblingIndex();
    const int current = Prefs::unlockedLevel();
    node().getOrAdd<Image>().sprite = level < current ? solvedSprite : level == current ? currentSprite : lockedSprite;

    const std::vector<std::string> tiles = Tindrel::Utils::GetGameLevelForPlayerLevel().tiles();
    const int count = static_cast<int>(tiles.size());
    const std::vector<int> order = wheelOrder(Prefs::currentWorld(), Prefs::currentChapter(), level, count);
    // Starting a button also writes to the preferences: the order stored here is the one drawn
    // below.
    Prefs::SetPanWordIndexes(Prefs::currentWorld(), Prefs::currentChapter(), level, order, puzzles::language());
    const std::vector<Vec2> slots = wheelSlots(count, kRadius);
    for (int slot = 0; slot < count; ++slot)
        node()
            .addChild("Letter")
            .place(slots[slot], Vec2(kFontSize))
            .add<Label>(toUpper(tiles[order[slot]]), kFontSize);
}

void LevelButton::OnButtonClick() {
    enterLevel();
}

void SelectLevelController::OnStartLogic() {
    constexpr int kColumns = 3;
    constexpr float kButtonHeight = 274;
    BaseController::OnStartLogic();
    const int levels = Tindrel::Utils::GetNumLevels(Prefs::currentWorld(), Prefs::currentChapter());
    // Without levels there is no button to scroll to, and the child lookup below would have
    // nothing to find.
    if (levels == 0)
        return;
    for (int i = 0; i < levels; ++i)
        instantiate(MonoUtils::instance()->levelButton, scrollContent);
    // The whole division counts the rows after the first: 7 levels give 6 / 3 = 2, so 2 * 300 +
    // 274 = 874, while 6 levels give 1 and 574.
    const float height = verticalSpacing * static_cast<float>((levels - 1) / kColumns) + kButtonHeight;
    scrollContent->sizeDelta.set(1, height);
    // Has to come before the button's position is read, since the new buttons get their places
    // from the layout.
    layoutNow(*scrollContent);
    const float buttonY = scrollContent->child(Prefs::currentLevel()).anchoredPosition.y;
    // Aims to put the button in the middle of the view, then keeps the offset from going negative.
    // In a view 1000 high, a button at y -600 gives (274 - 1000) / 2 + 600 = 237. One at y 0 gives
    // -363, which becomes 0.
    scrollContent->anchoredPosition.y =
        std::clamp((kButtonHeight - scrollContent->parent()->size().y) / 2 - buttonY, 0.0f, height);
}

void WorldItem::onStart() {
    // Pairs compare by world first and by subWorld only on a tie, so (1, 4) comes before (2, 0).
    // An earlier chapter shows all its levels as done, the player's own shows the unlocked level,
    // and a later one shows 0.
    const auto order = std::pair(world, subWorld) <=> std::pair(Prefs::unlockedWorld(), Prefs::unlockedSubWorld());
    const int levels = Tindrel::Utils::GetNumLevels(world, subWorld);
    processText->text = format("{0}/{1}", order < 0 ? levels : order == 0 ? Prefs::unlockedLevel() : 0, levels);
    Group& group = node().getOrAdd<Group>();
    group.interactable = order <= 0;
    group.alpha = group.interactable ? 1 : 0.5f;
}

void WorldItem::OnButtonClick() {
    enterLevel();
}

void WorldController::onStart() {
    scrollContent->sizeDelta.set(1, preferredSizeOf(*scrollContent).y);
    layoutNow(*scrollContent);
    // The world number is used as a child index, so the list's children must stand in world order.
    // A ScrollView is needed somewhere above the content.
    scrollContent->getInParents<ScrollView>()->centerOn(scrollContent->child(Prefs::unlockedWorld()));
}

// A player with nothing saved starts at 1, as with the unlocked and moved levels below.
int LevelController::GetCurrentLevel() {
    return securePrefs().getInt(PrefKeys::CURRENT_LEVEL, 1);
}

void LevelController::SetCurrentLevel(int level) {
    securePrefs().setInt(PrefKeys::CURRENT_LEVEL, level);
}

int LevelController::GetUnlockLevel() {
    return securePrefs().getInt(kUnlockLevelKey, 1);
}

void LevelController::SetUnlockLevel(int level) {
    securePrefs().setInt(kUnlockLevelKey, level);
}

int LevelController::GetMovedLevel() {
    return securePrefs().getInt(kMovedLevelKey, 1);
}

void LevelController::SetMovedLevel(int level) {
    securePrefs().setInt(kMovedLevelKey, level);
}

int LevelController::GetNumStar(int level) {
    return securePrefs().getInt(starKey(level));
}

void LevelController::SetNumStar(int level, int numStar) {
    // Compares with the stored count first, so replaying a three-star level for two stars leaves
    // three.
    securePrefs().setInt(starKey(level), std::max(numStar, GetNumStar(level)));
}
