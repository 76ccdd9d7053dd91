#include "UiTest.h"
#include "core/app/WordApp.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Camera.h"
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

class ExclusiveCover : public Component {};

class ScreensTest : public UiTest {
protected:
    ScreensTest() : UiTest(true) {}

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

    static const Node& screen(const UIScreenController& controller, const std::string& id) {
        return controller.GetScreen(id)->node();
    }
};

struct StyleCase {
    Style style;
    bool animate;
};

std::string styleName(const StyleCase& style) {
    static const std::array<std::string, 3> kNames{"None", "Slide", "Fade"};
    return kNames.at(static_cast<std::size_t>(style.style)) + (style.animate ? "Animated" : "AtOnce");
}

class EachStyle : public ScreensTest, public testing::WithParamInterface<StyleCase> {};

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

TEST_F(ScreensTest, AScreenShownUnderAnExclusivePopupFadesInWhenItCloses) {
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

TEST_F(ScreensTest, TheRunsLastingPartsOutliveSceneLoadsAndTheFirstScreenComesOnce) {
    WGWindowManager* manager = &windows();
    SceneDictator* dictator = SceneDictator::Instance();
    ScreenFader* fader = *ScreenFader::instance;
    int readies = 0;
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

} // namespace
