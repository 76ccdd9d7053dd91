#pragma once

#include "engine/draw/Sprite.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Label;
} // namespace engine

/// One box of the answer board: empty at first, then holding a letter tile.
class Cell : public engine::Component {
public:
    /// The side that the letter group is drawn for; other sizes scale it.
    static constexpr float kDesignSide = 80;

    engine::Ref<engine::Label> letterText;
    /// The tile. Inactive while the box is empty.
    engine::Ref<engine::Node> letterGroup;
    engine::Ref<engine::Node> starredCoinGroup;
    /// What the box shows while the picker hint has chosen it; without one it stands up as a blank tile in the accent
    /// colours.
    engine::Sprite pickedSprite;
    std::string letter;
    bool isShown = false;
    bool isStarred = false;

    /// Adds the looks to the node that holds this component. A cell that is only for show needs no more than
    /// `node.add<Cell>().build()`, SetScale and SetAndShowText.
    void build();

    engine::Node* getLetter() const { return letterGroup; }
    void SetText();
    void SetAndShowText();
    void SetScale(engine::Vec2 newScale);
    void ShowStarred();
    /// Reveals the letter where it is.
    void ShowHint();
    /// Flies the letter in from the traced word.
    void Animate();
    /// Shakes the letter, to say that its word was found before.
    void ShowExists();
    void TryDisplayWord();

    /// Takes the look for a large crossword.
    virtual void RecolorCell() {}
    /// False marks the box as picked.
    virtual void SetPickerHintSpriteSwap(bool state);

private:
    void OnMoveToComplete();
    void ResetLetterGroup();
    /// Tints the tile for a moment.
    void flash(engine::Color color);

    engine::Ref<engine::Image> hollow;
    engine::Ref<engine::Node> pickedMark;
    engine::Vec2 originLetterScale{1, 1};
};

/// A box of the crossword, which glows when it is picked and has a flatter tile on a large grid.
class PebbletCell : public Cell {
public:
    void RecolorCell() override;
    void SetPickerHintSpriteSwap(bool state) override;

private:
    engine::Ref<engine::Node> highlightChild;
};
