#pragma once

#include "engine/base/Geometry.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

struct StyledCharacter {
    char32_t code = 0;
    float size = 0;
    std::optional<Color> color;
    bool bold = false;
    bool underlined = false;
};

struct TextStyle {
    float fontSize = 0;
    float sizeTagScale = 1;
    float letterSpacing = 0;
    float lineSpacing = 1;
    bool richText = true;

    bool operator==(const TextStyle&) const = default;
};

/// Anything that only looks like a tag stays as text.
std::vector<StyledCharacter> parseRichText(std::string_view text, const TextStyle& style);

/// Characters broken into lines.
struct TextLayout {
    struct Line {
        std::size_t first, end;
        float width, fontSize;
    };

    /// Breaks at spaces, and inside a word only when it is wider than a whole line.
    TextLayout(const std::vector<StyledCharacter>& text, const TextStyle& style, float scale,
               std::optional<float> wrapWidth);

    std::vector<Line> lines;
    Vec2 size;
    /// A factor on every character's size.
    float scale;
    bool brokeWord = false;
};

/// A line's height as a part of its font size.
inline constexpr float kLineHeight = 1.25f;

} // namespace engine
