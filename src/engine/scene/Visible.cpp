/*
 * Walks the scene tree from its root and flattens it into a list in which each entry carries the
 * transform, clip, alpha, layer order and input flag gathered on the way down. A node starts from
 * a copy of its parent's entry, lets its running components change it, and hands the result to its
 * shown children. For drawing, the list is then regrouped by layer, keeping tree order within a
 * layer. The scratch lists are static, so calls must not overlap.
 */
#include "engine/scene/Visible.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// The entry still holds what was inherited: a group alpha of 0.5 under 0.5 gives 0.25, or 0.5 when
// the group ignores its parents.
void inherit(VisibleNode& entry, const Group& group) {
    entry.alpha = std::clamp(group.alpha, 0.0f, 1.0f) * (group.ignoreParentGroups ? 1 : entry.alpha);
    entry.takesInput = group.blocksInput && (group.ignoreParentGroups || entry.takesInput);
}

void visit(Node& node, const VisibleNode& parent, std::vector<VisibleNode>& into) {
    VisibleNode entry = parent;
    entry.node = &node;
    entry.world = parent.world * node.transformIn(parent.rect);
    entry.rect = node.rectIn(parent.rect);
    bool masks = false;
    for (const auto& component : node.components()) {
        if (!component->running())
            continue;
        switch (component->role()) {
        case Component::Role::Group: inherit(entry, static_cast<const Group&>(*component)); break;
        case Component::Role::Mask: masks = true; break;
        case Component::Role::Layer:
        case Component::Role::Canvas:
            entry.order = static_cast<const Layer&>(*component).order;
            // A layer starts unclipped by masks above it; a mask on this same node still applies,
            // further down.
            entry.clip.reset();
            break;
        default: break;
        }
    }
    if (!node.components().empty())
        into.push_back(entry);
    // Comes after the entry is listed, so a mask clips the node's descendants and not the node
    // itself.
    if (masks) {
        const Rect box = entry.world.apply(entry.rect);
        entry.clip = entry.clip ? entry.clip->intersection(box) : box;
    }
    for (const auto& child : node.ownedChildren())
        if (child->shown())
            visit(*child, entry, into);
}

} // namespace

void listVisible(std::vector<VisibleNode>& into, ListOrder order) {
    into.clear();
    visit(treeRoot(), {}, into);
    if (order == ListOrder::Tree || std::ranges::is_sorted(into, {}, &VisibleNode::order))
        return;
    // A screen has a few layers: each entry goes straight to its layer's part of the list, in the order of the tree.
    constexpr std::size_t kMostLayers = 16;
    static std::vector<std::pair<int, std::size_t>> layers;
    layers.clear();
    const auto layerOf = [](int wanted) {
        return std::ranges::find(layers, wanted, &std::pair<int, std::size_t>::first);
    };
    for (const VisibleNode& entry : into) {
        if (const auto layer = layerOf(entry.order); layer != layers.end())
            ++layer->second;
        else if (layers.size() == kMostLayers) {
            std::ranges::stable_sort(into, {}, &VisibleNode::order);
            return;
        } else
            layers.emplace_back(entry.order, 1);
    }
    std::ranges::sort(layers);
    std::size_t next = 0;
    // Turns counts into starting places: counts of 3 and 2 become places 0 and 3. Each place then
    // moves on by one per entry copied.
    for (auto& [layer, place] : layers)
        next += std::exchange(place, next);
    static std::vector<VisibleNode> sorted;
    sorted.resize(into.size());
    for (const VisibleNode& entry : into)
        sorted[layerOf(entry.order)->second++] = entry;
    into.swap(sorted);
}

} // namespace engine
