/*
 * Plays the letter wheel games by taps, swipes and keys, and checks what a player would notice or
 * keep: level, coins, board, definitions and chapter files. A bot does the routine play, while the
 * tests read the game's singletons directly to compare state before and after. Many tests use
 * relaunch() as the proof of saving, since what still matches afterwards has come through storage.
 * launch() goes before the game's singletons are used and bot.reachBoard() before the board is
 * read after a restart; options and planted files are set before the start that is to meet them.
 */
#include "core/app/App.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Format.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/words/WGDefinitionManager.h"
#include "services/net/ReplyGate.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "support/PlayTest.h"
#include "support/WheelBot.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace engine;
using testing::IsEmpty;

namespace {

// The accessors go back to the singletons on each call, so a value read after relaunch() is the
// restarted game's and not one held over.
class LetterWheelPlay : public PlayTest {
protected:
    static int level() { return App::Player()->level(); }
    static Decimal coins() { return App::Player()->credits(); }
    static QRDataParser& source() { return *QRDataParser::Instance(); }

    /// Restarts as a player who has come that far.
    void resumeAt(int playerLevel) {
        // The level is set and saved before the restart, so that the next run finds it in storage.
        App::Player()->setLevel(playerLevel);
        App::Player()->SaveState();
        relaunch();
        bot.reachBoard();
    }

    /// The wheel's tiles with their places, and each row with what is revealed of it.
    std::vector<std::string> board() const {
        // Only the horizontal place counts, in steps of 40: a tile "A" centred at x = 130 gives
        // 3.25 and is noted as "A 3". Small shifts mostly vanish in the rounding, while a tile
        // dealt to another column shows. Entries keep the order in which see() and the rows list
        // them, so two boards are equal only if that order is too.
        std::vector<std::string> state;
        for (const Item& item : see())
            if (item.has("LetterTile"))
                state.push_back(fmt::format("{} {:.0f}", item.text, item.rect.center().x / 40));
        for (const LineWord* line : WordRegion::instance()->lines)
            state.push_back(line->answer + line->progress());
        return state;
    }

    static int revealedLetters() {
        int count = 0;
        for (const LineWord* line : WordRegion::instance()->lines)
            count += line->numLettersFound();
        return count;
    }

    // Takes the first reachable button that carries the component. FAIL() ends just this helper:
    // the calling test records the failure and runs on, so a check after the call may fail as a
    // consequence.
    void tapPartOf(const char* component) {
        for (const Item& item : see())
            if (item.button && item.reachable && item.has(component))
                return drive->tap(item.rect.center());
        FAIL() << component << " cannot be reached:\n" << describe();
    }

    WheelBot bot{*this};
};

// lastWord is the word shown before the level number in that locale: "Level" makes "Level 3",
// "Nivel" makes "Nivel 3".
struct Journey {
    const char* game;
    const char* locale;
    const char* lastWord;
};

// WithParamInterface adds just the parameter, because LetterWheelPlay already brings the test base
// class that TestWithParam would bring a second time.
class LetterWheelJourney : public LetterWheelPlay, public testing::WithParamInterface<Journey> {};

// One continuous run: the stages build on each other's level, coins and board, so their order
// matters.
TEST_P(LetterWheelJourney, LeadsFromTheLobbyIntoFreePlay) {
    options.locale = GetParam().locale;
    launch(GetParam().game);
    bot.playLevels(2);
    ASSERT_EQ(level(), 3);
    EXPECT_TRUE(sees(GetParam().lastWord + std::string(" 3")));

    const int firstChapter = source().GetNumLevelsInChapter(0);
    // Stops on the chapter's last level without finishing it. With ten levels in the chapter,
    // seven are played from level 3 to stand on 10; solveLevel() then ends the chapter while its
    // popup can still be seen, and the level becomes 11.
    bot.playLevels(firstChapter - level());
    bot.solveLevel();
    ASSERT_TRUE(drive->waitUntil([&] { return showing("WGChapterClearPopup"); })) << describe();
    bot.reachBoard();
    EXPECT_EQ(level(), firstChapter + 1);

    // The stages below need an extra word to swipe and at least three open answers. The hint and
    // the found word use up at most two, so the board is still unfinished when the game restarts.
    while (WordRegion::instance()->validWords.empty() || bot.missingWords().size() < 3)
        bot.playLevels(1);
    const std::string extra = WordRegion::instance()->validWords.front();
    ASSERT_TRUE(bot.swipe(extra));
    EXPECT_EQ(Prefs::extraProgress(), 1);

    // Worked out before the tap, so the price is the one in force when the hint is bought.
    const Decimal afterHint = coins() - GameEcon::HintCost();
    tapPartOf("HintButtonGroup");
    EXPECT_EQ(coins(), afterHint);
    EXPECT_EQ(revealedLetters(), 1);

    bot.findWord();
    // Shuffled before the snapshot, so the restart has to bring back the order the player left and
    // not the one first dealt. The wait lets the tiles settle before their places are read.
    tap("Shuffle");
    drive->wait(2);
    const std::vector<std::string> leftAs = board();
    const Decimal balance = coins();
    relaunch();
    bot.reachBoard();
    EXPECT_EQ(board(), leftAs);
    EXPECT_EQ(coins(), balance);
    // The same extra word again after the restart: the count stays at 1, which shows that the word
    // itself was remembered and not just the number.
    ASSERT_TRUE(bot.swipe(extra));
    EXPECT_EQ(Prefs::extraProgress(), 1);

    // The last level of the last chapter. If that is 500, the three levels played are 500 and two
    // free ones, and the player's level comes to rest at 501.
    const int last = source().chapters().rbegin()->second.levels.back().number;
    resumeAt(last);
    log.lines.clear();
    bot.playLevels(3);
    EXPECT_TRUE(sees("∞"));
    EXPECT_EQ(level(), last + 1);
    EXPECT_FALSE(securePrefs().has("level_tracking"));
    EXPECT_THAT(log.errors, IsEmpty());
    // Every level asks for more; that there are none is said once a run.
    EXPECT_LE(
        std::ranges::count_if(log.lines, [](const std::string& line) { return contains(line, "No More Levels"); }), 1);
}

// The generator names each case after its game, so the game names have to be unique and made of
// characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(, LetterWheelJourney,
                         testing::Values(Journey{"Quillrush", "en-US", "Level"}, Journey{"Pebblet", "en-US", "Level"},
                                         Journey{"Kindlet", "en-US", "Level"}, Journey{"Glimmerbox", "en-US", "Level"},
                                         Journey{"Keelwise", "en-US", "Level"}, Journey{"Saverly", "es-MX", "Nivel"},
                                         Journey{"Zestrel", "en-US", "Level"}),
                         [](const auto& info) { return info.param.game; });

TEST_F(LetterWheelPlay, TappingAFoundWordShowsItsDefinition) {
    launch();
    resumeAt(6);
    // Not every answer is in the dictionary; the level has some that are.
    std::string word;
    // Finds one answer at a time and taps its row until one turns out to have a definition. The
    // check for a complete level ends the loop when no answer has one, and the assertion after it
    // then reports that.
    while (!MainController::instance()->IsLevelComplete() && !source().getStoredWords().contains(word)) {
        word = bot.findWord();
        drive->wait(1.5);
        for (const LineWord* line : WordRegion::instance()->lines)
            if (line->answer == word)
                drive->tap(pixelCenter(line->cells.front()->node()));
        // Gives the reply time to be stored; Escape then closes what the tap opened, so that the
        // next swipe reaches the wheel.
        drive->wait(2);
        drive->key("Escape");
        drive->wait(1);
    }
    ASSERT_TRUE(source().getStoredWords().contains(word)) << describe();
    // Kept as text from the first run, so that the restarted game is compared with what was stored
    // before it.
    const std::string meaning = toText(member(*source().getStoredWords().at(word), "definition"));
    EXPECT_FALSE(meaning.empty());

    relaunch();
    bot.reachBoard();
    // Checked before the row is tapped again, so the word can only have come from the saved
    // definitions.
    EXPECT_TRUE(source().getStoredWords().contains(word));
    for (const LineWord* line : WordRegion::instance()->lines)
        if (line->answer == word)
            drive->tap(pixelCenter(line->cells.front()->node()));
    drive->wait(1);
    EXPECT_TRUE(sees(meaning)) << describe();
}

TEST_F(LetterWheelPlay, AReplyWithNoDefinitionInItEndsTheWaitWithTheFailure) {
    launch();
    resumeAt(6);
    WGDefinitionManager& definitions = *WGDefinitionManager::Instance();
    definitions.displayDefinition("TRIP");
    // Handed in before any game time passes, so the request that displayDefinition() began is
    // still unanswered. It names the word but carries no meaning.
    definitions.StoreNewDef(*parseJson(R"({"definition":{"word":"trip"}})"));
    drive->wait(0.5);
    EXPECT_TRUE(sees("ERROR")) << describe();

    // The answer that was still on its way fills the cache for the next tap.
    drive->wait(2);
    definitions.displayDefinition("TRIP");
    drive->wait(0.5);
    // An assertion and not an expectation, because at() on the next line throws when the word is
    // absent.
    ASSERT_TRUE(source().getStoredWords().contains("TRIP"));
    EXPECT_TRUE(sees(toText(member(*source().getStoredWords().at("TRIP"), "definition")))) << describe();
}

TEST_F(LetterWheelPlay, InSpanishAMeaningSaysTheyAreInEnglishOnlyRatherThanAnError) {
    options.locale = "es-MX";
    launch();
    resumeAt(6);
    // Asked for directly, so the word need not be an answer on this board.
    WGDefinitionManager::Instance()->displayDefinition("CASA");
    drive->wait(2);
    EXPECT_TRUE(sees("Las definiciones solo están en inglés")) << describe();
    EXPECT_FALSE(sees("ERROR"));
}

TEST_F(LetterWheelPlay, DamagedSavedDefinitionsAreSetAsideAndThoseThatStillReadAreKept) {
    const std::string good = R"(TRIP:{"definition":"a journey","lexical_category":"Noun","lookup":"TRIP"})";
    // Each line is broken in another way. DRIP is well-formed JSON, and what gives it away is that
    // its lookup field says TRIP; SET has a number where an object belongs, and NOCOLON has
    // nothing to part word from definition.
    const std::vector<std::string> damaged{
        R"(RUN:{"definition":"to go qu)",                                               // cut short
        R"(DRIP:{"definition":"a journey","lexical_category":"Noun","lookup":"TRIP"})", // a flipped letter
        R"({"x":[true]})",                                                              // not a definition at all
        "SET:17", "NOCOLON"};
    // Records are led by a newline, not ended by one. The file written back is compared byte for
    // byte with this form, so the separator has to stay in front.
    std::string file = "\n" + good;
    for (const std::string& line : damaged)
        file += "\n" + line;
    ASSERT_TRUE(writeFileAtomically(data.path / "Definitions.def", file));
    launch();
    std::vector<std::string> words;
    for (const auto& [word, definition] : source().getStoredWords())
        words.push_back(word);
    EXPECT_EQ(words, std::vector<std::string>{"TRIP"});
    EXPECT_TRUE(log.saw("Definitions.def is damaged and was set aside"));
    EXPECT_EQ(readFile(data.path / "Definitions.def.damaged-1"), file) << "what was damaged is kept to be looked at";
    EXPECT_EQ(readFile(data.path / "Definitions.def"), "\n" + good);

    // The next start finds nothing to set aside, and a new definition goes beside the one kept.
    relaunch();
    EXPECT_FALSE(std::filesystem::exists(data.path / "Definitions.def.damaged-2"));
    // RUN was among the damaged lines, so its place is free; with TRIP that makes the two words
    // counted after the restart.
    source().StoreWord("RUN", *parseJson(R"({"definition":"to go quickly","lookup":"RUN"})"));
    relaunch();
    EXPECT_EQ(source().getStoredWords().size(), 2u);
}

TEST_F(LetterWheelPlay, ASwipeTakesEveryTileItCrossesAndSlidingBackOnlyTheLast) {
    launch();
    resumeAt(6);
    std::vector<Item> tiles = see();
    std::erase_if(tiles, [](const Item& item) { return !item.has("LetterTile") || !item.has("Pan"); });
    ASSERT_GE(tiles.size(), 3u);
    // Gives an empty string when no preview is on screen, so a missing preview shows up as a
    // failed comparison.
    const auto preview = [&] {
        for (const Item& item : see())
            if (item.has("TextPreview"))
                return item.text;
        return std::string();
    };
    const Vec2 a = tiles[0].rect.center(), b = tiles[1].rect.center(), c = tiles[2].rect.center();
    const std::string first = tiles[0].text, second = tiles[1].text, third = tiles[2].text;

    // One move from the first tile to past the second, as a quick finger makes.
    drive->press(a);
    // Ends 45% of the way beyond the second tile: with the first at 0 and the second at 100, the
    // finger lands on 145. No move stops on the second tile, so its letter is taken only if the
    // path between the two points is followed.
    drive->move(b + (b - a) * 0.45f);
    EXPECT_EQ(preview(), first + second);
    // With tiles C, A and T the previews run CAT, CAT, CA, C. Going from the third straight to the
    // first changes nothing, because sliding back undoes a letter only on the tile before the last
    // one taken.
    for (const auto& [to, word] :
         {std::pair(c, first + second + third), {a, first + second + third}, {b, first + second}, {a, first}}) {
        drive->move(to);
        EXPECT_EQ(preview(), word);
    }
}

TEST_F(LetterWheelPlay, TheSwipeReminderHoldsItsWholeTimeAndDropsASecondOne) {
    launch();
    resumeAt(6);
    const auto tapTile = [&] {
        for (const Item& item : see())
            if (item.has("LetterTile") && item.has("Pan") && item.reachable)
                return drive->tap(item.rect.center());
        FAIL() << describe();
    };
    for (int tap = 0; tap < 3; ++tap)
        tapTile();
    drive->wait(0.5);
    ASSERT_TRUE(sees("Swipe the Letters")) << describe();

    // A press on the wheel leaves it be, and the reminder that more taps ask for meanwhile is dropped, not queued.
    tapTile();
    drive->wait(0.2);
    EXPECT_TRUE(sees("Swipe the Letters")) << describe();
    tapTile();
    tapTile();
    // With the waits above, at least 4.4 seconds have passed since the third tap. The first
    // reminder is over by then, and a second one held in a queue would be showing now.
    drive->wait(3.7);
    EXPECT_FALSE(sees("Swipe the Letters")) << describe();
}

TEST_F(LetterWheelPlay, EscapeOnTheBoardPausesAndEscapeAgainPlaysOn) {
    launch();
    resumeAt(6);
    drive->key("Escape");
    drive->wait(1);
    ASSERT_TRUE(showing("WGSettingsPopup")) << describe();
    drive->key("Escape");
    drive->wait(1);
    EXPECT_FALSE(showing("WGSettingsPopup")) << describe();
    EXPECT_TRUE(MainController::instance());
    // Solving the level shows that the board takes swipes again, and not merely that the popup has
    // gone.
    bot.solveLevel();
}

TEST_F(LetterWheelPlay, TheExtraWordRewardIsPaidOnce) {
    launch();
    // One more than the reward needs. With a target of 10 the book holds 11, the label reads
    // 10/10, and 1 is left after collecting.
    Prefs::setExtraProgress(GameEcon::ExtraWordsTarget() + 1);
    resumeAt(6);
    const Decimal expected = coins() + *GameEcon::ExtraWordsReward;
    tap("ExtraWords");
    // A popup that is still opening takes no taps.
    drive->wait(1);
    // The book holds more than it pays for: it shows a full count, and the word over it waits for the next reward.
    const std::string full = fmt::format("{0}/{0}", GameEcon::ExtraWordsTarget());
    EXPECT_TRUE(find("Progress/Label") && find("Progress/Label")->text == full) << describe();
    tap("Collect");
    // A second tap on the same spot straight after the first, before the payout has had its time.
    // A reward paid per tap would leave the balance one reward too high.
    drive->tap(find("Collect")->rect.center());
    drive->wait(5);
    EXPECT_EQ(coins(), expected);
    EXPECT_EQ(Prefs::extraProgress(), 1);
}

TEST_F(LetterWheelPlay, AChaptersRewardSurvivesQuittingAtItsPopup) {
    launch();
    const int firstEnd = source().GetNumLevelsInChapter(0);
    resumeAt(firstEnd);
    bot.solveLevel();
    // Quits with the chapter's popup still unanswered. The discount it grants is not yet running
    // after the restart and starts on the way to the board.
    relaunch();
    EXPECT_FALSE(WGHintDiscountManager::Running());
    bot.reachBoard();
    EXPECT_TRUE(WGHintDiscountManager::Running());

    resumeAt(firstEnd + source().GetNumLevelsInChapter(1));
    // Leaves a single word open, so the balance is read just before the word that ends the
    // chapter. The check below is for at least the reward, which leaves room for other coins paid
    // at that moment.
    while (bot.missingWords().size() > 1)
        bot.findWord();
    const Decimal before = coins();
    bot.solveLevel();
    const Decimal paid = coins();
    EXPECT_GE(paid, before + *GameEcon::ChapterClearedReward);
    relaunch();
    bot.reachBoard();
    EXPECT_EQ(coins(), paid);
}

TEST_F(LetterWheelPlay, EconomyValuesOutOfRangeNeitherHangNorWithholdTheChaptersReward) {
    launch();
    const int firstEnd = source().GetNumLevelsInChapter(0);
    resumeAt(firstEnd);
    GameEcon::extraReqDefaultLevelsPerChapter = 1000;
    GameEcon::extraReqMaxLevelsPerChapter = 1000;
    GameEcon::hintDiscountChapterFreq = 0;
    // Without the saved list, the levels have to be chosen anew under the values just set. A
    // request for 1000 is then cut to the chapter's size: ten levels give a list of ten.
    securePrefs().remove("xtra_word_levels");
    EXPECT_EQ(std::ssize(MainController::GetExtraWordLevels()), firstEnd);

    const Decimal before = coins();
    bot.solveLevel();
    EXPECT_GE(coins(), before + *GameEcon::ChapterClearedReward);
}

TEST_F(LetterWheelPlay, PastTheFinalLevelLevelsComeFromTheTenthChapterOnAndTheLevelStays) {
    launch();
    const int last = source().chapters().rbegin()->second.levels.back().number;
    resumeAt(last + 1);
    // Several rounds, because free levels are drawn by chance and a single draw could land in the
    // right chapters by luck.
    for (int round = 0; round < 4; ++round) {
        const LevelDefinition at = source().CurrentLevel();
        ASSERT_TRUE(source().FreePlayMode());
        // Distances count from zero, so 9 is the tenth chapter.
        EXPECT_GE(std::distance(source().chapters().begin(), source().chapters().find(at.Chapter)), 9);
        EXPECT_EQ(Prefs::freePlayLevel(), at.Level);
        EXPECT_EQ(source().TranslateLevel(at.Level).ChapterLevel, at.ChapterLevel);
        bot.playLevels(1);
    }
    EXPECT_EQ(level(), last + 1);
}

TEST_F(LetterWheelPlay, AFreeLevelBegunIsPlayedOnAfterARestartWithItsWordsAndHintsKept) {
    launch();
    resumeAt(source().chapters().rbegin()->second.levels.back().number + 1);
    const int begun = source().CurrentLevel().Level;
    bot.findWord();
    tapPartOf("HintButtonGroup");
    const std::vector<std::string> missing = bot.missingWords();
    const Decimal paid = coins();
    ASSERT_TRUE(commitPreferences());
    // Another start draws other free levels, and must not draw one at all.
    options.seed = options.seed.value_or(1) + 7;
    relaunch();
    bot.reachBoard();
    EXPECT_TRUE(source().FreePlayMode());
    EXPECT_EQ(source().CurrentLevel().Level, begun);
    EXPECT_EQ(bot.missingWords(), missing);
    EXPECT_EQ(coins(), paid);
}

TEST_F(LetterWheelPlay, ASpanishLevelSavedBeforeTheLanguagesKeptOneEachLoadsInSpanishAndLeavesEnglishItsOwn) {
    options.locale = "es-MX";
    launch();
    resumeAt(31);
    bot.findWord();
    tapPartOf("HintButtonGroup");
    drive->wait(2);
    const std::vector<std::string> played = board();
    ASSERT_TRUE(commitPreferences());
    // As the game kept every language's level in progress before: under the one set of keys that English keeps.
    close();
    open();
    for (const auto& [own, shared] :
         {std::pair{"level_progress_es", "level_progress"}, std::pair{"xtra_req_words_es", "xtra_req_words"}}) {
        // Makes sure the first run did save under the Spanish key; otherwise the move would carry
        // over nothing and the test would prove nothing.
        ASSERT_TRUE(securePrefs().has(own)) << own;
        securePrefs().setStringArray(shared, securePrefs().getStringArray(own));
        securePrefs().remove(own);
    }
    ASSERT_TRUE(commitPreferences());
    launch();
    bot.reachBoard();
    EXPECT_EQ(board(), played);
    EXPECT_TRUE(securePrefs().has("level_progress_es"));
    EXPECT_FALSE(securePrefs().has("level_progress")) << "the English keys are left to the English level";
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(LetterWheelPlay, ABoardSavedOnAnEarlierPackOfTheLevelIsSetAsideAndItsHintsRefundedOnce) {
    launch();
    resumeAt(31);
    const Decimal before = coins();
    tapPartOf("HintButtonGroup");
    // Shows that the hint was really charged, without which an unchanged balance after the restart
    // would not mean a refund.
    ASSERT_LT(coins(), before);
    // The level's answers as an earlier pack had them: the saved board is another's.
    std::vector<std::string> rows = securePrefs().getStringArray("level_progress");
    ASSERT_FALSE(rows.empty());
    // The first row holds the level's answers, joined by bars. Changing it alone makes the saved
    // board disagree with the level now in the pack.
    rows.front() = "SOL|LOS|SOLO";
    securePrefs().setStringArray("level_progress", rows);
    ASSERT_TRUE(commitPreferences());
    relaunch();
    bot.reachBoard();
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(bot.missingWords().size(), WordRegion::instance()->getLines().size()) << "the board starts clean";
    // Commits the state after the refund, so the next start would pay again if the old board were
    // still stored beside the new balance.
    ASSERT_TRUE(commitPreferences());
    relaunch();
    bot.reachBoard();
    EXPECT_EQ(coins(), before) << "paid back once";
}

TEST_F(LetterWheelPlay, AChapterSolvedWithoutHintsCountsAndTheNextChapterDrawsItsOwnLevels) {
    launch();
    const int secondEnd = source().GetNumLevelsInChapter(0) + source().GetNumLevelsInChapter(1);
    resumeAt(secondEnd);
    // Fetches the properties anew at each use, because resumeAt() restarts the game between the
    // checks.
    const auto player = [] { return App::Player()->Properties(); };
    const int before = player()->ChaptersPlayedWithoutHints;
    // The list belongs to the chapter in play. It is there on the last level and gone once that is
    // solved, which leaves the next chapter to draw its own.
    ASSERT_TRUE(securePrefs().has("xtra_word_levels"));
    bot.solveLevel();
    EXPECT_EQ(player()->ChaptersPlayedWithoutHints, before + 1);
    EXPECT_FALSE(securePrefs().has("xtra_word_levels"));

    // One paid hint reaches the threshold of a player who never bought anything.
    resumeAt(secondEnd + source().GetNumLevelsInChapter(2));
    tapPartOf("HintButtonGroup");
    ASSERT_EQ(player()->HintsUsedOnCurrentChapter, MainController::GetHintsPerChapterThreshold());
    bot.solveLevel();
    EXPECT_EQ(player()->ChaptersPlayedWithoutHints, before + 1);
    EXPECT_EQ(player()->HintsUsedOnCurrentChapter, 0);
}

TEST_F(LetterWheelPlay, GiftedHintsAloneFinishACrossword) {
    launch("Pebblet");
    resumeAt(12);
    // Gifts that come after the board is full must change nothing: the level goes from 12 to 13
    // and no further, and no progress is left saved.
    for (int hint = 0; hint < 40; ++hint)
        WordRegion::instance()->HintReward();
    EXPECT_EQ(level(), 13);
    EXPECT_FALSE(securePrefs().has("level_progress"));
}

TEST_F(LetterWheelPlay, OnlySoundServerChaptersAreKeptAndDamagedFilesAreSurvived) {
    launch();
    const int count = source().GetNumOfChapters();
    // In a chapter, o is its index, n its name and l its levels; in a level, n is the number, l
    // the tiles parted by bars, r the answers and e the extra words.
    const Json good = *parseJson(R"([{"o":900,"n":"x","l":[{"n":9000,"l":"A|T","r":"AT","e":""}]}])");
    // The language also names the folder to write to, so this one would lead out of the data
    // folder. The chapter is refused as a whole: no file appears and the count stays.
    source().SaveLevelsFromChaptersDict(good, "../escaped");
    // A level without tiles or answers, a chapter without levels, and an entry that is no object.
    source().SaveLevelsFromChaptersDict(*parseJson(R"([{"o":901,"l":[{"n":1}]},{"o":902,"l":[]},7])"), "en");
    EXPECT_FALSE(std::filesystem::exists(data.path / "../escaped"));
    EXPECT_EQ(source().GetNumOfChapters(), count);

    source().SaveLevelsFromChaptersDict(good, "");
    writeFileAtomically(data.path / "en/Chapter_1.txt", "{");
    writeFileAtomically(data.path / "en/Copy.txt", *readFile(data.path / "en/Chapter_2.txt"));
    relaunch();
    // The one more is chapter 900. The copy of chapter 2 under another file name adds nothing, and
    // chapter 1 still counts although its file is broken.
    EXPECT_EQ(source().GetNumOfChapters(), count + 1);
    EXPECT_EQ(source().GetGameLevelByIndex(900, 0).answers, "AT");
    EXPECT_FALSE(source().FreePlayMode());
}

TEST_F(LetterWheelPlay, AFloodOfServerChaptersKeepsAFewAndTheirFolderStaysWithinItsSize) {
    launch();
    const int count = source().GetNumOfChapters();
    std::string flood = R"({"lang":"en","chapters":[)";
    // The indexes run from 100 to 1099 and then repeat, a hundred times over. Five chapters are
    // kept, 100 to 104, which is why the files are checked at 104 and 105.
    for (int index = 0; index < 100'000; ++index)
        flood += engine::format(R"({0}{{"o":{1},"n":"x","l":[{{"n":1,"l":"A|T","r":"AT","e":""}}]}})", index ? "," : "",
                                100 + index % 1000);
    const std::optional<Json> reply = quorvane::net::gateReply("/api/word/chapters/", flood + "]}");
    ASSERT_TRUE(reply);
    source().SaveLevelsFromChaptersDict(reply->at("chapters"), "en");
    drive->frames(2);
    EXPECT_EQ(source().GetNumOfChapters(), count + 5);
    EXPECT_TRUE(std::filesystem::exists(data.path / "en/Chapter_104.txt"));
    EXPECT_FALSE(std::filesystem::exists(data.path / "en/Chapter_105.txt"));

    // A folder that is full keeps the chapters in play, but writes none.
    writeFileAtomically(data.path / "en/Padding.bin", std::string(16 << 20, ' '));
    source().SaveLevelsFromChaptersDict(*parseJson(R"([{"o":300,"n":"x","l":[{"n":1,"l":"A|T","r":"AT","e":""}]}])"),
                                        "en");
    drive->frames(2);
    EXPECT_EQ(source().GetNumOfChapters(), count + 6);
    EXPECT_FALSE(std::filesystem::exists(data.path / "en/Chapter_300.txt"));
}

TEST_F(LetterWheelPlay, AChapterBeyondTheGamesLimitsIsRefusedFromTheServerAndSetAsideFromTheDisk) {
    launch();
    const int count = source().GetNumOfChapters();
    const std::string shipped = source().GetGameLevelByIndex(0, 0).answers;
    // Builds a chapter with index 0, so one that got through would replace the first shipped
    // chapter and show in its answers.
    const auto chapter = [](const std::string& tiles, const std::string& answers, const std::string& extras) {
        return Json{
            {"o", 0}, {"n", "0"}, {"l", Json::array({Json{{"n", 1}, {"l", tiles}, {"r", answers}, {"e", extras}}})}};
    };
    std::string manyTiles, manyAnswers, longExtra;
    for (int tile = 0; tile < 5000; ++tile)
        manyTiles += "A|";
    for (int answer = 0; answer < 13; ++answer)
        manyAnswers += "AT|";
    // Each case goes too far in one respect and is ordinary otherwise: 5000 tiles, 13 answers,
    // 100,000 letters of extras, or one tile of 64 letters.
    for (const Json& hostile :
         {chapter(manyTiles, "AT", ""), chapter("A|T", manyAnswers, ""), chapter("A|T", "AT", std::string(100000, 'A')),
          chapter("A|T|" + std::string(64, 'Q'), "AT", "")}) {
        source().SaveLevelsFromChaptersDict(Json::array({hostile}), "en");
        EXPECT_EQ(source().GetGameLevelByIndex(0, 0).answers, shipped);
    }
    EXPECT_EQ(source().GetNumOfChapters(), count);

    // One saved by an earlier build that checked nothing.
    Json file{{"index", 0}, {"name", "0"}, {"levels", Json::array({Json{{"n", 1}, {"l", manyTiles}, {"r", "AT"}}})}};
    writeFileAtomically(data.path / "en/Chapter_0.txt", writeJson(file));
    relaunch();
    EXPECT_EQ(source().GetGameLevelByIndex(0, 0).answers, shipped);
    EXPECT_TRUE(std::filesystem::exists(data.path / "en/Chapter_0.txt.damaged-1"));
    EXPECT_EQ(source().GetNumOfChapters(), count);
}

TEST_F(LetterWheelPlay, ATutorialLevelWithOtherLettersAndAOneTileWheelCanBePlayed) {
    open();
    // Replaced after open() and before launch(), so the game loads these levels from its first
    // start. They cover tiles given without bars, a tile of two letters, and a wheel with one
    // tile.
    resources::replace("game/Quillrush/Levels/en/Chapter_0", R"({"index":0,"levels":[{"n":1,"l":"TIRE","r":"TIE|TIRE"},
        {"n":2,"l":"QU|I|T","r":"IT|QUIT"},{"n":3,"l":"A","r":"A"},{"n":4,"l":"A|T","r":"AT"}]})");
    launch();
    bot.playLevels(2);
    // Level 3 has the single tile A, which has no other order to go to; a shuffle that insisted on
    // a new one would not end here.
    tap("Shuffle");
    bot.playLevels(1);
    EXPECT_EQ(level(), 4);
}

TEST_F(LetterWheelPlay, TheLevelClearStaysWhileTheNextLevelIsBuiltAndFilledWhichIsFirstDrawnWithItsWholeBoard) {
    launch();
    resumeAt(40);
    // Tests false once the finished level's controller is gone, which tells the callback below
    // that the change of level has begun.
    const Ref<MainController> cleared(MainController::instance());
    bot.solveLevel();
    // Each frame from the one that builds the next level to the one that first draws it.
    struct Frame {
        bool drawn;
        std::size_t rows = 0, rowsWhole = 0;
    };
    std::vector<Frame> frames;
    auto drawn = host->stats().framesDrawn;
    drive->timedFrame = [&](std::chrono::nanoseconds) {
        // The exchange stores the new count and yields the old one, so this is true when a frame
        // was drawn since the last call. It comes before the early return to keep the count
        // current; otherwise frames drawn during the level-clear would be credited to the first
        // one recorded.
        const bool changed = std::exchange(drawn, host->stats().framesDrawn) != drawn;
        if (cleared || !MainController::instance() || (!frames.empty() && frames.back().drawn))
            return;
        Frame& frame = frames.emplace_back(changed);
        for (const LineWord* line : WordRegion::instance()->lines) {
            ++frame.rows;
            // A row is whole when it has one cell for each letter of its answer, and each cell is
            // shown with a real width and height.
            const bool whole = !line->cells.empty() && line->cells.size() == line->answer.size() &&
                               std::ranges::all_of(line->cells, [](const Cell* cell) {
                                   const Rect rect = cell->node().worldRect();
                                   return cell->node().shown() && rect.width() > 0 && rect.height() > 0;
                               });
            frame.rowsWhole += whole;
        }
    };
    bot.reachBoard();
    // The callback refers to locals of this test, so it is taken off before they go out of scope.
    drive->timedFrame = nullptr;
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FALSE(frames[0].drawn) << "the level-clear stays on screen while the next level's scene is built";
    EXPECT_EQ(frames[0].rows, 0u) << "its board is filled in the next frame";
    EXPECT_FALSE(frames[1].drawn) << "and while its board is filled";
    EXPECT_TRUE(frames[2].drawn);
    EXPECT_GT(frames[2].rows, 0u);
    EXPECT_EQ(frames[2].rowsWhole, frames[2].rows) << "every row is laid out in the first drawn frame";
}

TEST_F(LetterWheelPlay, AFullBoardAtRestDrawsNothingAndTakesFewCalls) {
    launch("Kindlet");
    resumeAt(5000);
    // Leaves one word open: the board is as full as it gets without ending the level.
    while (bot.missingWords().size() > 1)
        bot.findWord();
    drive->wait(5);
    bot.reachBoard();
    drive->wait(5);
    // Two seconds without a new frame show that nothing at rest asks for a redraw. The waits
    // before this let the animations run out.
    const auto drawn = host->stats().framesDrawn;
    drive->wait(2);
    EXPECT_EQ(host->stats().framesDrawn, drawn);
    EXPECT_LE(host->stats().drawCalls, 20);
}

} // namespace
