#pragma once

#include "engine/draw/Art.h"

#include <map>
#include <memory>

namespace engine {

/// Decides where rasterised art lies in textures. Small pictures share pages, so that they are drawn together; a large
/// one gets a page of its own. Nothing is rasterised until a renderer needs the page.
class Atlas {
public:
    /// Transparent pixels around each picture of a shared page, which smooth its edges when it is turned.
    static constexpr int kPadding = 2;

    struct Entry {
        std::shared_ptr<const Art> art;
        int x, y, width, height;
    };

    struct Page {
        struct Shelf {
            int top, height, used;
        };

        /// Never used again for another page.
        int id;
        int width, height;
        bool shared;
        /// Only ever added to.
        std::vector<Entry> entries;
        std::vector<Shelf> shelves;
        mutable std::int64_t lastUsed = 0;
    };

    struct Region {
        Page* page = nullptr;
        /// In the page's pixels, y down.
        Rect pixels;
    };

    static Atlas& current();

    /// Forgets what has gone stale. Regions found before are void, if the generation changed.
    void beginFrame();
    /// Changes whenever a page is dropped.
    std::uint64_t generation() const { return dropped; }
    Region find(const std::shared_ptr<const Art>& art, int width, int height);
    /// Counts the page as used in this frame, as find does, for triangles kept from an earlier one.
    void keep(const Page& page) const { page.lastUsed = frame; }
    /// Plain white, for untextured shapes.
    Region white();
    /// The same, where it has been made; null before.
    const Region* whiteIfMade() const { return whiteRegion.page ? &whiteRegion : nullptr; }
    const std::vector<std::unique_ptr<Page>>& pages() const { return all; }

private:
    Region place(const std::shared_ptr<const Art>& art, int width, int height);
    Page& addPage(int width, int height, bool shared);
    /// The height of a new shared page, which takes a picture of that height.
    int sharedPageHeight(int pictureHeight) const;
    template <class Predicate>
    void dropPages(Predicate stale);

    std::vector<std::unique_ptr<Page>> all;
    std::map<std::tuple<const Art*, int, int>, Region> regions;
    Region whiteRegion;
    std::int64_t frame = 0;
    std::uint64_t dropped = 0;
    std::int64_t clearedAt = -1;
    /// The pixels of the shared pages when they were last packed.
    std::int64_t sharedPixelsNeeded = 0;
};

} // namespace engine
