/*
 * Builds the ready-made tweens of nodes, graphics and groups. Each one pairs a Property, which
 * reads and writes a value, with a shape that works out the value from the start value and the
 * progress; shaped joins the two and hands them to startTween. Straight moves, hops, paths,
 * punches and shakes differ only in their shape. Nothing is read from the target until the tween
 * begins, but the random parts of a shake are drawn when it is made.
 */
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/motion/TweenSetter.h"
#include "engine/scene/Camera.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// How a tween reads and writes one value of its target.
template <class Target, class Value>
struct Property {
    Value (*get)(const Target&);
    void (*set)(Target&, Value);
};

// The unnamed parameter only lets the compiler deduce Target and Value from the member pointer.
template <auto Member, class Target, class Value>
constexpr Property<Target, Value> fieldOf(Value Target::*) {
    return {[](const Target& target) { return target.*Member; },
            [](Target& target, Value value) { target.*Member = value; }};
}

template <auto Member>
constexpr auto kField = fieldOf<Member>(Member);

using Position = Property<Node, Vec2>;
constexpr Position kAnchored = kField<&Node::anchoredPosition>;
constexpr Position kLocal{[](const Node& n) { return n.localPosition(); },
                          [](Node& n, Vec2 p) { n.setLocalPosition(p); }};
constexpr Position kWorld{[](const Node& n) { return n.worldPosition(); },
                          [](Node& n, Vec2 p) { n.setWorldPosition(p); }};

/// shape gives the value from the start value and the progress.
template <class Target, class Value, class Shape>
Tween shaped(Target* target, Property<Target, Value> property, float seconds, Shape shape) {
    return startTween(target, seconds, [=] {
        return [=, from = property.get(*target)](float p) { property.set(*target, shape(from, p)); };
    });
}

template <class Target, class Value>
Tween towards(Target* target, Property<Target, Value> property, Value to, float seconds) {
    return shaped(target, property, seconds, [to](Value from, float p) { return mix(from, to, p); });
}

Tween alongAxis(Node* node, Position property, int axis, float to, float seconds) {
    return shaped(node, property, seconds, [=](Vec2 from, float p) {
        // The position is read anew at each step and only one axis is replaced, so tweens of x and
        // y can run on a node at the same time.
        Vec2 position = property.get(*node);
        position[axis] = mix(from[axis], to, p);
        return position;
    });
}

Tween hop(Node* node, Position property, Vec2 to, float height, int hops, float seconds) {
    const auto shape = [=](Vec2 from, float p) {
        // Each hop is a parabola that peaks at phase 0.5. With 2 hops and a height of 3, p = 0.25
        // gives phase 0.5 and a lift of 4 * 3 * 0.25 = 3. From p = 1 on there is no lift, and
        // fewer than one hop counts as one.
        const float phase = p >= 1 ? 0 : std::fmod(p * static_cast<float>(std::max(hops, 1)), 1.0f);
        return mix(from, to, p) + Vec2(0, 4 * height * phase * (1 - phase));
    };
    return shaped(node, property, seconds, shape).ease(Ease::Linear);
}

Tween alongPath(Node* node, Position property, std::vector<Vec2> points, float seconds, PathShape shape) {
    return shaped(node, property, seconds, [points = std::move(points), shape](Vec2 from, float p) {
        // The path starts at the position read when the tween began, so the caller's points need
        // not include it.
        std::vector<Vec2> path{from};
        path.insert(path.end(), points.begin(), points.end());
        return pointOnPath(path, shape, p);
    });
}

/// Swings through the offsets, ever less far, and back to the start value.
template <class Value, class Offset>
Tween swing(Node* node, Property<Node, Value> property, float seconds, int vibrato, Offset offset) {
    // At least 2, so that one stop lies between the resting values at both ends. A vibrato of 10
    // over 0.5 s gives 5 swings, with offsets scaled by 1, 0.8, 0.6 and 0.4 and then the final 0.
    const int count = std::max(static_cast<int>(static_cast<float>(vibrato) * seconds), 2);
    std::vector<Value> stops(static_cast<std::size_t>(count) + 1, Value(0));
    for (int i = 1; i < count; ++i)
        stops[i] = offset(i) * (1 - static_cast<float>(i - 1) / static_cast<float>(count));
    const auto shape = [stops, count](Value from, float p) {
        const float at = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(count);
        // At p = 1 the position equals count; the cap keeps stop + 1 on the last entry, which is
        // the rest value.
        const int stop = std::min(static_cast<int>(at), count - 1);
        // Easing within each swing slows it towards its stop, while the tween itself stays linear
        // so that the swings take equal time.
        return from + mix(stops[stop], stops[stop + 1], eased(Ease::OutQuad, at - static_cast<float>(stop)));
    };
    return shaped(node, property, seconds, shape).ease(Ease::Linear);
}

template <class Value>
Tween punch(Node* node, Property<Node, Value> property, Value amount, float seconds, int vibrato, float elasticity) {
    // Odd stops go out by the amount, even ones to the other side by its elastic share. An amount
    // of 10 with elasticity 0.5 and 5 swings stops at 10, -4, 6, -2 and 0.
    return swing(node, property, seconds, vibrato, [=](int i) { return amount * (i % 2 == 1 ? 1 : -elasticity); });
}

Tween shake(Node* node, Position property, Vec2 strength, float seconds, int vibrato) {
    return swing(node, property, seconds, vibrato, [=](int i) {
        // Half a turn per stop sends each swing roughly opposite to the last, and the random angle
        // of up to 60 degrees keeps it off a single line. strength stretches the direction
        // separately in x and y.
        return strength * rotated({1, 0}, 180 * static_cast<float>(i) + random().range(-60.0f, 60.0f));
    });
}

// Turns a Catmull-Rom curve into short straight pieces, 16 per pair of points: 3 points become 33.
// The curve passes through the points given, as t = 0 yields b. points must not be empty, which
// pointOnPath checks before calling.
std::vector<Vec2> smoothed(const std::vector<Vec2>& points) {
    constexpr int kSteps = 16;
    const int last = static_cast<int>(points.size()) - 1;
    // Clamping lets the first and last points stand in for the neighbours they lack.
    const auto at = [&](int i) { return points[std::clamp(i, 0, last)]; };
    std::vector<Vec2> curve;
    for (int i = 0; i < last; ++i) {
        const Vec2 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
        for (int step = 0; step < kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            curve.push_back(b + 0.5f * t *
                                    (c - a + t * (2.0f * a - 5.0f * b + 4.0f * c - d + t * (3.0f * (b - c) + d - a))));
        }
    }
    // The steps stop short of t = 1, so the end point is added by hand.
    curve.push_back(points.back());
    return curve;
}

} // namespace

Vec2 pointOnPath(const std::vector<Vec2>& points, PathShape shape, float t) {
    if (points.empty())
        return {};
    if (t <= 0 || t >= 1)
        return t <= 0 ? points.front() : points.back();
    if (shape == PathShape::CatmullRom)
        return pointOnPath(smoothed(points), PathShape::Straight, t);
    // left is the distance still to go, which keeps the speed even however the points are spaced.
    // Along (0,0), (3,0), (3,1), t = 0.5 gives 2 of 4 units, and so the point (2,0).
    float left = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        left += t * glm::distance(points[i - 1], points[i]);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float span = glm::distance(points[i - 1], points[i]);
        // left is never negative here, so a span of 0 between equal points fails this test and is
        // not divided by.
        if (left < span)
            return mix(points[i - 1], points[i], left / span);
        left -= span;
    }
    // Reached when rounding leaves a little distance over, or when there is a single point.
    return points.back();
}

Tween NodeTweener::anchoredPosition(Vec2 to, float seconds) const {
    return towards(node, kAnchored, to, seconds);
}

Tween NodeTweener::anchoredX(float to, float seconds) const {
    return alongAxis(node, kAnchored, 0, to, seconds);
}

Tween NodeTweener::anchoredY(float to, float seconds) const {
    return alongAxis(node, kAnchored, 1, to, seconds);
}

Tween NodeTweener::localPosition(Vec2 to, float seconds) const {
    return towards(node, kLocal, to, seconds);
}

Tween NodeTweener::localX(float to, float seconds) const {
    return alongAxis(node, kLocal, 0, to, seconds);
}

Tween NodeTweener::localY(float to, float seconds) const {
    return alongAxis(node, kLocal, 1, to, seconds);
}

Tween NodeTweener::worldPosition(Vec2 to, float seconds) const {
    return towards(node, kWorld, to, seconds);
}

Tween NodeTweener::sizeDelta(Vec2 to, float seconds) const {
    constexpr Position kSizeDelta{[](const Node& n) -> Vec2 { return n.sizeDelta; },
                                  [](Node& n, Vec2 size) { n.sizeDelta = size; }};
    return towards(node, kSizeDelta, to, seconds);
}

Tween NodeTweener::scale(Vec2 to, float seconds) const {
    return towards(node, kField<&Node::scale>, to, seconds);
}

Tween NodeTweener::rotation(float degrees, float seconds) const {
    // Degrees are mixed as plain numbers, with no search for the shorter way: 350 to 10 turns back
    // through 340 degrees.
    return towards(node, kField<&Node::rotation>, degrees, seconds);
}

Tween NodeTweener::jump(Vec2 to, float height, int hops, float seconds) const {
    return hop(node, kWorld, to, height, hops, seconds);
}

Tween NodeTweener::localJump(Vec2 to, float height, int hops, float seconds) const {
    return hop(node, kLocal, to, height, hops, seconds);
}

Tween NodeTweener::worldPath(std::vector<Vec2> points, float seconds, PathShape shape) const {
    return alongPath(node, kWorld, std::move(points), seconds, shape);
}

Tween NodeTweener::localPath(std::vector<Vec2> points, float seconds, PathShape shape) const {
    return alongPath(node, kLocal, std::move(points), seconds, shape);
}

Tween NodeTweener::punchScale(Vec2 amount, float seconds, int vibrato, float elasticity) const {
    return punch(node, kField<&Node::scale>, amount, seconds, vibrato, elasticity);
}

Tween NodeTweener::punchPosition(Vec2 amount, float seconds, int vibrato, float elasticity) const {
    return punch(node, kAnchored, amount, seconds, vibrato, elasticity);
}

Tween NodeTweener::punchRotation(float degrees, float seconds, int vibrato, float elasticity) const {
    return punch(node, kField<&Node::rotation>, degrees, seconds, vibrato, elasticity);
}

Tween NodeTweener::shakePosition(Vec2 strength, float seconds, int vibrato) const {
    return shake(node, kAnchored, strength, seconds, vibrato);
}

Tween NodeTweener::shakeRotation(float degrees, float seconds, int vibrato) const {
    // Only the return swings vary, by one random elasticity drawn for the whole shake.
    return punchRotation(degrees, seconds, vibrato, random().range(0.6f, 1.0f));
}

Tween NodeTweener::shakeScale(Vec2 strength, float seconds, int vibrato) const {
    return shake(node, kField<&Node::scale>, strength, seconds, vibrato);
}

Tween GraphicTweener::color(Color to, float seconds) const {
    return towards(graphic, kField<&Graphic::color>, to, seconds);
}

Tween GraphicTweener::alpha(float to, float seconds) const {
    constexpr Property<Graphic, float> kAlpha{[](const Graphic& g) { return g.color.a; },
                                              [](Graphic& g, float a) { g.color.a = a; }};
    // Only the alpha is written, so the other channels may change meanwhile. A color tween writes
    // all four, so of the two the one stepped later decides the alpha.
    return towards(graphic, kAlpha, to, seconds);
}

Tween GraphicTweener::tint(Color to, float seconds) const {
    return towards(graphic, kField<&Graphic::tint>, to, seconds);
}

Tween GroupTweener::alpha(float to, float seconds) const {
    return towards(group, kField<&Group::alpha>, to, seconds);
}

} // namespace engine
