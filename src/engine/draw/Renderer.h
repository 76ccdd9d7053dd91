#pragma once

#include "engine/draw/Art.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Surface.h"

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DrawList;

/// A picture rasterised before a renderer is there to take it, and what keeps it for the next start, where an earlier
/// start did not: its file is written once the first frame is shown, not before.
struct PictureAhead {
    Bitmap pixels;
    std::function<void(const Bitmap&)> keep;
};

/// Art rasterised before a renderer is there to take it, by page and entry.
using ArtAhead = std::map<std::pair<int, std::size_t>, PictureAhead>;

/// Of the pages that a list draws from: all, those that many small pictures share, or those of a picture of its own.
enum class Pages { All, Shared, Own };

/// Rasterises the art of every page of those that the list draws from, as its texture will take it: work that can be
/// done while the renderer is still being made.
ArtAhead rasteriseAhead(const DrawList& list, Pages pages = Pages::All);

/// What the software renderer draws this whole list from, as bytes: its triangles, and the size, place and source of
/// each picture on the pages it draws from. Lists of the same source draw the same pixels, so that a picture of one
/// can be kept for the next; none where a picture's source is not known.
std::optional<std::string> frameSource(const DrawList& list);

/// Draws lists through an SDL renderer, rasterising the atlas's art into textures as it is needed.
class Renderer {
public:
    /// Takes the renderer over. Throws when it is null.
    explicit Renderer(SDL_Renderer* renderer);

    SDL_Renderer* get() const { return target.get(); }
    /// Draws the whole list on the renderer's target.
    void render(const DrawList& list);
    /// Draws a change to part of the window, redrawing only the area given where what is shown is up to date: the
    /// software renderer draws into the window's pixels, which keep the rest; another draws into a kept copy of the
    /// window and copies that to the window. A change to all of it, or a renderer with no textures to draw on, draws
    /// everything straight to the window.
    void renderChanges(const DrawList& list, const Rect& changed);
    /// Makes the textures of the pages that the list draws from, empty, ahead of the frame that fills and draws them:
    /// for the software renderer, their memory is then had while the art is still being drawn.
    void makeTextures(const DrawList& list);
    /// Fills the textures of the shared pages that the list draws from, ahead of the frame that draws them, from the
    /// art taken ahead: they go up while the large pictures are still being drawn.
    void fillSharedTextures(const DrawList& list);
    /// Art for the next frame's textures, rasterised ahead of them, beside any taken before. Whatever that frame does
    /// not take is dropped, once kept for the next start where it is to be.
    void takeAhead(ArtAhead art);
    /// Keeps for the next start the pictures rasterised ahead that are to be kept, once the frame that shows them is on
    /// the screen, and lets go of them.
    void keepDrawnAhead();
    /// Clears the window to black ahead of the first frame, as the window is made: its pixels take their memory from
    /// the system then, and the first frame drawn whole need not clear them again.
    void clearAhead();
    /// After the window's pixels were written other than through the renderer, as a kept first frame is.
    void drawnElsewhere() { blankAt.reset(); }
    /// After the graphics device has lost them.
    void forgetTextures() {
        textures.clear();
        frame.reset();
        piece.texture.reset();
        under.texture.reset();
        underneath.clear();
        frameShown = false;
    }
    /// Whether the renderer draws into the window's own pixels on the processor, which keep what they show.
    bool drawsInSoftware() const { return software; }
    /// How many times the software renderer has drawn anew what lies under a change, which costs what drawing those
    /// shapes whole does.
    int picturesKept() const { return keptPictures; }

private:
    struct Texture {
        std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> handle;
        std::size_t uploaded = 0;
    };
    /// One triangle of a list as it is drawn, for telling whether two lists begin alike.
    struct Triangle {
        DrawList::Vertex corners[3];
        std::int32_t page;
        std::int32_t blend;
        bool operator==(const Triangle& other) const { return std::memcmp(this, &other, sizeof(Triangle)) == 0; }
    };

    /// The page's texture, made where it was not; null for a page that is gone.
    Texture* madeTexture(int page);
    SDL_Texture* textureOf(int page);
    /// The triangles numbered from `from` to `to` in the list's order, or those of them that reach the part given.
    void drawBatches(const DrawList& list, const Rect* part = nullptr, std::size_t from = 0,
                     std::size_t to = std::numeric_limits<std::size_t>::max());
    /// The software renderer's change to part of the window, drawn apart and copied in.
    void drawPart(const DrawList& list, const Rect& changed);
    /// Draws the first triangles of the list alone, on a copy of the window of their own, where they make the part
    /// given.
    void keepUnder(const DrawList& list, std::size_t cut, const Rect& part);
    /// Of this list's first triangles, how many to keep a picture of for a change to that part.
    std::size_t cheapCut(std::size_t count, const Rect& part, Vec2 window) const;
    /// The part of the window to keep that picture for: the part given, or the whole window where that costs little
    /// more.
    Rect keptPart(std::size_t cut, const Rect& part, Vec2 window) const;
    /// A copy of a part of the window, where what the part given is drawn from lies.
    struct PartCopy {
        std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> texture;
        /// The window's pixel that its first one holds.
        glm::ivec2 origin{0, 0};
    };

    /// The copy given, made ready to draw the part given of the list's triangles from and up to on, as the window's
    /// own pixels would be drawn: the render target, holding what those triangles reach. Null where it cannot be had.
    SDL_Texture* partCopy(PartCopy& copy, const DrawList& list, const Rect& part, std::size_t from,
                          std::size_t to = std::numeric_limits<std::size_t>::max());
    /// A copy of the window, at that size, kept in the slot given; null where it cannot be had.
    SDL_Texture* windowCopy(std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>>& slot, Vec2 size);

    std::unique_ptr<SDL_Renderer, ReleaseWith<SDL_DestroyRenderer>> target;
    std::map<int, Texture> textures;
    /// The kept copy of the window, where the window does not keep what it shows itself.
    std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> frame;
    /// Whether the kept copy (or the window) shows the last list drawn.
    bool frameShown = false;
    PartCopy piece;
    /// The triangles of this list and of the one drawn before it.
    std::vector<Triangle> now, before;
    /// How many triangles from the start the last change left alone, whose list came before.
    std::size_t lastSame = std::numeric_limits<std::size_t>::max();
    /// What the first triangles of a list drew by themselves, and those triangles: a change that comes again and again
    /// past them, as a glow that fades in and out, starts from that picture rather than drawing all under it again.
    PartCopy under;
    std::vector<Triangle> underneath;
    std::uint64_t underGeneration = 0;
    Vec2 underSize{0, 0};
    /// The part of the window that the copy holds: only the shapes that reach it were drawn.
    Rect underPart;
    /// The indices of the shapes that reach a part being drawn.
    std::vector<int> reaching;
    /// Of each triangle of a batch, whether it reaches that part.
    std::vector<char> reaches;
    bool software = false;
    int keptPictures = 0;
    /// Whether textures take the bitmaps with red and blue swapped, in the window's order.
    bool swapsRedAndBlue = true;
    ArtAhead ahead;
    /// The window's size in pixels when it was cleared ahead, while nothing has been drawn on it since.
    std::optional<glm::ivec2> blankAt;
    /// Pictures rasterised ahead that are gone to their textures, until they are kept.
    std::vector<PictureAhead> toKeep;
    /// While set, triangles are not drawn: this grows to hold those that would be drawn whole.
    Rect* measured = nullptr;
};

} // namespace engine
