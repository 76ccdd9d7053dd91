/*
 * Turns marked-up text into characters that each carry their own style, then breaks those
 * characters into measured lines. The parser walks the decoded text once, and the tags met on the
 * way change a running state that is copied into each character kept. The layout sees only those
 * characters, so it can mix sizes and weights within a line. Both steps take the same style: sizes
 * stay unscaled in the first, and the scale is applied in the second.
 */
#include "engine/draw/RichText.h"

#include "engine/draw/Fonts.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr float kLargestFontSize = 1000;
// Counts both brackets, and bounds how far each '<' looks for its '>'.
constexpr std::size_t kLongestTag = 32;

std::optional<Color> parseColor(std::string_view value) {
    constexpr std::pair<std::string_view, std::uint32_t> kNames[] = {
        {"white", 0xffffff},  {"black", 0x000000},  {"red", 0xff0000},  {"green", 0x008000}, {"blue", 0x0000ff},
        {"yellow", 0xffff00}, {"orange", 0xffa500}, {"cyan", 0x00ffff}, {"grey", 0x808080},  {"lime", 0x00ff00}};
    for (const auto& [name, rgb] : kNames)
        if (name == value)
            return Color::hex(rgb);
    std::uint32_t number = 0;
    const char* end = value.data() + value.size();
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#' ||
        std::from_chars(value.data() + 1, end, number, 16).ptr != end)
        return std::nullopt;
    // With nine characters the last two digits are split off as a fraction: "#ff000080" gives
    // 0xff0000 and 128 / 255, about 0.5.
    return value.size() == 7 ? Color::hex(number) : Color::hex(number >> 8, static_cast<float>(number & 255) / 255);
}

/// The tags that are open at one point of a text.
class OpenTags {
public:
    explicit OpenTags(const TextStyle& style) : style(style) {}

    // Returns false for a tag it can't read, which leaves the state as it was. Bold and underline
    // are plain flags, so one closing tag ends them however often they were opened, while sizes
    // and colours nest. The max keeps a closing tag with nothing open from wrapping the unsigned
    // count below zero.
    bool apply(std::string_view tag) {
        if (tag == "b" || tag == "/b")
            bold = tag == "b";
        else if (tag == "u" || tag == "/u")
            underlined = tag == "u";
        else if (tag == "/size")
            sizes.resize(std::max<std::size_t>(sizes.size(), 1) - 1);
        else if (tag == "/color")
            colors.resize(std::max<std::size_t>(colors.size(), 1) - 1);
        else if (tag.starts_with("size="))
            return openSize(trim(tag.substr(5), "\""));
        else if (const auto color = tag.starts_with("color=") ? parseColor(trim(tag.substr(6), "\"")) : std::nullopt)
            colors.push_back(*color);
        else
            return false;
        return true;
    }

    StyledCharacter styled(char32_t code) const {
        return {code, sizes.empty() ? style.fontSize : sizes.back(),
                colors.empty() ? std::nullopt : std::optional(colors.back()), bold, underlined};
    }

private:
    bool openSize(const std::string& value) {
        const auto number = parseFloat(trim(value, "%"));
        // A percentage is of the style's font size, not of the enclosing tag's: at font size 40,
        // "50%" gives 20 even inside a larger size.
        if (number)
            sizes.push_back(std::clamp(*number * (value.ends_with('%') ? style.fontSize / 100 : style.sizeTagScale),
                                       1.0f, kLargestFontSize));
        return number.has_value();
    }

    const TextStyle& style;
    std::vector<float> sizes;
    std::vector<Color> colors;
    bool bold = false;
    bool underlined = false;
};

} // namespace

std::vector<StyledCharacter> parseRichText(std::string_view text, const TextStyle& style) {
    const std::u32string decoded = decode(text);
    const std::u32string_view codes = decoded;
    OpenTags tags(style);
    std::vector<StyledCharacter> styled;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto length = style.richText && codes[i] == '<' ? codes.substr(i, kLongestTag).find('>') : codes.npos;
        // Skipping by length lands on the '>', which the loop then steps past. A refused tag
        // yields only its '<' as text, so in "a < b <b>" the later tag still takes effect.
        if (length != codes.npos && tags.apply(encode(codes.substr(i + 1, length - 1))))
            i += length;
        else if (codes[i] >= ' ' || codes[i] == '\n' || codes[i] == '\t')
            styled.push_back(tags.styled(codes[i] == '\t' ? U' ' : codes[i]));
    }
    return styled;
}

TextLayout::TextLayout(const std::vector<StyledCharacter>& text, const TextStyle& style, float scale,
                       std::optional<float> wrapWidth)
    : scale(scale) {
    // Letter spacing is a fraction of the character's size, like the advance.
    const auto step = [&](std::size_t i) {
        return (fonts::advance(text[i].code, text[i].bold) + style.letterSpacing) * text[i].size * scale;
    };
    for (std::size_t first = 0; first < text.size();) {
        std::size_t end = first;
        std::size_t lastSpace = first;
        for (float width = 0; end < text.size() && text[end].code != '\n'; ++end) {
            width += step(end);
            if (text[end].code == ' ') {
                // A space never triggers a break itself, so spaces may hang past the width.
                lastSpace = end;
            } else if (wrapWidth && end > first &&
                       width - style.letterSpacing * text[end].size * scale > *wrapWidth + 0.1f) {
                // With no space after the line's first character, the word itself is cut before
                // the character that overflows. Requiring end > first gives each line at least one
                // character, without which a very narrow width would loop forever.
                brokeWord |= lastSpace == first;
                end = lastSpace == first ? end : lastSpace;
                break;
            }
        }
        // An empty line has no characters to take a height from, so it gets the style's.
        Line line{first, end, 0, end > first ? 0 : style.fontSize * scale};
        for (std::size_t i = first; i < end; ++i) {
            line.width += step(i) - (i + 1 == end ? style.letterSpacing * text[i].size * scale : 0);
            line.fontSize = std::max(line.fontSize, text[i].size * scale);
        }
        // Line spacing applies from the second line on: two lines of size 20 with spacing 2 are 25
        // + 50 = 75 high.
        size = {std::max(size.x, line.width),
                size.y + line.fontSize * kLineHeight * (lines.empty() ? 1 : style.lineSpacing)};
        lines.push_back(line);
        // The newline or space broken at belongs to neither line; a word cut inside loses nothing.
        first = end < text.size() && (text[end].code == '\n' || text[end].code == ' ') ? end + 1 : end;
    }
}

} // namespace engine
