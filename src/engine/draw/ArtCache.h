#pragma once

#include "engine/draw/Art.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

/// Vector art rasterised on an earlier start, kept in the data folder so that the next start reads it back instead of
/// drawing it again. One file for each source text and pixel size; the least recently used go when the folder grows
/// past its bound. Without a data folder nothing is kept. Main thread only.
namespace engine {

/// Under the data folder.
inline constexpr std::string_view kArtCacheFolder = "art_cache";
/// The folder stays within this, but for the newest file.
inline constexpr std::uintmax_t kArtCacheBytes = 32 << 20;

/// The pixels kept for this source at this size, if there are sound ones. A damaged file is removed and logged.
std::optional<Bitmap> cachedArt(std::string_view source, int width, int height);
/// The same, handed over a band of rows at a time, each as it is read: false where there are no sound ones, the bands
/// handed before the fault was found then counting for nothing.
bool streamCachedArt(std::string_view source, int width, int height, const TakeRows& take);
/// Whether a file is kept for this source at this size, sound or not.
bool hasCachedArt(std::string_view source, int width, int height);
/// Keeps the pixels for the next start; a folder that cannot be written is logged and otherwise left alone.
void keepArt(std::string_view source, const Bitmap& bitmap);
/// The same for pixels that lie elsewhere, rows from the top.
void keepArt(std::string_view source, int width, int height, std::span<const Pixel> pixels);

} // namespace engine
