#pragma once

#include "engine/scene/Component.h"

class TextPreview;
namespace engine {
class LineStrip;
}

/// A smooth curve through the points, as so many samples for each point and two more.
std::vector<engine::Vec2> GetSmoothPoints(const std::vector<engine::Vec2>& points, int smooth);

/// Plays the particles of its node at one place after another, a frame apart.
class LineDrawerParticles : public engine::Component {
public:
    void Play(std::vector<engine::Vec2> selectedPositions) { start(playAt(std::move(selectedPositions))); }

private:
    engine::Routine playAt(std::vector<engine::Vec2> positions);
};

/// Turns a swipe over the wheel into a word: it keeps the selected slots, draws the line through them, feeds the
/// preview, and submits the word to the board when the pointer lifts. Positions are in world units.
class LineDrawer : public engine::Component {
public:
    static constexpr const char* Event_OnEnableAllLetters = "OnEnableAllLetters";

    /// Null outside a level.
    static LineDrawer* instance();

    engine::Ref<TextPreview> textPreview;
    engine::Ref<engine::LineStrip> lineRenderer;
    engine::Ref<LineDrawerParticles> lineDrawerParticles;

    /// For each slot, whether it may be selected. Nothing may while this is empty.
    std::vector<bool> allowedPositions;
    std::vector<int> currentIndexes;
    /// What the line runs through.
    std::vector<engine::Vec2> points;

    void DoPointerDown(engine::Vec2 mousePos);
    void BeginDrag();
    void DoDrag(engine::Vec2 mousePos);
    void EndDrag(bool checkAnswer);
    /// For spelling by taps, with the preview's buttons to submit or drop the word.
    void DoPointerUp(engine::Vec2 mousePos);

    bool NearestEnabled(int letterIndex) const;
    void AllowAll();
    bool IsDragging() const { return isDragging; }
    void BuildPoints(bool includeMousePoint);
    void MakeParticles();

protected:
    void onCreate() override;
    void onStart() override;

private:
    /// The slot under the pointer, or -1 when there is none that may be selected.
    int selectableSlot() const;
    bool isSelected(int slot) const;
    /// Selects or takes back the slot under the pointer, by the rules of a swipe.
    void followPointer();
    std::vector<engine::Vec2> selectedPositions() const;
    void select(int slot);
    void takeBack();
    void showPreview(bool withButtons);
    void drawLine();
    void OnWordFound();

    engine::Vec2 mousePoint{0, 0};
    int downOnIndex = -1;
    bool isDragging = false;
};
