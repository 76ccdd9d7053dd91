#include "games/common/UIScreenChooseLevel.h"

#include "core/text/Localization.h"
#include "engine/widgets/ScrollView.h"
#include "ui/look/Look.h"

#include <fmt/format.h>

using namespace engine;

namespace WordSearch {

std::string UIScreenChooseLevel::ChapterTitle(int chapter) const {
    // Between the dots that mark the letter-wheel games' titles too.
    return fmt::format("•{} {}•", Localization::Localize("chapter_upper", "CHAPTER"), chapter);
}

void UIScreenChooseLevel::Initialize() {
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
            item.button = button;
            list.push_back(item);
        }
    };
    make(previousItems, chapterPreviewSize);
    make(items, maxLevelsPerChapter());
    make(nextItems, chapterPreviewSize);
    for (std::vector<Item>* list : {&previousItems, &items, &nextItems})
        for (Item& item : *list)
            item.button->clicked.connect(this, [this, item = &item] { OnLevelListItemClicked(item->level); });
}

void UIScreenChooseLevel::fill(Item& item, int level, bool locked, bool completed, bool highlighted) {
    item.level = level;
    item.button->node().setActive(true);
    item.number->text = std::to_string(level);
    const int size = GetLevelSize(level);
    item.caption->text = size > 0 ? fmt::format("{}x{}", size, size) : GetLevelInfo(level);
    item.button->setInteractable(!locked);
    item.button->slab->setColors(highlighted ? look::theme().accent : look::theme().tile,
                                 highlighted ? look::theme().accentLip() : look::theme().lip);
    item.number->color = completed ? look::theme().mutedInk() : look::theme().ink;
}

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
        if (chapterOnScreen < 2 || level < 1)
            previousItems[j].button->node().setActive(false);
        else
            fill(previousItems[j], level, false, true, false);
    }
}

void UIScreenChooseLevel::OnShowing(const std::string& /*data*/) {
    ShowChapter(currentChapter());
    if (levelListContainer)
        if (ScrollView* scroll = levelListContainer->getInParents<ScrollView>())
            scroll->setNormalizedPosition({0, 1});
    PlayChaptersShowSound();
}

} // namespace WordSearch
