#pragma once

#include "engine/base/Static.h"
#include "engine/scene/Component.h"

namespace engine {
class Label;
}

namespace Brickwise {

class BKWHintPickerPopup;
class BKWGameUIController;

/// One free tile of the board, offered in the picker as a copy over the real one.
class BKWHintPickerTile : public engine::Component {
public:
    int tileSlot = 0, wordRow = 0;
    engine::Ref<engine::Node> copy;
    std::function<void(BKWHintPickerTile&)> onClickCallback;

    void Init(int slot, int row, char letter, float side, std::function<void(BKWHintPickerTile&)> callback);
    void OnClicked();
    void Deselect();
};

/// The picker hint: every free tile of the board, from which the player picks the letter position to complete and
/// confirms. A free picker has no way out but a choice.
class BKWHintPickerPopup : public engine::Component {
public:
    static inline engine::Static<bool> IsFree{false};

    engine::Ref<engine::Label> instruction;
    engine::Ref<engine::Node> selectionTileParent, confirmGroup, closeButton;

    static void ShowPopup(bool isFree);
    void build();
    void UpdateUI();
    void OnTileClicked(BKWHintPickerTile& tile);
    void OnClickConfirm();
    void OnClickCancel();
    void OnClickClose();

protected:
    void onEnable() override { UpdateUI(); }
    void onLateFrame() override { followBoard(); }

private:
    /// Where the buttons stand beside the board, puts the words and the choice in their column.
    void placeBesideBoard(const BKWGameUIController& board);
    /// The window may change its shape while the picker is open: the board lays itself out again, and the picker
    /// follows it, keeping the player's choice.
    void followBoard();
    float tileSide = 0;
    bool beside = false;
    std::vector<engine::Ref<BKWHintPickerTile>> pickerTiles;
    engine::Ref<BKWHintPickerTile> selectedPickerTile;
};

} // namespace Brickwise
