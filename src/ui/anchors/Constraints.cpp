/*
 * Applies the placement rules once a frame or at a lifecycle event. Most work in the late frame,
 * after ordinary frame updates, so that they have the last word, and a missing target leaves the
 * node as it is.
 */
#include "ui/anchors/Constraints.h"

using namespace engine;

namespace {

Vec2 withAxesOf(Vec2 own, Vec2 other, bool x, bool y) {
    return {x ? other.x : own.x, y ? other.y : own.y};
}

} // namespace

void MatchPosition::onFrame() {
    if (target && isLocal)
        node().setLocalPosition(withAxesOf(node().localPosition(), target->localPosition(), x, y));
    else if (target)
        node().setWorldPosition(withAxesOf(node().worldPosition(), target->worldPosition(), x, y));
}

void KeepWorldNormal::onLateFrame() {
    if (!target)
        return;
    // Cancels the sum of the ancestors' rotations: parents turned by 30 and 15 give -45.
    target->rotation = 0;
    for (const Node* above = target->parent(); above; above = above->parent())
        target->rotation -= above->rotation;
}

void FreezeLocalPosition::onLateFrame() {
    node().setLocalPosition(withAxesOf(node().localPosition(), frozen, freezeX, freezeY));
}

void FreezeScale::Rescale() {
    Vec2& scale = node().scale;
    if (!manualScale)
        cachedScale = scale;
    // One factor for both axes keeps the proportions: scale (2, 4) with a manual cache of (1, 1)
    // becomes (0.5, 1). Without manualScale the factor is 1.
    if (const int larger = scale.x >= scale.y ? 0 : 1; fitInLimits && scale[larger] != 0)
        scale *= cachedScale[larger] / scale[larger];
}

void Constraint::onLateFrame() {
    if (constrainTo)
        follow(*constrainTo);
}

void ConstrainInverseScale::follow(const Node& other) {
    // A zero axis would divide by zero, so the last scale stays.
    if (other.scale.x != 0 && other.scale.y != 0)
        node().scale = originalScale / other.scale;
}

void UnparentOnAwake::onCreate() {
    const Node* parent = node().parent();
    node().setParent(parent && unparentType == UnparentType::MoveUpOneLevel ? parent->parent() : nullptr);
}
