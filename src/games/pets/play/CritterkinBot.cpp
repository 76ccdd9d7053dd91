/*
 * Plays the pets game by reading the items drawn on screen and tapping them, and asks the board's
 * controller only for what the screen can't tell: whether it is at rest, what is picked and how
 * many words were submitted. Both ways of playing first make sure of a settled board, then let
 * spellWord pick the tiles of a listed word. Submit is tapped apart from that, once it shows. When
 * picks are left over or no word is drawn, solveLevel leaves for the main screen and comes back to
 * a new board.
 */
#include "games/pets/play/CritterkinBot.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"
#include "games/common/BurrowlyWordList.h"
#include "games/pets/play/Board.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>

using namespace engine;
using Critterkin::CTKGameUIController;

namespace {

constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;
constexpr std::string_view kColumns = "/Bed/Columns/";

/// A board that is built and takes picks.
bool boardReady() {
    // Columns alone are not enough: while tiles fall, their places on screen change between the
    // look and the tap.
    const CTKGameUIController* board = CTKGameUIController::Instance();
    return board && !board->currentRows.empty() && board->settled();
}

// The path depends on the names "Bed", "Columns" and "Letter" given in Screens.cpp; renaming a
// node there leaves the bot without letters. Picked letters on the word shelf lie outside the bed,
// so they are not taken for tiles still to pick.
bool isLetterTile(const Driver::Item& item) {
    return item.button && item.path.find(kColumns) != std::string::npos && item.path.ends_with("/Letter") &&
           Critterkin::letterShown(item.text) != 0;
}

/// A tile's letter's place among the word lists' counts; -1 for no letter.
int countOf(char letter) {
    return BurrowlyWordList::letterIndex(Critterkin::capital(letter));
}

} // namespace

void CritterkinBot::tap(const Item& item) {
    drive().tap(item.rect.center());
    drive().frames(2);
}

void CritterkinBot::reachBoard() {
    // The frames run in the loop's increment, so the continue after leaving a popup waits as well.
    // The whole budget is 400 steps of 6 frames, 2400 frames besides those of the taps.
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        if (const auto away = popupWayOut()) {
            tap(*away);
            continue;
        }
        const bool onBoard = std::ranges::any_of(see(), [](const Item& item) { return isLetterTile(item); });
        if (onBoard && boardReady()) {
            return;
        }
        if (const auto play = find("Play", true))
            tap(*play);
    }
    fail("cannot reach the pets' board");
}

// Only taps the letters and leaves Submit to the caller. A false from leftover picks or a
// fruitless draw comes before the first tap.
bool CritterkinBot::spellWord(Random* dice) {
    CTKGameUIController* board = CTKGameUIController::Instance();
    BurrowlyWordList* words = BurrowlyWordList::Instance();
    if (!board || !words)
        fail("there is no pets' board");
    // Picks left by someone else: a fresh board starts the word over.
    if (!board->currentSelectedTiles.empty())
        return false;
    // The counts and the list are filled from the same reachable tiles, so a word that fits the
    // counts finds a tile for each of its letters.
    std::vector<Item> letters;
    BurrowlyWordList::LetterCounts counts{};
    for (Item& item : see())
        if (isLetterTile(item) && item.reachable) {
            ++counts[static_cast<std::size_t>(countOf(Critterkin::letterShown(item.text)))];
            letters.push_back(std::move(item));
        }
    // The longest listed word that the letters make, or with a die a random short one: drawn from the lists, so
    // that play goes as a player's would rather than always through the first word that fits.
    const int longest =
        std::min<int>(CTKGameUIController::kMostPicks, BurrowlyWordList::kShortest + words->listCount() - 1);
    std::string chosen;
    for (int length = dice ? 3 + dice->below(2) : longest; length >= 3 && chosen.empty(); --length)
        for (int tries = 0; tries < 400 && chosen.empty(); ++tries) {
            // Up to 400 words are drawn for a length before the next shorter one is tried, so an
            // empty result does not prove that the board holds no word.
            std::string word = Critterkin::tileLetters(words->GetRandomWord(length));
            BurrowlyWordList::LetterCounts need{};
            bool fits = !word.empty();
            for (const char c : word) {
                const int at = countOf(c);
                // The need is raised before it is compared: with one O on the board, the second O
                // of "food" makes 2 against 1 and the word is dropped. The test for -1 comes first
                // and keeps it from being used as an index.
                if (at < 0 || ++need[static_cast<std::size_t>(at)] > counts[static_cast<std::size_t>(at)])
                    fits = false;
            }
            if (fits)
                chosen = word;
        }
    if (chosen.empty())
        return false;
    for (const char c : chosen) {
        const auto at =
            std::ranges::find_if(letters, [c](const Item& item) { return Critterkin::letterShown(item.text) == c; });
        if (at == letters.end())
            return false;
        tap(*at);
        // A used tile leaves the list, so a double letter taps two tiles instead of picking and
        // dropping the same one.
        letters.erase(at);
    }
    return true;
}

// Goes home through the pause popup; reachBoard then taps Play, whose handler starts a new board
// and so drops the old picks.
void CritterkinBot::freshBoard() {
    if (const auto pause = find("Pause", true))
        tap(*pause);
    drive().wait(0.5);
    if (const auto home = find("Home", true))
        tap(*home);
    drive().wait(0.8);
    reachBoard();
}

// A column with C, A and a pet from the bottom up reads "CA* ", with a space closing each column.
std::string CritterkinBot::board() const {
    const CTKGameUIController* game = CTKGameUIController::Instance();
    std::string letters;
    if (game)
        for (const Ref<Critterkin::CTKGameRow>& row : game->currentRows) {
            if (!row)
                continue;
            for (const Ref<Critterkin::CTKGameTile>& tile : row->myTiles)
                if (tile)
                    letters += tile->isPet() ? '*' : tile->getCharacter();
            letters += ' ';
        }
    return letters;
}

void CritterkinBot::solveLevel() {
    // Taken once before the tries, so a word counted late, after its own wait ran out, still ends
    // the loop on a later pass.
    const int before = progress();
    for (int step = 0; step < 20; ++step) {
        if (!boardReady())
            reachBoard();
        // The game has no end: a board always holds a word, and one that did not would be a stall.
        if (!spellWord(nullptr)) {
            // Failing needs the controller's own HasAMove to say no on a settled board without
            // picks, since spellWord draws at random and can miss a word.
            const CTKGameUIController* game = CTKGameUIController::Instance();
            if (game && game->settled() && game->currentSelectedTiles.empty() && !game->HasAMove())
                fail("the pets' board holds no word: " + board());
            // The draw missed a word that is there, or random play left picks: a fresh board starts over.
            freshBoard();
            continue;
        }
        const auto submit = find("Submit", true);
        if (!submit) {
            drive().frames(kFramesPerStep);
            continue;
        }
        tap(*submit);
        // Waits for the count to rise and also for the board to settle, as pets and refills move
        // on after the word is counted; at most 200 rounds of 6 frames.
        for (int wait = 0; wait < 200 && (progress() == before || !boardReady()); ++wait)
            drive().frames(kFramesPerStep);
        if (progress() > before)
            return;
    }
    fail("cannot submit a word on the pets' board");
}

void CritterkinBot::playStep(Random& dice) {
    if (!boardReady())
        return reachBoard();
    // When the die leaves Submit alone, spellWord finds the picks in place and does nothing, so
    // the word stays for a later step.
    if (const auto submit = find("Submit", true); submit && dice.below(2) == 0)
        return tap(*submit);
    spellWord(&dice);
}

GameBot::Ledger CritterkinBot::ledger() {
    const Player* player = App::Player();
    if (!player)
        fail("there is no player");
    return {.level = player->level(), .coinsBeforeHints = player->credits().toInt64()};
}

bool CritterkinBot::isPuzzle(const Node& node) const {
    return node.name == "Bed";
}

int CritterkinBot::progress() const {
    const CTKGameUIController* board = CTKGameUIController::Instance();
    return GameBot::progress() + (board ? board->wordsSubmitted : 0);
}
