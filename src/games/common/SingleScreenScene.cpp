#include "games/common/SingleScreenScene.h"

#include "core/base/NotificationCenter.h"
#include "core/resources/PersistentGameObject.h"
#include "core/text/Localization.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/values/Format.h"
#include "games/common/PlayArea.h"
#include "games/common/PuzzleLanguage.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "ui/Install.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"

using namespace engine;

namespace {

/// Loads the scene again when the player's language, and with it the puzzles', changes, and opens it on the main
/// screen: the next play takes up that language's level.
class PuzzleLanguageWatch : public Component {
protected:
    void onCreate() override {
        puzzles::follow();
        NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this] {
            if (reloading || puzzles::playerLanguage() == puzzles::language())
                return;
            reloading = true;
            loadScene(sceneIndex());
        });
    }

    void onStart() override {
        // The first start shows the main screen once the game is ready; a scene loaded again shows it itself.
        if (std::exchange(reloading, false))
            callLater(0, [] {
                if (UIScreenController* screens = UIScreenController::Instance())
                    screens->Show(UIScreenController::MainScreenId, false, false);
            });
    }

private:
    static inline bool reloading = false;
};

} // namespace

void buildSingleScreenScene(Node& scene, const SingleScreenScene& parts) {
    addRunRoot(scene);
    if (parts.wordPuzzles)
        scene.addChild("PuzzleLanguageWatch").add<PuzzleLanguageWatch>();
    // The game's first scene: it asks the word server for the game's levels once the start has settled.
    scene.addChild("WGLaunchSceneManager").add<WGLaunchSceneManager>();
    scene.addChild("Camera").add<Camera>();
    look::backdrop(scene);
    Node& canvas = addCanvas(scene, "Screens");
    UIScreenController& screens = canvas.add<UIScreenController>();
    screens.transitionStyle = parts.transition;
    if (parts.beforeScreens)
        parts.beforeScreens(scene);

    const auto stage = [&canvas](const char* id) -> Node& { return look::stage(canvas, std::string("Screen_") + id); };
    Node& main = stage(UIScreenController::MainScreenId);
    parts.main(main, screens);
    buildContributions(mount::kLobby, main);
    if (parts.chooseLevel)
        parts.chooseLevel(stage(UIScreenController::ChooseLevelScreenId), screens);
    Node& game = stage(UIScreenController::GameScreenId);
    // The game lays its board and controls out in the room this gives it, as the window and the banner change.
    game.add<PlayArea>();
    parts.game(game, screens);
    buildContributions(mount::kGame, game);
    if (parts.exclusive)
        parts.exclusive(stage(SingleScreenBehavior::ExclusiveScreenId), screens);
    // The game screen, and the one over it, wait out of sight until they are shown.
    for (const Ref<UIScreen>& screen : screens.uiScreens)
        if (screen->id == UIScreenController::GameScreenId || screen->id == SingleScreenBehavior::ExclusiveScreenId)
            screen->SetActive(false);
    if (parts.afterScreens)
        parts.afterScreens(scene);
    buildContributions(mount::kGameOverlay, addCanvas(scene, "Overlay", look::order::kOverlay));
}

MainScreenParts buildMainScreen(Node& stage, const MainScreenOptions& options) {
    MainScreenParts parts;
    look::topBar(stage, look::icon::kSettings, [] { showPopup("WGSettingsPopup"); });
    look::logo(stage, {{0.5f, 0.7f}});
    if (options.onPlay) {
        Node& card = look::glass(stage, look::bottom(0, 630, {620, 136})).node();
        parts.chapterText = look::label(card, look::at(0, 26, {560, 60}), look::literal(""), 42, kWhite);
        parts.chapterProgress = look::progressBar(card, look::at(0, -32, {540, 28}));
        look::Button& play = look::mainButton(stage, look::bottom(0, 436, {620, 176}), look::literal(""),
                                              [options] { options.onPlay(); });
        play.node().name = "Play";
        parts.play = play;
        parts.playText = play.label;
        parts.playText->fontSize = 80;
    }
    if (options.extra)
        options.extra(stage);
    Node& buttons = look::row(stage, "Buttons", look::bottom(0, 196, {1000, 140}), 100);
    parts.buttons = buttons;
    if (options.onLevels)
        look::roundButton(
            buttons, look::sized(128, 128), look::icon::kGrid, [options] { options.onLevels(); }, "levels");
    buildContributions(mount::kLobbyButtons, buttons);
    return parts;
}

void showChapterCard(const MainScreenParts& parts, int chapter, float chapterProgress, int level) {
    if (parts.chapterText)
        parts.chapterText->text = format("{0} {1}", Localization::Localize("chapter_upper", "CHAPTER"), chapter);
    if (parts.chapterProgress)
        parts.chapterProgress->setValue(chapterProgress);
    if (parts.playText)
        parts.playText->text = format(Localization::Localize("level_#", "Level {0}"), level);
}
