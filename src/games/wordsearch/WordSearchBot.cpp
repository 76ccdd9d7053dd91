/*
 * Plays the word search through the screen: it reads letters and listed words from the visible
 * items and answers with taps and drags. The controller is consulted only for the board's state,
 * its level and the hints used. reachBoard taps through popups and menus until a board is active;
 * findWord then reads the grid, locates a word and drags across it. solveLevel and playStep build
 * on these two, and share the set of tried words, which lasts for one pairing of player level and
 * board level.
 */
#include "games/wordsearch/WordSearchBot.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "games/wordsearch/play/WordSearchController.h"

#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace engine;
using WordSearch::WordSearchController;

namespace {

// With six frames between steps, reachBoard lets up to 400 × 6 = 2,400 frames pass, besides those
// its taps take, before it fails.
constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;
constexpr int kMostWords = 40;

int botPlayerLevel() {
    return App::Player() ? App::Player()->level() : 0;
}

/// The level of the board in play: below the player's own for a level played again from the list.
int boardLevel() {
    // Without a controller or a level the answer is 0, which solveLevel takes for a replay once
    // the player's level is above 0.
    const WordSearchController* controller = WordSearchController::Instance();
    return controller && controller->ActiveLevel ? controller->ActiveLevel->levelIndex : 0;
}

} // namespace

// Matches the part anywhere in the path and keeps the order see() gave; items without text are
// left out.
std::vector<WordSearchBot::Item> WordSearchBot::itemsUnder(std::string_view part) const {
    std::vector<Item> found;
    for (Item& item : see())
        if (contains(item.path, part) && !item.text.empty())
            found.push_back(std::move(item));
    return found;
}

WordSearchBot::Grid WordSearchBot::grid() const {
    std::vector<Item> cells = itemsUnder("/grid_container/");
    // Centres in one row may differ by a fraction, so heights are rounded first: 99.8 and 100.2
    // both become 100, and x decides. Rounding, unlike a tolerance, keeps the ordering consistent,
    // as sort requires.
    std::ranges::sort(cells, [](const Item& a, const Item& b) {
        const float ay = std::round(a.rect.center().y), by = std::round(b.rect.center().y);
        return ay != by ? ay < by : a.rect.center().x < b.rect.center().x;
    });
    Grid rows;
    float lastY = -1;
    for (const Item& item : cells) {
        // A new row begins when the centre moves by more than a third of the cell's height, so by
        // more than 20 for a cell 60 high. This relies on the sort above having put the cells of a
        // row side by side.
        if (rows.empty() || std::abs(item.rect.center().y - lastY) > item.rect.size().y / 3)
            rows.emplace_back();
        lastY = item.rect.center().y;
        rows.back().push_back({item.text, item.rect.center()});
    }
    return rows;
}

std::vector<std::string> WordSearchBot::listed() const {
    std::vector<std::string> words;
    for (const Item& item : itemsUnder("/WordList/words/"))
        words.push_back(item.text);
    return words;
}

// The first file that matches the shown name and parses settles the answer: if it has no list for
// this length, the result is empty and the search ends there.
std::vector<std::string> WordSearchBot::categoryWords(int length) const {
    const auto pill = itemsUnder("/SideBar/Pill/");
    const std::string shown = pill.empty() ? std::string{} : pill.front().text;
    // A player knows the categories of either language.
    for (const std::string folder : {"game/Seekrush/Categories", "game/Seekrush/es/Categories"})
        for (const std::string& name : resources::list(folder))
            if (equalsIgnoreCase(name, shown))
                if (const auto json = parseJson(resources::text(folder + "/" + name).value_or("")))
                    return asStrings(member(*json, std::to_string(length))).value_or(std::vector<std::string>{});
    return {};
}

// Tries every cell as the first letter and walks in all eight directions, so words written
// backwards or diagonally are found too. The first match wins, and the result is the centres of
// its first and last letters. Three letters from row 2, column 4 with dr 0 and dc -1 end at row 2,
// column 2.
std::optional<std::pair<Vec2, Vec2>> WordSearchBot::locate(const Grid& rows, const std::string& word) {
    const std::vector<std::string> letters = characters(word);
    const int n = static_cast<int>(letters.size());
    const int height = static_cast<int>(rows.size());
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    // A zero step would stay on one cell, and an empty word would match everywhere
                    // and then index one step before its start.
                    if ((dr == 0 && dc == 0) || n == 0)
                        continue;
                    bool match = true;
                    for (int k = 0; k < n && match; ++k) {
                        const int rr = r + k * dr, cc = c + k * dc;
                        // The bounds are tested before the letter is read, and against that row's
                        // own length, since rows can differ in size.
                        match = rr >= 0 && rr < height && cc >= 0 && cc < static_cast<int>(rows[rr].size()) &&
                                rows[rr][cc].letter == letters[k];
                    }
                    if (match)
                        return std::pair{rows[r][c].center, rows[r + (n - 1) * dr][c + (n - 1) * dc].center};
                }
    return std::nullopt;
}

// Passes through the midpoint before the end, then lets two frames run after the release, so that
// findWord compares the list only after the game has had time to react.
void WordSearchBot::drag(Vec2 from, Vec2 to) {
    drive().press(from);
    drive().move(from + (to - from) * 0.5f);
    drive().move(to);
    drive().release();
    drive().frames(2);
}

void WordSearchBot::reachBoard() {
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        // At most one tap is made per step, and a popup comes first. Play is tapped only while no
        // cells are shown.
        if (const auto away = popupWayOut())
            drive().tap(away->rect.center());
        else if (const auto continueButton = find("Continue"); continueButton && continueButton->reachable)
            drive().tap(continueButton->rect.center());
        else if (const auto play = find("Play"); play && play->reachable && itemsUnder("/grid_container/").empty())
            drive().tap(play->rect.center());
        else if (const auto retry = find("Retry"); retry && retry->reachable)
            drive().tap(retry->rect.center());
        else if (const auto back = find("Screen_chooseLevel/TopBar/Close"); back && back->reachable)
            // The level list, where a player left it: back to the main screen and its play button.
            drive().tap(back->rect.center());
        const std::vector<Item> cells = itemsUnder("/grid_container/");
        const WordSearchController* controller = WordSearchController::Instance();
        // Visible cells are not enough: the first must be reachable and the controller must report
        // the board active, or the steps go on.
        if (!cells.empty() && cells.front().reachable && App::Player() && controller && controller->IsBoardActive()) {
            drive().wait(1);
            return;
        }
    }
    fail("cannot reach the board");
}

bool WordSearchBot::findWord() {
    // Both levels are needed to tell boards apart: going from a replay of level 3 to level 8 as a
    // level 8 player changes only the second number.
    if (const std::pair board{botPlayerLevel(), boardLevel()}; triedOn != board) {
        tried.clear();
        triedOn = board;
    }
    return findWord(tried);
}

bool WordSearchBot::findWord(std::set<std::string>& found) {
    const Grid rows = grid();
    for (const std::string& shown : listed()) {
        std::vector<std::string> candidates{shown};
        // A word shown as underscores gives no letters to look for, so "____" brings in the
        // category's four-letter words as candidates.
        if (contains(shown, "_"))
            candidates = categoryWords(static_cast<int>(std::ranges::count(shown, '_')));
        for (const std::string& word : candidates) {
            if (found.contains(word))
                continue;
            const auto line = locate(rows, word);
            if (!line)
                continue;
            const std::vector<std::string> before = listed();
            drag(line->first, line->second);
            // Recorded whether or not the drag counted, so the same word is not dragged again on
            // this board.
            found.insert(word);
            // A plainly listed word ends the call once dragged. A candidate for a masked word may
            // lie in the grid without being the one wanted, so only a changed list counts as
            // success; otherwise the next candidate is tried.
            if (listed() != before || !contains(shown, "_"))
                return true;
        }
    }
    return false;
}

void WordSearchBot::solveLevel() {
    // The player's level rising by exactly one is the sign of success. The first board must
    // already be in play, since reachBoard is called only before the second.
    const int startLevel = botPlayerLevel();
    // A level played again from the list raises none, and the main screen's button goes on with it while its board
    // is in play: the bot finishes it, as a player would, and plays on into the player's own level.
    const bool replay = boardLevel() < startLevel;
    for (int board = 0; board < (replay ? 2 : 1) && botPlayerLevel() == startLevel; ++board) {
        if (board > 0)
            reachBoard();
        for (int guard = 0; botPlayerLevel() == startLevel && guard < kMostWords; ++guard)
            if (!findWord())
                break;
    }
    if (botPlayerLevel() != startLevel + 1)
        fail(fmt::format("the board of level {} is not solved; the bot reads\n{}", startLevel, reading()));
}

std::string WordSearchBot::reading() const {
    std::string text;
    for (const std::vector<Cell>& row : grid()) {
        text += "  ";
        for (const Cell& cell : row)
            text += cell.letter.empty() ? "." : cell.letter;
        text += "\n";
    }
    text += "  listed:";
    for (const std::string& word : listed())
        text += " " + word;
    text += "\n  tried:";
    for (const std::string& word : tried)
        text += " " + word;
    return text + "\n";
}

// About one step in three goes to a hint, and does nothing more if no hint button is found; the
// others try a word.
void WordSearchBot::playStep(Random& dice) {
    reachBoard();
    if (dice.below(3) == 0) {
        if (const auto hint = find("HintButton"); hint && hint->button)
            drive().tap(hint->rect.center());
    } else if (!findWord()) {
        // The board's words were all tried: its last one may be on its way, or a new board is.
        drive().wait(1);
    }
}

GameBot::Ledger WordSearchBot::ledger() {
    const WordSearchController* controller = WordSearchController::Instance();
    const int hints = controller && controller->IsBoardActive() ? controller->HintsUsed : 0;
    // Adds back what the active board's hints cost, so credits of 70 after three hints at 10 are
    // reported as 100. Needs a player to be present.
    const Decimal before = App::Player()->credits() + GameEcon::HintCost() * hints;
    return {botPlayerLevel(), before.toInt64(), 0, 0};
}

// These are the same two containers that grid() and listed() read from.
bool WordSearchBot::isPuzzle(const Node& node) const {
    return node.name == "grid_container" || node.name == "WordList";
}
