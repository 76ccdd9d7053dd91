/*
 * Plugs the letter wheel game into the shell around it. installLetterWheelShell hands builder
 * functions to the mount points, the popup registry and the scene registry, and each builder adds
 * its part under the node it is given. The hint column, the tutorial's darkness, the picker and
 * the mega hint controller come in this way. The help pages are separate: letterWheelHelpPages
 * returns their texts together with functions that draw small pictures from the look widgets.
 */
#include "games/letterwheel/ShellFeatures.h"

#include "core/economy/GameEcon.h"
#include "core/text/Localization.h"
#include "engine/scene/Camera.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/hints/WGHintButtons.h"
#include "games/letterwheel/hints/WGMegaHintController.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/selection/LevelSelection.h"
#include "games/letterwheel/tutorial/TutorialWindows.h"
#include "shell/hints/HintButtonLook.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/screens/ScreenFader.h"

using namespace engine;

namespace {

/// Down the right side of the wheel's box, facing the shuffle and the book on the left.
constexpr float kHintColumn = 445;
// The rows are 270 apart and each group is 240 high, which leaves 30 between neighbours. Moving
// the plain row also moves the countdown, whose height is derived from it.
constexpr float kPlainRow = 300, kPickerRow = 30, kMegaRow = -240;
/// Each group's full price stands this far above its button, and reaches this far up.
constexpr float kFullPriceRow = 94, kFullPriceTop = kFullPriceRow + 23;
/// The discount's countdown heads the column, above the first button's full price, in the band over the wheel: between
/// two buttons it has no room.
constexpr float kCountdownRow = kPlainRow + kFullPriceTop + 34;

template <class Behaviour>
void addHintButton(Node& hints, HintKind kind, float row) {
    // Indexed by the value of HintKind, so the names must stand in the enum's order. A new kind
    // needs an entry here, or the index runs past the end.
    const char* names[] = {"HintButtonGroup", "PickerHintButtonGroup", "MegaHintButtonGroup"};
    Node& group = look::box(hints, names[static_cast<int>(kind)], look::at(kHintColumn, row, {160, 240}));
    buildHintButtonGroup(group, kind).button->node().add<Behaviour>();
    // The countdown hangs in its own group but must stand at one height for all three, so the
    // group's row is taken off. kCountdownRow is 300 + 117 + 34 = 451, which gives 151 in the
    // plain group, 421 in the picker's and 691 in the mega hint's.
    if (Node* countdown = group.find("Pill"))
        countdown->anchoredPosition = {0, kCountdownRow - row};
}

void buildHintButtons(Node& hints) {
    addHintButton<WGHintButton>(hints, HintKind::Plain, kPlainRow);
    // Built without an argument, the button gets the type pick, the one that enters the picking
    // mode.
    addHintButton<WGHintPickerButton>(hints, HintKind::Picker, kPickerRow);
    addHintButton<WGMegaHintButton>(hints, HintKind::Mega, kMegaRow);
}

/// The darkness that the mega hint's tutorial spreads under the boxes it lights up.
void addScreenOverlay(Node& canvas) {
    Node& node = canvas.addChild("ScreenOverlay").stretch();
    // Between the picker's overlay and board, at kOverlay and kOverlay + 1, and the boxes that the
    // mega hint lights at kOverlay + 20. Raising this past 20 would put the darkness over those
    // boxes.
    node.add<Layer>(look::order::kOverlay + 10);
    ScreenOverlay& overlay = node.add<ScreenOverlay>();
    overlay.screenBlocker = node.add<Image>(Sprite::solid(), kClear);
}

void buildTutorialWindow(Node& root) {
    root.add<FTUXDemoWindow>();
    const MainController* controller = MainController::instance();
    // The second window also serves when there is no controller, not just for the other game
    // modes.
    if (controller && controller->gameMode == GameMode::Crossword)
        root.add<PebbletFTUXDemoWindow>().build();
    else
        root.add<QuillrushFTUXDemoWindow>().build();
}

void openSelection() {
    // The fader's own way knows only the lobby and the game.
    if (ScreenFader* fader = *ScreenFader::instance)
        fader->FadeOut([] { loadScene(kSelectionScene); });
    else
        loadScene(kSelectionScene);
}

Node& pictureTile(Node& parent, look::At where, const char* letter) {
    look::Tile& tile = look::tile(parent, where, letter);
    // The side comes from the width alone, so the places passed in are square.
    tile.setSide(where.size.x);
    return tile.node();
}

/// The three letters of the pictures, which spell a word of the player's language.
std::string pictureWord() {
    std::string word = Localization::Localize("help_picture_word", "CAT");
    // size() counts bytes, and the pictures cut the word byte by byte. A word with an accented
    // letter in UTF-8 has more than three bytes, so CAT is drawn in its place.
    return word.size() == 3 ? word : "CAT";
}

void drawWheel(Node& picture) {
    const std::string word = pictureWord();
    look::glassDisc(picture, look::at(0, -10, {400, 400}));
    // The word runs from the lower right over the lower left to the top: for CAT, C is at the
    // right, A at the left and T above. The hand therefore rests by the first letter.
    pictureTile(picture, look::at(0, 120, {110, 110}), word.substr(2, 1).c_str());
    pictureTile(picture, look::at(-110, -80, {110, 110}), word.substr(1, 1).c_str());
    pictureTile(picture, look::at(110, -80, {110, 110}), word.substr(0, 1).c_str());
    look::hand(picture, look::at(60, -110));
}

void drawBoard(Node& picture) {
    const std::string word = pictureWord();
    // Both rows are centred on 0 with a step of 110: three tiles at -110, 0 and 110, and four
    // empty cells at -165, -55, 55 and 165.
    for (int i = 0; i < 3; ++i)
        pictureTile(picture, look::at(-110 + 110.0f * static_cast<float>(i), 90, {100, 100}),
                    word.substr(i, 1).c_str());
    for (int i = 0; i < 4; ++i)
        look::emptyCell(picture, look::at(-165 + 110.0f * static_cast<float>(i), -40, {100, 100}));
}

void drawHints(Node& picture) {
    // In the order in which the page's text names the hints: plain, picker, mega.
    const char* icons[] = {look::icon::kHint, look::icon::kTarget, look::icon::kBolt};
    for (int i = 0; i < 3; ++i)
        look::roundButton(picture, look::at(-220 + 220.0f * static_cast<float>(i), 20, {150, 150}), icons[i]);
}

void drawExtraWords(Node& picture) {
    look::roundButton(picture, look::at(0, 40, {170, 170}), look::icon::kBook);
    look::progressBar(picture, look::at(0, -110, {360, 40})).setValue(0.6f);
}

} // namespace

// The third page's text states how many letters a mega hint reveals. The number really asked for
// is numMegaHints in WGMegaHintController, so the two must be changed together.
std::vector<HelpPage> letterWheelHelpPages() {
    return {
        {"help_swipe", "Swipe the letters on the wheel to make words.", drawWheel},
        {"help_board", "Each word you find fills its row on the board. Find them all to clear the level.", drawBoard},
        {"help_hints",
         "Stuck? A hint reveals a letter, the picker reveals the box you choose, and the mega hint "
         "reveals five.",
         drawHints},
        {"help_extra", "Real words that are not on the board go into your book. A full book pays coins.",
         drawExtraWords}};
}

void installLetterWheelShell() {
    contribute(mount::kRun, 20, [](Node& run) { run.addChild("WGHintDiscountManager").add<WGHintDiscountManager>(); });
    contribute(mount::kGameHints, 0, buildHintButtons);
    contribute(mount::kGame, 0,
               [](Node& stage) { stage.addChild("WGMegaHintController").add<WGMegaHintController>(); });
    contribute(mount::kGameOverlay, 0, [](Node& canvas) {
        addScreenOverlay(canvas);
        HintPickerController::build(canvas);
    });
    contribute(mount::kLobbyButtons, 10, [](Node& buttons) {
        look::roundButton(buttons, look::sized(128, 128), look::icon::kGrid, openSelection, "levels").node().name =
            "Levels";
    });
    registerPopup<FTUXDemoWindow>(buildTutorialWindow);
    registerScene(kSelectionScene, "SelectWorld", buildSelectionScene);
}
