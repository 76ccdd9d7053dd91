#include "games/crossword/CrosswordBot.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"
#include "games/crossword/board/Grid.h"
#include "games/crossword/play/ChainletController.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>

using namespace engine;
using Chainlet::ChainletController;

namespace {

constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;
constexpr int kMostDrops = 60;

int playerLevel() {
    return App::Player() ? App::Player()->level() : 0;
}

bool playable() {
    const ChainletController* controller = ChainletController::Instance();
    return controller && controller->gameState == Chainlet::CrosswordGameState::Playable;
}

} // namespace

CrosswordBot::Squares CrosswordBot::squares() const {
    std::vector<Item> cells;
    for (Item& item : see())
        if (contains(item.path, "/Cells/Cell_") && item.button)
            cells.push_back(std::move(item));
    Squares board;
    if (cells.empty())
        return board;
    float left = cells.front().rect.center().x, top = cells.front().rect.center().y;
    for (const Item& item : cells) {
        left = std::min(left, item.rect.center().x);
        top = std::min(top, item.rect.center().y);
    }
    // A cell's face takes nine tenths of a hundredth of its square.
    const float pitch = cells.front().rect.size().x / 0.92f;
    for (const Item& item : cells) {
        const int column = static_cast<int>(std::lround((item.rect.center().x - left) / pitch));
        const int row = static_cast<int>(std::lround((item.rect.center().y - top) / pitch));
        board[{row, column}] = {row, column, item.text, item.rect.center()};
    }
    return board;
}

std::vector<CrosswordBot::Slot> CrosswordBot::slots(const Squares& board) {
    std::vector<Slot> found;
    const auto next = [](std::pair<int, int> p, int direction) {
        return direction == 0 ? std::pair{p.first, p.second + 1} : std::pair{p.first + 1, p.second};
    };
    for (const int direction : {0, 1})
        for (const auto& [at, square] : board) {
            const std::pair<int, int> before =
                direction == 0 ? std::pair{at.first, at.second - 1} : std::pair{at.first - 1, at.second};
            if (board.contains(before))
                continue;
            Slot slot;
            for (std::pair<int, int> p = at; board.contains(p); p = next(p, direction)) {
                slot.squares.push_back(p);
                slot.centers.push_back(board.at(p).center);
            }
            if (slot.squares.size() < 2)
                continue;
            slot.target = slot.centers.front();
            for (std::size_t i = 0; i < slot.squares.size(); ++i) {
                const auto [row, column] = slot.squares[i];
                const bool crossed = direction == 0
                                         ? board.contains({row - 1, column}) || board.contains({row + 1, column})
                                         : board.contains({row, column - 1}) || board.contains({row, column + 1});
                if (!crossed) {
                    slot.target = slot.centers[i];
                    break;
                }
            }
            found.push_back(std::move(slot));
        }
    return found;
}

std::vector<CrosswordBot::Tile> CrosswordBot::bank() const {
    std::map<std::string, std::vector<Item>> chips;
    for (Item& item : see()) {
        const auto at = item.path.find("/Answers/Answer_");
        if (at == std::string::npos || item.text.empty())
            continue;
        const std::string rest = item.path.substr(at + 16);
        chips[rest.substr(0, rest.find('/'))].push_back(std::move(item));
    }
    std::vector<Tile> tiles;
    for (const auto& [word, letters] : chips) {
        Vec2 sum{0, 0};
        bool reachable = true;
        for (const Item& chip : letters) {
            sum += chip.rect.center();
            reachable = reachable && chip.reachable;
        }
        tiles.push_back({word, sum / static_cast<float>(letters.size()), reachable});
    }
    return tiles;
}

std::optional<CrosswordBot::Tile> CrosswordBot::tile(const std::string& word) const {
    for (const Tile& t : bank())
        if (t.word == word)
            return t;
    return std::nullopt;
}

std::string CrosswordBot::letters(const Slot& slot, const Squares& board) {
    std::string text;
    for (const auto& p : slot.squares)
        text += board.at(p).letter.empty() ? "?" : board.at(p).letter;
    return text;
}

bool CrosswordBot::fits(const std::string& pattern, const std::string& word) {
    if (pattern.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (pattern[i] != '?' && pattern[i] != word[i])
            return false;
    return true;
}

std::vector<std::pair<std::string, int>> CrosswordBot::solve() const {
    const Squares board = squares();
    const std::vector<Slot> all = slots(board);
    std::vector<std::string> words;
    for (const Tile& t : bank())
        words.push_back(t.word);
    std::map<std::pair<int, int>, char> grid;
    for (const auto& [at, square] : board)
        grid[at] = square.letter.empty() ? '?' : square.letter[0];
    std::vector<std::pair<std::string, int>> plan;
    std::vector<bool> used(words.size());
    int budget = 200000;
    const auto pattern = [&](const Slot& slot) {
        std::string text;
        for (const auto& p : slot.squares)
            text += grid[p];
        return text;
    };
    // The open slot with the fewest words that fit goes first, so that a wrong guess shows soon.
    const std::function<bool()> place = [&]() {
        if (--budget < 0)
            return false;
        int best = -1;
        std::vector<std::size_t> bestWords;
        for (int i = 0; i < static_cast<int>(all.size()); ++i) {
            const std::string text = pattern(all[static_cast<std::size_t>(i)]);
            if (text.find('?') == std::string::npos)
                continue;
            std::vector<std::size_t> fitting;
            for (std::size_t w = 0; w < words.size(); ++w)
                if (!used[w] && fits(text, words[w]))
                    fitting.push_back(w);
            if (best < 0 || fitting.size() < bestWords.size()) {
                best = i;
                bestWords = std::move(fitting);
                if (bestWords.empty())
                    return false;
            }
        }
        if (best < 0)
            return true;
        const Slot& slot = all[static_cast<std::size_t>(best)];
        for (const std::size_t w : bestWords) {
            const auto saved = grid;
            for (std::size_t i = 0; i < slot.squares.size(); ++i)
                grid[slot.squares[i]] = words[w][i];
            used[w] = true;
            plan.emplace_back(words[w], best);
            if (place())
                return true;
            plan.pop_back();
            used[w] = false;
            grid = saved;
        }
        return false;
    };
    if (!place())
        plan.clear();
    return plan;
}

void CrosswordBot::drag(Vec2 from, Vec2 to) {
    drive().press(from);
    for (int step = 1; step <= 6; ++step)
        drive().move(from + (to - from) * (static_cast<float>(step) / 6));
    drive().release();
    drive().frames(3);
}

bool CrosswordBot::drop(const std::string& word, const Slot& slot) {
    const auto t = tile(word);
    if (!t)
        return false;
    drag(t->center, slot.target);
    return true;
}

bool CrosswordBot::placeWord() {
    const auto plan = solve();
    if (plan.empty())
        return false;
    const std::vector<Slot> all = slots(squares());
    // The tutorial lets only the word it teaches be picked up.
    for (const auto& [word, slot] : plan)
        if (const auto t = tile(word); t && t->reachable)
            return drop(word, all[static_cast<std::size_t>(slot)]);
    return false;
}

void CrosswordBot::reachBoard() {
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        if (const auto away = popupWayOut())
            drive().tap(away->rect.center());
        else if (const auto next = find("Continue"); next && next->reachable)
            drive().tap(next->rect.center());
        else if (const auto play = find("Play"); play && play->reachable)
            drive().tap(play->rect.center());
        if (App::Player() && playable() && !bank().empty() && !popupWayOut()) {
            // Popups that a new level brings come a moment later.
            drive().wait(1.5);
            if (!popupWayOut())
                return;
        }
    }
    fail("cannot reach the board");
}

void CrosswordBot::solveLevel() {
    const int start = playerLevel();
    for (int drops = 0; playerLevel() == start && drops < kMostDrops; ++drops) {
        if (popupWayOut()) {
            reachBoard();
            continue;
        }
        if (!placeWord()) {
            // Stuck with words in the wrong slots: everything goes back and the bot begins again.
            if (const auto reset = find("Reset"); reset && reset->reachable)
                drive().tap(reset->rect.center());
            drive().wait(1);
        }
    }
    drive().wait(1);
    if (playerLevel() != start + 1)
        fail(fmt::format("the board of level {} is not solved", start));
}

void CrosswordBot::playStep(Random& dice) {
    reachBoard();
    if (dice.below(4) == 0) {
        if (const auto hint = find("HintButton"); hint && hint->button)
            drive().tap(hint->rect.center());
    } else if (!placeWord()) {
        drive().wait(1);
    }
}

GameBot::Ledger CrosswordBot::ledger() {
    // Every hint, paid or free, leaves one marked letter, which is saved with the coins it cost.
    const ChainletController* controller = ChainletController::Instance();
    std::int64_t hinted = 0;
    if (controller && controller->XwordGrid && playable())
        for (const Chainlet::Cell& cell : controller->XwordGrid->board.Cells())
            hinted += cell.isHinted;
    const Decimal before = App::Player()->credits() + GameEcon::HintCost() * Decimal(hinted);
    return {playerLevel(), before.toInt64(), 0, 0};
}

bool CrosswordBot::isPuzzle(const Node& node) const {
    return node.name == "Cells" || node.name == "Answers";
}
