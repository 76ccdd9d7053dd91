/*
 * Lays a level's letters out on a ring and translates between slots and tiles for the rest of the
 * wheel. The indexes list holds the tile shown at each slot; a shuffle changes that list and moves
 * the tiles, while letterTexts and tileStrings keep their order. Load fills the places and the
 * order before it creates the tiles, and input opens a moment later. Pointer events go on to the
 * LineDrawer, which comes back here for hit tests, highlights and positions.
 */
#include "games/letterwheel/wheel/Pan.h"

#include "core/app/App.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/Port.h"
#include "core/text/Localization.h"
#include "core/util/Extensions.h"
#include "engine/base/Random.h"
#include "engine/draw/Label.h"
#include "engine/motion/Tween.h"
#include "engine/values/Text.h"
#include "games/common/LetterTile.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/MonoUtils.h"
#include "games/letterwheel/wheel/LineDrawer.h"
#include "games/letterwheel/wheel/TextPreview.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/messages/Messages.h"

#include <numeric>

using namespace engine;

namespace {

constexpr float kSecondsBeforeInput = 1;
constexpr int kTapsBeforeReminder = 3;
constexpr float kTiltDegrees = 10;
constexpr float kLetterFadeSeconds = 0.5f;

float between(float low, float high) {
    return engine::random().range(low, high);
}

float shuffleMoveSeconds() {
    return between(0.12f, 0.2f);
}

} // namespace

std::vector<Vec2> wheelSlots(int count, float radius, float ellipse) {
    std::vector<Vec2> slots;
    // The ellipse is applied after the rotation. Four tiles with radius 100 and ellipse 1.25 land
    // at (0, 80), (-125, 0), (0, -80) and (125, 0).
    for (int i = 0; i < count; ++i)
        slots.push_back(rotated({0, radius}, 360.0f * static_cast<float>(i) / static_cast<float>(count)) *
                        Vec2(ellipse, 1 / ellipse));
    return slots;
}

std::vector<int> wheelOrder(int world, int chapter, int level, int count) {
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // A saved order counts only if it holds each tile once: for 4 tiles 2, 0, 3, 1 is taken, while
    // an empty list or 0, 1, 1, 3 falls through to the shuffle seeded with the level.
    if (std::vector<int> saved = Prefs::GetPanWordIndexes(world, chapter, level, puzzles::language());
        std::ranges::is_permutation(saved, order))
        return saved;
    PluginExtension::Shuffle(order, level);
    return order;
}

Pan* Pan::instance() {
    return findComponent<Pan>();
}

void Pan::onStart() {
    if (MainController* controller = MainController::instance())
        controller->onLevelComplete.connect(this, [this] { OnLevelComplete(); });
}

// The order of steps matters: homeOf needs both letterLocalPositions and indexes when addTiles
// places the tiles, and GetPanWord needs indexes too. Tiles are appended to letterTexts, so this
// expects a wheel that has none yet.
void Pan::Load(const GameLevel& gameLevel) {
    // Read here rather than at the start, since in free play the level is only picked as the scene begins.
    subWorld = Prefs::currentChapter();
    level = Prefs::currentLevel();
    GameBehavior& game = *App::getBehavior();
    tileStrings = gameLevel.tiles();
    const int count = static_cast<int>(tileStrings.size());
    letterLocalPositions =
        wheelSlots(count, static_cast<float>(game.GetWordPanRadius(count)), game.GetPanElipseAdjustment());

    const bool tutorial = WGFTUXManager::IsShowing();
    indexes = tutorial ? QRDataParser::GetIndexesForTutorialLevel(game.PlayerLevel(), count, tileStrings)
                       : wheelOrder(world, subWorld, level, count);
    Prefs::SetPanWordIndexes(world, subWorld, level, indexes, puzzles::language());
    addTiles();
    GetPanWord();
    callLater(kSecondsBeforeInput, [this] { allowLetters(); });
    if (WGFTUXManager* manager = WGFTUXManager::Instance(); manager && tutorial)
        manager->ShowFTUX();
}

void Pan::addTiles() {
    const int count = static_cast<int>(tileStrings.size());
    for (int k = 0; k < count; ++k) {
        Node& tile = instantiate(MonoUtils::instance()->letterTile, centerPoint);
        tile.rotation = std::floor(between(-kTiltDegrees, kTiltDegrees));
        tile.setLocalPosition(homeOf(k));
        // The tiles are dealt during the moment in which they cannot be selected yet.
        tile.scale = Vec2(0);
        // The ninth tile would settle after 0.25 + 0.4 + 0.35 = 1 second, just as the letters open
        // for input; a larger wheel would still be dealing by then.
        tween(tile)
            .scale(GetScaleMultBasedOnCount(count), 0.35f)
            .ease(Ease::OutBack)
            .delay(0.25f + 0.05f * static_cast<float>(k));
        letterTexts.emplace_back(tile.get<LetterTile>());
        letterTexts.back()->SetLetter(toUpper(tileStrings[k]));
    }
}

// Looks indexes up backwards, from tile to slot: with 2, 0, 1 tile 0 belongs at slot 1. The tile
// must be in the list, or the place read would lie past the end.
Vec2 Pan::homeOf(int tile) const {
    return letterLocalPositions[std::ranges::find(indexes, tile) - indexes.begin()];
}

// Filling allowedPositions is what opens the wheel, as nothing can be selected while it is empty.
// The player's level is passed only until a first word is found; a level resumed after that gets
// the largest int instead.
void Pan::allowLetters() {
    const bool nothingFound = MainController::instance()->WordsCompleted() == "|";
    const int restrictingLevel = nothingFound ? App::getBehavior()->PlayerLevel() : std::numeric_limits<int>::max();
    LineDrawer::instance()->allowedPositions =
        QRDataParser::GetAllowedLetters(restrictingLevel, static_cast<int>(indexes.size()), tileStrings, indexes);
}

std::vector<Vec2> Pan::letterPositions() const {
    std::vector<Vec2> positions;
    for (Vec2 local : letterLocalPositions)
        positions.push_back(centerPoint->toWorld(local));
    return positions;
}

float Pan::GetScaleMultBasedOnCount(int count) {
    return App::getBehavior()->SetWordTileScale(count);
}

// Must follow each change of indexes, because the preview spells by slot. Tiles C, A, T in the
// order 2, 0, 1 are handed over as T, C, A, so slots 1, 2, 0 spell CAT.
void Pan::GetPanWord() {
    textPreview->tileStrings.clear();
    for (int tile : indexes)
        textPreview->tileStrings.push_back(tileStrings[tile]);
}

void Pan::HighlightLetter(int slot, bool state) {
    letterTexts.at(indexes.at(slot))->SetHighlight(state);
}

void Pan::UnhighlightAllLetters() {
    for (LetterTile* tile : letterTexts)
        tile->SetHighlight(false);
}

bool Pan::IsInRectofTile(int slot, Vec2 point) const {
    return letterTexts.at(indexes.at(slot))->CollisionRect()->contains(point);
}

int Pan::IsInRectofAnyTile(Vec2 point) const {
    for (int slot = 0; slot < std::ssize(indexes); ++slot)
        if (IsInRectofTile(slot, point))
            return slot;
    return -1;
}

void Pan::Shuffle() {
    // Besides the tutorial and a shuffle under way, fewer than two tiles are refused: they have no
    // other order, so the loop below would never end.
    if (WGFTUXManager::IsShowing() || isShuffling || indexes.size() < 2)
        return;
    isShuffling = true;
    for (const std::vector<int> before = indexes; indexes == before;)
        PluginExtension::Shuffle(indexes);
    GetPanWord();
    Prefs::SetPanWordIndexes(world, subWorld, level, indexes, puzzles::language());
    MoveLettersToCenter();
    playClick();
    playSound(WGAudioDefinition::GeneralClip::ShuffleWords);
    if (MainController* controller = MainController::instance(); !Port<PlayModePort>::get().playingChallenge())
        controller->SetShufflesUsed(controller->ShufflesUsed() + 1);
}

void Pan::MoveLettersToCenter() {
    Tween lastMove;
    for (LetterTile* tile : letterTexts) {
        const float time = shuffleMoveSeconds();
        // Finishing the running tweens first gives a tile that is still being dealt its full
        // scale.
        killTweens(&tile->node(), Finish::Yes);
        tween(tile->node()).rotation(std::floor(between(-720, 720)), time).ease(Ease::InQuad);
        lastMove = tween(tile->node()).localPosition({between(-15, 15), between(-15, 15)}, time).ease(Ease::InQuad);
    }
    // This waits for the last tile in the list, not for the slowest. Others may still be on their
    // way in, which is why MoveLettersToPositions kills their tweens before it sends them out.
    lastMove.boundTo(this).onComplete([this] { MoveLettersToPositions(); });
}

void Pan::MoveLettersToPositions() {
    Tween lastMove;
    for (int k = 0; k < std::ssize(letterTexts); ++k) {
        Node& tile = letterTexts[k]->node();
        const float time = shuffleMoveSeconds() + between(0, 0.2f);
        killTweens(&tile);
        tween(tile).rotation(between(-kTiltDegrees, kTiltDegrees), time + 0.15f);
        // Here the new order becomes visible: homeOf already answers from the shuffled indexes.
        lastMove = tween(tile).localPosition(homeOf(k), time);
    }
    lastMove.boundTo(this).onComplete([this] { isShuffling = false; });
}

void Pan::OnLevelComplete() {
    for (LetterTile* tile : letterTexts)
        tween(tile->letterText).alpha(0, kLetterFadeSeconds);
}

void Pan::SetWrongClickCounter(int count) {
    // Counts 1 and 2 are kept; 3 shows the reminder and starts again from 0.
    wrongClickCount = count < kTapsBeforeReminder ? count : 0;
    if (count >= kTapsBeforeReminder && swipeLettersMessage)
        swipeLettersMessage->ShowMessage(Localization::Localize("swipe_the_letters", "Swipe the Letters"));
}

void Pan::onPress(PointerEvent& event) {
    // The finger selects from its first move on.
    event.useDragThreshold = false;
    LineDrawer::instance()->DoPointerDown(event.position);
}

void Pan::onRelease(PointerEvent&) {
    // Reads didDrag, so the release has to come before onDragEnd resets it; otherwise a swipe
    // would count as a tap.
    SetWrongClickCounter(didDrag ? 0 : wrongClickCount + 1);
    LineDrawer::instance()->EndDrag(true);
}

void Pan::onDragBegin(PointerEvent&) {
    didDrag = true;
    LineDrawer::instance()->BeginDrag();
}

void Pan::onDrag(PointerEvent& event) {
    LineDrawer::instance()->DoDrag(event.position);
}

void Pan::onDragEnd(PointerEvent&) {
    didDrag = false;
    LineDrawer::instance()->EndDrag(true);
}
