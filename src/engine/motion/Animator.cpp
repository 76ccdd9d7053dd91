/*
 * Maps triggers and flags to named states and plays a state by building its tween afresh, holding
 * one tween at a time.
 */
#include "engine/motion/Animator.h"

#include "engine/base/Log.h"

namespace engine {

void Animator::addState(std::string name, std::function<Tween()> makeTween) {
    states[std::move(name)] = std::move(makeTween);
}

void Animator::addTrigger(std::string trigger, std::string state) {
    triggers[std::move(trigger)] = std::move(state);
}

void Animator::addFlag(std::string flag, std::string whenTrue, std::string whenFalse) {
    flags[std::move(flag)] = {std::move(whenTrue), std::move(whenFalse)};
}

Tween Animator::play(const std::string& state) {
    const auto found = states.find(state);
    if (found == states.end()) {
        logWarning("The animator of " + node().name + " has no state " + state);
        return {};
    }
    // Playing the current state again also comes through here, so it restarts with a new tween.
    playback.kill();
    current = state;
    playback = found->second().boundTo(this);
    return playback;
}

void Animator::setTrigger(const std::string& trigger) {
    const auto found = triggers.find(trigger);
    // A name that was not added as a trigger is tried as a state.
    play(found == triggers.end() ? trigger : found->second);
}

void Animator::setFlag(const std::string& flag, bool value) {
    const auto found = flags.find(flag);
    // Flags start false and act only on a change, so a first call with false plays nothing.
    if (found == flags.end())
        logWarning("The animator of " + node().name + " has no flag " + flag);
    else if (std::exchange(found->second.value, value) != value)
        play(value ? found->second.whenTrue : found->second.whenFalse);
}

} // namespace engine
