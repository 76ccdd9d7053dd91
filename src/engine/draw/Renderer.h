#pragma once

#include "engine/draw/Surface.h"

#include <map>

namespace engine {

class DrawList;

/// Draws lists through an SDL renderer, rasterising the atlas's art into textures as it is needed.
class Renderer {
public:
    /// Takes the renderer over. Throws when it is null.
    explicit Renderer(SDL_Renderer* renderer);

    SDL_Renderer* get() const { return target.get(); }
    void render(const DrawList& list);
    /// After the graphics device has lost them.
    void forgetTextures() { textures.clear(); }

private:
    struct Texture {
        std::unique_ptr<SDL_Texture, ReleaseWith<SDL_DestroyTexture>> handle;
        std::size_t uploaded = 0;
    };

    SDL_Texture* textureOf(int page);

    std::unique_ptr<SDL_Renderer, ReleaseWith<SDL_DestroyRenderer>> target;
    std::map<int, Texture> textures;
};

} // namespace engine
