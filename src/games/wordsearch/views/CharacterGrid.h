#pragma once

#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/input/Input.h"
#include "games/wordsearch/play/WordSearchController.h"

namespace WordSearch {

/// A capsule over a line of cells: a found word, a hint's revealed letters, the line being dragged, or a tester's mark.
class WordHighlight : public engine::Component {
public:
    HighlightType highlightType = HighlightType::Word;
    Position startPosition, endPosition;
    std::string word;
    engine::Ref<engine::Image> image;
};

/// The letters of the board on screen. It sizes its cells to fit its rectangle, draws the highlights, and turns a
/// press, drag and release into one of the eight straight lines through the first cell, which it hands to the
/// controller.
class CharacterGrid : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    float maxCellSize = 160;
    float highlightAlpha = 0.85f;

    void Initialize();
    void Clear();
    void Setup(const Board& board);
    void ClearHints(Position start, const std::string& word);
    void HighlightWord(Position start, Position end, bool useSelectedColour, HighlightType type,
                       const std::string& word);
    void HighlightWordAsFound(const std::string& foundWord, Position start, Position end, bool useSelectedColor,
                              const std::string& word);

    void PlayHighlightAttentionOnAllWords();
    void HideUnhighlightedCharacters();
    void PlayOnLevelCompleteEffects();
    void PlayLevelCompleteTransitionOut();
    bool isTransitioning() const { return transitioning; }

    /// The cell under a world point, if any.
    std::optional<Position> cellAt(engine::Vec2 world) const;
    /// The centre of a cell, in world units.
    engine::Vec2 cellCenter(Position cell) const;
    float cellSize() const { return cell; }
    /// Where the drag from a start cell ends when the pointer is over another cell.
    static Position snapEnd(Position start, Position over, int columns);

    void onPress(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onRelease(engine::PointerEvent& event) override;

protected:
    void onRectResized() override;

private:
    engine::Vec2 localCenter(Position cell) const;
    void layout();
    void place(engine::Node& highlight, Position start, Position end) const;
    engine::Color nextColor(bool advance);
    void recolorLetters();
    void updateSelection(engine::Vec2 world);
    void endSelection();

    engine::Ref<engine::Node> cells, underlay, hints;
    engine::Ref<WordHighlight> selection;
    std::vector<std::vector<engine::Ref<engine::Label>>> letters;
    std::vector<engine::Ref<WordHighlight>> highlights;
    int rows = 0, columns = 0;
    float cell = 0;
    int colorIndex = 0;
    bool transitioning = false;
    bool selecting = false;
    Position selectionStart, selectionEnd;
};

} // namespace WordSearch
