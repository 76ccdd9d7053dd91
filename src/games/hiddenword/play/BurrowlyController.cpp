/*
 * Runs the play of one level, from choosing it to paying for it. PlayGame resumes a save or starts
 * a table, generated or challenge level, and each of these goes through InitializeLevel, which
 * resets the views and makes the state Active. Guesses and hints change CurrentLevel and write it
 * at once; the winning guess goes to LevelComplete, which pays and advances. gameState decides
 * what is accepted and whether Save writes or deletes, while challengeLevel and levelLanguage tie
 * the level in play to its file, even after the player has changed mode or language.
 */
#include "games/hiddenword/play/BurrowlyController.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/Prefs.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/storage/Files.h"
#include "engine/values/Text.h"
#include "games/common/BurrowlyWordList.h"
#include "games/common/PuzzleLanguage.h"
#include "games/hiddenword/levels/BWDataParser.h"
#include "games/hiddenword/play/LevelSave.h"
#include "games/hiddenword/views/GameViews.h"
#include "services/tracking/Events.h"
#include "shell/Notices.h"
#include "shell/frame/LevelRoad.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/audio/WGAudioController.h"
#include "ui/screens/UIScreenController.h"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Burrowly {
namespace {

/// What a daily-challenge guess bought in the store is attributed to.
constexpr auto kChallengeGuessPurchasePoint = static_cast<TrackerPurchasePoints>(11);

// The behavior's level comes first, then the player's own. Before either exists the answer is 1,
// which counts as tutorial.
int playerLevel() {
    if (GameBehavior* behavior = App::getBehavior())
        return behavior->PlayerLevel();
    return App::Player() ? App::Player()->level() : 1;
}

// Writes to the same place that playerLevel reads, so the two must keep the same order of
// preference.
void setPlayerLevel(int level) {
    if (GameBehavior* behavior = App::getBehavior())
        behavior->SetPlayerLevel(level);
    else if (Player* player = App::Player())
        player->setLevel(level);
}

void playGameSound(const std::string& id) {
    if (WGSoundController* sounds = engine::findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound(id, 0);
}

PlayModePort& playMode() {
    return Port<PlayModePort>::get();
}

const char* stateName(BurrowlyController::GameState state) {
    // Indexed by the enum's value, so the names must stay in the enum's order and grow with it.
    constexpr const char* names[] = {"None", "Loaded", "Generating", "Active", "Completed", "GameOver"};
    return names[static_cast<int>(state)];
}

} // namespace

std::string BurrowlyController::levelName(const std::string& number) {
    // The translated pattern is known only at run time, hence fmt::runtime; a malformed
    // placeholder in a translation would throw here. The number is text so that practice levels
    // can pass an infinity sign.
    return fmt::format(fmt::runtime(Localization::Localize("level_#_upper", "LEVEL {0}")), number);
}

void BurrowlyController::InitMonoSingleton() {
    // Loads the table early. PlayGame and GenerateInfiniteLevel also call LoadLevels, so play does
    // not depend on this notice having arrived.
    NotificationCenter::Observe(this, "OnDeferredReady", [this] { LoadLevels(); });
}

void BurrowlyController::onStart() {
    // The popups' shade stays on, as in every game: a menu never stands over a board that looks as if it took input.
    if (WGFTUXManager* tutorial = WGFTUXManager::Instance()) {
        tutorial->SkipToLevelCallback = [this](int level) { SkipToLevel(level); };
        tutorial->SkipTutorialCallback = [this] { SkipTutorial(); };
    }
}

void BurrowlyController::onDestroy() {
    Save();
    // The observer captures this object and must not outlive it.
    NotificationCenter::StopObserving(this, "OnDeferredReady");
}

// Levels 1 and 2 are the tutorial: CanGiveHint refuses them, and their progress is not saved.
bool BurrowlyController::isFTUX() const {
    return playerLevel() < 3;
}

bool BurrowlyController::PlayingChallenge() {
    return playMode().playingChallenge();
}

int BurrowlyController::ChallengeGuessesRemaining() const {
    const int found = CurrentLevel ? static_cast<int>(CurrentLevel->foundWords.size()) : 0;
    // With 6 attempts and 4 words found 2 remain. The floor of 0 covers a save that holds more
    // words than the stage now allows.
    return std::max(AllowedWordAttempts - found, 0);
}

std::filesystem::path BurrowlyController::SaveFilePath(bool challenge, const std::string& language) {
    // The daily challenge is one for all languages; each language keeps its own level in progress.
    return challenge ? engine::dataFolder() / "challenge_save_data.json"
                     : engine::dataFolder() / puzzles::folder(language) / "save_data.json";
}

std::filesystem::path BurrowlyController::SaveFilePath(bool challenge) {
    return SaveFilePath(challenge, puzzles::language());
}

std::filesystem::path BurrowlyController::SaveFilePath() const {
    // The file follows the level in play, so that a challenge stage never lands in the progression's file, nor a
    // level in the file of another language.
    return CurrentLevel ? SaveFilePath(challengeLevel, levelLanguage) : SaveFilePath(PlayingChallenge());
}

void BurrowlyController::AddFoundUnneededLetter(char letter) {
    if (CurrentLevel && CurrentLevel->foundUnneededLetters.find(letter) == std::string::npos)
        CurrentLevel->foundUnneededLetters += letter;
}

// The table is indexed by level number and may have gaps, which are null. Index 0 holds an empty
// placeholder and passes this test, so code that wants a playable level must also ask for a number
// above 0.
bool BurrowlyController::IsValidLevel(int level) const {
    return level >= 0 && level < static_cast<int>(levelInfos.size()) && levelInfos[level];
}

int BurrowlyController::GetChapterFromLevel(int level) const {
    return IsValidLevel(level) ? levelInfos[level]->chapter : 0;
}

std::string BurrowlyController::GetNameFromLevel(int level) const {
    return IsValidLevel(level) ? levelInfos[level]->name : std::string{};
}

// The pointer belongs to the table and ends when LoadLevels rebuilds it for another language, so
// it should not be kept.
const LevelInfo* BurrowlyController::GetLevelInfoFromLevel(int level) const {
    return IsValidLevel(level) ? levelInfos[level].get() : nullptr;
}

int BurrowlyController::GetWordLengthFromLevel(int level) const {
    return IsValidLevel(level) ? static_cast<int>(levelInfos[level]->word.size()) : 0;
}

// Builds a table level from one record, or returns null when its number is missing, unreadable or
// outside 1 to 120. The bound also limits how far LoadLevels can grow the table.
std::shared_ptr<LevelInfo> levelOfRecord(const engine::Json& record, int chapter) {
    const int number =
        engine::asInt(engine::member(record, "n"))
            .value_or(engine::parseInt(engine::asString(engine::member(record, "n")).value_or("")).value_or(0));
    if (number <= 0 || number > BWDataParser::MaxPredefinedLevels)
        return nullptr;
    auto level = std::make_shared<LevelInfo>();
    // Fields may be strings or numbers; both become text here, and anything else becomes empty.
    const auto text = [&](const char* key) {
        const engine::Json& value = engine::member(record, key);
        return value.is_string()   ? puzzles::packed(value.get<std::string>())
               : value.is_number() ? engine::toText(value)
                                   : "";
    };
    const auto integer = [&](const char* key) { return engine::parseInt(text(key)).value_or(0); };
    level->name = BurrowlyController::levelName(std::to_string(number));
    level->word = puzzles::packedWord(text("r"));
    level->givenLetters = BWDataParser::GetLevelGivenLetters(level->word, text("e"));
    // The keyboard has at least one button for each letter of the word: a five-letter word with a
    // missing or too small "l" gets 5. The word must not be longer than 18, or the clamp's bounds
    // would cross.
    level->numberOfLetterButtons = std::clamp(integer("l"), static_cast<int>(level->word.size()), kMostButtons);
    level->levelIndex = number;
    level->levelChapterIndex = integer("o");
    level->chapter = chapter;
    // The tutorial's pools fix its words: a level file may give them, and the English ones are the game's own.
    if (const std::string pool = text("p"); !pool.empty() && isCapitalWord(pool))
        level->setLetterPool(pool);
    else if (number == 1)
        level->setLetterPool("TACR");
    else if (number == 2)
        level->setLetterPool("UODG");
    return level;
}

void BurrowlyController::LoadLevels() {
    // Another language's levels are read again.
    if (levelsLoaded && levelsLanguage == puzzles::language())
        return;
    levelsLanguage = puzzles::language();
    // Drops the former language's levels and leaves the placeholder at index 0, so that a level's
    // number is its index.
    levelInfos.assign(1, std::make_shared<LevelInfo>());
    BWDataParser& source = *BWDataParser::Instance();
    const int chapters = source.GetNumChapters();
    // Runs from 0 up to and including the chapter count; a chapter without records adds nothing.
    for (int chapter = 0; chapter <= chapters; ++chapter) {
        const BWDataParser::Chapter& records = source.GetLevelsForChapter(chapter);
        maxLevelsPerChapter = std::max(maxLevelsPerChapter, static_cast<int>(records.size()));
        for (const BWDataParser::Record& record : records) {
            std::shared_ptr<LevelInfo> level = levelOfRecord(record, chapter);
            if (!level)
                continue;
            const int number = level->levelIndex;
            // Levels are found by their number, whatever the order of the files.
            if (static_cast<int>(levelInfos.size()) <= number)
                levelInfos.resize(number + 1);
            // When two records have the same number, the later one wins.
            levelInfos[number] = std::move(level);
        }
    }
    levelsLoaded = true;
}

// Chooses between three cases by the state LoadSave leaves: Loaded resumes the save, Active with
// the same mode keeps the level in play, and anything else starts a new level.
void BurrowlyController::PlayGame() {
    // A level of the language the player left gives way to this language's own; it stays saved in its own file.
    if (CurrentLevel && levelLanguage != puzzles::language()) {
        CurrentLevel.reset();
        // Without this a former Active state would survive a missing save, and no level would be
        // started for the new language.
        gameState = GameState::None;
    }
    LoadLevels();
    std::shared_ptr<LevelInfo> level = LoadSave();
    LogSaveDebug(fmt::format("{} : {} vs {}", stateName(gameState), level ? level->word : "", RequiredWord()));
    if (gameState == GameState::Loaded && level) {
        // The mark and the allowance are set before InitializeLevel, which compares them with the
        // words found to decide whether the level is already over. The allowance comes from the
        // stage, not from the save.
        challengeLevel = PlayingChallenge();
        if (challengeLevel)
            if (const auto stage = playMode().currentWordStage())
                AllowedWordAttempts = std::max(stage->guessesAllowed, 1);
        InitializeLevel(level);
    } else if (gameState != GameState::Active || (CurrentLevel && challengeLevel != PlayingChallenge())) {
        StartNewLevel(playerLevel());
    }
    if (WGSoundController* sounds = engine::findComponent<WGSoundController>())
        sounds->PlayGeneralSound(WGAudioDefinition::GeneralClip::SelectLevel);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->Show(UIScreenController::GameScreenId);
}

// In challenge mode the index is ignored and the current stage is started.
void BurrowlyController::StartNewLevel(int levelIndex) {
    if (PlayingChallenge()) {
        StartNewChallengeLevel();
        return;
    }
    challengeLevel = false;
    // The placeholder at index 0 is valid but has no word, hence the second test.
    if (IsValidLevel(levelIndex) && levelIndex > 0) {
        // A fresh copy, so that a level played again starts with nothing found.
        InitializeLevel(std::make_shared<LevelInfo>(*levelInfos[levelIndex]));
        return;
    }
    // A generated word is random, so it is saved before the first guess; otherwise a restart would
    // bring a different word for the same level.
    InitializeLevel(GenerateDynamicLevel(std::max(levelIndex, 1)));
    isSaveNeeded = true;
    Save();
}

// Each kind of level comes through here, new or resumed. The views are optional and are set up
// only when present.
void BurrowlyController::InitializeLevel(std::shared_ptr<LevelInfo> levelInfo) {
    // SubmitWord and the hints require Active, so nothing is accepted while the views are being
    // rebuilt. Listeners of onLevelStart also run in this state.
    gameState = GameState::Generating;
    CurrentLevel = std::move(levelInfo);
    // Fixed for the level's whole life, so that a later change of language does not redirect its
    // save.
    levelLanguage = puzzles::language();
    LogSaveDebug("LevelInfo: " + CurrentLevel->ToString());
    // Gives the mask one character for each position before the input view reads it.
    if (CurrentLevel->givenLetters.size() != CurrentLevel->word.size())
        CurrentLevel->givenLetters.resize(CurrentLevel->word.size(), ' ');
    if (InputWord* input = inputWord.get())
        input->Initialize(MaxWordsShown(), CurrentLevel->givenLetters);
    if (SubmittedWords* history = submittedWords.get())
        history->Init(MaxWordsShown());
    if (InputLetterButtons* keys = inputLetterButtons.get())
        keys->Initialize(CurrentLevel->letterPool(), !isFTUX());
    if (helpButton)
        helpButton->setActive(playerLevel() <= BWDataParser::MaxPredefinedLevels);
    onLevelStart.emit();
    gameState = GameState::Active;
    TrackLevelStart();
    if (UIScreenGame_Burrowly* screen = gameScreen())
        screen->ShowTryAgainGroup(challengeLevel &&
                                  static_cast<int>(CurrentLevel->foundWords.size()) >= AllowedWordAttempts);
    // A challenge resumed with all its guesses spent, say 6 of 6, opens as game over with the same
    // condition that shows the try-again group.
    if (challengeLevel && static_cast<int>(CurrentLevel->foundWords.size()) >= AllowedWordAttempts) {
        gameState = GameState::GameOver;
    }
}

// Returns true when the guess was taken, whether it won or not. A refused word costs no attempt
// and is not stored.
bool BurrowlyController::SubmitWord(const std::string& word, bool legalWord) {
    if (!CurrentLevel || gameState != GameState::Active)
        return false;
    // The answer is tested before legality, so a hidden word that the dictionary does not know can
    // still be solved.
    if (word == CurrentLevel->word)
        return LevelComplete();
    if (!legalWord) {
        if (InputWord* input = inputWord.get())
            input->Shake();
        if (SubmittedWords* history = submittedWords.get())
            history->ShowIllegalWordMessage();
        playGameSound("WordNotAccepted");
        return false;
    }
    // Without a history view the letters proven absent are collected here, so that progress does
    // not depend on the screen.
    if (SubmittedWords* history = submittedWords.get())
        history->AddWord(word);
    else
        for (char letter : word)
            if (CurrentLevel->word.find(letter) == std::string::npos)
                AddFoundUnneededLetter(letter);
    // Must come before the save and the game-over check, which both rely on the list including
    // this guess.
    AddFoundWord(word);
    if (InputWord* input = inputWord.get())
        input->ClearInput(true);
    playGameSound("LegalWordAccepted");
    isSaveNeeded = true;
    // Written while the state is still Active. The check below may end the challenge and clear
    // isSaveNeeded, and by then the last guess has to be in the file.
    Save();
    CheckChallengeWordAttemptsGameOver();
    return true;
}

void BurrowlyController::AddFoundWord(const std::string& word) {
    std::vector<std::string>& found = CurrentLevel->foundWords;
    // A progression level keeps just the newest guesses: with room for 6, the seventh drops the
    // first. A challenge keeps them all, because their count is the number of attempts used.
    if (!challengeLevel)
        while (!found.empty() && static_cast<int>(found.size()) >= MaxWordsShown())
            found.erase(found.begin());
    found.push_back(word);
}

// Gives a hint and reports the position revealed. The position is 0 on failure too, so callers
// must go by the return value.
bool BurrowlyController::GiveHint(int& position) {
    position = 0;
    if (InputWord* input = inputWord.get(); input && !input->allowInput)
        return false;
    const bool given = TryGiveHint(position);
    // The sound, the preference and the level source's notice are for a hint that really revealed
    // a letter.
    if (given) {
        if (WGSoundController* sounds = engine::findComponent<WGSoundController>())
            sounds->PlayGeneralSound(WGAudioDefinition::GeneralClip::UseHint);
        Prefs::SetHasUsedHint(true);
        BWDataParser::Instance()->UsedHint();
    }
    ++hintsUsed;
    return given;
}

bool BurrowlyController::GiveHint() {
    int position = 0;
    const bool given = GiveHint(position);
    if (given) {
        if (UIScreenGame_Burrowly* screen = gameScreen())
            screen->PlayFlyingHintAnimation(position);
        // revealHint has already written the file, so the flag needs a second save. isSaveNeeded
        // is still set from there, because Save does not clear it.
        CurrentLevel->freeHintUsed = true;
        Save();
    }
    return given;
}

// True while some position of the word is not given; guesses do not matter here. A mask shorter
// than the word counts as blank beyond its end.
bool BurrowlyController::CanGiveHint() const {
    if (const InputWord* input = inputWord.get(); input && !input->allowInput)
        return false;
    if (gameState != GameState::Active || !CurrentLevel || isFTUX())
        return false;
    const std::string& given = CurrentLevel->givenLetters;
    for (std::size_t i = 0; i < CurrentLevel->word.size(); ++i)
        if (i >= given.size() || given[i] == ' ')
            return true;
    return false;
}

// The mask, the input view and the file change together. The position must lie within the word and
// a level must be in play, which TryGiveHint has checked.
void BurrowlyController::revealHint(int position, const std::string& reason) {
    engine::logInfo(reason);
    CurrentLevel->SetGivenLetter(position, true);
    if (InputWord* input = inputWord.get())
        input->GiveLetterHint(position);
    isSaveNeeded = true;
    // Written at once, so that a hint paid for survives a kill.
    Save();
}

// Looks first for a position that is neither given nor matched by a guess. For DOOR after the
// guess DOLL, positions 0 and 1 are covered and position 2 is revealed.
bool BurrowlyController::TryGiveHint(int& position) {
    position = 0;
    if (gameState != GameState::Active || !CurrentLevel)
        return false;
    const std::string& word = CurrentLevel->word;
    const auto given = [&](std::size_t i) {
        return i < CurrentLevel->givenLetters.size() && CurrentLevel->givenLetters[i] != ' ';
    };
    for (std::size_t i = 0; i < word.size(); ++i) {
        const bool covered = given(i) || std::ranges::any_of(CurrentLevel->foundWords, [&](const std::string& found) {
                                 return i < found.size() && found[i] == word[i];
                             });
        if (!covered) {
            position = static_cast<int>(i);
            revealHint(position, fmt::format("Hint: {} has not been found yet, revealing position {}", word[i], i));
            return true;
        }
    }
    // When guesses such as DOOM and FOUR cover each letter of DOOR between them, the first
    // position not yet given is revealed, here 0. False is left for a word that is given in full.
    for (std::size_t i = 0; i < word.size(); ++i)
        if (!given(i)) {
            position = static_cast<int>(i);
            revealHint(position, fmt::format("Hint: {} (pos {}) given, even though the player has found everything ",
                                             word[i], i));
            return true;
        }
    return false;
}

// Pays and advances once: the state leaves Active first, so the same word submitted again is
// refused by SubmitWord.
bool BurrowlyController::LevelComplete() {
    gameState = GameState::Completed;
    // Keeps a later Save, for example when the object is destroyed, from acting on the finished
    // level.
    isSaveNeeded = false;
    chapterReward = engine::Decimal(0);
    if (challengeLevel) {
        // The stage is read once, before foundWord reports the win, so that the reward and the
        // index in the ledger text belong to the same stage. Without a stage the reward is 0.
        const auto stage = playMode().currentWordStage();
        const engine::Decimal reward = stage ? stage->reward : engine::Decimal(0);
        playMode().addCompletedRewardToPartner(reward);
        CurrencyController::CreditBalance(reward, fmt::format("Daily Challenge Stage {}", stage ? stage->index : 0));
        if (Player* player = App::Player())
            player->SaveState();
        playMode().foundWord(CurrentLevel->word, true);
    } else {
        // Has to run before hintsUsed is reset at the end, since the event reports it.
        TrackLevelComplete();
        // Practice levels have index -1 and do not move the player on.
        if (CurrentLevel && CurrentLevel->levelIndex >= 0) {
            BWDataParser& source = *BWDataParser::Instance();
            const int level = playerLevel();
            // True for 120, 140, 160 and so on. Level 120 just shuffles the tables for the first
            // generated chapter; from 140 on, a chapter with few hints also raises the difficulty.
            // The counter is reset last because the test needs it.
            if (level >= BWDataParser::MaxPredefinedLevels && level % BWDataParser::levelsPerChapter == 0) {
                if (level > BWDataParser::MaxPredefinedLevels &&
                    source.hintsOnThisChapter <= BWDataParser::GetHintsPerChapterThreshold())
                    source.PowerUpPlayerVars();
                source.PrepPlayerVarsForNewChapter();
                source.hintsOnThisChapter = 0;
            }
            // The chapter reward is paid with the advance, so that leaving during the celebration loses nothing.
            const bool chapterEnd = level > 0 && level == source.GetLastLevelInChapter(source.GetLevelChapter(level));
            if (chapterEnd) {
                chapterReward = *GameEcon::ChapterClearedReward;
                LevelRoad::pay(chapterReward, "Chapter Complete");
            }
            // The coins and the advance are saved together.
            LevelRoad::advance(level + 1);
        }
        // A solved level left on disk would be resumed by the next PlayGame. CurrentLevel is still
        // set here, which is what leads to the right file.
        DeletePreviousSave();
    }
    playGameSound("WinningWordAccepted");
    BWDataParser::Instance()->SaveData();
    onLevelComplete.emit();
    hintsUsed = 0;
    return true;
}

// These traces use the error level when debug_saves is on and are dropped otherwise.
void BurrowlyController::LogSaveDebug(const std::string& text) const {
    if (debug_saves)
        engine::logError(text);
}

// Writes the level in play when something has changed. The flag stays set afterwards, so a save
// that failed is tried again by the next call.
void BurrowlyController::Save() {
    LogSaveDebug(fmt::format("saving? {} {} {} {}", isSaveNeeded, CurrentLevel != nullptr,
                             gameState == GameState::Active, !isFTUX()));
    if (!isSaveNeeded)
        return LogSaveDebug("[Not saving] No save needed");
    if (!CurrentLevel)
        return LogSaveDebug("[Not saving] (currentLevel is null)");
    // In any other state a pending save removes the file instead of writing it. Calling this with
    // the flag set during Generating or Completed therefore deletes progress. A lost challenge is
    // the exception, as its spent guesses must stay spent.
    if (gameState != GameState::Active && !(challengeLevel && gameState == GameState::GameOver)) {
        LogSaveDebug(std::string("[Not saving] gameState is ") + stateName(gameState));
        DeletePreviousSave();
        return;
    }
    // The tutorial test goes by the player's level, so a challenge is let through even for a
    // player still on level 1 or 2.
    if (isFTUX() && !challengeLevel)
        return LogSaveDebug("[Not saving] gameState is FTUX");
    const std::filesystem::path path = SaveFilePath();
    LogSaveDebug("saving... " + path.string());
    const std::string text = writeLevelSave(*CurrentLevel);
    if (text.empty()) {
        engine::logError("Could not save game. saveString IsNullOrEmpty");
        return;
    }
    if (!engine::writeFileAtomically(path, text)) {
        engine::logError("Could not save game to " + path.filename().string());
        return;
    }
    engine::logInfo(
        fmt::format("[Saved] {} (found word count: {})", path.filename().string(), CurrentLevel->foundWords.size()));
}

// Returns the saved level and reports through gameState: Loaded with a level, None when play
// should start anew, or Active when the level in play can go on.
std::shared_ptr<LevelInfo> BurrowlyController::LoadSave() {
    const bool challenge = PlayingChallenge();
    const std::filesystem::path path = SaveFilePath(challenge);
    // A save of the longest word and all its guesses is a few kilobytes.
    const auto text = engine::readFile(path, 1 << 20);
    if (!text) {
        // A level can be in play without a file, as tutorial levels are, and must not be replaced
        // for that.
        gameState = gameState == GameState::Active ? gameState : GameState::None;
        return nullptr;
    }
    LoadedLevel loaded = readLevelSave(*text);
    // A challenge save counts only for the stage now offered. The stage's word is cleaned in the
    // same way as when the level was started, so the two compare equal even if the stage sends a
    // "|" suffix.
    if (loaded.level && challenge) {
        const auto stage = playMode().currentWordStage();
        const std::string word = stage ? cleanWord(stage->word) : std::string{};
        if (loaded.level->word != word) {
            LogSaveDebug(fmt::format("|{}| != |{}|. Clearing CurrentLevel.", word, loaded.level->word));
            // An Active level goes on only if it is itself a challenge; a progression level must
            // not stand in for the stage.
            gameState = gameState == GameState::Active && challengeLevel ? gameState : GameState::None;
            return nullptr;
        }
    }
    if (!loaded.level) {
        // A damaged file is set aside, so that play starts cleanly and the file can still be looked at.
        engine::logError("[Load] Loading was aborted due to failing the safety check: " + loaded.error);
        engine::setAside(path);
        gameState = GameState::None;
        return nullptr;
    }
    auto level = std::make_shared<LevelInfo>(std::move(*loaded.level));
    engine::logInfo("[BurrowlyController] Loaded game-in-progress from save game data. " + level->ToString() +
                    fmt::format(" foundWords.Count: {}", level->foundWords.size()));
    gameState = GameState::Loaded;
    return level;
}

void BurrowlyController::DeletePreviousSave() {
    // The path follows CurrentLevel, so this must be called before another level takes its place.
    const std::filesystem::path path = SaveFilePath();
    if (engine::fileExists(path))
        engine::removeFile(path);
}

void BurrowlyController::SkipToLevel(int level) {
    // Set before the level starts, because InitializeLevel reads the player's level for the
    // tutorial rules and the help button.
    setPlayerLevel(level);
    if (Player* player = App::Player())
        player->SaveState();
    StartNewLevel(level);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->RefreshGameScene();
}

void BurrowlyController::SkipTutorial() {
    const WGFTUXManager* tutorial = WGFTUXManager::Instance();
    // The fallback 3 is the first level that isFTUX no longer counts as tutorial.
    SkipToLevel(tutorial ? const_cast<WGFTUXManager*>(tutorial)->SkipTutorialLevel() : 3);
    if (UIScreenController* screens = UIScreenController::Instance())
        screens->RefreshGameScene();
}

// Builds a level from the adaptive variables and a random word. The pool is left empty and is
// drawn when the keyboard is set up.
std::shared_ptr<LevelInfo> BurrowlyController::GenerateDynamicLevel(int levelIndex) {
    BWDataParser& source = *BWDataParser::Instance();
    BurrowlyWordList* words = BurrowlyWordList::Instance();
    // The tunable may ask for more than the seven letters the game can show, or for fewer than
    // three; the limits below keep the clamp's bounds in order. A wish for 8 with a maximum of 6
    // gives 6, and a wish for 2 gives 3.
    const int longest = std::min(static_cast<int>(*GameEcon::plvWordLengthMax), kLongestWord);
    const int length = std::clamp(std::min(source.DynamicWordLengthForLevel(levelIndex), longest), kShortestWord,
                                  std::max(longest, kShortestWord));
    auto level = std::make_shared<LevelInfo>();
    level->word = words ? words->GetRandomWord(length) : std::string{};
    // Covers an absent word list as well as a length for which it returns nothing.
    if (level->word.empty())
        level->word = "BURROW";
    // Measured on the word itself, since the fallback may not have the length asked for.
    const int wordLength = static_cast<int>(level->word.size());
    level->numberOfLetterButtons = std::clamp(source.DynamicNumLettersForLevel(levelIndex), wordLength, kMostButtons);
    const int position = engine::random().below(wordLength);
    if (source.DynamicGivenLetterForLevel(levelIndex)) {
        level->givenLetters = BWDataParser::GetLevelGivenLetters(level->word, std::string(1, level->word[position]));
        // Makes sure that the drawn position itself is given when its letter occurs more than once
        // in the word.
        level->SetGivenLetter(position, true);
    } else {
        level->givenLetters.assign(wordLength, ' ');
    }
    level->name = levelName(std::to_string(levelIndex));
    level->levelIndex = levelIndex;
    // Level 145 gets index 4 in chapter 12.
    level->levelChapterIndex = PlayerVars::slot(levelIndex);
    level->chapter = BWDataParser::DynamicChapterForLevel(levelIndex);
    return level;
}

// The practice level used when the table has none to offer: a short word, 12 buttons and one given
// letter.
std::shared_ptr<LevelInfo> BurrowlyController::GenerateLevel() {
    auto level = std::make_shared<LevelInfo>();
    BurrowlyWordList* words = BurrowlyWordList::Instance();
    level->word = words ? words->GetRandomWord(3) : std::string{};
    if (level->word.empty())
        level->word = "DEN";
    level->numberOfLetterButtons = 12;
    level->givenLetters.assign(level->word.size(), ' ');
    level->SetGivenLetter(engine::random().below(static_cast<int>(level->word.size())), true);
    level->name = levelName("<b>∞</b>");
    // The -1 keeps LevelComplete from advancing the player and is tracked as "Infinity".
    level->levelIndex = level->levelChapterIndex = level->chapter = -1;
    engine::logInfo(fmt::format("Generated random level. Word: '{}', LetterPool: '{}', GivenLetters: '{}'", level->word,
                                level->letterPool(), level->givenLetters));
    return level;
}

std::shared_ptr<LevelInfo> BurrowlyController::GenerateInfiniteLevel() {
    LoadLevels();
    std::vector<std::shared_ptr<LevelInfo>> candidates;
    // The table ends at 120 at the latest, so the choice is among at most 21 levels, 100 to 120,
    // with gaps passed over.
    for (std::size_t i = 100; i < levelInfos.size(); ++i)
        if (levelInfos[i])
            candidates.push_back(levelInfos[i]);
    if (candidates.empty())
        return GenerateLevel();
    const LevelInfo& from = *candidates[engine::random().below(static_cast<int>(candidates.size()))];
    // Copied field by field into a fresh level, so that the practice level gets its own index and
    // starts with no words found and no hint used.
    auto level = std::make_shared<LevelInfo>();
    level->name = levelName("<b>∞</b>");
    level->levelIndex = -1;
    level->levelChapterIndex = from.levelChapterIndex;
    level->chapter = from.chapter;
    level->givenLetters = from.givenLetters;
    level->word = from.word;
    level->numberOfLetterButtons = from.numberOfLetterButtons;
    // Drawing through the table's entry stores the pool there, so the same level has the same
    // letters when it is chosen again.
    level->setLetterPool(const_cast<LevelInfo&>(from).letterPool());
    return level;
}

void BurrowlyController::StartNewChallengeLevel() {
    const auto stage = playMode().currentWordStage();
    const std::string word = stage ? cleanWord(stage->word) : std::string{};
    // cleanWord does not limit the length, so the longest word is tested here. An absent stage
    // gives an empty word and ends here too, which makes the stage accesses below valid.
    if (word.empty() || static_cast<int>(word.size()) > kLongestWord) {
        // A stage that cannot be played ends the challenge play; the player's own level goes on.
        engine::logError("[BurrowlyController] The challenge has no playable stage; back to the player's level.");
        // Must come before StartNewLevel, which would otherwise return to this method without end.
        playMode().setPlayingChallenge(false);
        StartNewLevel(playerLevel());
        return;
    }
    auto level = std::make_shared<LevelInfo>();
    level->name = stage->levelName;
    level->word = word;
    level->givenLetters.assign(word.size(), ' ');
    level->numberOfLetterButtons = std::clamp(stage->availableLetters, static_cast<int>(word.size()), kMostButtons);
    // The allowance and the challenge mark are both read by InitializeLevel and have to be set
    // first.
    AllowedWordAttempts = std::max(stage->guessesAllowed, 1);
    challengeLevel = true;
    InitializeLevel(level);
}

// Runs after each accepted guess. With 6 attempts the last-attempt message comes after the fifth
// and game over after the sixth.
void BurrowlyController::CheckChallengeWordAttemptsGameOver() {
    if (!challengeLevel || !CurrentLevel)
        return;
    UIScreenGame_Burrowly* screen = gameScreen();
    if (screen)
        screen->UpdateLevelTitleText();
    const int found = static_cast<int>(CurrentLevel->foundWords.size());
    if (AllowedWordAttempts == found + 1)
        if (SubmittedWords* history = submittedWords.get())
            history->ShowLastChallengeAttemptMessage();
    if (found >= AllowedWordAttempts) {
        gameState = GameState::GameOver;
        // The last guess was written by SubmitWord just before, so nothing is pending.
        isSaveNeeded = false;
        if (screen)
            screen->ShowTryAgainGroup(true);
    }
}

// Works from game over alone, so a second tap after a successful purchase is not charged again.
void BurrowlyController::HandleBuyAttempt() {
    if (!CurrentLevel || gameState != GameState::GameOver)
        return;
    Player* player = App::Player();
    const engine::Decimal price = *GameEcon::DCGuessAgainCost;
    if (!player || player->credits() < price) {
        offerCoinsForHint(kChallengeGuessPurchasePoint);
        return;
    }
    std::vector<std::string>& found = CurrentLevel->foundWords;
    // Attempts are counted by the words kept, so room is made by dropping the oldest: 6 of 6
    // becomes 5 and opens one guess. Letters already proven absent stay known.
    while (!found.empty() && static_cast<int>(found.size()) >= AllowedWordAttempts)
        found.erase(found.begin());
    gameState = GameState::Active;
    isSaveNeeded = true;
    // The guess paid for is written with the coins, so that a kill loses neither.
    Save();
    CurrencyController::DebitBalance(price, "Daily Challenge Guess Again");
    player->SaveState();
    if (UIScreenGame_Burrowly* screen = gameScreen())
        screen->ShowTryAgainGroup(false);
    LevelRoad::track(Events::DAILY_CHALLENGE_BUY_GUESS);
}

// Starts the player's level, or the stage in challenge mode, from the beginning. The save replaces
// the old guesses on disk, which the next PlayGame would otherwise bring back.
void BurrowlyController::HandleReset() {
    StartNewLevel(playerLevel());
    if (UIScreenGame_Burrowly* screen = gameScreen())
        screen->ShowTryAgainGroup(false);
    isSaveNeeded = true;
    Save();
}

// Sent from InitializeLevel, so a resumed level is reported as a start too.
void BurrowlyController::TrackLevelStart() {
    LevelRoad::started({{"Current Lvl", Player::GetLevelForTracking()},
                        {"Current Lvl Name", Player::GetLevelNameForTracking()},
                        {"Coin Balance", App::Player() ? App::Player()->credits() : engine::Decimal(0)}});
}

// The mode follows the level's index: -1 is reported as "Infinity", 0 and above as "Progression".
void BurrowlyController::TrackLevelComplete() {
    LevelRoad::completed({{"Current Lvl", Player::GetLevelForTracking()},
                          {"Current Lvl Name", Player::GetLevelNameForTracking()},
                          {"Hints Used", hintsUsed},
                          {"Mode", CurrentLevel && CurrentLevel->levelIndex >= 0 ? "Progression" : "Infinity"},
                          {"Free Hints Used", FreeHintsUsed()},
                          {"Attempts#", CurrentLevel ? CurrentLevel->wordsAttempted : 0}});
}

// May be null while the screen is not there, so callers test it before use.
UIScreenGame_Burrowly* BurrowlyController::gameScreen() const {
    return gameScreenView.get();
}

} // namespace Burrowly
