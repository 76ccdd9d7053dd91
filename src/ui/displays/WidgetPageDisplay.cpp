/*
 * SetPage() makes one page active and the others inactive, and the arrows and dots all lead to it.
 */
#include "ui/displays/WidgetPageDisplay.h"

using namespace engine;

void WidgetPageDisplay::onCreate() {
    button_left->clicked.connect(this, [this] { PageLeft(); });
    button_right->clicked.connect(this, [this] { PageRight(); });
    CreatePageDots();
}

void WidgetPageDisplay::onEnable() {
    if (refreshOnEnable)
        SetPage(0, true);
    if (dotControlGroup)
        dotControlGroup->setActive(true);
}

void WidgetPageDisplay::CreatePageDots() {
    // Starts after the dots already made, so a repeated call adds dots for new pages alone: 3 dots
    // and 5 pages make dots 3 and 4.
    for (int i = static_cast<int>(pageDots.size()); i < std::ssize(pages); ++i) {
        Button* dot = instantiate(pageDotPrefab, dotGridTransform).get<Button>();
        pageDots.emplace_back(dot)->clicked.connect(this, [this, i] { SetToPage(i); });
    }
}

void WidgetPageDisplay::SetPage(int index, bool force) {
    CreatePageDots();
    const int last = static_cast<int>(pages.size()) - 1;
    // With no pages last is -1 and the index becomes 0, so a forced call turns both arrows off.
    index = std::max(0, std::min(index, last));
    if (index == currentPageIndex && !force)
        return;
    currentPageIndex = index;
    for (int i = 0; i <= last; ++i) {
        pages[i]->setActive(i == index);
        pageDots[i]->setInteractable(i != index);
    }
    button_left->setInteractable(index > 0);
    button_right->setInteractable(index < last);
}
