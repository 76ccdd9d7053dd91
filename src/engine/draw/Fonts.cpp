#include "engine/draw/Fonts.h"

#include "engine/draw/Libraries.h"
#include "engine/draw/Surface.h"
#include "engine/values/Hash.h"

#include <algorithm>
#include <climits>
#include <fcntl.h>
#include <fmt/format.h>
#include <map>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::fonts {
namespace {

constexpr int kMeasuringSize = 1000;
constexpr std::size_t kMostGlyphsKept = 4000;

enum Face { kText, kBold, kFallback, kIcons, kFaceCount };

/// The font's file is mapped into memory rather than read through a file: FreeType reads each new glyph, and each new
/// size of one, in many small pieces, which a file turns into as many system calls. The mapping lasts as long as the
/// process, as the fonts do; only the pages that are read take memory.
TTF_Font* openMapped(const char* file, int size) {
    const int descriptor = ::open(file, O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || status.st_size <= 0 || status.st_size > INT_MAX) {
        if (descriptor >= 0)
            ::close(descriptor);
        return fontLibrary().openFont(file, size);
    }
    const auto bytes = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);
    if (mapped == MAP_FAILED)
        return fontLibrary().openFont(file, size);
    TTF_Font* font = fontLibrary().openFontRW(SDL_RWFromConstMem(mapped, static_cast<int>(bytes)), 1, size);
    if (!font)
        ::munmap(mapped, bytes);
    return font;
}

TTF_Font* font(Face face) {
    constexpr const char* kFiles[] = {FONT_TEXT, FONT_BOLD, FONT_FALLBACK, FONT_ICONS};
    static TTF_Font* opened[kFaceCount] = {};
    if (!opened[face]) {
        if (!fontLibrary().wasInit())
            fontLibrary().init();
        opened[face] = openMapped(kFiles[face], kMeasuringSize);
        if (!opened[face])
            throw std::runtime_error(std::string("cannot open the font ") + kFiles[face]);
        fontLibrary().setFontHinting(opened[face], face == kIcons ? TTF_HINTING_NONE : TTF_HINTING_LIGHT);
    }
    return opened[face];
}

struct Measure {
    Face face;
    float advance;
};

const Measure& measure(char32_t character, bool bold) {
    static std::map<std::pair<char32_t, bool>, Measure> known;
    if (const auto found = known.find({character, bold}); found != known.end())
        return found->second;
    Face face = character >= 0xe000 && character <= 0xf8ff ? kIcons : bold ? kBold : kText;
    if (!fontLibrary().glyphIsProvided(font(face), character))
        face = kFallback;
    int advance = 0;
    fontLibrary().setFontSizeDPI(font(face), kMeasuringSize, 72, 72);
    fontLibrary().glyphMetrics(font(face), character, nullptr, nullptr, nullptr, nullptr, &advance);
    return known[{character, bold}] = {face, static_cast<float>(advance) / kMeasuringSize};
}

Glyph rasterise(char32_t character, Face face, int halfPixels, int outline) {
    TTF_Font* source = font(face);
    fontLibrary().setFontSizeDPI(source, halfPixels, 36, 36);
    fontLibrary().setFontOutline(source, outline);
    Surface surface(fontLibrary().renderGlyph(source, character, {255, 255, 255, 255}));
    fontLibrary().setFontOutline(source, 0);
    // Only the coverage is kept, read straight from the rendered pixels.
    if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface || SDL_LockSurface(surface.get()) != 0)
        return {};
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    const auto alpha = [&](int x, int y) {
        return static_cast<std::uint8_t>(
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch)[x] >> 24);
    };
    int left = surface->w, right = 0, top = surface->h, bottom = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha(x, y) == 0)
                continue;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    }
    Bitmap ink(std::max(right - left, 0), std::max(bottom - top, 0));
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            ink.at(x - left, y - top).a = alpha(x, y);
    SDL_UnlockSurface(surface.get());
    if (right <= left)
        return {};
    int overhang = 0, highest = 0;
    fontLibrary().glyphMetrics(source, character, &overhang, nullptr, nullptr, &highest, nullptr);
    Vec2 topLeft(left + std::min(overhang, 0) - outline,
                 std::max(fontLibrary().fontAscent(source), highest) - top + outline);
    // Icons stand on the baseline and are a whole font size tall; this centres them on the capitals.
    if (face == kIcons)
        topLeft.y -= std::round(static_cast<float>(halfPixels) / 2 * (1 - kCapHeight) / 2);
    const Vec2 size(ink.width, ink.height);
    // Told apart by its own pixels, which are all that it draws.
    const std::uint64_t drawnFrom =
        quickDigest({reinterpret_cast<const char*>(ink.pixels.data()), ink.pixels.size() * sizeof(Pixel)},
                    quickDigest(fmt::format("glyph {}x{}", ink.width, ink.height)));
    // A kept glyph holds only its coverage, a quarter of its pixels' bytes, until its page is drawn again.
    std::vector<std::uint8_t> coverage(ink.pixels.size());
    std::ranges::transform(ink.pixels, coverage.begin(), &Pixel::a);
    const auto drawn = [coverage = std::move(coverage), width = ink.width, height = ink.height](int, int) {
        Bitmap white(width, height);
        for (std::size_t at = 0; at < coverage.size(); ++at)
            white.pixels[at].a = coverage[at];
        return white;
    };
    return {std::make_shared<Art>(Art{.size = size, .rasterise = drawn, .source = drawnFrom}),
            {topLeft - Vec2(0, size.y), topLeft + Vec2(size.x, 0)}};
}

} // namespace

float advance(char32_t character, bool bold) {
    return measure(character, bold).advance;
}

const Glyph& glyph(char32_t character, bool bold, float pixelSize, int outlinePixels) {
    static std::map<std::tuple<char32_t, bool, int, int>, Glyph> known;
    const int halfPixels = static_cast<int>(std::clamp(pixelSize * 2 + 0.5f, 2.0f, 2000.0f));
    const std::tuple key{character, bold, halfPixels, outlinePixels};
    if (const auto found = known.find(key); found != known.end())
        return found->second;
    if (known.size() >= kMostGlyphsKept)
        known.clear();
    return known[key] = rasterise(character, measure(character, bold).face, halfPixels, outlinePixels);
}

} // namespace engine::fonts
