#include "engine/scene/Stage.h"

#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/draw/Particles.h"
#include "engine/input/Input.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Scheduler.h"
#include "engine/scene/Camera.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fmt/format.h>
#include <limits>
#include <unordered_map>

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

bool Stage::endsQuietly(const Component& component) {
    // These very classes and not their subclasses, which may hold something whose end others notice.
    static const std::array kinds{&typeid(Component),  &typeid(Image),      &typeid(Label),      &typeid(Particles),
                                  &typeid(Mesh),       &typeid(LineStrip),  &typeid(CutOut),     &typeid(Layer),
                                  &typeid(Group),      &typeid(Mask),       &typeid(HitArea),    &typeid(LayoutElement),
                                  &typeid(LineLayout), &typeid(GridLayout), &typeid(FlowLayout), &typeid(SizeFitter)};
    // Comparing two classes may compare their names, so each class is looked up once.
    static Static<std::unordered_map<const std::type_info*, bool>> known;
    const std::type_info& type = typeid(component);
    const auto [entry, added] = known->try_emplace(&type, false);
    if (added)
        entry->second = std::ranges::any_of(kinds, [&type](const std::type_info* kind) { return *kind == type; });
    return entry->second;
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
    // What ended in earlier frames goes a little at a time, so that a frame that ends a large tree and builds another,
    // as a scene load does, need not free the old one's memory as well; nor do the frames that start a scene that
    // keeps the picture and list it whole.
    constexpr double kFreeingSeconds = 0.0002;
    if (framesHeld == 0)
        freeRemains(kFreeingSeconds);
    else
        --framesHeld;
    *frameWantedBy = std::numeric_limits<double>::infinity();
    if (requestedScene && switchScene())
        return;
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
    if (requestedScene || framesHeld > 0 || startsDue || !doomedNodes.empty() || !doomedComponents.empty() ||
        tweensPlaying())
        return 0;
    const double wanted = std::max(0.0, *frameWantedBy - clock::unscaledNow());
    const double freeing = remains.empty() ? std::numeric_limits<double>::infinity() : kFrameSeconds;
    return std::min({secondsUntilDelayedCall(), secondsUntilRoutineDue(), wanted, freeing});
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
    freeRemains(std::numeric_limits<double>::infinity());
}

bool Stage::switchScene() {
    const int index = *std::exchange(requestedScene, std::nullopt);
    const Template stored = findScene(index);
    if (!stored) {
        logError(fmt::format("There is no scene {} to load.", index));
        return false;
    }
    doomTopLevel(false);
    const bool firstScene = scene < 0;
    scene = index;
    buildingScene = true;
    listsNextFrame = false;
    guarded("the scene " + stored.name, [&] { stored.build(top); });
    buildingScene = false;
    // The frame that builds a scene that keeps the picture ends with the building, and the next one starts it: the
    // picture is kept through both, and the frame after lists it.
    const bool held = std::exchange(listsNextFrame, false) && !firstScene;
    framesHeld = held ? 2 : 0;
    const auto nodes = top.children();
    for (Node* node : nodes)
        node->building = false;
    for (Node* node : nodes)
        node->syncHooks();
    sceneLoaded().emit(index);
    forEachCreated("onSceneLoaded", [index](Component& c) { c.onSceneLoaded(index); });
    return held;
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
                bury(node->detach());
        treeChanged();
    }
    dropDisabled();
}

void Stage::bury(std::unique_ptr<Node> node) {
    // What the game sees ends now: every handle to the tree reads as empty, and then the components whose destructors
    // may do more than free memory are destroyed, in the order the tree would destroy them.
    const auto expire = [](const auto& self, Node& each) -> void {
        each.expire();
        for (const auto& component : each.parts)
            component->expire();
        for (const auto& child : each.kids)
            self(self, *child);
    };
    const auto endLoud = [](const auto& self, Node& each) -> void {
        for (auto& component : each.parts)
            if (!endsQuietly(*component))
                component.reset();
        std::erase(each.parts, nullptr);
        for (const auto& child : each.kids)
            self(self, *child);
    };
    expire(expire, *node);
    endLoud(endLoud, *node);
    node->holder = nullptr;
    remains.push_back(std::move(node));
}

void Stage::freeRemains(double mostSeconds) {
    using Watch = std::chrono::steady_clock;
    const auto until = Watch::now() + std::chrono::duration_cast<Watch::duration>(
                                          std::chrono::duration<double>(std::min(mostSeconds, 3600.0)));
    constexpr int kNodesBetweenLooks = 16;
    for (int freed = 0; !remains.empty(); ++freed) {
        if (freed % kNodesBetweenLooks == 0 && freed > 0 && Watch::now() >= until)
            return;
        std::unique_ptr<Node> node = std::move(remains.back());
        remains.pop_back();
        // Its children go one by one too, so that a large tree spreads over frames.
        for (auto& child : node->kids) {
            child->holder = nullptr;
            remains.push_back(std::move(child));
        }
        node->kids.clear();
    }
}

} // namespace engine
