/*
 * Builds the Sudoku scene and shows the controller's game on it: the menu, the play screen with
 * its board, numbers and tools, and the popup for a solved board. The menu sets the difficulty and
 * shows the game screen; the scene-change signal then runs SetupUI, which loads the level and
 * builds the grid over several frames before play starts. From then on taps and tools go to the
 * controller, which answers through the view methods here. Popup signals pause and resume play,
 * and the controller's ticks refresh the stars. Cells and buttons may not exist yet while the grid
 * is being built, so the view methods test for them.
 */
#include "games/sudoku/views/Screens.h"

#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/draw/Label.h"
#include "engine/motion/Tween.h"
#include "engine/values/DateTime.h"
#include "engine/values/Format.h"
#include "games/common/OptionButton.h"
#include "games/common/PlayArea.h"
#include "games/common/SingleScreenScene.h"
#include "ui/audio/WGAudioController.h"
#include "ui/coins/Counters.h"
#include "ui/displays/TimerText.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;
using Sudoku::Difficulty;
using Sudoku::GameState;
using Sudoku::SudokuController;

namespace {

// The board: nine blocks of nine cells, with wider gaps between blocks.
constexpr float kBoardSide = 1000, kCellSide = 102, kCellGap = 5, kBlockGap = 12;
// A block is 3 * 102 + 2 * 5 = 316 wide. Three blocks with two gaps of 12 make 972, the side of
// the area inside the board's rim.
constexpr float kBlockSide = 3 * kCellSide + 2 * kCellGap;
constexpr Vec2 kNumberButtonSize{108, 136};

SudokuController* controller() {
    return SudokuController::Instance();
}

/// Holds a routine while a popup pauses play, with no wake of its own: the popup's closing ends it.
struct WhilePaused {
    // A missing controller counts as not paused, so the wait ends instead of holding the routine
    // for good.
    bool running() const { return controller() && controller()->gameState == GameState::Paused; }
};

UIScreenController* screens() {
    return UIScreenController::Instance();
}

std::string localize(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

std::string difficultyKey(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Apprentice: return "sudoku_easy";
    case Difficulty::Scholar: return "sudoku_medium";
    case Difficulty::Master: return "sudoku_hard";
    case Difficulty::None: break;
    }
    // None has no title.
    return {};
}

/// The light that falls on a highlighted cell, and the ring of the selected one.
Color highlightColor() {
    return look::theme().accent.withAlpha(0.42f);
}

void addColorChange(MyToggleButton& toggle, Graphic& graphic, Color on, Color off) {
    MyToggleColorChange& change = graphic.node().add<MyToggleColorChange>();
    change.color_on = on;
    change.color_off = off;
    // The graphic starts in its off colour, so it looks right before the toggle is first switched.
    graphic.color = off;
    toggle.toggleChanges.push_back(change);
}

// A cell has two independent marks: the ring follows the cell's own on and off state, while the
// light is switched separately, so that a cell can be lit without being selected. Setup is left to
// the caller, once the cell is in the cells array.
Sudoku::SudokuCell& buildCell(Node& block, int id, Vec2 offset) {
    const look::Theme& theme = look::theme();
    Node& node = look::box(block, std::to_string(id), look::at(offset.x, offset.y, Vec2(kCellSide)));
    node.add<Button>();
    Sudoku::SudokuCell& cell = node.add<Sudoku::SudokuCell>();
    cell.useCustomSound = true;
    cell.confirmedColor = theme.tile;
    cell.unconfirmedColor = look::lighter(Color::hex(0xE4ECF7), 0.3f);
    cell.confirmedInk = theme.ink;
    cell.unconfirmedInk = Color::hex(0x2D5BA8);
    cell.bkg = look::plate(node, {}, theme.tile, 12);
    cell.bkg->node().stretch();
    Image& light = look::plate(node, {}, kClear, 12);
    light.node().stretch();
    light.node().name = "Highlight";
    MyToggleColorChange& change = light.node().add<MyToggleColorChange>();
    change.color_on = highlightColor();
    // Off is the same colour at zero alpha, so a change between the two alters only the opacity.
    change.color_off = highlightColor().withAlpha(0);
    light.color = change.color_off;
    cell.highlight = change;
    Image& ring = look::plate(node, {}, kClear, 14);
    // The negative insets let the ring reach 3 units beyond the cell on each side.
    ring.node().stretch({-3, -3, -3, -3});
    ring.node().name = "Selected";
    addColorChange(cell, ring, theme.accentLip().withAlpha(0.85f), theme.accentLip().withAlpha(0));
    cell.label = look::label(node, {}, look::literal(""), 70, theme.ink);
    cell.label->node().stretch();
    return cell;
}

Sudoku::SudokuNumberButton& buildNumberButton(Node& grid, int number) {
    look::Button& button = look::cardButton(grid, look::sized(kNumberButtonSize.x, kNumberButtonSize.y));
    button.node().name = "NumberButton " + std::to_string(number);
    Sudoku::SudokuNumberButton& numberButton = button.node().add<Sudoku::SudokuNumberButton>();
    numberButton.useCustomSound = true;
    numberButton.label = look::label(*button.slab->face, {}, look::literal(""), 76, look::theme().ink);
    numberButton.label->node().stretch();
    button.label = numberButton.label;
    // The toggle colours the face of the card button itself; no extra plate is laid over it.
    addColorChange(numberButton, *button.slab->faceImage, look::theme().accent, look::theme().tile);
    // Setup comes last, when the label and the colour change are in place.
    numberButton.Setup(number);
    return numberButton;
}

} // namespace

// The play screen.

void UIScreenGame_Sudoku::Initialize() {
    // The screen is driven by signals from here on: a finished scene change sets it up or ends
    // play, windows pause and resume, and the controller's two signals refresh the stars.
    if (UIScreenController* all = screens())
        all->OnSceneChangeComplete.connect(this, [this] { SetupUI(); });
    if (WGWindowManager* windows = WGWindowManager::Instance()) {
        windows->onWindowOpened.connect(this, [this](bool exclusive) { OnPopupWindowOpened(exclusive); });
        windows->onWindowClosed.connect(this, [this] { OnPopupWindowClosed(); });
    }
    if (SudokuController* play = controller()) {
        play->resumed.connect(this, [this] { showStars(); });
        play->ticked.connect(this, [this] { showStars(); });
    }
}

void UIScreenGame_Sudoku::SetupUI() {
    // Drops a start that an earlier build had asked for but onFrame has not yet carried out.
    fade = false;
    SudokuController* play = controller();
    const UIScreenController* all = screens();
    if (!play || !all)
        return;
    if (all->CurrentScreenId() != UIScreenController::GameScreenId) {
        // Any other screen ends play. The controller stores the time on this change if a game was
        // in play.
        play->UpdateGameState(GameState::None);
        return;
    }
    // The level is loaded before anything is built, because the title, the clock and the cells
    // show what it sets.
    play->LoadLevel();
    logInfo("Calling SetupUI()");
    // The earlier build stops before its nodes are destroyed; otherwise it would go on adding
    // cells to the board being cleared.
    building.stop();
    rect->destroyChildren();
    numberButtonGrid->destroyChildren();
    cells = {};
    numberButtons = {};
    // Hidden until the grid is complete; onFrame takes the inactive grid as the sign that the
    // buttons still have to pop in.
    numberButtonGrid->setActive(false);
    for (int n = 1; n <= 9; ++n) {
        numberButtons[n - 1] = buildNumberButton(*numberButtonGrid, n);
    }
    if (title)
        look::setText(*title, look::Text(difficultyKey(play->currentDifficulty)));
    // Blank while building, since showStars writes only during play.
    if (stars)
        stars->text = {};
    if (pickButton)
        pickButton->Setup();
    if (play->timer) {
        // A game taken up again after an hour or more shows its hours from the start.
        play->timer->showHour = play->timer->timeValue >= 3600;
        play->timer->UpdateText();
    }
    building = start(buildGrid());
}

// Builds the cells one at a time, block by block, then asks onFrame to start play. Until that
// happens the game is not in play, so the controller ignores taps on the cells already there.
Routine UIScreenGame_Sudoku::buildGrid() {
    co_await seconds(effectTime / 10);
    const float pitch = kBlockSide + kBlockGap;
    for (int gRow = 0; gRow < 3; ++gRow)
        for (int gCol = 0; gCol < 3; ++gCol) {
            // Heights grow upwards, so group row 0 gets the positive offset and stands at the top.
            Node& block = look::box(*rect, "Block", look::at((gCol - 1) * pitch, (1 - gRow) * pitch, Vec2(kBlockSide)));
            look::plate(block, {}, look::darker(look::theme().lip, 0.1f), 16).node().stretch({-4, -4, -4, -4});
            for (int cRow = 0; cRow < 3; ++cRow)
                for (int cCol = 0; cCol < 3; ++cCol) {
                    // Block row 1, block column 2, cell row 0 and cell column 1 give 1 + 6 + 9 * 3
                    // = 34, which is row 3, column 7 counted from 0.
                    const int id = cCol + 3 * gCol + 9 * (cRow + 3 * gRow);
                    // One wait per cell, so the 81 cells together take about effectTime.
                    co_await seconds(effectTime / 81);
                    const float step = kCellSide + kCellGap;
                    cells[id] = buildCell(block, id, {(cCol - 1) * step, (1 - cRow) * step});
                    cells[id]->Setup(id);
                }
        }
    co_await seconds(0.2);
    // A popup that came while the grid was built holds play until it closes.
    const WhilePaused paused;
    co_await paused;
    fade = true;
}

void UIScreenGame_Sudoku::onFrame() {
    if (!fade)
        return;
    // Cleared at once, so each finished build starts play a single time.
    fade = false;
    if (!numberButtonGrid->activeSelf()) {
        // The buttons are turned off before their parent is turned on, so each one appears through
        // its own activation and pop-in below.
        for (Node* child : numberButtonGrid->children())
            child->setActive(false);
        numberButtonGrid->setActive(true);
        for (int i = 0; i < std::min(9, numberButtonGrid->childCount()); ++i) {
            numberButtonGrid->child(i).setActive(true);
            // Each button starts 0.03 after the one before it, so the ninth follows the first by
            // 0.24.
            look::popIn(numberButtonGrid->child(i), 0.03f * static_cast<float>(i));
        }
    }
    if (SudokuController* play = controller())
        play->StartGame();
    // Must follow StartGame, because showStars returns unless the state is Playing.
    showStars();
}

void UIScreenGame_Sudoku::showStars() {
    SudokuController* play = controller();
    if (!play || play->gameState != GameState::Playing)
        return;
    // The clock may pass an hour during play. At 3600 seconds the hours are switched on, and the
    // showHour test keeps this from being repeated on later ticks.
    if (TimerText* clock = play->timer; clock && !clock->showHour && clock->timeValue >= 3600) {
        clock->showHour = true;
        clock->UpdateText();
    }
    if (stars)
        stars->text = engine::format(localize("sudoku_#_stars", "{0} stars"), play->GetStars());
}

bool UIScreenGame_Sudoku::AllowUserAction() const {
    const SudokuController* play = controller();
    // Stricter than the controller's InPlay: a pause by a popup shuts the tools too.
    return play && play->gameState == GameState::Playing;
}

void UIScreenGame_Sudoku::OnHintClicked() {
    // True only with a controller present, so the call below needs no null test of its own. The
    // other tools rely on the same.
    if (AllowUserAction())
        controller()->Hint();
}

void UIScreenGame_Sudoku::OnCheckClicked() {
    if (AllowUserAction())
        controller()->Check();
}

void UIScreenGame_Sudoku::OnSolveClicked() {
    if (AllowUserAction())
        controller()->CompleteGame();
}

void UIScreenGame_Sudoku::OnPauseClicked() {
    // Nothing is paused here; the popup's opening signal does that through OnPopupWindowOpened.
    if (AllowUserAction())
        showPopup("WGSettingsPopup");
}

void UIScreenGame_Sudoku::OnPopupWindowOpened(bool /*isPopupExclusiveMode*/) {
    // The kind of popup does not matter: each one that opens asks for a pause, and the controller
    // decides whether the state allows it.
    if (SudokuController* play = controller())
        play->PauseForPopup();
}

void UIScreenGame_Sudoku::OnPopupWindowClosed() {
    if (SudokuController* play = controller())
        play->ResumeAfterPopup();
}

void UIScreenGame_Sudoku::UpdateCell(int id) {
    if (id >= 0 && id < 81 && cells[id])
        cells[id]->UpdateUI();
}

void UIScreenGame_Sudoku::UpdateCells() {
    for (const Ref<Sudoku::SudokuCell>& cell : cells)
        if (cell)
            cell->UpdateUI();
}

void UIScreenGame_Sudoku::SelectCell(int id) {
    if (cells[id])
        cells[id]->SetIsOn(true);
    // An unlocked cell lights its row and column as a guide. A locked one, in SelectConfirmedCell,
    // lights the cells that show the same number.
    HighlightAdjacent(id, true);
}

void UIScreenGame_Sudoku::DeselectCell(int id) {
    if (cells[id])
        cells[id]->SetIsOn(false);
    HighlightAdjacent(id, false);
}

void UIScreenGame_Sudoku::SelectConfirmedCell(int id, int number) {
    if (cells[id])
        cells[id]->SetIsOn(true);
    HighlightNumberInstances(number);
}

void UIScreenGame_Sudoku::DeselectConfirmedCell(int id) {
    if (cells[id])
        cells[id]->SetIsOn(false);
    // Clears the whole board rather than one number's cells: the cell may have been locked after
    // its row and column were lit, and those lights must go as well.
    TurnOffHighlights();
}

void UIScreenGame_Sudoku::SelectNumber(int number) {
    if (number >= 1 && number <= 9 && numberButtons[number - 1])
        numberButtons[number - 1]->SetIsOn(true);
    HighlightNumberInstances(number);
}

void UIScreenGame_Sudoku::DeselectNumber(int number) {
    if (number >= 1 && number <= 9 && numberButtons[number - 1])
        numberButtons[number - 1]->SetIsOn(false);
    TurnOffHighlights();
}

void UIScreenGame_Sudoku::HighlightAdjacent(int id, bool isOn) {
    for (int i = 0; i < 9; ++i)
        for (const int other : {9 * Sudoku::rowOf(id) + i, 9 * i + Sudoku::columnOf(id)})
            if (other != id && cells[other])
                cells[other]->DoChangeHighlight(isOn);
}

void UIScreenGame_Sudoku::HighlightNumberInstances(int number) {
    const std::string text = std::to_string(number);
    // Matches the text a cell shows, not the model's number, so it depends on the cells having
    // been redrawn first.
    for (const Ref<Sudoku::SudokuCell>& cell : cells)
        if (cell && cell->GetString() == text)
            cell->DoChangeHighlight(true);
}

void UIScreenGame_Sudoku::TurnOffHighlights() {
    for (const Ref<Sudoku::SudokuCell>& cell : cells)
        if (cell && cell->IsHighlighted())
            cell->DoChangeHighlight(false);
}

void UIScreenGame_Sudoku::AnimateIllegalPlacement(int id, int number) {
    if (id < 0 || id > 80) {
        logError("AnimateIllegalPlacement(): Cell index out of bound [0, 80]");
        return;
    }
    if (number < 1 || number > 9) {
        logError("AnimateIllegalPlacement(): Number index out of bound [1, 9].");
        return;
    }
    const Ref<Sudoku::SudokuNumberButton> button = numberButtons[number - 1];
    if (!button || !cells[id])
        return;
    // The flying number is a child of its button, so it sets out from there.
    Node& origin = button->node();
    Label& fly = look::label(origin, {}, look::literal(std::to_string(number)), 84, look::kAlert);
    fly.node().name = "FlyText";
    fly.node().setSize(kNumberButtonSize);
    // The way back is fixed now, in world coordinates, so the number returns to where the button
    // stood at the start.
    const Vec2 home = origin.worldPosition();
    Node* flying = &fly.node();
    sequence(&fly)
        .append(tween(flying).worldPosition(cells[id]->node().worldPosition(), easeInTime).ease(easeInType))
        .append(tween(flying).worldPosition(home, easeOutTime).ease(easeOutType))
        .onComplete([flying] { flying->destroy(); });
}

void UIScreenGame_Sudoku::UpdatePickButton(bool selected) {
    if (pickButton)
        pickButton->SetIsOn(selected);
}

void UIScreenGame_Sudoku::ShowNumberButton(int number) {
    // The controller also calls this with 0 when an empty cell is selected; the range test makes
    // that do nothing and keeps the index within the array.
    if (number >= 1 && number <= 9 && numberButtons[number - 1])
        numberButtons[number - 1]->node().setActive(true);
}

void UIScreenGame_Sudoku::HideNumberButton(int number) {
    if (number >= 1 && number <= 9 && numberButtons[number - 1])
        numberButtons[number - 1]->node().setActive(false);
}

// The menu.

namespace Burrowly {

void UIScreenMain_Sudoku::Initialize() {
    // Each button is optional, and only those already set when this runs are connected.
    if (playEasyButton)
        playEasyButton->clicked.connect(this, [this] { OnPlayButtonClicked_Easy(); });
    if (playMediumButton)
        playMediumButton->clicked.connect(this, [this] { OnPlayButtonClicked_Medium(); });
    if (playHardButton)
        playHardButton->clicked.connect(this, [this] { OnPlayButtonClicked_Hard(); });
}

void UIScreenMain_Sudoku::play(Difficulty difficulty) {
    // The difficulty must be set before the screen changes, because the scene change makes SetupUI
    // load the level for it.
    if (SudokuController* game = controller())
        game->currentDifficulty = difficulty;
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
}

void UIScreenMain_Sudoku::OnPlayOrContinueButtonClicked() {
    // Leaves the difficulty as it is, so the game last chosen is loaded again from its saved board
    // and time.
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
}

void UIScreenMain_Sudoku::OnChooseLevelButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::ChooseLevelScreenId);
}

void UIScreenMain_Sudoku::SetButtonsSelected(const std::vector<Ref<WordSearch::OptionButton>>& buttons,
                                             int selectedButtonIndex) {
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i)
        if (buttons[i])
            buttons[i]->SetSelected(i == selectedButtonIndex);
}

} // namespace Burrowly

// The clear popup.

void SudokuLevelClearPopup::onEnable() {
    UpdateUI();
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(WGAudioDefinition::GeneralClip::LevelComplete, true);
}

void SudokuLevelClearPopup::UpdateUI() {
    const SudokuController* play = controller();
    if (!play)
        return;
    // The clock still holds the final time here: the end of the game removed only the stored
    // seconds, and the clock is set to 0 when the player continues.
    const int count = play->GetStars();
    if (timerText)
        timerText->text = Sudoku::formatPlayTime(play->GetTimerValue());
    if (stars)
        stars->text = engine::format(localize("sudoku_you_get_#_stars", "You get {0} stars!"), count);
    for (int i = 0; i < 3; ++i)
        if (starIcons[i]) {
            // With two stars, icons 0 and 1 turn gold and pop in after 0.25 and 0.43, while icon 2
            // takes the dull colour and stays still.
            starIcons[i]->color = i < count ? look::kGold : look::theme().well();
            if (i < count)
                look::popIn(starIcons[i]->node(), 0.25f + 0.18f * static_cast<float>(i));
        }
}

void SudokuLevelClearPopup::OnClick_TapToContinue() {
    // Closing the window signals the game screen to resume, which does nothing here because a
    // completed game was never paused. RestartLevel then sets the clock to 0 and refreshes the
    // game scene.
    WGWindow::CloseWindow(node());
    if (SudokuController* play = controller())
        play->RestartLevel();
}

namespace Sudoku {

std::string formatPlayTime(int seconds) {
    const TimeSpan span = TimeSpan::fromSeconds(seconds);
    // Total hours are used, so days are not lost: 90000 seconds give 25:00:00. Below an hour the
    // hours are left out: 754 seconds give 12:34, and 3725 give 01:02:05.
    const int hours = static_cast<int>(span.totalHours());
    if (hours > 0)
        return engine::format("{0:D2}:{1:D2}:{2:D2}", hours, span.minutes(), span.seconds());
    return engine::format("{0:D2}:{1:D2}", span.minutes(), span.seconds());
}

namespace {

void titleTiles(Node& stage) {
    Node& logo = look::box(stage, "Title", look::top(0, -560, {900, 300}));
    // One tilt for each letter of the name; a longer name would read past the end of this table.
    constexpr float kTilts[] = {5, -4, 3, -5, 4, -3};
    const std::string name = "SUDOKU";
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Centres the six letters on the middle: the first stands at -370 and the last at 370.
        const float x = (static_cast<float>(i) - 2.5f) * 148;
        // The tilt also sets the height, so the letter tilted by 5 stands 10 units above the line.
        look::Tile& tile = look::tile(logo, look::at(x, kTilts[i] * 2, Vec2(136)), std::string(1, name[i]));
        tile.setSelected(i % 2 == 1);
        tile.node().rotation = kTilts[i];
    }
}

void buildMain(Node& stage, UIScreenController& all) {
    Burrowly::UIScreenMain_Sudoku& screen =
        addScreen<Burrowly::UIScreenMain_Sudoku>(stage, all, UIScreenController::MainScreenId);
    buildMainScreen(
        stage, {.extra = [&screen](Node& on) {
            // The name stands in one row: split in two it would misread.
            if (Node* shared = on.find("Logo"))
                shared->destroy();
            titleTiles(on);
            look::skyLabel(on, look::top(0, -790, {900, 70}), look::Text("sudoku_pick_difficulty"), 48);
            // Three buttons of 160 with two gaps of 40 fill the column's height of 560.
            Node& buttons = look::column(on, "Difficulties", look::bottom(0, 600, {620, 560}), 40);
            screen.playEasyButton = look::mainButton(buttons, look::sized(600, 160), look::Text("sudoku_easy"));
            screen.playEasyButton->node().name = "Easy";
            screen.playMediumButton = look::accentButton(buttons, look::sized(600, 160), look::Text("sudoku_medium"));
            screen.playMediumButton->node().name = "Medium";
            screen.playHardButton = look::mainButton(buttons, look::sized(600, 160), look::Text("sudoku_hard"));
            screen.playHardButton->node().name = "Hard";
            screen.playHardButton->slab->setColors(look::theme().ink, look::darker(look::theme().ink, 0.4f));
        }});
    // Sudoku never spends coins, so its menu shows no balance.
    if (Node* coins = stage.find("TopBar/CoinCounter"))
        coins->setActive(false);
}

/// Lays the screen out in the play area. In a tall window, from the top: the clock and the stars, the board, a gap,
/// the numbers; and along the bottom the tools with their captions; the board shrinks when the stage is short (as it
/// is above the banner) so that the numbers stay clear of the tools, and the stack comes down when it is tall. In a
/// wide window the board takes a column of its own on the left, as tall as the area, and the clock, the numbers and the
/// tools stand in the right one, centred in its height.
void fitPlayArea(Node& stage, Node& info, Node& board, Node& numbers, Node& tools) {
    // The layout keeps references to the nodes, so they must live as long as the play area can
    // call it. It places them anew from the room given, and sets their scale in both branches so
    // that nothing carries over when the window changes shape.
    PlayArea& area = stage.getOrAdd<PlayArea>();
    area.layout = [&area, &info, &board, &numbers, &tools](const Rect& room) {
        constexpr float kInfoHeight = 80, kToolsHeight = 160, kControlsWidth = 1060;
        if (area.wide()) {
            // The controls grow a little beside a board grown to the window's height; the tools' captions hang below
            // their row.
            constexpr float kGap = 70, kCaptions = 60, kControls = 1.2f;
            // The stack is 80 + 70 + 136 + 70 + 160 + 60 = 576 high, or 691.2 at the scale of 1.2.
            constexpr float kStack = kInfoHeight + kGap + kNumberButtonSize.y + kGap + kToolsHeight + kCaptions;
            const BesideControls columns =
                boardBesideControls(area.wideArea(), Vec2(kBoardSide), kControlsWidth * kControls);
            board.place(anchor::kCenter, columns.board.center, Vec2(kBoardSide));
            board.scale = Vec2(columns.board.scale);
            // Starts half the scaled stack above the centre. Each part is then placed by its own
            // centre, half its scaled height below top, and top moves down past it and its gap.
            float top = room.center().y + kStack * kControls / 2;
            info.place(anchor::kCenter, {columns.controlsX, top - kInfoHeight * kControls / 2}, info.size());
            top -= (kInfoHeight + kGap) * kControls;
            numbers.place(anchor::kCenter, {columns.controlsX, top - kNumberButtonSize.y * kControls / 2},
                          numbers.size());
            top -= (kNumberButtonSize.y + kGap) * kControls;
            tools.place(anchor::kCenter, {columns.controlsX, top - kToolsHeight * kControls / 2}, tools.size());
            info.scale = numbers.scale = tools.scale = Vec2(kControls);
            return;
        }
        // From the stage's top: the top bar and the clock above the board; from its bottom, the tools with their
        // captions.
        constexpr float kAbove = 320, kInfo = 262, kGap = 32, kBelowNumbers = 20, kTools = 330, kToolsCenter = 230;
        const float stackTop = room.max.y + look::kTopBarHeight + PlayArea::kMargin;
        const float bottom = room.min.y - PlayArea::kMargin;
        // The height left for the board once the other parts have theirs, 838 units in all. A
        // stack 1738 high leaves 900, so the board shrinks to nine tenths.
        const float fit = stackTop - bottom - kAbove - kGap - kNumberButtonSize.y - kBelowNumbers - kTools;
        // The board never grows past its built size or shrinks below 600.
        const float side = std::clamp(fit, kBoardSide * 0.6f, kBoardSide);
        // In a window taller than the board needs, the room left over is shared above the clock and below the
        // numbers, rather than left in one band over the tools.
        const float top = stackTop - std::max(fit - side, 0.0f) / 2;
        info.place(anchor::kCenter, {0, top - kInfo}, info.size());
        board.place(anchor::kCenter, {0, top - kAbove - side / 2}, Vec2(kBoardSide));
        // The board keeps its built size and is scaled as a whole, so the fixed cell sizes and
        // gaps inside it still fit.
        board.scale = Vec2(side / kBoardSide);
        numbers.place(anchor::kCenter, {0, top - kAbove - side - kGap - kNumberButtonSize.y / 2}, numbers.size());
        // Measured from the bottom, unlike the parts above, so the tools keep their place when the
        // board changes size.
        tools.place(anchor::kCenter, {0, bottom + kToolsCenter}, tools.size());
        info.scale = numbers.scale = tools.scale = Vec2(1);
    };
}

void buildGame(Node& stage, UIScreenController& all, SudokuController& play) {
    UIScreenGame_Sudoku& screen = addScreen<UIScreenGame_Sudoku>(stage, all, UIScreenController::GameScreenId);

    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [&screen] { screen.OnPauseClicked(); }, look::literal(""));
    bar.button->node().name = "Pause";
    look::pressOnEscapeWithoutPopups(*bar.button);
    screen.pauseButton = bar.button;
    screen.title = bar.title;
    if (bar.coins)
        bar.coins->node().setActive(false);

    Node& info = look::box(stage, "Info", look::top(0, -262, {1000, 80}));
    Label& clock = look::skyLabel(info, look::left(288, 0, {400, 80}), look::literal("00:00"), 54);
    clock.alignment = anchor::kLeft;
    clock.node().name = "Time";
    TimerText& timer = clock.node().add<TimerText>();
    look::glyph(info, look::left(34, 0, {56, 56}), look::icon::kTimer, kWhite);
    screen.stars = look::skyLabel(info, look::right(-300, 0, {440, 80}), look::literal(""), 54);
    screen.stars->alignment = anchor::kRight;
    screen.stars->node().name = "Stars";
    look::glyph(info, look::right(-34, 0, {56, 56}), look::icon::kStar, look::kGold);

    look::Slab& board = look::slab(stage, look::top(0, -320 - kBoardSide / 2, Vec2(kBoardSide)), look::theme().ink,
                                   look::darker(look::theme().ink, 0.45f), 36, 14);
    board.node().name = "Board";
    // The cells are built in here later. Its side of 972 is exactly three blocks and their two
    // gaps.
    screen.rect = look::box(*board.face, "Blocks", look::at(0, 0, Vec2(kBoardSide - 28)));

    // Nine buttons of 108 with eight gaps of 7 take 1028 of the 1060.
    screen.numberButtonGrid = look::row(stage, "Numbers", look::top(0, -1420, {1060, kNumberButtonSize.y}), 7);

    Node& tools = look::row(stage, "Tools", look::bottom(0, 230, {1000, 160}), 96);
    // The captions stay legible over the desk's paper.
    look::calmGround(tools);
    look::Button& pick =
        look::roundButton(tools, look::sized(136, 136), look::icon::kTarget, {}, look::Text("sudoku_pick"));
    pick.node().name = "Pick";
    // Pick has no click action here, unlike the other tools. It is a toggle that SetupUI sets up,
    // and UpdatePickButton shows whether it is armed.
    Sudoku::SudokuPickButton& picking = pick.node().add<Sudoku::SudokuPickButton>();
    picking.useCustomSound = true;
    addColorChange(picking, *pick.slab->faceImage, look::theme().accent, look::theme().tile);
    screen.pickButton = picking;
    screen.hintButton = look::roundButton(
        tools, look::sized(136, 136), look::icon::kHint, [&screen] { screen.OnHintClicked(); },
        look::Text("sudoku_hint"));
    screen.hintButton->node().name = "Hint";
    screen.checkButton = look::roundButton(
        tools, look::sized(136, 136), look::icon::kCheck, [&screen] { screen.OnCheckClicked(); },
        look::Text("sudoku_check"));
    screen.checkButton->node().name = "Check";
    screen.solveButton = look::roundButton(
        tools, look::sized(136, 136), look::icon::kBolt, [&screen] { screen.OnSolveClicked(); },
        look::Text("sudoku_solve"));
    screen.solveButton->node().name = "Solve";

    play.timer = timer;
    // From here on the controller's view calls reach this screen; before this they go to the view
    // that does nothing.
    play.setView(screen);
    fitPlayArea(stage, info, board.node(), *screen.numberButtonGrid, tools);
}

} // namespace

// The callbacks hold the local play by reference, so they must run before this function returns.
// The controller has to be added before the game screen is built, because buildGame dereferences
// it.
void buildSudokuScene(Node& scene) {
    // Built inactive, so that the controller starts with its views in place.
    Ref<SudokuController> play;
    buildSingleScreenScene(scene,
                           {.beforeScreens =
                                [&play](Node& root) {
                                    Node& node = root.addChild("SudokuController");
                                    node.setActive(false);
                                    play = node.add<SudokuController>();
                                },
                            .main = buildMain,
                            .game = [&play](Node& stage, UIScreenController& all) { buildGame(stage, all, *play); },
                            .afterScreens = [&play](Node&) { play->node().setActive(true); }});
}

void registerSudokuPopups() {
    registerPopup<SudokuLevelClearPopup>([](Node& root) {
        SudokuLevelClearPopup& clear = root.add<SudokuLevelClearPopup>();
        // It cannot be closed by itself, so the player leaves through Continue, which also
        // restarts the level.
        const look::Popup popup =
            look::popup(root, {.title = look::Text("sudoku_solved"), .closable = false, .celebrate = true});
        Node& row = look::row(*popup.panel, "Stars", look::sized(600, 170), 30);
        for (int i = 0; i < 3; ++i)
            clear.starIcons[i] =
                look::glyph(row, look::sized(i == 1 ? 170 : 140, i == 1 ? 170 : 140), look::icon::kStar, look::kGold);
        clear.timerText = look::heading(*popup.panel, look::sized(600, 120), look::literal(""), 96);
        clear.timerText->node().name = "Time";
        clear.stars = look::label(*popup.panel, look::sized(700, 70), look::literal(""), 48, look::theme().ink);
        clear.stars->node().name = "StarsText";
        look::mainButton(*popup.panel, look::sized(480, 150), look::Text("continue"),
                         [&clear] { clear.OnClick_TapToContinue(); })
            .node()
            .name = "Continue";
    });
}

} // namespace Sudoku
