#include "games/letterwheel/Install.h"

#include "core/ports/GameRegistry.h"
#include "core/ports/LevelPositionPort.h"
#include "core/ports/Port.h"
#include "games/common/WGExtraWordsPopup.h"
#include "games/letterwheel/ShellFeatures.h"
#include "games/letterwheel/clear/ClearPopups.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/play/Behaviors.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/words/WGDefinitionManager.h"
#include "services/ports/ServiceHooks.h"
#include "ui/dialogs/Dialog.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"

using WordGames::GameNames;

namespace {

class LevelSourcePosition : public LevelPositionPort {
public:
    int chapter() override { return position().Chapter; }
    int chapterLevel() override { return position().ChapterLevel; }
    bool freePlay() override { return QRDataParser::Instance() && QRDataParser::Instance()->FreePlayMode(); }

private:
    static LevelDefinition position() {
        const QRDataParser* source = QRDataParser::Instance();
        return source ? source->CurrentLevel() : LevelDefinition{};
    }
};

void registerPopups() {
    registerPopup<WGLevelClearPopup>();
    registerPopup<WGChapterClearPopup>();
    registerPopup<DisplayWordDefinition>();
    registerPopup<WGExtraWordsInfoPopup>();
    registerPopup<WGExtraWordsPopup>([](engine::Node& root) {
        WGExtraWordsPopup& popup = root.add<WGExtraWordsPopup>();
        popup.onCollected = MainController::UpdateExtraWordProgress;
        popup.build();
    });
}

void install(GameMode mode) {
    Port<LevelPositionPort>::install(std::make_unique<LevelSourcePosition>());
    uiHooks->showGameUi = [](bool shown) {
        if (MainController* controller = MainController::instance())
            shown ? controller->ShowUI() : controller->HideUI();
    };
    uiHooks->showDialog = [](DialogType type, DialogShow option) {
        if (DialogController* dialogs = DialogController::instance())
            dialogs->ShowDialog(type, option);
    };
    serviceHooks->serverChapter = [] { return std::optional(Prefs::currentChapter()); };
    registerPopups();
    contribute(mount::kRun, 0, [](engine::Node& run) { run.addChild("QRDataParser").add<QRDataParser>(); });
    engine::registerScene(kLobbyScene, "LaunchScene", buildLobbyScene);
    engine::registerScene(kGameScene, "Game", [mode](engine::Node& scene) { buildGameScene(scene, mode); });
    installLetterWheelShell();
}

template <class Behavior>
void list(GameNames id, GameMode mode = GameMode::Normal) {
    registerGame(
        {.id = id, .makeBehavior = [] { return std::make_unique<Behavior>(); }, .install = [mode] { install(mode); }});
}

} // namespace

void registerLetterWheelGames() {
    list<QuillrushBehavior>(GameNames::Quillrush);
    list<PebbletBehavior>(GameNames::Pebblet, GameMode::Crossword);
    list<KindletBehavior>(GameNames::Kindlet);
    list<GlimmerboxBehavior>(GameNames::Glimmerbox);
    list<KeelwiseBehavior>(GameNames::Keelwise);
    list<SaverlyBehavior>(GameNames::Saverly);
    list<ZestrelBehavior>(GameNames::Zestrel);
}
