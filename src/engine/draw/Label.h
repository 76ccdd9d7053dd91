#pragma once

#include "engine/draw/Graphic.h"
#include "engine/layout/Layout.h"

namespace engine {

struct TextLayout;

/// UTF-8 text in its node's rectangle, with the tags <b>, <u>, <size=N>, <size=N%> and <color=#RRGGBB[AA]> or a
/// plain colour name. Characters that the typeface lacks come from the fallback font, and those of the private-use
/// range from the icon font. Change the fields freely.
class Label : public Graphic, public Measurable {
public:
    explicit Label(std::string text = {}, float fontSize = 48, Color color = kWhite);
    ~Label() override;

    std::string text;
    float fontSize;
    /// Above 0, text that does not fit the rectangle shrinks, down to this size.
    float minFontSize = 0;
    bool wrap = false;
    Vec2 alignment = anchor::kCenter;
    /// A factor on the distance between lines.
    float lineSpacing = 1;
    /// Extra room after each character, as a part of the font size.
    float letterSpacing = 0;
    /// What a <size=N> tag's number is multiplied by.
    float sizeTagScale = 1;
    /// False shows tags as they are; use it for text that comes from outside.
    bool richText = true;
    float outlineWidth = 0;
    Color outlineColor = kBlack;
    Vec2 shadowOffset{0, 0};
    Color shadowColor = kClear;

    /// At the full font size, wrapped to the node's width if it wraps. Valid as soon as the text is set.
    Vec2 preferredSize() const override;
    /// The size that the text is drawn at, after shrinking.
    float shownFontSize() const;
    /// The box that the drawn text takes, in the node's space.
    Rect textRect() const;
    /// The text without its tags.
    std::string plainText() const;

    void paint(Painter& painter) override;

protected:
    bool addPaintKey(PaintKey& key) const override;

private:
    struct Cache;
    const TextLayout& shown() const;

    std::unique_ptr<Cache> cache;
};

} // namespace engine
