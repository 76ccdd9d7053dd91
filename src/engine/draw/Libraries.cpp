/*
 * Opens SDL's font and picture libraries at run time and hands out their functions as tables of
 * pointers. Each table is a static local filled by open(), so the first caller pays for the
 * loading and other threads wait for it. If open() throws, the table stays unset and the next call
 * tries again. pictureLibraryBuild() describes the picture library from its file and opens it only
 * when that fails.
 */
#include "engine/draw/Libraries.h"

#include "engine/base/Library.h"

#include <SDL.h>
#include <chrono>
#include <dlfcn.h>
#include <filesystem>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {
namespace {

/// The library, kept open to the end, checked to have every function asked for.
template <class Functions, class Fill>
Functions open(const char* soname, Fill fill) {
    // Each lambda has a type of its own, so each caller's instantiation has its own static
    // library. It must outlive the pointers taken from it.
    static Library library(soname);
    if (!library)
        throw std::runtime_error("the game needs " + library.name() + ", which is not installed");
    Functions functions{};
    fill(library, functions);
    // Can be asked only after fill has looked up all the names.
    if (!library.hasAll())
        throw std::runtime_error(library.name() + " is not the version that the game needs");
    return functions;
}

} // namespace

const FontLibrary& fontLibrary() {
    // The pointer types come from SDL's headers, but the names are plain text: the compiler does
    // not notice a name that belongs to another function.
    static const FontLibrary functions = open<FontLibrary>("libSDL2_ttf-2.0.so.0", [](Library& library, auto& f) {
        library.find(f.wasInit, "TTF_WasInit");
        library.find(f.init, "TTF_Init");
        library.find(f.openFont, "TTF_OpenFont");
        library.find(f.openFontRW, "TTF_OpenFontRW");
        library.find(f.setFontHinting, "TTF_SetFontHinting");
        library.find(f.glyphIsProvided, "TTF_GlyphIsProvided32");
        library.find(f.setFontSizeDPI, "TTF_SetFontSizeDPI");
        library.find(f.glyphMetrics, "TTF_GlyphMetrics32");
        library.find(f.setFontOutline, "TTF_SetFontOutline");
        library.find(f.renderGlyph, "TTF_RenderGlyph32_Blended");
        library.find(f.fontAscent, "TTF_FontAscent");
    });
    return functions;
}

const PictureLibrary& pictureLibrary() {
    static const PictureLibrary functions =
        open<PictureLibrary>("libSDL2_image-2.0.so.0", [](Library& library, auto& f) {
            library.find(f.linkedVersion, "IMG_Linked_Version");
            library.find(f.loadSizedSvg, "IMG_LoadSizedSVG_RW");
            library.find(f.load, "IMG_Load_RW");
            library.find(f.savePng, "IMG_SavePNG");
        });
    return functions;
}

const std::string& pictureLibraryBuild() {
    static const std::string build = [] {
        namespace fs = std::filesystem;
        Dl_info sdl{};
        // Finds the file that SDL_Init was loaded from, and with it the folder to look in.
        if (dladdr(reinterpret_cast<void*>(&SDL_Init), &sdl) && sdl.dli_fname) {
            std::error_code failed;
            // Follows symbolic links, so the name is that of the real file. A missing file sets
            // the error code instead of throwing.
            const fs::path file =
                fs::canonical(fs::path(sdl.dli_fname).parent_path() / "libSDL2_image-2.0.so.0", failed);
            // Each step is skipped once one has failed, so a later success cannot clear the error.
            const auto size = failed ? 0 : fs::file_size(file, failed);
            const auto time = failed ? fs::file_time_type() : fs::last_write_time(file, failed);
            if (!failed)
                return fmt::format("{} {} {}", file.filename().string(), size, time.time_since_epoch().count());
        }
        // This opens the library, and so throws where it cannot be had.
        const SDL_version* version = pictureLibrary().linkedVersion();
        return fmt::format("{}.{}.{}", version->major, version->minor, version->patch);
    }();
    return build;
}

} // namespace engine
