/*
 * Reveals several hidden letters at one press, spread over the words still open. OnMegaHintPressed
 * checks the board and the balance, takes the price, records the use and starts the routine
 * CoolMegaHint. That routine lets megaHintWords choose the words, reveals a random hidden box for
 * each pick, and then has CellAnimation fly the letters in one after another. canHint, mirrored on
 * the board, is down from the press until the last flight ends. A free hint runs as the tutorial,
 * with lit boxes and pauses.
 */
#include "games/letterwheel/hints/WGMegaHintController.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/scene/Camera.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"
#include "shell/Notices.h"
#include "shell/frame/LevelRoad.h"
#include "ui/look/Look.h"
#include "ui/screens/ScreenFader.h"

using namespace engine;

namespace {

constexpr float kTutorialPause = 0.6f;
constexpr float kFlightReach = 5;
constexpr float kShakeRadius = 0.05f;
/// Above the darkness that the tutorial's hint spreads.
constexpr int kLitBoxOrder = look::order::kOverlay + 20;

// Holds Refs, not plain pointers, as the routine keeps boxes across frames and tests them again
// before use.
std::vector<Ref<Cell>> hiddenCells(const LineWord& line) {
    std::vector<Ref<Cell>> hidden;
    for (const Ref<Cell>& cell : line.cells)
        if (cell && !cell->isShown)
            hidden.push_back(cell);
    return hidden;
}

Vec2 randomInCircle(Random& random, float radius) {
    const float angle = random.range(0.0f, 6.2831853f);
    // The square root spreads the points evenly over the disc. A draw of 0.25 gives half the
    // radius, and the disc within half the radius is a quarter of the area; without the root the
    // points would crowd at the centre.
    const float distance = radius * std::sqrt(static_cast<float>(random.unit()));
    return {distance * std::cos(angle), distance * std::sin(angle)};
}

} // namespace

// Takes the number of hidden letters per word and returns word indices, one per pick, in which a
// word may recur. With {2, 1} and five picks it returns three indices, since it stops when no
// letters are left. With {3, 3, 3} and two picks it returns two different words.
std::vector<int> megaHintWords(std::vector<int> hidden, int picks, Random& random) {
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(hidden.size()); ++i)
        candidates.push_back(i);
    std::vector<int> chosen;
    while (picks > 0 && !candidates.empty()) {
        const int slot = random.below(static_cast<int>(candidates.size()));
        const int word = candidates[slot];
        // A word with nothing hidden leaves the draw without using up a pick.
        if (hidden[word] == 0) {
            candidates.erase(candidates.begin() + slot);
            continue;
        }
        --hidden[word];
        // Once there are at least as many words as picks left, a chosen word drops out, so the
        // remaining picks fall on different words. With fewer words than picks, a word stays in
        // the draw while it has letters left.
        if (hidden[word] == 0 || static_cast<int>(candidates.size()) >= picks)
            candidates.erase(candidates.begin() + slot);
        chosen.push_back(word);
        --picks;
    }
    return chosen;
}

// The checks that can refuse the hint come before the debit, so a refused press costs nothing.
// canHint stops a second press while letters are still flying.
void WGMegaHintController::OnMegaHintPressed(bool freeHint) {
    WordRegion* board = WordRegion::instance();
    MainController* controller = MainController::instance();
    if (!canHint || !board || !controller || controller->IsLevelComplete() || board->showsTutorial())
        return;
    Lines candidates;
    for (const Ref<LineWord>& line : board->getLines())
        if (line && !line->isShown && !hiddenCells(*line).empty())
            candidates.push_back(line);
    // A board with nothing left to reveal costs nothing.
    if (candidates.empty())
        return;
    const Decimal price = GameEcon::HintMEGACost();
    if (!freeHint && CurrencyController::GetBalance() < price) {
        board->ooc_coins = CurrencyController::GetBalance();
        offerCoinsForHint(TrackerPurchasePoints::Game_HMG_OOC);
        return;
    }
    // A failed debit ends the press before the use is counted or hints are locked.
    if (!freeHint && !CurrencyController::DebitBalance(price, "Mega Hint"))
        return;
    countUse(freeHint);
    // Locked before the routine starts, because the routine unlocks at its end.
    setCanHint(false);
    start(CoolMegaHint(std::move(candidates), freeHint));
}

// Needs a live MainController, which OnMegaHintPressed has tested. A free hint sets its own flag
// and stays out of the notification, the tracking and the chapter's count.
void WGMegaHintController::countUse(bool freeHint) {
    MainController& controller = *MainController::instance();
    // A mega hint that reveals letters counts twice in the level's record.
    for (int i = 0; i < 2; ++i)
        Prefs::AddToNumHint(Prefs::currentWorld(), Prefs::currentChapter(), Prefs::currentLevel(), puzzles::language());
    Prefs::SetHasUsedHintMega(true);
    controller.SetHintsUsedMega(controller.HintsUsedMega() + 1);
    PlayerProperties& properties = *App::Player()->Properties();
    if (freeHint) {
        controller.SetFreeHintsUsed(true);
    } else {
        NotificationCenter::Post("OnHintUsed", this);
        LevelRoad::track("Mega Hint");
        ++properties.HintsUsedOnCurrentChapter;
    }
    // Saved last, so that the raised chapter count is included.
    properties.Save();
}

void WGMegaHintController::setCanHint(bool can) {
    canHint = can;
    if (WordRegion* board = WordRegion::instance())
        board->canHint = can;
}

Routine WGMegaHintController::CoolMegaHint(Lines availableLines, bool tutorial) {
    std::vector<int> hidden;
    // hidden[i] must belong to availableLines[i], as the indices chosen from the one are used on
    // the other.
    for (const Ref<LineWord>& line : availableLines)
        hidden.push_back(static_cast<int>(hiddenCells(*line).size()));
    const std::vector<int> words = megaHintWords(hidden, numMegaHints, engine::random());
    std::vector<Ref<Cell>> chosen;
    std::vector<Ref<Node>> rays;
    for (const int word : words) {
        co_await endOfFrame();
        LineWord* line = availableLines[word];
        WordRegion* board = WordRegion::instance();
        // The wait lets a frame pass, in which the line or the board may have gone. The break
        // still leads to the end of the routine, where hints are unlocked.
        if (!line || !board)
            break;
        // Collected afresh for each pick, since a word chosen twice has had a box revealed in
        // between.
        std::vector<Ref<Cell>> boxes = hiddenCells(*line);
        if (boxes.empty())
            continue;
        Cell& cell = *boxes[engine::random().below(static_cast<int>(boxes.size()))];
        if (tutorial) {
            cell.node().getOrAdd<Layer>().order = kLitBoxOrder;
            Image& ray = look::picture(cell.node(), look::sized(Cell::kDesignSide, Cell::kDesignSide), Sprite::glow());
            ray.color = look::kGold;
            ray.node().scale = Vec2(2.5f);
            ray.node().setSiblingIndex(0);
            rays.emplace_back(ray.node());
        }
        // The letters are revealed here, before the first flight. Each is then hidden, so that
        // CellAnimation can bring it in.
        line->ShowHint(&cell);
        if (Node* letter = cell.getLetter())
            letter->setActive(false);
        board->MegalHint(line, &cell);
        chosen.emplace_back(cell);
    }
    if (tutorial)
        co_await seconds(kTutorialPause);
    // Awaiting each flight makes the letters arrive in turn. A box that has gone in the meantime
    // is passed over.
    for (const Ref<Cell>& cell : chosen)
        if (cell)
            co_await CellAnimation(cell);
    if (tutorial) {
        co_await seconds(kTutorialPause);
        if (ScreenOverlay* overlay = ScreenOverlay::Instance())
            overlay->ToggleDarkener(false, false, 0.4f);
        for (const Ref<Node>& ray : rays)
            if (ray)
                ray->destroy();
    }
    setCanHint(true);
}

Routine WGMegaHintController::CellAnimation(Ref<Cell> chosenCell) {
    Ref<Node> letter = chosenCell->getLetter();
    Ref<Node> box = chosenCell->node();
    if (!letter)
        co_return;
    const Vec2 startPosition = letter->worldPosition();
    const Vec2 boxPosition = box->worldPosition();
    // Only the direction of the random point is kept; the length becomes kFlightReach. A zero
    // vector cannot be normalized, so it is replaced by straight up.
    Vec2 offset = randomInCircle(engine::random(), 1);
    offset = (offset == Vec2(0, 0) ? Vec2(0, 1) : glm::normalize(offset)) * kFlightReach;
    letter->setWorldPosition(startPosition + offset);
    letter->setActive(true);
    // The flight starts where the offset alone points, near the middle of the screen.
    for (float progress = 0; progress < TimePerAnim && letter;) {
        co_await endOfFrame();
        progress += clock::delta();
        // With an offset of (0, 5) and a box at (2, 3), the letter is at (1, 4) halfway. The min
        // keeps a long last frame from carrying it past the box.
        if (letter)
            letter->setWorldPosition(glm::mix(offset, startPosition, std::min(progress / TimePerAnim, 1.0f)));
    }
    if (!letter || !box)
        co_return;
    letter->setWorldPosition(startPosition);
    const float growFactor = 0.3f;
    for (float progress = 0; progress < timePerSecondary && box;) {
        co_await endOfFrame();
        progress += clock::delta();
        if (!box)
            break;
        // Each shake starts from the saved position, not from the last one, so the box cannot
        // drift.
        box->setWorldPosition(boxPosition + randomInCircle(engine::random(), kShakeRadius));
        const float grow = growFactor > TimePerAnim / timePerSecondary
                               ? glm::mix(1.0f, 2.0f, std::min(progress / (timePerSecondary * growFactor), 1.0f))
                               : glm::mix(2.0f, 1.0f, std::min(progress / timePerSecondary, 1.0f));
        box->scale = Vec2(grow);
    }
    // Without this the box would keep its last shake, up to 0.05 off its place, and its last
    // scale.
    if (box) {
        box->rotation = 0;
        box->setWorldPosition(boxPosition);
        box->scale = Vec2(1);
    }
    if (letter)
        letter->setWorldPosition(startPosition);
}
