/*
 * Builds the board from row data, tracks the tiles the player has selected, animates swaps and has
 * the affected rows judged. A selection becomes a move, AnimateSwapTiles sends the tiles flying,
 * and the last landing passes the touched rows to the data controller, whose verdict locks a row
 * or leaves it. Hints join at the swap, so they are judged in the same way. Two flags, input and
 * animation in progress, tell listeners when the board is busy; every path that raises one has to
 * lead to its release. The rows to process and the two tile counters tie these steps together.
 */
#include "games/wordbuild/views/BKWGameUIController.h"

#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/play/BKWExtraWord.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/views/BoardPieces.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/screens/UIScreenController.h"

using namespace engine;

namespace Brickwise {
namespace {

// All three are fractions of the tile side: the gap between tiles, the padding around a row and
// the space between rows. The whole board therefore scales with one number.
constexpr float kGapRatio = 0.1f, kRowPadRatio = 0.12f, kRowSpacingRatio = 0.35f;
/// Once the board has come up.
constexpr float kDealtRowsJudgedAfter = 0.8f;

BKWGameDataController* data() {
    return BKWGameDataController::Instance();
}

void playGame(const char* id) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound(id, 0);
}

void playGeneral(WGAudioDefinition::GeneralClip clip, bool oneshot = true) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip, oneshot);
}

} // namespace

void BKWGameUIController::InitMonoSingleton() {
    // Play is torn down by the screen switch and not by the code that asks for it, so each way out
    // of the game screen passes through OnScreenSwitched.
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->OnSwitchingScreens.connect(this, [this](const std::string& out, const std::string& in, bool overlay) {
            OnScreenSwitched(out, in, overlay);
        });
    if (boardContentsContainer)
        if (auto* background = boardContentsContainer->get<BackgroundInputHandler>())
            background->OnClick.connect(this, [this] { DeselectAllTiles(); });
}

void BKWGameUIController::OnScreenSwitched(const std::string& outgoing, const std::string& incoming, bool isOverlay) {
    // The exclusive screen lies over play: going from it to any screen but play leaves play too.
    const bool fromPlay =
        outgoing == UIScreenController::GameScreenId || outgoing == SingleScreenBehavior::ExclusiveScreenId;
    // An overlay leaves the board standing, since play continues beneath it. Going from the
    // exclusive screen back to the game screen keeps it too.
    if (fromPlay && incoming != outgoing && incoming != UIScreenController::GameScreenId && !isOverlay) {
        // The running sequence is stopped first, because it animates nodes that CleanLevel is
        // about to destroy.
        boardAnimationSeq.kill();
        CleanLevel();
        if (BKWGameDataController* board = data())
            board->ResetData();
    }
}

float BKWGameUIController::shownTileSide(const Node& in) const {
    if (!boardContentsContainer)
        return side;
    const Node& board = *boardContentsContainer;
    // Measures a tile's side in the other node's coordinates by converting both ends through world
    // space. Subtracting the two points cancels the position and leaves only the scaling and
    // rotation, and the length drops the rotation.
    return glm::length(in.toLocal(board.toWorld({side, 0})) - in.toLocal(board.toWorld({0, 0})));
}

void BKWGameUIController::onRectResized() {
    for (const Ref<WordRow>& row : myRows)
        if (row)
            start(row->RepositionTileForceRebuild());
}

void BKWGameUIController::SetGameInputState(bool value) {
    // Listeners hear only real changes, so callers may set the same value repeatedly. The field is
    // updated before the signal, so a listener reading it sees the new value.
    if (value != inputInProgress) {
        inputInProgress = value;
        OnGameInputStateChanged.emit(value);
    }
}

void BKWGameUIController::SetAnimationPlaybackState(bool value) {
    if (value != animationInProgress) {
        animationInProgress = value;
        OnAnimationStateChanged.emit(value);
    }
}

// Passing false keeps the selected slots but still forgets the landings being counted and ends the
// input state.
void BKWGameUIController::ResetGameInputState(bool clearSelected) {
    resolvedTileCount = selectedTileCount = 0;
    if (clearSelected)
        selected1 = selected2 = nullptr;
    SetGameInputState(false);
}

// Everything left over from the last board is dropped first, even when building is delayed. Old
// counters or rows to process would otherwise mix with the new board's moves.
void BKWGameUIController::DisplayLevel(const std::vector<WordRowData>& rows, bool delayed) {
    resolvedTileCount = selectedTileCount = 0;
    selected1 = selected2 = dragged = nullptr;
    queuedTaps.clear();
    SetGameInputState(false);
    SetAnimationPlaybackState(false);
    wordRowsToProcess.clear();
    if (!delayed)
        return GenerateBoardObjects(rows);
    // The rows are passed as a parameter by value, so the coroutine owns a copy that outlives this
    // call. A capture would not do, as the lambda object is gone by the time the routine resumes.
    start([](BKWGameUIController* self, std::vector<WordRowData> copy) -> Routine {
        co_await endOfFrame();
        self->GenerateBoardObjects(copy);
    }(this, rows));
}

WordRow& BKWGameUIController::GenerateWordRow(int rowIndex, const std::string& desiredWord, float y) {
    Node& container = *boardContentsContainer;
    const int letters = static_cast<int>(desiredWord.size());
    const float gap = side * kGapRatio, pad = side * kRowPadRatio;
    // There is one gap fewer than there are letters. Three letters at side 100 make 3 * 100 + 2 *
    // 10 = 320, and the row node adds 12 of padding on each side for 344 by 124.
    const float width = static_cast<float>(letters) * side + static_cast<float>(letters - 1) * gap;
    Node& rowNode =
        look::box(container, "Row_" + std::to_string(rowIndex), look::at(0, y, {width + 2 * pad, side + 2 * pad}));
    WordRow& row = rowNode.add<WordRow>();
    // The frame of a found word, and a copy of it that swells and fades.
    row.rowImageAuxillary = look::plate(rowNode, look::at(0, 0, rowNode.size()), kWhite.withAlpha(0), side * 0.3f);
    row.rowImage = look::plate(rowNode, look::at(0, 0, rowNode.size()), kWhite.withAlpha(0), side * 0.3f);
    look::plate(rowNode, look::at(0, 0, {width + pad, side + pad}), look::theme().shade(0.35f), side * 0.26f);
    std::vector<Ref<TileSlot>> slots;
    for (int j = 0; j < letters; ++j) {
        // Slots run from the left edge and their centres are symmetric about 0: for the 320-wide
        // row above they are -110, 0 and 110.
        const float x = -width / 2 + side / 2 + static_cast<float>(j) * (side + gap);
        Image& cell = look::emptyCell(rowNode, look::at(x, 0, {side, side}));
        cell.node().name = "Slot_" + std::to_string(j);
        TileSlot& slot = cell.node().add<TileSlot>();
        slot.Init(j, row);
        // Says which letter stands here; the tile above hides it from the eye.
        slot.letterName = look::label(cell.node(), look::at(0, 0, {side, side}), look::literal(""), side * 0.4f,
                                      look::theme().ink.withAlpha(0.2f));
        slot.letterName->node().name = "Letter";
        slots.emplace_back(slot);
    }
    row.Init(rowIndex, desiredWord, std::move(slots));
    return row;
}

void BKWGameUIController::GenerateBoardObjects(const std::vector<WordRowData>& rows) {
    if (!boardContentsContainer)
        return;
    // Clears the old rows first, as myRows is filled from empty and its positions must match the
    // row numbers.
    CleanLevel();
    Node& container = *boardContentsContainer;
    const Vec2 area = container.size();
    // Starting at 1 keeps a tile's width in the division below even if every word is empty.
    std::size_t longest = 1;
    for (const WordRowData& row : rows)
        longest = std::max(longest, row.desiredWord().size());
    const float count = static_cast<float>(rows.size());
    // Counts one gap per letter, one more than the row uses, which leaves a little room. Five
    // letters need 5 * 1.1 + 0.24 = 5.74 sides, so a width of 574 allows tiles of 100.
    const float byWidth = area.x / (static_cast<float>(longest) * (1 + kGapRatio) + 2 * kRowPadRatio);
    // Four rows need 4 * 1.24 + 3 * 0.35 = 6.01 sides of height. The smallest of this, the width
    // limit and maxTileSide decides.
    const float byHeight = area.y / (count * (1 + 2 * kRowPadRatio) + (count - 1) * kRowSpacingRatio);
    side = std::min({maxTileSide, byWidth, byHeight});
    const float rowHeight = side * (1 + 2 * kRowPadRatio), spacing = side * kRowSpacingRatio;
    // Centre of the top row, with the block of rows centred on 0. Four rows at side 100 stand 159
    // apart, at 238.5, 79.5, -79.5 and -238.5.
    const float top = (count * rowHeight + (count - 1) * spacing) / 2 - rowHeight / 2;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        myRows.emplace_back(
            GenerateWordRow(i, rows[i].desiredWord(), top - static_cast<float>(i) * (rowHeight + spacing)));
    // A second pass, once every row exists. Tiles become children of the board container and not
    // of their row, so a row does not own the tiles standing in it.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        WordRow& row = *myRows[i];
        for (const auto& letter : rows[i].slots) {
            if (!letter)
                continue;
            look::Tile& face =
                look::tile(container, look::at(0, 0, {side, side}), puzzles::shown(std::string(1, letter->letter)));
            LetterTile& tile = face.node().add<LetterTile>();
            tile.look = face;
            tile.Init(letter->letter);
            row.AddLetterToPosition(tile, letter->indexInRow, letter->isGiven);
        }
        start(row.RepositionTileForceRebuild());
        // A row solved before the save is locked with an empty callback: it was counted then and
        // is not judged again.
        if (rows[i].isSolved)
            row.LockRow(false, false, {});
    }
    boardAnimationSeq.kill();
    boardAnimationSeq = sequence(this).insert(0, DoBoardBackgroundAppearanceAnimation(0));
    for (Group* group : {upperUIGroup.get(), lowerUIGroup.get()})
        if (group) {
            // Undoes RemoveBoardObjects, which switches both groups off; without this the controls
            // would stay dead on the next level.
            group->interactable = true;
            group->alpha = 0;
        }
    if (upperUIGroup)
        boardAnimationSeq.insert(0.25f, tween(*upperUIGroup).alpha(1, 0.75f));
    if (lowerUIGroup)
        boardAnimationSeq.insert(0.45f, tween(*lowerUIGroup).alpha(1, 0.75f));
    for (int i = 0; i < static_cast<int>(myRows.size()); ++i) {
        // Rows come in one after another: the first after 0.075 seconds, the fourth after 0.3. A
        // row and its tiles share the delay and so appear together.
        const float delay = 0.075f * static_cast<float>(i) + 0.075f;
        for (const Ref<TileSlot>& slot : myRows[i]->TileSlots)
            if (slot && slot->Tile())
                boardAnimationSeq.insert(0, slot->Tile()->DoAppearanceAnimation(delay));
        boardAnimationSeq.insert(0, myRows[i]->DoAppearanceAnimation(delay));
    }
    judgeRowsDealtWhole(rows);
}

void BKWGameUIController::judgeRowsDealtWhole(const std::vector<WordRowData>& rows) {
    // A board put back as it was saved may hold a row that already spells a word still needed: the game was closed
    // after a move or a hint had placed the letters and before the row was judged. Once the board is up, it is
    // judged as after a move; otherwise no move of the player's would ever count it.
    const BKWGameDataController* board = data();
    if (!board || !board->BoardState())
        return;
    const std::vector<std::string>& remaining = board->BoardState()->remainingRequiredWords;
    for (int i = 0; i < static_cast<int>(rows.size()) && i < static_cast<int>(myRows.size()); ++i)
        if (!rows[i].isSolved && std::ranges::find(remaining, rows[i].GetCurrentWord()) != remaining.end())
            addToProcess(myRows[i].get());
    if (wordRowsToProcess.empty())
        return;
    // The board counts as animating from now until the rows are judged, which covers the wait as
    // well.
    SetAnimationPlaybackState(true);
    start([](BKWGameUIController* self) -> Routine {
        co_await seconds(kDealtRowsJudgedAfter);
        // The list may have been emptied during the wait, for example by DisplayLevel. Nothing
        // would then reach ClearProcessing, so the flag is lowered here.
        if (!self->ProcessOnlyAffectedWordRows())
            self->SetAnimationPlaybackState(false);
    }(this));
}

Tween BKWGameUIController::DoBoardBackgroundAppearanceAnimation(float delay) {
    // An empty sequence stands in for a missing image, so callers can insert the result without
    // checking.
    if (!boardImage)
        return sequence(this);
    Group& group = boardImage->getOrAdd<Group>();
    // The starting values are set at once and not by the tween, so the image does not show at full
    // size before the animation begins.
    group.alpha = 0;
    boardImage->scale = {0.65f, 0.65f};
    return sequence(this)
        .insert(delay, tween(group).alpha(1, 0.1f))
        .insert(delay, tween(*boardImage).scale(1, 0.35f).ease(Ease::OutBack));
}

Tween BKWGameUIController::DoBoardBackgroundExitAnimation(float delay) {
    if (!boardImage)
        return sequence(this);
    return sequence(this).insert(delay, tween(boardImage->getOrAdd<Group>()).alpha(0, 0.35f));
}

void BKWGameUIController::RemoveBoardObjects(float delay, std::function<void()> onAnimationComplete) {
    boardAnimationSeq.kill();
    boardAnimationSeq = sequence(this);
    for (Group* group : {upperUIGroup.get(), lowerUIGroup.get()})
        if (group) {
            // Input is cut off at once, while the groups take a second to fade.
            group->interactable = false;
            boardAnimationSeq.insert(0, tween(*group).alpha(0, 1));
        }
    const int n = static_cast<int>(myRows.size());
    for (int i = 0; i < n; ++i) {
        const float own = 0.1f * static_cast<float>(i);
        for (const Ref<TileSlot>& slot : myRows[i]->TileSlots)
            if (slot && slot->Tile())
                boardAnimationSeq.insert(delay, slot->Tile()->DoExitAnimation(own));
        boardAnimationSeq.insert(delay, myRows[i]->DoExitAnimation(own));
    }
    // The backdrop waits for the rows, which leave 0.1 seconds apart. Four rows without a delay
    // put its fade at 0.5, and the nodes are destroyed at 1.0, after the 0.35 second fade has
    // ended.
    const float backdrop = 0.1f * static_cast<float>(n) + 0.1f + delay;
    boardAnimationSeq.insert(backdrop, DoBoardBackgroundExitAnimation(0));
    boardAnimationSeq.insertCall(backdrop + 0.5f, [this] { CleanLevel(); });
    if (onAnimationComplete)
        boardAnimationSeq.onComplete(std::move(onAnimationComplete));
}

void BKWGameUIController::CleanLevel() {
    for (const Ref<WordRow>& row : myRows) {
        if (!row)
            continue;
        // Tiles hang from the container, so destroying the row node would leave them on the board;
        // they have to be destroyed one by one through their slots.
        for (const Ref<TileSlot>& slot : row->TileSlots)
            if (slot && slot->Tile())
                slot->Tile()->node().destroy();
        row->TileSlots.clear();
        row->node().destroy();
    }
    myRows.clear();
}

// Uses the row and slot uids carried by a move as positions in the lists. Any number out of range
// gives null, including the -1 of a slot without a row, so callers must check.
TileSlot* BKWGameUIController::GetTileSlot(int wordRowIndex, int slotIndex) const {
    if (wordRowIndex < 0 || wordRowIndex >= static_cast<int>(myRows.size()) || !myRows[wordRowIndex])
        return nullptr;
    const auto& slots = myRows[wordRowIndex]->TileSlots;
    if (slotIndex < 0 || slotIndex >= static_cast<int>(slots.size()))
        return nullptr;
    return slots[slotIndex].get();
}

// Fills the first free place of two. With both taken, only a drag may change the choice: the
// dragged slot stays and the other is replaced. Dragging A over B and then C unselects B and
// leaves A and C.
void BKWGameUIController::SelectTile(TileSlot& incoming) {
    if (!selected1) {
        selected1 = incoming;
    } else if (!selected2) {
        selected2 = incoming;
    } else {
        if (!DraggingTile())
            return;
        if (dragged.get() == selected1.get()) {
            if (selected2->Tile())
                selected2->Tile()->DisplayUnselected();
            selected2 = incoming;
        } else if (dragged.get() == selected2.get()) {
            if (selected1->Tile())
                selected1->Tile()->DisplayUnselected();
            selected1 = incoming;
        } else {
            SetGameInputState(true);
            return;
        }
    }
    if (incoming.Tile())
        incoming.Tile()->DisplaySelected();
    SetGameInputState(true);
}

void BKWGameUIController::DeselectTile(TileSlot& slot) {
    const auto returnHome = [this](TileSlot& home, bool clear1, bool clear2) {
        if (LetterTile* tile = home.Tile()) {
            tile->DisplayUnselected();
            // The selection is cleared before the tile is sent home, because the landing callback
            // looks at what is still selected to decide whether input goes on.
            if (clear1)
                selected1 = nullptr;
            if (clear2)
                selected2 = nullptr;
            home.ReceiveLetterTile(*tile, false, [this](WordRow&, TileSlot&) { OnDeselectTilesComplete(true); });
        }
    };
    if (&slot == selected1.get())
        returnHome(slot, true, false);
    else if (&slot == selected2.get())
        returnHome(slot, false, true);
    else if (LetterTile* tile = slot.Tile())
        slot.ReceiveLetterTile(*tile, false, [this](WordRow&, TileSlot&) { OnDeselectTilesComplete(true); });
}

void BKWGameUIController::DeselectAllTiles() {
    queuedTaps.clear();
    if (!selected1 && !selected2)
        return;
    SetAnimationPlaybackState(true);
    // Read before dragged is cleared below, as it decides whether the return sound is played.
    const bool wasDragging = DraggingTile();
    std::vector<TileSlot*> homes;
    for (TileSlot* slot : {selected1.get(), selected2.get()})
        if (slot && slot->Tile()) {
            slot->Tile()->DisplayUnselected();
            homes.push_back(slot);
        }
    dragged = selected1 = selected2 = nullptr;
    if (wasDragging)
        playGame("ReturnTile");
    // The homes were gathered beforehand, since the selection is already empty here. Passing false
    // ends the input state on landing without looking for a remaining selection.
    for (TileSlot* slot : homes)
        slot->ReceiveLetterTile(*slot->Tile(), false, [this](WordRow&, TileSlot&) { OnDeselectTilesComplete(false); });
}

void BKWGameUIController::QueueTap(LetterTile& tile) {
    // A second tap on a waiting tile takes the first one back instead of queuing another. At most
    // two taps wait, enough for one swap, and further ones are dropped.
    if (std::erase_if(queuedTaps, [&tile](const Ref<LetterTile>& t) { return t.get() == &tile; }) == 0 &&
        queuedTaps.size() < 2)
        queuedTaps.emplace_back(tile);
}

void BKWGameUIController::onFrame() {
    // Played here, between frames, so that a tap never lands inside a move that is still being set up.
    for (std::size_t i = 0; i < queuedTaps.size();) {
        Ref<LetterTile> tile = queuedTaps[i];
        if (tile && tile->WaitsForFlight()) {
            ++i;
            continue;
        }
        // The entry leaves the queue before the tap is played, as a tap may itself change or clear
        // the queue. The index stays put, because the next entry has moved into this place; a tile
        // destroyed meanwhile is simply dropped.
        queuedTaps.erase(queuedTaps.begin() + static_cast<std::ptrdiff_t>(i));
        if (tile)
            tile->Tap();
    }
}

void BKWGameUIController::OnDeselectTilesComplete(bool doCheck) {
    // With doCheck set, input stays in progress while another tile is still selected. The
    // animation state ends in either case.
    if (!(doCheck && (selected1 || selected2)))
        SetGameInputState(false);
    SetAnimationPlaybackState(false);
}

// With two slots selected, the first is the one put into and the second the one taken from. A
// single slot fills both ends, which AnimateSwapTiles treats as a tile settling back in place; no
// selection gives no move.
std::optional<TileMoveData> BKWGameUIController::GetTileMoveDataFromSelection() const {
    const auto position = [](const TileSlot& slot) {
        return std::pair{slot.ParentRow ? slot.ParentRow->uid : -1, slot.uid};
    };
    TileMoveData move;
    if (selected1 && selected2) {
        std::tie(move.putIntoWordId, move.putIntoSlot) = position(*selected1);
        std::tie(move.takeFromWordId, move.takeFromSlot) = position(*selected2);
    } else if (TileSlot* one = selected1 ? selected1.get() : selected2.get()) {
        std::tie(move.putIntoWordId, move.putIntoSlot) = position(*one);
        std::tie(move.takeFromWordId, move.takeFromSlot) = position(*one);
    } else {
        return std::nullopt;
    }
    return move;
}

void BKWGameUIController::addToProcess(WordRow* row) {
    // A row is listed once however many of its tiles move, so a swap within one row is judged a
    // single time.
    if (row && std::ranges::none_of(wordRowsToProcess, [row](const Ref<WordRow>& r) { return r.get() == row; }))
        wordRowsToProcess.emplace_back(row);
}

void BKWGameUIController::AnimateSwapTiles(const TileMoveData& move) {
    TileSlot* put = GetTileSlot(move.putIntoWordId, move.putIntoSlot);
    TileSlot* take = GetTileSlot(move.takeFromWordId, move.takeFromSlot);
    if (!put || !take || !put->Tile() || !take->Tile())
        return;
    // Both tiles are taken out of their slots' hands before either is received; after the first
    // ReceiveLetterTile, asking the put slot could give the new tile instead of the old one.
    LetterTile& putTile = *put->Tile();
    LetterTile& takeTile = *take->Tile();
    SetAnimationPlaybackState(true);
    const auto landed = [this](WordRow&, TileSlot&) { OnTileSlotReceiveLetter(); };
    if (put == take) {
        selectedTileCount += 1;
        addToProcess(put->ParentRow.get());
        put->ReceiveLetterTile(putTile, false, landed);
    } else {
        // The expected landings are added before the tiles set off, so that a landing during the
        // call cannot finish the move early. Adding instead of assigning lets several hint moves
        // in flight share one count.
        selectedTileCount += 2;
        addToProcess(put->ParentRow.get());
        addToProcess(take->ParentRow.get());
        put->ReceiveLetterTile(takeTile, false, landed);
        take->ReceiveLetterTile(putTile, false, landed);
    }
    playGame("SwapTile");
    if (put->Tile())
        put->Tile()->DisplayUnselected();
    if (take->Tile())
        take->Tile()->DisplayUnselected();
    // Hints come this way too, so a hint also drops whatever the player had selected.
    selected1 = selected2 = dragged = nullptr;
    if (BKWGameDataController* board = data())
        board->TrackTileSwapped();
}

void BKWGameUIController::OnTileSlotReceiveLetter() {
    ++resolvedTileCount;
    // Only the last landing goes on. In a two-tile swap the first brings the count to 1 of 2 and
    // stops here, so rows are not judged with a tile still in the air.
    if (resolvedTileCount < selectedTileCount)
        return;
    // If rows were judged, ending the animation state is left to ClearProcessing, which may run
    // only after a row's lock animation.
    if (!ProcessOnlyAffectedWordRows())
        SetAnimationPlaybackState(false);
    resolvedTileCount = selectedTileCount = 0;
    SetGameInputState(false);
}

bool BKWGameUIController::ProcessOnlyAffectedWordRows() {
    if (wordRowsToProcess.empty())
        return false;
    // From the last: after a swap between two rows, the take row is judged first.
    const std::vector<Ref<WordRow>> rows(wordRowsToProcess.rbegin(), wordRowsToProcess.rend());
    // Walks a copy, because ProcessWordRow removes rows from the member list while this loop runs.
    for (const Ref<WordRow>& row : rows)
        if (row)
            ProcessWordRow(*row);
    return true;
}

void BKWGameUIController::ProcessWordRow(WordRow& row) {
    const auto drop = [this, &row] {
        std::erase_if(wordRowsToProcess, [&row](const Ref<WordRow>& r) { return !r || r.get() == &row; });
    };
    // A solved row is not sent to the data controller again, so its word cannot be counted twice.
    // It still leaves the list, or the animation state would not end.
    if (row.IsSolved()) {
        drop();
        ClearProcessing();
        return;
    }
    BKWGameDataController* board = data();
    const auto result = board ? board->ProcessWordRow(row.uid) : BKWGameDataController::WordCheckResult::ERROR;
    // Removed before the verdict is acted on: the callbacks below end the animation state only if
    // they find the list empty.
    drop();
    switch (result) {
    case BKWGameDataController::WordCheckResult::EXTRAWORD: {
        BKWExtraWord* extra = BKWExtraWord::Instance();
        // A word is new only if the extra word keeper accepts it. A repeated word, or a missing
        // keeper, still locks the row, but with the flag for a word that is not new.
        const bool isNew = extra && extra->ProcessWord(row.ComposedWord(), &row.node());
        row.LockRow(true, !isNew, [this] { ClearProcessing(); });
        break;
    }
    case BKWGameDataController::WordCheckResult::REQUIREDWORD:
        row.LockRow(false, false, [this] { ClearProcessing(); });
        playGeneral(WGAudioDefinition::GeneralClip::WordFound, false);
        // Runs after the data controller has accepted the word, since the desired words of other
        // rows may have changed with it.
        CheckForDesiredWordConflicts();
        break;
    default: ClearProcessing(); break;
    }
}

void BKWGameUIController::ClearProcessing() {
    // References to destroyed rows are pruned first; one left behind would keep the list from
    // becoming empty and the board animating.
    std::erase_if(wordRowsToProcess, [](const Ref<WordRow>& r) { return !r; });
    if (wordRowsToProcess.empty())
        SetAnimationPlaybackState(false);
}

void BKWGameUIController::CheckForDesiredWordConflicts() {
    BKWGameDataController* board = data();
    if (!board)
        return;
    for (const Ref<WordRow>& row : myRows) {
        const WordRowData* rowData = row ? board->GetWordRowData(row->uid) : nullptr;
        // The board data decides which word belongs to which row, and the view only follows. A row
        // whose word has changed takes the new one and, unless it is solved, is unlocked so its
        // tiles can move again.
        if (!rowData || row->desiredWord == rowData->desiredWord())
            continue;
        row->desiredWord = rowData->desiredWord();
        if (!rowData->isSolved)
            row->UnlockRow(true);
    }
}

void BKWGameUIController::DoHint(const TileMoveData& move, bool playAudio) {
    AnimateSwapTiles(move);
    // The slot is asked for its tile after the swap, so the hinted letter gets locked and not the
    // one that left. This relies on the slot taking its new tile at once and not on landing.
    if (TileSlot* put = GetTileSlot(move.putIntoWordId, move.putIntoSlot); put && put->Tile()) {
        put->SetGivenTile(true);
        put->Tile()->Lock(false, false);
    }
    if (playAudio)
        playGeneral(WGAudioDefinition::GeneralClip::UseHint);
}

void BKWGameUIController::DoMegaHint(const std::vector<TileMoveData>& moves) {
    // Moves are played in the given order, each on the board as the one before left it. The sound
    // is held back for each move and played once for the whole hint.
    for (const TileMoveData& move : moves)
        DoHint(move, false);
    if (!moves.empty())
        playGeneral(WGAudioDefinition::GeneralClip::UseHint);
}

} // namespace Brickwise
