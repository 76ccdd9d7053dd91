/*
 * Builds the frame's list of textured triangles in window pixels and works out which pixels differ
 * between two such lists. build walks the visible nodes and hands their graphics to add, which
 * either replays the triangles kept from an earlier paint or runs the graphic's paint with a
 * Painter. Shapes pass through quad or polygon, which place and colour them, then emit, which
 * clips, and append, which writes vertices, indices and batches. The order of the indices is the
 * order of drawing. Several functions reuse static buffers, so they must not run on two threads at
 * once.
 */
#include "engine/draw/Painter.h"

#include "engine/base/Log.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Visible.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace engine {
namespace {

// Half of one step of an 8-bit channel: pixelOf turns an alpha below it into 0.
constexpr float kInvisible = 0.5f / 255;
constexpr int kLargestRaster = 4096;

using PaintCorner = Painter::Corner;

/// The part of a convex shape on one side of a horizontal or vertical line.
std::vector<PaintCorner> cut(const std::vector<PaintCorner>& shape, int axis, float edge, float side) {
    // A side of 1 keeps what lies at or above the edge's coordinate, -1 what lies at or below it,
    // since depth is positive on the side kept.
    std::vector<PaintCorner> kept;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const PaintCorner& a = shape[i];
        const PaintCorner& b = shape[(i + 1) % shape.size()];
        const float depthA = (a.position[axis] - edge) * side;
        const float depthB = (b.position[axis] - edge) * side;
        if (depthA >= 0)
            kept.push_back(a);
        // Strictly opposite signs mean a real crossing; a corner right on the edge has depth 0 and
        // is not listed a second time. Depths 3 and -1 give t = 0.75.
        if (depthA * depthB < 0) {
            const float t = depthA / (depthA - depthB);
            kept.push_back({mix(a.position, b.position, t), mix(a.texel, b.texel, t), mix(a.color, b.color, t)});
        }
    }
    return kept;
}

/// Inlined where each vertex is listed, which a frame does thousands of times.
[[gnu::always_inline]] inline Pixel pixelOf(Color color) {
    const auto byte = [](float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255 + 0.5f); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Vec2 rounded(Vec2 v) {
    // Just off the half, where layouts often land and rounding errors would tip the result either way.
    return {std::floor(v.x + 0.51f), std::floor(v.y + 0.51f)};
}

} // namespace

Pixel Pixel::of(Color color) {
    return pixelOf(color);
}

void DrawList::build() {
    static std::vector<VisibleNode> visible;
    // What every graphic's triangles depend on besides its own key: a change of it repaints them all.
    static PaintKey basis;
    // Shared by every DrawList, so triangles kept while one list was built can be replayed into
    // another.
    static std::uint64_t epoch = 0;
    recording = nullptr;
    size = screen::size();
    vertices.clear();
    indices.clear();
    batches.clear();
    spans.clear();
    Atlas::current().beginFrame();
    const float pixelsPerUnit = size.y / screen::view().height();
    // World y points up and window y down, hence the negated second axis; a window 1080 pixels
    // high over a view of 10 units gives 108 pixels per unit.
    const Transform worldToPixels{{pixelsPerUnit, 0}, {0, -pixelsPerUnit}, screen::toPixels({0, 0})};
    static PaintKey now;
    now.clear();
    now.add(size);
    now.add(screen::canvasSize());
    now.add(worldToPixels);
    // Kept runs point at atlas pages, so a new generation has to start a new epoch before they
    // could be replayed.
    now.add(Atlas::current().generation());
    if (!(now == basis)) {
        basis.keep(now);
        ++epoch;
    }
    listVisible(visible);
    for (const VisibleNode& entry : visible) {
        if (entry.alpha < kInvisible || entry.world.flat())
            continue;
        for (const auto& component : entry.node->components()) {
            if (component->role() != Component::Role::Graphic || !component->running())
                continue;
            auto& graphic = static_cast<Graphic&>(*component);
            if (graphic.color.a * graphic.tint.a < kInvisible)
                continue;
            add(graphic, entry, worldToPixels, epoch);
        }
    }
}

// Lists one graphic, from its kept triangles when key and epoch both match, otherwise by painting
// it. A graphic that gives no key is painted in each build and keeps nothing.
void DrawList::add(Graphic& graphic, const VisibleNode& entry, const Transform& worldToPixels, std::uint64_t epoch) {
    static PaintKey key;
    key.clear();
    const bool keyed = graphic.addPaintKey(key);
    // The key has to hold whatever the Painter reads from the node and the graphic; an input left
    // out both here and in build's basis would go on showing old triangles after it changed.
    if (keyed) {
        key.add(entry.world);
        key.add(entry.rect);
        key.add(entry.clip);
        key.add(entry.alpha);
        key.add(graphic.color);
        key.add(graphic.tint);
        key.add(graphic.gradient);
        key.add(graphic.blend);
    }
    auto& listed = graphic.listed;
    if (keyed && listed && listed->reusable && listed->epoch == epoch && listed->key == key) {
        replay(*listed);
        return;
    }
    const std::size_t firstVertex = vertices.size();
    const std::size_t firstIndex = indices.size();
    if (keyed) {
        if (!listed)
            listed = std::make_unique<Graphic::Listed>();
        listed->runs.clear();
        listed->reusable = false;
        recording = listed.get();
    } else {
        listed.reset();
    }
    // A paint that leaves this set is not replayed, so the graphic is painted again by the next
    // build that lists it.
    graphic.settling = false;
    paintedBounds = {Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    Painter painter(*this, entry, graphic, worldToPixels);
    bool painted = false;
    // The flag is set after paint returns, so a paint that throws leaves it false; triangles it
    // had listed by then stay in this list but are not replayed.
    guarded("drawing", [&] {
        graphic.paint(painter);
        painted = true;
    });
    // Left set, it would make the next unkeyed graphic's append add its runs to this record.
    recording = nullptr;
    noteSpan(firstIndex, firstVertex, paintedBounds);
    if (!keyed)
        return;
    listed->bounds = paintedBounds;
    listed->key.keep(key);
    listed->epoch = epoch;
    listed->reusable = painted && !graphic.settling;
    listed->vertices.assign(vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), vertices.end());
    listed->indices.clear();
    // Stored relative to the graphic's first vertex: index 102 with the first vertex at 100 is
    // kept as 2, and replay adds the new base.
    for (std::size_t i = firstIndex; i < indices.size(); ++i)
        listed->indices.push_back(indices[i] - static_cast<int>(firstVertex));
}

void DrawList::noteSpan(std::size_t firstIndex, std::size_t firstVertex, const Rect& bounds) {
    if (indices.size() > firstIndex)
        spans.push_back({firstIndex / 3, indices.size() / 3, firstVertex, vertices.size(), bounds});
}

void DrawList::replay(const Graphic::Listed& listed) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), listed.vertices.begin(), listed.vertices.end());
    const std::size_t first = indices.size();
    indices.insert(indices.end(), listed.indices.begin(), listed.indices.end());
    for (auto index = indices.begin() + static_cast<std::ptrdiff_t>(first); index != indices.end(); ++index)
        *index += base;
    Atlas& atlas = Atlas::current();
    int at = static_cast<int>(first);
    for (const Graphic::Listed::Run& run : listed.runs) {
        atlas.keep(*run.page);
        // The same rule as in append, so that a replayed graphic yields the same batches as a
        // painted one and the two lists compare equal.
        if (batches.empty() || batches.back().page != run.page->id || batches.back().blend != run.blend)
            batches.push_back({run.page->id, run.blend, at, 0});
        batches.back().count += run.count;
        at += run.count;
    }
    noteSpan(first, static_cast<std::size_t>(base), listed.bounds);
}

// Vertices are compared by their bytes, so 0.0 and -0.0 count as different. Spans are left out of
// the comparison.
bool DrawList::operator==(const DrawList& other) const {
    return size == other.size && batches == other.batches && indices == other.indices &&
           vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
}

namespace {

/// The page and blend of each triangle of a list, in order.
void triangleKinds(const DrawList& list, std::vector<std::pair<int, Blend>>& kinds) {
    // Batches are unrolled to one entry per triangle, as equal triangles may sit in different
    // batches in two lists: a batch of 6 indices gives two entries.
    kinds.clear();
    for (const DrawList::Batch& batch : list.batches)
        kinds.insert(kinds.end(), static_cast<std::size_t>(batch.count / 3), {batch.page, batch.blend});
}

bool sameTriangle(const DrawList& a, const std::vector<std::pair<int, Blend>>& kindsA, std::size_t at,
                  const DrawList& b, const std::vector<std::pair<int, Blend>>& kindsB, std::size_t bt) {
    if (kindsA[at] != kindsB[bt])
        return false;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const auto& va = a.vertices[static_cast<std::size_t>(a.indices[3 * at + corner])];
        const auto& vb = b.vertices[static_cast<std::size_t>(b.indices[3 * bt + corner])];
        if (std::memcmp(&va, &vb, sizeof(DrawList::Vertex)) != 0)
            return false;
    }
    return true;
}

/// Whether two graphics' triangles are the same, one for one, as sameTriangle tells: the same kinds, and corners the
/// same apart from where in their lists the two graphics' vertices begin.
bool sameSpan(const DrawList& a, const std::vector<std::pair<int, Blend>>& kindsA, const DrawList::Span& spanA,
              const DrawList& b, const std::vector<std::pair<int, Blend>>& kindsB, const DrawList::Span& spanB) {
    const std::size_t triangles = spanA.endTriangle - spanA.firstTriangle;
    const std::size_t corners = spanA.endVertex - spanA.firstVertex;
    if (spanB.endTriangle - spanB.firstTriangle != triangles || spanB.endVertex - spanB.firstVertex != corners ||
        spanA.endTriangle > kindsA.size() || spanB.endTriangle > kindsB.size())
        return false;
    if (!std::equal(kindsA.begin() + static_cast<std::ptrdiff_t>(spanA.firstTriangle),
                    kindsA.begin() + static_cast<std::ptrdiff_t>(spanA.endTriangle),
                    kindsB.begin() + static_cast<std::ptrdiff_t>(spanB.firstTriangle)))
        return false;
    const int* indexA = a.indices.data() + 3 * spanA.firstTriangle;
    const int* indexB = b.indices.data() + 3 * spanB.firstTriangle;
    const auto offsetA = static_cast<int>(spanA.firstVertex), offsetB = static_cast<int>(spanB.firstVertex);
    for (std::size_t i = 0; i < 3 * triangles; ++i)
        if (indexA[i] - offsetA != indexB[i] - offsetB)
            return false;
    return std::memcmp(a.vertices.data() + spanA.firstVertex, b.vertices.data() + spanB.firstVertex,
                       corners * sizeof(DrawList::Vertex)) == 0;
}

void growByTriangles(Rect& area, const DrawList& list, std::size_t firstTriangle, std::size_t endTriangle) {
    for (std::size_t i = 3 * firstTriangle; i < 3 * endTriangle; ++i) {
        const auto& vertex = list.vertices[static_cast<std::size_t>(list.indices[i])];
        area = {glm::min(area.min, Vec2(vertex.x, vertex.y)), glm::max(area.max, Vec2(vertex.x, vertex.y))};
    }
}

/// The same as growing by each triangle in turn: a graphic that lies wholly in the range adds its box.
void growBy(Rect& area, const DrawList& list, std::size_t firstTriangle, std::size_t endTriangle) {
    std::size_t at = firstTriangle;
    // Spans are in the order of their triangles, so this finds the first that ends past the start:
    // with spans 0 to 4 and 4 to 10, a start at 4 gives the second.
    auto span = std::ranges::upper_bound(list.spans, firstTriangle, {}, &DrawList::Span::endTriangle);
    for (; span != list.spans.end() && at < endTriangle; ++span) {
        if (span->firstTriangle > at)
            growByTriangles(area, list, at, std::min(span->firstTriangle, endTriangle));
        at = std::max(at, span->firstTriangle);
        const std::size_t to = std::min(span->endTriangle, endTriangle);
        if (at >= to)
            continue;
        // A span cut by the range cannot lend its box, which would take in triangles outside the
        // range.
        if (at == span->firstTriangle && to == span->endTriangle)
            area = {glm::min(area.min, span->bounds.min), glm::max(area.max, span->bounds.max)};
        else
            growByTriangles(area, list, at, to);
        at = to;
    }
    if (at < endTriangle)
        growByTriangles(area, list, at, endTriangle);
}

} // namespace

// Compares in two ways: when indices or batches differ, equal triangles at both ends are trimmed
// off; when just vertices differ, an index means the same corner in both lists and vertices are
// compared in place.
Rect DrawList::changedArea(const DrawList& before) const {
    const Rect whole{{0, 0}, size};
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    if (size != before.size)
        return whole;
    if (batches != before.batches || indices != before.indices || vertices.size() != before.vertices.size()) {
        // Shapes came or went, as a picture fading in from nothing: the triangles that both lists begin and end with
        // draw the same pixels in the same order, so only those between them can change any.
        static std::vector<std::pair<int, Blend>> kindsNow, kindsBefore;
        triangleKinds(*this, kindsNow);
        triangleKinds(before, kindsBefore);
        const std::size_t now = kindsNow.size(), then = kindsBefore.size();
        if (now * 3 > indices.size() || then * 3 > before.indices.size())
            return whole;
        // Graphics that are the same in both are passed over whole, and the triangles from the first that is not, one
        // at a time.
        std::size_t first = 0;
        for (std::size_t i = 0; i < spans.size() && i < before.spans.size(); ++i) {
            const Span &span = spans[i], &was = before.spans[i];
            if (span.firstTriangle != first || was.firstTriangle != first ||
                !sameSpan(*this, kindsNow, span, before, kindsBefore, was))
                break;
            first = span.endTriangle;
        }
        while (first < now && first < then && sameTriangle(*this, kindsNow, first, before, kindsBefore, first))
            ++first;
        // Counts equal triangles back from the ends. It stops where the equal start ended, so no
        // triangle is counted twice: from A B to A A B, first is 1 and last is 1, leaving the one
        // new A.
        std::size_t last = 0;
        for (auto span = spans.rbegin(), was = before.spans.rbegin();
             span != spans.rend() && was != before.spans.rend(); ++span, ++was) {
            const std::size_t count = span->endTriangle - span->firstTriangle;
            if (span->endTriangle != now - last || was->endTriangle != then - last || last + count > now - first ||
                last + count > then - first || !sameSpan(*this, kindsNow, *span, before, kindsBefore, *was))
                break;
            last += count;
        }
        while (last < now - first && last < then - first &&
               sameTriangle(*this, kindsNow, now - 1 - last, before, kindsBefore, then - 1 - last))
            ++last;
        // Both middles count: the new one for what is drawn there now, the old one for what it
        // leaves uncovered.
        growBy(area, *this, first, now - last);
        growBy(area, before, first, then - last);
    } else {
        // Most of a list is as it was: runs of vertices that are the same are passed over a block at a time.
        constexpr std::size_t kBlock = 32;
        static std::vector<std::uint8_t> moved;
        moved.assign(vertices.size(), 0);
        for (std::size_t first = 0; first < vertices.size(); first += kBlock) {
            const std::size_t count = std::min(kBlock, vertices.size() - first);
            if (std::memcmp(&vertices[first], &before.vertices[first], count * sizeof(Vertex)) == 0)
                continue;
            for (std::size_t i = first; i < first + count; ++i)
                moved[i] = std::memcmp(&vertices[i], &before.vertices[i], sizeof(Vertex)) != 0;
        }
        // One moved corner changes the whole triangle, so its three corners count, at their old
        // and new places.
        for (std::size_t first = 0; first + 2 < indices.size(); first += 3) {
            const std::span triangle(indices.data() + first, 3);
            if (!(moved[static_cast<std::size_t>(triangle[0])] | moved[static_cast<std::size_t>(triangle[1])] |
                  moved[static_cast<std::size_t>(triangle[2])]))
                continue;
            for (const int index : triangle) {
                for (const DrawList* list : {this, &before}) {
                    const Vertex& vertex = list->vertices[static_cast<std::size_t>(index)];
                    area = {glm::min(area.min, Vec2(vertex.x, vertex.y)), glm::max(area.max, Vec2(vertex.x, vertex.y))};
                }
            }
        }
    }
    if (area.min.x > area.max.x)
        return {};
    // Filtering reaches a pixel past a shape's edge.
    return Rect{glm::floor(area.min) - 1.0f, glm::ceil(area.max) + 1.0f}.intersection(whole);
}

Painter::Painter(DrawList& list, const VisibleNode& entry, const Graphic& graphic, const Transform& worldToPixels)
    : list(list), graphic(graphic), toPixels(worldToPixels * entry.world),
      nodeRect(entry.rect), clip{{0, 0}, list.size}, groupAlpha(entry.alpha),
      baseColor(graphic.color * graphic.tint * kWhite.withAlpha(entry.alpha)) {
    if (entry.clip) {
        // The mask is in world units, so the node's own transform takes no part. Rounding it puts
        // the clip on whole pixels, as quad does with upright edges.
        const Rect mask = worldToPixels.apply(*entry.clip);
        clip = clip.intersection({rounded(mask.min), rounded(mask.max)});
    }
}

float Painter::naturalScale() {
    return screen::size().y / screen::canvasSize().y;
}

void Painter::ignoreGraphicColor() {
    baseColor = graphic.tint * kWhite.withAlpha(groupAlpha * graphic.color.a);
}

Atlas::Region Painter::rasterised(const Sprite& sprite, Vec2 pixels) {
    if (!sprite)
        return Atlas::current().white();
    const Vec2 size = glm::clamp(rounded(pixels), Vec2(1), Vec2(kLargestRaster));
    return Atlas::current().find(sprite.art(), static_cast<int>(size.x), static_cast<int>(size.y));
}

// Must round and clamp exactly as rasterised does, or the size begun here is not the one asked for
// later.
void Painter::drawAhead(const Sprite& sprite, Vec2 pixels) {
    const Vec2 size = glm::clamp(rounded(pixels), Vec2(1), Vec2(kLargestRaster));
    if (sprite && sprite.art()->drawAhead)
        sprite.art()->drawAhead(static_cast<int>(size.x), static_cast<int>(size.y));
}

void Painter::picture(const Rect& box, const Atlas::Region& region, Color color) {
    if (upright() || !region.page->shared) {
        quad(box, region, color, true);
        return;
    }
    // Box and texels grow by one texel on each side together, so the picture keeps its place and
    // scale: 100 pixels across 50 units give a texel of 0.5, and the box becomes 51 units wide for
    // 102 pixels.
    const Vec2 texel = box.size() / region.pixels.size();
    quad({box.min - texel, box.max + texel}, {region.page, region.pixels.grown(1)}, color, false);
}

void Painter::patch(const Rect& box, const Atlas::Region& region, Color color) {
    quad(box, region, color, false);
}

void Painter::quad(const Rect& box, const Atlas::Region& region, Color color, bool keepSize) {
    if (box.empty())
        return;
    const Rect& texels = region.pixels;
    // Starts at the top left and goes clockwise; y points up in the box and down in the texels, so
    // the box's top takes the texels' smallest y.
    std::array<PaintCorner, 4> corners{{{{box.min.x, box.max.y}, texels.min, color},
                                        {box.max, {texels.max.x, texels.min.y}, color},
                                        {{box.max.x, box.min.y}, texels.max, color},
                                        {box.min, {texels.min.x, texels.max.y}, color}}};
    if (!upright()) {
        // SDL's software renderer takes any square-cornered pair of triangles for an unturned picture, so a quarter
        // turn is drawn as four triangles around the middle.
        if (std::abs(toPixels.x.x) > std::abs(toPixels.x.y) / 1000)
            polygon(*region.page, corners);
        else
            for (std::size_t i = 0; i < corners.size(); ++i)
                polygon(*region.page, std::array{PaintCorner{box.center(), texels.center(), color}, corners[i],
                                                 corners[(i + 1) % 4]});
        return;
    }
    const Vec2 from = toPixels.apply(corners[0].position);
    const Vec2 to = toPixels.apply(corners[2].position);
    const Vec2 misfit = glm::abs(to - from - texels.size());
    const bool exact = keepSize && misfit.x <= 1 && misfit.y <= 1;
    // An exact fit keeps the middle and the picture's own size: 10.3 to 110.7 for 100 texels
    // starts at 10.5, rounded to 11, and ends at 111, one texel to a pixel.
    const Vec2 first = rounded(exact ? (from + to - texels.size()) / 2.0f : from);
    const Vec2 last = exact ? first + texels.size() : rounded(to);
    const Vec2 places[] = {first, {last.x, first.y}, last, {first.x, last.y}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Shading comes before the move to pixels, since a gradient is measured in the node's
        // space.
        corners[i].color = shaded(corners[i]);
        corners[i].position = places[i];
    }
    emit(*region.page, corners);
}

Color Painter::shaded(const PaintCorner& corner) const {
    const Color color = corner.color * baseColor;
    // An empty rectangle gives the gradient nothing to run across and would divide by zero below.
    if (!graphic.gradient || nodeRect.empty())
        return color;
    const Vec2 direction = rotated({0, 1}, graphic.gradient->degrees);
    const float along = glm::dot((corner.position - nodeRect.center()) / nodeRect.size(), direction);
    // Dividing by the sum of the direction's parts lets the gradient just reach the far corners:
    // at 45 degrees the far corner has along = 0.707 and the sum is 1.414, so t = 1.
    const float t = 0.5f + along / (std::abs(direction.x) + std::abs(direction.y));
    return color * mix(graphic.gradient->from, graphic.gradient->to, std::clamp(t, 0.0f, 1.0f));
}

// Corners must go round a convex shape, as both the cutting and the fan in append rely on it.
// Colours are worked out from the positions in node space.
void Painter::polygon(const Atlas::Page& page, std::span<const PaintCorner> corners) {
    static std::vector<PaintCorner> inPixels;
    inPixels.clear();
    for (const PaintCorner& corner : corners)
        inPixels.push_back({toPixels.apply(corner.position), corner.texel, shaded(corner)});
    emit(page, inPixels);
}

// Needs at least one corner. Shapes of infinite extent or wholly outside the clip are dropped
// here.
void Painter::emit(const Atlas::Page& page, std::span<const PaintCorner> inPixels) {
    Rect bounds{inPixels.front().position, inPixels.front().position};
    for (const PaintCorner& corner : inPixels)
        bounds = {glm::min(bounds.min, corner.position), glm::max(bounds.max, corner.position)};
    if (!std::isfinite(bounds.width() + bounds.height()) || bounds.intersection(clip).empty())
        return;
    if (clip.contains(bounds.min) && clip.contains(bounds.max)) {
        append(page, inPixels, bounds);
        return;
    }
    std::vector<PaintCorner> shape(inPixels.begin(), inPixels.end());
    // Four cuts, by the clip's lower and upper limit on x, then on y. A cut adds at most one
    // corner to a convex shape, so a quad ends with eight at most.
    for (const int axis : {0, 1})
        shape = cut(cut(shape, axis, clip.min[axis], 1), axis, clip.max[axis], -1);
    if (shape.size() < 3)
        return;
    Rect kept{shape.front().position, shape.front().position};
    for (const PaintCorner& corner : shape)
        kept = {glm::min(kept.min, corner.position), glm::max(kept.max, corner.position)};
    append(page, shape, kept);
}

void Painter::append(const Atlas::Page& page, std::span<const PaintCorner> inPixels, const Rect& bounds) {
    // Joins the last batch when page and blend match. An earlier batch with the same pair is left
    // alone, since joining it would change the order of drawing.
    if (list.batches.empty() || list.batches.back().page != page.id || list.batches.back().blend != graphic.blend)
        list.batches.push_back({page.id, graphic.blend, static_cast<int>(list.indices.size()), 0});
    const int base = static_cast<int>(list.vertices.size());
    const auto corners = static_cast<int>(inPixels.size());
    const Vec2 pageSize(page.width, page.height);
    // Most shapes are of one colour: each corner's is converted only when it differs from the one before.
    Color last = inPixels.front().color;
    Pixel pixel = pixelOf(last);
    for (const PaintCorner& corner : inPixels) {
        if (!(corner.color == last))
            pixel = pixelOf(last = corner.color);
        list.vertices.push_back({corner.position.x, corner.position.y, pixel,
                                 std::clamp(corner.texel.x / pageSize.x, 0.0f, 1.0f),
                                 std::clamp(corner.texel.y / pageSize.y, 0.0f, 1.0f)});
    }
    // A fan from the first corner, which takes in every corner from three on.
    const int added = 3 * (corners - 2);
    if (corners >= 3)
        list.paintedBounds = {glm::min(list.paintedBounds.min, bounds.min),
                              glm::max(list.paintedBounds.max, bounds.max)};
    // Four corners from base 10 give 10, 11, 12 and 10, 12, 13.
    for (int i = 2; i < corners; ++i) {
        list.indices.push_back(base);
        list.indices.push_back(base + i - 1);
        list.indices.push_back(base + i);
    }
    list.batches.back().count += added;
    if (Graphic::Listed* listed = list.recording) {
        // The record has runs of its own, as the batch may have been begun by an earlier graphic
        // and count its triangles too.
        if (listed->runs.empty() || listed->runs.back().page != &page || listed->runs.back().blend != graphic.blend)
            listed->runs.push_back({&page, graphic.blend, 0});
        listed->runs.back().count += added;
    }
}

} // namespace engine
