#include "engine/draw/Art.h"
#include "engine/draw/Libraries.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/Surface.h"
#include "support/EngineTest.h"

#include <SDL.h>
#include <algorithm>
#include <fmt/format.h>
#include <random>

using namespace engine;

namespace {

using PictureTest = EngineTest;

// Pictures are stretched and finished a band of rows at a time, on several threads: what comes out must not show
// where one band ends and the next begins.

TEST_F(PictureTest, APictureStretchedAcrossInBandsIsWhatOneWholeStretchGives) {
    // As the library draws scenery a pixel wider than it is shown.
    constexpr int kWidth = 629, kShown = 628, kHeight = 500;
    const Surface drawn(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
    std::mt19937 random(7);
    auto* bytes = static_cast<std::uint8_t*>(drawn->pixels);
    for (int at = 0; at < drawn->pitch * kHeight; ++at)
        bytes[at] = static_cast<std::uint8_t>(random());
    const Bitmap banded = toBitmap(drawn, kShown, kHeight);

    Bitmap whole(kShown, kHeight);
    const Surface target(SDL_CreateRGBSurfaceWithFormatFrom(whole.pixels.data(), kShown, kHeight, 32, kShown * 4,
                                                            SDL_PIXELFORMAT_RGBA32));
    ASSERT_EQ(SDL_SoftStretchLinear(drawn.get(), nullptr, target.get(), nullptr), 0) << SDL_GetError();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kShown; ++x)
            wrong += !(banded.at(x, y) == whole.at(x, y));
    EXPECT_EQ(wrong, 0);
}

TEST_F(PictureTest, TransparentPixelsTakeANeighboursColourAsOnePassOverThePictureGives) {
    // Stripes one row apart, of colours that change from one to the next, so that some lie on any band's edge and the
    // row between two takes one colour of the two.
    std::string stripes = "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='900'>";
    for (int top = 1; top < 900; top += 3)
        stripes += fmt::format("<rect x='0' y='{}' width='60' height='2' fill='#{:02x}{:02x}40'/>", top, top % 256,
                               255 - top % 256);
    stripes += "</svg>";
    const Bitmap picture = Sprite::svg(stripes).art()->rasterise(60, 900);

    const std::unique_ptr<SDL_RWops, ReleaseWith<SDL_RWclose>> text(
        SDL_RWFromConstMem(stripes.data(), static_cast<int>(stripes.size())));
    const Surface drawn(pictureLibrary().loadSizedSvg(text.get(), 60, 900));
    ASSERT_TRUE(drawn);
    Bitmap once = toBitmap(drawn, 60, 900);
    const Bitmap before = once;
    for (int y = 0; y < 900; ++y)
        for (int x = 0; x < 60; ++x)
            if (once.at(x, y).a == 0)
                for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
                    if (nx >= 0 && ny >= 0 && nx < 60 && ny < 900 && before.at(nx, ny).a != 0)
                        once.at(x, y) = {before.at(nx, ny).r, before.at(nx, ny).g, before.at(nx, ny).b, 0};
    int wrong = 0;
    for (std::size_t at = 0; at < once.pixels.size(); ++at)
        wrong += !(picture.pixels[at] == once.pixels[at]);
    EXPECT_EQ(wrong, 0);
}

TEST_F(PictureTest, APictureDrawnInBandsAtAScaleIsWhatOneWholeDrawingGives) {
    // Rings and bars across every band's edge, drawn at a scale that puts no edge on a whole pixel. The bands differ
    // from one drawing only where the library's rounding of an edge's slope starts again at a band's top: a fraction
    // of a pixel along a curve. (A long straight slant drifts by pixels in one drawing, and goes true in bands.)
    std::string picture = "<svg xmlns='http://www.w3.org/2000/svg' width='1080' height='1920'>";
    for (int at = 0; at < 40; ++at)
        picture += fmt::format("<circle cx='{}' cy='{}' r='{}' fill='#{:02x}8040' opacity='0.8'/><rect x='{}' "
                               "y='{}.3' width='300' height='{}.6' fill='#2050{:02x}'/>",
                               at * 97 % 1080, at * 211 % 1920, 40 + at * 7, at * 6, at * 27, at * 47, at * 3, at * 6);
    picture += "</svg>";
    constexpr int kWidth = 530, kHeight = 942;
    const Bitmap banded = Sprite::svg(picture).art()->rasterise(kWidth, kHeight);

    const std::unique_ptr<SDL_RWops, ReleaseWith<SDL_RWclose>> text(
        SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size())));
    // As wide as the window, and a little taller.
    const Surface drawn(pictureLibrary().loadSizedSvg(text.get(), kWidth, 0));
    ASSERT_TRUE(drawn);
    const Bitmap whole = toBitmap(drawn, kWidth, kHeight);
    ASSERT_EQ(banded.pixels.size(), whole.pixels.size());
    int differing = 0, most = 0;
    for (std::size_t at = 0; at < whole.pixels.size(); ++at) {
        const Pixel a = banded.pixels[at], b = whole.pixels[at];
        // What shows: the colour as much as it covers.
        const int apart = std::max({std::abs(a.r * a.a - b.r * b.a) / 255, std::abs(a.g * a.a - b.g * b.a) / 255,
                                    std::abs(a.b * a.a - b.b * b.a) / 255, std::abs(a.a - b.a)});
        differing += apart > 2;
        most = std::max(most, apart);
    }
    EXPECT_LT(differing, static_cast<int>(whole.pixels.size() / 1000));
    EXPECT_LT(most, 64);
}

TEST_F(PictureTest, APictureDrawnAheadIsTheOneAskedForAndDrawsAsItWouldHave) {
    // Two pictures of one size begun ahead, each taken by the frame that asks for it, in the other order.
    const auto picture = [](const char* fill) {
        return Sprite::svg(fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'><circle "
                                       "cx='20' cy='15' r='12' fill='{}'/></svg>",
                                       fill));
    };
    const Sprite red = picture("#d02010"), blue = picture("#1030d0");
    red.art()->drawAhead(80, 60);
    blue.art()->drawAhead(80, 60);
    const auto taken = [](const Sprite& sprite) {
        auto prepared = sprite.art()->prepare(80, 60);
        EXPECT_TRUE(std::holds_alternative<Drawing>(prepared));
        std::optional<Bitmap> pixels = std::get<Drawing>(prepared).draw();
        EXPECT_TRUE(pixels);
        return pixels.value_or(Bitmap());
    };
    const Bitmap blueAhead = taken(blue), redAhead = taken(red);
    // Nothing is left ahead: these draw anew.
    const Bitmap blueNow = blue.art()->rasterise(80, 60), redNow = red.art()->rasterise(80, 60);
    ASSERT_EQ(redAhead.width, 80);
    EXPECT_TRUE(redAhead.pixels == redNow.pixels);
    EXPECT_TRUE(blueAhead.pixels == blueNow.pixels);
    EXPECT_FALSE(redAhead.pixels == blueAhead.pixels);
    EXPECT_EQ(redAhead.at(40, 30), (Pixel{0xd0, 0x20, 0x10, 255}));
}

} // namespace
