/*
 * Plays the hidden-word game by looking at the screen, tapping one thing and letting frames pass
 * before it looks again. A play step first gets to the board, past popups, tutorial pages and
 * menus, then solves the whole level, asks for a hint, tries another word or types the answer. The
 * controller is read for its state, the answer and the letters, but input goes in as taps alone.
 * The ledger works out from the letters now given what the player had before paying for hints.
 */
#include "games/hiddenword/BurrowlyBot.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "engine/values/Text.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/PuzzleLanguage.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/views/GameViews.h"

#include <fmt/format.h>

using namespace engine;
using Burrowly::BurrowlyController;

namespace {

// Bounds both reachBoard and solveLevel, so a screen that never changes ends in a failure instead
// of an endless loop.
constexpr int kMostSteps = 400;
constexpr int kFramesPerStep = 6;

int botPlayerLevel() {
    return App::Player() ? App::Player()->level() : 0;
}

BurrowlyController* botController() {
    return BurrowlyController::Instance();
}

} // namespace

// The path is matched as well as the text, since the same letter can also show outside the
// keyboard. A key that is covered counts as missing, which is how type notices a popup.
bool BurrowlyBot::key(char letter) {
    for (const Item& item : see())
        if (item.button && item.reachable && contains(item.path, "/Keyboard/Key") &&
            item.text == puzzles::shown(std::string(1, letter))) {
            drive().tap(item.rect.center());
            drive().frames(kFramesPerStep);
            return true;
        }
    return false;
}

// The screen is read anew for each letter, and nothing is tapped after the last one. The wait at
// the end gives the game time to take the word in before the caller looks again.
void BurrowlyBot::type(const std::string& word) {
    for (char letter : word)
        if (!key(letter)) {
            // A popup that comes up over the board, as the weekend event's after a level, stops the word; the next
            // step gets past it.
            if (std::ranges::any_of(see(),
                                    [](const Item& item) { return item.path.starts_with("Run/Windows/Popups/"); }))
                return;
            fail(fmt::format("no key {} for {}", letter, word));
        }
    drive().wait(1.2);
}

// Takes the last letter of a tutorial message when a space stands right before it: "Now tap B"
// gives B, while "Well done" gives nothing. The size test comes first because the check reads the
// last character but one.
std::optional<char> BurrowlyBot::pointedLetter() const {
    for (const Item& item : see())
        if (contains(item.path, "/Tutorial/Message/") && item.reachable && item.text.size() > 1 &&
            contains(item.text, " ") && item.text[item.text.size() - 2] == ' ')
            return item.text.back();
    return std::nullopt;
}

// The game's state alone is not enough: it can be active while something covers the keys, so at
// least one key must also be reachable.
bool BurrowlyBot::boardReady() const {
    const BurrowlyController* play = botController();
    if (!play || play->gameState != BurrowlyController::GameState::Active || !play->inputWord ||
        !play->inputWord->allowInput)
        return false;
    return std::ranges::any_of(
        see(), [](const Item& item) { return item.button && item.reachable && contains(item.path, "/Keyboard/Key"); });
}

// Makes at most one tap a step, popups first because they lie over the other buttons. The loop's
// own increment lets the frames pass after each tap.
void BurrowlyBot::reachBoard() {
    for (int step = 0; step < kMostSteps; ++step, drive().frames(kFramesPerStep)) {
        if (const auto away = popupWayOut())
            drive().tap(away->rect.center());
        else if (const auto next = find("TutorialContinue", true))
            drive().tap(next->rect.center());
        else if (const auto continueButton = find("Continue", true))
            drive().tap(continueButton->rect.center());
        else if (const auto restart = find("Restart", true))
            drive().tap(restart->rect.center());
        else if (const auto play = find("Play", true))
            drive().tap(play->rect.center());
        if (boardReady()) {
            drive().wait(0.5);
            return;
        }
    }
    fail("cannot reach the board");
}

// The player's level going up is the sign of success. Letters the tutorial points at go before the
// full answer, one a step.
void BurrowlyBot::solveLevel() {
    const int startLevel = botPlayerLevel();
    for (int step = 0; step < kMostSteps && botPlayerLevel() == startLevel; ++step) {
        if (const auto away = popupWayOut()) {
            drive().tap(away->rect.center());
            drive().wait(0.5);
        } else if (const auto next = find("TutorialContinue", true)) {
            drive().tap(next->rect.center());
            drive().wait(0.5);
        } else if (const auto letter = pointedLetter()) {
            key(*letter);
            drive().wait(0.3);
        } else if (boardReady()) {
            type(botController()->RequiredWord());
        } else {
            drive().frames(kFramesPerStep);
        }
    }
    if (botPlayerLevel() != startLevel + 1)
        fail(fmt::format("the word of level {} is not found", startLevel));
}

// Roll 0 asks for a hint, 1 tries another word, and the rest type the answer. A roll of 0 on a
// level that allows no hint here also ends with the answer.
void BurrowlyBot::playStep(Random& dice) {
    reachBoard();
    BurrowlyController* play = botController();
    if (!play || play->isFTUX()) {
        solveLevel();
        return;
    }
    const int roll = dice.below(4);
    // Hints are bought on the fixed levels, whose own given letters tell the bought ones apart, and on the challenge's
    // stages, which start with none given.
    if (roll == 0 &&
        (BurrowlyController::PlayingChallenge() || play->GetLevelInfoFromLevel(play->CurrentLevel->levelIndex))) {
        if (const auto hint = find("HintButton", true))
            drive().tap(hint->rect.center());
        drive().wait(1);
        return;
    }
    // Now and then another real word of the keyboard's letters, else the answer.
    const std::string pool = play->CurrentLevel->letterPool();
    const std::string hidden = play->RequiredWord();
    // The candidate must use only letters of the pool, since type fails on a letter without a key.
    // When no try fits, the answer is typed instead.
    if (roll == 1 && BurrowlyWordList::Instance())
        for (int tries = 0; tries < 200; ++tries) {
            const std::string word = BurrowlyWordList::Instance()->GetRandomWord(static_cast<int>(hidden.size()));
            if (word != hidden &&
                std::ranges::all_of(word, [&](char c) { return pool.find(c) != std::string::npos; })) {
                type(word);
                return;
            }
        }
    type(hidden);
}

GameBot::Ledger BurrowlyBot::ledger() {
    // The letters that hints revealed are those given beyond the level's own; the free one costs nothing. A restart
    // keeps them, as the level's save does. A challenge stage's word is not one of the game's levels and starts with
    // no letter given.
    const BurrowlyController* play = botController();
    int paid = 0;
    if (play && play->CurrentLevel) {
        const Burrowly::LevelInfo* original = BurrowlyController::PlayingChallenge()
                                                  ? nullptr
                                                  : play->GetLevelInfoFromLevel(play->CurrentLevel->levelIndex);
        // One branch is a temporary, so this is a copy, which the reference keeps alive to the end
        // of the block.
        const std::string& own = original ? original->givenLetters : std::string();
        const std::string& now = play->CurrentLevel->givenLetters;
        if (original || BurrowlyController::PlayingChallenge())
            for (std::size_t i = 0; i < now.size(); ++i)
                paid += now[i] != ' ' && (i >= own.size() || own[i] == ' ');
        // On a level that is not compared this can give -1, so the count is held at zero below.
        // With three letters revealed and the free hint used, two were paid for: 60 credits left
        // at a price of 20 give 100 before.
        paid -= play->FreeHintsUsed() ? 1 : 0;
    }
    const Decimal before = App::Player()->credits() + GameEcon::HintCost() * std::max(paid, 0);
    return {botPlayerLevel(), before.toInt64(), 0, 0};
}

bool BurrowlyBot::isPuzzle(const Node& node) const {
    return node.name == "History" || node.name == "Keyboard" || node.name == "Letters";
}
