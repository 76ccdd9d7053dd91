#pragma once

#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/values/Decimal.h"
#include "games/letterwheel/board/BoardLayout.h"
#include "games/letterwheel/board/LineWord.h"
#include "games/letterwheel/levels/GameLevel.h"
#include "games/letterwheel/play/SceneInstance.h"

#include <deque>

struct CrosswordLayout;
class TextPreview;
class WGCompliment;
namespace engine {
class Particles;
}

/// The answer board: a row of boxes for each word to find. It judges traced words, reveals letters for hints, saves
/// what is revealed after every change, and tells the level's controller when nothing is left to find.
class WordRegion : public engine::Component {
public:
    /// The scene's board, or the challenge's while one is played. Null outside a level.
    static WordRegion* instance();
    /// The daily challenge plays its stages on a board of its own, a subclass that it names here.
    template <class Alternate>
    static void RegisterAlternate() {
        instances->registerAlternate<Alternate>();
    }
    /// Whether that board is the daily challenge's.
    static bool IsAlternate(const WordRegion& board);

    engine::Ref<TextPreview> textPreview;
    engine::Ref<WGCompliment> compliment;
    engine::Ref<engine::Particles> hintEffect;
    /// The level's valid words already contain its answers.
    bool validWordsIncluded = false;
    bool needsWordsOrdered = false;

    GameLevel gameLevel;
    /// The language of the level's puzzles, whose own keys keep the board: a change of language while it is on
    /// screen leaves what it saves with its level.
    std::string language = "en";
    std::vector<engine::Ref<LineWord>> lines;
    /// The words that count as extra words.
    std::vector<std::string> validWords;
    /// False while a mega hint is flying in.
    bool canHint = true;
    /// The balance when a hint last opened the store.
    engine::Decimal ooc_coins = -1;
    engine::Signal<> onWordFound, onExtraWordFound;

    virtual int CalculateRequiredExtraWords();
    /// Once for each scene.
    virtual void Load(const GameLevel& level);
    /// Spelled as the games compare words, so that DIA is día.
    virtual void CheckAnswer(const std::string& traced);
    /// A hint that was a gift: no price, and no refusal.
    virtual void HintReward();
    /// With a cell it is a picker hint; without, the board chooses.
    virtual void HintClick(bool free, LineWord* line = nullptr, Cell* cell = nullptr);
    /// After the mega hint has revealed that cell.
    virtual void MegalHint(LineWord* line, Cell* cell);
    /// For testers: submits the next extra word, then the next answer.
    virtual void Hack_GrantWord();
    /// For testers.
    virtual void Hack_CompleteLevel();

    const std::vector<engine::Ref<LineWord>>& getLines() const { return lines; }
    std::optional<std::string> GetFirstIncompleteWord() const;
    std::vector<std::string> GetCompletedWords() const;
    int GetTotalAcceptableWords() const;
    void ClearLevelProgress();

    /// Whether the level on the board is one of the first-time tutorial, which takes no hints. Settled as the level is
    /// laid out: the testers' console can set the player's level back under a board in play, which stays the level
    /// it was.
    bool showsTutorial() const { return tutorialBoard; }

    /// Paid hints are refused while a hint's tutorial is open, and to the end of the frame in which it closes.
    void OnHintDemoEnable() { _hintDemoFTUX = true; }
    void OnHintDemoDisable();
    void SetActive(bool state) { node().setActive(state); }
    static std::string Debug_GetExtraRequiredWordsInfo();

protected:
    /// Reads the saved rows, and with them the required extra words. Empty when they are another level's.
    std::vector<std::string> GetLevelProgress();
    /// Sets aside a saved board that does not fit the level and gives back what its hints cost.
    void refundSetAsideBoard(const std::string& why);
    void SaveLevelProgress() const;
    /// These four settle the number of required extra words, and note why for the testers' report.
    static int decided(int count, const char* reason);
    bool requiredWordsSwitchedOff();
    static bool beforeFirstRequiredChapter();
    static bool levelWasChosen();
    /// Moves the required extra words from the valid words to the end of the answers.
    void promoteRequiredWords(std::vector<std::string>& answerList);
    /// A leading star makes a starred row.
    LineWord& addLine(engine::Node& parent, const std::string& answer, float cellSize, const std::string* progress);
    virtual void ScaleToFit();
    void CheckLinesShowing();
    void CheckGameComplete();

    void onRectResized() override { ScaleToFit(); }

    /// The one entry "n/a" records that the level has none.
    std::vector<std::string> ExtraRequiredList;
    float baseScale = 1;
    /// The rectangle the rows were laid out in: the usual one, or a larger one that the area had room for.
    engine::Vec2 layoutBox = kBoardSize;
    static inline engine::Static<std::string> debug_lastReqDetermination{std::string("n/a")};
    /// Set by Load, from the player's level at that moment.
    bool tutorialBoard = false;

private:
    void drawRequiredWords();
    void fillHackQueues(const std::vector<std::string>& answerList);
    void acceptAnswer(LineWord& line);
    void acceptExtraWord(const std::string& word);
    LineWord* hintLine() const;
    void revealForHint(bool free, LineWord& line, Cell* cell);
    void showHintAt(LineWord& line, engine::Vec2 position);
    engine::Routine endHintDemo();

    static inline engine::Static<SceneInstance<WordRegion>> instances;
    static inline engine::Static<std::string> debug_lastReqResult{std::string("n/a")};
    static inline engine::Static<std::vector<std::string>> debug_extraRequiredWords;
    std::deque<std::string> Hack_ExtraWords, Hack_EssentialWords;
    int correctChainCount = 0;
    bool _hintDemoFTUX = false;
};

/// The board whose answers cross each other on a grid. A required extra word gets a column of its own.
class WordRegionCrossword : public WordRegion {
public:
    static constexpr float CELL_SIZE = Cell::kDesignSide;

    /// Stands on the squares that no answer uses.
    engine::Builder emptyCellTemplate;

    int CalculateRequiredExtraWords() override;
    void Load(const GameLevel& level) override;

protected:
    void ScaleToFit() override;

private:
    void drawRequiredWord();
    void placeCells(const CrosswordLayout& layout);

    static constexpr float kSquarePitch = CELL_SIZE + 5;
    /// Keeps the tiles of a tiny grid from dwarfing the wheel's.
    static constexpr float kLargestScale = 2.6f;

    int width = 1, height = 1;
};
