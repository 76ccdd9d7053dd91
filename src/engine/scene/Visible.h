#pragma once

#include "engine/scene/Node.h"

#include <optional>

namespace engine {

/// An active node with all that it inherits. Drawing and hit tests read the same list, so they cannot disagree.
struct VisibleNode {
    Node* node = nullptr;
    Transform world;
    /// In the node's own space.
    Rect rect;
    /// In world units.
    std::optional<Rect> clip;
    float alpha = 1;
    int order = 0;
    bool takesInput = true;
};

/// Fills the list with the active nodes that have components, bottom first; or, for a search that weighs the
/// layers itself, in the order of the tree.
enum class ListOrder { Drawn, Tree };
void listVisible(std::vector<VisibleNode>& into, ListOrder order = ListOrder::Drawn);

namespace input {
/// Whether the node takes the pointer at a world position, if nothing above it does.
bool catches(const VisibleNode& entry, Vec2 world);
} // namespace input

} // namespace engine
