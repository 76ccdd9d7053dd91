/*
 * Animates a grid of cells over a plate, drifts rows of lines and lays out tiles. In
 * GridItemAnimation, enabling the node hides the cells and plate, Play() brings them in, and a
 * delayed call takes them out. Play() and Hide() cancel pending calls first, so an old timer
 * cannot end a new showing.
 */
#include "ui/lists/GridEffects.h"

#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"

using namespace engine;

namespace {

constexpr float kPlateFadeSeconds = 0.5f, kPlateInDelay = 0.6f, kPlateOutDelay = 0.2f;

} // namespace

void GridItemAnimation::onCreate() {
    // Cells already in gridItems count: 3 of them with a target of 5 make 2 more.
    while (cellTemplate && std::ssize(gridItems) < numberToInstantiate)
        gridItems.emplace_back(instantiate(cellTemplate, &node()).get<AnimatedGridCell>())->ResetCell();
    const int count = static_cast<int>(gridItems.size());
    for (int i = 0; i < count; ++i)
        gridItems[i]->InitForAnimation(i, count);
    if (backPlate)
        backPlateOriginalColor = backPlate->color;
    // Play() sets activating before it enables the node, so a creation caused by Play() does not
    // switch the node off again.
    if (!playOnEnable && !activating)
        node().setActive(false);
}

void GridItemAnimation::onEnable() {
    for (const auto& cell : gridItems)
        cell->HideAtOnce();
    if (backPlate)
        backPlate->color.a = 0;
    if (playOnEnable)
        AnimateIn();
}

void GridItemAnimation::onDisable() {
    for (AnimatedGridCell* cell : gridItems)
        if (cell)
            cell->ResetCell();
    cancelCalls();
    showing = false;
}

void GridItemAnimation::Play(float hideAfter) {
    autoHideDuration = hideAfter;
    if (delay <= 0.01f)
        return Play();
    activating = true;
    node().setActive(true);
    cancelCalls();
    callLater(delay, [this] { Play(); });
}

void GridItemAnimation::Play() {
    activating = true;
    node().setActive(true);
    cancelCalls();
    AnimateIn();
}

void GridItemAnimation::Hide() {
    cancelCalls();
    AnimateOut();
}

void GridItemAnimation::AnimateIn() {
    showing = true;
    for (const auto& cell : gridItems)
        cell->AnimateShow();
    if (backPlate) {
        killTweens(backPlate);
        backPlate->color = backPlateOriginalColor.withAlpha(0);
        tween(backPlate).color(backPlateOriginalColor, kPlateFadeSeconds).delay(kPlateInDelay);
    }
    // Counted from the start of the animation, so 4 seconds include the plate's 0.6 delay and 0.5
    // fade.
    if (autoHideDuration > 0)
        callLater(autoHideDuration, [this] { AnimateOut(); });
}

void GridItemAnimation::AnimateOut() {
    for (const auto& cell : gridItems)
        cell->AnimateHide();
    killTweens(backPlate);
    tween(backPlate).alpha(0, kPlateFadeSeconds).delay(kPlateOutDelay);
    // isShowing() stays true until the plate has faded, 0.2 + 0.5 = 0.7 seconds from now.
    callLater(kPlateOutDelay + kPlateFadeSeconds, [this] { showing = false; });
}

void GridLinesEffect::onStart() {
    canvasGroup->alpha = 0;
    callLater(0.5f, [this] { Play(); });
}

void GridLinesEffect::Play() {
    canvasGroup->alpha = 1;
    killTweens(this);
    const Tween drift = sequence(this).loops(kForever);
    for (const ImageRow& row : imageRows) {
        // The address test finds the first row only because row is a reference. With a distance of
        // 600 that row goes from 600 to -600, the others from -600 to 600.
        const float from = &row == &imageRows.front() ? moveDistance : -moveDistance;
        row.root->anchoredPosition.y = from;
        drift.insert(1, tween(row.root).anchoredY(-from, duration).ease(Ease::InOutQuad));
    }
}

void GridTile::onStart() {
    for (int column = -numRight; column < numRight; ++column)
        for (int row = -numTop; row < numTop; ++row) {
            Node& copy = instantiate(tile, parentTransform);
            // The half tile centres the grid: with numRight at 1 and a tile 100 wide, columns -1
            // and 0 land at -50 and 50.
            copy.setLocalPosition((Vec2(column, row) + 0.5f) * Ref(copy.get<Image>())->sprite.size());
        }
}
