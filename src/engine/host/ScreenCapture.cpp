/*
 * Renders a freshly built draw list in software into a surface in memory and saves that as a PNG,
 * without going through the window's renderer.
 */
#include "engine/host/ScreenCapture.h"

#include "engine/base/Log.h"
#include "engine/draw/Libraries.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Renderer.h"
#include "engine/scene/Camera.h"

namespace engine {

bool captureScreen(const std::filesystem::path& file) {
    DrawList list;
    list.build();
    const Vec2 size = screen::size();
    const Surface surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                         SDL_PIXELFORMAT_XRGB8888));
    if (!surface)
        return false;
    Renderer renderer(SDL_CreateSoftwareRenderer(surface.get()));
    renderer.render(list);
    // SDL may hold drawing commands in a queue; unless they run here, the conversion below could
    // copy unfinished pixels.
    SDL_RenderFlush(renderer.get());
    // Three bytes a pixel: the unused fourth of XRGB8888 is dropped, leaving nothing to be read as
    // alpha.
    const Surface opaque(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque || pictureLibrary().savePng(opaque.get(), file.c_str()) != 0) {
        logWarning("The screen could not be saved as " + file.filename().string());
        return false;
    }
    return true;
}

} // namespace engine
