/*
 * Builds the lobby and keeps its texts in step with the player's position. The builder adds the
 * controller first and then fills its label and progress references, which showPosition uses
 * without a check, so these must be set before the controller starts. From then on each observed
 * notification redraws the card and the play button from the stored position.
 */
#include "games/letterwheel/scenes/Scenes.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/Port.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/values/Format.h"
#include "games/common/ExtraProgress.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/scenes/HomeController.h"
#include "shell/ShellBehavior.h"
#include "ui/Install.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/ports/UiHooks.h"

using namespace engine;

void HomeController::OnStartLogic() {
    BaseController::OnStartLogic();
    showPosition();
    for (const char* change : {Localization::ON_LOCALIZE, "OnServerSync", "OnWordData", "OnWGWindowClosed"})
        NotificationCenter::Observe(this, change, [this] { showPosition(); });
}

// Recomputes everything from the stored state on each call, so it may run any number of times and
// in any order of notifications.
void HomeController::showPosition() {
    QRDataParser& source = *QRDataParser::Instance();
    // Comes first, so that the free-play test and the chapter and level read below reflect the
    // updated position.
    source.UpdateCurrentLevel();
    const bool freePlay = source.FreePlayMode();
    const int levels = source.GetNumLevelsInChapter(Prefs::currentChapter());
    chapterText->text = freePlay ? Localization::Localize("free_play_upper", "FREE PLAY")
                                 : format("{0} {1}", Localization::Localize("chapter_upper", "CHAPTER"),
                                          ShellBehavior::ShownChapter(Prefs::currentChapter()));
    chapterProgress->target = static_cast<float>(levels);
    // In a chapter of 12 levels, a current level of 5 shows 5 of 12; free play passes the
    // chapter's level count as both values and so shows a full bar.
    chapterProgress->setCurrent(static_cast<float>(freePlay ? levels : Prefs::currentLevel()));
    playText->text = format(Localization::Localize("level_#", "Level {0}"),
                            freePlay ? "∞" : formatValue(App::getBehavior()->PlayerLevel()));
}

// An index other than the two known ones opens nothing but still plays the click. PLAY loads the
// game scene directly, while the button built below goes through PlayGame.
void HomeController::OnClick(int index) {
    if (index == SETTINGS)
        uiHooks->showDialog(DialogType::Settings, DialogShow::REPLACE_CURRENT);
    else if (index == PLAY)
        CUtils::LoadScene(kGameScene);
    playClick();
}

void buildLobbyScene(Node& scene) {
    addRunRoot(scene);
    scene.addChild("Camera").add<Camera>();
    look::backdrop(scene);
    HomeController& home = scene.addChild("HomeController").add<HomeController>();

    Node& stage = look::stage(addCanvas(scene, "Lobby"));
    look::topBar(stage, look::icon::kSettings, [] { showPopup("WGSettingsPopup"); });
    look::logo(stage, {{0.5f, 0.7f}});

    Node& card = look::glass(stage, look::bottom(0, 630, {620, 136})).node();
    // This label and the play button's start with empty text, because showPosition writes both.
    home.chapterText = look::label(card, look::at(0, 26, {560, 60}), look::literal({}), 42, kWhite);
    home.chapterProgress = look::progressBar(card, look::at(0, -32, {540, 28})).node().add<ExtraProgress>();

    look::Button& play = look::mainButton(stage, look::bottom(0, 436, {620, 176}), look::literal({}), [] {
        // Cleared before PlayGame, so that a challenge chosen earlier does not carry over into the
        // game this button starts.
        Port<PlayModePort>::get().setPlayingChallenge(false);
        App::getBehavior()->PlayGame();
    });
    play.node().name = "Play";
    home.playText = play.label;
    home.playText->fontSize = 80;

    buildContributions(mount::kLobbyButtons, look::row(stage, "Buttons", look::bottom(0, 196, {1000, 140}), 100));
    buildContributions(mount::kLobby, stage);
}
