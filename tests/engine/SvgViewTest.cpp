#include "engine/draw/SvgView.h"
#include "engine/draw/Art.h"
#include "engine/draw/Libraries.h"
#include "engine/draw/Surface.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

#include <SDL.h>
#include <fmt/format.h>

using namespace engine;

namespace {

using SvgViewTest = EngineTest;

// The view is x 100 to 200, y 100 to 200; the margin 10.
TEST_F(SvgViewTest, AShapeIsLeftOutOnlyWhereItsBoundsLieWhollyOutsideTheView) {
    const struct {
        const char* shape;
        bool kept;
    } cases[] = {
        {"<circle cx='150' cy='150' r='5'/>", true},
        {"<circle cx='50' cy='150' r='39'/>", false},
        {"<circle cx='50' cy='150' r='41'/>", true},
        {"<ellipse cx='150' cy='300' rx='5' ry='89'/>", false},
        {"<ellipse cx='150' cy='300' rx='5' ry='91'/>", true},
        {"<rect x='300' y='0' width='10' height='10'/>", false},
        {"<rect x='-100' y='-100' width='500' height='500'/>", true},
        // A stroke reaches out by its width, a mitred corner further.
        {"<line x1='0' y1='0' x2='87' y2='87' stroke='#000' stroke-width='2'/>", true},
        {"<line x1='0' y1='0' x2='60' y2='60' stroke='#000' stroke-width='2'/>", false},
        {"<rect x='80' y='0' width='5' height='5' stroke='red' stroke-width='4'/>", false},
        {"<rect x='80' y='150' width='5' height='5' stroke='red' stroke-width='4'/>", true},
        // Relative moves, smooth curves mirroring their control points, and arcs.
        {"<path d='M0 0l10 10h5v5z'/>", false},
        {"<path d='M300 150l-100 0z'/>", true},
        {"<path d='M80 0c0 0 10 0 10 10s0 10 0 20'/>", false},
        {"<path d='M60 150C60 150 10 150 50 150S50 150 50 150'/>", true},
        {"<path d='M60 150Q10 150 50 150T50 150'/>", true},
        {"<path d='M50 150a32 32 0 0 1 14-6'/>", true},
        {"<path d='M0 0a5 5 0 0110 0'/>", false},
        // A group is judged by what is in it, as its transform places it.
        {"<g transform='translate(100 100)'><circle cx='50' cy='50' r='5'/></g>", true},
        {"<g transform='translate(300 0)'><circle cx='50' cy='50' r='5'/><rect width='4' height='4'/></g>", false},
        {"<g transform='translate(150 150) rotate(45) scale(0.5)'><rect x='-20' y='-20' width='40' height='40'/></g>",
         true},
        {"<g transform='rotate(90 250 150)'><circle cx='250' cy='250' r='5'/></g>", true},
        {"<g transform='matrix(1 0 0 1 -300 0)'><circle cx='150' cy='150' r='5'/></g>", false},
        {"<g stroke='#000' stroke-width='30'><line x1='0' y1='0' x2='40' y2='40'/></g>", true},
        // What the bounds cannot be told of stays.
        {"<g transform='skewX(30)'><circle cx='500' cy='500' r='5'/></g>", true},
        {"<circle cx='500' cy='500' r='5' style='stroke-width:900'/>", true},
        {"<circle cx='500%' cy='500' r='5'/>", true},
        {"<path d='M500 500 X 10'/>", true},
        {"<polygon points='500,500 510,510 500,510'/>", true},
        {"<defs><linearGradient id='a'><stop offset='0'/></linearGradient></defs>", true},
    };
    for (const auto& [shape, kept] : cases) {
        const std::string picture =
            fmt::format("<svg width='300' height='300' viewBox='0 0 300 300'>\n<!-- a -->{}\n</svg>", shape);
        const std::string cut = withoutShapesOutside(picture, Rect{{100, 100}, {200, 200}}, 10);
        EXPECT_EQ(cut.find(shape) != cut.npos, kept) << shape;
        EXPECT_TRUE(cut.ends_with("\n</svg>")) << cut;
    }
}

TEST_F(SvgViewTest, TextThatCannotBeReadThroughIsLeftWhole) {
    for (const std::string picture : {"<svg width='3' height='3'><circle cx='900' cy='9' r='1'", "<svg/>",
                                      "<svg width='3'><g><circle cx='900' cy='9' r='1'/>", "no picture",
                                      "<svg><circle cx=900 cy='9' r='1'/></svg>"})
        EXPECT_EQ(withoutShapesOutside(picture, Rect{{0, 0}, {3, 3}}, 1), picture);
    EXPECT_EQ(svgViewBox("<svg viewBox='1 2 3 4'>"), (Rect{{1, 2}, {4, 6}}));
    EXPECT_FALSE(svgViewBox("<svg viewBox='1 2 0 4'>"));
    EXPECT_FALSE(svgViewBox("<svg width='4'>"));
}

TEST_F(SvgViewTest, EverySceneryCutToAWindowDrawsTheSamePixelsWithoutWhatLiesOutside) {
    // A tall window's share of each scenery, at its middle and at each side, as the backdrop cuts it.
    constexpr int kWidth = 212, kHeight = 377;
    const auto draw = [](const std::string& text) {
        const std::unique_ptr<SDL_RWops, ReleaseWith<SDL_RWclose>> stream(
            SDL_RWFromConstMem(text.data(), static_cast<int>(text.size())));
        const Surface drawn(pictureLibrary().loadSizedSvg(stream.get(), kWidth, 0));
        return toBitmap(drawn, kWidth, kHeight);
    };
    const std::vector<std::string> sceneries = resources::list("art/scenery");
    ASSERT_GE(sceneries.size(), 13u);
    for (const std::string& name : sceneries) {
        const std::string text = resources::text("art/scenery/" + name).value_or("");
        const std::optional<Rect> view = svgViewBox(text);
        ASSERT_TRUE(view) << name;
        const float width = view->height() * kWidth / kHeight;
        for (const float from : {view->min.x, view->center().x - width / 2, view->max.x - width}) {
            const std::string root = fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='{}' height='{}' "
                                                 "viewBox='{} {} {} {}'>",
                                                 width, view->height(), from, view->min.y, width, view->height());
            const std::string cut = root + text.substr(text.find('>', text.find("<svg")) + 1);
            const std::string left =
                withoutShapesOutside(cut, {{from, view->min.y}, {from + width, view->max.y}}, view->height() / 20);
            EXPECT_TRUE(draw(left).pixels == draw(cut).pixels) << name << " from " << from;
            if (width < view->width() / 2) {
                EXPECT_LT(left.size(), cut.size()) << name << " from " << from;
            }
        }
    }
}

} // namespace
