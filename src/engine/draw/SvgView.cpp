/*
 * Gives an SVG text back without the elements that lie outside a view, so that drawing a cut of
 * the picture spends no time on them. The root's children are read one after another, and a reader
 * tells where each ends and what box it draws in, going down into groups, handing strokes down and
 * carrying boxes up through transforms. Doubt means keeping: an element whose box cannot be told
 * stays, and markup that cannot be followed gives the whole text back unchanged. The view and the
 * boxes compared with it are in the units of the root's view box.
 */
#include "engine/draw/SvgView.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace engine {
namespace {

/// x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    // The fields stand in the order of SVG's matrix(a b c d e f), so that its six values fill them
    // directly. The defaults are the identity.
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    /// This after the other.
    Affine after(const Affine& o) const {
        // A translation by 10 after a scale by 2 takes x = 3 to 16; the other way round it would
        // be 26.
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
};

// A box that grows around what is added to it. Empty means that nothing is drawn, which differs
// from a missing box: that one cannot be told.
struct Bounds {
    // The corners start the wrong way round, so that the first point added becomes both of them
    // and empty needs no flag.
    Vec2 min{std::numeric_limits<float>::infinity()};
    Vec2 max{-std::numeric_limits<float>::infinity()};

    void add(Vec2 p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // A flat line or a single point is not empty, since its min equals its max there, and it can
    // still be grown by a stroke.
    bool empty() const { return min.x > max.x || min.y > max.y; }
    Bounds grown(float by) const { return empty() ? *this : Bounds{min - by, max + by}; }
    Bounds through(const Affine& transform) const {
        Bounds out;
        // Infinite corners must not reach the transform: infinity times a zero coefficient is NaN.
        if (empty())
            return out;
        // A turn or a mirror can make any corner the outermost. The result is the upright box
        // around the turned one: a 10 by 10 square turned by 45 degrees gives about 14 by 14.
        for (const Vec2& corner : {min, max, Vec2(min.x, max.y), Vec2(max.x, min.y)})
            out.add(transform.apply(corner));
        return out;
    }
    void add(const Bounds& other) {
        // Adding an empty box's min, which is plus infinity, would push this box's max out to
        // infinity.
        if (!other.empty()) {
            add(other.min);
            add(other.max);
        }
    }
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// Reads numbers and letters from an attribute's value, as SVG writes them: apart by spaces or commas, or by a sign.
struct Numbers {
    std::string_view text;
    std::size_t at = 0;

    void skip() {
        while (at < text.size() && (isSpace(text[at]) || text[at] == ','))
            ++at;
    }
    // Skips before it looks, so that trailing spaces do not count as more to read and `at` is left
    // on the next character that matters. The transform and path readers rely on this when they
    // take a name or a command letter from there.
    bool done() {
        skip();
        return at >= text.size();
    }
    // A number ends where it can go no further: "10-5" gives 10 and then -5, and ".5.5" gives .5
    // twice.
    bool number(float& value) {
        skip();
        // from_chars takes a leading minus but not a plus.
        if (at < text.size() && text[at] == '+')
            ++at;
        const auto [stop, fault] = std::from_chars(text.data() + at, text.data() + text.size(), value);
        // from_chars also reads the words "inf" and "nan", which would spoil comparisons between
        // boxes.
        if (fault != std::errc() || !std::isfinite(value))
            return false;
        at = static_cast<std::size_t>(stop - text.data());
        return true;
    }
    /// An arc's flag, which may stand with no space before the next number.
    bool flag(float& value) {
        skip();
        // Takes a single character: from "0110" two calls give 0 and 1 and leave 10 for the next
        // number, where number() would have read 110.
        if (at >= text.size() || (text[at] != '0' && text[at] != '1'))
            return false;
        value = static_cast<float>(text[at++] - '0');
        return true;
    }
};

// An empty list gives the identity. An unknown function, or a known one with the wrong count of
// values, gives none, so that the element is kept.
std::optional<Affine> parseTransform(std::string_view text) {
    Affine whole;
    Numbers read{text};
    while (!read.done()) {
        const std::size_t open = text.find('(', read.at), close = text.find(')', read.at);
        if (open == text.npos || close == text.npos || close < open)
            return std::nullopt;
        std::string_view name = text.substr(read.at, open - read.at);
        while (!name.empty() && isSpace(name.back()))
            name.remove_suffix(1);
        Numbers inside{text.substr(open + 1, close - open - 1)};
        std::vector<float> values;
        for (float value; !inside.done();) {
            if (!inside.number(value))
                return std::nullopt;
            values.push_back(value);
        }
        read.at = close + 1;
        Affine step;
        const std::size_t count = values.size();
        if (name == "translate" && (count == 1 || count == 2)) {
            step.e = values[0];
            step.f = count == 2 ? values[1] : 0;
        } else if (name == "scale" && (count == 1 || count == 2)) {
            step.a = values[0];
            // One value scales both ways, whereas a lone translate value leaves y where it is.
            step.d = count == 2 ? values[1] : values[0];
        } else if (name == "rotate" && (count == 1 || count == 3)) {
            const float turn = values[0] * std::numbers::pi_v<float> / 180;
            const Affine rotation{std::cos(turn), std::sin(turn), -std::sin(turn), std::cos(turn), 0, 0};
            if (count == 3) {
                const Affine to{1, 0, 0, 1, values[1], values[2]}, back{1, 0, 0, 1, -values[1], -values[2]};
                // Read from the right: the centre moves to the origin, the turn is made there, and
                // the centre moves back. rotate(90 10 10) takes (20, 10) to (10, 0), then to (0,
                // 10), then to (10, 20).
                step = to.after(rotation).after(back);
            } else {
                step = rotation;
            }
        } else if (name == "matrix" && count == 6) {
            step = {values[0], values[1], values[2], values[3], values[4], values[5]};
        } else {
            return std::nullopt;
        }
        // The function written last acts on the shape first, so "translate(10) scale(2)" scales
        // and then moves. The order of this product must stay as it is.
        whole = whole.after(step);
    }
    return whole;
}

/// Every point that the path's segments reach or bend towards; an arc takes in all that an ellipse through its ends
/// can reach.
std::optional<Bounds> pathBounds(std::string_view data) {
    // Control points are added in place of the curve itself: a Bézier curve stays within the hull
    // of its points, so the box may be too large but not too small for it.
    Bounds bounds;
    Numbers read{data};
    Vec2 current(0), start(0);
    // The last control point of a cubic or a quadratic segment, which a smooth one mirrors.
    Vec2 cubicControl(0), quadraticControl(0);
    char command = 0, previous = 0;
    while (!read.done()) {
        const char next = data[read.at];
        // Without a new letter the last command goes on with more numbers, as in "L 1 1 2 2".
        if ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z')) {
            command = next;
            ++read.at;
        } else if (command == 0 || command == 'z' || command == 'Z') {
            // Z reads no numbers, so going on with it here would loop without moving forward.
            return std::nullopt;
        }
        const bool relative = command >= 'a' && command <= 'z';
        const char kind = static_cast<char>(relative ? command - 'a' + 'A' : command);
        // Set before the segment moves `current`, so that all the points of a relative curve count
        // from where the segment starts.
        const Vec2 base = relative ? current : Vec2(0);
        const auto point = [&](Vec2& p) {
            if (!read.number(p.x) || !read.number(p.y))
                return false;
            p += base;
            return true;
        };
        // Worked out before the switch replaces the control point. With `current` at (10, 0) and
        // the last control at (8, 3), the mirrored one is (12, -3). After another kind of segment
        // there is nothing to mirror, and `current` itself serves.
        const Vec2 mirroredCubic = previous == 'C' || previous == 'S' ? 2.0f * current - cubicControl : current;
        const Vec2 mirroredQuadratic = previous == 'Q' || previous == 'T' ? 2.0f * current - quadraticControl : current;
        Vec2 p, q, r;
        float value;
        switch (kind) {
        case 'Z': current = start; break;
        case 'M':
            if (!point(p))
                return std::nullopt;
            current = start = p;
            // Pairs after the first go on in straight lines.
            command = relative ? 'l' : 'L';
            break;
        case 'L':
            if (!point(p))
                return std::nullopt;
            current = p;
            break;
        case 'H':
            if (!read.number(value))
                return std::nullopt;
            current.x = value + base.x;
            break;
        case 'V':
            if (!read.number(value))
                return std::nullopt;
            current.y = value + base.y;
            break;
        case 'C':
            if (!point(p) || !point(q) || !point(r))
                return std::nullopt;
            bounds.add(p);
            bounds.add(cubicControl = q);
            current = r;
            break;
        case 'S':
            if (!point(q) || !point(r))
                return std::nullopt;
            bounds.add(mirroredCubic);
            bounds.add(cubicControl = q);
            current = r;
            break;
        case 'Q':
            if (!point(p) || !point(q))
                return std::nullopt;
            bounds.add(quadraticControl = p);
            current = q;
            break;
        case 'T':
            if (!point(p))
                return std::nullopt;
            // The mirrored point becomes this segment's own control, so that a run of T segments
            // mirrors from one to the next.
            bounds.add(quadraticControl = mirroredQuadratic);
            current = p;
            break;
        case 'A': {
            Vec2 radii;
            float turn, large, sweep;
            // The turn and the flags are read to get past them; the reach below does not depend on
            // them.
            if (!read.number(radii.x) || !read.number(radii.y) || !read.number(turn) || !read.flag(large) ||
                !read.flag(sweep) || !point(p))
                return std::nullopt;
            // An ellipse through both ends is no wider than its larger diameter, or than the ends' distance where the
            // radii are too short and grow to span it.
            const float reach = std::max(2 * std::max(std::abs(radii.x), std::abs(radii.y)), glm::length(p - current));
            // The box lies around the segment's start: from (0, 0) to (8, 0) with radii 5 and 3
            // the reach is 10, and the box spans -10 to 10 both ways.
            bounds.add(current - reach);
            bounds.add(current + reach);
            current = p;
            break;
        }
        default: return std::nullopt;
        }
        bounds.add(current);
        previous = kind;
    }
    return bounds;
}

/// How a group's strokes come down to the shapes in it.
struct Stroke {
    // These are SVG's initial values: no stroke, and a width of 1 once there is one.
    bool drawn = false;
    float width = 1;
};

struct Attributes {
    std::vector<std::pair<std::string_view, std::string_view>> list;

    std::optional<std::string_view> get(std::string_view name) const {
        for (const auto& [key, value] : list)
            if (key == name)
                return value;
        return std::nullopt;
    }
    // A missing attribute counts as 0. One with more than a number in it, such as "2px" or "50%",
    // gives NaN, by which element() knows a stroke width that it cannot use.
    float number(std::string_view name) const {
        float value = 0;
        if (const auto text = get(name)) {
            Numbers read{*text};
            if (!read.number(value) || !read.done())
                return std::numeric_limits<float>::quiet_NaN();
        }
        return value;
    }
};

/// One element read from the text: where it ends, and its bounds in its parent's units where they can be told.
struct Element {
    // Left at npos, it says that the element could not be read, and the callers give up. A missing
    // box is milder: the end is known, and the element is kept.
    std::size_t end = std::string_view::npos;
    std::optional<Bounds> bounds;
};

// Holds no position of its own, so that element() can call itself for a group's children. The text
// is only viewed and must outlive the reader.
class Reader {
public:
    explicit Reader(std::string_view text) : text(text) {}

    /// The element that begins at `at` (a '<'), with the strokes that its parents give it.
    Element element(std::size_t at, Stroke inherited) {
        if (text.compare(at, 4, "<!--") == 0) {
            const std::size_t close = text.find("-->", at);
            // An empty box, not a missing one, so that a comment does not make the box of the
            // group around it impossible to tell.
            return {close == text.npos ? text.npos : close + 3, Bounds()};
        }
        std::size_t cursor = at + 1;
        while (cursor < text.size() && !isSpace(text[cursor]) && text[cursor] != '>' && text[cursor] != '/')
            ++cursor;
        const std::string_view name = text.substr(at + 1, cursor - at - 1);
        Attributes attributes;
        bool closed = false;
        for (;;) {
            while (cursor < text.size() && isSpace(text[cursor]))
                ++cursor;
            if (cursor >= text.size())
                return {};
            if (text[cursor] == '>') {
                ++cursor;
                break;
            }
            if (text.compare(cursor, 2, "/>") == 0) {
                cursor += 2;
                closed = true;
                break;
            }
            const std::size_t equals = text.find('=', cursor);
            if (equals == text.npos || equals + 1 >= text.size())
                return {};
            const char quote = text[equals + 1];
            // A value ends at the same kind of quote that opened it, so that a '>' or a '/' inside
            // it does not end the tag.
            const std::size_t last = text.find(quote, equals + 2);
            if ((quote != '"' && quote != '\'') || last == text.npos)
                return {};
            std::string_view key = text.substr(cursor, equals - cursor);
            while (!key.empty() && isSpace(key.back()))
                key.remove_suffix(1);
            attributes.list.emplace_back(key, text.substr(equals + 2, last - equals - 2));
            cursor = last + 1;
        }
        Stroke stroke = inherited;
        // Whatever is not "none" counts as a stroke, which at worst makes the box larger and keeps
        // more.
        if (const auto paint = attributes.get("stroke"))
            stroke.drawn = *paint != "none";
        if (attributes.get("stroke-width"))
            stroke.width = attributes.number("stroke-width");
        // Styles and classes may draw what the attributes do not say.
        const bool told = !attributes.get("style") && !attributes.get("class") && std::isfinite(stroke.width);
        // The identity where there is no transform; none where there is one that cannot be read,
        // and then the box cannot be told either.
        std::optional<Affine> transform = Affine();
        if (const auto given = attributes.get("transform"))
            transform = parseTransform(*given);

        std::optional<Bounds> own;
        if (closed) {
            own = shapeBounds(name, attributes);
        } else if (name == "g") {
            // Starts empty but present, so that a group without children does not count as one
            // whose box is unknown.
            own = Bounds();
            for (;;) {
                cursor = text.find('<', cursor);
                if (cursor == text.npos)
                    return {};
                if (text.compare(cursor, 4, "</g>") == 0) {
                    cursor += 4;
                    break;
                }
                const Element child = element(cursor, stroke);
                if (child.end == text.npos)
                    return {};
                // Once one child's box is missing, the group's stays missing, yet the loop reads
                // on, since the group's end must still be found.
                if (own && child.bounds)
                    own->add(*child.bounds);
                else
                    own.reset();
                cursor = child.end;
            }
        } else {
            // Another kind of element with content, kept whole: what follows it begins after its closing tag.
            const std::string closing = "</" + std::string(name) + ">";
            const std::size_t end = text.find(closing, cursor);
            return {end == text.npos ? text.npos : end + closing.size(), std::nullopt};
        }
        if (!own || !transform || !told)
            return {cursor, std::nullopt};
        // A stroke reaches half its width out, and a mitred corner up to four times that.
        if (closed && stroke.drawn)
            *own = own->grown(2 * std::abs(stroke.width));
        // The stroke was added in the shape's own units and is transformed with it: a width of 3
        // adds 6 on each side, which scale(2) makes 12. A group is not grown itself, since its
        // children already were.
        return {cursor, own->through(*transform)};
    }

private:
    static std::optional<Bounds> shapeBounds(std::string_view name, const Attributes& shape) {
        Bounds bounds;
        if (name == "circle" || name == "ellipse") {
            const float r = shape.number("r");
            const Vec2 center(shape.number("cx"), shape.number("cy"));
            const Vec2 radii = name == "circle" ? Vec2(r) : Vec2(shape.number("rx"), shape.number("ry"));
            bounds.add(center - glm::abs(radii));
            bounds.add(center + glm::abs(radii));
        } else if (name == "rect") {
            const Vec2 corner(shape.number("x"), shape.number("y"));
            bounds.add(corner);
            bounds.add(corner + Vec2(shape.number("width"), shape.number("height")));
        } else if (name == "line") {
            bounds.add({shape.number("x1"), shape.number("y1")});
            bounds.add({shape.number("x2"), shape.number("y2")});
        } else if (name == "path") {
            const auto data = shape.get("d");
            if (!data)
                return std::nullopt;
            return pathBounds(*data);
        } else {
            // Polygons and polylines, among others, end here and are kept wherever they lie.
            return std::nullopt;
        }
        if (!std::isfinite(bounds.min.x) || !std::isfinite(bounds.min.y) || !std::isfinite(bounds.max.x) ||
            !std::isfinite(bounds.max.y))
            return std::nullopt;
        return bounds;
    }

    std::string_view text;
};

} // namespace

// None without a complete root tag, or unless the box has exactly four numbers with a width and a
// height above zero. cutSvg then takes the picture's size from the origin.
std::optional<Rect> svgViewBox(std::string_view text) {
    const std::size_t root = text.find("<svg"), end = root == text.npos ? text.npos : text.find('>', root);
    if (end == text.npos)
        return std::nullopt;
    const std::string_view head = text.substr(root, end - root);
    std::size_t at = head.find(" viewBox=");
    if (at == head.npos || at + 10 >= head.size())
        return std::nullopt;
    // The name with its space and equals sign is nine characters and the quote is the tenth, so
    // `at` is now the value's first character and the one before it is the quote to look for
    // again.
    at += 10;
    const std::size_t close = head.find(head[at - 1], at);
    if (close == head.npos)
        return std::nullopt;
    Numbers read{head.substr(at, close - at)};
    std::array<float, 4> box{};
    for (float& value : box)
        if (!read.number(value))
            return std::nullopt;
    if (!read.done() || box[2] <= 0 || box[3] <= 0)
        return std::nullopt;
    // The last two numbers are a width and a height: "10 20 100 50" gives the corners (10, 20) and
    // (110, 70).
    return Rect{{box[0], box[1]}, {box[0] + box[2], box[1] + box[3]}};
}

// Decides on the root's direct children alone: a group goes or stays as one, even where just some
// of its shapes are in view.
std::string withoutShapesOutside(std::string_view text, const Rect& view, float margin) {
    const std::size_t root = text.find("<svg"), open = root == text.npos ? text.npos : text.find('>', root);
    if (open == text.npos || text[open - 1] == '/')
        return std::string(text);
    const Rect reach = view.grown(margin);
    Reader reader(text);
    std::string kept(text.substr(0, open + 1));
    kept.reserve(text.size());
    std::size_t cursor = open + 1;
    for (;;) {
        const std::size_t next = text.find('<', cursor);
        // The first closing tag at this level is the root's own; it and what follows are copied as
        // they are.
        if (next == text.npos || text.compare(next, 2, "</") == 0) {
            kept += text.substr(cursor);
            return kept;
        }
        const Element element = reader.element(next, {});
        if (element.end == text.npos)
            return std::string(text);
        // Touching counts as inside: where the reach ends at x = 105, a shape that begins at 105
        // stays and one that begins at 106 goes. An empty box is kept, as its infinite corners
        // would otherwise pass for outside.
        const bool outside = element.bounds && !element.bounds->empty() &&
                             (element.bounds->max.x < reach.min.x || element.bounds->min.x > reach.max.x ||
                              element.bounds->max.y < reach.min.y || element.bounds->min.y > reach.max.y);
        // The text between elements is copied even where the element after it goes.
        kept += text.substr(cursor, next - cursor);
        if (!outside)
            kept += text.substr(next, element.end - next);
        cursor = element.end;
    }
}

} // namespace engine
