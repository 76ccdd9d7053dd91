#include "engine/draw/Atlas.h"

#include "engine/base/Static.h"
#include "engine/scene/Camera.h"
#include "engine/values/Hash.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kShelfStep = 8;
/// Large pictures that are off screen stay ready, up to this many windows' worth of pixels. They come back quickly
/// from the art kept on disk, so one window's worth is enough to go to a popup and back without drawing them again.
constexpr float kSpareWindows = 1;
/// Frames drawn without a shared page before it is given up, when there are others.
constexpr std::int64_t kIdleFrames = 120;

bool largeWindow() {
    return screen::size().y > 1200;
}

/// A shared page is mostly shelves, each as wide as the page and filled only in part, so a narrower page wastes less:
/// a phone-sized window's glyphs, icons and shapes take about half of a 1024x512 page.
int pageWidth() {
    return largeWindow() ? 2048 : 1024;
}

int pageHeight() {
    return largeWindow() ? 1024 : 512;
}

/// Taller pictures get pages of their own, sized to them: on a shared page they would leave most of a shelf empty.
int tallestShared() {
    return largeWindow() ? 256 : 128;
}

/// The height of the shelf that a picture of that height takes, its padding included.
int shelfHeightOf(int height) {
    return (height + 2 * Atlas::kPadding + kShelfStep - 1) / kShelfStep * kShelfStep;
}

std::optional<Atlas::Entry> fit(Atlas::Page& page, int width, int height) {
    const int paddedWidth = width + 2 * Atlas::kPadding;
    const int shelfHeight = shelfHeightOf(height);
    auto shelf = std::ranges::find_if(page.shelves, [&](const Atlas::Page::Shelf& s) {
        return s.height >= shelfHeight && s.height <= shelfHeight * 3 / 2 && s.used + paddedWidth <= page.width;
    });
    if (shelf == page.shelves.end()) {
        const int top = page.shelves.empty() ? 0 : page.shelves.back().top + page.shelves.back().height;
        if (top + shelfHeight > page.height)
            return std::nullopt;
        shelf = page.shelves.insert(shelf, {top, shelfHeight, 0});
    }
    const int left = std::exchange(shelf->used, shelf->used + paddedWidth);
    return Atlas::Entry{nullptr, left + Atlas::kPadding, shelf->top + Atlas::kPadding, width, height};
}

} // namespace

Atlas& Atlas::current() {
    static Static<Atlas> atlas;
    return *atlas;
}

template <class Predicate>
void Atlas::dropPages(Predicate stale) {
    ++dropped;
    if (whiteRegion.page && stale(*whiteRegion.page))
        whiteRegion = {};
    std::erase_if(regions, [&](const auto& region) { return stale(*region.second.page); });
    std::erase_if(all, [&](const auto& page) { return stale(*page); });
}

void Atlas::beginFrame() {
    const auto sharedPages = std::ranges::count(all, true, &Page::shared);
    std::int64_t sharedPixels = 0;
    for (const auto& page : all)
        if (page->shared)
            sharedPixels += std::int64_t{page->width} * page->height;
    if (clearedAt == frame)
        sharedPixelsNeeded = sharedPixels;
    const std::int64_t lastFrame = frame++;
    // A new picture gets a new page beside the others, which keep what they hold where it is, so that nothing already
    // on screen is drawn again for it. Pictures no longer shown still take their room, so once the shared pages are
    // twice what they came to when last packed, they are packed again: that costs one whole window, seldom.
    if (sharedPixels > 2 * std::max(sharedPixelsNeeded, std::int64_t{pageWidth()} * pageHeight())) {
        dropPages([](const Page& page) { return page.shared; });
        clearedAt = frame;
    } else if (sharedPages > 1) {
        // A shared page that nothing has shown for a while goes alone, leaving the others as they are.
        const auto idle = std::ranges::find_if(
            all, [lastFrame](const auto& page) { return page->shared && page->lastUsed < lastFrame - kIdleFrames; });
        if (idle != all.end())
            dropPages([&page = **idle](const Page& other) { return &other == &page; });
    }
    float sparePixels = 0;
    const Page* oldest = nullptr;
    for (const auto& page : all) {
        if (page->shared || page->lastUsed == lastFrame)
            continue;
        sparePixels += static_cast<float>(page->width * page->height);
        if (!oldest || page->lastUsed < oldest->lastUsed)
            oldest = page.get();
    }
    if (sparePixels > kSpareWindows * screen::size().x * screen::size().y)
        dropPages([oldest](const Page& page) { return &page == oldest; });
}

Atlas::Region Atlas::find(const std::shared_ptr<const Art>& art, int width, int height) {
    const auto [entry, added] = regions.try_emplace({art.get(), width, height});
    if (added)
        entry->second = place(art, width, height);
    entry->second.page->lastUsed = frame;
    return entry->second;
}

Atlas::Region Atlas::white() {
    constexpr int kSide = 6;
    static const auto art = std::make_shared<const Art>(Art{.size = Vec2(kSide),
                                                            .rasterise =
                                                                [](int width, int height) {
                                                                    Bitmap bitmap(width, height);
                                                                    std::ranges::fill(bitmap.pixels, Pixel::of(kWhite));
                                                                    return bitmap;
                                                                },
                                                            .source = quickDigest("plain white")});
    if (!whiteRegion.page) {
        whiteRegion = find(art, kSide, kSide);
        whiteRegion.pixels = whiteRegion.pixels.grown(-2);
    }
    return whiteRegion;
}

Atlas::Region Atlas::place(const std::shared_ptr<const Art>& art, int width, int height) {
    Page* home = nullptr;
    std::optional<Entry> entry;
    if (height > tallestShared() || width > pageWidth() / 2) {
        home = &addPage(width, height, false);
        entry = {nullptr, 0, 0, width, height};
    }
    for (std::size_t i = 0; !entry; ++i) {
        home = i < all.size() ? all[i].get() : &addPage(pageWidth(), sharedPageHeight(height), true);
        if (home->shared)
            entry = fit(*home, width, height);
    }
    entry->art = art;
    home->entries.push_back(*entry);
    return {home, {Vec2(entry->x, entry->y), Vec2(entry->x + width, entry->y + height)}};
}

int Atlas::sharedPageHeight(int pictureHeight) const {
    // The first shared page holds a screen's glyphs, icons and shapes. The screen after it mostly reuses them and adds
    // a few of its own, while those no longer shown still take their room: so the second shared page is a quarter of
    // the height and the third half, and a handful of new glyphs does not cost a whole page's memory.
    const auto sharedPages = std::ranges::count(all, true, &Page::shared);
    const int height =
        sharedPages == 0 ? pageHeight() : pageHeight() >> std::clamp<std::ptrdiff_t>(3 - sharedPages, 0, 2);
    return std::max(height, shelfHeightOf(pictureHeight));
}

Atlas::Page& Atlas::addPage(int width, int height, bool shared) {
    static int lastId = 0;
    return *all.emplace_back(std::make_unique<Page>(Page{++lastId, width, height, shared}));
}

} // namespace engine
