/*
 * Keeps one answer's cells in step with its text, its saved progress and its hints. The owner sets
 * the answer and cell size, then calls SetLineWidth and Build, then SetProgress, and SetStarred
 * last. Each cell's isShown is the source of truth for a partly found row; the row's own flag is
 * refreshed by CheckShown, which must also run after a crossing word has revealed a shared cell.
 */
#include "games/letterwheel/board/LineWord.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Log.h"
#include "engine/values/Text.h"
#include "engine/widgets/Button.h"
#include "games/letterwheel/board/BoardLayout.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/words/WGDefinitionManager.h"

using namespace engine;

namespace {

constexpr float kSecondsBetweenLetters = 0.1f;
constexpr int kFirstLevelWithDefinitions = 3;

} // namespace

int LineWord::numLettersFound() const {
    return isShown ? numLetters
                   : static_cast<int>(std::ranges::count_if(cells, [](const Cell* cell) { return cell->isShown; }));
}

void LineWord::SetLineWidth() {
    lineWidth = rowWidth(length(answer), cellSize, App::getBehavior()->LineWordCellGap());
    node().pivot = anchor::kBottomLeft;
    node().setSize({lineWidth, cellSize});
}

void LineWord::Build() {
    numLetters = length(answer);
    const HintPickerController* picker = HintPickerController::Instance();
    for (int i = 0; i < numLetters; ++i) {
        Cell& cell = *instantiate(MonoUtils::instance()->cell, &node()).get<Cell>();
        cell.node().getOrAdd<Button>().clicked.connect(this, [this, &cell] { onCellClicked(cell); });
        if (picker)
            cell.pickedSprite = picker->TileSpotHighlightDisabled();
        cells.emplace_back(cell);
    }
    ReBuild();
}

void LineWord::ReBuild() {
    const std::vector<std::string> letters = characters(answer);
    const float pitch = cellSize * (1 + App::getBehavior()->LineWordCellGap());
    // Stops at the shorter of the two, in case the answer has changed its length since Build. With
    // cells of 100 and a gap of 0.1 the pitch is 110, so the third cell sits at 50 + 220 = 270.
    for (std::size_t i = 0; i < std::min(letters.size(), cells.size()); ++i) {
        cells[i]->letter = letters[i];
        cells[i]->SetScale(Vec2(cellSize / Cell::kDesignSide));
        cells[i]->node().place(anchor::kBottomLeft, {cellSize / 2 + static_cast<float>(i) * pitch, cellSize / 2},
                               Vec2(cellSize));
    }
}

// While the picker is on screen a tap chooses a hidden box; at other times it asks for the word's
// meaning.
void LineWord::onCellClicked(Cell& cell) {
    HintPickerController* picker = HintPickerController::Instance();
    if (!picker || !picker->getHintPickerGroup()->activeInTree())
        cell.TryDisplayWord();
    else if (!cell.isShown && *HintPickerController::IsPickingHint)
        picker->HintCellPicked(this, &cell);
}

void LineWord::SetProgress(const std::string& progress) {
    // A flag string of another length leaves the whole row hidden. For a row of four, "1101"
    // reveals all but the third letter, and the row stays unfinished.
    if (progress.size() != cells.size())
        return logWarning("Mismatched progress and level data, not caught. line: " + answer);
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (progress[i] == '1')
            cells[i]->SetAndShowText();
    isShown = progress.find_first_not_of('1') == progress.npos;
}

std::string LineWord::progress() const {
    std::string flags;
    for (const Cell* cell : cells)
        flags += cell->isShown ? '1' : '0';
    return flags;
}

void LineWord::SetStarred() {
    isStarred = true;
    for (Cell* cell : cells)
        if (!cell->isShown)
            cell->ShowStarred();
}

void LineWord::ShowAnswer(float waitTime) {
    // The flags are set before the flight, so a save or a check for completion in the same call
    // already counts the word.
    isShown = true;
    for (Cell* cell : cells)
        cell->isShown = true;
    start(IEShowAnswer(waitTime));
}

Routine LineWord::IEShowAnswer(float waitTime) {
    if (waitTime > 0)
        co_await seconds(waitTime);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Goes by the tile, since isShown is already true for every cell here. Letters revealed
        // earlier stay put but still take their 0.1 seconds.
        if (!cells[i]->letterGroup->activeSelf())
            cells[i]->Animate();
        co_await seconds(kSecondsBetweenLetters);
    }
}

Vec2 LineWord::ShowHint(Cell* cell) {
    // The flags hold one character a cell, so the position of the first '0' is the index of the
    // first hidden cell.
    if (const std::size_t hidden = progress().find('0'); !cell && hidden != std::string::npos)
        cell = cells[hidden];
    if (cell)
        cell->ShowHint();
    CheckShown();
    return cell ? cell->node().worldPosition() : Vec2(0);
}

// A finished row stays finished, because numLettersFound then returns the full count.
void LineWord::CheckShown() {
    isShown = numLettersFound() == numLetters;
}

void LineWord::ShowExists() {
    for (Cell* cell : cells)
        if (cell->isShown)
            cell->ShowExists();
}

void LineWord::DisplayDefiniton() {
    if (isShown && App::Player()->level() >= kFirstLevelWithDefinitions && !MainController::instance()->isGameComplete)
        WGDefinitionManager::Instance()->displayDefinition(answer);
}
