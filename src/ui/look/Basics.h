#pragma once

#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "ui/look/Icons.h"
#include "ui/look/Theme.h"

namespace look {

/// Where a new piece goes in its parent. A size, or one side of it, left at 0 is the piece's usual one.
struct At {
    engine::Vec2 anchor = engine::anchor::kCenter;
    /// From the anchor to the piece's middle.
    engine::Vec2 offset{0, 0};
    engine::Vec2 size{0, 0};

    /// With the sides that are 0 taken from the usual size.
    At orSize(engine::Vec2 usual) const;
};
/// From the parent's centre, top, bottom, left or right. Every offset has x to the right and y up.
At at(float x, float y, engine::Vec2 size = {0, 0});
At top(float x, float y, engine::Vec2 size = {0, 0});
At bottom(float x, float y, engine::Vec2 size = {0, 0});
At left(float x, float y, engine::Vec2 size = {0, 0});
At right(float x, float y, engine::Vec2 size = {0, 0});
/// For the children of a row or column, which places them itself.
At sized(float width, float height = 0);

/// What a label says: a localisation key, with values for its {0}, {1} and so on. It follows a change of language.
struct Text {
    Text() = default;
    Text(const char* key) : key(key) {}
    Text(std::string key, std::vector<std::string> values = {}) : key(std::move(key)), values(std::move(values)) {}

    std::string key;
    std::vector<std::string> values;
    /// The key is the text itself.
    bool isLiteral = false;
};
/// A text that needs no translation: a number, a word of the puzzle, or something localised already.
Text literal(std::string text);
void setText(engine::Label& label, const Text& text);

/// An empty node.
engine::Node& box(engine::Node& parent, std::string name, At where = {});
/// An empty node that lines its children up around its middle.
engine::Node& row(engine::Node& parent, std::string name, At where, float spacing = 24);
engine::Node& column(engine::Node& parent, std::string name, At where, float spacing = 24);
/// Keeps its proportions.
engine::Image& picture(engine::Node& parent, At where, engine::Sprite sprite);

/// One line that shrinks to fit. Use theme().ink on a panel.
engine::Label& label(engine::Node& parent, At where, const Text& text, float fontSize, engine::Color color);
/// White with a soft shadow, to stand on the scenery.
engine::Label& skyLabel(engine::Node& parent, At where, const Text& text, float fontSize = 60);
/// A large line of ink.
engine::Label& heading(engine::Node& parent, At where, const Text& text, float fontSize = 68);
/// Wrapped ink. With a height it shrinks to fit; without one it is as tall as it needs.
engine::Label& body(engine::Node& parent, At where, const Text& text, float fontSize = 46);
/// One of look::icon, as large as its node.
engine::Label& glyph(engine::Node& parent, At where, const char* icon, engine::Color color);

/// A flat rounded rectangle. The radius is cut down to half the shorter side.
engine::Image& plate(engine::Node& parent, At where, engine::Color color, float radius = 32);
/// A plate of dark glass, for white text over the scenery.
engine::Image& glass(engine::Node& parent, At where, float radius = 36);
/// A disc of dark glass with a light rim, such as the letter wheel's.
engine::Image& glassDisc(engine::Node& parent, At where);
/// Soft-edged dark glass under a play screen's controls, so that the scenery lies calm behind the buttons and their
/// prices in every theme. Put it first in the area it calms; it reaches a little past the area's sides and top.
engine::Image& calmGround(engine::Node& area);
/// The hollow where a tile will go.
engine::Image& emptyCell(engine::Node& parent, At where);

/// A rounded face over a darker lip and a soft shadow. Put what stands on it under face.
class Slab : public engine::Component {
public:
    engine::Ref<engine::Node> face;
    engine::Ref<engine::Image> faceImage, lipImage, shadowImage;

    void setColors(engine::Color faceColor, engine::Color lipColor);
    void setShape(float radius, float lipHeight);
    /// Sinks the face into the lip.
    void setPressed(bool pressed);
    /// Shows the slab as out of reach: what stands on the face at that alpha, over a face and lip that stay opaque
    /// (their colours sunk into dark glass), so that no scenery shows through. 1 is the plain slab.
    void setDimmed(float alpha);

private:
    void paint();

    float depth = 0;
    float dimmed = 1;
    engine::Color faceColor, lipColor;
};
Slab& slab(engine::Node& parent, At where, engine::Color face, engine::Color lip, float radius = 40,
           float lipHeight = 12);
/// A slab in the tile colours.
Slab& panel(engine::Node& parent, At where);

/// A square slab with a letter.
class Tile : public Slab {
public:
    engine::Ref<engine::Label> letter;

    /// Resizes the node, the corners and the letter together.
    void setSide(float side);
    /// The accent colours, in place of the plain ones.
    void setSelected(bool selected);
};
Tile& tile(engine::Node& parent, At where, std::string letter);
/// A tile turned by degrees that stays as it is: its slab is drawn as one upright picture.
Tile& tiltedTile(engine::Node& parent, At where, std::string letter, float degrees, bool selected);

/// A capsule that is as wide as its text, and not drawn while that is empty.
class Pill : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Label> label;
    float minWidth = 0;
    float maxWidth = 1000;

    /// Runs by itself each frame.
    void fit();

protected:
    void onLateFrame() override { fit(); }
};
/// Ink on the accent colour. A width given is the least it takes.
Pill& pill(engine::Node& parent, At where, const Text& text);
/// A small red pill on the parent's top right corner.
Pill& badge(engine::Node& parent, const Text& text);

engine::Sprite coinSprite();
engine::Image& coin(engine::Node& parent, At where);
/// From one to six coins.
engine::Node& coinPile(engine::Node& parent, At where, int count = 3);
/// A coin and a number on dark glass. The label's parent is the whole tag.
engine::Label& priceTag(engine::Node& parent, At where, std::string price);
/// A coin and a large amount in ink, centred together. The label's parent is the pair.
engine::Label& coinAmount(engine::Node& parent, At where, std::string amount);

class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> track, fill;
    /// In the middle of the bar; empty at first.
    engine::Ref<engine::Label> label;

    /// From 0 to 1.
    float value() const { return amount; }
    void setValue(float value);
    void animateTo(float value, float seconds);

private:
    void show(float value);

    float amount = 0;
};
/// What a piece stands on.
enum class Ground { Scenery, Panel };
ProgressBar& progressBar(engine::Node& parent, At where, Ground ground = Ground::Scenery);

} // namespace look
