/*
 * Supplies popups by class name from the PrefabsFromFolder on the same node. EnableWindow() loads
 * a popup if its name is not yet recorded, looks it up among the instantiated ones, and activates
 * it unless the caller asked for queueing. Only lasting popups are recorded, so transient ones
 * pass through LoadPrefab() on each request.
 */
#include "ui/windows/ConnectionlessPopupManager.h"

#include "engine/base/Log.h"
#include "ui/behaviours/Activation.h"
#include "ui/windows/PrefabsFromFolder.h"

using namespace engine;

Component* ConnectionlessPopupManager::EnableWindow(const std::string& prefabType, int /*priority*/, bool doQueue) {
    ConnectionlessPopupManager* manager = Instance();
    if (!manager) {
        logError("ConnectionlessPopupManager is missing");
        return nullptr;
    }
    if (!manager->prefabs.contains(prefabType))
        manager->LoadPrefab(prefabType);
    Component* window = manager->DoGetWindow(prefabType);
    if (window && !doQueue)
        window->node().setActive(true);
    return window;
}

bool ConnectionlessPopupManager::IsTransient(const Node& popup) {
    return popup.get<DestroyOnDisable>() || popup.get<DestroyOnLevelWasLoaded>();
}

Component* ConnectionlessPopupManager::FindPrefab(const std::string& name) {
    auto* loader = node().get<PrefabsFromFolder>();
    return loader ? loader->FindStricklyTypeNamedPrefab(name) : nullptr;
}

void ConnectionlessPopupManager::LoadPrefab(const std::string& name) {
    auto* loader = node().get<PrefabsFromFolder>();
    // Searching first keeps a popup that already exists from being instantiated twice.
    Component* popup = FindPrefab(name);
    const bool madeNow = !popup;
    if (!popup && loader)
        popup = loader->LoadStrictlyTypeNamedPrefab(name);
    if (!popup) {
        logError("ConnectionlessPopupManager could not load a template named " + name +
                 " from its popup folder; the template must carry a component of the same name");
        return;
    }
    // Only a copy made by this call is checked, since a popup found in the tree may be active
    // because it is on screen.
    if (madeNow && popup->node().activeSelf())
        logError("The popup template " + popup->node().name +
                 " is stored active; active templates do not keep to the order of the popups, so store them all "
                 "inactive");
    // A transient popup may be gone by the next request. Leaving it out of the set makes that
    // request load a new copy if needed.
    if (!IsTransient(popup->node()))
        prefabs.insert(name);
}

Component* ConnectionlessPopupManager::DoGetWindow(const std::string& name) {
    // The tree is searched on each call, as the set holds names and not pointers. After a failed
    // load this logs a second error and the caller gets null.
    Component* window = FindPrefab(name);
    if (!window)
        logError("ConnectionlessPopupManager: Unable to load Component type " + name);
    return window;
}

void OnClickEnableWindow::OnClick() {
    if (!windowToEnable.empty())
        ConnectionlessPopupManager::EnableWindow(windowToEnable, ConnectionlessPopupManager::kDefaultPriority, true);
}
