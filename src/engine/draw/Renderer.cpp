#include "engine/draw/Renderer.h"

#include "engine/draw/Painter.h"
#include "engine/draw/Parallel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <utility>
#include <variant>

namespace engine {
namespace {

const Atlas::Page* findPage(int id) {
    const auto& pages = Atlas::current().pages();
    const auto found = std::ranges::find(pages, id, &Atlas::Page::id);
    return found == pages.end() ? nullptr : found->get();
}

/// Puts pixels, rows from the top, on a rectangle of a texture of their size, with red and blue swapped where it is to
/// take them so. A texture that can be written in place, as each of the software renderer's, is written as the pixels
/// are swapped, a band of rows on each of several threads: the pixels themselves are left as they are, and no pass
/// goes over a large picture but the one. Another takes its rows a few at a time through a small copy.
void putPixels(SDL_Texture* texture, const SDL_Rect& area, const Pixel* pixels, bool swap) {
    if (area.w <= 0 || area.h <= 0)
        return;
    if (!swap) {
        SDL_UpdateTexture(texture, &area, pixels, area.w * 4);
        return;
    }
    const auto swapped = [&area, pixels](int top, int bottom, std::uint8_t* to, int pitch) {
        for (int y = top; y < bottom; ++y) {
            const Pixel* from = pixels + static_cast<std::ptrdiff_t>(y) * area.w;
            auto* row = reinterpret_cast<std::uint32_t*>(to + static_cast<std::ptrdiff_t>(y - top) * pitch);
            for (int x = 0; x < area.w; ++x)
                row[x] = std::uint32_t{from[x].b} | std::uint32_t{from[x].g} << 8 | std::uint32_t{from[x].r} << 16 |
                         std::uint32_t{from[x].a} << 24;
        }
    };
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &area, &locked, &pitch) == 0) {
        auto* to = static_cast<std::uint8_t*>(locked);
        const auto rows = [&](int top, int bottom) {
            swapped(top, bottom, to + static_cast<std::ptrdiff_t>(top) * pitch, pitch);
        };
        // A glyph or a button is done before a thread would have started.
        constexpr int kFewPixels = 256 * 256;
        if (area.w * area.h < kFewPixels)
            rows(0, area.h);
        else
            forBandsAtOnce(area.h, rows);
        SDL_UnlockTexture(texture);
        return;
    }
    constexpr int kRows = 16;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(area.w) * std::min(kRows, area.h));
    for (int top = 0; top < area.h; top += kRows) {
        const int bottom = std::min(top + kRows, area.h);
        swapped(top, bottom, reinterpret_cast<std::uint8_t*>(band.data()), area.w * 4);
        const SDL_Rect rows{area.x, area.y + top, area.w, bottom - top};
        SDL_UpdateTexture(texture, &rows, band.data(), area.w * 4);
    }
}

/// Puts an entry's art in its place on its page's texture. A shared page gives each entry a border that is transparent
/// but keeps the edge's colours, which filtering mixes in: it goes up in four strips, so that a large picture is never
/// held twice in memory beside its texture.
void upload(SDL_Texture* texture, const Atlas::Page& page, const Atlas::Entry& entry, const Bitmap& bitmap, bool swap) {
    const auto put = [texture, swap](int x, int y, const Bitmap& part) {
        putPixels(texture, {x, y, part.width, part.height}, part.pixels.data(), swap);
    };
    put(entry.x, entry.y, bitmap);
    const int padding = Atlas::kPadding;
    if (!page.shared || bitmap.width == 0 || bitmap.height == 0)
        return;
    const auto strip = [](int width, int height, auto edge) {
        Bitmap part(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Pixel& pixel = part.at(x, y) = edge(x, y);
                pixel.a = 0;
            }
        return part;
    };
    const auto column = [&](int x) { return std::clamp(x - padding, 0, bitmap.width - 1); };
    const int across = bitmap.width + 2 * padding;
    put(entry.x - padding, entry.y - padding,
        strip(across, padding, [&](int x, int) { return bitmap.at(column(x), 0); }));
    put(entry.x - padding, entry.y + bitmap.height,
        strip(across, padding, [&](int x, int) { return bitmap.at(column(x), bitmap.height - 1); }));
    put(entry.x - padding, entry.y, strip(padding, bitmap.height, [&](int, int y) { return bitmap.at(0, y); }));
    put(entry.x + bitmap.width, entry.y,
        strip(padding, bitmap.height, [&](int, int y) { return bitmap.at(bitmap.width - 1, y); }));
}

Bitmap rasterised(const Atlas::Entry& entry) {
    return entry.art->rasterise(entry.width, entry.height);
}

/// Two triangles that make an upright rectangle of one colour, showing a rectangle of texels neither turned nor
/// mirrored.
struct Upright {
    /// In the window's pixels, and in the page's.
    Rect area, texels;
    Pixel colour;
};

std::optional<Upright> uprightRectangle(const DrawList& list, const int* corners, Vec2 pageSize) {
    const DrawList::Vertex& first = list.vertices[static_cast<std::size_t>(corners[0])];
    const auto texel = [pageSize](const DrawList::Vertex& vertex) { return Vec2(vertex.u, vertex.v) * pageSize; };
    Rect bounds{Vec2(first.x, first.y), Vec2(first.x, first.y)};
    Rect texels{texel(first), texel(first)};
    for (int corner = 0; corner < 6; ++corner) {
        const DrawList::Vertex& vertex = list.vertices[static_cast<std::size_t>(corners[corner])];
        if (std::memcmp(&vertex.color, &first.color, sizeof(Pixel)) != 0)
            return std::nullopt;
        bounds = {glm::min(bounds.min, Vec2(vertex.x, vertex.y)), glm::max(bounds.max, Vec2(vertex.x, vertex.y))};
        texels = {glm::min(texels.min, texel(vertex)), glm::max(texels.max, texel(vertex))};
    }
    // Every corner on the rectangle's corners, its texel on the same corner of theirs, and the two triangles covering
    // it between them.
    float covered = 0;
    for (int triangle = 0; triangle < 2; ++triangle) {
        Vec2 at[3];
        for (int corner = 0; corner < 3; ++corner) {
            const DrawList::Vertex& vertex = list.vertices[static_cast<std::size_t>(corners[3 * triangle + corner])];
            at[corner] = Vec2(vertex.x, vertex.y);
            const Vec2 shown = texel(vertex);
            for (int axis = 0; axis < 2; ++axis)
                if ((at[corner][axis] != bounds.min[axis] || shown[axis] != texels.min[axis]) &&
                    (at[corner][axis] != bounds.max[axis] || shown[axis] != texels.max[axis]))
                    return std::nullopt;
        }
        const Vec2 a = at[1] - at[0], b = at[2] - at[0];
        covered += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    const float area = bounds.width() * bounds.height();
    if (area <= 0 || std::abs(covered - area) > area * 1e-4f)
        return std::nullopt;
    return Upright{bounds, texels, first.color};
}

/// A picture's rectangle copied texel for pixel, or the part of it that lies in the part given.
void copyUnscaled(SDL_Renderer* renderer, SDL_Texture* texture, const Atlas::Page& page, const Upright& rect,
                  const Rect* part) {
    const glm::ivec2 min(glm::round(rect.area.min)), max(glm::round(rect.area.max));
    const glm::ivec2 size = max - min;
    const glm::ivec2 texels =
        glm::clamp(glm::ivec2(glm::round(rect.texels.min)), glm::ivec2(0), glm::ivec2(page.width, page.height) - size);
    glm::ivec2 from = min, to = max;
    if (part) {
        from = glm::max(from, glm::ivec2(glm::floor(part->min)));
        to = glm::min(to, glm::ivec2(glm::ceil(part->max)));
    }
    if (to.x <= from.x || to.y <= from.y || size.x <= 0 || size.y <= 0)
        return;
    const glm::ivec2 skipped = from - min;
    const SDL_Rect source{texels.x + skipped.x, texels.y + skipped.y, to.x - from.x, to.y - from.y};
    const SDL_Rect target{from.x, from.y, to.x - from.x, to.y - from.y};
    const Pixel colour = rect.colour;
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopy(renderer, texture, &source, &target);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

/// Two triangles that make an upright rectangle with their texture upright on it, whose colour changes along one side
/// only, as a gradient's or a fading pattern's does: the rectangle, the texture's corners and the colours at its ends.
struct Ramp {
    Rect area;
    Vec2 uvMin, uvMax;
    /// Along y when true, from the top; along x from the left otherwise.
    bool down;
    Pixel from, to;
};

std::optional<Ramp> rampRectangle(const DrawList& list, const int* corners) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (int corner = 0; corner < 6; ++corner) {
        const DrawList::Vertex& vertex = list.vertices[static_cast<std::size_t>(corners[corner])];
        bounds = {glm::min(bounds.min, Vec2(vertex.x, vertex.y)), glm::max(bounds.max, Vec2(vertex.x, vertex.y))};
    }
    const float area = bounds.width() * bounds.height();
    if (area <= 0)
        return std::nullopt;
    // Each corner of the rectangle has one texel and one colour, whichever triangle names it.
    std::optional<DrawList::Vertex> at[2][2];
    float covered = 0;
    for (int triangle = 0; triangle < 2; ++triangle) {
        Vec2 points[3];
        for (int corner = 0; corner < 3; ++corner) {
            const DrawList::Vertex& vertex = list.vertices[static_cast<std::size_t>(corners[3 * triangle + corner])];
            const bool left = vertex.x == bounds.min.x, top = vertex.y == bounds.min.y;
            if ((!left && vertex.x != bounds.max.x) || (!top && vertex.y != bounds.max.y))
                return std::nullopt;
            std::optional<DrawList::Vertex>& slot = at[top ? 0 : 1][left ? 0 : 1];
            if (slot && (slot->u != vertex.u || slot->v != vertex.v ||
                         std::memcmp(&slot->color, &vertex.color, sizeof(Pixel)) != 0))
                return std::nullopt;
            slot = vertex;
            points[corner] = Vec2(vertex.x, vertex.y);
        }
        const Vec2 a = points[1] - points[0], b = points[2] - points[0];
        covered += std::abs(a.x * b.y - a.y * b.x) / 2;
    }
    if (std::abs(covered - area) > area * 1e-4f || !at[0][0] || !at[0][1] || !at[1][0] || !at[1][1])
        return std::nullopt;
    const DrawList::Vertex &topLeft = *at[0][0], &topRight = *at[0][1], &bottomLeft = *at[1][0],
                           &bottomRight = *at[1][1];
    const Vec2 uvMin(topLeft.u, topLeft.v), uvMax(bottomRight.u, bottomRight.v);
    // The texture upright and unflipped.
    if (topRight.u != uvMax.x || topRight.v != uvMin.y || bottomLeft.u != uvMin.x || bottomLeft.v != uvMax.y ||
        uvMax.x <= uvMin.x || uvMax.y <= uvMin.y)
        return std::nullopt;
    const auto same = [](const DrawList::Vertex& a, const DrawList::Vertex& b) {
        return std::memcmp(&a.color, &b.color, sizeof(Pixel)) == 0;
    };
    const Rect whole{glm::round(bounds.min), glm::round(bounds.max)};
    if (same(topLeft, topRight) && same(bottomLeft, bottomRight) && !same(topLeft, bottomLeft))
        return Ramp{whole, uvMin, uvMax, true, topLeft.color, bottomLeft.color};
    if (same(topLeft, bottomLeft) && same(topRight, bottomRight) && !same(topLeft, topRight))
        return Ramp{whole, uvMin, uvMax, false, topLeft.color, topRight.color};
    return std::nullopt;
}

template <class Fill>
/// Draws a ramp line by line, only the lines that reach the part where one is given, each filled or copied.
void drawRamp(SDL_Renderer* target, const Ramp& ramp, SDL_Texture* texture, bool plain, const Rect* part,
              const Fill& fill) {
    int width = 1, height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const Vec2 size(width, height);
    const int along = ramp.down ? 1 : 0;
    const float start = ramp.area.min[along], end = ramp.area.max[along], length = end - start;
    const Vec2 low = ramp.uvMin * size, high = ramp.uvMax * size;
    // The colour and the texel line at a line's middle.
    const auto lineAt = [&](float line) {
        const float share = (line + 0.5f - start) / length;
        const auto mix = [share](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * share));
        };
        const Pixel colour{mix(ramp.from.r, ramp.to.r), mix(ramp.from.g, ramp.to.g), mix(ramp.from.b, ramp.to.b),
                           mix(ramp.from.a, ramp.to.a)};
        const float texel = std::floor(low[along] + (high[along] - low[along]) * share);
        return std::pair(colour, std::clamp(texel, 0.0f, size[along] - 1));
    };
    const auto shows = [&](float line) {
        Rect shown = ramp.area;
        shown.min[along] = line;
        shown.max[along] = line + 1;
        return !part || !shown.intersection(*part).empty();
    };
    for (float line = start; line < end; ++line) {
        if (!shows(line))
            continue;
        const auto [colour, texel] = lineAt(line);
        // The lines after it of the same colour go with it, while each shows the texel line of the one before or the
        // next: as one fill, or one copy of as many texel lines as it shows.
        float last = line, lastTexel = texel;
        for (; last + 1 < end && shows(last + 1); ++last) {
            const auto [nextColour, nextTexel] = lineAt(last + 1);
            if (std::memcmp(&nextColour, &colour, sizeof(Pixel)) != 0 || (!plain && nextTexel - lastTexel > 1))
                break;
            lastTexel = nextTexel;
        }
        Rect shown = ramp.area;
        shown.min[along] = line;
        shown.max[along] = last + 1;
        line = last;
        if (plain) {
            fill(part ? shown.intersection(*part) : shown, colour);
            continue;
        }
        Vec2 from = low, to = high;
        from[along] = texel;
        to[along] = lastTexel + 1;
        const SDL_Rect source{static_cast<int>(std::lround(from.x)), static_cast<int>(std::lround(from.y)),
                              std::max(1, static_cast<int>(std::lround(to.x - from.x))),
                              std::max(1, static_cast<int>(std::lround(to.y - from.y)))};
        const SDL_FRect where{shown.min.x, shown.min.y, shown.width(), shown.height()};
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_RenderCopyF(target, texture, &source, &where);
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

Rect boundsOf(const DrawList::Vertex (&corners)[3]) {
    Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const DrawList::Vertex& corner : corners)
        bounds = {glm::min(bounds.min, Vec2(corner.x, corner.y)), glm::max(bounds.max, Vec2(corner.x, corner.y))};
    return bounds;
}

/// A cut among the list's first triangles moved to where no shape is cut in two: two triangles of a batch that share an
/// edge may be drawn as one picture. Forward, so that the shape is kept whole, where that stays within the limit.
std::size_t betweenShapes(const DrawList& list, std::size_t cut, std::size_t limit) {
    std::size_t firstTriangle = 0;
    for (const DrawList::Batch& batch : list.batches) {
        const std::size_t end = firstTriangle + static_cast<std::size_t>(batch.count / 3);
        if (cut < end) {
            const auto joined = [&](std::size_t triangle) {
                const int* corners = list.indices.data() + batch.first + 3 * static_cast<int>(triangle - firstTriangle);
                const std::span earlier(corners - 3, 3);
                return std::ranges::count_if(std::span(corners, 3), [&](int index) {
                           return std::ranges::find(earlier, index) != earlier.end();
                       }) >= 2;
            };
            std::size_t ahead = cut;
            while (ahead > firstTriangle && ahead < end && joined(ahead))
                ++ahead;
            if (ahead <= limit)
                return ahead;
            while (cut > firstTriangle && joined(cut))
                --cut;
            return cut;
        }
        firstTriangle = end;
    }
    return cut;
}

/// Whether a shape of these bounds is drawn for a change to that part: a shape that reaches it is drawn whole.
bool reachesPart(const Rect& bounds, const Rect& part) {
    return !bounds.grown(1).intersection(part).empty();
}

/// The pixels of the window that a shape of these bounds covers, as a measure of what drawing it whole costs.
float costOf(const Rect& bounds, Vec2 window) {
    const Rect shown = bounds.intersection({{0, 0}, window});
    return shown.empty() ? 0 : shown.width() * shown.height();
}

} // namespace

ArtAhead rasteriseAhead(const DrawList& list, Pages pages) {
    // Pictures that an earlier start did not keep are drawn on other threads, several at once and the largest first,
    // while this one rasterises the rest.
    struct Drawn {
        std::pair<int, std::size_t> key;
        const Atlas::Entry* entry;
        Drawing drawing;
        std::optional<Bitmap> pixels;
    };
    ArtAhead art;
    std::vector<Drawn> drawn;
    std::vector<std::pair<std::pair<int, std::size_t>, const Atlas::Entry*>> here;
    std::set<int> seen;
    for (const DrawList::Batch& batch : list.batches) {
        const Atlas::Page* page = findPage(batch.page);
        if (!page || (pages != Pages::All && page->shared != (pages == Pages::Shared)) || !seen.insert(page->id).second)
            continue;
        for (std::size_t at = 0; at < page->entries.size(); ++at) {
            const Atlas::Entry& entry = page->entries[at];
            std::variant<Bitmap, Drawing> prepared =
                entry.art->prepare ? entry.art->prepare(entry.width, entry.height) : std::variant<Bitmap, Drawing>();
            if (Drawing* drawing = std::get_if<Drawing>(&prepared))
                drawn.push_back({{page->id, at}, &entry, std::move(*drawing), std::nullopt});
            else if (entry.art->prepare)
                art.emplace(std::pair(page->id, at), PictureAhead{std::move(std::get<Bitmap>(prepared)), {}});
            else
                here.emplace_back(std::pair(page->id, at), &entry);
        }
    }
    std::ranges::sort(drawn, std::greater(), [](const Drawn& picture) {
        return static_cast<std::int64_t>(picture.entry->width) * picture.entry->height;
    });
    forEachAtOnce(
        static_cast<int>(drawn.size()),
        [&drawn](int at) {
            drawn[static_cast<std::size_t>(at)].pixels = drawn[static_cast<std::size_t>(at)].drawing.draw();
        },
        [&] {
            for (const auto& [key, entry] : here)
                art.emplace(key, PictureAhead{rasterised(*entry), {}});
        });
    for (Drawn& picture : drawn) {
        if (!picture.pixels) {
            art.emplace(picture.key, PictureAhead{Bitmap(picture.entry->width, picture.entry->height), {}});
            continue;
        }
        // Kept once the frame is shown: writing a window-sized picture's file would only hold it back.
        art.emplace(picture.key, PictureAhead{std::move(*picture.pixels), std::move(picture.drawing.keep)});
    }
    return art;
}

std::optional<std::string> frameSource(const DrawList& list) {
    std::string bytes;
    const auto add = [&bytes](const auto& value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    const auto addAll = [&bytes](const auto& values) {
        bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof values[0]);
    };
    add(list.size);
    addAll(list.vertices);
    addAll(list.indices);
    std::set<int> pages;
    for (const DrawList::Batch& batch : list.batches) {
        add(batch.page);
        add(static_cast<int>(batch.blend));
        add(batch.first);
        add(batch.count);
        pages.insert(batch.page);
    }
    // What each page's texture holds, the borders of a shared page's pictures following from them.
    for (const int id : pages) {
        const Atlas::Page* page = findPage(id);
        if (!page)
            return std::nullopt;
        add(id);
        add(page->width);
        add(page->height);
        add(page->shared);
        for (const Atlas::Entry& entry : page->entries) {
            if (!entry.art || entry.art->source == 0)
                return std::nullopt;
            add(entry.art->source);
            add(entry.x);
            add(entry.y);
            add(entry.width);
            add(entry.height);
        }
    }
    return bytes;
}

Renderer::Renderer(SDL_Renderer* renderer) : target(renderer) {
    if (!target)
        throw std::runtime_error(std::string("cannot draw: ") + SDL_GetError());
    // OpenGL stores the bitmaps' own byte order as given, but would swap the other order back pixel by pixel as it
    // took each upload. The software renderer blends in the window's order, and rounds its edges a shade differently
    // from any other.
    SDL_RendererInfo info{};
    const bool known = SDL_GetRendererInfo(get(), &info) == 0;
    software = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    swapsRedAndBlue = !known || software;
}

Renderer::Texture* Renderer::madeTexture(int id) {
    const Atlas::Page* page = findPage(id);
    if (!page)
        return nullptr;
    Texture& texture = textures[id];
    if (!texture.handle) {
        // Both kinds of renderer keep either format as it is, with no second copy in memory. The software renderer's
        // textures are its own pixels, which it lets be written in place when they are streamed, at no other cost;
        // OpenGL's streamed textures would hold a copy of their pixels beside them.
        texture.handle.reset(SDL_CreateTexture(
            get(), swapsRedAndBlue ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32,
            software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, page->width, page->height));
        SDL_SetTextureScaleMode(texture.handle.get(), SDL_ScaleModeLinear);
    }
    return &texture;
}

void Renderer::makeTextures(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches)
        madeTexture(batch.page);
}

void Renderer::fillSharedTextures(const DrawList& list) {
    for (const DrawList::Batch& batch : list.batches)
        if (const Atlas::Page* page = findPage(batch.page); page && page->shared)
            textureOf(batch.page);
}

SDL_Texture* Renderer::textureOf(int id) {
    const Atlas::Page* page = findPage(id);
    if (!page)
        return nullptr;
    Texture& texture = textures[id];
    // Made once the first picture's pixels are there, unless the first frame made it while its pictures were drawn,
    // so that a window-sized picture being drawn is not held beside its texture as well as its drawing.
    const auto made = [&] { return madeTexture(id)->handle.get(); };
    for (; texture.uploaded < page->entries.size(); ++texture.uploaded) {
        const Atlas::Entry& entry = page->entries[texture.uploaded];
        const auto early = ahead.find({id, texture.uploaded});
        // A picture that needs no border goes up a band at a time, as it is read from an earlier start's file or
        // copied from its drawing: a window-sized one is then never held whole beside its texture. Bands of a damaged
        // file are drawn over.
        if (early == ahead.end() && !page->shared && entry.art->stream &&
            entry.art->stream(entry.width, entry.height, [&](int top, Bitmap& band) {
                upload(made(), *page, {entry.art, entry.x, entry.y + top, entry.width, band.height}, band,
                       swapsRedAndBlue);
            }))
            continue;
        if (early == ahead.end()) {
            upload(made(), *page, entry, rasterised(entry), swapsRedAndBlue);
            continue;
        }
        upload(made(), *page, entry, early->second.pixels, swapsRedAndBlue);
        if (early->second.keep)
            toKeep.push_back(std::move(early->second));
        ahead.erase(early);
    }
    return made();
}

void Renderer::takeAhead(ArtAhead art) {
    ahead.merge(art);
    // Art for a picture that was there already replaces it.
    for (auto& [key, picture] : art) {
        PictureAhead& old = ahead[key];
        if (old.keep)
            toKeep.push_back(std::move(old));
        old = std::move(picture);
    }
}

void Renderer::keepDrawnAhead() {
    for (const PictureAhead& picture : toKeep)
        picture.keep(picture.pixels);
    toKeep = {};
    for (auto& [key, picture] : ahead)
        if (picture.keep)
            std::exchange(picture.keep, nullptr)(picture.pixels);
}

void Renderer::clearAhead() {
    SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
    SDL_RenderClear(get());
    glm::ivec2 size;
    if (SDL_GetRendererOutputSize(get(), &size.x, &size.y) == 0)
        blankAt = size;
}

void Renderer::render(const DrawList& list) {
    // A window cleared ahead, and of the same size still, is black already: clearing all of it again costs a pass over
    // every pixel.
    glm::ivec2 size;
    const bool blank = blankAt && !SDL_GetRenderTarget(get()) &&
                       SDL_GetRendererOutputSize(get(), &size.x, &size.y) == 0 && size == *blankAt;
    blankAt.reset();
    SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
    if (!blank)
        SDL_RenderClear(get());
    drawBatches(list);
}

SDL_Texture* Renderer::windowCopy(std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>>& slot, Vec2 size) {
    const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
    int keptWidth = 0, keptHeight = 0;
    if (slot && (SDL_QueryTexture(slot.get(), nullptr, nullptr, &keptWidth, &keptHeight) != 0 || keptWidth != width ||
                 keptHeight != height))
        slot.reset();
    if (!slot && SDL_RenderTargetSupported(get()) && width > 0 && height > 0) {
        slot.reset(SDL_CreateTexture(get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
        if (slot)
            SDL_SetTextureBlendMode(slot.get(), SDL_BLENDMODE_NONE);
    }
    return slot.get();
}

SDL_Texture* Renderer::partCopy(PartCopy& copy, const DrawList& list, const Rect& part, std::size_t from,
                                std::size_t to) {
    // What the shapes drawn whole for the part reach, and the part, in whole pixels of the window.
    Rect reach = part;
    measured = &reach;
    drawBatches(list, &part, from, to);
    measured = nullptr;
    const glm::ivec2 min = glm::max(glm::ivec2(glm::floor(reach.min)) - 1, glm::ivec2(0));
    const glm::ivec2 max = glm::min(glm::ivec2(glm::ceil(reach.max)) + 1, glm::ivec2(list.size));
    const glm::ivec2 size = max - min;
    if (size.x <= 0 || size.y <= 0)
        return nullptr;
    int width = 0, height = 0;
    // A copy a little larger serves, so that a glow's steps do not make one each; a much larger one gives its room up.
    if (copy.texture && (SDL_QueryTexture(copy.texture.get(), nullptr, nullptr, &width, &height) != 0 ||
                         width < size.x || height < size.y || width * height > 2 * size.x * size.y + 64 * 64))
        copy.texture.reset();
    if (!copy.texture && SDL_RenderTargetSupported(get())) {
        copy.texture.reset(
            SDL_CreateTexture(get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, size.x, size.y));
        if (copy.texture)
            SDL_SetTextureBlendMode(copy.texture.get(), SDL_BLENDMODE_NONE);
    }
    if (!copy.texture || SDL_SetRenderTarget(get(), copy.texture.get()) != 0)
        return nullptr;
    copy.origin = min;
    // Drawn where they lie in the window, which the copy holds from its origin on.
    const SDL_Rect view{-min.x, -min.y, static_cast<int>(list.size.x), static_cast<int>(list.size.y)};
    SDL_RenderSetViewport(get(), &view);
    return copy.texture.get();
}

void Renderer::renderChanges(const DrawList& list, const Rect& changed) {
    // A change to all of it is drawn straight to the window, which leaves a kept copy behind.
    const bool whole = changed == Rect{{0, 0}, list.size};
    if (software) {
        now.clear();
        for (const DrawList::Batch& batch : list.batches)
            for (int at = batch.first; at + 2 < batch.first + batch.count; at += 3) {
                Triangle& triangle = now.emplace_back();
                for (int corner = 0; corner < 3; ++corner)
                    triangle.corners[corner] = list.vertices[static_cast<std::size_t>(list.indices[at + corner])];
                triangle.page = batch.page;
                triangle.blend = static_cast<std::int32_t>(batch.blend);
            }
        // A change to most of the window costs as much drawn whole, and would need copies of most of it beside it.
        const bool most = changed.width() * changed.height() > list.size.x * list.size.y / 2;
        if (whole || most || !std::exchange(frameShown, false)) {
            // Where all of it changes, as while screens slide or a new one is made, the copies for drawing parts would
            // only stand beside the new screen's pictures: they go before those are made, and are made again when a
            // part changes.
            piece.texture.reset();
            under.texture.reset();
            underneath.clear();
            render(list);
        } else if (!changed.empty()) {
            drawPart(list, changed);
        }
        frameShown = true;
        std::swap(now, before);
        return;
    }
    const bool hadFrame = static_cast<bool>(frame);
    SDL_Texture* kept = whole ? nullptr : windowCopy(frame, list.size);
    if (kept && !hadFrame)
        frameShown = false;
    if (!kept || SDL_SetRenderTarget(get(), kept) != 0) {
        frameShown = false;
        render(list);
        return;
    }
    SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
    if (!std::exchange(frameShown, false)) {
        SDL_RenderClear(get());
        drawBatches(list);
    } else if (!changed.empty()) {
        const SDL_Rect area{static_cast<int>(changed.min.x), static_cast<int>(changed.min.y),
                            static_cast<int>(changed.width()), static_cast<int>(changed.height())};
        SDL_RenderSetClipRect(get(), &area);
        SDL_SetRenderDrawBlendMode(get(), SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(get(), &area);
        drawBatches(list);
        SDL_RenderSetClipRect(get(), nullptr);
    }
    SDL_SetRenderTarget(get(), nullptr);
    SDL_RenderCopy(get(), kept, nullptr, nullptr);
    frameShown = true;
}

void Renderer::drawPart(const DrawList& list, const Rect& changed) {
    const SDL_Rect area{static_cast<int>(changed.min.x), static_cast<int>(changed.min.y),
                        static_cast<int>(changed.width()), static_cast<int>(changed.height())};
    // The triangles that this list begins with as the last one did.
    std::size_t same = 0;
    while (same < now.size() && same < before.size() && now[same] == before[same])
        ++same;
    // The picture under the change holds there while the triangles it was drawn from that reach the change are still
    // the list's first ones, unchanged: a change elsewhere in them leaves it whole for others.
    const auto reachesChange = [&](const Triangle& triangle) {
        return reachesPart(boundsOf(triangle.corners), changed);
    };
    bool stillLies = under.texture && underSize == list.size && underGeneration == Atlas::current().generation() &&
                     underneath.size() <= now.size();
    for (std::size_t at = 0; stillLies && at < underneath.size(); ++at)
        stillLies = now[at] == underneath[at] || (!reachesChange(now[at]) && !reachesChange(underneath[at]));
    bool holds = stillLies && underPart.intersection(changed) == changed;
    // Where nothing kept holds, what lies under the change is kept as it is drawn: that costs the change no more than
    // drawing it whole, and the next change there, as a glow's next step, starts from it. Where what is kept holds, a
    // change that comes twice in a row past shapes that are costly to draw is worth keeping those too.
    const bool again = same == std::exchange(lastSame, same);
    // A change beside the part kept, as a clock's tens beside its ones, is kept together with it.
    const Rect part =
        stillLies ? Rect{glm::min(underPart.min, changed.min), glm::max(underPart.max, changed.max)} : changed;
    const std::size_t cut = holds && !again ? 0 : betweenShapes(list, cheapCut(same, changed, list.size), same);
    if (holds ? cut > underneath.size() : same > 0) {
        keepUnder(list, cut, keptPart(cut, part, list.size));
        holds = !underneath.empty();
    }
    const std::size_t kept = holds ? underneath.size() : 0;
    // The software renderer cuts a stretched picture at a clipping edge, or at a target's, where the edge falls in its
    // texels, rounded, so that the part would not match the same part of the whole picture: a stretch from a few
    // texels, as of a plain shape, may lose them all. The shapes that reach the change are drawn whole on a second
    // copy of the window, over the picture of what lies under them, and the change copied from there.
    // Pictures copied texel for pixel and plain fills are cut to the change exactly, so the copy need hold only what
    // the other shapes reach.
    SDL_Texture* copy = partCopy(piece, list, changed, kept);
    if (!copy) {
        SDL_SetRenderTarget(get(), nullptr);
        render(list);
        return;
    }
    SDL_SetRenderDrawBlendMode(get(), SDL_BLENDMODE_NONE);
    if (kept == 0) {
        SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
        SDL_RenderFillRect(get(), &area);
    } else {
        const SDL_Rect source{area.x - under.origin.x, area.y - under.origin.y, area.w, area.h};
        SDL_RenderCopy(get(), under.texture.get(), &source, &area);
    }
    drawBatches(list, &changed, kept);
    SDL_SetRenderTarget(get(), nullptr);
    const SDL_Rect shown{area.x - piece.origin.x, area.y - piece.origin.y, area.w, area.h};
    SDL_RenderCopy(get(), copy, &shown, &area);
}

std::size_t Renderer::cheapCut(std::size_t count, const Rect& part, Vec2 window) const {
    // The shapes above the picture that reach a change are drawn at each change, as the other digits of a clock: the
    // picture ends below the last of them that would cost more than half again what the change does and a few glyphs
    // besides, so that it holds while those over it change, and a glow's next step costs little more than the glow.
    const float budget = part.width() * part.height() / 2 + 64 * 64;
    float between = 0;
    std::size_t cut = count;
    for (; cut > 0; --cut) {
        const Rect bounds = boundsOf(now[cut - 1].corners);
        if (reachesPart(bounds, part) && (between += costOf(bounds, window)) > budget)
            break;
    }
    return cut;
}

Rect Renderer::keptPart(std::size_t cut, const Rect& part, Vec2 window) const {
    // Where the shapes under the cut that reach the part cost most of what all of them do, as a backdrop that covers
    // the window, the picture is kept for the whole window for little more, and holds for a change anywhere.
    float reaching = 0, all = 0;
    for (std::size_t at = 0; at < cut; ++at) {
        const Rect bounds = boundsOf(now[at].corners);
        const float cost = costOf(bounds, window);
        all += cost;
        if (reachesPart(bounds, part))
            reaching += cost;
    }
    return all <= 1.25f * reaching ? Rect{{0, 0}, window} : part;
}

void Renderer::keepUnder(const DrawList& list, std::size_t cut, const Rect& part) {
    underneath.clear();
    SDL_Texture* picture = cut == 0 ? nullptr : partCopy(under, list, part, 0, cut);
    if (!picture) {
        SDL_SetRenderTarget(get(), nullptr);
        return;
    }
    // Drawing only the shapes that reach the part, whole, as a change is drawn, costs what the change does rather than
    // a whole window's.
    const SDL_Rect area{static_cast<int>(part.min.x), static_cast<int>(part.min.y), static_cast<int>(part.width()),
                        static_cast<int>(part.height())};
    SDL_SetRenderDrawBlendMode(get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(get(), 0, 0, 0, 255);
    SDL_RenderFillRect(get(), &area);
    drawBatches(list, &part, 0, cut);
    underneath.assign(now.begin(), now.begin() + static_cast<std::ptrdiff_t>(cut));
    ++keptPictures;
    underPart = part;
    underGeneration = Atlas::current().generation();
    underSize = list.size;
}

void Renderer::drawBatches(const DrawList& list, const Rect* part, std::size_t from, std::size_t to) {
    blankAt.reset();
    std::erase_if(textures, [](const auto& texture) { return !findPage(texture.first); });
    constexpr int kStride = sizeof(DrawList::Vertex);
    std::size_t numbered = 0;
    for (const DrawList::Batch& batch : list.batches) {
        const std::size_t firstTriangle = numbered;
        numbered += static_cast<std::size_t>(batch.count / 3);
        if (numbered <= from || firstTriangle >= to)
            continue;
        SDL_Texture* texture = textureOf(batch.page);
        if (!texture)
            continue;
        SDL_SetTextureBlendMode(texture, batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const int* indices = list.indices.data() + batch.first;
        int count = batch.count;
        // Of this batch, the triangles from and up to.
        const int begin = static_cast<int>(std::max(from, firstTriangle) - firstTriangle);
        const int end = static_cast<int>(std::min(to, numbered) - firstTriangle);
        if (part || begin > 0 || end < batch.count / 3) {
            // The software renderer draws two neighbouring triangles that make a rectangle as one picture, so a
            // triangle beside one that reaches the part is kept too.
            const int triangles = end;
            reaches.assign(static_cast<std::size_t>(triangles), 0);
            for (int triangle = begin; triangle < triangles; ++triangle) {
                if (!part) {
                    reaches[static_cast<std::size_t>(triangle)] = 1;
                    continue;
                }
                Rect bounds{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
                for (int corner = 0; corner < 3; ++corner) {
                    const DrawList::Vertex& vertex =
                        list.vertices[static_cast<std::size_t>(indices[3 * triangle + corner])];
                    bounds = {glm::min(bounds.min, Vec2(vertex.x, vertex.y)),
                              glm::max(bounds.max, Vec2(vertex.x, vertex.y))};
                }
                reaches[static_cast<std::size_t>(triangle)] = !bounds.grown(1).intersection(*part).empty();
            }
            const auto reached = [&](int triangle) {
                return triangle >= begin && triangle < triangles && reaches[static_cast<std::size_t>(triangle)];
            };
            reaching.clear();
            for (int triangle = begin; triangle < triangles; ++triangle)
                if (reached(triangle - 1) || reached(triangle) || reached(triangle + 1))
                    reaching.insert(reaching.end(), indices + 3 * triangle, indices + 3 * triangle + 3);
            indices = reaching.data();
            count = static_cast<int>(reaching.size());
            if (count == 0)
                continue;
        }
        const Atlas::Page& page = *findPage(batch.page);
        const Vec2 size(page.width, page.height);
        const Atlas::Region* white = software ? Atlas::current().whiteIfMade() : nullptr;
        const std::optional<Rect> plain =
            white && white->page == &page ? std::optional(white->pixels.grown(0.01f)) : std::nullopt;
        const auto isPlain = [&](Vec2 texel) { return plain && plain->contains(texel); };
        const DrawList::Vertex& first = list.vertices.front();
        const auto draw = [&](const int* from, int many) {
            if (measured) {
                // A triangle of plain white texels, as of a gradient, is drawn a pixel at a time, and cut at an edge
                // exactly.
                for (int corner = 0; corner + 2 < many; corner += 3) {
                    const auto vertex = [&](int at) -> const DrawList::Vertex& {
                        return list.vertices[static_cast<std::size_t>(from[corner + at])];
                    };
                    const auto plainAt = [&](int at) { return isPlain(Vec2(vertex(at).u, vertex(at).v) * size); };
                    if (plainAt(0) && plainAt(1) && plainAt(2))
                        continue;
                    for (int at = 0; at < 3; ++at) {
                        measured->min = glm::min(measured->min, Vec2(vertex(at).x, vertex(at).y));
                        measured->max = glm::max(measured->max, Vec2(vertex(at).x, vertex(at).y));
                    }
                }
            } else if (many > 0)
                SDL_RenderGeometryRaw(get(), texture, &first.x, kStride,
                                      reinterpret_cast<const SDL_Color*>(&first.color), kStride, &first.u, kStride,
                                      static_cast<int>(list.vertices.size()), from, many, sizeof(int));
        };
        if (!software) {
            draw(indices, count);
            continue;
        }
        const auto fill = [&](const Rect& shown, Pixel colour) {
            if (measured)
                return;
            const SDL_FRect area{shown.min.x, shown.min.y, shown.width(), shown.height()};
            // Blending an opaque colour gives that colour: it is filled as it is, a good deal faster.
            SDL_SetRenderDrawBlendMode(get(), batch.blend == Blend::Additive ? SDL_BLENDMODE_ADD
                                              : colour.a == 255              ? SDL_BLENDMODE_NONE
                                                                             : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(get(), colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(get(), &area);
        };
        int from = 0;
        for (int at = 0; at + 6 <= count;) {
            const auto rect = uprightRectangle(list, indices + at, size);
            if (rect && isPlain(rect->texels.min) && isPlain(rect->texels.max)) {
                // The software renderer would stretch a plain rectangle from the few texels of plain white, scaling
                // and blending the whole of it even where only a part of it is wanted; it fills it instead, cut to the
                // part.
                draw(indices + from, at - from);
                const Rect whole{glm::round(rect->area.min), glm::round(rect->area.max)};
                if (const Rect shown = part ? whole.intersection(*part) : whole; !shown.empty())
                    fill(shown, rect->colour);
            } else if (rect && glm::all(glm::lessThan(glm::abs(rect->texels.size() - rect->area.size()), Vec2(0.5f)))) {
                // A picture shown at its own size, but for a fraction of a texel, is copied texel for pixel: stretched
                // by that fraction it would be scaled whole into a copy of its own size, the window's for a
                // background, before it was blended.
                draw(indices + from, at - from);
                if (!measured)
                    copyUnscaled(get(), texture, page, *rect, part);
            } else if (const auto ramp = rampRectangle(list, indices + at)) {
                // It would blend a rectangle whose colour changes across it pixel by pixel as triangles, through a
                // copy of its whole bounds; it goes instead as lines of one colour each, filled or copied.
                draw(indices + from, at - from);
                const bool plainRamp = isPlain(ramp->uvMin * size) && isPlain(ramp->uvMax * size);
                if (!measured)
                    drawRamp(get(), *ramp, texture, plainRamp, part, fill);
                else if (!plainRamp) {
                    // Its lines are cut to the part along the ramp only: across it they reach its whole width.
                    measured->min = glm::min(measured->min, ramp->area.min);
                    measured->max = glm::max(measured->max, ramp->area.max);
                }
            } else {
                at += 3;
                continue;
            }
            at += 6;
            from = at;
        }
        draw(indices + from, count - from);
    }
    for (auto& [key, picture] : ahead)
        if (picture.keep)
            toKeep.push_back(std::move(picture));
    ahead.clear();
}

} // namespace engine
