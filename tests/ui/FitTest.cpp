/*
 * Checks the code that adapts colours, screen orientation and sizes. The colour and ratio tests
 * are plain calculations on fixed numbers. The orientation tests read the shared
 * `screenRotation()` after each call, so their steps depend on the ones before. The shrinking
 * tests need frames to run, since a group measures itself as frames pass.
 */
#include "UiTest.h"
#include "ui/fit/HSBColor.h"
#include "ui/fit/Orientation.h"
#include "ui/fit/ScreenFit.h"

using namespace engine;

namespace {

// Compares the channels one by one, so a failure names the channel, and `context` the case.
void expectNear(Color actual, Color expected, const std::string& context) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << context;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << context;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << context;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << context;
}

// Hue runs from 0 to 1 for a full turn, so cyan is 0.5. For {0.2, 0.4, 0.1} the spread is 0.3:
// saturation is 0.3 / 0.4 = 0.75 and hue (2 - 0.1 / 0.3) / 6 = 0.2778. Greys and black have no hue
// and report 0; alpha passes through unchanged.
TEST(HSBColorTest, ConvertsBothWays) {
    const struct {
        Color rgb;
        HSBColor hsb;
    } cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f, 1}},
        {{0, 0, 0, 0.3f}, {0, 0, 0, 0.3f}},
        {{0, 1, 1, 1}, {0.5f, 1, 1, 1}},
        {{1, 0, 1, 0.5f}, {5 / 6.0f, 1, 1, 0.5f}},
        {{0.2f, 0.4f, 0.1f, 1}, {0.2777778f, 0.75f, 0.4f, 1}},
    };
    for (const auto& [rgb, hsb] : cases) {
        const HSBColor found = HSBColor::FromColor(rgb);
        const std::string context = found.ToString();
        EXPECT_NEAR(found.h, hsb.h, 1e-4f) << context;
        EXPECT_NEAR(found.s, hsb.s, 1e-4f) << context;
        EXPECT_NEAR(found.b, hsb.b, 1e-4f) << context;
        expectNear(HSBColor::ToColor(hsb), rgb, context);
    }
    expectNear(HSBColor(1, 1, 1).ToColor(), {1, 0, 0, 1}, "a full turn");
}

// `ChangeHSB` adds to the hue but multiplies saturation and brightness, and keeps alpha.
TEST(HSBColorTest, ShiftsAndBlendsTheShortWayRound) {
    expectNear(HSBColor::ChangeHSB({1, 0, 0, 0.4f}, 0.5f, 1, 1), {0, 1, 1, 0.4f}, "half a turn");
    expectNear(HSBColor::ChangeHSB({0.8f, 0.4f, 0.2f, 1}, 0, 1, 0.5f), {0.4f, 0.2f, 0.1f, 1}, "half as bright");
    const HSBColor red{0, 1, 1}, blue{2 / 3.0f, 1, 1};
    // From 0 to 2/3 the short way goes backwards over 1/3, so the middle is -1/6, which wraps to
    // 5/6. Black has no hue to blend from, so the next check expects blue's own.
    EXPECT_NEAR(HSBColor::Lerp(red, blue, 0.5f).h, 5 / 6.0f, 1e-4f);
    EXPECT_NEAR(HSBColor::Lerp({0, 0, 0}, blue, 0.5f).h, blue.h, 1e-4f);
    EXPECT_NEAR(HSBColor::Lerp(red, blue, 0.5f).b, 1, 1e-4f);
}

TEST(ScreenFitTest, TheNearestStandardRatioIsChosen) {
    EXPECT_EQ(PositionBasedOnAspectRatio::AproximateAspectRatio(1080, 1920), "9x16");
    EXPECT_EQ(PositionBasedOnAspectRatio::AproximateAspectRatio(1536, 2048), "3x4");
    EXPECT_EQ(PositionBasedOnAspectRatio::AproximateAspectRatio(1200, 1920), "10x16");
    EXPECT_FLOAT_EQ(BasedOnResolution::ShortenToSigFigs(1024.0f / 600), 1.7f);
}

class OrientationTest : public UiTest {};

// `ForceLandscape` sets auto-rotation with both landscape sides allowed and both portrait ones
// barred, and keeps the earlier orientation in `previous` for the restore.
TEST_F(OrientationTest, ForcedOrientationsAreRememberedAndPutBack) {
    OrientationController& orientation = *OrientationController::Instance();
    orientation.ForceOrientation(ScreenOrientation::Portrait);
    EXPECT_EQ(screenRotation().orientation, ScreenOrientation::Portrait);
    orientation.ForceLandscape();
    EXPECT_EQ(orientation.previous, ScreenOrientation::Portrait);
    EXPECT_EQ(screenRotation().orientation, ScreenOrientation::AutoRotation);
    EXPECT_TRUE(screenRotation().landscapeLeft && screenRotation().landscapeRight);
    EXPECT_FALSE(screenRotation().portrait || screenRotation().portraitUpsideDown);
    orientation.RestoreToPreviousOrientation();
    EXPECT_EQ(screenRotation().orientation, ScreenOrientation::Portrait);
    orientation.ForcePortrait();
    EXPECT_TRUE(screenRotation().portrait && !screenRotation().landscapeLeft);
    orientation.AllowAllOrientations();
    EXPECT_TRUE(screenRotation().portraitUpsideDown && screenRotation().landscapeRight);
}

class ShrinkTest : public UiTest {};

// A limit of -1 is no limit, while 0 is a real one and scales to nothing. With the aspect kept,
// the longer side alone decides: 300x250 with a height limit of 100 stays as it is because its
// width is unlimited. At equal sides the width's limit counts, so 200 against 100 gives 0.5.
TEST_F(ShrinkTest, AGroupShrinksItsLongerSideToTheLimit) {
    const struct {
        Vec2 size, scale;
        float maxWidth, maxHeight;
        bool keepAspect;
        Vec2 expected;
    } cases[] = {
        {{300, 100}, {1, 2}, 150, -1, true, {0.5f, 1}},    {{300, 100}, {1, 2}, 150, -1, false, {0.5f, 2}},
        {{300, 250}, {1, 1}, -1, 100, true, {1, 1}},       {{200, 200}, {1, 1}, 100, 50, true, {0.5f, 0.5f}},
        {{100, 400}, {1, 1}, 50, 200, true, {0.5f, 0.5f}}, {{300, 100}, {1, 1}, 0, -1, true, {0, 0}},
    };
    for (const auto& test : cases) {
        Node& node = canvas().addChild("Group").place({}, test.size);
        node.scale = test.scale;
        auto& group = node.add<UIShrinkToFitGroup>();
        group.maxRectWidth = test.maxWidth;
        group.maxRectHeight = test.maxHeight;
        group.keepAspectRatio = test.keepAspect;
        int shrunk = 0;
        group.OnSizeChangedEvent.connect(&node, [&] { ++shrunk; });
        drive->frames(2);
        EXPECT_NEAR(node.scale.x, test.expected.x, 1e-4f) << test.size.x << "x" << test.size.y;
        EXPECT_NEAR(node.scale.y, test.expected.y, 1e-4f) << test.size.x << "x" << test.size.y;
        // The event must be raised when the scale changes and stay silent when the group already
        // fits.
        EXPECT_EQ(shrunk > 0, test.expected != test.scale);
        node.destroy();
    }
}

// At 300 wide the group is under its limit of 600. Once it is 900 wide and has a new child, a
// single frame must both report the change and scale it to 600 / 900.
TEST_F(ShrinkTest, AChangeOfChildrenIsFittedAgainInTheSameFrame) {
    Node& node = canvas().addChild("Group").place({}, {300, 100});
    auto& group = node.add<UIShrinkToFitGroup>();
    group.maxRectWidth = 600;
    int changes = 0;
    group.OnChildCountChanged.connect(&node, [&] { ++changes; });
    drive->frames(2);
    node.setSize({900, 100});
    node.addChild("Row");
    drive->frames(1);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(node.scale.x, 600.0f / 900, 1e-4f);
}

} // namespace
