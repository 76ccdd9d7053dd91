#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/motion/Ease.h"

#include <functional>
#include <vector>

namespace engine {

class Graphic;
class Group;
class Node;
struct TweenState;

enum class Loop { Restart, BackAndForth, Incremental };
enum class PathShape { Straight, CatmullRom };
/// Whether a tween that is killed jumps to its end and runs its completion.
enum class Finish { No, Yes };
inline constexpr int kForever = -1;

/// A handle to a value changing over time, or to a sequence of such changes. A tween begins at the frame's next tween
/// step and reads its start value then, after its delay. It goes on while its node is inactive and ends, without
/// completing, when its target is destroyed. An empty or finished handle ignores every call.
///
///     tween(tile).scale(1.2f, 0.1f).loops(2, Loop::BackAndForth).onComplete([this] { settle(); });
///     co_await tween(group).alpha(0, 0.3f);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenState> state) : state(std::move(state)) {}

    /// OutQuad unless set; Linear for a sequence.
    Tween ease(Ease ease) const;
    Tween ease(std::function<float(float)> curve) const;
    Tween delay(float seconds) const;
    /// How many times it plays in all, or kForever.
    Tween loops(int count, Loop loop = Loop::Restart) const;
    /// Ignores the time scale.
    Tween unscaled() const;
    /// Also ends with this object. Needed when a callback captures something that may not live as long as the target.
    Tween boundTo(Object* owner) const;
    Tween onStart(std::function<void()> call) const;
    Tween onUpdate(std::function<void()> call) const;
    /// After each loop.
    Tween onLoop(std::function<void()> call) const;
    Tween onComplete(std::function<void()> call) const;

    /// For sequences. A child reads its start value when it begins and completes at its own end; one whose target is
    /// gone is skipped. Set a child's delay and loops before adding it.
    Tween append(const Tween& child) const;
    /// Starts together with the child added last.
    Tween join(const Tween& child) const;
    Tween insert(float at, const Tween& child) const;
    Tween appendInterval(float seconds) const;
    Tween appendCall(std::function<void()> call) const;
    Tween insertCall(float at, std::function<void()> call) const;

    bool running() const;
    /// Of all loops, without the delay.
    float duration() const;
    void setPaused(bool paused) const;
    void kill(Finish finish = Finish::No) const;

private:
    std::weak_ptr<TweenState> state;
};

/// An empty sequence that belongs to the owner. Fill it in the same frame.
Tween sequence(Object* owner);
/// Hands the setter each value between the two.
Tween tweenValue(Object* owner, float from, float to, float seconds, std::function<void(float)> set);
/// Kills the tweens and sequences of that target or owner. A node's and its components' are apart.
void killTweens(const Object* target, Finish finish = Finish::No);
bool tweening(const Object* target);

/// A point at fraction t of the way along the points.
Vec2 pointOnPath(const std::vector<Vec2>& points, PathShape shape, float t);

/// Makes the tweens of a node.
class NodeTweener {
public:
    explicit NodeTweener(Node* node) : node(node) {}

    Tween anchoredPosition(Vec2 to, float seconds) const;
    Tween anchoredX(float to, float seconds) const;
    Tween anchoredY(float to, float seconds) const;
    Tween localPosition(Vec2 to, float seconds) const;
    Tween localX(float to, float seconds) const;
    Tween localY(float to, float seconds) const;
    Tween worldPosition(Vec2 to, float seconds) const;
    Tween sizeDelta(Vec2 to, float seconds) const;
    Tween scale(Vec2 to, float seconds) const;
    Tween scale(float to, float seconds) const { return scale(Vec2(to), seconds); }
    /// To an angle, which may lie any number of turns away.
    Tween rotation(float degrees, float seconds) const;
    /// Hops to a world position; the height is in world units.
    Tween jump(Vec2 to, float height, int hops, float seconds) const;
    Tween localJump(Vec2 to, float height, int hops, float seconds) const;
    /// From where it is through the points, at an even speed before easing.
    Tween worldPath(std::vector<Vec2> points, float seconds, PathShape shape = PathShape::Straight) const;
    Tween localPath(std::vector<Vec2> points, float seconds, PathShape shape = PathShape::Straight) const;
    /// Springs out by the amount and swings back to rest; vibrato is swings a second.
    Tween punchScale(Vec2 amount, float seconds, int vibrato = 10, float elasticity = 1) const;
    Tween punchPosition(Vec2 amount, float seconds, int vibrato = 10, float elasticity = 1) const;
    Tween punchRotation(float degrees, float seconds, int vibrato = 10, float elasticity = 1) const;
    /// Trembles ever less and ends where it began.
    Tween shakePosition(Vec2 strength, float seconds, int vibrato = 10) const;
    Tween shakeRotation(float degrees, float seconds, int vibrato = 10) const;
    Tween shakeScale(Vec2 strength, float seconds, int vibrato = 10) const;

private:
    Node* node;
};

class GraphicTweener {
public:
    explicit GraphicTweener(Graphic* graphic) : graphic(graphic) {}

    Tween color(Color to, float seconds) const;
    Tween alpha(float to, float seconds) const;
    /// The cross-fade tint, which is kept beside the colour.
    Tween tint(Color to, float seconds) const;

private:
    Graphic* graphic;
};

class GroupTweener {
public:
    explicit GroupTweener(Group* group) : group(group) {}

    Tween alpha(float to, float seconds) const;

private:
    Group* group;
};

/// Each takes a reference, a pointer or a Ref. A null target gives empty tweens.
inline NodeTweener tween(Node* node) {
    return NodeTweener(node);
}
inline NodeTweener tween(Node& node) {
    return NodeTweener(&node);
}
inline GraphicTweener tween(Graphic* graphic) {
    return GraphicTweener(graphic);
}
inline GraphicTweener tween(Graphic& graphic) {
    return GraphicTweener(&graphic);
}
inline GroupTweener tween(Group* group) {
    return GroupTweener(group);
}
inline GroupTweener tween(Group& group) {
    return GroupTweener(&group);
}

} // namespace engine
