#pragma once

#include "engine/widgets/Button.h"

namespace engine {

class Label;

/// One line that the player types into. A click gives it the keyboard; Return or a press elsewhere ends the edit.
class TextField : public Widget {
public:
    Ref<Label> label;
    /// Shown while the field is empty and idle.
    Ref<Node> placeholder;
    int characterLimit = 200;
    Signal<const std::string&> changed;
    Signal<const std::string&> editEnded;

    const std::string& text() const { return value; }
    void setText(std::string text);
    bool focused() const { return editing; }
    void setFocused(bool focused);

    void onClick(PointerEvent&) override;
    /// Ends the edit before the pressed control hears of the press, so that one click on a button that the edit
    /// enables already counts.
    void onPressedElsewhere(PointerEvent&) override { setFocused(false); }

protected:
    void onFrame() override;
    void onDisable() override;

private:
    void show();

    std::string value;
    bool editing = false;
};

} // namespace engine
