#pragma once

#include "engine/base/Signal.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"

#include <functional>
#include <optional>

namespace engine {
class Image;
class Label;
} // namespace engine
namespace look {
class Tile;
}

namespace Brickwise {

class TileSlot;
class WordRow;

/// A letter on the board that the player presses, drags and swaps. Tiles stand in the board's container beside the
/// rows and follow their slot's position; they turn the pointer into selections and swaps through the board view.
class LetterTile : public engine::Component,
                   public engine::PressHandler,
                   public engine::DragHandler,
                   public engine::HoverHandler {
public:
    engine::Vec2 targetScale{1.2f, 1.2f};
    float scaleSpeed = 0.065f;
    engine::Ref<look::Tile> look;

    void Init(char myCharacter);
    char Letter() const { return letter; }
    TileSlot* tileSlot() const { return slot.get(); }
    void SetTile(TileSlot* owner) { slot = owner; }
    bool locked = false;
    bool isGiven = false;
    bool isSelected = false;
    /// A display copy that takes no input, as in the hint picker.
    bool ignoreInputEvents = false;

    /// Fixed in place; the row look when the whole row is, else the single fixed-tile look.
    void Lock(bool setFlagOnly, bool isContainerRowLocked);
    void Unlock(bool setFlagOnly);
    bool IsSelectionAllowed() const { return !locked && !isGiven && !ignoreInputEvents; }
    /// Free, but held for now because a tile is flying into its row.
    bool WaitsForFlight() const;
    /// A press and release without a pointer, for a press that had to wait.
    void Tap();
    void DoSelect();
    void DisplaySelected();
    void DisplayUnselected();
    void ResizeTileAnimated(bool isEnlarge);
    void ResetTileSize();
    void SetInteractable(bool value);
    void SetLetterColor(engine::Color color, float seconds);
    engine::Tween DoAppearanceAnimation(float delay);
    engine::Tween DoExitAnimation(float delay);
    float Alpha() const;
    void SetAlpha(float alpha);

    void onPress(engine::PointerEvent& event) override;
    void onRelease(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onEnter(engine::PointerEvent& event) override;
    void onExit(engine::PointerEvent& event) override;

private:
    enum class Face { Default, Locked, Glow };
    void show(Face face);
    LetterTile* RaycastGetOtherLetterTile(engine::Vec2 world) const;
    void resolveRelease();

    char letter = ' ';
    engine::Ref<TileSlot> slot;
    bool hovered = false;
    bool allowDeselection = false;
    bool interactable = true;
    std::optional<engine::Vec2> inputTileOffsetWorldSpace;
    engine::Tween tileScaleSeq;
};

/// One letter position of a row. It owns the tile standing there, and moves a tile it receives to itself.
class TileSlot : public engine::Component {
public:
    using Received = std::function<void(WordRow&, TileSlot&)>;
    static constexpr float SPEED = 6;

    int uid = 0;
    engine::Ref<WordRow> ParentRow;
    engine::Ref<LetterTile> letterTile;
    /// Names the letter standing here, for whoever reads the screen.
    engine::Ref<engine::Label> letterName;
    bool isMoving = false;

    void Init(int id, WordRow& parentRow);
    LetterTile* Tile() const { return letterTile.get(); }
    /// Also tells the board's data, so that the saved board agrees.
    void SetGivenTile(bool givenStatus);
    void ReceiveLetterTile(LetterTile& incomingTile, bool skipAnimation, Received onReceived);
    void OnMoveTileComplete();

private:
    engine::Routine MoveTile();
    Received onMoveLetterTileCompleted;
    engine::RoutineHandle moving;
};

/// The row of slots of one target word, with its frame and the solved and extra-word effects.
class WordRow : public engine::Component {
public:
    static constexpr engine::Color defaultLetterColor{0.34f, 0.22f, 0.13f, 1};
    static constexpr engine::Color wordIdentifiedLetterColor{0.41f, 0.41f, 0.13f, 1};
    static constexpr engine::Color extraWordIdentifiedLetterColor{0.3f, 0.42f, 0.71f, 1};

    std::vector<engine::Ref<TileSlot>> TileSlots;
    engine::Ref<engine::Image> rowImage, rowImageAuxillary;
    std::string desiredWord;
    int uid = 0;

    void Init(int wordRowIndex, std::string goalWord, std::vector<engine::Ref<TileSlot>> wordSlots);
    bool IsSolved() const;
    std::string ComposedWord() const;
    void AddLetterToPosition(LetterTile& letter, int location, bool isGiven);
    void RefreshTilesPosition();
    engine::Routine RepositionTileForceRebuild();
    void LockRow(bool isExtraWord, bool isExtraWordRepeated, std::function<void()> onAnimationComplete);
    void UnlockRow(bool resetGivenStatuses);
    engine::Tween DoAppearanceAnimation(float delay);
    engine::Tween DoExitAnimation(float delay);
    float Alpha() const;

protected:
    void onDestroy() override;

private:
    enum class Frame { Solved, Extra, Repeated };
    std::optional<engine::Tween> ShowRowSpriteEffect(Frame frame, bool isImmediate, bool doAuxFrameEffect,
                                                     std::function<void()> onComplete);
    void HideRowSpriteEffect(bool isImmediate);
    engine::Tween ShowWordIdentifiedAnimation(engine::Color goToCol, std::optional<engine::Color> thenToCol);

    engine::Tween rowEffectSeq, rowFrameEffectSeq, textEffectSeq;
    std::function<void()> rowEffectDone;
};

/// Catches taps on the board around the rows.
class BackgroundInputHandler : public engine::Component, public engine::PressHandler {
public:
    engine::Signal<> OnClick;
    void onClick(engine::PointerEvent&) override { OnClick.emit(); }
};

} // namespace Brickwise
