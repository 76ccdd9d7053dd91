#pragma once

#include "engine/scene/Component.h"

namespace look {
class Button;
}

namespace WordSearch {

/// One of a row of choices, such as a mode or a difficulty, that shows whether it is the chosen one.
class OptionButton : public engine::Component {
public:
    engine::Ref<look::Button> button;
    int index = 0;
    std::function<void(int)> onOptionClicked;

    void Setup(const std::string& name, int optionIndex, std::function<void(int)> onToggleChanged);
    bool IsSelected() const { return selected; }
    void SetSelected(bool isSelected);

protected:
    void onCreate() override;

private:
    bool selected = false;
};

} // namespace WordSearch
