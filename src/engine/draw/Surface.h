#pragma once

#include "engine/draw/Art.h"

#include <SDL.h>
#include <memory>

namespace engine {

template <auto Release>
struct ReleaseWith {
    void operator()(auto* resource) const { Release(resource); }
};

using Surface = std::unique_ptr<SDL_Surface, ReleaseWith<SDL_FreeSurface>>;

/// A copy at that size. A missing surface gives a transparent bitmap.
Bitmap toBitmap(const Surface& surface, int width, int height);

} // namespace engine
