/*
 * Holds the tree of nodes, in which each node owns its children, and computes positions and sizes
 * from anchors whenever they are asked for. One root without a holder stands above the top-level
 * nodes, and parent() hides it. Changes to the tree are told to Stage::treeChanged, and those that
 * can affect hooks then go through syncHooks. Destroying only marks a node and lists it with the
 * stage; until it is removed, child listings and searches pass over it.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/input/Input.h"
#include "engine/scene/Census.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <numbers>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

std::atomic<std::uint64_t> layoutChanges = 1;

} // namespace

void noteLayoutChange() {
    // Relaxed order is enough for a bare count; it does not publish any other data to the reading
    // thread.
    layoutChanges.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t layoutVersion() {
    return layoutChanges.load(std::memory_order_relaxed);
}

Node::Node(std::string name) : name(std::move(name)) {}

Node::~Node() {
    expire();
}

Node& Node::place(Vec2 anchorPoint, Vec2 offset, Vec2 size) {
    anchorMin = anchorMax = anchorPoint;
    anchoredPosition = offset;
    sizeDelta = size;
    return *this;
}

Node& Node::stretch(Insets insets) {
    anchorMin = anchor::kBottomLeft;
    anchorMax = anchor::kTopRight;
    sizeDelta = -insets.total();
    // Insets of 10 left and 30 right give a sizeDelta of -40 and, with the pivot at 0.5, an offset
    // of -10. In a parent 100 wide the box is then 60 wide and runs from 10 to 70.
    anchoredPosition = Vec2(insets.left, insets.bottom) + sizeDelta * pivot;
    return *this;
}

Rect Node::parentRect() const {
    return holder ? holder->rect() : Rect{};
}

Vec2 Node::anchorPoint(const Rect& parentRect) const {
    // The point between the two anchors at the pivot's fraction; when the anchors coincide it is
    // simply the anchor.
    return parentRect.min + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Rect Node::rectIn(const Rect& parentRect) const {
    // The rectangle is relative to the node's own pivot: a width of 100 with the pivot at 0.25
    // runs from -25 to 75.
    const Vec2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
    return {-size * pivot, size - size * pivot};
}

Transform Node::transformIn(const Rect& parentRect) const {
    return Transform::of(anchorPoint(parentRect) + anchoredPosition, rotation, scale);
}

Vec2 Node::size() const {
    return anchorMin == anchorMax ? Vec2(sizeDelta) : rect().size();
}

void Node::setSize(Vec2 size) {
    // The inverse of rectIn: stretched over a parent 200 wide, a size of 150 is stored as -50.
    sizeDelta = size - parentRect().size() * (anchorMax - anchorMin);
}

Rect Node::rect() const {
    // With equal anchors the parent's size is multiplied by zero, so the walk up to measure it is
    // spared.
    return rectIn(anchorMin == anchorMax ? Rect{} : parentRect());
}

Vec2 Node::localPosition() const {
    return anchorPoint(parentRect()) + anchoredPosition;
}

void Node::setLocalPosition(Vec2 position) {
    anchoredPosition = position - anchorPoint(parentRect());
}

Vec2 Node::worldPosition() const {
    return worldTransform().origin;
}

void Node::setWorldPosition(Vec2 position) {
    setLocalPosition(holder ? holder->toLocal(position) : position);
}

Rect Node::worldRect() const {
    return worldTransform().apply(rect());
}

Transform Node::worldTransform() const {
    if (!holder)
        return Transform{};
    // From the top down, each ancestor's rectangle measured once: asked of each parent in turn, the rectangles of the
    // ones above it would be measured again at every step.
    constexpr std::size_t kMostDepth = 48;
    std::array<const Node*, kMostDepth> path;
    std::size_t depth = 0;
    for (const Node* node = this; node && depth < kMostDepth; node = node->holder)
        path[depth++] = node;
    // The path filled up before it reached the top, so the holder works out its own transform and
    // only this node's step is added.
    if (path[depth - 1]->holder)
        return holder->worldTransform() * transformIn(parentRect());
    Transform world;
    Rect rect = path[depth - 1]->rect();
    // Starts below the top node, whose own transform counts as identity.
    for (std::size_t i = depth - 1; i-- > 0;) {
        const Node& node = *path[i];
        world = world * node.transformIn(rect);
        if (i > 0)
            rect = node.rectIn(node.anchorMin == node.anchorMax ? Rect{} : rect);
    }
    return world;
}

bool Node::contains(Vec2 world) const {
    const Transform transform = worldTransform();
    // A flat transform has no inverse, so a node scaled to nothing contains no point.
    return !transform.flat() && rect().contains(transform.inverse().apply(world));
}

Node& Node::addChild(std::string childName) {
    Node& child = *kids.emplace_back(std::make_unique<Node>(std::move(childName)));
    child.holder = this;
    // Only top-level nodes of a scene being built are marked; underConstruction finds the mark
    // from anywhere below them.
    child.building = !holder && Stage::current().buildingScene;
    Stage::treeChanged();
    return child;
}

Node& Node::addChild(std::string childName, const Builder& build) {
    Node& child = addChild(std::move(childName));
    // Holds back all hooks in the new subtree until the builder has finished, so that onCreate
    // finds it complete. The former value is kept, because the scene may be holding the node back
    // as well.
    const bool heldByScene = std::exchange(child.building, true);
    try {
        build(child);
    } catch (...) {
        // The mark stays set, so the half-built child gets no hooks while it waits for its
        // removal.
        child.destroy();
        throw;
    }
    // The builder may have moved the child under another node, whose ancestors then say whether
    // hooks must wait.
    child.building = heldByScene && !child.parent();
    child.syncHooks();
    return child;
}

Node* Node::parent() const {
    return holder && holder->holder ? holder : nullptr;
}

void Node::setParent(Node* parent, Keep keep) {
    moveUnder(parent ? *parent : treeRoot(), keep);
}

void Node::moveUnder(Node& parent, Keep keep) {
    if (&parent == holder)
        return;
    // This also catches the node itself. Without the check the node would end up owning itself,
    // cut off from the tree.
    if (parent.isInside(*this))
        throw std::logic_error("cannot move " + name + " inside itself");
    // Measured before the move, since both can depend on the old holder.
    const Transform world = worldTransform();
    const Vec2 oldSize = size();
    // The scene's mark belongs to top-level nodes; from here on the new ancestors decide.
    if (!holder->holder && Stage::current().buildingScene)
        building = false;
    parent.kids.push_back(detach());
    holder = &parent;
    persistent = false;
    if (const Transform outer = parent.worldTransform(); keep == Keep::World && !outer.flat()) {
        const Transform local = outer.inverse() * world;
        // The setters measure against the parent's rectangle, so the holder must already be the
        // new one.
        setSize(oldSize);
        setLocalPosition(local.origin);
        // The node's own signs are kept, so a mirrored node stays mirrored. With scale.x at -1 and
        // no rotation, the local x axis is (-1, 0); multiplied by the sign it becomes (1, 0),
        // which gives 0 degrees instead of 180.
        const Vec2 sign(scale.x < 0 ? -1 : 1, scale.y < 0 ? -1 : 1);
        scale = local.scale() * sign;
        if (!local.flat())
            rotation = std::atan2(local.x.y * sign.x, local.x.x * sign.x) * 180 / std::numbers::pi_v<float>;
    }
    Stage::treeChanged();
    syncHooks();
}

std::unique_ptr<Node> Node::detach() {
    const auto entry = std::ranges::find(holder->kids, this, &std::unique_ptr<Node>::get);
    std::unique_ptr<Node> self = std::move(*entry);
    holder->kids.erase(entry);
    return self;
}

std::vector<Node*> Node::children() const {
    std::vector<Node*> all;
    all.reserve(kids.size());
    for (const auto& child : kids)
        if (!child->doomed)
            all.push_back(child.get());
    return all;
}

int Node::childCount() const {
    return static_cast<int>(std::ranges::count_if(kids, [](const auto& child) { return !child->doomed; }));
}

Node& Node::child(int index) const {
    // The index counts only children that are not doomed. One out of range throws
    // std::out_of_range, a negative one too, since it turns into a huge unsigned number.
    return *children().at(static_cast<std::size_t>(index));
}

Node* Node::find(std::string_view path) const {
    const auto slash = path.find('/');
    for (const auto& child : kids) {
        if (child->doomed || child->name != path.substr(0, slash))
            continue;
        // If the rest of the path fails under this child, the search goes on with the next one of
        // the same name: "A/B" is found under a second A when the first has no B.
        if (Node* found = slash == path.npos ? child.get() : child->find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

bool Node::isInside(const Node& ancestor) const {
    return this == &ancestor || (holder && holder->isInside(ancestor));
}

int Node::siblingIndex() const {
    const auto siblings = holder->children();
    // A doomed node is not among these siblings, so its index comes out as their count.
    return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void Node::setSiblingIndex(int index) {
    auto self = detach();
    auto place = holder->kids.begin();
    // Doomed siblings are stepped over without counting. An index of 0 or less puts the node
    // first, one past the end puts it last.
    for (; place != holder->kids.end() && index > 0; ++place)
        index -= (*place)->doomed ? 0 : 1;
    holder->kids.insert(place, std::move(self));
    Stage::treeChanged();
}

void Node::moveToFront() {
    // The count still includes this node, so the index always reaches the end.
    setSiblingIndex(static_cast<int>(holder->kids.size()));
}

std::string Node::path() const {
    return parent() ? holder->path() + "/" + name : name;
}

void Node::setActive(bool active) {
    if (std::exchange(ownActive, active) == active)
        return;
    Stage::treeChanged();
    syncHooks();
}

bool Node::activeInTree() const {
    return ownActive && (!holder || holder->activeInTree());
}

bool Node::underConstruction() const {
    return building || (holder && holder->underConstruction());
}

void Node::syncHooks() {
    if (underConstruction())
        return;
    // Each component looks at the tree afresh, since the hooks before it may have changed anything.
    std::vector<Component*> all;
    // Collected before the first hook runs; a component that a hook adds is synced by attach
    // instead.
    Stage::collectComponents(*this, all);
    for (Component* component : all)
        component->syncHooks();
}

void Node::destroy() {
    // The root has no holder and cannot be destroyed, and a second call does not list the node
    // again.
    if (!holder || std::exchange(doomed, true))
        return;
    Stage::current().doomedNodes.emplace_back(this);
    Stage::treeChanged();
}

void Node::destroyChildren() {
    for (Node* child : children())
        child->destroy();
}

bool Node::destroying() const {
    return doomed || (holder && holder->destroying());
}

void Node::persist() {
    setParent(nullptr);
    // Set after the move, because moveUnder clears it.
    persistent = true;
}

void Node::attach(std::unique_ptr<Component> component) {
    Component& added = *parts.emplace_back(std::move(component));
    added.host = this;
    // What a class is taken for is the same for each of its components, and a cast that fails may compare the names
    // of many classes: it is found once for each class.
    struct Kind {
        Component::Role role;
        bool pointerHandler;
        bool hitArea;
    };
    static Static<std::unordered_map<const std::type_info*, Kind>> kinds;
    auto [entry, isNew] = kinds->try_emplace(&typeid(added));
    if (isNew)
        entry->second = {Stage::roleOf(added), dynamic_cast<const PointerHandler*>(&added) != nullptr,
                         dynamic_cast<const HitArea*>(&added) != nullptr};
    added.ownRole = entry->second.role;
    added.pointerHandler = entry->second.pointerHandler;
    added.hitArea = entry->second.hitArea;
    Census::attached(added);
    Stage::treeChanged();
    // Last, because the hooks run here may already rely on the host, the role and the census
    // entry.
    added.syncHooks();
}

Component* Node::findHere(Filter filter) const {
    for (const auto& component : parts)
        if (!component->doomed && filter(component.get()))
            return component.get();
    return nullptr;
}

std::vector<Component*> Node::collect(Filter filter, Search search, std::size_t most) const {
    std::vector<Component*> found;
    // A node's own components come before those of its children. The starting node is not itself
    // checked for being active or doomed.
    const auto visit = [&](const auto& self, const Node& node) -> void {
        for (const auto& component : node.parts)
            if (found.size() < most && !component->doomed && filter(component.get()))
                found.push_back(component.get());
        for (const auto& child : node.kids)
            if (found.size() < most && !child->doomed && (child->ownActive || search == Search::All))
                self(self, *child);
    };
    visit(visit, *this);
    return found;
}

void Node::send(std::string_view message) {
    // The size is read anew at each step and the handlers are copied, because a handler may attach
    // components or register more handlers.
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (const auto handlers = parts[i]->messageHandlers; const auto& [key, handler] : handlers)
            if (key == message)
                guarded(message, handler);
}

void Node::broadcast(std::string_view message) {
    send(message);
    // Listed after this node's handlers have run, so children they add are reached too. An
    // inactive child is left out with its whole subtree.
    for (Node* child : children())
        if (child->ownActive)
            child->broadcast(message);
}

} // namespace engine
