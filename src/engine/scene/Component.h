#pragma once

#include "engine/base/Signal.h"
#include "engine/motion/Routine.h"
#include "engine/scene/Node.h"

namespace engine {

/// Behaviour or looks on a node. A hook may deactivate, re-parent or destroy its own node, and an exception that
/// escapes one is logged while the frame goes on. node() is not yet available in the constructor.
///
/// A frame runs: a requested scene load, background results, input, fixed steps, onFrame, routines, delayed calls,
/// tweens, onLateFrame, layout, onEndOfFrame with the routines that wait for it, destruction, the preferences' commit.
class Component : public Object {
public:
    Node& node() const { return *host; }

    bool enabled() const { return ownEnabled; }
    void setEnabled(bool enabled);
    /// Enabled and on an active node.
    bool running() const { return live; }
    /// Removes this component alone, at the end of the frame.
    void destroy();
    bool destroying() const;

    /// Runs the routine at once up to its first wait. It goes on while this component is disabled, ends when the node
    /// is deactivated or destroyed, and does not start on an inactive node.
    RoutineHandle start(Routine routine);
    void stopRoutines();

    /// Calls back after so many scaled seconds, even while the node is inactive, unless the component is destroyed.
    /// A key lets cancelCalls and callPending find the call.
    void callLater(float seconds, std::function<void()> call, std::string key = {});
    void callEvery(float firstDelay, float period, std::function<void()> call, std::string key = {});
    /// All of this component's calls, when no key is given.
    void cancelCalls(std::string_view key = {});
    bool callPending(std::string_view key) const;

    /// For an onFrame hook that watches the time by itself, as a countdown that shows the seconds: the next frame is
    /// wanted within so many unscaled seconds. Said anew each frame it is wanted, so that a still screen wakes for it
    /// rather than sleeping on.
    void wakeWithin(double seconds) const;

    /// Registers what Node::send runs for a name.
    void onMessage(std::string name, std::function<void()> handler);

    /// What the engine's walks take the component for; found once, so that they need no casts.
    enum class Role : std::uint8_t { Other, Graphic, Group, Layer, Canvas, Mask, Layout, Fitter };
    Role role() const { return ownRole; }
    /// Whether it takes pointer events, or gives its node the area that catches the pointer; found once, like the role.
    bool handlesPointer() const { return pointerHandler; }
    bool isHitArea() const { return hitArea; }

protected:
    /// Once, at the node's first activation, whether or not the component is enabled.
    virtual void onCreate() {}
    virtual void onEnable() {}
    /// Once, before the component's first frame; components start in the order they were enabled.
    virtual void onStart() {}
    virtual void onFixedStep() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    /// After layout.
    virtual void onEndOfFrame() {}
    virtual void onDisable() {}
    /// Only if onCreate ran. Everything destroyed along with it can still be reached.
    virtual void onDestroy() {}
    /// The window was minimised, or restored.
    virtual void onPause(bool /*paused*/) {}
    virtual void onQuit() {}
    /// After a layout pass in which the node's size was found changed.
    virtual void onRectResized() {}
    /// After the new scene's created and enabled hooks and before its start hooks.
    virtual void onSceneLoaded(int /*index*/) {}

private:
    friend class Census;
    friend class Node;
    friend class Stage;

    void syncHooks();

    Node* host = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> messageHandlers;
    Role ownRole = Role::Other;
    bool pointerHandler = false;
    bool hitArea = false;
    bool ownEnabled = true;
    bool listed = false;
    bool created = false;
    bool live = false;
    bool started = false;
    bool doomed = false;
    bool ended = false;
};

/// A delayed call for any owner; it is dropped when the owner ends.
void callLater(Object* owner, float seconds, std::function<void()> call);

} // namespace engine
