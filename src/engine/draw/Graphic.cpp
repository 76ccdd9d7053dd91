/*
 * Turns pictures, triangle meshes, lines and covers with holes into drawing calls. A paint() works
 * out boxes in the node's space, has art rasterised into an atlas region, usually at a size that
 * steady() has settled, and hands the painter shapes that pair places with texels. Rectangles
 * count y upward and regions count it downward, so the mappings between them flip y. The drawAhead
 * functions repeat the size arithmetic of Image::paint, and the two must change together, or art
 * is prepared at a size that no frame asks for.
 */
#include "engine/draw/Graphic.h"

#include "engine/draw/Painter.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

using Corner = Painter::Corner;

/// The part of a region that lies under part of the box that it fills.
Atlas::Region partOf(const Atlas::Region& region, const Rect& box, const Rect& part) {
    const Vec2 scale = region.pixels.size() / box.size();
    // The distance from the top is what counts in the region. With a box of 100 by 50 over 200 by
    // 100 pixels starting at (10, 10), the part x 25..75, y 30..50 becomes the pixels (60, 10) to
    // (160, 50).
    const Vec2 topLeft = region.pixels.min + Vec2(part.min.x - box.min.x, box.max.y - part.max.y) * scale;
    return {region.page, {topLeft, topLeft + part.size() * scale}};
}

void paintPart(Painter& painter, const Atlas::Region& region, const Rect& box, const Rect& shown) {
    // The comparison is exact, so callers whose box may miss the shown area by a rounding error
    // grow that area a little first.
    if (const Rect part = box.intersection(shown); part == box)
        painter.picture(box, region);
    else if (!part.empty())
        painter.patch(part, partOf(region, box, part));
}

void paintSliced(Painter& painter, const Sprite& sprite, const Rect& shown, Vec2 pixelScale) {
    const Rect box = painter.rect();
    const Insets& borders = sprite.borders();
    // The lower bound avoids a division by zero where a sprite has borders along one axis only.
    const Vec2 room = box.size() / glm::max(borders.total(), Vec2(0.001f));
    // Borders that do not fit shrink in steps, so that a growing bar does not rasterise anew in every frame.
    const float shrink = std::min({room.x, room.y, 1.0f});
    // Rounded up, so the art is not coarser than the shrunken borders need: a shrink of 0.53 gives
    // 9/16.
    const auto region = Painter::rasterised(sprite, sprite.size() * pixelScale * std::ceil(shrink * 16) / 16.0f);
    const Rect& all = region.pixels;
    const Vec2 texels = all.size() / sprite.size();
    float xs[] = {box.min.x, box.min.x + borders.left * shrink, box.max.x - borders.right * shrink, box.max.x};
    // From the top down, to run alongside vs, which counts downward.
    float ys[] = {box.max.y, box.max.y - borders.top * shrink, box.min.y + borders.bottom * shrink, box.min.y};
    float us[] = {all.min.x, all.min.x + std::round(borders.left * texels.x),
                  all.max.x - std::round(borders.right * texels.x), all.max.x};
    float vs[] = {all.min.y, all.min.y + std::round(borders.top * texels.y),
                  all.max.y - std::round(borders.bottom * texels.y), all.max.y};
    // A turned box has slanting edges, which get their softness from one more texel around the
    // region. A partly filled one goes without, as its cut side lies inside the art.
    const bool smoothEdges = !painter.upright() && region.page->shared && shown == box;
    if (smoothEdges) {
        // One texel in the box's units. Places and texels move outward together, so the borders
        // keep their scale.
        const Vec2 texel = shrink / texels;
        xs[0] -= texel.x, xs[3] += texel.x, ys[0] += texel.y, ys[3] -= texel.y;
        us[0] -= 1, us[3] += 1, vs[0] -= 1, vs[3] += 1;
    }
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect cell{{xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}};
            const Vec2 texelMin(us[column], vs[row]);
            // At least one texel each way, since rounded borders can meet and leave the middle
            // without any.
            const Atlas::Region source{region.page,
                                       {texelMin, glm::max(Vec2(us[column + 1], vs[row + 1]), texelMin + 1.0f)}};
            // The widened cells reach beyond the shown area, and intersecting them would cut the
            // soft rim off again.
            if (const Rect part = smoothEdges ? cell : cell.intersection(shown); !part.empty())
                painter.patch(part, part == cell ? source : partOf(source, cell, part));
        }
    }
}

// Draws a fan of triangles around the centre, clockwise from the top. An amount of 0.3 ends at 108
// degrees and gives the triangles 0 to 45, 45 to 90 and 90 to 108.
void paintSector(Painter& painter, const Atlas::Region& region, const Rect& box, float amount) {
    const auto corner = [&](Vec2 unit) {
        return Corner{box.center() + unit * box.size() / 2.0f,
                      region.pixels.center() + Vec2(unit.x, -unit.y) * region.pixels.size() / 2.0f};
    };
    const auto onEdge = [&](float degrees) {
        const Vec2 direction = rotated({0, 1}, -degrees);
        // Dividing by the larger component pushes the direction out to the unit square: 45 degrees
        // gives (1, 1).
        return corner(direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    const float end = amount * 360;
    // Steps of 45 degrees stop at each corner of the square, so the straight side between two
    // stops runs along the box's edge and does not cut a corner off.
    for (float from = 0; from < end; from += 45)
        painter.polygon(*region.page, std::array{corner({0, 0}), onEdge(from), onEdge(std::min(from + 45, end))});
}

/// Opaque outside the circle: its quarters round off the corners of a hole.
Sprite holeCorners() {
    return Sprite::painted("hole corners", Vec2(100), [](Vec2 point, float pixel) {
        // Alpha is 0.5 on the circle and passes from 0 to 1 within one pixel across it, which
        // smooths the edge.
        return kWhite.withAlpha(0.5f + (glm::distance(point, Vec2(50)) - 50) / pixel);
    });
}

/// The sprite's size in that area, as the fit makes it.
Vec2 sizeIn(const Sprite& sprite, Image::Fit fit, const Rect& area) {
    const Vec2 size = area.size();
    if (!sprite || fit == Image::Fit::Stretch)
        return size;
    // For a sprite of 100 by 50 in an area of 200 by 200 the room is (2, 4): Contain gives 200 by
    // 100, Cover 400 by 200.
    const Vec2 room = size / sprite.size();
    return sprite.size() * (fit == Image::Fit::Tile      ? 1
                            : fit == Image::Fit::Contain ? std::min(room.x, room.y)
                                                         : std::max(room.x, room.y));
}

/// The part of a covering picture's box that shows, cut from the sprite, and the box of that part; an empty sprite
/// where none shows, and nothing where all of it does or the art cannot be cut.
std::optional<std::pair<Sprite, Rect>> coveringPart(const Sprite& sprite, const Rect& box, const Rect& shown) {
    // In steps, so that the part stays the same while the rectangle moves a little.
    constexpr float kSteps = 32;
    const Rect visible = box.intersection(shown);
    if (visible.empty())
        return std::pair(Sprite(), Rect());
    // The start is rounded down and the end up, so the piece holds all that is visible. In a box
    // 320 wide, a visible 35..205 becomes 3/32..21/32, which is 30..210.
    const Vec2 from = glm::floor((visible.min - box.min) / box.size() * kSteps) / kSteps;
    const Vec2 to = glm::ceil((visible.max - box.min) / box.size() * kSteps) / kSteps;
    const Rect fraction{glm::max(from, Vec2(0)), glm::min(to, Vec2(1))};
    if (fraction == Rect{{0, 0}, {1, 1}})
        return std::nullopt;
    Sprite piece = sprite.part(fraction);
    // Returning nothing sends the caller back to the whole picture, whereas the empty sprite above
    // tells it to draw none.
    if (!piece)
        return std::nullopt;
    return std::pair(std::move(piece), Rect{box.min + fraction.min * box.size(), box.min + fraction.max * box.size()});
}

} // namespace

Graphic::Graphic() = default;

// Defined here, as destroying the pointer to Listed needs the complete type, which the header only
// declares.
Graphic::~Graphic() = default;

// Counts calls, not time, so a painting should call it once. A new size resets the count, three
// more calls with the same size bring it to 3, and that fourth call is the first to return the new
// size.
Vec2 Graphic::steady(Vec2 wanted, Vec2 natural) {
    constexpr int kSettleFrames = 3;
    const Vec2 change = glm::abs(wanted - lastWanted);
    const bool same = change.x <= wanted.x / 2000 && change.y <= wanted.y / 2000;
    steadyFrames = same ? std::min(steadyFrames + 1, kSettleFrames) : 0;
    // Kept as it was for a tolerated change, so that a slow drift adds up against the same value
    // until it counts as a change.
    if (!same)
        lastWanted = wanted;
    if (steadyFrames == kSettleFrames)
        lastSteady = lastWanted;
    else if (lastSteady == Vec2(0))
        lastSteady = natural;
    // Raised here but not cleared, so the mark outlasts this call.
    settling = settling || steadyFrames < kSettleFrames;
    return lastSteady;
}

Image::Image(Sprite sprite, Color color) : sprite(std::move(sprite)) {
    // A base class's field cannot stand in the initialiser list, and the parameter hides it.
    this->color = color;
}

void Image::paint(Painter& painter) {
    const Rect area = painter.rect();
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (area.empty() || amount == 0)
        return;
    Rect shown = area;
    if (const int axis = fill == Fill::Horizontal ? 0 : 1; fill != Fill::Radial)
        shown.max[axis] = mix(area.min[axis], area.max[axis], amount);
    // A full circle is the whole picture, so it takes the ordinary paths below, slicing included.
    const bool sector = fill == Fill::Radial && amount < 1;
    const Vec2 natural(Painter::naturalScale());
    if (!sprite && !sector) {
        painter.patch(shown, Atlas::current().white());
        return;
    }
    if (sprite.borders().total() != Vec2(0) && !sector) {
        paintSliced(painter, sprite, shown, steady(painter.pixelScale(), natural));
        return;
    }
    const Vec2 size = sizeIn(sprite, fit, area);
    // Where Cover makes the size larger than the area, the difference is negative and the box
    // overhangs: 400 in 200, aligned at 0.5, starts 100 before the area.
    const Vec2 corner = area.min + (area.size() - size) * alignment;
    // A false result comes before paintCovering has called steady(), so the call below is still
    // the only one in this painting.
    if (fit == Fit::Cover && !sector && paintCovering(painter, {corner, corner + size}, shown))
        return;
    const auto region = Painter::rasterised(sprite, steady(size * painter.pixelScale(), size * natural));
    if (sector) {
        paintSector(painter, region, {corner, corner + size}, amount);
    } else if (fit == Fit::Tile) {
        // Tiles start at the bottom left whatever the alignment, and paintPart cuts those that
        // cross the shown area's edge.
        for (float y = area.min.y; y < shown.max.y; y += size.y)
            for (float x = area.min.x; x < shown.max.x; x += size.x)
                paintPart(painter, region, {{x, y}, Vec2(x, y) + size}, shown);
    } else {
        // The margin absorbs rounding in corner + size, which could otherwise make a whole picture
        // count as a cut one.
        paintPart(painter, region, {corner, corner + size}, shown.grown(0.01f));
    }
}

bool Image::addPaintKey(PaintKey& key) const {
    key.add(sprite);
    key.add(fit);
    key.add(alignment);
    key.add(fill);
    key.add(fillAmount);
    return true;
}

bool Image::paintCovering(Painter& painter, const Rect& box, const Rect& shown) {
    const auto part = coveringPart(sprite, box, shown);
    if (!part)
        return false;
    const auto& [piece, pieceBox] = *part;
    // Nothing is visible, which counts as done: false would have the whole picture rasterised.
    if (!piece)
        return true;
    const Vec2 size = pieceBox.size();
    const auto region = Painter::rasterised(piece, steady(size * painter.pixelScale(), size * Painter::naturalScale()));
    paintPart(painter, region, pieceBox, shown.grown(0.01f));
    return true;
}

namespace {

/// The area shown of an image filled whole, as painting works it out, to the last bit: a size a pixel off would be
/// drawn for nothing.
Rect filledWhole(const Rect& area, Image::Fill fill) {
    Rect shown = area;
    if (const int axis = fill == Image::Fill::Horizontal ? 0 : 1; fill != Image::Fill::Radial)
        shown.max[axis] = mix(area.min[axis], area.max[axis], 1.0f);
    return shown;
}

void drawShownAhead(const Sprite& sprite, Image::Fit fit, Vec2 alignment, const Rect& area, const Rect& shown) {
    // As the first frame that paints it asks for it, before its magnification has had frames to settle.
    if (!sprite || area.empty() || fit == Image::Fit::Tile || sprite.borders().total() != Vec2(0))
        return;
    // The same box as in Image::paint. The natural scale is used because steady() hands it out
    // until a first size has settled.
    const Vec2 size = sizeIn(sprite, fit, area);
    const Vec2 corner = area.min + (area.size() - size) * alignment;
    const auto part = fit == Image::Fit::Cover ? coveringPart(sprite, {corner, corner + size}, shown) : std::nullopt;
    if (part && !part->first)
        return;
    Painter::drawAhead(part ? part->first : sprite, (part ? part->second.size() : size) * Painter::naturalScale());
}

} // namespace

void drawAhead(const Image& image) {
    const Rect area = image.node().rect();
    // Painting clamps the amount, so 1 and above are whole. A partly filled image is left to its
    // first frame.
    if (image.fillAmount >= 1)
        drawShownAhead(image.sprite, image.fit, image.alignment, area, filledWhole(area, image.fill));
}

void drawAhead(const Sprite& sprite, Image::Fit fit, Vec2 alignment, const Rect& area) {
    drawShownAhead(sprite, fit, alignment, area, filledWhole(area, Image::Fill::Horizontal));
}

void Mesh::paint(Painter& painter) {
    const auto white = Atlas::current().white();
    const auto corner = [&](std::size_t i) {
        // An index out of range throws, and so does a negative one, which turns into a huge
        // unsigned number.
        const Point& point = points.at(static_cast<std::size_t>(indices[i]));
        return Corner{point.position, white.pixels.center(), point.color};
    };
    // One or two indices left over at the end are ignored.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        painter.polygon(*white.page, std::array{corner(i), corner(i + 1), corner(i + 2)});
}

bool Mesh::addPaintKey(PaintKey& key) const {
    key.add(points);
    key.add(indices);
    return true;
}

void LineStrip::paint(Painter& painter) {
    if (points.empty() || width <= 0)
        return;
    // The segments take their cross-section from the middle of the joints' disc, padding included, for soft edges.
    const auto disc = Painter::rasterised(Sprite::circle(),
                                          steady(width * painter.pixelScale(), Vec2(width * Painter::naturalScale())));
    const Rect texels = disc.pixels.grown(1);
    const Vec2 top(texels.center().x, texels.min.y);
    const Vec2 bottom(texels.center().x, texels.max.y);
    // Widened in proportion to the padding: a width of 10 over a disc 20 texels high takes 22
    // texels, so the reach is 5.5 instead of 5.
    const float reach = width / 2 * texels.height() / disc.pixels.height();
    for (std::size_t i = 0; i < points.size(); ++i) {
        painter.picture(Rect::around(points[i], Vec2(width)), disc);
        // Two equal points have no direction, and normalising a zero vector would give no usable
        // numbers.
        if (i == 0 || points[i] == points[i - 1])
            continue;
        const Vec2 along = glm::normalize(points[i] - points[i - 1]);
        const Vec2 side = Vec2(-along.y, along.x) * reach;
        // The extra corner keeps the software renderer from taking an upright segment for a plain picture.
        painter.polygon(*disc.page, std::array{Corner{points[i - 1], texels.center()},
                                               Corner{points[i - 1] + side, top}, Corner{points[i] + side, top},
                                               Corner{points[i] - side, bottom}, Corner{points[i - 1] - side, bottom}});
    }
}

bool LineStrip::addPaintKey(PaintKey& key) const {
    key.add(points);
    key.add(width);
    return true;
}

std::vector<Rect> CutOut::holeRects() const {
    const Transform toLocal = node().worldTransform().inverse();
    std::vector<Rect> rects;
    // The margin is added after the conversion, so it is measured in this node's units, not the
    // hole's.
    for (const Node* hole : holes)
        if (hole && hole->activeInTree())
            rects.push_back(toLocal.apply(hole->worldRect()).grown(margin));
    return rects;
}

bool CutOut::covers(Vec2 local) const {
    // Holes count as full rectangles with their margin here; the rounding of the corners plays no
    // part.
    return std::ranges::none_of(holeRects(), [local](const Rect& hole) { return hole.contains(local); });
}

// Cuts the area into a grid along the holes' edges, fills the cells outside them, then lays
// rounded corners into the openings. It reads the places of other nodes and has no paint key, so
// it is painted anew in every frame.
void CutOut::paint(Painter& painter) {
    const Rect area = painter.rect();
    const auto rects = holeRects();
    const auto holesAt = [&](Vec2 point) {
        return std::ranges::count_if(rects, [point](const Rect& hole) { return hole.contains(point); });
    };
    // No hole's edge runs through a cell, so testing its centre settles it. An area 0..100 with a
    // hole at 30..60 is cut at 0, 30, 60 and 100.
    std::vector<float> cuts[] = {{area.min.x, area.max.x}, {area.min.y, area.max.y}};
    for (const int axis : {0, 1}) {
        for (const Rect& hole : rects)
            for (const float edge : {hole.min[axis], hole.max[axis]})
                cuts[axis].push_back(std::max(area.min[axis], std::min(edge, area.max[axis])));
        std::ranges::sort(cuts[axis]);
    }
    for (std::size_t x = 1; x < cuts[0].size(); ++x)
        for (std::size_t y = 1; y < cuts[1].size(); ++y)
            if (const Rect cell{{cuts[0][x - 1], cuts[1][y - 1]}, {cuts[0][x], cuts[1][y]}};
                holesAt(cell.center()) == 0)
                painter.patch(cell, Atlas::current().white());
    for (const Rect& hole : rects) {
        const float radius = std::min({cornerRadius, hole.width() / 2, hole.height() / 2});
        if (radius <= 0)
            continue;
        // Twice a whole number, so that each quarter of the circle gets whole pixels: a radius of
        // 24 at scale 1.5 gives 72.
        const auto region = Painter::rasterised(holeCorners(), 2.0f * glm::ceil(radius * painter.pixelScale()));
        for (const Vec2& side : {anchor::kBottomLeft, anchor::kBottomRight, anchor::kTopLeft, anchor::kTopRight}) {
            // The square around the corner's circle. In a hole 0..100 with radius 24, the top
            // right one starts at 52 and its outer quarter covers 76..100.
            const Vec2 origin = hole.min + (hole.size() - 2 * radius) * side;
            const Rect quarter{origin + radius * side, origin + radius * (side + 1.0f)};
            // Where a second hole overlaps this corner, the corner must stay open.
            if (holesAt(quarter.center()) == 1)
                painter.patch(quarter, partOf(region, {origin, origin + 2 * radius}, quarter));
        }
    }
}

} // namespace engine
