#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/draw/Sprite.h"

class Cell;
class LineWord;
namespace engine {
class Label;
class Layer;
} // namespace engine

/// The picker hint: the answer board rises above an overlay, and the player chooses the box to reveal. The board does
/// the revealing and the charging.
class HintPickerController : public MonoSingleton<HintPickerController> {
public:
    static inline engine::Static<bool> IsPickingHint{false};

    /// Adds the controller and its overlay to a node that covers the screen.
    static void build(engine::Node& node);

    /// The overlay, active exactly while the player is picking.
    engine::Node* getHintPickerGroup() const { return HintPickerGroup; }
    engine::Label* hintPickerText() const;
    engine::Node* GameHintPickerButton() const;
    /// What a box shows while it is the picked one.
    engine::Sprite TileSpotHighlightDisabled() const;

    void OnHintPickButtonClicked(bool free);
    void HintCellPicked(LineWord* line, Cell* cell);
    void OnHintPickConfirmButtonClicked();
    void OnHintPickCancelButtonClicked();
    void OnHintPickCloseButtonClicked();

protected:
    void onLateFrame() override;
    void onDisable() override;

private:
    void buildOverlay(engine::Node& overlay);

    engine::Ref<engine::Node> HintPickerGroup;
    engine::Ref<engine::Node> closeButton;
    engine::Ref<engine::Label> HintPickerText;
    engine::Ref<engine::Node> buttonsGroup;
    engine::Ref<engine::Layer> wordRegionCanvas;
    engine::Ref<LineWord> selectedLine;
    engine::Ref<Cell> selectedCell;
    bool isFreeOne = false;
};
