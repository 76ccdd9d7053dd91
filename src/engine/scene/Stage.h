#pragma once

#include "engine/scene/Scene.h"

#include <optional>

namespace engine {

/// The engine's own side of the scene tree: it owns the root, calls the hooks and carries out destruction.
class Stage {
public:
    static Stage& current();

    Node& root() { return top; }
    void runFrame();
    /// A scene that lists itself later is being built or started: what is on screen stays as it is.
    bool holdsPicture() const { return framesHeld > 0; }
    /// Unscaled seconds until a frame has work of its own to do, as far as the scene knows: a delayed call, a routine's
    /// wait, a playing tween, a scene to load, starts or destruction. Infinity when nothing is waiting on time; what
    /// onFrame hooks do by themselves is not known here.
    double secondsUntilDue() const;
    void deliverPause(bool paused);
    void deliverQuit();
    /// The scene first and then what persists, so that services outlive their users.
    void destroyEverything();

    /// The status that quit asked for.
    std::optional<int> exitStatus;

private:
    friend class Node;
    friend class Component;
    friend void loadScene(int);
    friend void listSceneInNextFrame();
    friend int sceneIndex();
    friend bool quitting();
    friend std::uint64_t treeVersion();

    static void treeChanged() {
        ++version;
        noteLayoutChange();
    }
    static Component::Role roleOf(const Component& component);
    static bool endsQuietly(const Component& component);
    static void collectComponents(Node& node, std::vector<Component*>& into);

    template <class Hook>
    void forEachRunning(const char* name, Hook hook);
    template <class Hook>
    void forEachCreated(const char* name, Hook hook);
    void runStarts();
    void runFixedSteps();
    void reportResizes();
    void findResized(Node& node, const Rect& parentRect, std::vector<Node*>& into);
    /// The layout version that the last look for resized nodes saw.
    std::uint64_t sizesSeen = 0;
    /// True when the scene keeps the picture, and this frame ends with its building.
    bool switchScene();
    void doomTopLevel(bool persistentToo);
    void sweep();
    void bury(std::unique_ptr<Node> node);
    void freeRemains(double mostSeconds);

    static inline std::uint64_t version = 1;

    Node top{""};
    /// In the order they were enabled. Disabled ones drop out at the end of the frame.
    std::vector<Component*> active;
    std::vector<Ref<Node>> doomedNodes;
    std::vector<Ref<Component>> doomedComponents;
    std::optional<int> requestedScene;
    int scene = -1;
    double fixedTime = 0;
    bool startsDue = false;
    bool buildingScene = false;
    bool listsNextFrame = false;
    /// The frames still to come that keep the picture, the one running included.
    int framesHeld = 0;
    bool isQuitting = false;
    /// Destroyed nodes whose ending took effect, and whose memory goes over the next frames: each already reads as
    /// destroyed, and holds only nodes and components whose destructors do nothing but free memory.
    std::vector<std::unique_ptr<Node>> remains;
};

/// Empty for an index that was not registered.
Template findScene(int index);
/// Runs the delayed calls that are due, earliest first.
void runDelayedCalls();
/// Unscaled seconds until the next delayed call is due; infinity when none is waiting.
double secondsUntilDelayedCall();
/// The next frame is wanted within so many unscaled seconds, as a hook of this frame says; forgotten at the next.
void wakeFrameWithin(double seconds);
/// Fits the canvases and settles every layout.
void settleLayouts();

} // namespace engine
