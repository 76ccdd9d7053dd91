#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/input/Input.h"
#include "games/crossword/board/Board.h"
#include "games/crossword/board/ClearFieldDialog.h"

#include <array>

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
/// off the board, takes it back out. It saves the letters after every change. The cells are as large as the board's
/// area allows for the whole board to show. A board whose cells would come out smaller than `leastCellPixels` keeps
/// them at that size and scrolls within its area: a drag that starts on the board but lifts no word moves it, as the
/// wheel does, and a tile held near the area's edge moves it on; arrows at the edges show where more of it lies.
class Grid : public engine::Component,
             public engine::PressHandler,
             public engine::DragHandler,
             public engine::WheelHandler {
public:
    static constexpr const char* pref_prog_key = "cnk_prog";
    static constexpr const char* pref_hint_key = "cnk_hint";
    static constexpr int widthMargin = 10, heightMargin = 20;
    static constexpr float maxCellSize = 150;
    /// The least side of a cell, in window pixels: its letter still reads and the pointer still finds it, and a word is
    /// dropped on a slot several cells long. A board whose cells would come out smaller, in a window of under about
    /// 300 pixels across for the largest boards, keeps them at this size and scrolls.
    static constexpr float leastCellPixels = 20;
    /// The same in canvas units, for the window as it is now.
    static float leastCell();
    /// The arrows' names by the side they stand on: "MoreUp" shows while more of the board lies above.
    static constexpr const char* moreUp = "MoreUp";
    static constexpr const char* moreDown = "MoreDown";
    static constexpr const char* moreLeft = "MoreLeft";
    static constexpr const char* moreRight = "MoreRight";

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
    void onWheel(float notches) override;

    /// How far the board is moved from its centre within its area, in the area's units; zero where it fits.
    engine::Vec2 scrolled() const { return scroll; }
    /// Whether the board is larger than its area, across and down.
    bool scrollsAcross() const { return scrollRange().x > 0; }
    bool scrollsDown() const { return scrollRange().y > 0; }

protected:
    void onCreate() override;
    void onFrame() override;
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
    /// How far the board may move each way from its centre.
    engine::Vec2 scrollRange() const;
    /// Moves the board by so much, within its range, and shows the arrows that say where more of it lies.
    void scrollBy(engine::Vec2 by);
    void buildArrows();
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
    std::array<engine::Ref<engine::Node>, 4> arrows;
    float cell = 100;
    /// The side at which the whole board fits its area, and the window's size in pixels, which sets the cells' least
    /// size, when they were last sized.
    float fittedCell = 100;
    engine::Vec2 laidForWindow{0, 0};
    engine::Vec2 scroll{0, 0};
    /// A drag that moves the board rather than a word; where the pointer is while a tile is held.
    bool panning = false;
    std::optional<engine::Vec2> holdingAt;
    float edgeHeld = 0;
    std::optional<int> pressedCell, pressedAnswer, hoverCell;
    engine::Vec2 grabOffset{0, 0};
    std::vector<int> previewed;
    bool previewRefused = false;
    /// From the last word placed until the next board is laid out: the board takes no input.
    bool won = false;
};

} // namespace Chainlet
