/*
 * Nodes that outlive a scene load settle in onCreate whether they are the first of their kind,
 * from state shared by all instances: a list of scene paths, a flag for the managers and one for
 * the monolith's template. A later PersistentGameObject or loader destroys its node, while a later
 * Monolith just skips the template. The launch component uses none of this and waits for a
 * notification before it asks for level data.
 */
#include "core/resources/PersistentGameObject.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/ports/GameRegistry.h"
#include "core/ports/ServerPort.h"
#include "core/resources/WGResources.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace {

engine::Static<std::vector<std::string>> persistentObjects;
engine::Static<bool> hasLoadedManagers;
engine::Static<engine::Ref<Monolith>> monolith;
engine::Static<bool> monolithLoaded;

engine::Node& rootOf(engine::Node& node) {
    engine::Node* root = &node;
    while (root->parent())
        root = root->parent();
    return *root;
}

} // namespace

void PersistentGameObject::onCreate() {
    engine::Node& target = makeRootPersistent ? rootOf(node()) : node();
    // Read before persist and the new name can change it, so that a later copy, still at its place
    // in the scene, gives an equal text. It is this node's own path even when the root is what
    // gets kept or destroyed.
    const std::string path = "\"" + node().path() + "\"";
    if (std::ranges::find(*persistentObjects, path) != persistentObjects->end()) {
        target.destroy();
        return;
    }
    persistentObjects->push_back(path);
    target.persist();
    target.name += " (Persistent)";
}

void WGManagerLoader::onCreate() {
    if (*hasLoadedManagers) {
        node().destroy();
        return;
    }
    for (const engine::Template& manager : managers)
        if (manager)
            engine::instantiate(manager, &node());
    node().persist();
}

void WGManagerLoader::onStart() {
    // Raised here and not in onCreate, so it is still down while this loader makes its managers.
    hasLoadedManagers = true;
}

Monolith* Monolith::Instance() {
    if (!monolith->get())
        engine::createNode("MonolithInstantiator (self-instantiated)",
                           [](engine::Node& node) { monolith = &node.add<Monolith>(); });
    return monolith->get();
}

void Monolith::onCreate() {
    node().persist();
    if (*monolithLoaded)
        return;
    const engine::Template stored = engine::findTemplate(std::string(WGResources::kTemplatesFolder) + "/Monolith");
    if (!stored) {
        engine::logWarning("Monolith: there is no template " + std::string(WGResources::kTemplatesFolder) +
                           "/Monolith");
        return;
    }
    engine::Node& copy = engine::instantiate(stored);
    copy.name = "Monolith Singleton (self-instantiated)";
    copy.persist();
    // Reached only once a template was found, so after a failure the next Monolith tries again.
    monolithLoaded = true;
    setEnabled(false);
}

void WGLaunchSceneManager::onCreate() {
    NotificationCenter::Observe(this, WordApp::ON_DEFERRED_READY, [this] { OnDeferredReady(); });
}

void WGLaunchSceneManager::onStart() {
    if (playMenuMusic)
        playMenuMusic();
}

void WGLaunchSceneManager::OnDeferredReady() {
    // The flag goes up before the game is checked, so a repeated notification ends here for any
    // game.
    if (std::exchange(doneThisBefore, true))
        return;
    if (currentGameDefinition().requestsLevelData)
        Port<ServerPort>::get().requestLevelData();
}
