/*
 * Builds the pieces that screens are put together from: text, plates, slabs, tiles, pills, coins
 * and progress bars. Each builder makes a node through box, fills the sides left at 0 with the
 * piece's usual size, adds its components and returns a reference into the tree, which the parent
 * then holds. Larger pieces are made from smaller ones, and take their inner measures from their
 * own height or side, so they scale as a whole. Colours are read from theme() at the time of
 * building or painting.
 */
#include "ui/look/Basics.h"

#include "core/text/WidgetLocalizeText.h"
#include "engine/layout/Layout.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"

#include <fmt/format.h>

using namespace engine;

namespace look {
namespace {

constexpr float kSmallestFont = 30;
constexpr float kTextWidth = 740;
constexpr float kLineHeight = 1.4f;
constexpr float kShadowBlur = 14;
// Shares of a tile's side. tiltedTile paints from the same numbers, so a slab and its painted
// picture keep one shape.
constexpr float kTileCorner = 0.2f, kTileLip = 0.07f, kTileLetter = 0.6f;

/// Whole numbers, so that pieces of nearly one size share their sprites.
Sprite rounded(float radius) {
    return Sprite::roundedRect(std::max(2.0f, std::floor(radius)));
}

float shorterSide(const Node& node) {
    return std::min(node.size().x, node.size().y);
}

Node& line(Node& parent, std::string name, At where, Axis axis, float spacing) {
    Node& node = box(parent, std::move(name), where);
    node.add<LineLayout>(axis, spacing);
    // Only a side left at 0 is fitted to the children; a side that was given stays fixed, with the
    // children centred in it.
    node.add<SizeFitter>(where.size.x == 0, where.size.y == 0);
    return node;
}

// The order matters: later children are drawn over earlier ones, so the shadow comes first and the
// face last. It must run before setColors or setShape, which write to these images.
void addSlabParts(Slab& slab) {
    Node& node = slab.node();
    slab.shadowImage = node.addChild("Shadow").add<Image>(kBlack.withAlpha(0.24f));
    slab.lipImage = node.addChild("Lip").add<Image>();
    slab.face = node.addChild("Face");
    slab.faceImage = slab.face->add<Image>();
}

} // namespace

At At::orSize(Vec2 usual) const {
    return {anchor, offset, {size.x == 0 ? usual.x : size.x, size.y == 0 ? usual.y : size.y}};
}
At at(float x, float y, Vec2 size) {
    return {anchor::kCenter, {x, y}, size};
}
At top(float x, float y, Vec2 size) {
    return {anchor::kTop, {x, y}, size};
}
At bottom(float x, float y, Vec2 size) {
    return {anchor::kBottom, {x, y}, size};
}
At left(float x, float y, Vec2 size) {
    return {anchor::kLeft, {x, y}, size};
}
At right(float x, float y, Vec2 size) {
    return {anchor::kRight, {x, y}, size};
}
At sized(float width, float height) {
    return at(0, 0, {width, height});
}

Text literal(std::string text) {
    Text plain(std::move(text));
    plain.isLiteral = true;
    return plain;
}

// Makes the label show the text, and keeps at most one localizer on its node. A literal or empty
// text clears the key of a localizer left from an earlier text but leaves the component there, and
// the next translated text uses it again.
void setText(Label& label, const Text& text) {
    auto* localizer = label.node().get<WidgetLocalizeText>();
    label.text = text.key;
    if (text.isLiteral || text.key.empty()) {
        if (localizer)
            localizer->key.clear();
        return;
    }
    if (!localizer)
        localizer = &label.node().add<WidgetLocalizeText>(text.key, text.values);
    // Set even on a localizer just made, since one that was found still holds the earlier key and
    // values.
    localizer->key = text.key;
    localizer->keyParams = text.values;
    localizer->Localize();
}

Node& box(Node& parent, std::string name, At where) {
    return parent.addChild(std::move(name)).place(where.anchor, where.offset, where.size);
}

Node& row(Node& parent, std::string name, At where, float spacing) {
    return line(parent, std::move(name), where, Axis::Horizontal, spacing);
}

Node& column(Node& parent, std::string name, At where, float spacing) {
    return line(parent, std::move(name), where, Axis::Vertical, spacing);
}

Image& picture(Node& parent, At where, Sprite sprite) {
    Image& image = box(parent, "Picture", where.orSize(sprite.size())).add<Image>(sprite);
    image.fit = Image::Fit::Contain;
    return image;
}

Label& label(Node& parent, At where, const Text& text, float fontSize, Color color) {
    Node& node = box(parent, "Label", where.orSize({kTextWidth, fontSize * kLineHeight}));
    Label& label = node.add<Label>("", fontSize, color);
    // The text may shrink to 30, or to 80% of its size where that is less: a size of 68 goes down
    // to 30, a size of 32 to 25.6.
    label.minFontSize = std::min(kSmallestFont, fontSize * 0.8f);
    setText(label, text);
    return label;
}

Label& skyLabel(Node& parent, At where, const Text& text, float fontSize) {
    Label& white = label(parent, where, text, fontSize, kWhite);
    white.shadowOffset = {0, -std::max(2.0f, fontSize / 18)};
    white.shadowColor = kBlack.withAlpha(0.35f);
    return white;
}

Label& heading(Node& parent, At where, const Text& text, float fontSize) {
    return label(parent, where, text, fontSize, theme().ink);
}

Label& body(Node& parent, At where, const Text& text, float fontSize) {
    Label& wrapped = label(parent, where, text, fontSize, theme().ink);
    wrapped.wrap = true;
    // The height that label() gave is that of one line. Here the fitter replaces it with the
    // height of the wrapped text, so the text has no need to shrink.
    if (where.size.y == 0) {
        wrapped.minFontSize = 0;
        wrapped.node().add<SizeFitter>(false, true);
    }
    return wrapped;
}

Label& glyph(Node& parent, At where, const char* icon, Color color) {
    Node& node = box(parent, "Icon", where.orSize({72, 72}));
    return node.add<Label>(icon, shorterSide(node), color);
}

// Cutting the radius down lets a caller ask for round ends by passing the whole height: a plate 28
// high with radius 28 gets corners of 14.
Image& plate(Node& parent, At where, Color color, float radius) {
    Node& node = box(parent, "Plate", where.orSize({kTextWidth, 120}));
    return node.add<Image>(rounded(std::min(radius, shorterSide(node) / 2)), color);
}

Image& glass(Node& parent, At where, float radius) {
    return plate(parent, where, theme().shade(), radius);
}

Image& glassDisc(Node& parent, At where) {
    Image& disc = box(parent, "Disc", where.orSize({720, 720})).add<Image>(Sprite::circle(), theme().shade(0.72f));
    const float side = shorterSide(disc.node());
    disc.node().addChild("Rim").stretch().add<Image>(Sprite::roundedOutline(side / 2, 5), kWhite.withAlpha(0.35f));
    return disc;
}

Image& calmGround(Node& area) {
    // Round and soft enough to read as a shadow, not a box, where the area stands clear of the window's edges.
    constexpr float kBlur = 220, kRadius = 420;
    // The middle lies half the blur below the area's own middle. For an area 600 high, the node is
    // 1040 high with its middle at 190, so it runs from 330 below the area to 110 above it, and
    // 220 past each side. The area's size is read once, so it must be settled before this call.
    Node& node = box(area, "CalmGround", bottom(0, area.size().y / 2 - kBlur / 2, area.size() + Vec2(kBlur * 2)));
    // Keeps a row or column from placing the ground as one of its children.
    node.add<LayoutElement>().ignoreLayout = true;
    return node.add<Image>(Sprite::softRect(kRadius, kBlur), theme().shade(0.42f));
}

Image& emptyCell(Node& parent, At where) {
    where = where.orSize({100, 100});
    // The same share of the side as a tile's corner, so a tile of the cell's size covers the
    // hollow exactly at its corners.
    const float radius = std::floor(where.size.x * kTileCorner);
    // Dark enough, with a rim light enough, to stand out from the palest sky.
    // A mid-tone sky, such as an olive one, takes a deeper hollow and a brighter rim.
    Image& cell = box(parent, "Cell", where).add<Image>(rounded(radius), theme().shade(0.7f));
    cell.node().addChild("Rim").stretch().add<Image>(Sprite::roundedOutline(radius, 4), kWhite.withAlpha(0.55f));
    return cell;
}

// Keeps the plain colours apart from the painted ones, so that paint can work out the dimmed ones
// afresh each time, and setDimmed(1) brings the plain ones back.
void Slab::setColors(Color faceColor_, Color lipColor_) {
    faceColor = faceColor_;
    lipColor = lipColor_;
    paint();
}

void Slab::setDimmed(float alpha) {
    dimmed = std::clamp(alpha, 0.0f, 1.0f);
    paint();
    // Reaches only the children that stand on the face now. One added later keeps its full alpha
    // until the next call.
    for (Node* child : face->children())
        child->getOrAdd<Group>().alpha = dimmed;
}

void Slab::paint() {
    if (dimmed >= 1) {
        faceImage->color = faceColor;
        lipImage->color = lipColor;
        return;
    }
    // Mixes the colours with the ground in place of lowering the images' alpha. At 0.4 the face is
    // 40% its own colour and 60% ground, and its own alpha is put back at the end. The lip mixes
    // with a darker ground, so it still differs from the face.
    const Color ground = over(theme().shade(), theme().sky[1]);
    faceImage->color = over(faceColor.withAlpha(dimmed), ground).withAlpha(faceColor.a);
    lipImage->color = over(lipColor.withAlpha(dimmed), darker(ground, 0.3f)).withAlpha(lipColor.a);
}

// Lays out the three layers by insets in the order left, top, right, bottom, where a negative one
// reaches outside the node. With a lip of 12, the lip's top is 12 below the node's top and its
// bottom 6 below the node's bottom, while the shadow is moved down by 18 and is 7 larger on each
// side.
void Slab::setShape(float radius, float lipHeight) {
    depth = lipHeight;
    faceImage->sprite = lipImage->sprite = rounded(radius);
    shadowImage->sprite = Sprite::softRect(std::floor(radius), kShadowBlur);
    const float spread = kShadowBlur / 2;
    shadowImage->node().stretch({-spread, depth * 1.5f - spread, -spread, -depth * 1.5f - spread});
    lipImage->node().stretch({0, depth, 0, -depth / 2});
    // The face's place depends on depth, so it is laid out again here. A slab that was held down
    // comes up.
    setPressed(false);
}

void Slab::setPressed(bool pressed) {
    // Both insets change by the same amount, so the face moves without changing its height. With a
    // depth of 12 it goes down by 8.4, and of the 12 of lip below it 3.6 stay in sight.
    const float sunk = pressed ? depth * 0.7f : 0;
    face->stretch({0, sunk, 0, depth / 2 - sunk});
}

Slab& slab(Node& parent, At where, Color face, Color lip, float radius, float lipHeight) {
    Slab& slab = box(parent, "Slab", where.orSize({860, 400})).add<Slab>();
    addSlabParts(slab);
    slab.setColors(face, lip);
    slab.setShape(radius, lipHeight);
    return slab;
}

Slab& panel(Node& parent, At where) {
    return slab(parent, where, theme().tile, theme().lip, 48, 14);
}

// A side of 140 gives corners of 28, a lip of 9.8 and a letter of 84. The letter and the slab's
// parts must exist already.
void Tile::setSide(float side) {
    node().setSize({side, side});
    setShape(side * kTileCorner, side * kTileLip);
    letter->fontSize = std::round(side * kTileLetter);
}

void Tile::setSelected(bool selected) {
    const Theme& colors = theme();
    setColors(selected ? colors.accent : colors.tile, selected ? colors.accentLip() : colors.lip);
}

Tile& tile(Node& parent, At where, std::string letter) {
    Tile& tile = box(parent, "Tile", where).add<Tile>();
    addSlabParts(tile);
    tile.letter = tile.face->addChild("Letter").stretch().add<Label>(std::move(letter), 60.0f, theme().ink);
    // Only the width counts, as a tile is square. This also gives the node its size where none was
    // asked for, and replaces the letter's first font size.
    tile.setSide(where.orSize({140, 140}).size.x);
    tile.setSelected(false);
    return tile;
}

// Makes a normal tile, reads its measures and colours, paints them turned into a picture, then
// switches the slab's own images off.
Tile& tiltedTile(Node& parent, At where, std::string letter, float degrees, bool selected) {
    // The slab is painted once, at its angle, into an upright picture under the tile: copied as it is, it costs far
    // less than its shadow, lip and face drawn as turned pieces. Only the letter stays turned.
    Node& art = box(parent, "TileArt", where);
    // Made before the tile so that it lies under the letter, and kept out of a parent's layout so
    // that the two count as one child.
    art.add<LayoutElement>().ignoreLayout = true;
    Tile& piece = tile(parent, where, std::move(letter));
    piece.setSelected(selected);
    piece.node().rotation = degrees;
    const float half = piece.node().size().x / 2, depth = half * 2 * kTileLip, spread = kShadowBlur / 2;
    // These repeat what setSide and setShape work out for an upright tile, and must change
    // together with them.
    const float radius = std::max(2.0f, std::floor(half * 2 * kTileCorner));
    const float shadowRadius = std::max(std::floor(half * 2 * kTileCorner), kShadowBlur);
    // The upright box around the shadow, the widest and lowest part, turned.
    const Rect reach{{-half - spread, -half - depth * 1.5f - spread}, {half + spread, half + spread}};
    // The furthest reach of any turned corner from the tile's middle, doubled so that the picture
    // shares that middle. For a side of 140 at 0 degrees the reach is 77 by 91.7, which gives 154
    // by 184, and 156 by 186 with the margin of 1 on each side.
    Vec2 extent(0);
    for (const Vec2& corner : {reach.min, reach.max, Vec2(reach.min.x, reach.max.y), Vec2(reach.max.x, reach.min.y)})
        extent = glm::max(extent, glm::abs(rotated(corner, degrees)));
    const Vec2 size = glm::ceil(extent * 2.0f) + 2.0f;
    art.setSize(size);
    // Read after setSelected, so that they are the colours the tile really has.
    const Color shadow = piece.shadowImage->color, lip = piece.lipImage->color, face = piece.faceImage->color;
    // Turned back by the angle, a point of the picture falls on the tile's own upright axes.
    const Vec2 back = rotated({1, 0}, -degrees);
    // Gives the colour of one point: it turns the point back to the upright tile, measures how far
    // it lies inside each layer's rounded rectangle, and lays shadow, lip and face over each
    // other. The rectangles are the ones that setShape gives the images.
    const auto paint = [=](Vec2 point, float pixel) {
        const Vec2 from = point - size / 2.0f;
        const Vec2 local(back.x * from.x - back.y * from.y, back.y * from.x + back.x * from.y);
        const auto inside = [&](float left, float bottom, float right, float top, float corner) {
            return distanceToRounded(local - Vec2(left, bottom), Vec2(right - left, top - bottom), corner);
        };
        // Most of the picture is the opaque face, or the opaque lip, which hides what is under it.
        const float faceAlpha = coverage(inside(-half, -half + depth / 2, half, half, radius), pixel);
        if (faceAlpha >= 1 && face.a >= 1)
            return face;
        const float lipAlpha = coverage(inside(-half, -half - depth / 2, half, half - depth, radius), pixel);
        const float shadowAlpha =
            lipAlpha >= 1 && lip.a >= 1
                ? 0.0f
                : glm::smoothstep(0.0f, std::max(kShadowBlur, pixel),
                                  -inside(-half - spread, -half - depth * 1.5f - spread, half + spread,
                                          half - depth * 1.5f + spread, shadowRadius));
        // Starts with the shadow alone; the loop then lays the lip and the face over it.
        Color result = shadow.withAlpha(shadow.a * shadowAlpha);
        for (const auto& [color, alpha] : {std::pair(lip, lipAlpha), std::pair(face, faceAlpha)}) {
            // The colours are not multiplied by their alpha, so the sum is divided by the total.
            // Alpha 0.5 over 0.24 gives 0.5 + 0.24 * 0.5 = 0.62. Where both are 0 the step is
            // skipped, as it would divide by zero.
            const float a = color.a * alpha, total = a + result.a * (1 - a);
            if (total <= 0)
                continue;
            const auto blend = [&](float top, float below) { return (top * a + below * result.a * (1 - a)) / total; };
            result = {blend(color.r, result.r), blend(color.g, result.g), blend(color.b, result.b), total};
        }
        return result;
    };
    // A change to the steps of paint alone leaves the key the same, and the picture stored earlier
    // would be read back. The fixed part of the key has to change with it.
    const auto channels = [](Color color) { return fmt::format("{} {} {} {}", color.r, color.g, color.b, color.a); };
    // Read back on later starts: the key names every measure and colour of the painting.
    art.add<Image>(Sprite::painted(fmt::format("tilted tile 1 {} {} {} {} {} {} {} {} {}", half, degrees, depth, spread,
                                               radius, shadowRadius, channels(shadow), channels(lip), channels(face)),
                                   size, paint, true));
    // Only the images go; the nodes stay, since the letter stands under the face. Later calls to
    // setColors or setDimmed do not reach the painted picture.
    for (Image* part : {&*piece.shadowImage, &*piece.lipImage, &*piece.faceImage})
        part->setEnabled(false);
    return piece;
}

// Leaves 0.8 of the height beside the text, while the label's insets take 0.6, so the text has a
// little room to spare. At a height of 96, text 200 wide gives 276.8, and a single narrow letter
// gives 96, a circle. maxWidth is applied last and wins over minWidth.
void Pill::fit() {
    const float height = node().size().y;
    const float wanted = label->preferredSize().x + height * 0.8f;
    node().setSize({std::min(std::max({wanted, minWidth, height}), maxWidth), height});
    image->setEnabled(!label->text.empty());
}

Pill& pill(Node& parent, At where, const Text& text) {
    const float height = where.orSize({0, 96}).size.y;
    Pill& pill = box(parent, "Pill", where.orSize({height, height})).add<Pill>();
    // The width as the caller gave it, so 0, and not the usual width, when there was none.
    pill.minWidth = where.size.x;
    pill.image = pill.node().add<Image>(rounded(height / 2), theme().accent);
    pill.label = label(pill.node(), {}, text, std::round(height * 0.6f), theme().ink);
    pill.label->node().stretch({height * 0.3f, 0, height * 0.3f, 0});
    // Sets the width at once, so that a caller can read it before the first frame.
    pill.fit();
    return pill;
}

Pill& badge(Node& parent, const Text& text) {
    // With no width given, one digit makes a circle of 52, and longer text widens the pill equally
    // to both sides of its middle.
    Pill& badge = pill(parent, {anchor::kTopRight, {-14, -14}, {0, 52}}, text);
    badge.image->color = kAlert;
    badge.label->color = kWhite;
    return badge;
}

Sprite coinSprite() {
    return Sprite::load("art/ui/coin");
}

Image& coin(Node& parent, At where) {
    Image& image = picture(parent, where.orSize({88, 88}), coinSprite());
    image.node().name = "Coin";
    return image;
}

Node& coinPile(Node& parent, At where, int count) {
    struct Spot {
        float x, y, side;
    };
    // In pile heights, from the front to the back.
    static constexpr Spot kSpots[] = {
        {0, 0, 1},           {-0.48f, -0.14f, 0.72f}, {0.48f, -0.14f, 0.72f}, {-0.4f, 0.22f, 0.6f},
        {0.4f, 0.22f, 0.6f}, {0.82f, -0.26f, 0.48f}};
    Node& pile = box(parent, "Coins", where.orSize({400, 230}));
    const float height = pile.size().y;
    // Goes from the back to the front, so that the large coin at index 0 is drawn last, over the
    // others. A count of 0 still gives one coin, and 9 gives six. At the usual height of 230 the
    // coin at index 1 is 165.6 wide, with its middle 110.4 to the left and 32.2 down.
    for (int i = std::clamp<int>(count, 1, std::size(kSpots)) - 1; i >= 0; --i)
        coin(pile, at(kSpots[i].x * height, kSpots[i].y * height, Vec2(kSpots[i].side * height)));
    return pile;
}

Label& priceTag(Node& parent, At where, std::string price) {
    Node& tag = plate(parent, where.orSize({150, 52}), theme().shade(0.8f)).node();
    tag.name = "Price";
    const float height = tag.size().y;
    coin(tag, left(height / 2 + 2, 0, Vec2(height * 0.76f)));
    // At the usual height of 52 the coin ends just under 48 from the left, the number's box begins
    // at 46.8, and the font size is 32.
    Label& number = label(tag, {}, literal(std::move(price)), std::round(height * 0.62f), kWhite);
    number.node().stretch({height * 0.9f, 0, 12, 0});
    // A word in place of a number ("FREE" in a longer language) shrinks to its tag.
    number.minFontSize = std::round(height * 0.4f);
    return number;
}

Label& coinAmount(Node& parent, At where, std::string amount) {
    where = where.orSize({600, 110});
    Node& pair = row(parent, "Amount", where, 18);
    coin(pair, sized(where.size.y * 0.85f, where.size.y * 0.85f));
    Label& number = heading(pair, sized(0, where.size.y), literal(std::move(amount)), std::round(where.size.y * 0.7f));
    number.minFontSize = 0;
    // The label is as wide as its number, so the row centres the coin and the number as a pair. A
    // fixed width would leave the number adrift from the coin.
    number.node().add<SizeFitter>(true, false);
    return number;
}

void ProgressBar::setValue(float value) {
    // A running animation would otherwise write over the new value on its next step.
    killTweens(this);
    show(value);
}

void ProgressBar::animateTo(float value, float seconds) {
    killTweens(this);
    // Starts from the amount shown now, so a new aim given halfway carries on without a jump.
    tweenValue(this, amount, value, seconds, [this](float step) { show(step); });
}

void ProgressBar::show(float value) {
    amount = std::clamp(value, 0.0f, 1.0f);
    // The fill is never narrower than its round ends.
    Node& bar = fill->node().stretch({0, 0, -node().size().y * (1 - amount), 0});
    // Puts the right edge at that share of the width, to which the inset above adds what is left
    // of the height. On a bar of 640 by 28, 0 gives 28, 0.5 gives 320 + 14 = 334, and 1 gives 640.
    bar.anchorMax.set(0, amount);
    // At 0 the fill would still be a full dot, so it is hidden.
    fill->setEnabled(amount > 0);
}

ProgressBar& progressBar(Node& parent, At where, Ground ground) {
    const bool onPanel = ground == Ground::Panel;
    where = where.orSize({640, onPanel ? 46 : 28});
    // The height serves as the radius, which plate cuts to half for round ends. The fill takes the
    // track's sprite, so their ends match.
    Image& track = plate(parent, where, onPanel ? theme().well() : theme().shade(0.7f), where.size.y);
    track.node().name = "Progress";
    ProgressBar& bar = track.node().add<ProgressBar>();
    bar.track = track;
    bar.fill = track.node().addChild("Fill").add<Image>(track.sprite, theme().accent);
    bar.label = onPanel ? &heading(bar.node(), sized(where.size.x), {}, 32)
                        : &skyLabel(bar.node(), sized(where.size.x), {}, 32);
    bar.setValue(0);
    return bar;
}

} // namespace look
