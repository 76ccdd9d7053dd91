#include "ui/cameras/Cameras.h"
#include "UiTest.h"
#include "ui/fit/ScreenFit.h"

using namespace engine;

namespace {

TEST(CCameraTest, FitsTheWidthAndGrowsTheViewOnlyPastTheDesignRange) {
    CCamera camera;
    const struct {
        Vec2 pixels;
        float orthographicSize, virtualWidth, virtualHeight;
    } cases[] = {
        {{540, 960}, 9.6f, 1080, 1920},
        {{768, 1024}, 9.6f, 1440, 1920},
        {{1080, 2520}, 12.6f, 1080, 2520},
        {{500, 1500}, 16.2f, 1080, 3240},
    };
    for (const auto& test : cases) {
        const CCamera::Fit fit = camera.fitTo(test.pixels);
        EXPECT_NEAR(fit.width, 5.4f, 1e-4f);
        EXPECT_NEAR(fit.orthographicSize, test.orthographicSize, 1e-3f) << test.pixels.x << "x" << test.pixels.y;
        EXPECT_NEAR(fit.virtualWidth, test.virtualWidth, 0.05f) << test.pixels.x << "x" << test.pixels.y;
        EXPECT_NEAR(fit.virtualHeight, test.virtualHeight, 0.05f) << test.pixels.x << "x" << test.pixels.y;
    }
}

class CameraPanelTest : public UiTest {};

TEST_F(CameraPanelTest, APanelIsTheOnlyCameraWhileOpenAndASecondCloseWaits) {
    canvas().addChild("Cameras").add<CameraManager>();
    Camera& main = createNode("Main").add<Camera>();
    Node& panel = createNode("Panel");
    panel.setActive(false);
    panel.add<Camera>();
    auto& operatorOfPanel = panel.add<CameraOperator>();
    operatorOfPanel.openDelay = 0.2f;
    drive->frames(1);

    panel.setActive(true);
    drive->wait(0.5);
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(operatorOfPanel.TurnOff());
    EXPECT_FALSE(operatorOfPanel.TurnOff());
    drive->wait(0.5);
    EXPECT_TRUE(main.enabled());
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(CameraPanelTest, BarsCoverWhatLiesBesideThePlayAreaAndFollowTheWindow) {
    Node& view = createNode("View");
    view.add<Camera>();
    view.add<WordUICamera>();
    Node& bars = canvas().addChild("Bars");
    auto& cover = bars.add<Cover>();
    for (auto* bar : {&cover.left, &cover.right, &cover.above, &cover.below})
        *bar = bars.addChild("Bar").place({}, {100, 100});
    drive->frames(2);
    EXPECT_FALSE(cover.left->activeSelf());

    drive->resize({768, 1024});
    drive->frames(2);
    EXPECT_TRUE(cover.left->activeSelf());
    EXPECT_TRUE(cover.right->activeSelf());
    EXPECT_FALSE(cover.above->activeSelf());
    // Wide enough for the gap of 180 units on each side.
    EXPECT_GE(cover.left->size().x, 180);
}

} // namespace
