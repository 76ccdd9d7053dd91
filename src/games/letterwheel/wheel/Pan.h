#pragma once

#include "engine/base/Static.h"
#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "games/letterwheel/levels/GameLevel.h"

class LetterTile;
class TextPreview;
class WGGameplayMessage;

/// The places of so many tiles around a centre: the first at the top, the rest counter-clockwise. An ellipse
/// adjustment above 1 widens and flattens the ring.
std::vector<engine::Vec2> wheelSlots(int count, float radius, float ellipse = 1);
/// The saved order of a level's tiles, or else the order that this level always starts with.
std::vector<int> wheelOrder(int world, int chapter, int level, int count);

/// The letter wheel. Its node is the area that takes swipes, which it hands to the LineDrawer. A tile's number is its
/// place in the level's letters; a slot's number is its place on the wheel.
class Pan : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    /// Null outside a level.
    static Pan* instance();

    /// The tiles' parent.
    engine::Ref<engine::Node> centerPoint;
    engine::Ref<TextPreview> textPreview;
    engine::Ref<WGGameplayMessage> swipeLettersMessage;

    /// By tile.
    std::vector<std::string> tileStrings;
    std::vector<engine::Ref<LetterTile>> letterTexts;
    /// By slot: the tile that it shows, and where it is from the centre point.
    std::vector<int> indexes;
    std::vector<engine::Vec2> letterLocalPositions;
    bool isShuffling = false;

    void Load(const GameLevel& gameLevel);
    void Shuffle();

    /// The slots in world units, wherever the wheel is now.
    std::vector<engine::Vec2> letterPositions() const;
    const std::string& GetLetter(int slot) const { return tileStrings.at(indexes.at(slot)); }
    /// Hands the preview the tiles in slot order.
    void GetPanWord();
    void HighlightLetter(int slot, bool state);
    void UnhighlightAllLetters();
    /// The slot at a world position, or -1.
    int IsInRectofAnyTile(engine::Vec2 point) const;
    bool IsInRectofTile(int slot, engine::Vec2 point) const;
    static float GetScaleMultBasedOnCount(int count);

    /// Taps since the last swipe. The third shows a reminder to swipe.
    int WrongClickCounter() const { return wrongClickCount; }
    void SetWrongClickCounter(int count);

    void onPress(engine::PointerEvent& event) override;
    void onRelease(engine::PointerEvent& event) override;
    void onDragBegin(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onDragEnd(engine::PointerEvent& event) override;

protected:
    void onStart() override;

private:
    void addTiles();
    engine::Vec2 homeOf(int tile) const;
    void allowLetters();
    void MoveLettersToCenter();
    void MoveLettersToPositions();
    void OnLevelComplete();

    int world = 0, subWorld = 0, level = 0;
    int wrongClickCount = 0;
    bool didDrag = false;
};
