/*
 * Passes a button's click on as the option's index and recolours the button by its selected state.
 * A click does not select the option by itself; the owner's callback decides and calls
 * SetSelected.
 */
#include "games/common/OptionButton.h"

#include "ui/look/Look.h"

namespace WordSearch {

void OptionButton::onCreate() {
    if (!button)
        button = node().get<look::Button>();
    // Index and callback are read at the moment of the click, so Setup may run later, or again,
    // without reconnecting.
    if (button)
        button->clicked.connect(this, [this] {
            if (onOptionClicked)
                onOptionClicked(index);
        });
}

void OptionButton::Setup(const std::string& name, int optionIndex, std::function<void(int)> onToggleChanged) {
    index = optionIndex;
    onOptionClicked = std::move(onToggleChanged);
    if (button && button->label)
        look::setText(*button->label, look::literal(name));
}

void OptionButton::SetSelected(bool isSelected) {
    selected = isSelected;
    if (!button || !button->slab)
        return;
    const look::Theme& theme = look::theme();
    button->slab->setColors(selected ? theme.accent : theme.tile, selected ? theme.accentLip() : theme.lip);
}

} // namespace WordSearch
