/*
 * Pointer positions become a list of selected wheel slots, and that list drives the highlights,
 * the preview's text, the notes and the smoothed line. A slot is looked up from mousePoint, so
 * that has to be set first; select and takeBack then edit currentIndexes, and BuildPoints and
 * drawLine renew the line. EndDrag hands the preview's text to the board before it empties the
 * selection, so whatever needs the slots must run by then.
 */
#include "games/letterwheel/wheel/LineDrawer.h"

#include "core/base/NotificationCenter.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Particles.h"
#include "engine/scene/Scene.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/wheel/Pan.h"
#include "games/letterwheel/wheel/TextPreview.h"

using namespace engine;

namespace {

constexpr int kSamplesPerPoint = 8;
/// In world units: well under the side of the smallest tile.
constexpr float kSampleSpacing = 0.15f;
constexpr int kMostSamples = 64;
/// Longer words repeat the scale's top note.
constexpr int kNotesInScale = 8;

bool levelIsOver() {
    return MainController::instance()->IsLevelComplete();
}

} // namespace

// Evaluates a Catmull-Rom spline, which needs one control point beyond each end. An open line
// mirrors the neighbour across its end point; a closed one borrows the neighbour from the other
// side of the seam.
std::vector<Vec2> GetSmoothPoints(const std::vector<Vec2>& points, int smooth) {
    if (points.size() < 2)
        return points;
    const bool closed = points.front() == points.back();
    const Vec2 beforeLast = points[points.size() - 2];
    std::vector<Vec2> control{closed ? beforeLast : 2.0f * points[0] - points[1]};
    control.insert(control.end(), points.begin(), points.end());
    control.push_back(closed ? points[1] : 2.0f * points.back() - beforeLast);

    const int samples = static_cast<int>(control.size()) * smooth;
    const int sections = static_cast<int>(control.size()) - 3;
    std::vector<Vec2> curve;
    // Starting at 1 skips the start point. Three points with smooth 8 make 5 control points, 40
    // samples and 2 sections: j = 20 gives section 1 with u = 0, the middle point, and j = 40 is
    // clamped to section 1 with u = 1, the end point.
    for (int j = 1; j <= samples; ++j) {
        const float along = static_cast<float>(j * sections) / static_cast<float>(samples);
        const int section = std::min(static_cast<int>(along), sections - 1);
        const float u = along - static_cast<float>(section);
        const Vec2 a = control[section], b = control[section + 1], c = control[section + 2], d = control[section + 3];
        curve.push_back(
            0.5f * ((((d - a + 3.0f * (b - c)) * u + (2.0f * a - 5.0f * b + 4.0f * c - d)) * u + (c - a)) * u) + b);
    }
    return curve;
}

Routine LineDrawerParticles::playAt(std::vector<Vec2> positions) {
    for (Vec2 position : positions) {
        node().setWorldPosition(position);
        node().get<Particles>()->play();
        co_await nextFrame();
    }
}

LineDrawer* LineDrawer::instance() {
    return findComponent<LineDrawer>();
}

void LineDrawer::onCreate() {
    NotificationCenter::Observe(this, Event_OnEnableAllLetters, [this] { AllowAll(); });
}

void LineDrawer::onStart() {
    WordRegion::instance()->onWordFound.connect(this, [this] { OnWordFound(); });
}

bool LineDrawer::NearestEnabled(int letterIndex) const {
    return letterIndex >= 0 && letterIndex < std::ssize(allowedPositions) && allowedPositions[letterIndex];
}

// Keeps the length, so while the list is still empty this opens nothing and the wheel stays closed
// until Pan fills it.
void LineDrawer::AllowAll() {
    allowedPositions.assign(allowedPositions.size(), true);
}

int LineDrawer::selectableSlot() const {
    const int slot = Pan::instance()->IsInRectofAnyTile(mousePoint);
    return NearestEnabled(slot) ? slot : -1;
}

bool LineDrawer::isSelected(int slot) const {
    return std::ranges::count(currentIndexes, slot) > 0;
}

void LineDrawer::select(int slot) {
    Pan::instance()->HighlightLetter(slot, true);
    currentIndexes.push_back(slot);
    textPreview->SetIndexes(currentIndexes);
    playSound("LetterSelect", std::min(static_cast<int>(currentIndexes.size()), kNotesInScale) - 1);
}

void LineDrawer::takeBack() {
    Pan::instance()->HighlightLetter(currentIndexes.back(), false);
    currentIndexes.pop_back();
    textPreview->SetIndexes(currentIndexes);
}

void LineDrawer::showPreview(bool withButtons) {
    textPreview->SetActive(!currentIndexes.empty(), withButtons);
    if (!currentIndexes.empty())
        textPreview->FadeIn();
}

void LineDrawer::DoPointerDown(Vec2 mousePos) {
    if (levelIsOver() || isDragging)
        return;
    downOnIndex = -1;
    mousePoint = mousePos;
    if (const int slot = selectableSlot(); slot >= 0) {
        // A press selects a letter only when none is selected yet. downOnIndex remembers it, so
        // that DoPointerUp on the same slot does not take it straight back.
        if (currentIndexes.empty())
            select(downOnIndex = slot);
        showPreview(false);
    }
    BuildPoints(false);
    drawLine();
}

void LineDrawer::BeginDrag() {
    isDragging = isDragging || !levelIsOver();
}

void LineDrawer::DoDrag(Vec2 mousePos) {
    if (levelIsOver())
        return;
    // A quick finger crosses a tile between two moves: every tile on its way counts, in the order it was met.
    const Vec2 from = mousePoint;
    // A move of 1 unit is cut into 6 steps; beyond about 9.6 units the count stays at 64 and the
    // steps grow longer. At least one step runs, so a tiny move still updates mousePoint.
    const int steps = std::clamp(static_cast<int>(glm::distance(from, mousePos) / kSampleSpacing), 1, kMostSamples);
    for (int step = 1; step <= steps; ++step) {
        mousePoint = glm::mix(from, mousePos, static_cast<float>(step) / static_cast<float>(steps));
        followPointer();
    }
    BuildPoints(true);
    if (points.size() >= 2 && isDragging)
        drawLine();
}

void LineDrawer::followPointer() {
    const int slot = selectableSlot();
    if (slot < 0)
        return;
    // Returning to the last slot but one undoes the last: 0, 1, 2 becomes 0, 1 on slot 1, and more
    // samples there change nothing. A jump from 2 to 0 is ignored.
    if (currentIndexes.size() >= 2 && slot == currentIndexes[currentIndexes.size() - 2])
        takeBack();
    else if (!isSelected(slot))
        select(slot);
    showPreview(false);
}

void LineDrawer::DoPointerUp(Vec2 mousePos) {
    if (levelIsOver() || isDragging)
        return;
    mousePoint = mousePos;
    // With 3, 1, 4 selected, a tap on 4 drops it, while a tap on 1 drops what follows it. The loop
    // ends because the slot is known to be selected.
    if (const int slot = selectableSlot(); slot >= 0) {
        if (!isSelected(slot))
            select(slot);
        else if (slot == currentIndexes.back() && slot != downOnIndex)
            takeBack();
        else
            while (currentIndexes.back() != slot)
                takeBack();
        showPreview(true);
    }
    BuildPoints(false);
    drawLine();
}

void LineDrawer::EndDrag(bool checkAnswer) {
    // Also after a swipe that touched no letter, which must not make the wheel deaf to the next press.
    isDragging = false;
    // Pan calls this on release and again when a drag ends; a preview that is hidden or fading has
    // no word to submit.
    if (textPreview->IsInvisibleOrFading())
        return;
    // The check comes before the clearing, since OnWordFound takes the particles' places from
    // currentIndexes and does nothing when it is empty.
    if (checkAnswer)
        WordRegion::instance()->CheckAnswer(std::string(textPreview->GetText()));
    else
        textPreview->FadeOut();
    currentIndexes.clear();
    lineRenderer->points.clear();
    Pan::instance()->UnhighlightAllLetters();
}

std::vector<Vec2> LineDrawer::selectedPositions() const {
    const std::vector<Vec2> slots = Pan::instance()->letterPositions();
    std::vector<Vec2> positions;
    for (int slot : currentIndexes)
        positions.push_back(slots[slot]);
    return positions;
}

void LineDrawer::BuildPoints(bool includeMousePoint) {
    points = selectedPositions();
    // Between tiles the line reaches for the pointer. Over a tile it ends at the last selected
    // letter, unless there is just one, which needs the pointer as its second point.
    if (includeMousePoint && !points.empty() &&
        (points.size() == 1 || Pan::instance()->IsInRectofAnyTile(mousePoint) < 0))
        points.push_back(mousePoint);
}

void LineDrawer::drawLine() {
    lineRenderer->points.clear();
    if (points.size() < 2)
        return;
    const Transform toLine = lineRenderer->node().worldTransform().inverse();
    for (Vec2 point : GetSmoothPoints(points, kSamplesPerPoint))
        lineRenderer->points.push_back(toLine.apply(point));
}

void LineDrawer::OnWordFound() {
    if (currentIndexes.empty())
        return;
    MakeParticles();
    AllowAll();
}

void LineDrawer::MakeParticles() {
    if (lineDrawerParticles)
        lineDrawerParticles->Play(selectedPositions());
}
