/*
 * Lays out and paints styled text. The public methods go through Label::Cache, whose refresh()
 * parses and measures again only when the text or a setting that shapes it has changed, so fields
 * can be set freely and in any order. The cache holds two layouts: the one at full size answers
 * preferredSize(), and the fitted one, perhaps shrunk, is what gets drawn. Painting walks the
 * fitted lines once each for shadow, outline and text.
 */
#include "engine/draw/Label.h"

#include "engine/draw/Fonts.h"
#include "engine/draw/Painter.h"
#include "engine/draw/RichText.h"
#include "engine/values/Text.h"

#include <algorithm>

namespace engine {

/// The parsed and measured text, kept for as long as the label's fields stay the same.
struct Label::Cache {
    struct Settings {
        TextStyle style;
        Vec2 box;
        float minFontSize = 0;
        bool wrap = false;
        bool operator==(const Settings&) const = default;
    };

    // Must run before anything else in the cache is read: until the first call both layouts are
    // empty.
    void refresh(const Label& label) {
        // A new field that affects parsing or measuring belongs in here, or changing it would
        // leave the old layout in use. Colours and alignment are applied when painting and need no
        // new layout.
        const Settings wanted{
            {label.fontSize, label.sizeTagScale, label.letterSpacing, label.lineSpacing, label.richText},
            label.node().size(),
            label.minFontSize,
            label.wrap};
        if (full && wanted == settings && label.text == text)
            return;
        text = label.text;
        settings = wanted;
        characters = parseRichText(text, settings.style);
        fitted = full = layoutAt(1);
        if (settings.minFontSize <= 0)
            return;
        // Steps of a fixed ratio keep the number of glyph sizes in the atlas small.
        const float smallest = settings.minFontSize / settings.style.fontSize;
        // From 48 down to 24 the scales run 1, 0.95, 0.9025 and so on, and end at exactly 0.5. The
        // text is kept at that size even if it still does not fit, and a minimum at or above the
        // font size shrinks nothing.
        while (fitted->scale > smallest && !fits(*fitted))
            fitted = layoutAt(std::max(fitted->scale * 0.95f, smallest));
    }

    TextLayout layoutAt(float scale) const {
        // A node without a width yet does not wrap, since no word would fit into it.
        const bool wraps = settings.wrap && settings.box.x > 0;
        return {characters, settings.style, scale, wraps ? std::optional(settings.box.x) : std::nullopt};
    }

    bool fits(const TextLayout& layout) const {
        // The part of one line's height beyond the font size is blank, so it may stick out of the
        // box. The 0.1 below allows for rounding.
        const float leading = (kLineHeight - 1) * settings.style.fontSize * layout.scale;
        return !layout.brokeWord && layout.size.x <= settings.box.x + 0.1f &&
               layout.size.y - leading <= settings.box.y + 0.1f;
    }

    std::string text;
    Settings settings;
    // The layouts' lines refer to these by index, so both are made anew whenever these are parsed
    // again.
    std::vector<StyledCharacter> characters;
    std::optional<TextLayout> full;
    std::optional<TextLayout> fitted;
};

Label::Label(std::string text, float fontSize, Color color)
    : text(std::move(text)), fontSize(fontSize), cache(std::make_unique<Cache>()) {
    this->color = color;
}

// Defined here, where Cache is a complete type that its pointer can delete.
Label::~Label() = default;

// The reference holds until a later refresh finds a change and replaces the layout.
const TextLayout& Label::shown() const {
    cache->refresh(*this);
    return *cache->fitted;
}

Vec2 Label::preferredSize() const {
    // Taken from the full layout, so that shrinking to fit does not lower the size that the label
    // asks for.
    cache->refresh(*this);
    return cache->full->size;
}

float Label::shownFontSize() const {
    return fontSize * shown().scale;
}

Rect Label::textRect() const {
    const Rect box = node().rect();
    // The same alignment as in paint(), without shadow and outline. Text larger than the box gets
    // a negative difference and sticks out.
    const Vec2 corner = box.min + (box.size() - shown().size) * alignment;
    return {corner, corner + shown().size};
}

std::string Label::plainText() const {
    cache->refresh(*this);
    std::u32string codes;
    for (const StyledCharacter& character : cache->characters)
        codes += character.code;
    return encode(codes);
}

// Whatever paint() comes to read from the label's own fields must be added here, or a change to it
// would not show.
bool Label::addPaintKey(PaintKey& key) const {
    key.add(text);
    key.add(fontSize);
    key.add(minFontSize);
    key.add(wrap);
    key.add(alignment);
    key.add(lineSpacing);
    key.add(letterSpacing);
    key.add(sizeTagScale);
    key.add(richText);
    key.add(outlineWidth);
    key.add(outlineColor);
    key.add(shadowOffset);
    key.add(shadowColor);
    return true;
}

void Label::paint(Painter& painter) {
    const TextLayout& layout = shown();
    const Rect box = painter.rect();
    // One scale serves both axes, taken from the height, so glyphs are rasterised in their own
    // proportions.
    const float pixels = steady(Vec2(painter.pixelScale().y), Vec2(Painter::naturalScale())).y;
    painter.ignoreGraphicColor();

    const auto paintCharacter = [&](const StyledCharacter& character, Vec2 pen, float step, Color ink, int outline) {
        const float size = character.size * layout.scale;
        // Glyph boxes are in pixels, hence the division. A character without art draws nothing
        // here but can still be underlined.
        if (const auto& glyph = fonts::glyph(character.code, character.bold, size * pixels, outline); glyph.art)
            painter.picture({pen + glyph.box.min / pixels, pen + glyph.box.max / pixels},
                            Painter::rasterised(Sprite(glyph.art), glyph.art->size), ink);
        if (character.underlined)
            painter.patch({pen - Vec2(0, size * 0.18f), pen + Vec2(step, -size * 0.1f)}, Atlas::current().white(), ink);
    };
    const auto paintPass = [&](Vec2 offset, std::optional<Color> ink, int outline) {
        // Starts at the top of the text block, and each line then steps down to its own bottom.
        float bottom = box.min.y + (box.height() - layout.size.y) * alignment.y + layout.size.y;
        for (const TextLayout::Line& line : layout.lines) {
            bottom -= line.fontSize * kLineHeight * (&line == &layout.lines.front() ? 1 : lineSpacing);
            // The pen is set so that capital letters stand in the middle of the line's height.
            Vec2 pen = offset + Vec2(box.min.x + (box.width() - line.width) * alignment.x,
                                     bottom + line.fontSize * (kLineHeight - fonts::kCapHeight) / 2);
            for (std::size_t i = line.first; i < line.end; ++i) {
                const StyledCharacter& character = cache->characters[i];
                const float step =
                    (fonts::advance(character.code, character.bold) + letterSpacing) * character.size * layout.scale;
                // The ink of a shadow or outline pass wins over a tag's colour, which wins over
                // the label's.
                paintCharacter(character, pen, step, ink.value_or(character.color.value_or(color.withAlpha(1))),
                               outline);
                pen.x += step;
            }
        }
    };

    if (shadowColor.a > 0)
        paintPass(shadowOffset, shadowColor, 0);
    // Rounded to whole pixels but at least one, so a thin outline does not vanish: 0.3 pixels
    // gives 1, and 2.8 gives 3.
    if (outlineWidth > 0)
        paintPass({0, 0}, outlineColor, std::max(static_cast<int>(outlineWidth * pixels + 0.5f), 1));
    paintPass({0, 0}, std::nullopt, 0);
}

} // namespace engine
