/*
 * Switches a popup's node, input and opacity together. Input and the container's scale change at
 * once; only the group's alpha is animated, and without a group there is no fade.
 */
#include "games/common/Popup.h"

#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace WordSearch {

void Popup::SetDisplay(bool display, bool animate, bool force) {
    if (!force && displayed == display)
        return;
    displayed = display;
    if (display)
        node().setActive(true);
    Group* group = canvasGroup.get();
    if (group) {
        group->interactable = display;
        group->blocksInput = display;
    }
    const float shown = display ? 1.0f : 0.0f;
    if (uiContainer)
        uiContainer->scale = Vec2(shown);
    if (!group) {
        if (!display)
            node().setActive(false);
        return;
    }
    if (!animate) {
        group->alpha = shown;
        if (!display)
            node().setActive(false);
        return;
    }
    // Starts from the opposite end, 0 when showing and 1 when hiding; the default 300 milliseconds
    // become 0.3 seconds.
    group->alpha = 1 - shown;
    Tween fade = tween(group).alpha(shown, static_cast<float>(animationDuration) / 1000).ease(Ease::OutCubic);
    // The node must stay active until the fade ends, or the fade would not be seen.
    if (!display)
        fade.onComplete([hidden = Ref<Node>(group->node())] {
            if (hidden)
                hidden->setActive(false);
        });
}

} // namespace WordSearch
