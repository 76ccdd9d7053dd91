#include "engine/scene/Stage.h"

#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/draw/Graphic.h"
#include "engine/input/Input.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Scheduler.h"
#include "engine/scene/Camera.h"

#include <fmt/format.h>
#include <limits>

namespace engine {

namespace {

/// The unscaled time by which this frame's hooks want the next one.
Static<double> frameWantedBy(std::numeric_limits<double>::infinity());

} // namespace

void wakeFrameWithin(double seconds) {
    *frameWantedBy = std::min(*frameWantedBy, clock::unscaledNow() + std::max(0.0, seconds));
}

Stage& Stage::current() {
    static Static<std::unique_ptr<Stage>> stage;
    if (!*stage) {
        stage = std::make_unique<Stage>();
        treeChanged();
    }
    return **stage;
}

Component::Role Stage::roleOf(const Component& component) {
    using Role = Component::Role;
    if (dynamic_cast<const Graphic*>(&component))
        return Role::Graphic;
    if (dynamic_cast<const Group*>(&component))
        return Role::Group;
    if (dynamic_cast<const Canvas*>(&component))
        return Role::Canvas;
    if (dynamic_cast<const Layer*>(&component))
        return Role::Layer;
    if (dynamic_cast<const Mask*>(&component))
        return Role::Mask;
    if (dynamic_cast<const Layout*>(&component))
        return Role::Layout;
    return dynamic_cast<const SizeFitter*>(&component) ? Role::Fitter : Role::Other;
}

void Stage::collectComponents(Node& node, std::vector<Component*>& into) {
    for (const auto& component : node.parts)
        into.push_back(component.get());
    for (const auto& child : node.kids)
        collectComponents(*child, into);
}

template <class Hook>
void Stage::forEachRunning(const char* name, Hook hook) {
    runStarts();
    for (std::size_t i = 0; i < active.size(); ++i) {
        Component& component = *active[i];
        const bool anyDoomed = !doomedNodes.empty() || !doomedComponents.empty();
        if (!component.live || !component.started || (anyDoomed && component.destroying()))
            continue;
        try {
            hook(component);
        } catch (const std::exception& error) {
            logException(fmt::format("{}::{}", typeName(typeid(component)), name), error);
        }
    }
}

template <class Hook>
void Stage::forEachCreated(const char* name, Hook hook) {
    std::vector<Component*> all;
    collectComponents(top, all);
    for (Component* component : all)
        if (component->created && component->node().activeInTree() && !component->destroying())
            guarded(name, [&] { hook(*component); });
}

void Stage::runStarts() {
    while (std::exchange(startsDue, false)) {
        for (std::size_t i = 0; i < active.size(); ++i) {
            Component& component = *active[i];
            if (!component.live || component.started || component.destroying())
                continue;
            component.started = true;
            try {
                component.onStart();
            } catch (const std::exception& error) {
                logException(typeName(typeid(component)) + "::onStart", error);
            }
        }
    }
}

void Stage::runFixedSteps() {
    while (fixedTime + kFixedStepSeconds <= clock::now()) {
        fixedTime += kFixedStepSeconds;
        forEachRunning("onFixedStep", [](Component& c) { c.onFixedStep(); });
        resumeRoutines(RoutinePhase::FixedStep);
    }
}

void Stage::runFrame() {
    pictureHeld = false;
    *frameWantedBy = std::numeric_limits<double>::infinity();
    if (requestedScene)
        switchScene();
    runStarts();
    deliverJobs();
    input::dispatch();
    runFixedSteps();
    forEachRunning("onFrame", [](Component& c) { c.onFrame(); });
    resumeRoutines(RoutinePhase::Frame);
    runDelayedCalls();
    stepTweens();
    resumeRoutines(RoutinePhase::AfterTweens);
    forEachRunning("onLateFrame", [](Component& c) { c.onLateFrame(); });
    runStarts();
    settleLayouts();
    reportResizes();
    const std::uint64_t settled = version;
    forEachRunning("onEndOfFrame", [](Component& c) { c.onEndOfFrame(); });
    resumeRoutines(RoutinePhase::EndOfFrame);
    sweep();
    if (version != settled)
        settleLayouts();
}

double Stage::secondsUntilDue() const {
    if (requestedScene || pictureHeld || startsDue || !doomedNodes.empty() || !doomedComponents.empty() ||
        tweensPlaying())
        return 0;
    const double wanted = std::max(0.0, *frameWantedBy - clock::unscaledNow());
    return std::min({secondsUntilDelayedCall(), secondsUntilRoutineDue(), wanted});
}

void Stage::findResized(Node& node, const Rect& parentRect, std::vector<Node*>& into) {
    constexpr float kNoticeable = 0.01f;
    const Rect rect = node.rectIn(parentRect);
    const Vec2 change = glm::abs(rect.size() - node.reportedSize);
    if (change.x > kNoticeable || change.y > kNoticeable) {
        node.reportedSize = rect.size();
        into.push_back(&node);
    }
    for (const auto& child : node.kids)
        if (child->shown())
            findResized(*child, rect, into);
}

void Stage::reportResizes() {
    // Sizes change only with the tree, the window or the sizing numbers of nodes, which all note a layout change.
    if (std::exchange(sizesSeen, layoutVersion()) == layoutVersion())
        return;
    std::vector<Node*> resized;
    findResized(top, {}, resized);
    for (Node* node : resized)
        for (std::size_t i = 0; i < node->parts.size(); ++i)
            if (Component& component = *node->parts[i]; component.live)
                guarded("onRectResized", [&] { component.onRectResized(); });
    if (!resized.empty())
        settleLayouts();
}

void Stage::deliverPause(bool paused) {
    forEachCreated("onPause", [paused](Component& c) { c.onPause(paused); });
}

void Stage::deliverQuit() {
    isQuitting = true;
    forEachCreated("onQuit", [](Component& c) { c.onQuit(); });
}

void Stage::doomTopLevel(bool persistentToo) {
    // What a destroy hook creates must go too; a hook that does so without end is given up on.
    constexpr int kMostRounds = 4;
    for (int round = 0; round < kMostRounds; ++round) {
        for (Node* node : top.children())
            if (persistentToo || !node->persistent)
                node->destroy();
        sweep();
    }
}

void Stage::destroyEverything() {
    doomTopLevel(false);
    doomTopLevel(true);
}

void Stage::switchScene() {
    const int index = *std::exchange(requestedScene, std::nullopt);
    const Template stored = findScene(index);
    if (!stored) {
        logError(fmt::format("There is no scene {} to load.", index));
        return;
    }
    doomTopLevel(false);
    const bool firstScene = scene < 0;
    scene = index;
    buildingScene = true;
    listsNextFrame = false;
    guarded("the scene " + stored.name, [&] { stored.build(top); });
    buildingScene = false;
    pictureHeld = std::exchange(listsNextFrame, false) && !firstScene;
    const auto nodes = top.children();
    for (Node* node : nodes)
        node->building = false;
    for (Node* node : nodes)
        node->syncHooks();
    sceneLoaded().emit(index);
    forEachCreated("onSceneLoaded", [index](Component& c) { c.onSceneLoaded(index); });
}

void Stage::sweep() {
    const auto dropDisabled = [this] {
        std::erase_if(active, [](Component* component) {
            component->listed = component->live;
            return !component->live;
        });
    };
    while (!doomedNodes.empty() || !doomedComponents.empty()) {
        const auto nodes = std::exchange(doomedNodes, {});
        const auto components = std::exchange(doomedComponents, {});
        // The hooks may move nodes into or out of what is ending, so it is gathered again until nothing is left.
        for (bool more = true; more;) {
            std::vector<Component*> ending;
            for (const auto& node : nodes)
                if (node)
                    collectComponents(*node, ending);
            for (const auto& component : components)
                if (component)
                    ending.push_back(component);
            std::erase_if(ending, [](Component* component) { return component->ended; });
            more = !ending.empty();
            for (Component* component : ending) {
                if (!component->destroying())
                    continue;
                component->ownEnabled = false;
                component->syncHooks();
            }
            for (Component* component : ending) {
                if (!component->destroying() || std::exchange(component->ended, true) || !component->created)
                    continue;
                guarded("onDestroy", [&] { component->onDestroy(); });
                component->stopRoutines();
            }
        }
        dropDisabled();
        for (const auto& component : components)
            if (Component* gone = component)
                std::erase_if(gone->host->parts, [gone](const auto& part) { return part.get() == gone; });
        for (const auto& node : nodes)
            if (node)
                node->detach();
        treeChanged();
    }
    dropDisabled();
}

} // namespace engine
