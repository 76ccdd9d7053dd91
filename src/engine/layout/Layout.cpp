/*
 * Sizes and places nodes by walking the tree from parents to children, repeating until a pass
 * changes nothing or the pass limit is reached. While settleLayouts does this, it notes each
 * component it reads, with a digest of its fields. The next call compares those digests and the
 * layout version, and if nothing differs it only refits the canvases. The arrange methods compute
 * boxes without touching a node; Layout::apply and SizeFitter::apply write the results to the
 * nodes, and preferredSizeOf supplies the wishes they work from.
 */
#include "engine/layout/Layout.h"

#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Stage.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <unordered_set>

namespace engine {

// Kept out of the unnamed namespace so that it is the function that Layout names as a friend,
// which lets it call the protected settingsDigest.
std::uint64_t digestOf(const Component& part);

namespace {

/// Differences below this are rounding, and must not keep a still screen redrawing.
constexpr float kSlack = 0.01f;

bool near(Vec2 a, Vec2 b) {
    return std::abs(a.x - b.x) < kSlack && std::abs(a.y - b.y) < kSlack;
}

/// Mixes values into one number, for telling whether the fields that a layout read have changed since.
class Digest {
public:
    // Hashes the object's own bytes, so it suits plain values only: a type that holds a pointer
    // would add the address and not what it points to.
    template <class T>
    Digest& operator<<(const T& value) {
        return bytes(&value, sizeof value);
    }
    // Adding the length keeps neighbouring texts apart: "ab" then "c" must not give the same bytes
    // as "a" then "bc".
    Digest& operator<<(std::string_view text) { return bytes(text.data(), text.size()) << text.size(); }
    std::uint64_t value() const { return sum; }

private:
    Digest& bytes(const void* data, std::size_t size) {
        for (const auto byte : std::span(static_cast<const unsigned char*>(data), size))
            sum = (sum ^ byte) * 0x100000001b3u;
        return *this;
    }

    std::uint64_t sum = 0xcbf29ce484222325u;
};

/// A component whose fields the last settling read, with their digest then. The nodes' sizes and the tree are not
/// among them: changes to those are noted as they are made.
struct Read {
    Ref<Component> part;
    std::uint64_t digest;
};

Static<std::vector<Read>> reads;
/// Whether a settling is noting what it reads.
bool noting = false;
std::uint64_t settledVersion = 0;

// The addresses serve as identities and are not followed. It is cleared together with reads.
Static<std::unordered_set<const Component*>> readOnce;

// Keeps the digest from the first read in a settling and ignores repeats. With noting off it does
// nothing, so a preferred size asked for at another time leaves the record as it was.
void noteRead(const Component& part) {
    if (noting && readOnce->insert(&part).second)
        reads->push_back({const_cast<Component*>(&part), digestOf(part)});
}

// The element is noted before its enabled state is tested. The digest includes that state, so
// switching on an element that was passed over here counts as a change.
const LayoutElement* elementOf(const Node& node) {
    const auto* element = node.get<LayoutElement>();
    if (element)
        noteRead(*element);
    return element && element->enabled() ? element : nullptr;
}

// The first enabled measurable component in the node's order decides, and later ones are not
// asked. Measurable is no Component, hence the dynamic_cast.
Vec2 measured(const Node& node) {
    for (const auto& component : node.components())
        if (const auto* measurable = dynamic_cast<const Measurable*>(component.get());
            measurable && component->enabled()) {
            noteRead(*component);
            return measurable->preferredSize();
        }
    return node.size();
}

/// Whether a field that the last settling read has changed since.
bool readsChanged() {
    // A reference that has gone empty counts as a change.
    return std::ranges::any_of(*reads,
                               [](const Read& read) { return !read.part || digestOf(*read.part) != read.digest; });
}

// One pass, parents before children. At each node the canvas is fitted first, then the size fitter
// runs, then the layout, so that the layout divides the size the fitter has just set. The |= has
// no short circuit, so the remaining children are visited even after a change.
bool settleOnce(Node& node, bool force) {
    bool changed = false;
    for (const auto role : {Component::Role::Canvas, Component::Role::Fitter, Component::Role::Layout}) {
        for (const auto& component : node.components()) {
            if (component->role() != role || !component->enabled())
                continue;
            if (role == Component::Role::Canvas)
                static_cast<Canvas&>(*component).fit();
            else if (role == Component::Role::Fitter)
                changed |= static_cast<SizeFitter&>(*component).apply();
            else
                changed |= static_cast<Layout&>(*component).apply(force);
        }
    }
    for (const auto& child : node.ownedChildren())
        if (child->activeSelf())
            changed |= settleOnce(*child, force);
    return changed;
}

void settle(Node& node, bool force) {
    // A child's new size can change what its ancestors want, so passes repeat until one changes nothing.
    constexpr int kMostPasses = 6;
    // Only the first pass is forced. A forced Layout::apply reports a change each time, so forcing
    // them all would use up every pass.
    for (int pass = 0; pass < kMostPasses; ++pass)
        if (!settleOnce(node, force && pass == 0))
            break;
}

} // namespace

// A field that affects layout must be hashed here or in settingsDigest, or changing it goes
// unnoticed. The label's text is turned into a string_view because a std::string would match the
// template and be hashed as an object instead of as characters. Padding needs just these three
// values: the arrangements use its total, and apply adds left and top.
std::uint64_t digestOf(const Component& part) {
    Digest digest;
    digest << part.enabled();
    if (const auto* label = dynamic_cast<const Label*>(&part))
        digest << std::string_view(label->text) << label->fontSize << label->sizeTagScale << label->letterSpacing
               << label->lineSpacing << label->richText << label->wrap;
    else if (const auto* element = dynamic_cast<const LayoutElement*>(&part))
        digest << element->minSize << element->preferredSize << element->flexible << element->ignoreLayout;
    else if (const auto* layout = dynamic_cast<const Layout*>(&part))
        digest << layout->padding.total() << layout->padding.left << layout->padding.top << layout->alignment
               << layout->settingsDigest();
    else if (const auto* fitter = dynamic_cast<const SizeFitter*>(&part))
        digest << fitter->fitWidth << fitter->fitHeight;
    return digest.value();
}

namespace {

/// Canvases follow the camera, which moves without telling the layouts; the canvases of one scene are few.
void fitAllCanvases() {
    std::vector<std::pair<int, Canvas*>> canvases;
    for (Canvas* canvas : enabledCanvases()) {
        int depth = 0;
        for (const Node* node = &canvas->node(); node; node = node->parent())
            ++depth;
        canvases.emplace_back(depth, canvas);
    }
    // Outer canvases come before those nested in them, as in a full settling. The root has depth
    // 1, and canvases of equal depth keep their order.
    std::ranges::stable_sort(canvases, {}, &std::pair<int, Canvas*>::first);
    for (const auto& [depth, canvas] : canvases)
        if (canvas->running())
            canvas->fit();
}

} // namespace

void settleLayouts() {
    guarded("layout", [] {
        // The cheap version test comes first; the digests are recomputed only when it finds no
        // change.
        if (layoutVersion() == settledVersion && !readsChanged()) {
            fitAllCanvases();
            return;
        }
        reads->clear();
        readOnce->clear();
        noting = true;
        try {
            settle(treeRoot(), false);
        } catch (...) {
            // Noting must end on this path too, or later size queries outside a settling would add
            // to the record.
            noting = false;
            throw;
        }
        noting = false;
        // Read after the passes, so that a version raised by the settling's own changes does not
        // cause another settling in the next frame.
        settledVersion = layoutVersion();
    });
}

void layoutNow(Node& node) {
    // Runs without switching noting on and leaves settledVersion alone, so the next settleLayouts
    // still decides for itself whether to settle.
    settle(node, true);
}

// The minimum is applied last and wins over a smaller preferred size. A node measured at 80 by 20,
// whose element has minSize (100, -1) and no preferred size, gives 100 by 20.
Vec2 preferredSizeOf(const Node& node) {
    Vec2 size = measured(node);
    if (const auto* element = elementOf(node))
        for (const int axis : {0, 1})
            size[axis] = std::max(element->preferredSize[axis] >= 0 ? element->preferredSize[axis] : size[axis],
                                  element->minSize[axis]);
    return size;
}

// Asks for the element of each child, ignored ones included, so that clearing ignoreLayout later
// is noticed.
std::vector<Node*> Layout::items() const {
    auto items = node().children();
    std::erase_if(items, [](const Node* child) {
        const auto* element = elementOf(*child);
        return !child->activeSelf() || (element && element->ignoreLayout);
    });
    return items;
}

// The far corner of the unconstrained arrangement, plus padding. A row of 50 by 20 and 30 by 40
// with spacing 10 reaches 90 by 40; without children the padding alone remains.
Vec2 Layout::preferredSize() const {
    noteRead(*this);
    Vec2 extent{0, 0};
    for (const Slot& slot : arrange(items(), std::nullopt))
        extent = glm::max(extent, slot.corner + slot.size);
    return extent + padding.total();
}

bool Layout::apply(bool force) {
    noteRead(*this);
    auto children = items();
    auto slots = arrange(children, node().size() - padding.total());
    // The arrangement starts at the padded corner; from here on the slots count from the node's
    // own corner.
    for (Slot& slot : slots)
        slot.corner += Vec2(padding.left, padding.top);
    const auto same = [](const Slot& a, const Slot& b) { return near(a.corner, b.corner) && near(a.size, b.size); };
    // Compares with the slots placed last, not with where the children are now. That is why an
    // animated child is left alone until its slot changes or the call is forced.
    if (!force && children == placedItems && std::ranges::equal(slots, placed, same))
        return false;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto& [corner, size] = slots[i];
        const Vec2 pivot = children[i]->pivot;
        // Slots run down from the top, while node positions run up and refer to the pivot. A slot
        // at (10, 20) of size 100 by 40 with a central pivot is placed at (60, -40).
        children[i]->place(anchor::kTopLeft, {corner.x + size.x * pivot.x, -corner.y - size.y * (1 - pivot.y)}, size);
    }
    placed = std::move(slots);
    placedItems = std::move(children);
    return true;
}

// Adds up the wanted lengths, then shares out what the area has to spare or lacks. Controlled
// widths 100, 50 and 50 with spacing 10 need 220. In 300, if the first alone is flexible, it takes
// the spare 80 and becomes 180. In 200 with no minimum sizes, each gives up a tenth: 90, 45 and
// 45.
std::vector<Layout::Slot> LineLayout::arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const {
    const int along = axis == Axis::Horizontal ? 0 : 1;
    const int across = 1 - along;
    const bool control[] = {controlWidth, controlHeight};
    const bool expand[] = {expandWidth, expandHeight};

    struct Item {
        Vec2 size, flexible;
        float shrinkable;
    };
    std::vector<Item> wanted;
    // The count becomes a float before the subtraction, so an empty list gives -1 and does not
    // wrap around.
    float length = spacing * (static_cast<float>(items.size()) - 1);
    float flexible = 0;
    float shrinkable = 0;
    for (const Node* item : items) {
        const auto* element = elementOf(*item);
        Item want{item->size(), {0, 0}, 0};
        for (const int a : {0, 1}) {
            if (control[a])
                want.size[a] = preferredSizeOf(*item)[a];
            want.flexible[a] = std::max(control[a] && element ? element->flexible[a] : 0, expand[a] ? 1.0f : 0.0f);
        }
        // A child can give up what it has above its minimum, and a negative minimum counts as
        // zero. Children whose length is not controlled never shrink.
        if (control[along])
            want.shrinkable = want.size[along] - std::max(element ? element->minSize[along] : 0, 0.0f);
        length += want.size[along];
        flexible += want.flexible[along];
        shrinkable += want.shrinkable;
        wanted.push_back(want);
    }

    const float spare = area ? (*area)[along] - length : 0;
    const float growth = spare > 0 && flexible > 0 ? spare / flexible : 0;
    const float shrinkage = spare < 0 && shrinkable > 0 ? std::min(-spare / shrinkable, 1.0f) : 0;
    // What growth and shrinkage could not absorb shifts the whole line by the alignment. With 80
    // spare, nothing flexible and central alignment, it starts at 40; an overflow of 50 starts it
    // at -25.
    float cursor = (spare - growth * flexible + shrinkage * shrinkable) * gravity()[along];
    std::vector<Slot> slots;
    for (const Item& want : wanted) {
        Slot slot{{0, 0}, want.size};
        const float room = want.size[along] + growth * want.flexible[along] - shrinkage * want.shrinkable;
        if (control[along])
            slot.size[along] = room;
        // A child that expands without being controlled keeps its size and is aligned within its
        // larger room.
        slot.corner[along] = cursor + (room - slot.size[along]) * gravity()[along];
        cursor += room + spacing;
        if (area) {
            const float breadth = (*area)[across];
            // Across the line, a flexible child fills the area; another keeps its size up to that
            // breadth.
            if (control[across])
                slot.size[across] = want.flexible[across] > 0 ? breadth : std::min(slot.size[across], breadth);
            slot.corner[across] = (breadth - slot.size[across]) * gravity()[across];
        }
        slots.push_back(slot);
    }
    return slots;
}

std::uint64_t LineLayout::settingsDigest() const {
    return (Digest() << axis << spacing << controlWidth << controlHeight << expandWidth << expandHeight).value();
}

std::uint64_t GridLayout::settingsDigest() const {
    return (Digest() << cellSize << spacing << fixedColumns << fixedRows << startAxis).value();
}

std::uint64_t FlowLayout::settingsDigest() const {
    return (Digest() << spacing).value();
}

std::vector<Layout::Slot> GridLayout::arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const {
    const int count = static_cast<int>(items.size());
    // Must come before the clamp below, whose upper bound has to be at least 1.
    if (count == 0)
        return {};
    // Division rounded up: 7 items by 3 make 3 lines.
    const auto dividedUp = [count](int by) { return (count + by - 1) / by; };
    const Vec2 step = cellSize + spacing;
    int columns = fixedColumns;
    if (columns <= 0 && fixedRows > 0)
        columns = dividedUp(fixedRows);
    else if (columns <= 0)
        columns = static_cast<int>((node().size().x - padding.total().x + spacing.x + kSlack) / std::max(step.x, 1.0f));
    columns = std::clamp(columns, 1, count);
    const int rows = dividedUp(columns);
    const Vec2 origin = area ? (*area - (step * Vec2(columns, rows) - spacing)) * gravity() : Vec2(0);
    std::vector<Slot> slots;
    for (int i = 0; i < count; ++i) {
        // With 7 items in 3 columns and 3 rows, item 5 goes to column 2, row 1 when filling by
        // rows, and to column 1, row 2 when filling by columns.
        const Vec2 cell = startAxis == Axis::Horizontal ? Vec2(i % columns, i / columns) : Vec2(i / rows, i % rows);
        slots.push_back({origin + cell * step, cellSize});
    }
    return slots;
}

std::vector<Layout::Slot> FlowLayout::arrange(const std::vector<Node*>& items, std::optional<Vec2> area) const {
    // Wraps at the node's present width even without an area, so the preferred height follows from
    // the current width.
    const float width = node().size().x - padding.total().x;
    std::vector<Slot> slots;
    std::size_t rowStart = 0;
    Vec2 row{0, 0};
    float top = 0;
    // Alignment within a row needs its final width and height, so slots get their offsets only
    // when the row closes.
    const auto closeRow = [&] {
        for (; rowStart < slots.size(); ++rowStart) {
            Slot& slot = slots[rowStart];
            slot.corner += Vec2(area ? (width - row.x) * gravity().x : 0, top + (row.y - slot.size.y) * gravity().y);
        }
        top += row.y + spacing.y;
        row = {0, 0};
    };
    for (const Node* item : items) {
        const Vec2 size = preferredSizeOf(*item);
        // In a width of 200 with spacing 10, items of 90 and 90 reach 190, and a third of 60 would
        // reach 260, so it wraps. The first test lets an item that is too wide stand in a row of
        // its own.
        if (rowStart < slots.size() && row.x + spacing.x + size.x > width + kSlack)
            closeRow();
        const float left = rowStart < slots.size() ? row.x + spacing.x : 0;
        slots.push_back({{left, 0}, size});
        row = {left + size.x, std::max(row.y, size.y)};
    }
    closeRow();
    if (area)
        for (Slot& slot : slots)
            slot.corner.y += (area->y - (top - spacing.y)) * gravity().y;
    return slots;
}

bool SizeFitter::apply() {
    noteRead(*this);
    const Vec2 now = node().size();
    const Vec2 preferred = preferredSizeOf(node());
    const Vec2 size(fitWidth ? preferred.x : now.x, fitHeight ? preferred.y : now.y);
    // Without this tolerance, rounding could report a change in pass after pass.
    if (near(size, now))
        return false;
    node().setSize(size);
    return true;
}

} // namespace engine
