/*
 * Builds a crossword at random by crossing one word at a time with letters already laid. A
 * generator run shuffles the list and feeds it to AddWord, which gathers the fitting spots through
 * the open crosspoints and picks one; PlaceWord then writes the letters and updates the window,
 * the availability map and the crosspoints that the next attempt reads. These share scratch-board
 * coordinates until Trim shifts the placements, so Trim comes last. A word that fails goes back in
 * the queue, since a later word may open a place for it.
 */
#include "games/crossword/generator/Crossword.h"

#include "engine/base/Random.h"

#include <algorithm>

namespace CrosswordCreator {

// With maxWidth 10 the scratch board has 27 columns and starts at column 13, so columns 4 to 22
// are valid at first and a look at a neighbour stays inside the array. The sizes must stay
// declared before the two vectors, whose lengths are computed from them.
Crossword::Crossword(int maxWidth, int maxHeight)
    : wMax(maxWidth), hMax(maxHeight), wDataMax(2 * maxWidth + 7), hDataMax(2 * maxHeight + 7),
      board(static_cast<std::size_t>(wDataMax * hDataMax), EMPTY),
      isAvail(static_cast<std::size_t>(wDataMax * hDataMax), 1) {
    Reset();
}

void Crossword::Reset() {
    xOffset = wDataMax / 2;
    yOffset = hDataMax / 2;
    xWindow = yWindow = 1;
    std::ranges::fill(board, EMPTY);
    std::ranges::fill(isAvail, 1);
    WordTuples.clear();
    crosspoints.clear();
}

// A cell passes if it is available and the window, stretched to hold this cell alone, keeps within
// wMax by hMax. With wMax 10 and letters in columns 13 to 17, columns 8 to 22 pass.
bool Crossword::IsValidPosition(int x, int y) const {
    if (x < 0 || y < 0 || x >= wDataMax || y >= hDataMax)
        return false;
    return xOffset + xWindow - wMax <= x && x < xOffset + wMax && yOffset + yWindow - hMax <= y && y < yOffset + hMax &&
           avail(x, y);
}

void Crossword::ExtendWindow(int x, int y) {
    // Moving the left edge widens the window by the same amount, so the right edge stays where it
    // was.
    if (x < xOffset) {
        xWindow += xOffset - x;
        xOffset = x;
    }
    if (y < yOffset) {
        yWindow += yOffset - y;
        yOffset = y;
    }
    if (x >= xOffset + xWindow)
        xWindow = x - xOffset + 1;
    if (y >= yOffset + yWindow)
        yWindow = y - yOffset + 1;
}

const Crossword::Crosspoint* Crossword::CrosspointAt(int x, int y) const {
    const auto found = std::ranges::find_if(crosspoints, [&](const Crosspoint& p) { return p.x == x && p.y == y; });
    return found == crosspoints.end() ? nullptr : &*found;
}

void Crossword::MarkUnavailable(int x, int y) {
    if (x < 0 || y < 0 || x >= wDataMax || y >= hDataMax)
        return;
    isAvail[static_cast<std::size_t>(x * hDataMax + y)] = 0;
    // Closing the cell also drops its crosspoint, so crosspoints lie only on available cells.
    const auto found = std::ranges::find_if(crosspoints, [&](const Crosspoint& p) { return p.x == x && p.y == y; });
    if (found != crosspoints.end())
        crosspoints.erase(found);
}

// True when two letters meet at a right angle around the cell: a letter here would touch both.
// Letters on opposite sides alone do not count.
bool Crossword::IsLettercorner(int x, int y) const {
    const auto letter = [&](int cx, int cy) {
        return cx >= 0 && cy >= 0 && cx < wDataMax && cy < hDataMax && cell(cx, cy) != EMPTY;
    };
    const bool u = letter(x, y - 1), r = letter(x + 1, y), d = letter(x, y + 1), l = letter(x - 1, y);
    return (u && r) || (r && d) || (d && l) || (l && u);
}

// With both neighbours along dir blocked, no longer word can pass through the cell that way. Off
// the board counts as blocked.
bool Crossword::IsSandwiched(int x, int y, int dir) const {
    const auto blocked = [&](int cx, int cy) {
        return cx < 0 || cy < 0 || cx >= wDataMax || cy >= hDataMax || !avail(cx, cy);
    };
    return blocked(x - HORIZGAIN[dir], y - VERTGAIN[dir]) && blocked(x + HORIZGAIN[dir], y + VERTGAIN[dir]);
}

bool Crossword::CanPlaceWord(const std::string& word, int x, int y, int dir, int letterIndex) const {
    const int n = static_cast<int>(word.size());
    const int sx = x - letterIndex * HORIZGAIN[dir], sy = y - letterIndex * VERTGAIN[dir];
    for (int i = 0; i < n; ++i) {
        const int cx = sx + i * HORIZGAIN[dir], cy = sy + i * VERTGAIN[dir];
        if (!IsValidPosition(cx, cy))
            return false;
        const char held = cell(cx, cy);
        if (held != EMPTY && held != word[static_cast<std::size_t>(i)])
            return false;
        // A new letter must have no letter beside it, or two words would touch side by side. A
        // letter already held skips this, as the word being crossed supplies those neighbours.
        if (held == EMPTY) {
            if (cell(cx - VERTGAIN[dir], cy - HORIZGAIN[dir]) != EMPTY ||
                cell(cx + VERTGAIN[dir], cy + HORIZGAIN[dir]) != EMPTY)
                return false;
        }
    }
    const int bx = sx - HORIZGAIN[dir], by = sy - VERTGAIN[dir];
    if (bx < 0 || by < 0 || cell(bx, by) != EMPTY)
        return false;
    const int ax = sx + n * HORIZGAIN[dir], ay = sy + n * VERTGAIN[dir];
    return IsValidPosition(ax, ay) && cell(ax, ay) == EMPTY;
}

void Crossword::PlaceWord(const WordTuple& t) {
    const int n = static_cast<int>(t.word.size());
    // Collected before this word's own letters become crosspoints, which would make them look like
    // crossings too.
    std::vector<std::pair<int, int>> crossings;
    for (int i = 0; i < n; ++i) {
        const int cx = t.x + i * HORIZGAIN[t.dir], cy = t.y + i * VERTGAIN[t.dir];
        cell(cx, cy) = t.word[static_cast<std::size_t>(i)];
        if (CrosspointAt(cx, cy))
            crossings.emplace_back(cx, cy);
    }
    ExtendWindow(t.x, t.y);
    ExtendWindow(t.x + (n - 1) * HORIZGAIN[t.dir], t.y + (n - 1) * VERTGAIN[t.dir]);
    MarkUnavailable(t.x - HORIZGAIN[t.dir], t.y - VERTGAIN[t.dir]);
    MarkUnavailable(t.x + n * HORIZGAIN[t.dir], t.y + n * VERTGAIN[t.dir]);
    for (const auto& [x, y] : crossings) {
        // Corners go first because the sandwich tests read their availability. If BAR goes down
        // through the A of CAT, all four diagonals close, then B, T, R and C are sandwiched and
        // close too, leaving no crosspoint.
        MarkUnavailable(x, y);
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
            if (IsLettercorner(x + dx, y + dy))
                MarkUnavailable(x + dx, y + dy);
        if (IsSandwiched(x, y - 1, 0))
            MarkUnavailable(x, y - 1);
        if (IsSandwiched(x + 1, y, 1))
            MarkUnavailable(x + 1, y);
        if (IsSandwiched(x, y + 1, 0))
            MarkUnavailable(x, y + 1);
        if (IsSandwiched(x - 1, y, 1))
            MarkUnavailable(x - 1, y);
    }
    for (int i = 0; i < n; ++i) {
        const int cx = t.x + i * HORIZGAIN[t.dir], cy = t.y + i * VERTGAIN[t.dir];
        if (avail(cx, cy) && !CrosspointAt(cx, cy))
            crosspoints.push_back({cx, cy, t.word[static_cast<std::size_t>(i)], 1 - t.dir});
    }
    WordTuples[t.word] = t;
}

bool Crossword::AddWord(const std::string& word, engine::Random& random) {
    if (word.empty() || WordTuples.contains(word))
        return false;
    if (WordTuples.empty()) {
        PlaceWord({word, xOffset, yOffset, random.range(0, 2)});
        return true;
    }
    // A spot enters once for each matching letter pair, with the start stepped back from the
    // crossing: BAR down through an A at (14, 13) has i = 1 and starts at (14, 12).
    std::vector<WordTuple> candidates;
    for (const Crosspoint& cp : crosspoints)
        for (int i = 0; i < static_cast<int>(word.size()); ++i)
            if (word[static_cast<std::size_t>(i)] == cp.l && CanPlaceWord(word, cp.x, cp.y, cp.dir, i))
                candidates.push_back({word, cp.x - i * HORIZGAIN[cp.dir], cp.y - i * VERTGAIN[cp.dir], cp.dir});
    if (candidates.empty())
        return false;
    PlaceWord(candidates[static_cast<std::size_t>(random.below(static_cast<int>(candidates.size())))]);
    return true;
}

void Crossword::Trim() {
    // Run this once per layout, as a second call would subtract the offsets again.
    for (auto& [word, t] : WordTuples) {
        t.x -= xOffset;
        t.y -= yOffset;
    }
    if (xWindow < yWindow) {
        std::swap(xWindow, yWindow);
        // Only the placements are transposed, not the cells: a word at (1, 3) running down becomes
        // (3, 1) running across.
        for (auto& [word, t] : WordTuples) {
            std::swap(t.x, t.y);
            t.dir = 1 - t.dir;
        }
    }
}

std::string Crossword::ToString() const {
    std::string text;
    for (int y = yOffset; y < yOffset + yWindow; ++y) {
        if (y != yOffset)
            text += '\n';
        for (int x = xOffset; x < xOffset + xWindow; ++x)
            text += cell(x, y);
    }
    return text;
}

int Crossword::CountFreeSpaces() const {
    int free = 0;
    for (int y = yOffset; y < yOffset + yWindow; ++y)
        for (int x = xOffset; x < xOffset + xWindow; ++x)
            free += cell(x, y) == EMPTY;
    return free;
}

void CrosswordGenerator::Generate(std::vector<std::string>& words, int maxWidth, int maxHeight,
                                  engine::Random& random) {
    if (board)
        *board = Crossword(maxWidth, maxHeight);
    else
        board.emplace(maxWidth, maxHeight);
    random.shuffle(words);
    order.assign(words.begin(), words.end());
    GenCrossword(random);
}

void CrosswordGenerator::GenCrossword(engine::Random& random) {
    droppedWords.clear();
    board->Reset();
    // Counts failures since the last success, which resets it because new letters may open new
    // crossings. With two words left that do not fit, both fail once, then the first fails again
    // and is dropped, which ends the run. Words still queued when the crosspoints run out stay in
    // order.
    int failures = 0;
    while (board->HasAvailableCrosspoints() && !order.empty() && droppedWords.empty()) {
        std::string word = std::move(order.front());
        order.pop_front();
        if (board->AddWord(word, random)) {
            failures = 0;
        } else if (failures <= static_cast<int>(order.size())) {
            order.push_back(std::move(word));
            ++failures;
        } else {
            droppedWords.push_back(std::move(word));
        }
    }
    board->Trim();
}

} // namespace CrosswordCreator
