#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/input/Input.h"
#include "games/crossword/board/Board.h"
#include "games/crossword/board/ClearFieldDialog.h"

namespace engine {
class Image;
class Label;
} // namespace engine

namespace Chainlet {

/// How the answer bank lays out its tiles: up to maxColumns columns, with the largest chips that fit, never larger
/// than a board cell. Ties keep the fewer columns.
struct BankLayout {
    int columns = 1;
    float columnWidth = 0;
    float chip = 0;
};
BankLayout chooseBankLayout(const std::vector<std::string>& words, float boardCell, float width, float height,
                            float spacing, int maxColumns = 4, float maxSafeHeight = 430);

/// The crossword on screen: the board of cells over its area and the answer bank below it. It turns the pointer into
/// play on its board: a tile dragged from the bank previews the slots under the pointer, green where the word fits
/// and red where it does not, and is placed where it is dropped, or flies back; a tap on a placed word, or a drag
/// off the board, takes it back out. It saves the letters after every change.
class Grid : public engine::Component, public engine::PressHandler, public engine::DragHandler {
public:
    static constexpr const char* pref_prog_key = "cnk_prog";
    static constexpr const char* pref_hint_key = "cnk_hint";
    static constexpr int widthMargin = 10, heightMargin = 20;
    static constexpr float maxCellSize = 150;

    /// While set, placed words stay on the board: the tutorial holds it.
    static inline engine::Static<bool> StopWordRemovalFlag{false};

    // Set by the scene.
    engine::Ref<engine::Node> boardArea, bankArea;
    /// A question shown over the board, if any; it goes when the previews are cleared.
    engine::Ref<ClearFieldDialog> dialog;

    Board board;
    bool suppressDeserializeError = false;
    /// False for a board of the testers' generator tool: it neither reads nor touches the level in progress.
    bool keepsProgress = true;
    engine::Signal<> OnGameComplete;
    /// A slot changed: a word went in or came out.
    engine::Signal<> OnBoardChanged;

    void Generate(const std::vector<std::string>& words, std::vector<Field> fields, int width, int height,
                  const std::vector<std::string>& extraWords);
    /// Sizes the cells for the space the area has now and draws the board and the bank again.
    void FinishGrid();
    void ClearLevel();
    bool AddHint();
    /// Shows a letter the model revealed, and checks for the end of the level.
    void AfterHint();
    void ClearAllAnswers();
    void ClearAllAnswersIncludingHints();
    void CheckGameComplete();
    void SaveCurrentProgress();
    void LoadCurrentProgress();
    static void ClearCurrentProgress();
    void HighlightAllFields();
    void FadeAllFields();
    /// Places the word through the slot's first cell, as a drop there does; false when it does not fit.
    bool PlaceWord(const std::string& word, int field);

    float CellSize() const { return cell; }
    engine::Node* cellNode(int index) const;
    engine::Node* answerNode(int index) const;
    /// The middle of a slot, in world units.
    engine::Vec2 fieldCenter(int field) const;
    std::optional<int> cellAt(engine::Vec2 world) const;
    /// The slots under the dragged word refuse it, and show it.
    bool showingRefusal() const { return previewRefused; }
    bool dragging() const { return floating && floating->activeSelf(); }

    /// A tap on a cell: takes out the placed word it belongs to.
    void OnCellSelected(int index);

    void onPress(engine::PointerEvent& event) override;
    void onClick(engine::PointerEvent& event) override;
    void onDragBegin(engine::PointerEvent& event) override;
    void onDrag(engine::PointerEvent& event) override;
    void onDragEnd(engine::PointerEvent& event) override;

protected:
    void onCreate() override;
    void onDisable() override;
    void onRectResized() override;

private:
    struct CellView {
        engine::Ref<engine::Node> node;
        engine::Ref<engine::Image> face;
        engine::Ref<engine::Label> letter;
    };
    struct AnswerView {
        engine::Ref<engine::Node> node;
        std::vector<engine::Ref<engine::Node>> chips;
    };

    void recoverDrag();
    void buildCells();
    void buildBank();
    void layoutBank();
    void refreshCells();
    void paintCell(int index, std::optional<engine::Color> tint = std::nullopt);
    void ClearPreviewStates();
    void previewAt(std::optional<int> cell);
    void pickUp(engine::Vec2 pointer, std::optional<engine::Vec2> from);
    void showFloating(const std::string& word, Direction direction, engine::Vec2 at);
    void layoutFloating(Direction direction);
    void flyBack(int answer, engine::Vec2 from);
    std::optional<int> answerAt(engine::Vec2 world) const;
    void playSound(const char* id);
    engine::Routine DoHighlightAllFields(std::vector<int> cells, float step);
    engine::Routine DoFadeAllFields(std::vector<int> cells, float step);
    engine::Routine RebuildNextFrame();

    std::vector<CellView> cellViews;
    std::vector<AnswerView> answerViews;
    engine::Ref<engine::Node> cellsParent, answersParent, floating;
    float cell = 100;
    std::optional<int> pressedCell, pressedAnswer, hoverCell;
    engine::Vec2 grabOffset{0, 0};
    std::vector<int> previewed;
    bool previewRefused = false;
    /// From the last word placed until the next board is laid out: the board takes no input.
    bool won = false;
};

} // namespace Chainlet
