#pragma once

#include "engine/draw/Art.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Surface.h"

#include <map>

namespace engine {

class DrawList;

/// Art rasterised before a renderer is there to take it, by page and entry.
using ArtAhead = std::map<std::pair<int, std::size_t>, Bitmap>;

/// Rasterises the art of every page that the list draws from, as its texture will take it: work that can be done while
/// the renderer is still being made.
ArtAhead rasteriseAhead(const DrawList& list);

/// Draws lists through an SDL renderer, rasterising the atlas's art into textures as it is needed.
class Renderer {
public:
    /// Takes the renderer over. Throws when it is null.
    explicit Renderer(SDL_Renderer* renderer);

    SDL_Renderer* get() const { return target.get(); }
    /// Draws the whole list on the renderer's target.
    void render(const DrawList& list);
    /// Draws a change to part of the window into a kept copy of it, redrawing only the area given where the copy is
    /// up to date, then copies the copy to the window: a small change then costs little more than that copy. A change
    /// to all of it, or a renderer with no textures to draw on, draws everything straight to the window.
    void renderChanges(const DrawList& list, const Rect& changed);
    /// Art for the next frame's textures, rasterised ahead of them. Whatever that frame does not take is dropped.
    void takeAhead(ArtAhead art) { ahead = std::move(art); }
    /// After the graphics device has lost them.
    void forgetTextures() {
        textures.clear();
        frame.reset();
        piece.reset();
    }

private:
    struct Texture {
        std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> handle;
        std::size_t uploaded = 0;
    };

    SDL_Texture* textureOf(int page);
    /// All of the list, or the shapes of it that reach the part given.
    void drawBatches(const DrawList& list, const Rect* part = nullptr);
    /// A second copy of the window, at that size, for drawing a change apart; null where it cannot be had.
    SDL_Texture* pieceOf(Vec2 size);
    /// The kept copy of the window, at that size; null where it cannot be had.
    SDL_Texture* keptFrame(Vec2 size);

    std::unique_ptr<SDL_Renderer, ReleaseWith<SDL_DestroyRenderer>> target;
    std::map<int, Texture> textures;
    std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> frame;
    /// Whether the kept copy shows the last list drawn.
    bool frameShown = false;
    std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> piece;
    /// The indices of the shapes that reach a part being drawn.
    std::vector<int> reaching;
    /// Of each triangle of a batch, whether it reaches that part.
    std::vector<char> reaches;
    bool software = false;
    /// Whether textures take the bitmaps with red and blue swapped, in the window's order.
    bool swapsRedAndBlue = true;
    ArtAhead ahead;
};

} // namespace engine
