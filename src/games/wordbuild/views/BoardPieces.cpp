/*
 * Runs the pieces of the board: tiles that take pointer input, slots that hold a tile and pull it
 * into place, and rows that group slots and play word effects. A press selects a tile, a drag
 * selects or drops a second one, and resolveRelease turns two selected tiles into a move, applied
 * to the data before the board animates it. ReceiveLetterTile places a tile at once or starts
 * MoveTile, which keeps the row locked until OnMoveTileComplete. LockRow displays a solved or
 * extra word, and after an extra word the row is unlocked again. Selection lives in
 * BKWGameUIController and word data in BKWGameDataController; both are reached through their
 * instances.
 */
#include "games/wordbuild/views/BoardPieces.h"

#include "engine/base/Clock.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

#include <glm/geometric.hpp>

using namespace engine;

namespace Brickwise {
namespace {

/// A letter fixed in its slot on its own: baked brick under the ink.
constexpr Color kGivenFace = Color::hex(0xF4CDA5), kGivenLip = Color::hex(0xB8643A);
/// The frames of a solved row, a new extra word and a repeated one.
constexpr Color kSolvedFrame = Color::hex(0x8CCB5E), kExtraFrame = Color::hex(0x7FB2F0),
                kRepeatedFrame = Color::hex(0xA9B4C8);

BKWGameUIController* pieceBoard() {
    return BKWGameUIController::Instance();
}

void playPieceSound(const char* id) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound(id, 0);
}

// Adds the group on first use, so fades need no check. The Alpha getters do not add one and count
// a missing group as fully opaque.
Group& groupOf(Node& node) {
    return node.getOrAdd<Group>();
}

} // namespace

// The tile.

void LetterTile::Init(char myCharacter) {
    letter = myCharacter;
    if (look)
        look->letter->text = puzzles::shown(std::string(1, letter));
    node().name = std::string("LetterTile_") + letter;
    // The tile starts at half size and transparent. DoAppearanceAnimation brings both scale and
    // alpha to 1.
    node().scale = {0.5f, 0.5f};
    SetAlpha(0);
}

float LetterTile::Alpha() const {
    const Group* group = node().get<Group>();
    return group ? group->alpha : 1;
}

void LetterTile::SetAlpha(float alpha) {
    groupOf(node()).alpha = alpha;
}

// Changes only the look. The locked, isGiven and isSelected flags are set by the callers.
void LetterTile::show(Face face) {
    if (!look)
        return;
    switch (face) {
    case Face::Default: look->setSelected(false); break;
    case Face::Locked: look->setColors(kGivenFace, kGivenLip); break;
    case Face::Glow: look->setSelected(true); break;
    }
}

void LetterTile::Lock(bool setFlagOnly, bool isContainerRowLocked) {
    locked = true;
    if (setFlagOnly)
        return;
    // A tile in a locked row keeps the plain face, because the row's frame carries the message. A
    // tile fixed on its own gets the baked brick colours.
    show(isContainerRowLocked ? Face::Default : Face::Locked);
    // onExit shrinks only a hovered tile, so clearing the flag has to go with resetting the size
    // here.
    hovered = false;
    ResetTileSize();
}

void LetterTile::Unlock(bool setFlagOnly) {
    // A given tile stays locked: after an extra word's effect, the row's free tiles can be picked
    // again and its given ones cannot.
    locked = isGiven;
    if (!setFlagOnly)
        show(isGiven ? Face::Locked : Face::Default);
}

// The board owns the selection, so this only reports the tile. isSelected changes in
// DisplaySelected and DisplayUnselected.
void LetterTile::DoSelect() {
    if (!IsSelectionAllowed() || !tileSlot())
        return;
    if (BKWGameUIController* view = pieceBoard())
        view->SelectTile(*tileSlot());
    playPieceSound("PickupTile");
}

void LetterTile::DisplaySelected() {
    if (locked)
        return;
    show(Face::Glow);
    isSelected = true;
    ResizeTileAnimated(true);
}

// Unlike DisplaySelected this does not test locked, so a tile that was locked while selected still
// returns to its normal face and size.
void LetterTile::DisplayUnselected() {
    show(isGiven ? Face::Locked : Face::Default);
    isSelected = false;
    allowDeselection = false;
    ResizeTileAnimated(false);
}

void LetterTile::ResizeTileAnimated(bool isEnlarge) {
    // Any earlier resize is stopped first, otherwise two tweens would write the same scale.
    tileScaleSeq.kill();
    tileScaleSeq = tween(node()).scale(isEnlarge ? targetScale : Vec2{1, 1}, scaleSpeed).ease(Ease::Linear);
    if (!isEnlarge)
        return;
    // The dragged tile stays on top of the one it is dragged over.
    Node* parent = node().parent();
    const BKWGameUIController* view = pieceBoard();
    // With ten children the dragged tile is at index 9 and this one goes to 8, just beneath it.
    // The max keeps an only child at 0 instead of -1.
    if (parent && view && view->DraggingTile() && view->DraggedTileSlot() != tileSlot())
        node().setSiblingIndex(std::max(0, parent->childCount() - 2));
    else
        node().moveToFront();
}

void LetterTile::ResetTileSize() {
    tileScaleSeq.kill();
    node().scale = {1, 1};
}

void LetterTile::SetInteractable(bool value) {
    interactable = value;
}

void LetterTile::SetLetterColor(Color color, float seconds) {
    if (!look || !look->letter)
        return;
    if (seconds <= 0)
        look->letter->color = color;
    else
        tween(*look->letter).color(color, seconds);
}

Tween LetterTile::DoAppearanceAnimation(float delay) {
    Group& group = groupOf(node());
    return sequence(this)
        .insert(delay, tween(node()).scale(1, 0.35f).ease(Ease::OutBack))
        .insert(delay, tween(group).alpha(1, 0.35f).ease(Ease::Linear));
}

Tween LetterTile::DoExitAnimation(float delay) {
    return sequence(this).insert(delay, tween(groupOf(node())).alpha(0, 0.35f).ease(Ease::Linear));
}

LetterTile* LetterTile::RaycastGetOtherLetterTile(Vec2 world) const {
    for (Node* hit : input::raycast(world)) {
        LetterTile* tile = hit->getInParents<LetterTile>();
        if (tile && tile != this && tile->interactable)
            return tile;
        if (tile == this)
            continue;
        // Anything that is not a tile ends the search. A tile that is not interactable, such as
        // one in flight, passes all three tests and the search goes on behind it.
        if (!tile)
            return nullptr;
    }
    return nullptr;
}

// Tells a tile locked only while another flies into its row from one that is locked for good.
// Given tiles are excluded because they stay locked after the flight.
bool LetterTile::WaitsForFlight() const {
    const TileSlot* home = tileSlot();
    if (!locked || isGiven || ignoreInputEvents || !home || !home->ParentRow)
        return false;
    return std::ranges::any_of(home->ParentRow->TileSlots,
                               [](const Ref<TileSlot>& s) { return s && s->isMoving && s->Tile(); });
}

// Does the work of a press and a release without a pointer. The first tap on a lone tile selects
// it and arms deselection, and the second deselects it.
void LetterTile::Tap() {
    if (!IsSelectionAllowed())
        return;
    if (!isSelected)
        DoSelect();
    resolveRelease();
}

void LetterTile::onPress(PointerEvent& event) {
    if (ignoreInputEvents || !interactable)
        return;
    if (!isSelected && WaitsForFlight()) {
        if (BKWGameUIController* view = pieceBoard())
            view->QueueTap(*this);
        return;
    }
    if (!isSelected)
        DoSelect();
    // Keeps the grabbed point under the pointer. A tile at (100, 50) pressed at (110, 45) stores
    // (-10, 5), so dragging to (200, 45) puts the tile at (190, 50) and it does not jump to the
    // pointer.
    if (!inputTileOffsetWorldSpace)
        inputTileOffsetWorldSpace = node().worldPosition() - event.position;
}

void LetterTile::onDrag(PointerEvent& event) {
    BKWGameUIController* view = pieceBoard();
    if (!view || !isSelected || !IsSelectionAllowed() || !tileSlot())
        return;
    view->SetDragging(tileSlot());
    const Vec2 offset = inputTileOffsetWorldSpace.value_or(Vec2{0, 0});
    node().setWorldPosition(event.position + offset);
    interactable = false;
    LetterTile* other = RaycastGetOtherLetterTile(event.position + offset);
    interactable = true;
    if (!other) {
        // Over empty space the partner is dropped. The dragged tile may be either the first or the
        // second selection, so both are compared with its own slot.
        TileSlot* mine = tileSlot();
        if (TileSlot* second = view->SelectedTile2(); second && second != mine)
            view->DeselectTile(*second);
        else if (TileSlot* first = view->SelectedTile1(); first && first != mine)
            view->DeselectTile(*first);
    } else if (!other->isSelected) {
        // This only makes the other tile the second selection. The swap waits for the release, so
        // the player can still drag away.
        other->DoSelect();
    }
}

void LetterTile::onRelease(PointerEvent& /*event*/) {
    // Has to come before the drag is cleared, because resolveRelease asks DraggingTile to tell a
    // drag that ended nowhere from a simple tap.
    resolveRelease();
    inputTileOffsetWorldSpace.reset();
    if (BKWGameUIController* view = pieceBoard())
        view->SetDragging(nullptr);
}

// Two selected tiles become a move. A drag without a partner clears the selection. Otherwise the
// first release on a lone tile only sets allowDeselection, and the next one deselects it, so the
// release that ends the selecting press does not undo it.
void LetterTile::resolveRelease() {
    BKWGameUIController* view = pieceBoard();
    if (view && isSelected && IsSelectionAllowed()) {
        if (view->CanResolveTiles()) {
            if (const auto move = view->GetTileMoveDataFromSelection()) {
                // The data changes before the animation starts, since IsSolved and ComposedWord
                // read the data and not the tiles on screen.
                if (BKWGameDataController* data = BKWGameDataController::Instance())
                    data->ApplyTileMoveData(*move);
                view->selectedTileCount = 0;
                view->AnimateSwapTiles(*move);
            }
            allowDeselection = false;
        } else if (view->DraggingTile()) {
            allowDeselection = true;
            view->DeselectAllTiles();
        } else if (allowDeselection) {
            view->DeselectAllTiles();
        } else {
            allowDeselection = true;
        }
    }
}

void LetterTile::onEnter(PointerEvent& /*event*/) {
    // Hover is ignored during a drag, where resizing would also reorder the tiles. The hovered
    // flag keeps a repeated enter from restarting the growth.
    const BKWGameUIController* view = pieceBoard();
    if ((view && view->DraggingTile()) || !IsSelectionAllowed())
        return;
    if (!hovered)
        ResizeTileAnimated(true);
    hovered = true;
}

void LetterTile::onExit(PointerEvent& /*event*/) {
    const BKWGameUIController* view = pieceBoard();
    if (view && view->DraggingTile())
        return;
    if (hovered && !isSelected)
        ResizeTileAnimated(false);
    hovered = false;
}

// The slot.

void TileSlot::Init(int id, WordRow& parentRow) {
    uid = id;
    ParentRow = parentRow;
}

// Writes the flag to both the tile and the board's data. It leaves locked alone, so callers that
// want the tile fixed also call Lock.
void TileSlot::SetGivenTile(bool givenStatus) {
    LetterTile* tile = Tile();
    if (!tile)
        return;
    tile->isGiven = givenStatus;
    if (BKWGameDataController* data = BKWGameDataController::Instance(); data && ParentRow)
        data->UpdateWordLetterData(ParentRow->uid, uid, tile->Letter(), givenStatus);
}

void TileSlot::ReceiveLetterTile(LetterTile& incomingTile, bool skipAnimation, Received onReceived) {
    // A flight still under way is finished first, so that its callback runs before the new one
    // replaces it and the row's locks are restored.
    if (isMoving)
        OnMoveTileComplete();
    letterTile = incomingTile;
    incomingTile.SetTile(this);
    if (letterName)
        letterName->text = puzzles::shown(std::string(1, incomingTile.Letter()));
    // The immediate path locks nothing and calls onReceived before returning, so the caller must
    // be ready for it at once.
    if (skipAnimation) {
        incomingTile.node().setWorldPosition(node().worldPosition());
        if (onReceived && ParentRow)
            onReceived(*ParentRow, *this);
        return;
    }
    incomingTile.SetInteractable(false);
    // Nothing in a row can be picked while a tile flies into it.
    if (ParentRow)
        for (const Ref<TileSlot>& slot : ParentRow->TileSlots)
            if (slot && slot->Tile())
                slot->Tile()->locked = true;
    onMoveLetterTileCompleted = std::move(onReceived);
    // Must be set before the routine starts. A tile already in place ends MoveTile without any
    // wait, and OnMoveTileComplete does nothing unless isMoving is true.
    isMoving = true;
    moving = start(MoveTile());
}

Routine TileSlot::MoveTile() {
    float progress = 0;
    for (;;) {
        LetterTile* tile = Tile();
        if (!tile)
            break;
        // Both positions are read anew on each pass, so the tile still arrives if the slot moves
        // during the flight.
        const Vec2 from = tile->node().worldPosition(), to = node().worldPosition();
        const Vec2 gap = to - from;
        if (glm::dot(gap, gap) < 1e-10f)
            break;
        co_await fixedStep();
        // The tile is fetched again because it may have gone during the wait.
        if (!(tile = Tile()))
            break;
        progress += kFixedStepSeconds * SPEED;
        // The growing fraction applies to the gap that is left, not to the whole path, so the
        // flight is not linear. If each step added 0.1, the remaining gap would be 0.9, then 0.72,
        // then 0.504 of the start. At 1 the tile lands exactly on the slot.
        const float t = std::min(progress, 1.0f);
        const Vec2 now = tile->node().worldPosition(), target = node().worldPosition();
        tile->node().setWorldPosition(now + (target - now) * t);
    }
    OnMoveTileComplete();
}

void TileSlot::OnMoveTileComplete() {
    // MoveTile and ReceiveLetterTile can both end a flight, and this lets only the first of them
    // take effect.
    if (!isMoving)
        return;
    isMoving = false;
    if (LetterTile* tile = Tile())
        tile->SetInteractable(true);
    // Undoes the lock from ReceiveLetterTile by falling back to isGiven, so given tiles in the row
    // remain locked.
    if (ParentRow)
        for (const Ref<TileSlot>& slot : ParentRow->TileSlots)
            if (slot && slot->Tile())
                slot->Tile()->locked = slot->Tile()->isGiven;
    Received done = std::move(onMoveLetterTileCompleted);
    onMoveLetterTileCompleted = {};
    if (done && ParentRow)
        done(*ParentRow, *this);
    // When ReceiveLetterTile cuts a flight short, the old routine is still waiting for its next
    // step. Left running, it would move whatever tile the slot holds by then.
    if (moving.running())
        moving.stop();
}

// The row.

void WordRow::Init(int wordRowIndex, std::string goalWord, std::vector<Ref<TileSlot>> wordSlots) {
    uid = wordRowIndex;
    desiredWord = std::move(goalWord);
    TileSlots = std::move(wordSlots);
    groupOf(node()).alpha = 0;
}

float WordRow::Alpha() const {
    const Group* group = node().get<Group>();
    return group ? group->alpha : 1;
}

// The row keeps no solved flag of its own and asks the data by uid. Without data it counts as
// unsolved, and ComposedWord is then empty.
bool WordRow::IsSolved() const {
    BKWGameDataController* data = BKWGameDataController::Instance();
    const WordRowData* row = data ? data->GetWordRowData(uid) : nullptr;
    return row && row->isSolved;
}

std::string WordRow::ComposedWord() const {
    BKWGameDataController* data = BKWGameDataController::Instance();
    const WordRowData* row = data ? data->GetWordRowData(uid) : nullptr;
    return row ? row->GetCurrentWord() : std::string{};
}

void WordRow::AddLetterToPosition(LetterTile& letter, int location, bool isGiven) {
    // A position outside the row is ignored, and the letter is then neither placed nor locked.
    if (location < 0 || location >= static_cast<int>(TileSlots.size()) || !TileSlots[location])
        return;
    TileSlot& slot = *TileSlots[location];
    slot.ReceiveLetterTile(letter, true, {});
    if (isGiven) {
        slot.SetGivenTile(true);
        letter.Lock(false, false);
    }
}

// Moving a slot does not carry its tile along, so tiles are put back by world position. One in
// flight is skipped because MoveTile is already bringing it to the slot.
void WordRow::RefreshTilesPosition() {
    for (const Ref<TileSlot>& slot : TileSlots)
        if (slot && slot->Tile() && !slot->isMoving)
            slot->Tile()->node().setWorldPosition(slot->node().worldPosition());
}

Routine WordRow::RepositionTileForceRebuild() {
    // Waits so that slot positions changed during this frame are the ones used.
    co_await endOfFrame();
    RefreshTilesPosition();
}

void WordRow::LockRow(bool isExtraWord, bool isExtraWordRepeated, std::function<void()> onAnimationComplete) {
    for (const Ref<TileSlot>& slot : TileSlots) {
        if (!slot || !slot->Tile())
            continue;
        slot->Tile()->Lock(false, true);
        // The letters of a solved word become given, so a later Unlock keeps them fixed. An extra
        // word leaves isGiven as it was, which lets UnlockRow free its tiles.
        if (!isExtraWord)
            slot->SetGivenTile(true);
    }
    if (rowEffectSeq.running()) {
        // An interrupted flash still unlocks its row.
        rowEffectSeq.kill();
        if (auto done = std::exchange(rowEffectDone, {}))
            done();
    }
    rowEffectSeq = sequence(this);
    if (isExtraWord) {
        ShowRowSpriteEffect(isExtraWordRepeated ? Frame::Repeated : Frame::Extra, false, !isExtraWordRepeated, {});
        rowEffectSeq.insert(0, ShowWordIdentifiedAnimation(extraWordIdentifiedLetterColor, defaultLetterColor));
        // The empty call only stretches the sequence, so that completion waits for the effects.
        // The letter colours end at 1.6 + 0.65 = 2.25 seconds, and the widening second frame,
        // which a repeated word does not get, takes 2.5.
        rowEffectSeq.insertCall(isExtraWordRepeated ? 2.25f : 2.5f, [] {});
        rowEffectDone = [this, then = std::move(onAnimationComplete)] {
            UnlockRow(false);
            if (then)
                then();
        };
    } else {
        ShowRowSpriteEffect(Frame::Solved, false, true, {});
        rowEffectSeq.insert(0, ShowWordIdentifiedAnimation(wordIdentifiedLetterColor, std::nullopt));
        rowEffectSeq.insertCall(2.5f, [] {});
        rowEffectDone = std::move(onAnimationComplete);
    }
    rowEffectSeq.onComplete([this] {
        // The callback is taken out of the member before it is called, so it cannot run a second
        // time from there.
        if (auto done = std::exchange(rowEffectDone, {}))
            done();
    });
}

void WordRow::UnlockRow(bool resetGivenStatuses) {
    for (const Ref<TileSlot>& slot : TileSlots) {
        if (!slot || !slot->Tile())
            continue;
        // The given flag has to be cleared before Unlock, which copies it into locked. In the
        // other order the tiles would stay fixed.
        if (resetGivenStatuses)
            slot->SetGivenTile(false);
        slot->Tile()->Unlock(false);
    }
    HideRowSpriteEffect(false);
}

std::optional<Tween> WordRow::ShowRowSpriteEffect(Frame frame, bool isImmediate, bool doAuxFrameEffect,
                                                  std::function<void()> onComplete) {
    rowFrameEffectSeq.kill();
    if (!rowImage || !rowImageAuxillary)
        return std::nullopt;
    const Color color = frame == Frame::Solved ? kSolvedFrame : frame == Frame::Extra ? kExtraFrame : kRepeatedFrame;
    // An earlier effect may have been stopped halfway, leaving this image enlarged and partly
    // visible, so it starts again from nothing.
    rowImageAuxillary->color = color.withAlpha(0);
    rowImageAuxillary->node().scale = {1, 1};
    if (isImmediate) {
        rowImage->color = color;
        if (onComplete)
            onComplete();
        return std::nullopt;
    }
    // Takes the new colour but keeps the current alpha, so a frame that is already partly visible
    // fades on from there without a blink.
    rowImage->color = color.withAlpha(rowImage->color.a);
    rowFrameEffectSeq = sequence(this).insert(0, tween(*rowImage).alpha(1, 0.6f));
    if (onComplete)
        rowFrameEffectSeq.insertCall(1.6f, std::move(onComplete));
    if (doAuxFrameEffect)
        rowFrameEffectSeq.insert(0, tween(*rowImageAuxillary).alpha(0.35f, 0.1f).ease(Ease::Linear))
            .insert(0, tween(rowImageAuxillary->node()).scale({1.35f, 1.35f}, 2.5f).ease(Ease::OutCubic))
            .insert(0.1f, tween(*rowImageAuxillary).alpha(0, 2).ease(Ease::OutCubic));
    return rowFrameEffectSeq;
}

void WordRow::HideRowSpriteEffect(bool isImmediate) {
    rowFrameEffectSeq.kill();
    if (!rowImage)
        return;
    if (isImmediate)
        rowImage->color = kWhite.withAlpha(0);
    else
        rowFrameEffectSeq = tween(*rowImage).alpha(0, 0.65f);
}

// All letters change colour together, while the punches run along the word: the fifth letter, at
// index 4, starts at 0.3 seconds. An empty slot still counts towards the delay. Without thenToCol
// the letters keep the new colour.
Tween WordRow::ShowWordIdentifiedAnimation(Color goToCol, std::optional<Color> thenToCol) {
    textEffectSeq.kill();
    textEffectSeq = sequence(this);
    for (int i = 0; i < static_cast<int>(TileSlots.size()); ++i) {
        LetterTile* tile = TileSlots[i] ? TileSlots[i]->Tile() : nullptr;
        if (!tile || !tile->look)
            continue;
        textEffectSeq.insert(static_cast<float>(i) * 0.075f,
                             tween(tile->node()).punchScale({-0.2f, -0.2f}, 0.3f, 10, 1));
        textEffectSeq.insert(0, tween(*tile->look->letter).color(goToCol, 0.1f));
        if (thenToCol)
            textEffectSeq.insert(1.6f, tween(*tile->look->letter).color(*thenToCol, 0.65f));
    }
    return textEffectSeq;
}

Tween WordRow::DoAppearanceAnimation(float delay) {
    return sequence(this).insert(delay, tween(groupOf(node())).alpha(1, 0.35f));
}

Tween WordRow::DoExitAnimation(float delay) {
    return sequence(this).insert(delay, tween(groupOf(node())).alpha(0, 0.35f));
}

// The row's effects hold this in their callbacks, so they must not outlive it.
void WordRow::onDestroy() {
    rowEffectSeq.kill();
    rowFrameEffectSeq.kill();
    textEffectSeq.kill();
}

} // namespace Brickwise
