/*
 * Settles a scroll view on whole pages after a drag or a call. InitPoints() gives each page a
 * normalised position, choosePage() makes one the target, and onFrame() eases towards it until it
 * arrives. How long a drag lasted decides which search picks the page. InitPoints() must run
 * before a page is chosen, as choosePage() needs at least one point.
 */
#include "ui/lists/SnapScrollRect.h"

#include "engine/base/Clock.h"
#include "engine/draw/Label.h"
#include "engine/motion/Tween.h"
#include "engine/widgets/ScrollView.h"
#include "ui/audio/OlderPlayers.h"

using namespace engine;

namespace {

constexpr float kFastSwipeSeconds = 0.15f, kCoastSeconds = 0.1f;
/// The part of a page within which a fast swipe counts as being on it.
constexpr float kFastSwipeThreshold = 0.2f;
constexpr float kArrived = 1e-4f;

void playOlderClick() {
    if (Sound* sound = *Sound::instance)
        sound->PlayButton();
}

} // namespace

void SnapScrollRect::onCreate() {
    scroll = node().get<ScrollView>();
    if (screens > 0)
        InitPoints(screens);
}

void SnapScrollRect::InitPoints(int pageCount) {
    screens = pageCount;
    points = {0};
    // Five pages give 0, 0.25, 0.5, 0.75 and 1. A single page skips the loop, so screens - 1 is
    // never a zero divisor.
    for (int i = 1; i < screens; ++i)
        points.push_back(static_cast<float>(i) / static_cast<float>(screens - 1));
}

float SnapScrollRect::position() const {
    return scroll->normalizedPosition()[scroll->horizontal ? 0 : 1];
}

void SnapScrollRect::setPosition(float normalized) {
    Vec2 both = scroll->normalizedPosition();
    both[scroll->horizontal ? 0 : 1] = normalized;
    scroll->setNormalizedPosition(both);
    // Otherwise the view's own inertia could carry it off the position just set.
    scroll->velocity = {0, 0};
}

void SnapScrollRect::onFrame() {
    if (!lerp)
        return;
    // Covers a share of the remaining distance, so it slows near the target: speed 10 and a frame
    // of 0.02 seconds give 0.2. The cap keeps a long frame from overshooting.
    const float next = mix(position(), target, std::min(1.0f, static_cast<float>(speed) * clock::delta()));
    lerp = std::abs(next - target) > kArrived;
    setPosition(lerp ? next : target);
}

void SnapScrollRect::onDragBegin(PointerEvent&) {
    // Drops a page choice still waiting from an earlier fast swipe.
    cancelCalls();
    beginDragTimer = clock::now();
}

void SnapScrollRect::onDragEnd(PointerEvent&) {
    if (!scroll->horizontal && !scroll->vertical)
        return;
    if (clock::now() - beginDragTimer > kFastSwipeSeconds)
        return MoveToPage(FindNearest_SlowSwipe(position(), points));
    // Read now, before the coasting time can change the velocity; a positive one leads to lower
    // pages.
    direction = scroll->velocity[scroll->horizontal ? 0 : 1] > 0 ? -1 : 1;
    callLater(kCoastSeconds, [this] { MoveToPage(FindNearest_FastSwipe(position(), points)); });
}

int SnapScrollRect::FindNearest_SlowSwipe(float position, const std::vector<float>& pagePoints) {
    const auto nearest =
        std::ranges::min_element(pagePoints, {}, [&](float point) { return std::abs(point - position); });
    return static_cast<int>(nearest - pagePoints.begin());
}

int SnapScrollRect::FindNearest_FastSwipe(float position, const std::vector<float>& pagePoints) const {
    const int count = static_cast<int>(pagePoints.size());
    if (count < 2)
        return 0;
    // With pages 0.25 apart the threshold is 0.05. Going up from page 1, position 0.28 returns to
    // page 1, 0.32 goes on to page 2, and 0.53 still counts as page 2.
    const float threshold = (pagePoints[1] - pagePoints[0]) * kFastSwipeThreshold;
    for (int page = index; page >= 0 && page < count; page += direction) {
        const float ahead = (pagePoints[page] - position) * static_cast<float>(direction);
        if (ahead > 0 || (std::abs(page - index) <= 1 && std::abs(ahead) < threshold))
            return page;
    }
    return direction > 0 ? count - 1 : 0;
}

void SnapScrollRect::choosePage(int page, bool immediate) {
    scroll = node().get<ScrollView>();
    index = std::clamp(page, 0, static_cast<int>(points.size()) - 1);
    target = points[index];
    lerp = !immediate;
    if (immediate)
        setPosition(target);
    UpdateIndicator();
    // Called after index and target are set, so a listener reads the new page, and also when the
    // page is unchanged.
    if (onPageChanged)
        onPageChanged(index);
    if (scaleItem.enabled)
        ScaleEffect(index, immediate);
}

void SnapScrollRect::MoveToPage(int page) {
    choosePage(page, false);
}

void SnapScrollRect::SetPage(int page) {
    choosePage(page, true);
}

void SnapScrollRect::NextPage() {
    // On the last page the clamp keeps the index, but the click still plays.
    MoveToPage(index + 1);
    playOlderClick();
}

void SnapScrollRect::PreviousPage() {
    MoveToPage(index - 1);
    playOlderClick();
}

void SnapScrollRect::UpdateIndicator() {
    for (int i = 0; i < std::ssize(indicators); ++i)
        indicators[i]->setActive(i == index);
    if (tabName)
        tabName->text = tabNamePrefix + std::to_string(index);
}

void SnapScrollRect::ScaleEffect(int page, bool immediate) {
    for (int i = 0; Node * child : scroll->content->children()) {
        // Children are matched to pages by order, so the content needs one child for each page.
        const float scale = i++ == page ? scaleItem.scaleTo : scaleItem.scaleNormal;
        if (immediate)
            child->scale = Vec2(scale);
        else
            tween(child).scale(scale, scaleItem.time);
    }
}
