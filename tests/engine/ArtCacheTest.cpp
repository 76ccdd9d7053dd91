/*
 * Fills the on-disk cache of rasterised pictures, through a sprite's drawing calls or by writing
 * to it directly, then checks pixels, log lines and files after a restart(). Nearly every test
 * follows that order: draw or plant, alter the folder if needed, restart, then draw or read again
 * and compare. Paths come from listing the cache folder, so a test takes the first entry while its
 * first drawing is the only file there.
 */
#include "engine/draw/ArtCache.h"
#include "engine/draw/Sprite.h"
#include "engine/storage/Files.h"
#include "support/EngineTest.h"

#include <fstream>
#include <gmock/gmock.h>
#include <sys/stat.h>

using namespace engine;
using testing::SizeIs;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">
<rect x="4" y="4" width="32" height="22" rx="6" fill="#c04020"/><circle cx="20" cy="15" r="8" fill="#2060c0"/></svg>)";

// Works on its own copy, so the caller's bytes stay intact. The XOR toggles one bit and keeps the
// length: 0x41 becomes 0x51. The index must lie inside the string.
std::string flipped(std::string bytes, std::size_t at) {
    bytes[at] ^= 0x10;
    return bytes;
}

struct ArtCacheTest : EngineTest {
    // Builds a new sprite from the same text at each call, so the tests never hold on to an
    // earlier sprite or its art.
    static Bitmap rasterised(int width, int height) {
        return Sprite::svg(std::string(kPicture)).art()->rasterise(width, height);
    }
    std::vector<fs::path> files() const { return listFiles(data.path / kArtCacheFolder); }
};

TEST_F(ArtCacheTest, ASecondStartReadsBackThePixelsThatTheFirstRasterised) {
    const Bitmap drawn = rasterised(80, 60);
    // Guards against two blank bitmaps comparing equal. At twice the picture's 40 by 30, the
    // circle's centre (20, 15) lands on (40, 30), which must therefore be painted.
    ASSERT_NE(drawn.at(40, 30).a, 0);
    ASSERT_THAT(files(), SizeIs(1));
    restart();
    const auto kept = cachedArt(kPicture, 80, 60);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->pixels, drawn.pixels);
    // Another window size is another file.
    rasterised(40, 30);
    EXPECT_THAT(files(), SizeIs(2));
}

TEST_F(ArtCacheTest, AKeptPictureIsShownWithoutRasterisingItAgain) {
    Bitmap planted(80, 60);
    // A pattern that the drawing would not produce, so getting it back proves that the file was
    // read. Both casts wrap at 256: pixel 300 becomes {44, 42, 9, 200}.
    for (std::size_t i = 0; i < planted.pixels.size(); ++i)
        planted.pixels[i] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 7), 9, 200};
    keepArt(kPicture, planted);
    restart();
    EXPECT_EQ(rasterised(80, 60).pixels, planted.pixels);
}

TEST_F(ArtCacheTest, AKeptPictureComesBackABandOfRowsAtATime) {
    // Wide enough that a band holds fewer rows than the picture.
    const Bitmap drawn = rasterised(800, 600);
    restart();
    std::vector<Pixel> read;
    int bands = 0;
    ASSERT_TRUE(streamCachedArt(kPicture, 800, 600, [&](int top, const Bitmap& band) {
        // Bands must arrive from the top with no gap or overlap: if the first held 100 rows, 80000
        // pixels are stored and the next top must be 100.
        EXPECT_EQ(top * 800, static_cast<int>(read.size()));
        EXPECT_EQ(band.width, 800);
        read.insert(read.end(), band.pixels.begin(), band.pixels.end());
        ++bands;
    }));
    EXPECT_GT(bands, 4);
    EXPECT_EQ(read, drawn.pixels);
    // A damaged file hands over what it holds, but fails at the end, and is gone.
    const fs::path file = files().front();
    std::string bytes = *readFile(file);
    // Flipping a bit at the very end leaves the length unchanged, and the bands before it are
    // intact.
    bytes.back() ^= 0x10;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(streamCachedArt(kPicture, 800, 600, [](int, const Bitmap&) {}));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(streamCachedArt(kPicture, 800, 600, [](int, const Bitmap&) { ADD_FAILURE() << "no file, no band"; }));
}

TEST_F(ArtCacheTest, APictureDrawnForItsTextureABandAtATimeHasThePixelsOfOneDrawnWhole) {
    // The library draws the first at the size asked, the next two a row taller, shrunk where they lie, and the last two
    // columns wider, stretched into a copy.
    for (const auto& [width, height] : {std::pair{160, 120}, {161, 120}, {627, 470}, {160, 121}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const Bitmap whole = rasterised(width, height);
        // The whole drawing has just left its file here. Without removing it, the stream below
        // could be served from that file instead of drawing in bands.
        fs::remove_all(data.path / kArtCacheFolder);
        restart();
        std::vector<Pixel> read;
        ASSERT_TRUE(Sprite::svg(std::string(kPicture)).art()->stream(width, height, [&](int top, const Bitmap& band) {
            EXPECT_EQ(top * width, static_cast<int>(read.size()));
            read.insert(read.end(), band.pixels.begin(), band.pixels.end());
        }));
        EXPECT_EQ(read, whole.pixels);
        // The folder was emptied before streaming, so a hit here shows that the stream itself kept
        // the picture.
        const auto kept = cachedArt(kPicture, width, height);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->pixels, whole.pixels);
        // Where it cannot be kept, it goes up from the drawing itself.
        fs::remove_all(data.path / kArtCacheFolder);
        // A plain file under the folder's name stops the folder from being created, so nothing can
        // be written beneath it.
        std::ofstream(data.path / kArtCacheFolder) << "not a folder";
        restart();
        // The bands of the first stream must go, or the check of the first band's top would
        // compare 0 with a full picture's pixel count.
        read.clear();
        ASSERT_TRUE(Sprite::svg(std::string(kPicture)).art()->stream(width, height, [&](int top, const Bitmap& band) {
            EXPECT_EQ(top * width, static_cast<int>(read.size()));
            read.insert(read.end(), band.pixels.begin(), band.pixels.end());
        }));
        EXPECT_EQ(read, whole.pixels);
        EXPECT_FALSE(hasCachedArt(kPicture, width, height));
        fs::remove(data.path / kArtCacheFolder);
        restart();
    }
}

TEST_F(ArtCacheTest, ADamagedFileIsRasterisedAgainAndRewritten) {
    const Bitmap drawn = rasterised(80, 60);
    const fs::path file = files().front();
    // Each damage starts from these bytes, not from the result of the one before, and the
    // rewritten file must equal them byte for byte.
    const std::string good = *readFile(file);
    // 60 by 80 and 80 by 60 both hold 4800 pixels, so a count of pixels alone cannot tell the two
    // files apart.
    rasterised(60, 80);
    // Picks whichever entry is not the first file, so the order of the listing does not matter.
    const fs::path other = files().front() == file ? files().back() : files().front();
    const std::pair<const char*, std::function<std::string(std::string)>> damages[] = {
        {"truncated", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"emptied", [](const std::string&) { return std::string(); }},
        {"a byte too many", [](std::string bytes) { return bytes + '\0'; }},
        {"a bit flipped in the last pixel", [](std::string bytes) { return flipped(bytes, bytes.size() - 1); }},
        {"a bit flipped in the first byte", [](std::string bytes) { return flipped(bytes, 0); }},
        {"the file of another size with as many pixels", [&](const std::string&) { return *readFile(other); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damage(good);
        // Without this, the message logged for the previous damage would satisfy the check for
        // this one.
        log.lines.clear();
        restart();
        EXPECT_EQ(rasterised(80, 60).pixels, drawn.pixels);
        EXPECT_TRUE(log.saw(file.filename().string() + " is damaged"));
        EXPECT_THAT(log.errors, SizeIs(0));
        EXPECT_EQ(readFile(file), good);
    }
}

TEST_F(ArtCacheTest, APipeInPlaceOfAPictureIsRemovedAndThePictureDrawnAgain) {
    const Bitmap drawn = rasterised(80, 60);
    const fs::path file = files().front();
    // mkfifo fails on a path that already exists, so the picture's file has to go first.
    removeFile(file);
    // No one writes to it: a reader that opened it would wait for ever, and the window with it.
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    restart();
    EXPECT_EQ(rasterised(80, 60).pixels, drawn.pixels);
    EXPECT_TRUE(log.saw("it is not a regular file"));
    EXPECT_TRUE(fs::is_regular_file(file)) << "kept again in its place";
}

TEST_F(ArtCacheTest, TheLeastRecentlyUsedFilesGoWhenTheFolderOutgrowsItsBound) {
    rasterised(80, 60);
    const fs::path used = files().front();
    const auto age = [](const fs::path& file, int hours) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(hours));
    };
    for (const auto& [name, hours] : {std::pair{"older", 3}, {"old", 2}}) {
        std::ofstream(used.parent_path() / name).close();
        // The two fillers together take up the whole bound, so the small pictures push the folder
        // over it, while dropping one filler makes ample room.
        fs::resize_file(used.parent_path() / name, kArtCacheBytes / 2);
        // Set after the resize, which would otherwise leave the file with a fresh modification
        // time.
        age(used.parent_path() / name, hours);
    }
    // At four hours this is older than the fillers at three and two, so it would be first to go if
    // showing it did not renew its time.
    age(used, 4);
    restart();
    // Shown again, the oldest file becomes the most recently used; then a new one takes the folder over its bound.
    rasterised(80, 60);
    rasterised(40, 30);
    EXPECT_THAT(files(), SizeIs(3));
    EXPECT_FALSE(fileExists(used.parent_path() / "older"));
    EXPECT_TRUE(fileExists(used.parent_path() / "old"));
    EXPECT_TRUE(fileExists(used));
}

} // namespace
