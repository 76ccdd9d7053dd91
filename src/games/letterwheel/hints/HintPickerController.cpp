/*
 * Lets the player choose the box that a hint reveals, from opening the overlay to confirming or
 * leaving. Opening lifts the board's Layer above the dim; a pick then fills selectedLine and
 * selectedCell and shows the two choice buttons. Confirm hands the pick to the board's HintClick
 * and closes, cancel drops the pick but stays in the mode, and close does what cancel does and
 * then leaves. IsPickingHint is static and follows the mode, and onLateFrame keeps the choice
 * buttons in line with the wheel while it is set.
 */
#include "games/letterwheel/hints/HintPickerController.h"

#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "engine/input/Escape.h"
#include "engine/scene/Camera.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/wheel/Pan.h"
#include "shell/Notices.h"
#include "shell/hints/HintButtonLook.h"
#include "ui/look/Look.h"

using namespace engine;

namespace {

/// The overlay covers the play screen, and the board rises above it.
constexpr int kOverlayOrder = look::order::kOverlay, kBoardOrder = look::order::kOverlay + 1;
/// The choice stands in the band between the board and the wheel, narrow enough to leave the round buttons of both
/// sides and the discount's countdown free.
constexpr float kChoiceHeight = 120, kChoiceWidth = 680;
// Used twice: as a height above the stage's bottom when the row is built, and scaled to world
// units in onLateFrame. Both must mean the same band, or the row would jump on its first frame.
constexpr float kChoiceMiddle = (kWheelTop + kBoardFoot) / 2;
/// The request takes the top bar's middle, between the pause button and the coins, above the board.
constexpr look::At kRequestPlace{engine::anchor::kTop, {-95, -look::kTopBarHeight / 2}, {560, 130}};

} // namespace

// The controller goes on the holder and the overlay on a child of it, so hiding the overlay leaves
// the controller's own node active.
void HintPickerController::build(Node& node) {
    Node& holder = node.addChild("HintPickerController").stretch();
    HintPickerController& controller = holder.add<HintPickerController>();
    controller.buildOverlay(holder.addChild("HintPicker").stretch());
}

void HintPickerController::buildOverlay(Node& overlay) {
    HintPickerGroup = overlay;
    overlay.add<Layer>(kOverlayOrder);
    // Over play: Escape is its ×, while that shows; a free pick must be made.
    overlay.add<EscapeTarget>().close = [this] {
        if (closeButton && closeButton->activeSelf())
            OnHintPickCloseButtonClicked();
    };
    Image& dim = overlay.addChild("Dim").stretch().add<Image>(kBlack.withAlpha(0.6f));
    dim.blocksInput = true;
    Node& stage = look::stage(overlay, "PickerStage");

    // Nearly opaque, as the title it covers would otherwise show through the words.
    Image& banner = look::plate(stage, kRequestPlace, look::theme().shade(0.94f), 36);
    banner.node().name = "Request";
    HintPickerText = look::body(banner.node(), look::sized(kRequestPlace.size.x - 40, kRequestPlace.size.y - 16),
                                "hintpicker_pick_empty", 38);
    HintPickerText->color = kWhite;

    buttonsGroup = look::row(stage, "Choice", look::bottom(0, kChoiceMiddle, {kChoiceWidth, kChoiceHeight}), 30);
    look::secondaryButton(*buttonsGroup, look::sized(310, kChoiceHeight - 10), "cancel_upper",
                          [this] { OnHintPickCancelButtonClicked(); })
        .node()
        .name = "Cancel";
    look::mainButton(*buttonsGroup, look::sized(340, kChoiceHeight), "confirm_upper",
                     [this] { OnHintPickConfirmButtonClicked(); })
        .node()
        .name = "Confirm";
    // Nothing is picked yet, so there is nothing to confirm; HintCellPicked shows the row.
    buttonsGroup->setActive(false);

    // The place is left empty because each opening moves this button onto the picker's own hint
    // button, if there is one.
    look::Button& close = look::roundButton(stage, {}, look::icon::kClose, [this] { OnHintPickCloseButtonClicked(); });
    close.node().name = "ClosePicker";
    closeButton = close.node();
    overlay.setActive(false);
}

Label* HintPickerController::hintPickerText() const {
    return HintPickerText;
}

Node* HintPickerController::GameHintPickerButton() const {
    return HintButtonGroup::find(HintKind::Picker);
}

Sprite HintPickerController::TileSpotHighlightDisabled() const {
    // The boxes frame themselves in the accent colour.
    return {};
}

void HintPickerController::OnHintPickButtonClicked(bool free) {
    WordRegion* board = WordRegion::instance();
    if (!board || HintPickerGroup->activeSelf())
        return;
    // A balance equal to the cost is enough. No coins are taken here, so leaving without a confirm
    // costs nothing.
    if (!free && CurrencyController::GetBalance() < GameEcon::HintPickerCost()) {
        board->ooc_coins = CurrencyController::GetBalance();
        offerCoinsForHint(TrackerPurchasePoints::Game_HPK_OOC);
        return;
    }
    isFreeOne = free;
    HintPickerGroup->setActive(true);
    look::setText(*HintPickerText, "hintpicker_pick_empty");
    HintPickerText->node().setActive(true);
    closeButton->setActive(!free);
    if (Node* pickerButton = GameHintPickerButton())
        closeButton->setWorldPosition(pickerButton->worldPosition());
    Node& boardNode = board->node();
    // A Layer already on the board is reused, so reopening adds no second one. Its order is
    // written again, as a Layer found here may carry another.
    wordRegionCanvas = boardNode.get<Layer>() ? boardNode.get<Layer>() : &boardNode.add<Layer>(kBoardOrder);
    wordRegionCanvas->order = kBoardOrder;
    wordRegionCanvas->setEnabled(true);
    IsPickingHint = true;
}

void HintPickerController::HintCellPicked(LineWord* line, Cell* cell) {
    if (!line || !cell || cell->isShown)
        return;
    // The old pick is restored before the new one is marked. When the same box is tapped twice, it
    // therefore ends marked; the other order would leave it looking unpicked while still selected.
    if (selectedCell)
        selectedCell->SetPickerHintSpriteSwap(true);
    selectedLine = line;
    selectedCell = cell;
    cell->SetPickerHintSpriteSwap(false);
    buttonsGroup->setActive(true);
    look::setText(*HintPickerText, "hintpicker_confirm_choice");
}

// The board must get the pick before the close, which clears the selection and isFreeOne. With no
// board or no pick, this just closes.
void HintPickerController::OnHintPickConfirmButtonClicked() {
    WordRegion* board = WordRegion::instance();
    if (board && selectedLine && selectedCell)
        board->HintClick(isFreeOne, selectedLine, selectedCell);
    OnHintPickCloseButtonClicked();
}

void HintPickerController::OnHintPickCancelButtonClicked() {
    if (selectedCell)
        selectedCell->SetPickerHintSpriteSwap(true);
    selectedLine = nullptr;
    selectedCell = nullptr;
    buttonsGroup->setActive(false);
    look::setText(*HintPickerText, "hintpicker_pick_empty");
}

// The one way out of the mode, also after a confirm. The board's Layer is disabled, not removed,
// and is null until the first opening.
void HintPickerController::OnHintPickCloseButtonClicked() {
    OnHintPickCancelButtonClicked();
    isFreeOne = false;
    HintPickerGroup->setActive(false);
    if (wordRegionCanvas)
        wordRegionCanvas->setEnabled(false);
    IsPickingHint = false;
}

void HintPickerController::onLateFrame() {
    if (!IsPickingHint || !buttonsGroup || !buttonsGroup->activeSelf())
        return;
    // The choice follows the wheel, which a wide window moves beside the board.
    const Pan* wheel = Pan::instance();
    const Node* area = wheel ? wheel->node().parent() : nullptr;
    if (!area)
        return;
    const Rect place = area->worldRect();
    const float unit = place.height() / kWheelAreaHeight;
    // The unit is one design unit in world size, so this equals the area's bottom plus
    // kChoiceMiddle units. If kChoiceMiddle were three quarters of kWheelAreaHeight, an area from
    // y = -5 to 0 would give 0 - 0.25 * 5 = -1.25.
    const Vec2 middle{place.center().x, place.max.y + (kChoiceMiddle - kWheelAreaHeight) * unit};
    // A row already in place is left alone, so its position is not written anew each frame.
    if (glm::distance(buttonsGroup->worldPosition(), middle) > 0.001f)
        buttonsGroup->setWorldPosition(middle);
}

// The flag is static and outlives this controller, so it must not stay set when the controller
// goes away in mid-pick.
void HintPickerController::onDisable() {
    IsPickingHint = false;
}
