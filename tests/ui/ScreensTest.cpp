/*
 * Checks what the player sees around the games: changes of screen, popups, the banner's space,
 * themes, logos, the pointing hand and the backdrop. Most tests build a small tree, run frames or
 * seconds on the driver, and then read positions, scales and alphas. The logo and contrast tests
 * are plain calculations. Sizes given in canvas units are converted to world units before they are
 * compared with world rectangles.
 */
#include "UiTest.h"
#include "core/app/WordApp.h"
#include "core/ports/AdsPort.h"
#include "engine/draw/Art.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Camera.h"
#include "ui/look/Ahead.h"
#include "ui/look/Look.h"
#include "ui/screens/SceneDictator.h"
#include "ui/screens/ScreenFader.h"
#include "ui/screens/UIScreenController.h"

using namespace engine;
using Style = UIScreenController::TransitionStyle;

namespace {

class CountingScreen : public UIScreen {
public:
    int showings = 0, hidings = 0;
    void OnShowing(const std::string&) override { ++showings; }
    void OnHiding(bool) override { ++hidings; }
};

// Carries nothing; its type is the key under which the test's popup is registered, shown and
// found.
class ExclusiveCover : public Component {};

class ScreensTest : public UiTest {
protected:
    ScreensTest() : UiTest(true) {}

    // Builds a controller with three screens. The canvas stays inactive until the style and the
    // list are complete, so the controller starts with both in place; two frames then let it
    // settle before a test uses it.
    UIScreenController& build(Style style) {
        Node& canvas = addCanvas(treeRoot(), "Screens");
        canvas.setActive(false);
        auto& controller = canvas.add<UIScreenController>();
        controller.transitionStyle = style;
        for (const char* id : {"main", "chooseLevel", "game"}) {
            auto& screen = canvas.addChild(id).stretch().add<CountingScreen>();
            screen.id = id;
            screen.node().add<Image>(kWhite);
            controller.uiScreens.emplace_back(screen);
        }
        // As the games build it: a game screen left active would draw its board backwards.
        canvas.find("game")->setActive(false);
        canvas.setActive(true);
        drive->frames(2);
        return controller;
    }

    // The id must be one that `build` added, as the result is used without a check.
    static const Node& screen(const UIScreenController& controller, const std::string& id) {
        return controller.GetScreen(id)->node();
    }
};

struct StyleCase {
    Style style;
    bool animate;
};

// The names stand in the order of the enum's values, and `at` throws for a value beyond them. The
// ending keeps an animated case apart from one shown at once, because GoogleTest needs unique
// names made of letters and digits.
std::string styleName(const StyleCase& style) {
    static const std::array<std::string, 3> kNames{"None", "Slide", "Fade"};
    return kNames.at(static_cast<std::size_t>(style.style)) + (style.animate ? "Animated" : "AtOnce");
}

class EachStyle : public ScreensTest, public testing::WithParamInterface<StyleCase> {};

// Here the same screen is both the one leaving and the one arriving. If the leaving half had the
// last word, `main` would end up moved aside, transparent or inactive. The repeated call also
// makes it its own previous screen.
TEST_P(EachStyle, ShowingTheCurrentScreenAgainKeepsItOnScreen) {
    UIScreenController& controller = build(GetParam().style);
    controller.Show("main", false, GetParam().animate);
    drive->wait(1);
    controller.Show("main", false, GetParam().animate);
    drive->wait(1);

    const Node& main = screen(controller, "main");
    EXPECT_TRUE(main.activeInTree());
    EXPECT_FLOAT_EQ(main.anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(main.get<Group>()->alpha, 1);
    EXPECT_EQ(controller.CurrentScreenId(), "main");
    EXPECT_EQ(controller.previousUIScreenID(), "main");
}

// The one second waits let each transition end before the next begins, since a change asked for
// during another is not taken up. A screen that slid in must rest at exactly 0, or it would stay
// out of line with the window.
TEST_P(EachStyle, AChangeOfScreenLeavesOnlyTheNewOneShowing) {
    UIScreenController& controller = build(GetParam().style);
    controller.Show("main", false, false);
    controller.Show("game", false, GetParam().animate);
    drive->wait(1);
    controller.Show("chooseLevel", true, GetParam().animate);
    drive->wait(1);

    EXPECT_FALSE(screen(controller, "main").activeInTree());
    EXPECT_FALSE(screen(controller, "game").activeInTree());
    EXPECT_TRUE(screen(controller, "chooseLevel").activeInTree());
    EXPECT_FLOAT_EQ(screen(controller, "chooseLevel").anchoredPosition.x, 0);
    EXPECT_EQ(controller.previousUIScreenID(), "game");
    EXPECT_FALSE(controller.IsAnimating());
}

INSTANTIATE_TEST_SUITE_P(Screens, EachStyle,
                         testing::Values(StyleCase{Style::None, true}, StyleCase{Style::Slide, true},
                                         StyleCase{Style::Slide, false}, StyleCase{Style::Fade, true},
                                         StyleCase{Style::Fade, false}),
                         [](const auto& info) { return styleName(info.param); });

// The listener hears nothing of the change made without animation. `chooseLevel` is asked for
// while the slide to `game` is still running and is dropped, which leaves `game` current and a
// single report.
TEST_F(ScreensTest, OnlyAnimatedChangesTellTheSceneListeners) {
    UIScreenController& controller = build(Style::Slide);
    int reports = 0;
    SceneDictator::Instance()->OnSceneLoaded.connect(&controller, [&](SceneType) { ++reports; });
    controller.Show("main", false, false);
    drive->wait(1);
    EXPECT_EQ(reports, 0);
    controller.Show("game");
    controller.Show("chooseLevel");
    drive->wait(1);
    EXPECT_EQ(controller.CurrentScreenId(), "game");
    EXPECT_EQ(reports, 1);
}

// An exclusive popup hides what lies beneath it, so the current screen goes to alpha 0. A screen
// shown meanwhile must stay at 0 as well, and come up to 1 when the popup closes, while the one it
// replaced stays inactive.
TEST_F(ScreensTest, AScreenShownUnderAnExclusivePopupFadesInWhenItCloses) {
    // The builder has to be registered before the popup is first shown by its type.
    registerPopup<ExclusiveCover>([](Node& root) {
        root.add<ExclusiveCover>();
        root.add<WGWindow>();
        root.add<WGWindowSetting>(WGWindowBackgroundType::EXCLUSIVE);
    });
    UIScreenController& controller = build(Style::Fade);
    controller.Show("main", false, false);
    windows().ShowWidgetMonolith<ExclusiveCover>();
    drive->wait(1);
    EXPECT_FLOAT_EQ(screen(controller, "main").get<Group>()->alpha, 0);

    controller.Show("game");
    drive->wait(1);
    EXPECT_FLOAT_EQ(screen(controller, "game").get<Group>()->alpha, 0);
    windows().CloseCurrentWindow();
    drive->wait(1);
    EXPECT_FLOAT_EQ(screen(controller, "game").get<Group>()->alpha, 1);
    EXPECT_FALSE(screen(controller, "main").activeInTree());
}

// The addresses are taken before the loads, so equality afterwards means the same objects
// survived; the count rules out a second manager beside the first. Three loads and the event
// raised by hand must together reach the listener once.
TEST_F(ScreensTest, TheRunsLastingPartsOutliveSceneLoadsAndTheFirstScreenComesOnce) {
    WGWindowManager* manager = &windows();
    SceneDictator* dictator = SceneDictator::Instance();
    ScreenFader* fader = *ScreenFader::instance;
    int readies = 0;
    // Tied to the manager's node, which outlives the loads, so the connection lasts through all of
    // them.
    WordApp::DeferredGameUIReadyEvent->connect(&manager->node(), [&] { ++readies; });
    for (int scene : {1, 0, 1}) {
        loadScene(scene);
        drive->frames(2);
    }
    WordApp::DeferredGameUIReadyEvent->emit();
    drive->frames(1);

    EXPECT_EQ(WGWindowManager::Instance(), manager);
    EXPECT_EQ(findComponents<WGWindowManager>().size(), 1u);
    EXPECT_EQ(SceneDictator::Instance(), dictator);
    EXPECT_EQ(*ScreenFader::instance, fader);
    EXPECT_EQ(readies, 1);
}

/// A banner of a height that the test sets.
class BannerAds : public AdsPort {
public:
    float height = 0;
    float bannerHeight() override { return height; }
};

// The stage gives up room at the bottom alone. When the banner goes, its lower edge and the foot
// drop to the canvas's edge, while the head, placed from the top, must not move.
TEST_F(ScreensTest, AStageKeepsClearOfTheBannerAndFollowsItAsItComesAndGoes) {
    auto ads = std::make_unique<BannerAds>();
    // Taken before the port becomes the owner, so the test can still change the height of the
    // installed object.
    BannerAds& banner = *ads;
    Port<AdsPort>::install(std::move(ads));
    banner.height = 150;
    Node& canvas = addCanvas(treeRoot(), "Stages");
    Node& stage = look::stage(canvas);
    Node& foot = look::box(stage, "Foot", look::bottom(0, 50, {100, 100}));
    Node& head = look::box(stage, "Head", look::top(0, -50, {100, 100}));
    drive->frames(1);
    const float canvasBottom = canvas.worldRect().min.y, canvasTop = canvas.worldRect().max.y;
    // World units in one canvas unit, needed because the banner's 150 is in canvas units and the
    // rectangles are in world units.
    const float scale = canvas.worldRect().size().y / canvas.size().y;
    EXPECT_NEAR(stage.worldRect().min.y, canvasBottom + 150 * scale, 0.5f) << "it starts above the banner";
    EXPECT_NEAR(stage.worldRect().max.y, canvasTop, 0.5f);

    const float headBefore = head.worldRect().min.y;
    banner.height = 0;
    // Changing the number tells nobody; this event is what makes the stage read the height again.
    Port<AdsPort>::get().onAdToggled.emit();
    drive->frames(1);
    EXPECT_NEAR(stage.worldRect().min.y, canvasBottom, 0.5f) << "the banner went away";
    EXPECT_NEAR(foot.worldRect().min.y, canvasBottom, 0.5f);
    EXPECT_NEAR(head.worldRect().min.y, headBefore, 0.5f) << "what hangs from the top stays";
}

/// A popup of so many rows in the panel's own column.
class RowsPopup : public Component {
public:
    // The builder is registered once for the type, so the number of rows reaches it through this
    // value, read each time a popup is built.
    static inline Static<int> rows{0};
};
class OneRowPopup : public Component {};

void buildRows(Node& root, int rows) {
    const look::Popup popup = look::popup(root, {.title = look::literal("ROWS")});
    for (int i = 0; i < rows; ++i)
        look::box(*popup.panel, "Row", look::sized(700, 100));
}

// Ribbon and close button are checked apart from the panel because they are children with
// rectangles of their own, which can stick out beyond it.
TEST_F(ScreensTest, APopupKeepsItsRibbonAndCloseWithinTheWindowAboveTheBanner) {
    auto ads = std::make_unique<BannerAds>();
    ads->height = 150;
    Port<AdsPort>::install(std::move(ads));
    registerPopup<RowsPopup>([](Node& root) {
        root.add<RowsPopup>();
        buildRows(root, *RowsPopup::rows);
    });
    registerPopup<OneRowPopup>([](Node& root) {
        root.add<OneRowPopup>();
        buildRows(root, 1);
    });
    // At 100 units each, the rows alone take 1400 and 3000 units, so the panel must be scaled down
    // in both rounds.
    for (const int rows : {14, 30}) {
        *RowsPopup::rows = rows;
        Node& root = windows().ShowWidgetMonolith<RowsPopup>()->node();
        drive->wait(1);
        const Rect window = root.worldRect();
        const float perUnit = window.height() / root.size().y;
        for (const char* part : {"Panel", "Panel/Ribbon", "Panel/Close"}) {
            const Rect shown = root.find(part)->worldRect();
            EXPECT_GE(shown.min.y, window.min.y + 150 * perUnit) << rows << " rows: " << part << " under the banner";
            EXPECT_LE(shown.max.y, window.max.y) << rows << " rows: " << part << " above the window";
        }
        EXPECT_LT(root.find("Panel")->scale.x, 1) << rows;
        windows().CloseCurrentWindow();
        drive->wait(1);
        // Removes the closed popup, so that the next round builds one with its own number of rows.
        root.destroy();
        drive->frames(1);
    }

    // One that fits keeps its size and place.
    Node& small = windows().ShowWidgetMonolith<OneRowPopup>()->node();
    drive->wait(1);
    EXPECT_EQ(small.find("Panel")->scale, Vec2(1));
    EXPECT_EQ(small.find("Panel")->anchoredPosition, Vec2(0, -10));
}

// The first game registered also serves names that are not registered: `Brickwise` gets the sky
// and the scenery of `Quillrush`. The order of these two calls therefore matters. The scenery's
// path ends in the game's name, and a field set in one palette, such as `stars`, belongs to that
// game.
TEST_F(ScreensTest, AGameIsDrawnInThePaletteItRegisters) {
    registerGame({.id = WordGames::GameNames::Quillrush, .palette = {.skyTop = 0x102030, .accent = 0xABCDEF}});
    registerGame({.id = WordGames::GameNames::Seekrush, .palette = {.skyTop = 0x405060, .stars = false}});
    EXPECT_EQ(look::themeOf("Seekrush").sky[0], Color::hex(0x405060));
    EXPECT_EQ(look::themeOf("Seekrush").scenery, "art/scenery/Seekrush");
    EXPECT_FALSE(look::themeOf("Seekrush").stars);
    EXPECT_EQ(look::themeOf("Quillrush").accent, Color::hex(0xABCDEF));
    EXPECT_EQ(look::themeOf("Brickwise").sky[0], Color::hex(0x102030)) << "an unlisted game has the first one's";
    EXPECT_EQ(look::themeOf("Brickwise").scenery, "art/scenery/Quillrush");
}

} // namespace

namespace {

// `breakAt` is the number of letters in the first row, and 0 leaves the break to be guessed. Seven
// letters still fit one line; eight do not. For SEEKRUSH a break at 7 would leave a lone H, so the
// guess is used and gives SEEK and RUSH.
TEST(Logo, ANameFitsOneLineOrBreaksAtItsSyllable) {
    using Rows = std::vector<std::string>;
    const struct {
        const char* name;
        int breakAt;
        Rows rows;
    } cases[] = {
        // A name that fits takes one line, whatever its break.
        {"PEBBLET", 3, {"PEBBLET"}},
        {"SAVERLY", 0, {"SAVERLY"}},
        // The theme's syllable.
        {"GLIMMERBOX", 7, {"GLIMMER", "BOX"}},
        {"SEEKRUSH", 4, {"SEEK", "RUSH"}},
        // Guessed: never between a doubled L before a consonant, never a row of two.
        {"QUILLRUSH", 0, {"QUILL", "RUSH"}},
        {"KEELWISE", 0, {"KEEL", "WISE"}},
        {"BRICKWISE", 0, {"BRICK", "WISE"}},
        {"BURROWLY", 0, {"BUR", "ROWLY"}},
        // A break that would leave one letter is not taken.
        {"SEEKRUSH", 1, {"SEEK", "RUSH"}},
        {"SEEKRUSH", 7, {"SEEK", "RUSH"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(look::logoRows(c.name, c.breakAt), c.rows) << c.name << " at " << c.breakAt;
    // With 0 as the third argument even a name that fits is divided, here after its third letter.
    EXPECT_EQ(look::logoRows("SAVERLY", 3, 0), (Rows{"SAV", "ERLY"})) << "the two tones of a one-line logo";
}

// The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so black on white gives
// 1.05 / 0.05 = 21 and equal colours give 1. A see-through colour has to be laid over its
// background first: half black on white becomes an opaque mid grey.
TEST(Contrast, FollowsTheAccessibilityFormula) {
    EXPECT_NEAR(look::contrast(kBlack, kWhite), 21.0f, 0.01f);
    EXPECT_NEAR(look::contrast(kWhite, kWhite), 1.0f, 0.001f);
    EXPECT_NEAR(look::contrast(Color::hex(0x767676), kWhite), 4.54f, 0.02f);
    EXPECT_EQ(look::over(kBlack.withAlpha(0.5f), kWhite), Color(0.5f, 0.5f, 0.5f, 1));
}

} // namespace

namespace {

class HandTest : public UiTest {};

// The node's position is the fingertip and must stay on its target, so the hand can be kept in the
// window only by changing how the drawing lies around that point. The checks on the rectangle and
// on the position therefore belong together.
TEST_F(HandTest, StaysWholeInTheWindowWhereverItPointsAtEveryShape) {
    Node& canvas = addCanvas(treeRoot(), "Over");
    Node& hand = look::hand(canvas);
    for (const Vec2& window : {Vec2(540, 960), Vec2(1080, 1920), Vec2(768, 1024), Vec2(1280, 720), Vec2(900, 600)}) {
        drive->resize(window);
        drive->frames(1);
        const Rect view = screen::view();
        // As near the corners and edges as a letter of the wheel or a cell can be.
        for (const Vec2& place : {Vec2(0.15f, 0.04f), Vec2(0.85f, 0.04f), Vec2(0.15f, 0.96f), Vec2(0.85f, 0.96f),
                                  Vec2(0.5f, 0.03f), Vec2(0.92f, 0.5f), Vec2(0.5f, 0.5f)}) {
            // Places are fractions of the view from its lower left corner: {0.15, 0.04} is 15%
            // across and 4% up.
            hand.setWorldPosition(view.min + view.size() * place);
            drive->frames(1);
            const Rect drawn = hand.worldRect();
            const std::string where = fmt::format("{}x{} at {},{}", window.x, window.y, place.x, place.y);
            EXPECT_GE(drawn.min.x, view.min.x - 0.01f) << where;
            EXPECT_LE(drawn.max.x, view.max.x + 0.01f) << where;
            EXPECT_GE(drawn.min.y, view.min.y - 0.01f) << where;
            EXPECT_LE(drawn.max.y, view.max.y + 0.01f) << where;
            EXPECT_NEAR(glm::distance(hand.worldPosition(), view.min + view.size() * place), 0, 0.01f)
                << "the fingertip stays where it points";
        }
    }
}

TEST_F(ScreensTest, TheSceneryDrawnAheadOfAStartIsThePictureThatTheBackdropsFirstFrameShows) {
    // A window of another shape than the canvas's, so that the scenery is cut to the part that shows.
    screen::resize({530, 942});
    // The size is the window's own. The drawing waits, counted by `drawingsAhead`, until a
    // backdrop asks for the same picture; the count going from 1 to 0 shows that it was taken and
    // that no other was begun.
    look::drawBackdropAhead("Quillrush", {530, 942}, data.path);
    ASSERT_EQ(drawingsAhead(), 1u);
    look::backdrop(treeRoot());
    drive->frames(1);
    // Had the backdrop asked for another part or size, it would have begun a drawing of its own, and left one.
    drive->shot(data.path / "first.png");
    EXPECT_EQ(drawingsAhead(), 0u);
}

// Each scene on screen is a child named `View`, so their number tells a fade from a plain change:
// two while one scene gives way to another, and one again a second later.
TEST_F(ScreensTest, AThemeChosenBeforeTheFirstFrameShowsAtOnceAndALaterOneFadesOver) {
    Node& canvas = look::backdrop(treeRoot());
    const auto views = [&canvas] {
        return std::ranges::count_if(canvas.children(), [](const Node* child) { return child->name == "View"; });
    };
    // `dusk` keeps the scenery in use at the start, so it differs from `night` and going back to
    // it is a real change of scene.
    look::Theme night = look::theme(), dusk = night;
    night.scenery = "art/scenery/Chainlet_Night";
    // As a game's first scene chooses its own scene as it sets up: the first frame shows that one alone.
    look::setTheme(night);
    drive->frames(1);
    EXPECT_EQ(views(), 1);
    look::setTheme(dusk);
    drive->frames(1);
    EXPECT_EQ(views(), 2) << "the scene on screen fades over to the next";
    drive->wait(1);
    EXPECT_EQ(views(), 1);
}

} // namespace
