/*
 * Checks how a camera's view is fitted to the window, by plain calculation, and how a panel's
 * camera takes over from the main one and gives it back over time.
 */
#include "ui/cameras/Cameras.h"
#include "UiTest.h"

using namespace engine;

namespace {

// Half the view's height is 5.4 × height / width, but at least 9.6. A 768x1024 window would give
// 7.2 and is raised to 9.6, which widens the virtual size to 1440; 1080x2520 gives 12.6.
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

// The second `TurnOff` returns false because the first close is still running. The main camera is
// back, and the panel inactive, within the half second after it.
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

} // namespace
