#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Group;
}

namespace WordSearch {

/// A popup that lives on its screen rather than in the window queue: it shows and hides its content with a fade.
class Popup : public engine::Component {
public:
    int animationDuration = 300;
    engine::Ref<engine::Node> uiContainer;
    engine::Ref<engine::Group> canvasGroup;

    bool IsDisplayed() const { return displayed; }
    void Show(bool animate) { SetDisplay(true, animate, false); }
    void Hide(bool animate) { SetDisplay(false, animate, false); }
    /// Nothing happens when the popup is already in that state, unless forced.
    virtual void SetDisplay(bool display, bool animate, bool force);

private:
    bool displayed = false;
};

} // namespace WordSearch
