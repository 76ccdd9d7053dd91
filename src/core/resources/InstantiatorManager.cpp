/*
 * Keeps one instance for each type id and gives it to those who ask, at once or through a
 * callback. GetInstanceOfType builds a missing one on the spot from a registered type, while
 * GetInstanceOfTypeFromResources only queues a load, which onFrame starts as a routine that
 * searches the templates. Callers that got null wait in the callbacks until RegisterInstance, or a
 * load that finds the component, answers them. All of them share one registry, and moving
 * components under the manager's node waits for onFrame too.
 */
#include "core/resources/InstantiatorManager.h"

#include "core/app/WordApp.h"
#include "core/resources/WGResources.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <map>

namespace {

using Adder = std::function<engine::Component&(engine::Node&)>;

struct Registry {
    /// A null entry is an id that is registered while its component loads.
    std::map<std::string, engine::Ref<engine::Component>> components;
    std::map<std::string, std::vector<InstantiatorManager::Callback>> callbacks;
    // Held as references that can turn null, as a component may be destroyed before adoptWaiting
    // gets to it.
    std::vector<engine::Ref<engine::Component>> delayedParenting;
    std::vector<std::string> delayedLoads;
    // The wish of the request that queued the load, kept until onFrame starts it.
    std::map<std::string, bool> parentToRoot;
    std::map<std::string, Adder> types;
};

engine::Static<Registry> registry;

// Looks the id up without adding it: an entry, even a null one, tells
// GetInstanceOfTypeFromResources not to queue a load.
engine::Component* liveInstance(const std::string& typeId) {
    const auto found = registry->components.find(typeId);
    return found == registry->components.end() ? nullptr : found->second.get();
}

void addCallback(const std::string& typeId, InstantiatorManager::Callback callback) {
    if (callback.call)
        registry->callbacks[typeId].push_back(std::move(callback));
}

/// Calls what waits for the id, then forgets it.
void answerCallbacks(const std::string& typeId, engine::Component& component) {
    const auto found = registry->callbacks.find(typeId);
    if (found == registry->callbacks.end())
        return;
    // Taken out of the registry before the calls, so that a callback may add or remove callbacks
    // for the same id without disturbing this loop; one added meanwhile waits for the next answer.
    // The owner is tested just before its call, since an earlier callback may have destroyed it.
    const std::vector<InstantiatorManager::Callback> waiting = std::move(found->second);
    registry->callbacks.erase(found);
    for (const InstantiatorManager::Callback& callback : waiting)
        if (callback.owner && callback.call)
            callback.call(component);
}

// Compares the name of the component's dynamic type, so the id of a base class does not find a
// derived component.
engine::Component* componentNamed(const engine::Node& node, const std::string& typeId) {
    for (const auto& component : node.components())
        if (engine::typeName(typeid(*component)) == typeId)
            return component.get();
    return nullptr;
}

} // namespace

void InstantiatorManager::registerType(const std::string& typeId, Adder add) {
    registry->types[typeId] = std::move(add);
}

void InstantiatorManager::RegisterInstance(const std::string& typeId, engine::Component& component,
                                           bool destroyDuplicates, bool parentToInstantiatorRoot) {
    // The first live instance stays: with `destroyDuplicates` the newcomer loses its whole node,
    // not just the component. Registering the same component again is no duplicate and goes
    // through.
    if (engine::Component* existing = liveInstance(typeId); existing && existing != &component) {
        engine::logWarning("InstantiatorManager: Tried to Register Instance of " + typeId +
                           " , but instance is already registered !");
        if (destroyDuplicates) {
            engine::logWarning("InstantiatorManager: Deleting duplicate of " + typeId + " !");
            component.node().destroy();
        }
        return;
    }
    registry->components[typeId] = &component;
    if (parentToInstantiatorRoot)
        registry->delayedParenting.emplace_back(&component);
    answerCallbacks(typeId, component);
}

// The callback is kept only when null is returned; an instance that exists or is made here is the
// return value, and this callback is not called for it.
engine::Component* InstantiatorManager::GetInstanceOfType(const std::string& typeId, bool createIfDoesntExist,
                                                          Callback callback, bool parentToInstantiatorRoot) {
    if (engine::Component* existing = liveInstance(typeId))
        return existing;
    const auto type = registry->types.find(typeId);
    if (!createIfDoesntExist || type == registry->types.end()) {
        if (createIfDoesntExist)
            engine::logError("InstantiatorManager: there is no type " + typeId + " to create");
        addCallback(typeId, std::move(callback));
        return nullptr;
    }
    engine::Component* made = nullptr;
    engine::createNode(typeId + "(InstantiatorManager Createad)",
                       [&](engine::Node& node) { made = &type->second(node); });
    RegisterInstance(typeId, *made, true, parentToInstantiatorRoot);
    return made;
}

engine::Component* InstantiatorManager::GetInstanceOfTypeFromResources(const std::string& typeId,
                                                                       bool createIfDoesntExist, Callback callback,
                                                                       bool parentToInstantiatorRoot) {
    if (engine::Component* existing = liveInstance(typeId))
        return existing;
    // Asked before the null entry is written below: the first request queues the load, and those
    // that come while it runs only add their callbacks.
    const bool unknown = !registry->components.contains(typeId);
    addCallback(typeId, std::move(callback));
    if (unknown && createIfDoesntExist) {
        registry->components[typeId] = nullptr;
        registry->parentToRoot[typeId] = parentToInstantiatorRoot;
        registry->delayedLoads.push_back(typeId);
    }
    return nullptr;
}

void InstantiatorManager::RemoveCallback(const std::string& typeId, const engine::Object* owner) {
    if (const auto found = registry->callbacks.find(typeId); found != registry->callbacks.end())
        std::erase_if(found->second, [&](const Callback& callback) { return callback.owner.get() == owner; });
}

std::vector<std::string> InstantiatorManager::GetLoadPaths(const std::string& typeId) {
    // For the id "Shop" and the game "Foo" the order is game/Foo/Shop, game/Foo/Shop_Foo, Shop,
    // Shop_Foo, then Shop and ShopFoo in the templates folder. The game's own folder comes first,
    // so its template wins over a shared one.
    const std::string game = WordApp::GamePathName();
    const std::string templates = WGResources::kTemplatesFolder;
    return {"game/" + game + "/" + typeId,
            "game/" + game + "/" + typeId + "_" + game,
            typeId,
            typeId + "_" + game,
            templates + "/" + typeId,
            templates + "/" + typeId + game};
}

void InstantiatorManager::onFrame() {
    for (auto id = registry->delayedLoads.rbegin(); id != registry->delayedLoads.rend(); ++id)
        start(load(*id, registry->parentToRoot[*id]));
    registry->delayedLoads.clear();
    adoptWaiting();
}

void InstantiatorManager::adoptWaiting() {
    // Moved out first, so that a component queued while nodes change their parents waits for the
    // next call.
    const std::vector<engine::Ref<engine::Component>> waiting = std::move(registry->delayedParenting);
    registry->delayedParenting.clear();
    for (auto component = waiting.rbegin(); component != waiting.rend(); ++component) {
        if (!*component) {
            engine::logWarning("InstantiatorManager: a component was deleted before its object could be parented");
            continue;
        }
        engine::Node& adopted = (*component)->node();
        adopted.setParent(&node(), engine::Keep::Local);
        adopted.setLocalPosition({0, 0});
        adopted.rotation = 0;
        adopted.scale = {1, 1};
    }
}

// The id is taken by value, because the routine goes on in later frames, after onFrame has cleared
// the queue that held it.
engine::Routine InstantiatorManager::load(std::string typeId, bool reparent) {
    std::string loadAttempts;
    for (const std::string& path : GetLoadPaths(typeId)) {
        // Waits before each path, so a search through all six spreads over six frames. The first
        // path that has a template ends it.
        co_await engine::nextFrame();
        const engine::Template stored = engine::findTemplate(path);
        if (!stored) {
            loadAttempts += "InstantiatorManager: Could not find resource at path: " + path + "\n";
            continue;
        }
        engine::Node& copy = engine::instantiate(stored);
        engine::Component* component = componentNamed(copy, typeId);
        copy.name += "(InstantiatorManager Loaded)";
        if (component) {
            // Only queued here; adoptWaiting moves the node and resets its place, turn and scale.
            if (reparent)
                registry->delayedParenting.emplace_back(component);
            answerCallbacks(typeId, *component);
        }
        co_return;
    }
    engine::logWarning(loadAttempts + "\n InstantiatorManager: Could not find resource: " + typeId +
                       " from paths given!");
}
