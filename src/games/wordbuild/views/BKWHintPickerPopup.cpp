/*
 * Covers the board's free tiles with clickable copies and turns the one the player confirms into a
 * hint move. Enabling the popup runs UpdateUI, which rebuilds the copies from the board's rows; a
 * click on a copy reaches OnTileClicked, which leaves only that copy showing and brings up the
 * confirm buttons. OnClickConfirm passes the slot and row to BKWGameDataController, and the move
 * that comes back goes to the board's DoHint. On late frames followBoard compares the copies with
 * the real slots and moves or rebuilds them. build has to run first, since UpdateUI returns while
 * the instruction label is unset.
 */
#include "games/wordbuild/views/BKWHintPickerPopup.h"

#include "core/player/Prefs.h"
#include "core/text/Localization.h"
#include "engine/draw/Label.h"
#include "engine/input/Escape.h"
#include "engine/scene/Camera.h"
#include "engine/widgets/Button.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/play/BKWGameDataController.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "games/wordbuild/views/BoardPieces.h"
#include "services/tracking/Events.h"
#include "shell/frame/LevelRoad.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"

using namespace engine;

namespace Brickwise {

// Slot comes before row here and in ExecutePickerHint, while the holder's name puts row first.
// Both are plain ints, so swapped arguments would still compile. Indices are kept instead of a
// reference to the slot, and followBoard looks the slot up again through them.
void BKWHintPickerTile::Init(int slot, int row, char letter, float side,
                             std::function<void(BKWHintPickerTile&)> callback) {
    tileSlot = slot;
    wordRow = row;
    onClickCallback = std::move(callback);
    look::Button& button = look::cardButton(node(), look::at(0, 0, {side, side}), [this] { OnClicked(); });
    button.node().name = "Pick";
    look::Tile& tile =
        look::tile(*button.slab->face, look::at(0, 0, {side, side}), puzzles::shown(std::string(1, letter)));
    tile.node().name = "PickerTile_" + puzzles::shown(std::string(1, letter));
    // Points at the tile's node, not the button's, because OnClicked and Deselect look for the
    // look::Tile component on it.
    copy = tile.node();
}

void BKWHintPickerPopup::placeBesideBoard(const BKWGameUIController& board) {
    const Node* upper = board.upperUIGroup ? &board.upperUIGroup->node() : nullptr;
    const Node* lower = board.lowerUIGroup ? &board.lowerUIGroup->node() : nullptr;
    // Without both groups there is no column to align with, so the stacked layout is used. Its
    // offsets repeat those in build, which lets a window that stops being wide return to the first
    // arrangement.
    if (!board.controlsBeside || !upper || !lower) {
        instruction->node().place(anchor::kTop, {0, -330}, instruction->node().size());
        confirmGroup->place(anchor::kBottom, {0, 260}, confirmGroup->size());
        closeButton->place(anchor::kTop, {420, -150}, closeButton->size());
        return;
    }
    // Where the buttons stand beside the board, the words and the choice stand over them, clear of every tile.
    const Vec2 category = node().toLocal(upper->worldRect().center());
    // The centres pass through world space into this popup's own space, where the instruction and
    // the confirm group are positioned.
    const Vec2 buttons = node().toLocal(lower->worldRect().center());
    instruction->node().setLocalPosition(category);
    confirmGroup->setLocalPosition(buttons);
    closeButton->place(anchor::kTop, {buttons.x + 420, -150}, closeButton->size());
}

// Also called by followBoard to restore a choice after a rebuild, so the highlight and the
// callback have to stay together here.
void BKWHintPickerTile::OnClicked() {
    if (auto* tile = copy ? copy->get<look::Tile>() : nullptr)
        tile->setSelected(true);
    if (onClickCallback)
        onClickCallback(*this);
}

void BKWHintPickerTile::Deselect() {
    if (auto* tile = copy ? copy->get<look::Tile>() : nullptr)
        tile->setSelected(false);
}

// The flag is static and has to be set before the popup is enabled, because UpdateUI reads it to
// decide whether the close button shows.
void BKWHintPickerPopup::ShowPopup(bool isFree) {
    IsFree = isFree;
    showPopup(typeName<BKWHintPickerPopup>());
}

void BKWHintPickerPopup::build() {
    look::bareWindow(node());
    Node& root = node();
    instruction = look::skyLabel(root, look::top(0, -330, {900, 100}), look::literal(""), 64);
    instruction->node().name = "Instruction";
    selectionTileParent = look::box(root, "PickerTiles", look::at(0, 0, {1080, 1920}));
    Node& confirm = look::row(root, "ConfirmGroup", look::bottom(0, 260, {1000, 150}), 40);
    look::secondaryButton(confirm, look::sized(420, 130), look::Text("cancel_upper"), [this] { OnClickCancel(); })
        .node()
        .name = "Cancel";
    look::mainButton(confirm, look::sized(420, 150), look::Text("confirm_upper"), [this] { OnClickConfirm(); })
        .node()
        .name = "Confirm";
    confirmGroup = confirm;
    look::Button& close =
        look::roundButton(root, look::top(420, -150, {128, 128}), look::icon::kClose, [this] { OnClickClose(); });
    close.node().name = "Close";
    closeButton = close.node();
    // Escape is the ×, while it shows: a free pick must be made.
    root.getOrAdd<EscapeTarget>().close = [this] {
        if (closeButton && closeButton->activeSelf())
            OnClickClose();
    };
}

// Puts the popup back in its opening state. It runs on enabling and again from followBoard when
// the tile size changes, so it drops any choice and the caller must restore it.
void BKWHintPickerPopup::UpdateUI() {
    if (!instruction)
        return;
    instruction->text = Localization::Localize("bkw_choose_letter", "Choose a letter");
    closeButton->setActive(!*IsFree);
    confirmGroup->setActive(false);
    selectedPickerTile = nullptr;
    if (BKWGameUIController* board = BKWGameUIController::Instance())
        board->DeselectAllTiles();
    // Each opening offers exactly the free tiles of the board as it stands.
    selectionTileParent->destroyChildren();
    pickerTiles.clear();
    BKWGameUIController* board = BKWGameUIController::Instance();
    if (!board)
        return;
    placeBesideBoard(*board);
    // The layout and tile side of this build are the baseline that followBoard compares with
    // later.
    beside = board->controlsBeside;
    tileSide = board->shownTileSide(*selectionTileParent);
    const auto& rows = board->getRows();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        if (!rows[r])
            continue;
        for (int s = 0; s < static_cast<int>(rows[r]->TileSlots.size()); ++s) {
            TileSlot* slot = rows[r]->TileSlots[s].get();
            LetterTile* tile = slot ? slot->Tile() : nullptr;
            // LockRow marks the tiles of a solved row as given, so this test leaves out solved
            // rows as well as single fixed letters.
            if (!tile || tile->isGiven)
                continue;
            Node& holder = look::box(*selectionTileParent, "PickerSlot_" + std::to_string(r) + "_" + std::to_string(s));
            // The slot's position is used, not the tile's, so a tile that is away from its slot
            // does not displace its copy. followBoard measures against the same point.
            holder.setWorldPosition(slot->node().worldPosition());
            BKWHintPickerTile& pick = holder.add<BKWHintPickerTile>();
            pick.Init(s, r, tile->Letter(), tileSide, [this](BKWHintPickerTile& chosen) { OnTileClicked(chosen); });
            pickerTiles.emplace_back(pick);
        }
    }
}

// A copy's size is fixed in Init, so a new tile side needs a full rebuild, while a mere shift of
// the board only moves the existing copies.
void BKWHintPickerPopup::followBoard() {
    const BKWGameUIController* board = BKWGameUIController::Instance();
    if (!board || !selectionTileParent)
        return;
    // Applies to both the side and the distance moved. With a stored side of 150, a board showing
    // 150.4 is left alone and one showing 150.6 causes a rebuild.
    constexpr float kNoticeable = 0.5f;
    if (std::abs(board->shownTileSide(*selectionTileParent) - tileSide) > kNoticeable) {
        const BKWHintPickerTile* chosen = selectedPickerTile.get();
        // Saved as a row and slot pair because UpdateUI destroys the chosen copy and clears
        // selectedPickerTile.
        const std::optional<std::pair<int, int>> choice =
            chosen ? std::optional(std::pair(chosen->wordRow, chosen->tileSlot)) : std::nullopt;
        UpdateUI();
        // An empty choice equals no pair, so nothing is clicked when the player had not chosen. If
        // the chosen slot no longer has a free tile, no copy matches and the popup stays at the
        // choosing step.
        for (const Ref<BKWHintPickerTile>& pick : pickerTiles)
            if (pick && choice == std::pair(pick->wordRow, pick->tileSlot))
                pick->OnClicked();
        return;
    }
    bool moved = board->controlsBeside != beside;
    const auto& rows = board->getRows();
    for (const Ref<BKWHintPickerTile>& pick : pickerTiles) {
        // The board may have fewer rows or slots than when the copies were made, so both indices
        // are checked. A copy without a slot stays where it is.
        const WordRow* row =
            pick && pick->wordRow < static_cast<int>(rows.size()) ? rows[pick->wordRow].get() : nullptr;
        const TileSlot* slot = row && pick->tileSlot < static_cast<int>(row->TileSlots.size())
                                   ? row->TileSlots[pick->tileSlot].get()
                                   : nullptr;
        if (slot && glm::length(slot->node().worldPosition() - pick->node().worldPosition()) > kNoticeable) {
            pick->node().setWorldPosition(slot->node().worldPosition());
            moved = true;
        }
    }
    if (moved) {
        beside = board->controlsBeside;
        placeBesideBoard(*board);
    }
}

void BKWHintPickerPopup::OnTileClicked(BKWHintPickerTile& tile) {
    for (const Ref<BKWHintPickerTile>& pick : pickerTiles)
        if (pick)
            pick->node().setActive(false);
    tile.node().setActive(true);
    selectedPickerTile = tile;
    instruction->text = Localization::Localize("bkw_confirm_choice", "Confirm your choice");
    confirmGroup->setActive(true);
}

// Returns to the full set of copies and does not close the popup, so a free pick still has to be
// made.
void BKWHintPickerPopup::OnClickCancel() {
    for (const Ref<BKWHintPickerTile>& pick : pickerTiles)
        if (pick)
            pick->node().setActive(true);
    if (selectedPickerTile)
        selectedPickerTile->Deselect();
    selectedPickerTile = nullptr;
    instruction->text = Localization::Localize("bkw_choose_letter", "Choose a letter");
    confirmGroup->setActive(false);
}

// The purchase, the save, the tracking and the used flag happen only when ExecutePickerHint
// returns true. The popup closes either way, also when nothing was chosen.
void BKWHintPickerPopup::OnClickConfirm() {
    BKWHintPickerTile* chosen = selectedPickerTile.get();
    BKWGameDataController* data = BKWGameDataController::Instance();
    if (chosen && data && data->BoardState() &&
        data->ExecutePickerHint(chosen->tileSlot, chosen->wordRow, [](const TileMoveData& move) {
            // The board is looked up when the callback runs, so the callback holds no pointer to
            // it.
            if (BKWGameUIController* board = BKWGameUIController::Instance())
                board->DoHint(move);
        })) {
        if (BrickwiseController* controller = BrickwiseController::Instance()) {
            // IsFree must be read before OnClickClose, which resets it to false.
            controller->CurrentGameMode().PurchasePickerHint(*IsFree);
            controller->CurrentGameMode().Save();
        }
        LevelRoad::track(Events::HINT_USED);
        Prefs::SetHasUsedHintPicker(true);
    }
    OnClickClose();
}

void BKWHintPickerPopup::OnClickClose() {
    IsFree = false;
    WGWindow::CloseWindow(node());
}

} // namespace Brickwise
