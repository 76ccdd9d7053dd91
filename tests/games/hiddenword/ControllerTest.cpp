// The game controller's rules on the shipped levels, with no screen: progress, hints, saves, generated chapters and
// the daily challenge's stages as a port of the test's own serves them.

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/PlayModePort.h"
#include "engine/storage/Files.h"
#include "games/common/BurrowlyWordList.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/play/BurrowlyController.h"
#include "games/hiddenword/play/LevelSave.h"
#include "support/EngineTest.h"

using namespace Burrowly;
using State = BurrowlyController::GameState;

namespace {

// An App with a new WordPlayer from the moment it is built, because the tests and the game reach
// the player through `App::Player()`.
struct PlayerOnlyApp : App {
    PlayerOnlyApp() { playerData = std::make_shared<WordPlayer>(); }
};

/// Serves one stage, and writes down what the game tells it.
struct StagePort : PlayModePort {
    // Installing the port is enough to put the game into a challenge. The game ends it by setting
    // this to false.
    bool playing = true;
    // The stage word comes in lower case with a tail after the bar, so that the controller has
    // something to clean. Three guesses differ from the usual limit of five, which shows whether
    // the stage's own limit is used.
    WordStage stage{.levelName = "MORNING 2",
                    .word = "otter|7",
                    .index = 1,
                    .availableLetters = 8,
                    .guessesAllowed = 3,
                    .reward = engine::Decimal(40)};
    std::vector<std::string> found;
    engine::Decimal partner;

    bool playingChallenge() override { return playing; }
    void setPlayingChallenge(bool value) override { playing = value; }
    std::optional<WordStage> currentWordStage() override { return stage; }
    // A word that completes the stage is noted with a `!`, so one list records both the word and
    // the flag.
    void foundWord(const std::string& word, bool completes) override { found.push_back(word + (completes ? "!" : "")); }
    // The amounts are added up instead of overwritten, so a reward paid twice would show as 80 and
    // not pass for 40.
    void addCompletedRewardToPartner(engine::Decimal amount) override { partner = partner + amount; }
};

class Controller : public EngineTest {
protected:
    Controller() { build(); }
    // The installed port is shared by the whole process. Left in place, it would put the next test
    // into a challenge.
    ~Controller() override { Port<PlayModePort>::install(nullptr); }

    void build() {
        // The player and the word list are in place before the controller is added, and two frames
        // pass before a test uses it.
        canvas().addChild("App").add<PlayerOnlyApp>();
        canvas().addChild("Words").add<BurrowlyWordList>();
        play = canvas().addChild("Controller").add<BurrowlyController>();
        drive->frames(2);
    }

    /// As after a kill: the saved data stays, everything else starts again.
    void restartGame() {
        // Only the player is saved here. The level in play is not, so whatever the tests find of
        // it afterwards was written by the controller during play. `play` points to a new
        // controller after this call, and anything fetched from the old one has to be fetched
        // again.
        App::Player()->SaveState();
        restart();
        build();
    }

    // The player is looked up on each call, because a restart replaces the App that owns it.
    static Player& player() { return *App::Player(); }

    void playLevel(int level) {
        // The player's level is set first, so that the controller and the player agree on the
        // level when it is completed.
        player().setLevel(level);
        play->StartNewLevel(level);
    }

    StagePort& challenge() {
        auto port = std::make_unique<StagePort>();
        // The reference is taken before ownership moves to the port registry. It stays usable
        // until another port is installed or the fixture ends, so each test must take a new one
        // when it installs again.
        StagePort& stage = *port;
        Port<PlayModePort>::install(std::move(port));
        return stage;
    }

    engine::Ref<BurrowlyController> play;
};

TEST_F(Controller, FindsTheShippedLevelsByTheirNumbersAndTheTutorialsPools) {
    play->PlayGame();
    ASSERT_EQ(play->LevelsCount(), 121);
    EXPECT_EQ(play->GetLevelInfoFromLevel(1)->word, "CAT");
    // The tutorial pools have a fixed order and hold one letter more than the word: TACR is CAT
    // with an R, UODG is DOG with a U. `letterPool` is not const, hence the cast.
    EXPECT_EQ(const_cast<LevelInfo*>(play->GetLevelInfoFromLevel(1))->letterPool(), "TACR");
    EXPECT_EQ(const_cast<LevelInfo*>(play->GetLevelInfoFromLevel(2))->letterPool(), "UODG");
    EXPECT_EQ(play->GetChapterFromLevel(1), 1);
    // Shipped chapters have 12 levels each, so level 13 opens chapter 2 and level 120 closes
    // chapter 10. Generated chapters, from 11 on, have 20.
    EXPECT_EQ(play->GetChapterFromLevel(13), 2);
    EXPECT_EQ(play->GetChapterFromLevel(120), 10);
    BWDataParser& source = *BWDataParser::Instance();
    EXPECT_EQ(source.GetFirstLevelInChapter(1), 1);
    EXPECT_EQ(source.GetLastLevelInChapter(10), 120);
    EXPECT_EQ(source.GetFirstLevelInChapter(11), 121);
    EXPECT_EQ(source.GetLastLevelInChapter(11), 140);
    EXPECT_EQ(source.GetLevelChapter(140), 11);
    EXPECT_EQ(source.GetLevelChapter(141), 12);
    EXPECT_EQ(source.GetFirstLevelInChapter(0), 0);
}

TEST_F(Controller, KeepsAsManyGuessesAsTheWordHasLettersAndSavesEachAtOnce) {
    playLevel(5);
    const int letters = play->MaxWordsShown();
    const std::string guess(letters, 'Z');
    // The guesses differ only in their last letter, counting up from A. Two more than fit are
    // sent, so the ones ending in A and B drop out and the one ending in C is now the oldest.
    for (int i = 0; i < letters + 2; ++i)
        ASSERT_TRUE(play->SubmitWord(guess.substr(0, letters - 1) + static_cast<char>('A' + i), true));
    ASSERT_EQ(static_cast<int>(play->CurrentLevel->foundWords.size()), letters);
    EXPECT_EQ(play->CurrentLevel->foundWords.front().back(), 'C') << "the two oldest guesses are dropped";
    // The second argument says whether the guess is a real word. With false the guess is refused
    // and leaves the kept ones alone.
    EXPECT_FALSE(play->SubmitWord("QQQQ", false));
    EXPECT_EQ(static_cast<int>(play->CurrentLevel->foundWords.size()), letters) << "a non-word records nothing";

    const std::string word = play->RequiredWord();
    restartGame();
    play->PlayGame();
    ASSERT_TRUE(play->CurrentLevel);
    EXPECT_EQ(play->RequiredWord(), word);
    EXPECT_EQ(static_cast<int>(play->CurrentLevel->foundWords.size()), letters);
}

TEST_F(Controller, HintsRevealTheFirstPositionNoKeptGuessShowsAndAreSavedAtOnce) {
    playLevel(40);
    LevelInfo& level = *play->CurrentLevel;
    const std::string word = level.word;
    // A blank marks a position whose letter is not given. Clearing all of them lets the hints
    // start from a known state.
    level.givenLetters.assign(word.size(), ' ');
    // A guess with the word's first letter in place covers position 0.
    std::string guess(word.size(), 'Z');
    guess[0] = word[0];
    play->SubmitWord(guess, true);
    int position = -1;
    ASSERT_TRUE(play->GiveHint(position));
    EXPECT_EQ(position, 1);
    EXPECT_EQ(level.givenLetters[1], word[1]);
    EXPECT_EQ(play->hintsUsed, 1);
    // The file is read straight after the hint, with no other save in between, so the hint itself
    // must have written it.
    const LoadedLevel saved = readLevelSave(engine::readFile(play->SaveFilePath()).value_or(""));
    ASSERT_TRUE(saved.level);
    EXPECT_EQ(saved.level->givenLetters, level.givenLetters) << "the paid hint survives a kill";

    // Once every position is covered, the first that is not given comes next; with all given, none.
    for (std::size_t i = 2; i < word.size(); ++i)
        ASSERT_TRUE(play->GiveHint(position));
    // Position 0 was covered by the guess but never given, so one hint is still to be had.
    EXPECT_TRUE(play->CanGiveHint());
    ASSERT_TRUE(play->GiveHint(position));
    EXPECT_EQ(position, 0);
    EXPECT_FALSE(play->CanGiveHint()) << "a gift asks first, so that it counts nothing on a full word";
    EXPECT_FALSE(play->GiveHint(position));
    // For a five-letter word that is one hint for position 1, three for positions 2 to 4, one for
    // position 0 and the refused one: six, the word's length plus one.
    EXPECT_EQ(play->hintsUsed, static_cast<int>(word.size()) + 1) << "a request that reveals nothing still counts";
}

TEST_F(Controller, AGiftsHintWaitsOutTheTutorialAndAFinishedLevel) {
    playLevel(1);
    EXPECT_FALSE(play->CanGiveHint()) << "the tutorial shows its own letters";
    playLevel(40);
    ASSERT_TRUE(play->CanGiveHint());
    ASSERT_TRUE(play->SubmitWord(play->RequiredWord(), true));
    EXPECT_FALSE(play->CanGiveHint());
    // `CanGiveHint` only asks. None of the calls above may count as a used hint.
    EXPECT_EQ(play->hintsUsed, 0);
}

TEST_F(Controller, TheLastLevelOfAChapterPaysItsRewardOnceWithTheAdvance) {
    // Level 12 is the last of chapter 1, so finishing it pays the chapter reward.
    playLevel(12);
    const engine::Decimal before = player().credits();
    // The required word wins even when it is passed as no real word, so a level can be finished
    // although the word list does not know its word.
    play->SubmitWord(play->RequiredWord(), false);
    EXPECT_EQ(play->gameState, State::Completed);
    EXPECT_EQ(player().level(), 13);
    EXPECT_EQ(player().credits(), before + *GameEcon::ChapterClearedReward);
    play->SubmitWord(play->RequiredWord(), true);
    EXPECT_EQ(player().credits(), before + *GameEcon::ChapterClearedReward) << "a second submission pays nothing";

    // Level 13 is the first of its chapter, so completing it advances the player without a reward.
    playLevel(13);
    const engine::Decimal after = player().credits();
    play->LevelComplete();
    EXPECT_EQ(player().credits(), after);
    EXPECT_FALSE(engine::fileExists(play->SaveFilePath())) << "a completed level leaves no save";
}

TEST_F(Controller, GeneratedChaptersGrowHarderAfterFewHintsOnly) {
    BWDataParser& source = *BWDataParser::Instance();
    playLevel(120);
    play->LevelComplete();
    EXPECT_FLOAT_EQ(source.vars().desiredWordLength, 5) << "level 120 prepares the next chapter without a power-up";

    playLevel(121);
    ASSERT_TRUE(play->CurrentLevel);
    EXPECT_EQ(play->CurrentLevel->levelChapterIndex, 0);
    EXPECT_EQ(play->CurrentLevel->chapter, 11);
    // The wanted length is 5, and the first slot of a chapter takes one letter off it.
    EXPECT_EQ(play->RequiredWord().size(), 4u) << "slot 0 of a chapter is a letter shorter";
    const std::string word = play->RequiredWord();
    ASSERT_TRUE(engine::fileExists(play->SaveFilePath())) << "a generated word is saved as soon as it is drawn";
    // No guess has been made yet. The word is drawn at random, so finding the same one after the
    // restart shows that it came from the file.
    restartGame();
    play->PlayGame();
    EXPECT_EQ(play->RequiredWord(), word);

    // The parser is fetched again because `source` was taken before the restart.
    BWDataParser& again = *BWDataParser::Instance();
    // Exactly the threshold still counts as few hints, so completing level 140, the last of
    // chapter 11, raises the wanted length from 5 to 5.1 and sets the count back to 0.
    again.hintsOnThisChapter = BWDataParser::GetHintsPerChapterThreshold();
    playLevel(140);
    play->LevelComplete();
    EXPECT_FLOAT_EQ(again.vars().desiredWordLength, 5.1f);
    EXPECT_EQ(again.hintsOnThisChapter, 0);

    // One hint more is too many: the end of chapter 12 at level 160 leaves the length at 5.1.
    again.hintsOnThisChapter = BWDataParser::GetHintsPerChapterThreshold() + 1;
    playLevel(160);
    play->LevelComplete();
    EXPECT_FLOAT_EQ(again.vars().desiredWordLength, 5.1f) << "a chapter played with many hints changes nothing";
    // The settings are also kept in the player's properties, so they travel with the player's
    // saved data.
    EXPECT_EQ(player().Properties()->BRWPlayerVarsTokenized, again.SerializePlayerVars());
}

TEST_F(Controller, ADamagedSaveIsSetAsideAndPlayStartsCleanly) {
    player().setLevel(30);
    // The level word has five letters, but the given letters and the found word have six. The text
    // is well-formed JSON, so only a comparison of the fields can reject it.
    engine::writeFileAtomically(BurrowlyController::SaveFilePath(false),
                                R"({"LevelWord":"OTTER","LevelLetters":30,"LevelLetterPool":"OTERABCDFGHIJKLMNPQSUVW",)"
                                R"("LevelGivenLetters":"OTTERS","FoundWords":["TOWERS"]})");
    play->PlayGame();
    ASSERT_TRUE(play->CurrentLevel);
    // The player's level decides what is played once the save has been refused.
    EXPECT_EQ(play->CurrentLevel->levelIndex, 30);
    EXPECT_FALSE(engine::fileExists(BurrowlyController::SaveFilePath(false)));
    EXPECT_TRUE(log.saw("failing the safety check"));
}

TEST_F(Controller, AChallengeStageKeepsItsTiersGuessesAndAFileOfItsOwn) {
    player().setLevel(30);
    play->PlayGame();
    play->SubmitWord(std::string(play->MaxWordsShown(), 'Z'), true);
    // The argument false names the progression's file whichever mode is on, while the call without
    // an argument follows the current mode. This copy is compared again after the stage has been
    // lost.
    const std::string progression = engine::readFile(BurrowlyController::SaveFilePath(false)).value_or("");
    ASSERT_FALSE(progression.empty());

    StagePort& stage = challenge();
    // While the challenge is on, the stage from the port is started and the level number passed
    // here is not used.
    play->StartNewLevel(player().level());
    ASSERT_EQ(play->RequiredWord(), "OTTER") << "the stage word is cleaned of its tail and upper-cased";
    EXPECT_EQ(play->AllowedWordAttempts, 3);
    EXPECT_EQ(play->CurrentLevel->numberOfLetterButtons, 8);
    play->SubmitWord("TOWER", true);
    play->SubmitWord("OASIS", true);
    EXPECT_EQ(play->ChallengeGuessesRemaining(), 1);

    // After a restart the stage comes back with its own limit, not the default of five.
    restartGame();
    // A restarted game gets a new port with empty records, so the rewards and words checked at the
    // end come from this session alone.
    StagePort& resumed = challenge();
    play->PlayGame();
    ASSERT_EQ(play->RequiredWord(), "OTTER");
    EXPECT_EQ(play->AllowedWordAttempts, 3);
    EXPECT_EQ(play->ChallengeGuessesRemaining(), 1);
    play->SubmitWord("TIGER", true);
    EXPECT_EQ(play->gameState, State::GameOver);
    EXPECT_EQ(engine::readFile(BurrowlyController::SaveFilePath(false)).value_or(""), progression)
        << "the progression's file is untouched by the stage";

    // The player holds exactly the price of one more guess, so a balance of 0 afterwards shows
    // that it was charged once.
    player().SetCredits(*GameEcon::DCGuessAgainCost);
    play->HandleBuyAttempt();
    EXPECT_EQ(play->gameState, State::Active);
    EXPECT_EQ(player().credits(), engine::Decimal(0));
    // The purchase takes the last wrong guess away and leaves the limit at 3: two kept guesses
    // make one remaining.
    EXPECT_EQ(play->ChallengeGuessesRemaining(), 1);
    const LoadedLevel saved = readLevelSave(engine::readFile(play->SaveFilePath()).value_or(""));
    ASSERT_TRUE(saved.level);
    EXPECT_EQ(saved.level->foundWords.size(), 2u) << "the bought guess is saved with the coins";

    const engine::Decimal before = player().credits();
    const int level = player().level();
    // The stage's reward of 40 goes to the player and in the same amount to the partner.
    play->SubmitWord("OTTER", true);
    EXPECT_EQ(player().credits(), before + engine::Decimal(40));
    EXPECT_EQ(resumed.partner, engine::Decimal(40));
    EXPECT_EQ(resumed.found, (std::vector<std::string>{"OTTER!"}));
    EXPECT_EQ(player().level(), level) << "a stage moves no player level";
    (void)stage;
}

TEST_F(Controller, AStageThatCannotBePlayedEndsTheChallengeAndGuessLimitsAreAtLeastOne) {
    player().setLevel(30);
    StagePort& stage = challenge();
    stage.stage.guessesAllowed = 0;
    play->StartNewLevel(30);
    // A limit of 0 is raised to 1, so there is always one guess to make, and a wrong one ends the
    // game at once.
    EXPECT_EQ(play->AllowedWordAttempts, 1);
    play->SubmitWord("TOWER", true);
    EXPECT_EQ(play->gameState, State::GameOver);

    // The apostrophe makes the stage word unplayable. The reset then turns the challenge off
    // through the port and goes back to the player's own level 30, so a bad stage cannot trap the
    // player.
    stage.stage.word = "o'tter";
    play->HandleReset();
    EXPECT_FALSE(stage.playing);
    ASSERT_TRUE(play->CurrentLevel);
    EXPECT_EQ(play->CurrentLevel->levelIndex, 30);
}

} // namespace
