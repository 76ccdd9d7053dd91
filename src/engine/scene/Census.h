#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The components of every class that a look-up by type has asked for, noted as they are attached, so that a look-up
/// after the tree changed asks only them instead of every component in the tree.
class Census {
public:
    using Filter = bool (*)(Component*);

    template <class T>
    static bool isA(Component* component) {
        return dynamic_cast<T*>(component) != nullptr;
    }

    /// The first component that passes the filter, depth first from the top of the tree, as Node::getInChildren finds.
    static Component* first(Filter filter, Search search);
    /// For Node: notes a component as it is attached.
    static void attached(Component& component);
};

} // namespace engine
