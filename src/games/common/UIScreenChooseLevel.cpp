/*
 * Fills a reusable set of level buttons in one of two layouts, chosen by showAllLevels before
 * Initialize runs. Initialize makes the buttons once; OnShowing then scrolls to the top and has
 * showAll or ShowChapter repaint them from the current level. Both go through fill, which stores
 * the level in the item. The click handler reads it from there, so one button can stand for
 * different levels over time.
 */
#include "games/common/UIScreenChooseLevel.h"

#include "core/text/Localization.h"
#include "engine/widgets/ScrollView.h"
#include "ui/look/Look.h"

#include <fmt/format.h>

using namespace engine;

namespace WordSearch {
namespace {

/// As the letter-wheel games' locked chapters.
constexpr float kLockedAlpha = 0.4f;

} // namespace

std::string UIScreenChooseLevel::ChapterTitle(int chapter) const {
    // Between the dots that mark the letter-wheel games' titles too.
    return fmt::format("•{} {}•", Localization::Localize("chapter_upper", "CHAPTER"), chapter);
}

void UIScreenChooseLevel::Initialize() {
    // Without a container the three lists stay empty, and the loops of showAll and ShowChapter
    // have nothing to touch.
    if (!levelListContainer)
        return;
    const auto make = [this](std::vector<Item>& list, int count) {
        for (int i = 0; i < count; ++i) {
            Item item;
            look::Button& button = look::cardButton(*levelListContainer, look::sized(190, 190));
            button.node().name = "level_item";
            Node& face = *button.slab->face;
            item.number = look::label(face, look::at(0, 20, {170, 90}), look::literal(""), 72, look::theme().ink);
            item.caption =
                look::label(face, look::at(0, -50, {176, 40}), look::literal(""), 30, look::theme().mutedInk());
            item.lock = look::glyph(face, look::At{anchor::kTopRight, {-30, -30}, {40, 40}}, look::icon::kLock,
                                    look::theme().mutedInk())
                            .node();
            item.button = button;
            list.push_back(item);
        }
    };
    if (showAllLevels) {
        // Each item starts open with its index as its level; showAll sets the real state at every
        // showing.
        make(items, numberOfLevels());
        for (std::size_t i = 0; i < items.size(); ++i)
            fill(items[i], static_cast<int>(i), false, false, false);
    } else {
        // The buttons join the container in level order: the previous chapter's tail, the chapter
        // itself, then the next chapter's head.
        make(previousItems, chapterPreviewSize);
        make(items, maxLevelsPerChapter());
        make(nextItems, chapterPreviewSize);
    }
    // The handlers keep pointers into the vectors, so they are connected only once the lists are
    // complete. A push_back after this could move the items and leave the pointers dangling.
    for (std::vector<Item>* list : {&previousItems, &items, &nextItems})
        for (Item& item : *list)
            item.button->clicked.connect(this, [this, item = &item] { OnLevelListItemClicked(item->level); });
}

// Four items either side of the current one, stretched near the ends of the list. With 50 items,
// current 10 gives 6 to 14, current 2 gives 0 to 10 and current 49 gives 40 to 49. A short list
// can give bounds outside itself (5 items, current 2: -5 to 8), so compare indices with them, as
// showAll does, and don't index by them.
std::pair<int, int> UIScreenChooseLevel::animatedItems(int current, int count) {
    int first = std::max(current - 4, 0);
    int last = std::min(current + 4, count - 1);
    if (first < 4)
        last += 4 - first;
    if (first >= count - 5)
        first = 2 * first - count;
    return {first, last};
}

void UIScreenChooseLevel::showAll() {
    const int current = currentLevel();
    const int count = static_cast<int>(items.size());
    const auto [first, last] = animatedItems(current, count);
    int animated = 0;
    for (int i = 0; i < count; ++i) {
        Item& item = items[static_cast<std::size_t>(i)];
        // Items at or after the current level keep what they showed; those before it are done.
        fill(item, i, current < i, i < current || item.completed, i == current);
        // The delay counts only the items that pop in: 0.1 s for the first, 0.15 s for the second,
        // wherever they stand in the list.
        if (i >= first && i <= last)
            look::popIn(item.button->node(), static_cast<float>(animated++) * 0.05f + 0.1f);
    }
    // The current level in view, once the list is laid out.
    if (current >= 1 && count > 1 && levelListContainer)
        callLater(0, [this, current, count] {
            // Position 1 is the top and 0 the bottom, so item 25 of 101 goes to 0.75. The
            // conditions above leave out item 0, already in view at the top, and a list of one,
            // where the division would be by zero.
            if (ScrollView* scroll = levelListContainer->getInParents<ScrollView>())
                scroll->setNormalizedPosition({0, 1 - static_cast<float>(current) / static_cast<float>(count - 1)});
        });
}

void UIScreenChooseLevel::fill(Item& item, int level, bool locked, bool completed, bool highlighted) {
    item.level = level;
    // Kept because showAll passes it back in: an item once done stays done even when the current
    // level is below it.
    item.completed = completed;
    // ShowChapter may have hidden this item for a shorter chapter.
    item.button->node().setActive(true);
    item.number->text = std::to_string(level);
    const int size = GetLevelSize(level);
    // A known size of 5 reads "5x5"; with size 0 the game's own text stands in.
    item.caption->text = size > 0 ? fmt::format("{}x{}", size, size) : GetLevelInfo(level);
    item.button->setInteractable(!locked);
    // In the colours of the letter-wheel games' chapter grid: done in green, the current one in the accent, and those
    // ahead dimmed, with a lock.
    const look::Theme& theme = look::theme();
    // The order matters: showAll can pass an item as both current and completed, and the accent
    // then wins over the green.
    const Color face = highlighted ? theme.accent : completed ? look::lighter(look::kGo, 0.55f) : theme.tile;
    item.button->slab->setColors(face, highlighted ? theme.accentLip() : look::darker(face, 0.3f));
    item.button->slab->setDimmed(locked ? kLockedAlpha : 1);
    // The slab shows the lock; the button's own pale tint for a disabled one would grey it twice.
    item.button->slab->faceImage->tint = item.button->slab->lipImage->tint = kWhite;
    item.number->tint = item.caption->tint = kWhite;
    item.lock->setActive(locked);
    item.number->color = theme.ink;
    item.caption->color = theme.mutedInk();
}

// Lays the chapter over the fixed set of buttons. For levels 21 to 35 with 20 items and previews
// of 5, the items take 21 to 35 and the last five hide, the next preview shows 36 to 40 locked,
// and the previous one shows 16 to 20 as done.
void UIScreenChooseLevel::ShowChapter(int chapter) {
    chapterOnScreen = std::max(1, chapter);
    const int current = currentLevel();
    const int first = GetFirstLevelInChapter(chapterOnScreen), last = GetLastLevelInChapter(chapterOnScreen);
    if (currentChapterText)
        currentChapterText->text = ChapterTitle(chapterOnScreen);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int level = first + static_cast<int>(i);
        if (level > last) {
            items[i].button->node().setActive(false);
            continue;
        }
        fill(items[i], level, current < level, level < current, level == current);
        look::popIn(items[i].button->node(), static_cast<float>(i) * 0.05f);
    }
    for (std::size_t j = 0; j < nextItems.size(); ++j)
        fill(nextItems[j], last + 1 + static_cast<int>(j), true, false, false);
    const int n = static_cast<int>(previousItems.size());
    for (int j = 0; j < n; ++j) {
        const int level = first - n + j;
        // The first chapter has nothing before it, and level numbers below 1 don't exist.
        if (chapterOnScreen < 2 || level < 1)
            previousItems[j].button->node().setActive(false);
        else
            fill(previousItems[j], level, false, true, false);
    }
}

void UIScreenChooseLevel::OnShowing(const std::string& /*data*/) {
    // Back to the top first; showAll's own scroll is put off with callLater, so it comes after
    // this one and wins.
    if (levelListContainer)
        if (ScrollView* scroll = levelListContainer->getInParents<ScrollView>())
            scroll->setNormalizedPosition({0, 1});
    if (showAllLevels)
        showAll();
    else
        ShowChapter(currentChapter());
    PlayChaptersShowSound();
}

} // namespace WordSearch
