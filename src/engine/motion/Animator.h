#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"

#include <map>

namespace engine {

/// Named animation states, each a function that makes a tween. It stands in for animation graphs and skeletal clips.
class Animator : public Component {
public:
    void addState(std::string name, std::function<Tween()> makeTween);
    /// Makes a trigger lead to a state.
    void addTrigger(std::string trigger, std::string state);
    /// Makes a change of a flag lead to one of two states.
    void addFlag(std::string flag, std::string whenTrue, std::string whenFalse);

    /// Stops the state that is playing and starts this one. An unknown name logs a warning and changes nothing.
    Tween play(const std::string& state);
    void setTrigger(const std::string& trigger);
    void setFlag(const std::string& flag, bool value);
    /// The state entered last; it stays current after its tween has ended.
    const std::string& state() const { return current; }
    bool playing() const { return playback.running(); }

private:
    struct Flag {
        std::string whenTrue;
        std::string whenFalse;
        bool value = false;
    };

    std::map<std::string, std::function<Tween()>> states;
    std::map<std::string, std::string> triggers;
    std::map<std::string, Flag> flags;
    std::string current;
    Tween playback;
};

} // namespace engine
