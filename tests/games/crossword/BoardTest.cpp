/*
 * Tests the crossword from its rules to its screens. Most tests drive a Board without the engine:
 * Generate lays the slots and the bank, words go from the bank to the hand to a slot, and the
 * serialized text shows the result, with # for a square outside every slot and ? for an open one.
 * The rest check the choice of bank columns and, on an engine fixture, the backgrounds, the
 * question dialog and the bottom bar.
 */
#include "games/crossword/board/Board.h"
#include "engine/base/Random.h"
#include "games/crossword/board/Grid.h"

#include <gtest/gtest.h>
#include <limits>

using namespace Chainlet;

namespace {

/// A plus on a board of 3 by 3: CAT across the middle row, BAR down the middle column, crossing at A; the bank also
/// holds HAT and OAR, which fit the same slots.
class PlusBoard : public testing::Test {
protected:
    // Places of the two slots in Fields(), in the order in which Generate receives them.
    static constexpr int across = 0, down = 1;

    // Cells count row by row from 0, so column 0, row 1 is cell 3: across covers 3, 4, 5, down
    // covers 1, 4, 7, and they share 4. The last list adds bank words that are no slot's own
    // answer.
    PlusBoard() {
        board.Generate({"CAT", "BAR"},
                       {Field({0, 1}, Direction::HORIZONTAL, 3, "CAT"), Field({1, 0}, Direction::VERTICAL, 3, "BAR")},
                       3, 3, {"HAT", "OAR"});
    }

    // Makes one whole move and reports whether the word went in. A refused word may still be in
    // the hand, so it is dropped back into the bank; a word that is not in the bank may leave
    // nothing selected, hence the test for a current answer first. The selection is cleared last
    // so that one move does not affect the next.
    bool place(const std::string& word, int cell) {
        board.SelectAnswer(word);
        board.PickUpCurrent();
        const bool placed = board.PlaceCurrentAt(cell);
        if (!placed && board.CurrentAnswer() &&
            board.Answers()[static_cast<std::size_t>(*board.CurrentAnswer())].state == Answer::State::PickedUp)
            board.DropCurrentWord();
        board.SelectAnswer({});
        return placed;
    }

    // Joins the bank in its own order, which matters: a word that comes back goes to the end, not
    // to its sorted place.
    std::string remaining() const {
        std::string words;
        for (const std::string& word : board.RemainingAnswers())
            words += word + " ";
        return words;
    }

    Board board;
};

} // namespace

TEST_F(PlusBoard, AnyBankWordThatFitsIsAcceptedAndCompletesTheBoard) {
    EXPECT_EQ(board.Fields()[across].cells, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(board.Fields()[down].cells, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(board.Cells()[4].owners, (std::vector<int>{across, down})) << "across before down";
    EXPECT_EQ(remaining(), "BAR CAT HAT OAR ") << "by length, then alphabetically";

    EXPECT_TRUE(place("HAT", 4)) << "a drop on the crossing fills the across slot first";
    EXPECT_EQ(board.Fields()[across].filledWord, "HAT");
    EXPECT_FALSE(board.TestWord(across, "CAT")) << "a full slot takes no word";
    EXPECT_FALSE(place("BAT", 1)) << "no tile carries BAT";
    EXPECT_FALSE(place("HAT", 1)) << "a placed tile is not in the bank";
    EXPECT_FALSE(board.IsComplete());
    // OAR fits because its middle letter equals the A that HAT left in cell 4.
    EXPECT_TRUE(place("OAR", 1));
    EXPECT_EQ(board.SerializeProgress(), "#O#\nHAT\n#R#\n");
    EXPECT_TRUE(board.IsComplete()) << "every slot holds a bank word, not its own";
    EXPECT_EQ(remaining(), "BAR CAT ");
}

TEST_F(PlusBoard, TakingAWordOutKeepsSharedAndHintedLetters) {
    ASSERT_TRUE(place("CAT", 3));
    ASSERT_TRUE(place("BAR", 7));
    EXPECT_FALSE(board.RemovableFieldAt(0)) << "not a playable cell";
    ASSERT_EQ(board.RemovableFieldAt(3), across);
    board.TakeOut(across);
    EXPECT_EQ(board.SerializeProgress(), "#B#\n?A?\n#R#\n") << "the shared A stays";
    EXPECT_EQ(remaining(), "HAT OAR CAT ");
    board.TakeOut(down);
    EXPECT_EQ(board.SerializeProgress(), "#?#\n???\n#?#\n");

    // A slot spelled by hints alone cannot be taken out, and its letters survive every clearing.
    engine::Random random(1);
    // Each hint reveals one more letter until no slot is open and nothing is returned, which ends
    // the loop. All five letters end up as hints; the seed only affects their order.
    while (board.AddHint(random)) {
    }
    EXPECT_TRUE(board.IsComplete()) << "hints spelled CAT and BAR, bank words both";
    EXPECT_EQ(board.SerializeHints(), "1|3|4|5|7");
    EXPECT_FALSE(board.RemovableFieldAt(4));
    board.ClearAllAnswers();
    board.ClearAllAnswersIncludingHints();
    EXPECT_EQ(board.SerializeProgress(), "#B#\nCAT\n#R#\n");
}

TEST_F(PlusBoard, ResetFreesEveryPlacedWordAndStopsWhenNothingMoreCanGo) {
    ASSERT_TRUE(place("HAT", 3));
    ASSERT_TRUE(place("OAR", 1));
    board.ClearAllAnswers();
    EXPECT_EQ(board.SerializeProgress(), "#?#\n???\n#?#\n");
    EXPECT_EQ(board.RemainingAnswers().size(), 4u);

    // Two crossing words whose other letters are hints hold each other: the reset ends with both in place.
    Board held;
    held.Generate({"CAT", "BAR"},
                  {Field({0, 1}, Direction::HORIZONTAL, 3, "CAT"), Field({1, 0}, Direction::VERTICAL, 3, "BAR")}, 3, 3,
                  {});
    // Every letter but the shared A in cell 4 is a hint. Taking out CAT would clear nothing, since
    // 3 and 5 are hints and BAR holds 4, and the same goes for BAR. A reset that waited for both
    // to go would never end.
    ASSERT_TRUE(held.DeserializeProgress("#B#\nCAT\n#R#\n", "1|3|5|7"));
    EXPECT_TRUE(held.IsFilledByOtherOwnersOrHints(0));
    held.ClearAllAnswers();
    EXPECT_EQ(held.SerializeProgress(), "#B#\nCAT\n#R#\n");
}

TEST_F(PlusBoard, AWordLeftInHandGoesBackToTheBankWhenAnotherIsTaken) {
    // A drag cut short leaves its word picked up; taking another word, lifting one off the board or a reset each
    // return it, so that no tile is lost from the bank.
    const auto held = [this] {
        board.SelectAnswer("HAT");
        board.PickUpCurrent();
    };
    held();
    EXPECT_EQ(remaining(), "BAR CAT OAR ");
    board.SelectAnswer("OAR");
    // Selecting is not picking up: OAR is current but still listed in the bank, while HAT has
    // rejoined it at the end.
    EXPECT_EQ(remaining(), "BAR CAT OAR HAT ");
    EXPECT_EQ(board.Answers()[*board.CurrentAnswer()].word, "OAR");

    ASSERT_TRUE(place("CAT", 3));
    held();
    // LiftOut puts the slot's word in the hand, so HAT has to leave it first.
    board.LiftOut(across);
    EXPECT_EQ(board.Answers()[*board.CurrentAnswer()].word, "CAT");
    EXPECT_NE(remaining().find("HAT"), std::string::npos);
    board.DropCurrentWord();

    held();
    board.ClearAllAnswers();
    EXPECT_EQ(board.RemainingAnswers().size(), 4u);
    for (const Answer& answer : board.Answers())
        EXPECT_EQ(answer.state, Answer::State::InBank) << answer.word;
}

TEST_F(PlusBoard, HintsRevealIdealLettersOnlyWhereASlotIsOpen) {
    engine::Random random(4);
    ASSERT_TRUE(place("HAT", 3));
    const auto first = board.AddHint(random);
    ASSERT_TRUE(first);
    EXPECT_TRUE(*first == 1 || *first == 7) << "only the down slot is open";
    // The letter comes from the slot's ideal answer BAR, although OAR would fit there too: B for
    // cell 1, R for cell 7. Cell 4 already shows the A of HAT.
    EXPECT_EQ(board.Cells()[static_cast<std::size_t>(*first)].currentLetter, *first == 1 ? 'B' : 'R');

    // Letters that spell no bank word fill both slots: no hint has a slot to go to.
    Board stale;
    stale.Generate({"CAT", "BAR"},
                   {Field({0, 1}, Direction::HORIZONTAL, 3, "CAT"), Field({1, 0}, Direction::VERTICAL, 3, "BAR")}, 3, 3,
                   {});
    ASSERT_TRUE(stale.DeserializeProgress("#X#\nYAZ\n#W#\n", ""));
    EXPECT_FALSE(stale.IsComplete());
    EXPECT_FALSE(stale.AddHint(random));
}

TEST_F(PlusBoard, PreviewsGreenWhereTheWordFitsAndRedWhereItDoesNot) {
    board.SelectAnswer("BAR");
    board.PickUpCurrent();
    const Board::Preview start = board.PreviewAt(1);
    EXPECT_EQ(start.correct, std::vector<int>{down});
    // Cell 1 is where down starts, and a slot that starts at the square sets the direction. At
    // cell 4 both slots pass and neither starts, so across, the first owner, decides.
    EXPECT_EQ(start.turn, Direction::VERTICAL);
    const Board::Preview crossing = board.PreviewAt(4);
    EXPECT_EQ(crossing.correct, (std::vector<int>{across, down}));
    EXPECT_EQ(crossing.turn, Direction::HORIZONTAL) << "the first slot decides where no slot starts here";
    board.DropCurrentWord();
    ASSERT_TRUE(place("CAT", 3));
    board.SelectAnswer("HAT");
    board.PickUpCurrent();
    // The A and T of HAT match what is there, but the slot already holds CAT and is full.
    const Board::Preview refused = board.PreviewAt(3);
    EXPECT_TRUE(refused.correct.empty());
    EXPECT_EQ(refused.incorrect, std::vector<int>{across});
    EXPECT_FALSE(board.PreviewAt(0).turn) << "a square on no slot changes nothing";
}

TEST_F(PlusBoard, SavedLettersComeBackOnlyOnTheirOwnBoard) {
    ASSERT_TRUE(place("CAT", 3));
    engine::Random random(9);
    board.AddHint(random);
    const std::string progress = board.SerializeProgress(), hints = board.SerializeHints();
    EXPECT_EQ(progress.size(), 12u) << "a line feed after every row";

    Board again;
    again.Generate({"CAT", "BAR"},
                   {Field({0, 1}, Direction::HORIZONTAL, 3, "CAT"), Field({1, 0}, Direction::VERTICAL, 3, "BAR")}, 3, 3,
                   {"HAT", "OAR"});
    ASSERT_TRUE(again.DeserializeProgress(progress, hints));
    EXPECT_EQ(again.SerializeProgress(), progress);
    EXPECT_EQ(again.SerializeHints(), hints);
    EXPECT_EQ(again.RemainingAnswers(), board.RemainingAnswers()) << "the placed word's tile stays out of the bank";

    Board other;
    other.Generate({"CAT"}, {Field({0, 0}, Direction::HORIZONTAL, 3, "CAT")}, 4, 4, {});
    // A board of 4 by 4 writes 4 x 5 = 20 characters, not 12. The text is refused whole and no
    // letter is written, as the next line shows.
    EXPECT_FALSE(other.DeserializeProgress(progress, hints));
    EXPECT_EQ(other.SerializeProgress(), "???#\n####\n####\n####\n");
    EXPECT_TRUE(other.DeserializeProgress("", "")) << "nothing saved is a new board";
    // The @ is no letter, so its square stays open; x is no number, and 99 lies beyond the last
    // cell, 15.
    EXPECT_TRUE(other.DeserializeProgress("C@T#\n####\n####\n####\n", "x|0|99")) << "odd marks are skipped";
    EXPECT_EQ(other.SerializeProgress(), "C?T#\n####\n####\n####\n");
}

TEST(DamagedPlacements, AreLeftOutOfTheBoard) {
    // Adding a length of 3 to this value passes the largest int, so a check of the slot's end
    // cannot rest on that sum. The near misses are OAK, which needs columns 1 to 3 where the last
    // is 2, and ELM, which starts at row -1.
    constexpr int kFar = std::numeric_limits<int>::max() - 1;
    Board board;
    board.Generate({"CAT", "BAR", "SEA", "OAK", "ELM"},
                   {Field({0, 1}, Direction::HORIZONTAL, 3, "CAT"), Field({kFar, 0}, Direction::HORIZONTAL, 3, "BAR"),
                    Field({0, kFar}, Direction::VERTICAL, 3, "SEA"), Field({1, 1}, Direction::HORIZONTAL, 3, "OAK"),
                    Field({2, -1}, Direction::VERTICAL, 3, "ELM")},
                   3, 3, {});
    ASSERT_EQ(board.Fields().size(), 1u) << "only CAT fits the grid";
    EXPECT_EQ(board.Fields()[0].secretIdealAnswer, "CAT");
    EXPECT_EQ(board.Cells().size(), 9u);
}

TEST(BankLayout, ChoosesTheColumnsThatGiveTheLargestChips) {
    const std::vector<std::string> eight(8, "SIXSIX"), six(6, "SIXSIX");
    // Six letters at 56 make a column of 336, and two of them, 672, stay within 700. Six words
    // already reach 56 in one column, so a second gains nothing.
    const BankLayout two = chooseBankLayout(eight, 56, 700, 2000, 10);
    EXPECT_EQ(two.columns, 2);
    EXPECT_EQ(two.columnWidth, 336);
    EXPECT_EQ(two.chip, 56);
    const BankLayout one = chooseBankLayout(six, 56, 700, 2000, 10);
    EXPECT_EQ(one.columns, 1) << "a tie keeps fewer columns";
    EXPECT_EQ(one.chip, 56);
    EXPECT_EQ(chooseBankLayout({}, 56, 700, 400, 10).chip, 0);
}

#include "games/crossword/views/Screens.h"
#include "support/EngineTest.h"

class Backgrounds : public EngineTest {};

TEST_F(Backgrounds, ShuffleEveryTimeWithoutRepeatingTheSceneOnScreen) {
    ChainletBackgroundController& backgrounds = canvas().addChild("Background").add<ChainletBackgroundController>();
    ASSERT_GE(backgrounds.backgrounds.size(), 2u);
    // The order is random, so twenty rounds make a repeat at the front hard to miss.
    for (int round = 0; round < 20; ++round) {
        const int shown = backgrounds.CurrentIndex();
        backgrounds.RandomizeIndex();
        ASSERT_EQ(backgrounds.skeletonIndexList.size(), backgrounds.backgrounds.size());
        EXPECT_NE(backgrounds.skeletonIndexList.front(), shown);
        backgrounds.ChangeRandomBackground();
    }
    // One scene, or none: the shuffle still ends.
    backgrounds.backgrounds.resize(1);
    backgrounds.RandomizeIndex();
    EXPECT_EQ(backgrounds.skeletonIndexList, std::vector<int>{0});
    backgrounds.backgrounds.clear();
    backgrounds.RandomizeIndex();
    EXPECT_TRUE(backgrounds.skeletonIndexList.empty());
    // With no scene there is no front entry to take; the call has to return without one.
    backgrounds.ChangeRandomBackground();
}

class Dialogs : public EngineTest {};

TEST_F(Dialogs, AnswersRunTheirActionsAndTheGridDismissesTheQuestion) {
    engine::Node& board = canvas().addChild("Board");
    Chainlet::Grid& grid = board.add<Chainlet::Grid>();
    engine::Node& box = canvas().addChild("Question");
    Chainlet::ClearFieldDialog& dialog = box.add<Chainlet::ClearFieldDialog>();
    dialog.button_yes = box.addChild("Yes").add<engine::Button>();
    dialog.button_no = box.addChild("No").add<engine::Button>();
    drive->frames(2);
    std::vector<std::string> said;
    dialog.button_no->clicked.emit();
    EXPECT_TRUE(said.empty()) << "no action set: nothing runs";
    dialog.Setup([&] { said.push_back("yes"); }, [&] { said.push_back("no"); });
    dialog.button_yes->clicked.emit();
    dialog.button_no->clicked.emit();
    EXPECT_EQ(said, (std::vector<std::string>{"yes", "no"}));

    grid.boardArea = board.addChild("Cells");
    grid.bankArea = board.addChild("Bank");
    grid.dialog = dialog;
    grid.FinishGrid();
    // The question is looked for only after these frames, which give its removal time to take
    // effect.
    drive->frames(2);
    EXPECT_FALSE(canvas().find("Question")) << "the question is gone for good";
}

class BottomBar : public EngineTest {};

TEST_F(BottomBar, ShownButtonsStandEvenlyFromMarginToMarginAndMoveWhenOneHides) {
    engine::Node& bar = canvas().addChild("Bar").place({0, 0}, {1000, 200});
    bar.add<Chainlet::CHLGameBottomPanel>().paddingLeft = 100;
    bar.get<Chainlet::CHLGameBottomPanel>()->paddingRight = 200;
    std::vector<engine::Node*> buttons;
    for (const char* name : {"Reset", "Store", "Hint"})
        buttons.push_back(&bar.addChild(name).place({0, 15}, {100, 100}));
    drive->frames(2);
    const auto across = [&] {
        std::vector<float> xs;
        for (const engine::Node* button : buttons)
            xs.push_back(button->anchoredPosition.x);
        return xs;
    };
    // Positions count from the bar's middle, so a width of 1000 runs from -500 to 500. The
    // paddings put the outer buttons at -500 + 100 = -400 and 500 - 200 = 300, and the middle one
    // halfway, at -50.
    EXPECT_EQ(across(), (std::vector<float>{-400, -50, 300}));
    EXPECT_EQ(buttons[1]->anchoredPosition.y, 15) << "each button keeps its height";
    buttons[1]->setActive(false);
    drive->frames(1);
    EXPECT_EQ(across()[0], -400);
    EXPECT_EQ(across()[2], 300);
    buttons[0]->setActive(false);
    drive->frames(1);
    EXPECT_EQ(across()[2], -50) << "one button alone stands between the margins";
    bar.setSize({600, 200});
    buttons[0]->setActive(true);
    buttons[1]->setActive(true);
    drive->frames(1);
    // The bar now runs from -300 to 300: the ends are -300 + 100 = -200 and 300 - 200 = 100, and
    // halfway is still -50.
    EXPECT_EQ(across(), (std::vector<float>{-200, -50, 100}));
}
