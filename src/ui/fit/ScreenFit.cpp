/*
 * Fits interface nodes to the window, a size limit, a target or the UI camera. The aspect ratio
 * components read screen::size() and differ in when they look: on each frame, on enabling, or once
 * at the start. UIShrinkToFitGroup and ChapterSeparator save their first scale or position and
 * measure from it later, so changes do not add up. FollowsUICamera refits at once and again on
 * onScreenSizeChanged.
 */
#include "ui/fit/ScreenFit.h"

#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Camera.h"
#include "ui/cameras/Cameras.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

void ScaleBasedOnAspectRatio::onFrame() {
    const Vec2 window = screen::size();
    currentAspectRatio = window.x / window.y;
    std::string report;
    if (currentAspectRatio <= aspectRatioMin) {
        scale = scaleToAtMin;
        report = fmt::format("currentAspectRatio {}, under min {} scale set to {}", currentAspectRatio, aspectRatioMin,
                             scale);
    } else if (currentAspectRatio >= aspectRatioMax) {
        scale = scaleToAtMax;
        report = fmt::format("currentAspectRatio {},  past max {} scale set to {}", currentAspectRatio, aspectRatioMax,
                             scale);
    } else {
        // Equal limits never get here, so the divisor is not zero. With limits 1 and 1.33, a ratio
        // of 1.165 gives t = 0.5 and, between scales 1 and 1.2, a scale of 1.1.
        const float t = (currentAspectRatio - aspectRatioMin) / (aspectRatioMax - aspectRatioMin);
        scale = scaleToAtMin + (scaleToAtMax - scaleToAtMin) * t;
        report = fmt::format("currentAspectRatio = {:.6f}  (t = {})  scale: {}", currentAspectRatio, t, scale);
    }
    node().scale = {scale, scale};
    if (debugLog)
        logError(report);
    if (onlyUpdateOnce)
        destroy();
}

void PositionBasedOnAspectRatio::onEnable() {
    if (!currentTransform)
        currentTransform = node();
    Reposition();
}

std::string PositionBasedOnAspectRatio::AproximateAspectRatio(int screenWidth, int screenHeight) {
    static constexpr std::pair<float, const char*> kRatios[] = {{0.625f, "10x16"}, {0.75f, "3x4"}, {0.5625f, "9x16"}};
    // Cast before dividing, since integer division would give 0 for a portrait screen. 1080 by
    // 2400 gives 0.45, nearest to 0.5625, so "9x16"; a landscape window ends at "3x4".
    const float ratio = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    const auto nearest =
        std::ranges::min_element(kRatios, {}, [ratio](const auto& known) { return std::abs(known.first - ratio); });
    return nearest->second;
}

void PositionBasedOnAspectRatio::Reposition() {
    const Vec2 window = screen::size();
    const std::string ratio = AproximateAspectRatio(static_cast<int>(window.x), static_cast<int>(window.y));
    currentTransform->setLocalPosition(ratio == "10x16" ? TenBySixteen : ratio == "3x4" ? ThreeByFour : NineBySixteen);
}

void BasedOnResolution::onStart() {
    const Vec2 window = screen::size();
    currentWidth = window.x;
    currentHeight = window.y;
    currentResolution = ShortenToSigFigs(currentWidth / currentHeight);
    Modify();
}

float BasedOnResolution::ShortenToSigFigs(float value) {
    // Cuts 4:3, about 1.3333, to 1.33, which keeps it under the 1.333 bound in Modify(); uncut it
    // would count as 3x2.
    return static_cast<float>(std::trunc(static_cast<double>(value) * 100) / 100);
}

void BasedOnResolution::Modify() {
    // The bounds are strict so that an exact 1.7, 1.6 or 1.5 falls to the 17x10, 16x10 or 3x2
    // branch. Ratios up to 1.333, portrait included, are 4x3.
    if (currentResolution > 1.7f)
        Apply16x9();
    else if (currentResolution > 1.6f)
        Apply17x10();
    else if (currentResolution > 1.5f)
        Apply16x10();
    else if (currentResolution > 1.333f)
        Apply3x2();
    else
        Apply4x3();
}

void UIShrinkToFitGroup::onCreate() {
    initialScale = node().scale;
    Recalculate(true);
}

void UIShrinkToFitGroup::Recalculate(bool delay) {
    if (!delay)
        return recalculate();
    start(recalculateLater());
}

Routine UIShrinkToFitGroup::recalculateLater() {
    co_await endOfFrame();
    recalculate();
}

void UIShrinkToFitGroup::onLateFrame() {
    if (const int count = node().childCount(); count != prevChildCount) {
        // The previous count starts at 0, so a group with children is also fitted on its first
        // late frame.
        recalculate();
        prevChildCount = count;
        OnChildCountChanged.emit();
    }
}

void UIShrinkToFitGroup::recalculate() {
    // Back to the first scale before measuring, so that the group can grow again when children
    // leave and repeated shrinking does not compound.
    node().scale = initialScale;
    const Vec2 scaled = node().size() * node().scale;
    if (scaled.x >= scaled.y ? fit(0, maxRectWidth) : fit(1, maxRectHeight))
        OnSizeChangedEvent.emit();
}

bool UIShrinkToFitGroup::fit(int axis, float limit) {
    Vec2& scale = node().scale;
    const float scaled = node().size()[axis] * scale[axis];
    if (limit <= -1 || scaled <= limit)
        return false;
    const int other = 1 - axis;
    // Kept because scale refers to the node's own value, overwritten next. A width of 800 with a
    // limit of 400 turns 1 into 0.5, and the other axis is halved too if the ratio is kept.
    const float was = scale[axis];
    scale[axis] = was * limit / scaled;
    if (keepAspectRatio && was != 0)
        scale[other] = scale[axis] * scale[other] / was;
    return true;
}

void ChapterSeparator::onStart() {
    initialPosition = node().localPosition().y;
}

void ChapterSeparator::onFrame() {
    const Node* parent = node().parent();
    if (!target || !parent)
        return;
    const Vec2 local = parent->toLocal({node().worldPosition().x, target->worldPosition().y});
    const float height = target->size().y;
    // With a start of -500 and height plus extra of 112, an end mark goes to -412 for a target at
    // -300, and stays at -500 for one at -450.
    const float y = separatorPosition == SeparatorPosition::ChapterEnd
                        ? std::max(local.y - (height + extraHeight), initialPosition)
                        : std::min(local.y + extraHeight - height, initialPosition);
    node().setLocalPosition({local.x, y});
}

namespace {

constexpr float kFitPixelsPerUnit = 200;

} // namespace

void SetPreferredHeight::apply() {
    auto* element = node().get<LayoutElement>();
    const Canvas* canvas = node().getInParents<Canvas>();
    if (element && canvas && matchCanvasHeight)
        element->minSize.y = canvas->node().size().y + heightOffset;
}

void FollowsUICamera::follow() {
    WordUICamera* camera = *WordUICamera::instance;
    if (!camera)
        return;
    refit();
    // Dropped first so that calling follow() again leaves one connection, not two.
    camera->onScreenSizeChanged.disconnect(this);
    camera->onScreenSizeChanged.connect(this, [this] { refit(); });
}

void CanvasRefiner::refit() {
    // A camera must exist when this is called, as the instance is used directly.
    const WordUICamera& camera = **WordUICamera::instance;
    node().setSize(isFullScreen ? Vec2(camera.virtualWidth, camera.virtualHeight)
                                : Vec2(camera.width, camera.height) * kFitPixelsPerUnit);
}

void Cover::refit() {
    const WordUICamera* camera = *WordUICamera::instance;
    if (!camera || !left || !right || !above || !below)
        return;
    // Half of what the fitted area leaves free: a virtual width of 2400 and a camera width of 10
    // give (2400 - 2000) / 2 = 200 on each side.
    const float gapX = (camera->virtualWidth - camera->width * kFitPixelsPerUnit) / 2;
    const float gapY = (camera->virtualHeight - camera->height * kFitPixelsPerUnit) / 2;
    left->setActive(gapX > 1e-4f);
    right->setActive(gapX > 1e-4f);
    above->setActive(gapY > 1e-4f);
    below->setActive(gapY > 1e-4f);
    const Vec2 limit = camera->landscape ? Vec2(400, 800) : Vec2(800, 400);
    const float sideWidth = gapX <= left->size().x ? limit.x : gapX;
    const float barHeight = gapY <= above->size().y ? limit.y : gapY;
    for (Node* side : {left.get(), right.get()})
        side->setSize({sideWidth, side->size().y});
    for (Node* bar : {above.get(), below.get()})
        bar->setSize({bar->size().x, barHeight});
}
