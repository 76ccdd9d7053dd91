#include "games/letterwheel/scenes/Scenes.h"

#include "core/app/App.h"
#include "engine/draw/Label.h"
#include "engine/draw/Particles.h"
#include "engine/motion/Animator.h"
#include "engine/scene/Camera.h"
#include "games/common/ExtraProgress.h"
#include "games/common/LetterTile.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/clear/ClearPopups.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/AnimatedTransitionUIElement.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/wheel/LineDrawer.h"
#include "games/letterwheel/wheel/Pan.h"
#include "games/letterwheel/wheel/TextPreview.h"
#include "games/letterwheel/words/ExtraWord.h"
#include "ui/Install.h"
#include "ui/buttons/ActionButtons.h"
#include "ui/look/Look.h"
#include "ui/messages/Messages.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"

using namespace engine;

namespace {

constexpr float kWheelTileSide = 146;
constexpr float kLineWidth = 30;
constexpr float kPreviewHeight = kWheelAreaHeight + 22;
constexpr float kSpotlightBelow = 120;
constexpr Insets kBoardMargins{50, look::kTopBarHeight, 50, kBoardFoot};
constexpr Vec2 kShufflePlace{-445, 310}, kExtraWordsPlace{-445, -255};
/// The size of the sign for free play is written for a title of this size.
constexpr float kPlainTitleTagSize = 12, kCrosswordTitleTagSize = 30;

template <class CellType>
void buildCell(Node& node) {
    node.add<CellType>().build();
}

void addTemplates(MonoUtils& store, GameMode mode) {
    store.letterTile = {"LetterTile", [](Node& node) { node.add<LetterTile>().build(kWheelTileSide); }};
    store.lineWord = {"LineWord", [](Node& node) { node.add<LineWord>(); }};
    store.cell = {"Cell", mode == GameMode::Crossword ? buildCell<PebbletCell> : buildCell<Cell>};
    store.letter = {"FlyingWord", [](Node& node) {
                        Label& label = node.add<Label>("", 64.0f);
                        label.outlineWidth = 6;
                        label.outlineColor = look::theme().ink;
                    }};
}

/// Lets a piece come and go with the level.
void fadeWithLevel(Node& piece, float outDelay = 0) {
    AnimatedTransitionUIElement& transition = piece.add<AnimatedTransitionUIElement>();
    transition.TransitionIn = true;
    transition.outDelay = outDelay;
}

/// Lays the play screen out for the window's shape. Where the window is wider than the stage, the board's area reaches
/// out beside it, so that long rows get larger cells in place of gaps; where it is wide enough for two stages side by
/// side, the board takes the left one whole and the wheel with its buttons stands in the right one, centred in its
/// height. The pieces that stand above the wheel go with it.
class PlayLayout : public Component {
public:
    static constexpr float kMostWidening = 900, kWidestBoard = 1700;
    /// Between the board and the round buttons on the wheel's left.
    static constexpr float kColumnGap = 60;

    Ref<Node> board, wheelArea;
    std::vector<Ref<Node>> aboveWheel;

    /// Runs each frame by itself, and once by the builder, so that the first level is laid out in the right room.
    void apply() {
        const Node* canvas = node().parent();
        if (!canvas || !board || !wheelArea)
            return;
        const float room = std::max(0.0f, canvas->size().x - node().size().x);
        const bool sideBySide = room >= kCanvasWidth;
        const float lift = sideBySide ? std::max(0.0f, (node().size().y - look::kTopBarHeight - kBoardFoot) / 2) : 0;
        const Vec2 shape{room, lift};
        if (shape == laidOut)
            return;
        laidOut = shape;
        float column = 0;
        Insets margins = kBoardMargins;
        if (sideBySide) {
            // The board and the wheel's column, centred together, the board as wide as the window allows.
            const float boardWidth = std::min(room - 2 * kBoardMargins.left, kWidestBoard);
            const float half = (boardWidth + kCanvasWidth) / 2;
            column = half - kCanvasWidth / 2;
            const float stageHalf = node().size().x / 2;
            margins = {stageHalf - half, look::kTopBarHeight, stageHalf - (boardWidth - half) + kColumnGap,
                       kBoardMargins.left};
        } else {
            margins.left -= std::min(room, kMostWidening) / 2;
            margins.right -= std::min(room, kMostWidening) / 2;
        }
        board->stretch(margins);
        wheelArea->anchoredPosition = {column, kWheelAreaHeight / 2 + lift};
        for (const Ref<Node>& piece : aboveWheel)
            if (piece)
                piece->anchoredPosition = {column, kPreviewHeight + lift};
    }

protected:
    void onLateFrame() override { apply(); }

private:
    Vec2 laidOut{-1, -1};
};

WordRegion& addBoard(Node& stage, GameMode mode) {
    Node& area = stage.addChild("Board").stretch(kBoardMargins);
    Node& board = area.addChild("WordRegion").stretch();
    if (mode == GameMode::Normal)
        return board.add<WordRegion>();
    WordRegionCrossword& crossword = board.add<WordRegionCrossword>();
    crossword.emptyCellTemplate = [](Node& square) {
        look::plate(square, look::sized(Cell::kDesignSide, Cell::kDesignSide), kWhite.withAlpha(0.06f), 14);
    };
    return crossword;
}

Pan& addWheel(Node& area, TextPreview& preview) {
    Node& wheel = look::box(area, "Wheel", look::sized(kWheelDiameter, kWheelDiameter));
    look::glassDisc(wheel, look::sized(kWheelDiameter, kWheelDiameter));
    HitArea& reach = wheel.add<HitArea>();
    reach.round = true;
    reach.margin = 30;
    fadeWithLevel(wheel, 0.6f);

    LineDrawer& drawer = wheel.add<LineDrawer>();
    drawer.textPreview = preview;
    drawer.lineRenderer = wheel.addChild("Line").add<LineStrip>();
    drawer.lineRenderer->width = kLineWidth;
    drawer.lineRenderer->color = look::theme().accent;

    Pan& pan = wheel.add<Pan>();
    pan.centerPoint = wheel.addChild("Tiles");
    pan.textPreview = preview;

    Particles& burst = look::sparkles(wheel);
    burst.trail = true;
    burst.burst = 7;
    drawer.lineDrawerParticles = burst.node().add<LineDrawerParticles>();
    return pan;
}

void addShuffleButton(Node& area, Pan& pan) {
    look::Button& shuffle = look::roundButton(area, look::at(kShufflePlace.x, kShufflePlace.y), look::icon::kShuffle,
                                              [&pan] { pan.Shuffle(); });
    shuffle.node().name = "Shuffle";
    shuffle.silent = true;
    fadeWithLevel(shuffle.node());
}

Animator& addJarAnimator(Node& jar) {
    Animator& animator = jar.add<Animator>();
    const auto state = [&](const char* trigger, std::function<Tween()> motion) {
        animator.addState(trigger, [&jar, motion] {
            jar.rotation = 0;
            jar.scale = Vec2(1);
            return motion();
        });
        animator.addTrigger(trigger, trigger);
    };
    state("Word Added", [&jar] { return look::bump(jar); });
    state("Reward Available", [&jar] { return tween(jar).shakeRotation(18, 1.2f); });
    state("Reward Claimed", [] { return Tween(); });
    return animator;
}

ExtraWord& addExtraWords(Node& area) {
    Node& corner = look::box(area, "ExtraWordsArea", look::at(kExtraWordsPlace.x, kExtraWordsPlace.y));
    fadeWithLevel(corner);
    ExtraWord& keeper = corner.add<ExtraWord>();
    keeper.lightEffect = look::picture(corner, look::sized(320, 320), Sprite::glow()).node();
    keeper.lightEffect->setActive(false);
    Image& halo = look::picture(corner, look::sized(320, 320), Sprite::glow());
    halo.color = look::kGold;
    keeper.lightOpenEffect = halo.node();
    keeper.lightOpenEffect->setActive(false);

    Node& jar = look::roundButton(corner, {}, look::icon::kBook).node();
    jar.name = "ExtraWords";
    jar.add<ButtonOpenDialog>(DialogType::ExtraWord);
    keeper.endPoint = jar;
    keeper.extraWordAnimator = halo.node().add<SyncShakeExtraWords>().extraWordAnimator = addJarAnimator(jar);
    keeper.progress = look::progressBar(corner, look::at(0, -92, {130, 26})).node().add<ExtraProgress>();
    keeper.extraWordParticles = look::sparkles(corner);
    return keeper;
}

engine::Static<AlternateSceneParts> alternates;

} // namespace

void setAlternateSceneParts(AlternateSceneParts parts) {
    alternates = std::move(parts);
}

void buildGameScene(Node& scene, GameMode mode) {
    // Tearing down the last level, building this one and laying its board out fill most of a frame: the level-clear
    // stays on screen while they run, and the new board is first drawn, whole, in the next frame.
    listSceneInNextFrame();
    addRunRoot(scene);
    // First in the scene, so that its level is picked before the extra-word keeper notes which level that is.
    Node& controllerNode = scene.addChild("MainController");
    controllerNode.tag = "GameController";
    MainController& controller = controllerNode.add<MainController>();
    controller.gameMode = mode;
    controller.mainCamera = scene.addChild("Camera").add<Camera>();
    MainController* alternateController = nullptr;
    if (alternates->controller) {
        alternateController = &alternates->controller(scene.addChild("AlternateController"));
        alternateController->gameMode = mode;
        alternateController->mainCamera = controller.mainCamera;
    }
    MonoUtils& store = controllerNode.add<MonoUtils>();
    addTemplates(store, mode);
    look::backdrop(scene);

    Node& canvas = addCanvas(scene, "Game");
    Node& stage = look::stage(canvas);
    const look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [] { showPopup("WGSettingsPopup"); }, look::literal({}));
    bar.button->node().name = "Pause";
    look::pressOnEscapeWithoutPopups(*bar.button);
    controller.levelNameText = bar.title;
    bar.title->sizeTagScale =
        bar.title->fontSize / (mode == GameMode::Crossword ? kCrosswordTitleTagSize : kPlainTitleTagSize);

    WordRegion& board = addBoard(stage, mode);
    WordRegion* alternateBoard = nullptr;
    Node& wheelArea =
        look::box(stage, "WheelArea", look::bottom(0, kWheelAreaHeight / 2, {kCanvasWidth, kWheelAreaHeight}));
    look::calmGround(wheelArea);
    const look::At abovePan = look::bottom(0, kPreviewHeight);
    board.compliment = look::box(stage, "Compliment", abovePan).add<WGCompliment>();
    board.compliment->build();
    board.compliment->IsEnabled = true;
    WGGameplayMessage& message = look::banner(stage, abovePan);
    board.textPreview = look::box(stage, "Preview", abovePan).add<TextPreview>();
    board.textPreview->build();

    if (alternates->board) {
        Node& area = *board.node().parent();
        WordRegion& other = alternates->board(area.addChild("AlternateWordRegion").stretch());
        other.textPreview = board.textPreview;
        other.compliment = board.compliment;
        const bool inTurn = alternates->inTurn && alternates->inTurn();
        board.node().setActive(!inTurn);
        other.node().setActive(inTurn);
        // Filled below, once the sparkles are made.
        alternateBoard = &other;
        if (inTurn && alternates->decorate)
            alternates->decorate(stage);
    }
    if (alternateController)
        alternateController->levelNameText = bar.title;

    PlayLayout& layout = stage.add<PlayLayout>();
    layout.board = board.node().parent();
    layout.wheelArea = wheelArea;
    layout.aboveWheel = {board.compliment->node(), message.node(), board.textPreview->node()};
    layout.apply();

    Pan& pan = addWheel(wheelArea, *board.textPreview);
    // What a tutorial leaves bright around the wheel: from its top down past the stage's foot, so that the dimming
    // leaves no thin band or dark corners below it.
    look::box(wheelArea, "Spotlight",
              look::bottom(0, (kWheelTop - kSpotlightBelow) / 2, {kWheelDiameter, kWheelTop + kSpotlightBelow}));
    pan.swipeLettersMessage = message;
    addShuffleButton(wheelArea, pan);
    ExtraWord& keeper = addExtraWords(wheelArea);
    keeper.beginPoint = board.textPreview->node();
    keeper.gameplayMessage = message;

    Node& hints = wheelArea.addChild("Hints").stretch();
    buildContributions(mount::kGameHints, hints);
    hints.add<AnimatedTransitionUIElement>();
    store.textFlyTransform = stage.addChild("Flying").stretch();
    board.hintEffect = look::sparkles(stage);
    if (alternateBoard)
        alternateBoard->hintEffect = board.hintEffect;
    buildContributions(mount::kGame, stage);
    buildContributions(mount::kGameOverlay, canvas);
}
