#include "engine/draw/Sprite.h"

#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/Libraries.h"
#include "engine/draw/Parallel.h"
#include "engine/draw/Surface.h"
#include "engine/draw/SvgView.h"
#include "engine/storage/Resources.h"
#include "engine/values/Hash.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <future>
#include <span>
#include <system_error>
#include <unordered_map>

namespace engine {

float distanceToRounded(Vec2 point, Vec2 size, float radius) {
    const Vec2 outside = glm::abs(point - size / 2.0f) - (size / 2.0f - radius);
    return glm::length(glm::max(outside, Vec2(0))) + std::min(std::max(outside.x, outside.y), 0.0f) - radius;
}

float coverage(float distance, float pixel) {
    return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f);
}

namespace {

/// SDL describes each pixel format once, for all the surfaces in it, and counts their users under a lock of its own.
/// The formats that pictures are drawn in are described before any thread and kept for the run, so that no drawing
/// thread makes or frees a description while another reads it: the thread checker cannot see SDL's lock.
[[maybe_unused]] const SDL_PixelFormat* const keptFormats[] = {SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
                                                               SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888)};

constexpr int kLargestPicture = 4096;
/// Room left between a sliced shape's corners, to be stretched.
constexpr float kSliceMiddle = 16;

Static<std::unordered_map<std::string, Sprite>> known;

template <class Make>
Sprite remembered(const std::string& key, Make make) {
    if (const auto found = known->find(key); found != known->end())
        return found->second;
    Sprite sprite = make();
    return known->emplace(key, std::move(sprite)).first->second;
}

Surface renderSvg(const std::string& text, int width, int height) {
    const std::unique_ptr<SDL_RWops, ReleaseWith<SDL_RWclose>> stream(
        SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
    return Surface(stream ? pictureLibrary().loadSizedSvg(stream.get(), width, height) : nullptr);
}

/// Where the root element's attributes are.
struct SvgRoot {
    std::size_t begin = std::string::npos;
    std::size_t end = std::string::npos;
};

SvgRoot svgRoot(const std::string& text) {
    const auto begin = text.find("<svg");
    const auto end = begin == text.npos ? text.npos : text.find('>', begin);
    return end == text.npos ? SvgRoot{} : SvgRoot{begin, end};
}

/// The numbers of one of the root's attributes; none when it has no such attribute.
std::vector<float> rootNumbers(const std::string& text, const SvgRoot& root, std::string_view name) {
    std::vector<float> numbers;
    auto at = text.rfind(fmt::format(" {}=", name), root.end);
    if (root.end == text.npos || at == text.npos || at < root.begin)
        return numbers;
    at += name.size() + 3;
    const char* next = text.data() + at;
    const char* const last = text.data() + root.end;
    for (float value = 0; next < last;) {
        while (next < last && (*next == '"' || *next == '\'' || *next == ' ' || *next == ','))
            ++next;
        const auto [stop, fault] = std::from_chars(next, last, value);
        if (fault != std::errc())
            break;
        numbers.push_back(value);
        next = stop;
    }
    return numbers;
}

/// Read from the root element, since the SVG library tells a size only by drawing the picture.
Vec2 svgSize(const std::string& text) {
    const SvgRoot root = svgRoot(text);
    const auto width = rootNumbers(text, root, "width"), height = rootNumbers(text, root, "height");
    return {width.empty() ? 0 : width.front(), height.empty() ? 0 : height.front()};
}

/// The same picture with its root's size and view box narrowed to a part of it.
std::string cutSvg(const std::string& text, Vec2 size, const Rect& fraction) {
    const SvgRoot root = svgRoot(text);
    const Rect view = svgViewBox(text).value_or(Rect{{0, 0}, size});
    const Vec2 origin = view.min, extent = view.size();
    // The view box counts from the top.
    const Vec2 from = origin + extent * Vec2(fraction.min.x, 1 - fraction.max.y);
    const Vec2 cutExtent = extent * fraction.size();
    std::string attributes = text.substr(root.begin + 4, root.end - root.begin - 4);
    for (const std::string_view name : {"width", "height", "viewBox"}) {
        const auto at = attributes.find(fmt::format(" {}=", name));
        if (at == attributes.npos)
            continue;
        const auto quote = attributes.find_first_of("\"'", at);
        const auto close = quote == attributes.npos ? attributes.npos : attributes.find(attributes[quote], quote + 1);
        if (close != attributes.npos)
            attributes.erase(at, close + 1 - at);
    }
    const Vec2 cutSize = size * fraction.size();
    const std::string cut = text.substr(0, root.begin) +
                            fmt::format("<svg width=\"{}\" height=\"{}\" viewBox=\"{} {} {} {}\"", cutSize.x, cutSize.y,
                                        from.x, from.y, cutExtent.x, cutExtent.y) +
                            attributes + text.substr(root.end);
    // The library reads and goes over every shape, in view or not; a shape's edge pixels reach less than a twentieth
    // of the view outside it at any size that the cut is drawn at.
    return withoutShapesOutside(cut, {from, from + cutExtent}, std::max(cutExtent.x, cutExtent.y) / 20);
}

/// Gives transparent pixels a neighbour's colour, so that filtering draws no dark fringe around a shape. The pixels are
/// rows from the top, `width` to a row. Bands of rows go at once: a pixel takes only the colour of an opaque one, which
/// none changes, and no opacity changes.
void bleedEdges(std::span<Pixel> pixels, int width, int height) {
    const auto at = [&](int x, int y) -> Pixel& { return pixels[static_cast<std::size_t>(y) * width + x]; };
    forBandsAtOnce(height, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            for (int x = 0; x < width; ++x) {
                Pixel& pixel = at(x, y);
                if (pixel.a != 0)
                    continue;
                for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                    if (nx >= 0 && ny >= 0 && nx < width && ny < height)
                        if (const Pixel& other = at(nx, ny); other.a != 0) {
                            pixel.r = other.r;
                            pixel.g = other.g;
                            pixel.b = other.b;
                        }
            }
        }
    });
}

/// Drawn at the scale at which it covers width by height, as large as the library makes it. A large picture is drawn in
/// bands of rows at once, each band the picture cut to its rows: the library goes over every row of the picture for
/// each of its shapes, so that a band costs its share of the rows alone. Where a band does not come out as its share
/// of the whole, the whole is drawn at once.
Surface renderSvgAt(const std::string& text, Vec2 size, int width, int height) {
    const bool byWidth = static_cast<float>(width) / size.x > static_cast<float>(height) / size.y;
    const auto whole = [&] { return renderSvg(text, byWidth ? width : 0, byWidth ? 0 : height); };
    // As the library sizes the picture.
    const float scale = byWidth ? static_cast<float>(width) / size.x : static_cast<float>(height) / size.y;
    const float drawnHeight = size.y * scale;
    const int columns = static_cast<int>(std::ceil(size.x * scale)), rows = static_cast<int>(std::ceil(drawnHeight));
    // Each band reads the whole text again: fewer rows than these gain less than that costs.
    constexpr int kFewestBandRows = 96;
    const int bands = std::clamp(rows / kFewestBandRows, 1, drawingThreads());
    if (bands == 1 || columns > kLargestPicture || rows > kLargestPicture)
        return whole();
    Surface drawn(SDL_CreateRGBSurfaceWithFormat(0, columns, rows, 32, SDL_PIXELFORMAT_RGBA32));
    if (!drawn || SDL_MUSTLOCK(drawn.get()))
        return whole();
    std::atomic<bool> fits = true;
    forEachAtOnce(bands, [&](int band) {
        const int top = rows * band / bands, bottom = rows * (band + 1) / bands;
        const Rect fraction{{0, 1 - static_cast<float>(bottom) / drawnHeight},
                            {1, 1 - static_cast<float>(top) / drawnHeight}};
        const Surface part = renderSvg(cutSvg(text, size, fraction), byWidth ? width : 0, byWidth ? 0 : bottom - top);
        if (!part || part->format->format != SDL_PIXELFORMAT_RGBA32 || part->w != columns || part->h < bottom - top ||
            SDL_MUSTLOCK(part.get())) {
            fits = false;
            return;
        }
        for (int row = top; row < bottom; ++row)
            std::memcpy(static_cast<std::uint8_t*>(drawn->pixels) + static_cast<std::ptrdiff_t>(row) * drawn->pitch,
                        static_cast<const std::uint8_t*>(part->pixels) +
                            static_cast<std::ptrdiff_t>(row - top) * part->pitch,
                        static_cast<std::size_t>(columns) * 4);
    });
    if (!fits)
        return whole();
    return drawn;
}

/// Draws the picture anew, on any thread; none where the library failed to draw it.
std::optional<Bitmap> drawSvg(const std::string& text, Vec2 size, int width, int height) {
    const Surface drawn = renderSvgAt(text, size, width, height);
    if (!drawn)
        return std::nullopt;
    Bitmap bitmap = toBitmap(drawn, width, height);
    bleedEdges(bitmap.pixels, width, height);
    return bitmap;
}

/// The surface's pixels where they lie as a bitmap of that size would hold them; empty where they do not.
std::span<Pixel> pixelsAsBitmap(const Surface& surface, int width, int height) {
    static_assert(sizeof(Pixel) == 4);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->w != width || surface->h != height ||
        surface->pitch != width * 4 || SDL_MUSTLOCK(surface.get()))
        return {};
    return {static_cast<Pixel*>(surface->pixels), static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
}

/// A surface as wide as that and a row taller, as the library draws a picture whose height in pixels is not whole,
/// shrunk to that height where its pixels lie, as the bitmap of that size would hold them: each row is made from rows
/// at or below its own, so that the rows are drawn in place from the top down. Empty where it is not such a surface.
std::span<Pixel> shrunkInPlace(const Surface& surface, int width, int height) {
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGBA32 || surface->w != width ||
        surface->h != height + 1 || surface->pitch != width * 4 || SDL_MUSTLOCK(surface.get()) || height <= 0)
        return {};
    const Surface target(
        SDL_CreateRGBSurfaceWithFormatFrom(surface->pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!target || SDL_SoftStretchLinear(surface.get(), nullptr, target.get(), nullptr) != 0)
        return {};
    return {static_cast<Pixel*>(surface->pixels), static_cast<std::size_t>(width) * static_cast<std::size_t>(height)};
}

/// A picture being drawn on a thread of its own before any frame asked for it.
struct DrawnAhead {
    std::string text;
    int width, height;
    std::future<std::optional<Bitmap>> pixels;
};

/// Few: the large pictures of a start's first screen, and after it a backdrop's next scenery.
Static<std::vector<DrawnAhead>> drawnAhead;
/// Those done that no frame took are let go beyond these, oldest first, so that a backdrop changed again, or a window
/// resized, before its frame drew leaves no screen of pixels behind.
constexpr std::size_t kMostDrawnAhead = 2;

/// The drawing begun ahead of that picture at that size; the end of the list where there is none.
std::vector<DrawnAhead>::iterator findDrawnAhead(const std::string& text, int width, int height) {
    return std::ranges::find_if(*drawnAhead, [&](const DrawnAhead& drawing) {
        return drawing.width == width && drawing.height == height && drawing.text == text;
    });
}

void drawSvgAhead(const std::string& text, Vec2 size, int width, int height) {
    if (findDrawnAhead(text, width, height) != drawnAhead->end() || hasCachedArt(text, width, height))
        return;
    for (auto drawing = drawnAhead->begin(); drawnAhead->size() >= kMostDrawnAhead && drawing != drawnAhead->end();)
        drawing = drawing->pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready
                      ? drawnAhead->erase(drawing)
                      : std::next(drawing);
    try {
        drawnAhead->push_back({text, width, height, std::async(std::launch::async, [text, size, width, height] {
                                   return drawSvg(text, size, width, height);
                               })});
    } catch (const std::system_error&) {
        // Without a thread to spare, the frame draws it as it would have.
    }
}

/// Read back from an earlier start when it can be, since drawing a screen-sized picture takes long; or else taken
/// from the drawing begun ahead of it, where there is one.
std::variant<Bitmap, Drawing> prepareSvg(const std::string& text, Vec2 size, int width, int height) {
    if (auto kept = cachedArt(text, width, height))
        return std::move(*kept);
    const auto keep = [text](const Bitmap& bitmap) { keepArt(text, bitmap); };
    if (const auto ahead = findDrawnAhead(text, width, height); ahead != drawnAhead->end()) {
        auto pixels = std::make_shared<std::future<std::optional<Bitmap>>>(std::move(ahead->pixels));
        drawnAhead->erase(ahead);
        return Drawing{[pixels] { return pixels->valid() ? pixels->get() : std::nullopt; }, keep};
    }
    // A picture that the library failed to draw may draw another time.
    return Drawing{[text, size, width, height] { return drawSvg(text, size, width, height); }, keep};
}

Bitmap rasteriseSvg(const std::string& text, Vec2 size, int width, int height) {
    std::variant<Bitmap, Drawing> prepared = prepareSvg(text, size, width, height);
    if (Bitmap* kept = std::get_if<Bitmap>(&prepared))
        return std::move(*kept);
    const Drawing& drawing = std::get<Drawing>(prepared);
    std::optional<Bitmap> drawn = drawing.draw();
    if (!drawn)
        return Bitmap(width, height);
    drawing.keep(*drawn);
    return std::move(*drawn);
}

/// The same, handed over a band of rows at a time, so that a screen-sized picture is held once on its way to its
/// texture: read back from the file it is kept in once drawn. Where it cannot be kept, it is held twice, the texture
/// included: where the library draws it at that size or a row taller, the bands are copied from the library's pixels,
/// and otherwise those are gone, stretched to size, before the first band is handed.
bool streamSvg(const std::string& text, Vec2 size, int width, int height, const TakeRows& take) {
    if (streamCachedArt(text, width, height, take))
        return true;
    // A drawing begun ahead is taken whole, as it comes.
    if (findDrawnAhead(text, width, height) != drawnAhead->end())
        return false;
    Surface drawn = renderSvgAt(text, size, width, height);
    if (!drawn)
        return false;
    std::span<Pixel> pixels = pixelsAsBitmap(drawn, width, height);
    if (pixels.empty())
        pixels = shrunkInPlace(drawn, width, height);
    Bitmap whole;
    if (pixels.empty()) {
        whole = toBitmap(drawn, width, height);
        drawn.reset();
        pixels = whole.pixels;
    }
    bleedEdges(pixels, width, height);
    keepArt(text, width, height, pixels);
    // Once kept, the pixels go up from the file, so that the drawing is gone before the texture is made.
    if (hasCachedArt(text, width, height)) {
        drawn.reset();
        whole = Bitmap();
        return streamCachedArt(text, width, height, take);
    }
    if (!whole.pixels.empty()) {
        take(0, whole);
        return true;
    }
    constexpr int kBandRows = 64;
    Bitmap band;
    for (int top = 0; top < height; top += kBandRows) {
        const int rows = std::min(kBandRows, height - top);
        if (band.height != rows)
            band = Bitmap(width, rows);
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(top) * width, static_cast<std::size_t>(rows) * width,
                    band.pixels.begin());
        take(top, band);
    }
    return true;
}

/// The size that a PNG or JPEG file claims, read before any memory is spent on it.
Vec2 claimedSize(std::string_view bytes) {
    const auto number = [&](std::size_t at, std::size_t length) {
        std::uint32_t value = 0;
        for (const char byte : bytes.substr(std::min(at, bytes.size()), length))
            value = value << 8 | static_cast<std::uint8_t>(byte);
        return value;
    };
    if (bytes.starts_with("\x89PNG"))
        return Vec2(number(16, 4), number(20, 4));
    if (bytes.starts_with("\xff\xd8"))
        for (std::size_t at = 2; number(at, 1) == 0xff; at += 2 + number(at + 2, 2))
            if (const auto marker = number(at + 1, 1); marker >= 0xc0 && marker <= 0xc2)
                return Vec2(number(at + 7, 2), number(at + 5, 2));
    return {};
}

/// A white sliced shape whose opacity follows from the distance to a rounded rectangle's edge.
template <class Opacity>
Sprite roundedShape(const std::string& key, float radius, float border, Opacity opacity) {
    border = std::ceil(border) + 4;
    const Vec2 size(2 * border + kSliceMiddle);
    const auto paint = [=](Vec2 point, float pixel) {
        return kWhite.withAlpha(opacity(distanceToRounded(point, size, radius), pixel));
    };
    return Sprite::painted(key, size, paint).sliced(Insets::all(border));
}

} // namespace

Bitmap toBitmap(const Surface& surface, int width, int height) {
    Bitmap bitmap(width, height);
    if (!surface)
        return bitmap;
    const bool ready = surface->format->format == SDL_PIXELFORMAT_RGBA32;
    const Surface converted(ready ? nullptr : SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    const Surface target(
        SDL_CreateRGBSurfaceWithFormatFrom(bitmap.pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32));
    SDL_Surface* source = ready ? surface.get() : converted.get();
    if (!source || !target)
        return bitmap;
    if (source->w == width && source->h == height) {
        SDL_SoftStretch(source, nullptr, target.get(), nullptr);
        return bitmap;
    }
    if (source->h != height || SDL_MUSTLOCK(source)) {
        SDL_SoftStretchLinear(source, nullptr, target.get(), nullptr);
        return bitmap;
    }
    // Stretched across alone, each row is its own: bands of them go at once.
    forBandsAtOnce(height, [&](int top, int bottom) {
        const Surface from(SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<std::uint8_t*>(source->pixels) + static_cast<std::ptrdiff_t>(top) * source->pitch, source->w,
            bottom - top, 32, source->pitch, SDL_PIXELFORMAT_RGBA32));
        const Surface to(SDL_CreateRGBSurfaceWithFormatFrom(&bitmap.at(0, top), width, bottom - top, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32));
        if (from && to)
            SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr);
    });
    return bitmap;
}

Sprite Sprite::load(const std::string& resource) {
    return remembered("resource " + resource, [&] {
        const std::string bytes = resources::text(resource).value_or("");
        const Sprite sprite =
            claimedSize(bytes) == Vec2(0) && bytes.find("<svg") != bytes.npos ? svg(bytes) : decode(bytes);
        if (!sprite)
            logError("Cannot load the picture " + resource);
        return sprite;
    });
}

Sprite Sprite::svg(const std::string& text) {
    return remembered(text, [&] {
        const Vec2 size = svgSize(text);
        if (size.x <= 0 || size.y <= 0) {
            logError("An SVG picture has no width and height: " + text.substr(0, 80));
            return Sprite();
        }
        return Sprite(std::make_shared<Art>(Art{
            size, [text, size](int width, int height) { return rasteriseSvg(text, size, width, height); },
            [text, size](const Rect& fraction) { return svg(cutSvg(text, size, fraction)).art(); },
            [text, size](int width, int height, const TakeRows& take) {
                return streamSvg(text, size, width, height, take);
            },
            quickDigest(text), [text, size](int width, int height) { return prepareSvg(text, size, width, height); },
            [text, size](int width, int height) { drawSvgAhead(text, size, width, height); }}));
    });
}

Sprite Sprite::decode(const std::string& bytes) {
    const Vec2 size = claimedSize(bytes);
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > kLargestPicture)
        return {};
    const auto picture = std::make_shared<Surface>(
        pictureLibrary().load(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    if (!*picture)
        return {};
    return Sprite(std::make_shared<Art>(
        Art{.size = size,
            .rasterise = [picture](int width, int height) { return toBitmap(*picture, width, height); },
            .source = quickDigest(bytes)}));
}

Sprite Sprite::painted(const std::string& key, Vec2 size, std::function<Color(Vec2, float)> paint, bool keep) {
    return remembered("painted " + key, [&] {
        const std::string source = "painted " + key;
        // The painting touches nothing but its own values, so that it may go to any thread; kept, it is read back.
        const auto draw = [size, paint = std::move(paint)](int width, int height) {
            Bitmap bitmap(width, height);
            const Vec2 step = size / Vec2(width, height);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    bitmap.at(x, y) =
                        Pixel::of(paint((Vec2(x, height - 1 - y) + 0.5f) * step, std::max(step.x, step.y)));
            return bitmap;
        };
        const auto prepare = [source, keep, draw](int width, int height) -> std::variant<Bitmap, Drawing> {
            if (keep)
                if (auto kept = cachedArt(source, width, height))
                    return std::move(*kept);
            return Drawing{[draw, width, height] { return std::optional(draw(width, height)); },
                           [source, keep](const Bitmap& bitmap) {
                               if (keep)
                                   keepArt(source, bitmap);
                           }};
        };
        return Sprite(std::make_shared<Art>(Art{.size = size,
                                                .rasterise =
                                                    [prepare](int width, int height) {
                                                        std::variant<Bitmap, Drawing> prepared = prepare(width, height);
                                                        if (Bitmap* kept = std::get_if<Bitmap>(&prepared))
                                                            return std::move(*kept);
                                                        const Drawing& drawing = std::get<Drawing>(prepared);
                                                        Bitmap bitmap = *drawing.draw();
                                                        drawing.keep(bitmap);
                                                        return bitmap;
                                                    },
                                                .source = quickDigest(source),
                                                .prepare = prepare}));
    });
}

Sprite Sprite::solid() {
    return {};
}

Sprite Sprite::circle() {
    return painted("circle", Vec2(100), [](Vec2 point, float pixel) {
        return kWhite.withAlpha(coverage(glm::distance(point, Vec2(50)) - 50, pixel));
    });
}

Sprite Sprite::roundedRect(float radius) {
    return roundedShape(fmt::format("rounded {}", radius), radius, radius, coverage);
}

Sprite Sprite::roundedOutline(float radius, float thickness) {
    return roundedShape(fmt::format("outline {} {}", radius, thickness), radius, std::max(radius, thickness),
                        [thickness](float distance, float pixel) {
                            return coverage(distance, pixel) - coverage(distance + thickness, pixel);
                        });
}

Sprite Sprite::softRect(float radius, float blur) {
    const float corner = std::max(radius, blur);
    return roundedShape(fmt::format("soft {} {}", radius, blur), corner, corner, [blur](float distance, float pixel) {
        return glm::smoothstep(0.0f, std::max(blur, pixel), -distance);
    });
}

Sprite Sprite::glow() {
    return painted("glow", Vec2(100), [](Vec2 point, float) {
        return kWhite.withAlpha(glm::smoothstep(0.0f, 50.0f, 50 - glm::distance(point, Vec2(50))));
    });
}

Sprite Sprite::sliced(Insets borders) const {
    Sprite copy = *this;
    copy.slices = borders;
    return copy;
}

Sprite Sprite::part(const Rect& fraction) const {
    if (!source || !source->cut || fraction.empty())
        return {};
    Sprite piece(source->cut(fraction));
    piece.slices = {};
    return piece;
}

void dropDrawnAhead() {
    // One still being drawn would hold the caller until it is done: it goes with the engine instead.
    std::erase_if(*drawnAhead, [](const DrawnAhead& drawing) {
        return drawing.pixels.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
}

std::size_t drawingsAhead() {
    return drawnAhead->size();
}

void awaitDrawingsAhead() {
    for (const DrawnAhead& drawing : *drawnAhead)
        if (drawing.pixels.valid())
            drawing.pixels.wait();
}

Vec2 Sprite::size() const {
    return source ? source->size : Vec2(0);
}

} // namespace engine
