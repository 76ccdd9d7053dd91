/*
 * Instantiates popup templates from a folder and finds their components by class name. A request
 * normally searches the tree below this node first and builds a copy only when that fails. With
 * instantiateAllOnAwake the whole folder is built at creation instead, subject to the tag filter.
 */
#include "ui/windows/PrefabsFromFolder.h"

#include "engine/base/Log.h"

using namespace engine;

namespace {

// Searches depth first, a node's own components before its children, and returns the first match.
// The optional test can accept a component whose class has another name.
Component* findByClassName(const Node& node, const std::string& name, ClassTest test) {
    for (const auto& owned : node.components())
        if (Component& component = *owned; typeName(typeid(component)) == name || (test && test(component)))
            return &component;
    for (const Node* child : node.children())
        if (Component* found = findByClassName(*child, name, test))
            return found;
    return nullptr;
}

} // namespace

Component* PrefabsFromFolder::LoadStrictlyTypeNamedPrefab(const std::string& prefabName, bool allowMultiple,
                                                          ClassTest test) {
    // With allowMultiple the search is skipped, so each call makes another copy.
    if (Component* existing = allowMultiple ? nullptr : FindStricklyTypeNamedPrefab(prefabName, test))
        return existing;
    const Template stored = findTemplate(folder.empty() ? prefabName : folder + "/" + prefabName);
    if (!stored) {
        logError("LoadStrictlyTypeNamedPrefab: no template was found for the type " + prefabName);
        return nullptr;
    }
    Node& copy = instantiate(stored, &node());
    Component* component = findByClassName(copy, prefabName, test);
    if (!component) {
        logError("LoadStrictlyTypeNamedPrefab: the template has no component of the type " + prefabName);
        // A copy without the wanted component is of no use to the caller, so it is removed and
        // null is returned.
        copy.destroy();
    }
    return component;
}

Component* PrefabsFromFolder::FindStricklyTypeNamedPrefab(const std::string& prefabName, ClassTest test) const {
    // Direct children named after the prefab are tried first, so that a component of the same
    // class nested in another popup is not preferred. The last step widens the search to this node
    // and everything below it.
    for (const Node* child : node().children())
        if (Component* found = child->name == prefabName ? findByClassName(*child, prefabName, test) : nullptr)
            return found;
    return findByClassName(node(), prefabName, test);
}

void PrefabsFromFolder::onCreate() {
    if (instantiateAllOnAwake)
        loadAll();
    initalized = true;
}

void PrefabsFromFolder::loadAll() {
    for (const Template& stored : templatesIn(folder)) {
        // Keeps a popup that is already in the tree from getting a second copy under the same
        // name.
        if (instantiateAsChild && node().find(stored.name))
            continue;
        // A template's tag is known only once it is built; a rejected copy goes before any of its hooks run.
        const Builder filtered = [&](Node& copy) {
            stored.build(copy);
            if (!accepts(copy.tag)) {
                copy.setActive(false);
                copy.destroy();
            }
        };
        instantiate({stored.name, filtered}, instantiateAsChild ? &node() : nullptr);
    }
}

bool PrefabsFromFolder::accepts(const std::string& tag) const {
    const bool listed = std::ranges::find(tagFilter, tag) != tagFilter.end();
    // With "a" in the list, Include accepts the tag "a" because true equals true, and rejects "b".
    // A mode other than None and Include does the reverse. An empty list therefore rejects every
    // tag under Include.
    return tagFilterMode == FilterMode::None || listed == (tagFilterMode == FilterMode::Include);
}
