/*
 * Turns a typed word list into crosswords, shows each one as a small tile of letters, and can put
 * the last one on a playable board. Typed text passes through ReadWords into parsedInput; a
 * generation packs those words, runs the generator and hands the board to NewCrosswordCreated,
 * which keeps a copy in lastBooard and fills a CrosswordDisplay. Making a game reads only that
 * copy, so it does nothing before the first generation. buildGeneratorTool wires the labels, the
 * result container and the grid, and the handlers for typing, generating and clearing use them
 * without checking.
 */
#include "games/crossword/tools/GeneratorDisplay.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "games/common/PuzzleLanguage.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/levels/CHLDataParser.h"
#include "ui/look/Look.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace CrosswordCreator {

namespace {

constexpr Vec2 kResultSize{330, 400};
constexpr float kResultBoard = 300;

// Keeps "no list" and "empty list" apart: the first gives null, the second []. The line holds only
// its bracket before the first word, so a size above 1 means that a comma is due: cat and dog give
// ["cat", "dog"].
std::string printed(const std::optional<std::vector<std::string>>& words) {
    if (!words)
        return "null";
    std::string line = "[";
    for (const std::string& word : *words)
        line += (line.size() > 1 ? ", \"" : "\"") + word + "\"";
    return line + "]";
}

} // namespace

// Takes a share from 0 to 1 and rounds it to tenths of a percent. 0.457 becomes 457 and prints
// "45.7% empty"; 0.5 becomes 500 and prints "50% empty"; 0.004 becomes 4 and prints ".4% empty",
// since a leading zero is written only when the whole value is zero.
std::string CrosswordDisplay::EmptyShareText(float pctSpace) {
    const long tenths = std::lround(static_cast<double>(pctSpace) * 1000.0);
    std::string text = tenths >= 10 ? std::to_string(tenths / 10) : std::string(tenths == 0 ? "0" : "");
    if (tenths % 10 != 0)
        text += "." + std::to_string(tenths % 10);
    return text + "% empty";
}

std::string CrosswordDisplay::DroppedWordsText(const std::vector<std::string>& unusedWords) {
    if (unusedWords.empty())
        return "no dropped words";
    std::string text = "dropped words:";
    for (const std::string& word : unusedWords)
        text += " " + puzzles::shown(word);
    return text;
}

// Sizes the rows to hold both the board's stated size and each placement, then writes every word
// letter by letter. A word of 5 letters across at x = 7 needs 12 columns, even when board.Width()
// says 10. Squares without a letter keep Crossword::EMPTY, which Setup tests for.
std::vector<std::string> CrosswordDisplay::Rows(const Crossword& board) {
    int width = board.Width(), height = board.Height();
    for (const auto& [word, tuple] : board.WordTuples) {
        const int length = static_cast<int>(word.size());
        width = std::max(width, tuple.x + (tuple.dir == 0 ? length : 1));
        height = std::max(height, tuple.y + (tuple.dir == 0 ? 1 : length));
    }
    // The size is raised to zero before the cast, because a negative int would turn into a huge
    // std::size_t.
    std::vector<std::string> rows(static_cast<std::size_t>(std::max(height, 0)),
                                  std::string(static_cast<std::size_t>(std::max(width, 0)), Crossword::EMPTY));
    for (const auto& [word, tuple] : board.WordTuples)
        for (int i = 0; i < static_cast<int>(word.size()); ++i) {
            const int x = tuple.x + Crossword::HORIZGAIN[tuple.dir] * i,
                      y = tuple.y + Crossword::VERTGAIN[tuple.dir] * i;
            // Only the low side needs a test: the rows were widened above to reach the end of each
            // word, but nothing there moves a placement with a negative start.
            if (x >= 0 && y >= 0)
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = word[static_cast<std::size_t>(i)];
        }
    return rows;
}

// Fills the labels and the grid of a display whose three refs are already set. The cell is a
// square sized by the longer side, so a board of 10 by 6 gets cells of 300 / 10 = 30 and keeps its
// proportions.
void CrosswordDisplay::Setup(const Crossword& board, float pctSpace, const std::vector<std::string>& unusedWords) {
    percent_whitespace->text = EmptyShareText(pctSpace);
    unused_words->text = DroppedWordsText(unusedWords);
    const std::vector<std::string> rows = Rows(board);
    const int width = rows.empty() ? 1 : std::max(1, static_cast<int>(rows[0].size()));
    const float cell = kResultBoard / static_cast<float>(std::max<std::size_t>({rows.size(), std::size_t(width), 1}));
    GridLayout& layout = this_grid->getOrAdd<GridLayout>();
    // The squares are added row by row, so the column count must equal the row width, or the
    // letters would wrap in the wrong places.
    layout.fixedColumns = width;
    layout.cellSize = {cell, cell};
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < width; ++x) {
            const char letter = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            Node& square = this_grid->addChild(fmt::format("{},{}", x, y));
            square.place(anchor::kCenter, {0, 0}, {cell, cell});
            square.addChild("Face")
                .stretch({1, 1, 1, 1})
                .add<Image>(look::theme().tile.withAlpha(letter == Crossword::EMPTY ? 0.5f : 1.0f));
            square.addChild("Letter").stretch().add<Label>(puzzles::shown(std::string(1, letter)), cell * 0.7f,
                                                           look::theme().ink);
        }
}

// An empty text gives none, while a text of commas and spaces alone gives an empty list.
// OnGenerateClick treats both as nothing typed, but the label shows them differently.
std::optional<std::vector<std::string>> CrosswordGeneratorDisplay::ReadWords(std::string raw) {
    if (raw.empty())
        return std::nullopt;
    // Removed everywhere, not just at the ends of a word: "ice cream" is read as "icecream".
    std::erase_if(raw, [](char c) { return c == ' ' || c == '"' || c == '\n' || c == '\r'; });
    std::vector<std::string> words;
    // The end of the text counts as a last comma. For "cat,,dog" the starts are 0, 4 and 5: the
    // piece at 4 has no length and is skipped, "dog" ends at 8, and the next start, 9, is past the
    // size and ends the loop.
    for (std::size_t start = 0; start <= raw.size();) {
        const std::size_t comma = std::min(raw.find(',', start), raw.size());
        if (comma > start)
            words.push_back(raw.substr(start, comma - start));
        start = comma + 1;
    }
    return words;
}

void CrosswordGeneratorDisplay::OnInputChanged(const std::string& text) {
    rawInput = text;
    ReadInput();
    text_parsedWords->text = printed(parsedInput);
}

// Reads the raw text again because the fallback below overwrites parsedInput. Without that, a
// second click with nothing typed would reuse the level words of the first click, even after the
// player's level had moved on.
void CrosswordGeneratorDisplay::OnGenerateClick() {
    ReadInput();
    if (!parsedInput || parsedInput->empty()) {
        const int level = App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
        parsedInput.emplace();
        for (const std::string& word : CHLDataParser::Instance()->GetLevelDefinition(level).FixedRequiredWords)
            parsedInput->push_back(puzzles::shown(word));
    }
    // The generator places letters as they are; the play board takes capitals, one byte a letter.
    std::vector<std::string> words = *parsedInput;
    // Typed words and level words both pass through here, which is why the fallback may store its
    // words in their shown form.
    for (std::string& word : words)
        word = puzzles::packedWord(word);
    if (words.empty())
        return;
    this_generator.Generate(words, kLimit, kLimit, engine::random());
    const Crossword& board = this_generator.GetBoard();
    // At least 1, so that a board without area does not divide by zero. A 10 by 10 board with 54
    // free squares gives 0.54.
    const float squares = static_cast<float>(std::max(1, board.Width() * board.Height()));
    NewCrosswordCreated(board, static_cast<float>(board.CountFreeSpaces()) / squares, this_generator.DroppedWords());
}

// Adds a tile beside the earlier results. The display's labels and grid have to be assigned before
// Setup, which writes to them at once.
void CrosswordGeneratorDisplay::NewCrosswordCreated(const Crossword& board, float pct,
                                                    const std::vector<std::string>& unusedWords) {
    lastBooard = board;
    Node& view = grid_of_grids->addChild("Result");
    view.place(anchor::kCenter, {0, 0}, kResultSize);
    look::glass(view, look::at(0, 0, kResultSize), 24);
    CrosswordDisplay& display = view.add<CrosswordDisplay>();
    display.percent_whitespace = look::label(view, look::top(0, -4, {320, 40}), look::literal(""), 30, engine::kWhite);
    display.this_grid = look::box(view, "Letters", look::at(0, 0, {kResultBoard, kResultBoard}));
    display.unused_words = look::label(view, look::bottom(0, 4, {320, 44}), look::literal(""), 24, engine::kWhite);
    display.Setup(board, pct, unusedWords);
}

// Removes only the tiles: lastBooard stays, so the last crossword can still be made into a game.
void CrosswordGeneratorDisplay::OnClearClick() {
    grid_of_grids->destroyChildren();
}

// Turns each placement into a field for the play grid. Words and fields are pushed in the same
// pass, so equal positions in the two lists belong together.
void CrosswordGeneratorDisplay::OnMakeGameClick() {
    if (!lastBooard || !XwordGrid || lastBooard->WordTuples.empty())
        return;
    std::vector<std::string> words;
    std::vector<Chainlet::Field> fields;
    for (const auto& [word, tuple] : lastBooard->WordTuples) {
        std::string letters = word;
        // The field's length counts the word without these marks, while the word itself is passed
        // on unchanged.
        std::erase_if(letters, [](char c) { return c == '*' || c == ' '; });
        words.push_back(word);
        fields.emplace_back(Chainlet::Vector2Int{tuple.x, tuple.y},
                            tuple.dir == 0 ? Chainlet::Direction::HORIZONTAL : Chainlet::Direction::VERTICAL,
                            static_cast<int>(letters.size()), word);
    }
    // The size comes from Rows rather than from the board's own width and height, so that it
    // covers every placement.
    const std::vector<std::string> rows = CrosswordDisplay::Rows(*lastBooard);
    const int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    XwordGrid->node().setActive(true);
    XwordGrid->Generate(words, std::move(fields), width, static_cast<int>(rows.size()), {"DOG", "WORD", "ABACUS"});
}

Node& buildGeneratorTool(Node& stage) {
    Node& tool = look::box(stage, "GeneratorTool", look::at(0, 0, {1080, 1920}));
    tool.stretch();
    tool.addChild("Shade").stretch({-400, -400, -400, -400}).add<Image>(look::theme().sky[1]).blocksInput = true;
    CrosswordGeneratorDisplay& display = tool.add<CrosswordGeneratorDisplay>();
    look::label(tool, look::top(0, -60, {900, 80}), look::literal("Crossword generator"), 56, engine::kWhite);
    look::Button& close = look::roundButton(tool, look::top(460, -60, {110, 110}), look::icon::kClose,
                                            [&tool] { tool.setActive(false); });
    close.node().name = "CloseTool";

    TextField& field = look::textField(tool, look::top(0, -180, {1000, 110}), look::literal("cat, dog, tree"));
    field.node().name = "WordList";
    field.changed.connect(&display, [&display](const std::string& text) { display.OnInputChanged(text); });
    display.input = field;
    // One loop builds the row of buttons from this table: 250 apart from -375 to 375, each 235
    // wide, which leaves gaps of 15. The handler is captured by value below, because the table
    // ends with this function while the buttons live on.
    const std::pair<const char*, void (CrosswordGeneratorDisplay::*)()> buttons[] = {
        {"Generate", &CrosswordGeneratorDisplay::OnGenerateClick},
        {"Optimize", &CrosswordGeneratorDisplay::OnOptimizeClick},
        {"Clear", &CrosswordGeneratorDisplay::OnClearClick},
        {"Make game", &CrosswordGeneratorDisplay::OnMakeGameClick}};
    for (int i = 0; i < 4; ++i) {
        const auto& [name, action] = buttons[i];
        look::Button& button =
            look::secondaryButton(tool, look::top(-375.0f + 250.0f * static_cast<float>(i), -310, {235, 100}),
                                  look::literal(name), [&display, action] { (display.*action)(); });
        button.node().name = name;
    }
    display.text_parsedWords =
        look::label(tool, look::top(0, -400, {1000, 56}), look::literal("null"), 32, engine::kWhite);

    ScrollView& results = look::scrollGrid(tool, look::top(0, -690, {1040, 520}), kResultSize, 16);
    results.node().name = "Results";
    display.grid_of_grids = results.content;

    // Offsets place a piece's middle: the board fills the lower half, its panel on top and the bank below it.
    Node& play = look::box(tool, "ToolBoard", look::bottom(0, 490, {1040, 940}));
    Chainlet::Grid& grid = play.add<Chainlet::Grid>();
    // A board made here is a trial, so the grid is told not to keep its progress.
    grid.keepsProgress = false;
    Node& boardPanel = look::glass(play, look::top(0, -310, {1040, 620}), 30).node();
    grid.boardArea = look::box(boardPanel, "Board", look::at(0, 0, {1000, 580}));
    grid.bankArea = look::box(play, "Bank", look::bottom(0, 160, {1000, 300}));
    display.XwordGrid = grid;
    play.setActive(false);

    tool.setActive(false);
    return tool;
}

} // namespace CrosswordCreator
