#pragma once

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <string>

/// SDL's font and picture libraries, opened when first used rather than linked: each brings several libraries of its
/// own (FreeType and HarfBuzz with theirs; the decoders of five picture formats), and everything linked is loaded and
/// bound before the first line of the program, while the first frame of a later start needs neither.
namespace engine {

struct FontLibrary {
    decltype(&TTF_WasInit) wasInit;
    decltype(&TTF_Init) init;
    decltype(&TTF_OpenFont) openFont;
    decltype(&TTF_OpenFontRW) openFontRW;
    decltype(&TTF_SetFontHinting) setFontHinting;
    decltype(&TTF_GlyphIsProvided32) glyphIsProvided;
    decltype(&TTF_SetFontSizeDPI) setFontSizeDPI;
    decltype(&TTF_GlyphMetrics32) glyphMetrics;
    decltype(&TTF_SetFontOutline) setFontOutline;
    decltype(&TTF_RenderGlyph32_Blended) renderGlyph;
    decltype(&TTF_FontAscent) fontAscent;
};

struct PictureLibrary {
    decltype(&IMG_Linked_Version) linkedVersion;
    decltype(&IMG_LoadSizedSVG_RW) loadSizedSvg;
    decltype(&IMG_Load_RW) load;
    decltype(&IMG_SavePNG) savePng;
};

/// Opened at the first call, from any thread; throws, with a line for the player, where the library cannot be had.
const FontLibrary& fontLibrary();
const PictureLibrary& pictureLibrary();

/// What tells one build of the picture library from another, whose pictures may differ, without opening it where it
/// can: the file that it would be opened from, beside SDL's own, by its name, size and time. Where that is not there,
/// the version of the library opened.
const std::string& pictureLibraryBuild();

} // namespace engine
