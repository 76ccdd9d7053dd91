#include "engine/draw/ArtCache.h"

#include "engine/base/Log.h"
#include "engine/base/OpenFile.h"
#include "engine/draw/Libraries.h"
#include "engine/storage/Files.h"
#include "engine/values/Hash.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fmt/format.h>
#include <span>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[4] = {'A', 'R', 'T', 'C'};
constexpr std::uint32_t kVersion = 1;
constexpr std::size_t kMostFiles = 256;

/// Followed by the pixels, rows from the top; all in this machine's byte order, since the files never leave it.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t checksum;
};
static_assert(sizeof(Header) == 24 && sizeof(Pixel) == 4);

std::size_t bytesOf(const Bitmap& bitmap) {
    return bitmap.pixels.size() * sizeof(Pixel);
}

constexpr std::uint64_t kChecksumStart = 0xcbf29ce484222325;

/// FNV-1a a word at a time: cheap enough for a whole screen's pixels, and a change within one word always shows. Bytes
/// may come in parts, each but the last a whole number of words.
std::uint64_t checksum(std::uint64_t hash, std::span<const Pixel> pixels) {
    constexpr std::uint64_t kPrime = 0x100000001b3;
    const auto* bytes = reinterpret_cast<const unsigned char*>(pixels.data());
    const std::size_t size = pixels.size_bytes();
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + at, 8);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < size; ++at)
        hash = (hash ^ bytes[at]) * kPrime;
    return hash;
}

/// Another build of the SVG library may draw the same text differently, so it is part of the name.
fs::path fileFor(std::string_view source, int width, int height) {
    if (dataFolder().empty())
        return {};
    const std::string named = fmt::format("{}\n{}", pictureLibraryBuild(), source);
    return dataFolder() / kArtCacheFolder / fmt::format("{}-{}x{}", sha256Hex(named), width, height);
}

/// Why the file cannot be used, or nothing when it can, its pixels handed over in bands of an even number of rows (a
/// whole number of words) as they are read.
std::optional<std::string> readInto(std::istream& in, int width, int height, const TakeRows& take) {
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header))
        return "it is too short";
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kVersion)
        return "its header is wrong";
    if (header.width != static_cast<std::uint32_t>(width) || header.height != static_cast<std::uint32_t>(height))
        return fmt::format("it holds {}x{} pixels", header.width, header.height);
    constexpr int kBandBytes = 64 << 10;
    const int rows = std::max(kBandBytes / std::max(width * 4, 1) / 2 * 2, 2);
    std::uint64_t sum = kChecksumStart;
    Bitmap band;
    for (int top = 0; top < height; top += rows) {
        if (const int count = std::min(rows, height - top); band.height != count)
            band = Bitmap(width, count);
        if (!in.read(reinterpret_cast<char*>(band.pixels.data()), static_cast<std::streamsize>(bytesOf(band))))
            return "it is too short";
        sum = checksum(sum, band.pixels);
        take(top, band);
    }
    if (in.peek() != std::istream::traits_type::eof())
        return "it is too long";
    if (sum != header.checksum)
        return "its pixels do not match their checksum";
    return std::nullopt;
}

/// Removes the least recently used files until the folder is within its bounds, keeping the one just written.
void trimCache(const fs::path& folder, const fs::path& kept) {
    struct Entry {
        fs::file_time_type used;
        std::uintmax_t size;
        fs::path file;
    };
    std::vector<Entry> entries;
    std::uintmax_t total = 0;
    for (const fs::path& file : listFiles(folder)) {
        std::error_code error;
        const auto size = fs::file_size(file, error);
        const auto used = fs::last_write_time(file, error);
        if (!error) {
            entries.push_back({used, size, file});
            total += size;
        }
    }
    std::ranges::sort(entries, {}, &Entry::used);
    std::size_t count = entries.size();
    for (const Entry& entry : entries) {
        if (total <= kArtCacheBytes && count <= kMostFiles)
            break;
        if (entry.file != kept && removeFile(entry.file)) {
            total -= entry.size;
            --count;
        }
    }
}

} // namespace

bool streamCachedArt(std::string_view source, int width, int height, const TakeRows& take) {
    const fs::path file = fileFor(source, width, height);
    if (file.empty())
        return false;
    std::optional<std::string> fault;
    {
        engine::InputFile in(file);
        if (!in.isOpen()) {
            if (in.error() != EINVAL)
                return false;
            fault = "it is not a regular file";
        } else {
            fault = readInto(in, width, height, take);
        }
    }
    if (fault) {
        logInfo(fmt::format("The cached picture {} is damaged: {}. It was removed and the picture drawn again",
                            file.string(), *fault));
        removeFile(file);
        return false;
    }
    std::error_code ignored;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ignored);
    return true;
}

std::optional<Bitmap> cachedArt(std::string_view source, int width, int height) {
    Bitmap bitmap;
    const bool sound = streamCachedArt(source, width, height, [&](int top, const Bitmap& band) {
        if (bitmap.pixels.empty())
            bitmap = Bitmap(width, height);
        std::ranges::copy(band.pixels, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(top) * width);
    });
    return sound ? std::optional(std::move(bitmap)) : std::nullopt;
}

bool hasCachedArt(std::string_view source, int width, int height) {
    const fs::path file = fileFor(source, width, height);
    return !file.empty() && fileExists(file);
}

void keepArt(std::string_view source, const Bitmap& bitmap) {
    keepArt(source, bitmap.width, bitmap.height, bitmap.pixels);
}

void keepArt(std::string_view source, int width, int height, std::span<const Pixel> pixels) {
    const fs::path file = fileFor(source, width, height);
    if (file.empty() || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kVersion;
    header.width = static_cast<std::uint32_t>(width);
    header.height = static_cast<std::uint32_t>(height);
    header.checksum = checksum(kChecksumStart, pixels);
    // Written from where the pixels lie: a copy of a screen-sized picture would add to the peak of the first start.
    const std::string_view parts[] = {{reinterpret_cast<const char*>(&header), sizeof header},
                                      {reinterpret_cast<const char*>(pixels.data()), pixels.size_bytes()}};
    if (writeFileAtomically(file, parts))
        trimCache(file.parent_path(), file);
}

} // namespace engine
