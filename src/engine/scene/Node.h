#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"

#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class Node;

/// Fills a node with components and children.
using Builder = std::function<void(Node&)>;

/// Whether a search also looks at inactive nodes.
enum class Search { Active, All };
/// What stays the same when a node gets another parent: its place on screen, or its numbers.
enum class Keep { World, Local };

/// Tells the layouts that something they depend on changed, so that the end of the frame settles them again. Writes to
/// the sizing numbers of nodes and to the tree do so by themselves.
void noteLayoutChange();
/// Counts those changes.
std::uint64_t layoutVersion();

/// One of the numbers that decide a node's size. It reads as a Vec2, and setting it to another value is noted as a
/// layout change; set a single axis with set().
class SizingVec {
public:
    constexpr SizingVec(Vec2 value) : value(value) {} // NOLINT: reads and writes as a Vec2
    SizingVec(const SizingVec&) = default;
    SizingVec& operator=(const SizingVec& other) { return *this = other.value; }
    SizingVec& operator=(Vec2 other) {
        if (other != value) {
            value = other;
            noteLayoutChange();
        }
        return *this;
    }
    void set(int axis, float to) {
        Vec2 changed = value;
        changed[axis] = to;
        *this = changed;
    }

    operator const Vec2&() const { return value; } // NOLINT: reads as a Vec2
    const Vec2* operator->() const { return &value; }
    float operator[](int axis) const { return value[axis]; }

    friend Vec2 operator+(const SizingVec& a, const SizingVec& b) { return a.value + b.value; }
    friend Vec2 operator-(const SizingVec& a, const SizingVec& b) { return a.value - b.value; }
    friend Vec2 operator*(const SizingVec& a, const SizingVec& b) { return a.value * b.value; }
    friend Vec2 operator*(const SizingVec& a, float b) { return a.value * b; }
    friend Vec2 operator*(float a, const SizingVec& b) { return a * b.value; }
    friend Vec2 operator/(const SizingVec& a, float b) { return a.value / b; }
    friend Vec2 operator-(const SizingVec& a) { return -a.value; }
    friend bool operator==(const SizingVec& a, const SizingVec& b) { return a.value == b.value; }

private:
    Vec2 value;
};

/// Points of a rectangle, for anchors, pivots and text alignment.
namespace anchor {
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
} // namespace anchor

/// One object of the scene tree: a named rectangle that owns its children and components. Children draw over their
/// parent, and later siblings over earlier ones. Hold one across frames only through a Ref.
///
///     Node& title = parent.addChild("Title").place(anchor::kTop, {0, -200}, {800, 120});
///     title.add<Label>("Hello", 64.0f);
class Node final : public Object {
public:
    explicit Node(std::string name);
    ~Node() override;

    std::string name;
    std::string tag;

    /// The part of the parent's rectangle that this one hangs on, from (0, 0) bottom left to (1, 1) top right.
    SizingVec anchorMin = anchor::kCenter;
    SizingVec anchorMax = anchor::kCenter;
    /// The point of this rectangle that is its position, and that it turns and scales around.
    SizingVec pivot = anchor::kCenter;
    /// From the anchor to the pivot.
    Vec2 anchoredPosition{0, 0};
    /// Added to the distance between the anchors; the plain size while they coincide.
    SizingVec sizeDelta = Vec2(0, 0);
    Vec2 scale{1, 1};
    /// Degrees counter-clockwise.
    float rotation = 0;

    /// Puts the pivot at an offset from one point of the parent.
    Node& place(Vec2 anchorPoint, Vec2 offset, Vec2 size);
    /// The same, from the parent's centre.
    Node& place(Vec2 offset, Vec2 size) { return place(anchor::kCenter, offset, size); }
    /// Fills the parent, less the insets.
    Node& stretch(Insets insets = {});

    Vec2 size() const;
    void setSize(Vec2 size);
    /// In its own space, where the pivot is the origin.
    Rect rect() const;
    /// The pivot in the parent's space.
    Vec2 localPosition() const;
    void setLocalPosition(Vec2 position);
    /// The pivot in world units.
    Vec2 worldPosition() const;
    void setWorldPosition(Vec2 position);
    Rect worldRect() const;
    Transform worldTransform() const;
    Vec2 toWorld(Vec2 local) const { return worldTransform().apply(local); }
    Vec2 toLocal(Vec2 world) const { return worldTransform().inverse().apply(world); }
    /// Respects rotation and scale.
    bool contains(Vec2 world) const;
    /// For walks down the tree, which know the parent's rectangle already.
    Rect rectIn(const Rect& parentRect) const;
    Transform transformIn(const Rect& parentRect) const;

    /// Adds an empty, active child. If this node is live, components added to the child run their hooks at once.
    Node& addChild(std::string name);
    /// Adds a child that is built and wired in full before any of its hooks run.
    Node& addChild(std::string name, const Builder& build);
    /// Null for a node at the top of the scene.
    Node* parent() const;
    /// Null moves it to the top of the scene.
    void setParent(Node* parent, Keep keep = Keep::World);
    /// A copy, so that the tree may change during a loop. Children about to be destroyed are left out, as in
    /// childCount.
    std::vector<Node*> children() const;
    int childCount() const;
    /// Throws when out of range.
    Node& child(int index) const;
    /// A descendant by names joined with "/", active or not.
    Node* find(std::string_view path) const;
    /// True for the node itself too.
    bool isInside(const Node& ancestor) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void moveToFront();
    std::string path() const;

    /// Runs the created and enabled hooks, or the disabled hooks, of the whole subtree before it returns.
    void setActive(bool active);
    bool activeSelf() const { return ownActive; }
    /// It and all its ancestors are active.
    bool activeInTree() const;

    /// Takes effect at the end of the frame; until then the node gets no further frame hooks or input.
    void destroy();
    void destroyChildren();
    bool destroying() const;
    /// Moves it to the top of the tree, where scene loads leave it alone.
    void persist();

    /// Constructs a component on this node.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    /// The first component of that class or interface, subclasses included.
    template <class T>
    T* get() const {
        return dynamic_cast<T*>(findHere(&isA<T>));
    }
    template <class T>
    T& getOrAdd() {
        T* found = get<T>();
        return found ? *found : add<T>();
    }
    /// Looks at this node first, then up.
    template <class T>
    T* getInParents() const {
        for (const Node* node = this; node; node = node->parent())
            if (T* found = node->get<T>())
                return found;
        return nullptr;
    }
    /// Looks at this node first, then down, depth first.
    template <class T>
    T* getInChildren(Search search = Search::Active) const {
        const auto found = collect(&isA<T>, search, 1);
        return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
    }
    template <class T>
    std::vector<T*> getAllInChildren(Search search = Search::Active) const {
        std::vector<T*> all;
        for (Component* component : collect(&isA<T>, search, SIZE_MAX))
            all.push_back(dynamic_cast<T*>(component));
        return all;
    }

    /// Calls the handlers that this node's components registered under the name; none is required.
    void send(std::string_view message);
    /// The same for the whole active subtree.
    void broadcast(std::string_view message);

    /// For the engine's walks. The tree must not change while they are read.
    const std::vector<std::unique_ptr<Node>>& ownedChildren() const { return kids; }
    const std::vector<std::unique_ptr<Component>>& components() const { return parts; }
    bool shown() const { return ownActive && !building && !doomed; }

private:
    friend class Census;
    friend class Stage;
    friend class Component;
    using Filter = bool (*)(Component*);

    template <class T>
    static bool isA(Component* component) {
        return dynamic_cast<T*>(component) != nullptr;
    }

    void attach(std::unique_ptr<Component> component);
    Component* findHere(Filter filter) const;
    std::vector<Component*> collect(Filter filter, Search search, std::size_t most) const;
    Rect parentRect() const;
    Vec2 anchorPoint(const Rect& parentRect) const;
    void moveUnder(Node& parent, Keep keep);
    std::unique_ptr<Node> detach();
    void syncHooks();
    bool underConstruction() const;

    Node* holder = nullptr;
    std::vector<std::unique_ptr<Node>> kids;
    std::vector<std::unique_ptr<Component>> parts;
    Vec2 reportedSize{0, 0};
    bool ownActive = true;
    bool building = false;
    bool doomed = false;
    bool persistent = false;
};

} // namespace engine
