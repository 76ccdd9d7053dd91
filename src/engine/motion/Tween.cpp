/*
 * Plays tweens and sequences: stepTweens adds a frame's time to the unpaused top-level states, and
 * advance turns that time into a loop, an eased fraction and a call to the setter. A sequence is a
 * state without a setter whose eased progress is the clock of its children, so nesting works by
 * advance calling itself. The list and the parents own the states, while handles hold weak
 * pointers and go empty once a state is dropped. Callbacks may start, kill or extend tweens in the
 * middle of a step.
 */
#include "engine/motion/Tween.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/motion/Scheduler.h"
#include "engine/motion/TweenSetter.h"

#include <algorithm>
#include <optional>
#include <ranges>

namespace engine {

struct TweenState {
    struct Child {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    // bound is optional so that a tween that was never bound differs from one whose owner is gone.
    bool alive() const { return !killed && target && (!bound || *bound); }
    bool running() const { return alive() && !completed; }
    /// An endless child counts as one loop in its sequence.
    double total() const { return length * std::max(loops, 1); }

    void call(const std::function<void()>& callback) const {
        // The copy lets a callback replace itself through the handle while it still runs.
        if (callback && alive())
            guarded("a tween's callback", std::function(callback));
    }

    /// Moves forward to a time counted from before the delay, running every callback on the way.
    void advance(double time) {
        const double t = time - delay;
        if (t < -kTimeTolerance || !running())
            return;
        // begin runs after onStart, so it reads what that callback has set. begun is never
        // cleared, so later loops reuse the first start value.
        if (!std::exchange(begun, true)) {
            call(onStart);
            if (begin && alive())
                set = begin();
        }
        const bool finished = loops != kForever && t >= total() - kTimeTolerance;
        // Three loops of 0.5 s at t = 1.2 give lastLoop 2 and, below, a fraction of 0.4. At the
        // very end t / length would name one loop too many, hence loops - 1.
        const int lastLoop = finished ? loops - 1 : length > 0 ? static_cast<int>(t / length) : 0;
        while (loopIndex < lastLoop && running()) {
            show(1);
            call(onLoop);
            ++loopIndex;
            // Children must be reset to play and call back again in a forward loop; in a backward
            // one they are only posed.
            if (!backward())
                rewindChildren();
        }
        show(finished || length <= 0 ? 1 : t / length - lastLoop);
        call(onUpdate);
        // completed is set first, so running() is already false inside these callbacks; call()
        // asks only for alive().
        if (finished && !std::exchange(completed, true)) {
            call(onLoop);
            call(onComplete);
        }
    }

    bool backward() const { return loop == Loop::BackAndForth && loopIndex % 2 == 1; }

    float progress(double fraction) const {
        const auto t = static_cast<float>(std::clamp(backward() ? 1 - fraction : fraction, 0.0, 1.0));
        return curve ? curve(t) : eased(ease, t);
    }

    void show(double fraction) {
        if (!running())
            return;
        if (backward()) {
            pose(fraction);
            return;
        }
        const float p = progress(fraction);
        // Halfway through the third incremental loop the setter gets 2.5, so each loop goes on
        // from the end of the last.
        if (set)
            set(loop == Loop::Incremental ? p + static_cast<float>(loopIndex) : p);
        // At the end of a loop children go to their own end whatever p is, since a custom curve
        // need not give 1 there. The index and the copy hold up when a callback adds children.
        for (std::size_t i = 0; i < children.size() && running(); ++i)
            if (const Child child = children[i]; fraction >= 1 || p * length + kTimeTolerance >= child.at)
                child.tween->advance(fraction >= 1 ? child.tween->delay + child.tween->total() : p * length - child.at);
    }

    /// Shows an earlier moment of the current loop, without callbacks.
    void pose(double fraction) {
        if (!begun || !alive())
            return;
        const float p = progress(fraction);
        if (set)
            set(p);
        // In reverse, so that of two children moving one value the earlier has the last word. With
        // A from 0 to 1 s and B from 1 to 2 s, at 0.5 s B is put at its start and then A at its
        // middle; at 1.5 s A is past its end and poseAt leaves it out.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            child->tween->poseAt(p * length - child->at);
    }

    void poseAt(double time) {
        const double t = std::max(time - delay, 0.0);
        if (t > total() || length <= 0)
            return;
        loopIndex = std::min(static_cast<int>(t / length), std::max(loops, 1) - 1);
        pose(t / length - loopIndex);
    }

    void rewindChildren() {
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            child->tween->poseAt(0);
            child->tween->completed = false;
            child->tween->loopIndex = 0;
            child->tween->rewindChildren();
        }
    }

    // Counts the child's delay and loops once, here, so later changes to them do not lengthen the
    // parent. nested makes stepTweens drop the child from its list, after which the parent keeps
    // it. Equal start times stay in the order of adding.
    void adopt(double at, const std::shared_ptr<TweenState>& child) {
        if (!child || child.get() == this)
            return;
        child->nested = true;
        lastStart = at;
        length = std::max(length, at + child->delay + child->total());
        children.insert(std::ranges::upper_bound(children, at, {}, &Child::at), {at, child});
    }

    // Finishing plays the rest through advance, even for a tween that has not begun. finishing
    // stops a callback that kills its own tween from coming back here, and killed is set last
    // because advance ignores a killed tween. An endless tween just stops.
    void kill(Finish finish) {
        if (finish == Finish::Yes && loops != kForever && !std::exchange(finishing, true))
            advance(delay + total());
        killed = true;
    }

    Ref<Object> target;
    std::optional<Ref<Object>> bound;
    std::function<TweenSetter()> begin;
    TweenSetter set;
    std::vector<Child> children;
    std::function<float(float)> curve;
    std::function<void()> onStart, onUpdate, onLoop, onComplete;
    Ease ease = Ease::OutQuad;
    Loop loop = Loop::Restart;
    double length = 0;
    double delay = 0;
    double elapsed = 0;
    double lastStart = 0;
    int loops = 1;
    int loopIndex = 0;
    // unscaled and paused count only for a top-level tween; a child follows its parent's clock.
    bool unscaled = false;
    bool paused = false;
    bool nested = false;
    bool begun = false;
    bool finishing = false;
    bool completed = false;
    bool killed = false;
};

namespace {

Static<std::vector<std::shared_ptr<TweenState>>> tweens;

template <class Change>
Tween changed(const std::weak_ptr<TweenState>& state, Change change) {
    if (const auto held = state.lock())
        change(*held);
    return Tween(state);
}

bool playsOn(const TweenState& tween, const Object* target) {
    return !tween.nested && tween.running() && tween.target == target;
}

} // namespace

Tween startTween(Object* target, float seconds, std::function<TweenSetter()> begin) {
    if (!target)
        return {};
    const auto state = tweens->emplace_back(std::make_shared<TweenState>());
    state->target = target;
    state->length = std::max(seconds, 0.0f);
    state->begin = std::move(begin);
    return Tween(state);
}

Tween sequence(Object* owner) {
    // Linear keeps the children's start times true. The length is 0 until something is added, so a
    // sequence left empty completes in the next step.
    return startTween(owner, 0, {}).ease(Ease::Linear);
}

Tween tweenValue(Object* owner, float from, float to, float seconds, std::function<void(float)> set) {
    return startTween(owner, seconds, [=] { return [=](float p) { set(mix(from, to, p)); }; });
}

void stepTweens() {
    // count is fixed first, so tweens started by a callback wait for the next step. The pointer is
    // copied because such a start may reallocate the list.
    for (std::size_t i = 0, count = tweens->size(); i < count; ++i) {
        const auto tween = (*tweens)[i];
        if (tween->nested || tween->paused)
            continue;
        tween->elapsed += (tween->unscaled ? 1.0 : clock::scale()) / 60;
        try {
            tween->advance(tween->elapsed);
        } catch (const std::exception& error) {
            logException("a tween", error);
            tween->killed = true;
        }
    }
    std::erase_if(*tweens, [](const auto& tween) { return tween->nested || !tween->running(); });
}

bool tweensPlaying() {
    return std::ranges::any_of(*tweens, [](const auto& tween) { return !tween->nested && !tween->paused; });
}

void killTweens(const Object* target, Finish finish) {
    // Finishing may run callbacks; the tweens they start lie beyond count and are not killed.
    for (std::size_t i = 0, count = tweens->size(); i < count; ++i)
        if (const auto tween = (*tweens)[i]; playsOn(*tween, target))
            tween->kill(finish);
}

bool tweening(const Object* target) {
    return std::ranges::any_of(*tweens, [target](const auto& tween) { return playsOn(*tween, target); });
}

Tween Tween::ease(Ease ease) const {
    return changed(state, [&](TweenState& s) { s.ease = ease; });
}

Tween Tween::ease(std::function<float(float)> curve) const {
    return changed(state, [&](TweenState& s) { s.curve = std::move(curve); });
}

Tween Tween::delay(float seconds) const {
    return changed(state, [&](TweenState& s) { s.delay = std::max(seconds, 0.0f); });
}

Tween Tween::loops(int count, Loop loop) const {
    return changed(state, [&](TweenState& s) {
        s.loops = count < 0 ? kForever : std::max(count, 1);
        s.loop = loop;
    });
}

Tween Tween::unscaled() const {
    return changed(state, [](TweenState& s) { s.unscaled = true; });
}

Tween Tween::boundTo(Object* owner) const {
    return changed(state, [&](TweenState& s) { s.bound.emplace(owner); });
}

Tween Tween::onStart(std::function<void()> call) const {
    return changed(state, [&](TweenState& s) { s.onStart = std::move(call); });
}

Tween Tween::onUpdate(std::function<void()> call) const {
    return changed(state, [&](TweenState& s) { s.onUpdate = std::move(call); });
}

Tween Tween::onLoop(std::function<void()> call) const {
    return changed(state, [&](TweenState& s) { s.onLoop = std::move(call); });
}

Tween Tween::onComplete(std::function<void()> call) const {
    return changed(state, [&](TweenState& s) { s.onComplete = std::move(call); });
}

Tween Tween::append(const Tween& child) const {
    return changed(state, [&](TweenState& s) { s.adopt(s.length, child.state.lock()); });
}

Tween Tween::join(const Tween& child) const {
    return changed(state, [&](TweenState& s) { s.adopt(s.lastStart, child.state.lock()); });
}

Tween Tween::insert(float at, const Tween& child) const {
    return changed(state, [&](TweenState& s) { s.adopt(at, child.state.lock()); });
}

Tween Tween::appendInterval(float seconds) const {
    return changed(state, [&](TweenState& s) {
        // After a child of 0.5 s and an interval of 0.2 s, append starts at 0.7 s but join at 0.5
        // s, together with the interval.
        s.lastStart = s.length;
        s.length += std::max(seconds, 0.0f);
    });
}

Tween Tween::appendCall(std::function<void()> call) const {
    // A sequence of no length completes as soon as the parent's clock reaches it, which makes the
    // call. A backward loop does not make it.
    return changed(state, [&](TweenState& s) { append(sequence(s.target).onComplete(std::move(call))); });
}

Tween Tween::insertCall(float at, std::function<void()> call) const {
    return changed(state, [&](TweenState& s) { insert(at, sequence(s.target).onComplete(std::move(call))); });
}

bool Tween::running() const {
    const auto held = state.lock();
    return held && held->running();
}

float Tween::duration() const {
    const auto held = state.lock();
    return held ? static_cast<float>(held->total()) : 0;
}

void Tween::setPaused(bool paused) const {
    changed(state, [&](TweenState& s) { s.paused = paused; });
}

void Tween::kill(Finish finish) const {
    changed(state, [&](TweenState& s) { s.kill(finish); });
}

} // namespace engine
