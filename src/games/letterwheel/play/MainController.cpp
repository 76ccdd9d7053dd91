/*
 * Runs a level from its start to the scene that follows it. OnStartLogic takes the level from
 * QRDataParser, restores the saved counts and loads the wheel and the board; OnComplete reports
 * the result, advances the player and queues a popup, whose closing loads the next level. The
 * order matters throughout, because the current chapter, the level and the saved keys all come to
 * mean the next level once the player advances. Skipping a level and changing the language leave
 * by shorter paths that also reload the game scene.
 */
#include "games/letterwheel/play/MainController.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/base/Timer.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/Port.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Label.h"
#include "engine/motion/Routine.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "games/common/PuzzleLanguage.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/clear/ClearPopups.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/levels/SavedLevel.h"
#include "games/letterwheel/levels/Utils.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/wheel/Pan.h"
#include "games/letterwheel/words/ExtraWord.h"
#include "shell/frame/LevelRoad.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/windows/WGWindowManager.h"

#include <nlohmann/json.hpp>
#include <numeric>

using namespace engine;

namespace {

// Holds the positions of the chapter's levels with extra words, as JSON. It lasts until the
// chapter is closed.
constexpr const char* kExtraWordLevelsKey = "xtra_word_levels";
constexpr float kClearPopupDelay = 1.75f;

bool playingChallenge() {
    return Port<PlayModePort>::get().playingChallenge();
}

void countLevelSincePurchase() {
    PlayerProperties& properties = *App::Player()->Properties();
    // A negative value means that nothing is being counted, and it stays negative.
    if (properties.LevelsPlayedPostPurchase >= 0)
        ++properties.LevelsPlayedPostPurchase;
}

// Must run before the player advances, while the preferences still name the chapter that was
// finished.
void closeChapterStatistics() {
    PlayerProperties& properties = *App::Player()->Properties();
    // The chapter counts as played without hints when its hints stay below the threshold, not just
    // at zero. The comparison must come before the counter is reset.
    if (Prefs::currentDisplayChapter() >= *GameEcon::extraReqBeginningChapter &&
        properties.HintsUsedOnCurrentChapter < MainController::GetHintsPerChapterThreshold())
        ++properties.ChaptersPlayedWithoutHints;
    properties.HintsUsedOnCurrentChapter = 0;
    // With the key gone, GetExtraWordLevels draws new positions for the next chapter.
    securePrefs().remove(kExtraWordLevelsKey);
}

void startNextLevel(bool useScreenFader) {
    CUtils::LoadScene(kGameScene, useScreenFader);
    LevelRoad::leftCleared();
}

/// The frame that fills the board and the one that first lists it are the level's busiest: the start is reported in
/// the quiet frame after them.
Routine trackStartAfterFirstListing(const MainController* controller) {
    co_await frames(2);
    controller->TrackLevelStart();
}

} // namespace

void BaseController::OnStartLogic() {
    playMusic(music);
}

void BaseController::onPause(bool) {
    logInfo("On Application Pause");
}

MainController* MainController::instance() {
    // There may be one controller for the challenge and one for normal play; the mode decides
    // which is returned, so the result should not be kept across a change of mode.
    return instances->get(playingChallenge());
}

void MainController::onCreate() {
    // The language is remembered here so that OnLocalize can tell a real change from a repeated
    // notice.
    if (const Localization* localization = Localization::instance())
        currentLanguage = localization->currentLanguage();
    NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this] { OnLocalize(); });
}

void MainController::OnStartLogic() {
    // A challenge takes nothing from the level source here, and neither loads the boards nor
    // reports a start in this method.
    if (playingChallenge())
        return;
    QRDataParser& source = *QRDataParser::Instance();
    const int playerLevel = App::getBehavior()->PlayerLevel();
    gameLevel = source.GetGameLevelForPlayerLevel();
    level = source.CurrentLevel().ChapterLevel;
    IsFreeplayMode = source.FreePlayMode();
    // Must be set before the counts are read, since their key depends on it. It also stays fixed
    // for the level, so later saves go to the same key.
    levelLanguage = puzzles::language();
    levelNameText->text = IsFreeplayMode ? App::getBehavior()->InfinityText()
                                         : format(Localization::Localize("level_#", "Level {0}"), playerLevel);
    // The counts are restored before the board loads, so whatever the board adds builds on them
    // and is not overwritten.
    GetLevelTrackingProgress();
    Pan::instance()->Load(gameLevel);
    WordRegion::instance()->Load(gameLevel);
    playMusic(WGMusicController::Type::Menu);

    // When the known levels have run out, the chapter after the current one is requested.
    if (source.FinishedContent(playerLevel))
        source.RequestMoreChapters(Prefs::currentChapter() + 1);
    if (WGFTUXManager* tutorial = WGFTUXManager::Instance()) {
        // The manager outlives this scene.
        tutorial->SkipToLevelCallback = [self = Ref(this)](int target) {
            if (self)
                self->SkipToLevel(target);
        };
        tutorial->SkipTutorialCallback = [self = Ref(this)] {
            if (self)
                self->SkipTutorial();
        };
    }
    // A chapter reward whose discount is still waiting brings its popup back at the start of the
    // level.
    if (ChapterReward::discountWaiting())
        WGWindowManager::Instance()->ShowWidgetMonolith<WGChapterClearPopup>();
    start(trackStartAfterFirstListing(this));
}

void MainController::OnComplete() {
    // The flag is set and tested in one step, so a second call does nothing. From here on
    // SaveLevelTrackingProgress writes nothing either.
    if (std::exchange(isGameComplete, true))
        return;
    onLevelComplete.emit();
    // Reported before anything advances, while the counts and the level's name still belong to the
    // level just solved.
    TrackLevelComplete();
    if (IsFreeplayMode)
        return OnCompleteFreePlay();

    // The reward needs the chapter that was finished, so it is granted before AdvanceLevelLogic
    // moves on.
    if (IsLastLevelOfChapter())
        ChapterReward::grant(Prefs::currentChapter());
    // Before the advance, which may lead into free play, where the counters can no longer be reached.
    ClearLevelTrackingProgress();
    AdvanceLevelLogic();
    queueClearPopup();
}

void MainController::OnCompleteFreePlay() {
    countLevelSincePurchase();
    App::Player()->Properties()->Save();
    ClearLevelTrackingProgress();
    // Free play has no chapter to finish; a flag left set would bring up the chapter popup.
    cached_isLastLevelOfChapter = false;
    Prefs::setFreePlayLevel(-1);
    queueClearPopup();
}

void MainController::queueClearPopup() {
    // The choice is made when the delay is over, from the cached flag: by then the preferences may
    // name the next chapter, and asking IsLastLevelOfChapter again would compare against the wrong
    // one.
    Timer::Schedule(this, kClearPopupDelay, [this] {
        if (cached_isLastLevelOfChapter)
            WGWindowManager::Instance()->ShowWidgetMonolith<WGChapterClearPopup>();
        else
            WGWindowManager::Instance()->ShowWidgetMonolith<WGLevelClearPopup>();
    });
}

void MainController::AdvanceLevelLogic() {
    // Stored before the advance, for the popup that opens later.
    cached_isLastLevelOfChapter = IsLastLevelOfChapter();
    if (cached_isLastLevelOfChapter)
        closeChapterStatistics();
    countLevelSincePurchase();

    // The player's level moves first; the source then looks up its current level from the new
    // place.
    LevelRoad::advance(App::getBehavior()->PlayerLevel() + 1);
    QRDataParser::Instance()->UpdateCurrentLevel();
}

void MainController::OnLevelClearClosed() {
    startNextLevel(false);
}

void MainController::OnChapterClearClosed() {
    startNextLevel(true);
}

bool MainController::IsLastLevelOfChapter() const {
    // The level counts from zero: in a chapter of 10, index 9 is the last because 9 + 1 = 10.
    return Tindrel::Utils::GetNumLevels(world, Prefs::currentChapter()) == level + 1;
}

bool MainController::CompletedAllKnownLevels() const {
    return QRDataParser::Instance()->FinishedContent(App::getBehavior()->PlayerLevel());
}

std::string MainController::BuildLevelName() const {
    return format("{0}-{1}-{2}", world, subWorld, level);
}

int MainController::GetHintsPerChapterThreshold() {
    // The number of purchases picks the threshold: none, exactly one, or anything else.
    switch (App::Player()->NumPurchase()) {
    case 0: return *GameEcon::extraReqHintsPerCh_BuyNone;
    case 1: return *GameEcon::extraReqHintsPerCh_BuyFirst;
    default: return *GameEcon::extraReqHintsPerCh_BuyRepeat;
    }
}

// The positions are drawn once for a chapter and saved, so later calls return the same ones. A
// saved text that cannot be read as a list of integers leads to a new draw.
std::vector<int> MainController::GetExtraWordLevels() {
    if (const auto saved = parseJson(securePrefs().getString(kExtraWordLevelsKey)))
        if (const auto positions = asInts(*saved))
            return *positions;

    // With a default of 2, an increment of 1 and three chapters without hints, 5 are wanted; a
    // maximum of 4 brings that down to 4.
    const int wanted =
        std::min(*GameEcon::extraReqDefaultLevelsPerChapter +
                     App::Player()->Properties()->ChaptersPlayedWithoutHints * *GameEcon::extraReqIncrement,
                 *GameEcon::extraReqMaxLevelsPerChapter);
    // Shuffling all the positions and keeping the first few gives distinct levels, which separate
    // random draws would not ensure.
    std::vector<int> positions(Tindrel::Utils::GetNumLevels(0, Prefs::currentChapter()));
    std::iota(positions.begin(), positions.end(), 0);
    engine::random().shuffle(positions);
    // A chapter shorter than the wanted number gives all its levels, and a negative number gives
    // none.
    positions.resize(std::clamp(wanted, 0, static_cast<int>(positions.size())));
    std::ranges::sort(positions);
    securePrefs().setString(kExtraWordLevelsKey, writeJson(positions));
    return positions;
}

void MainController::UpdateExtraWordProgress() {
    const int target = Prefs::extraTarget();
    // Progress beyond the target is carried over: 12 towards a target of 10 leaves 2 for the next
    // one.
    Prefs::setExtraProgress(Prefs::extraProgress() - target);
    // The next target grows by the increment up to the maximum. The old target was read first
    // because the subtraction above needs it.
    Prefs::setExtraTarget(std::min(*GameEcon::ExtraWordsMaxReq, target + *GameEcon::ExtraWordsIncrement));
    if (ExtraWord* keeper = ExtraWord::instance())
        keeper->OnClaimed();
}

void MainController::SetFreeHintsUsed(bool used) {
    record(counts.freeHintUsed, used);
    App::Player()->Properties()->Save();
}

void MainController::GetLevelTrackingProgress() {
    // When this is not the player's current level, the saved counts belong to another one and the
    // defaults stay.
    if (!Prefs::IsCurrentLevel())
        return;
    if (std::optional<savedlevel::Counts> saved = savedlevel::readCounts(securePrefs(), levelLanguage))
        counts = std::move(*saved);
}

void MainController::SaveLevelTrackingProgress() const {
    // Once the level is solved, the key belongs to the next one.
    if (!Prefs::IsCurrentLevel() || isGameComplete)
        return;
    // Uses the language the level started in, so a change of language during play does not send
    // the counts to another key.
    securePrefs().setStringArray(savedlevel::keysFor(levelLanguage).counts, savedlevel::writeCounts(counts));
}

void MainController::ClearLevelTrackingProgress() const {
    // The same condition as for saving: a level played outside the player's progress must not
    // remove the counts kept for it.
    if (Prefs::IsCurrentLevel())
        securePrefs().remove(savedlevel::keysFor(levelLanguage).counts);
}

Json MainController::levelEventProperties() const {
    const bool required = ExtraRequiredWordsUsed > 0;
    // The number of extra word levels comes from GetExtraWordLevels, which draws and saves the
    // positions if the chapter has none yet. Building these properties can therefore write to the
    // preferences.
    return {{"Current Lvl", Player::GetLevelForTracking()},
            {"Current Lvl Name", Player::GetLevelNameForTracking()},
            {"Daily Challenge", playingChallenge()},
            {"Extra Words", formatValue(required)},
            {"Extra Words #", ExtraRequiredWordsUsed},
            {"Extra Words Post Purchase", formatValue(required && ExtraRequiredWordsPostPurchase)},
            {"Extra Words Levels", GetExtraWordLevels().size()}};
}

void MainController::TrackLevelStart() const {
    Json properties = levelEventProperties();
    properties["Coin Balance"] = App::Player()->credits();
    properties["Total Words"] = WordRegion::instance()->GetTotalAcceptableWords();
    // The board must be loaded by now, since it supplies both the total and the first incomplete
    // word.
    LevelRoad::started(properties, WordRegion::instance()->GetFirstIncompleteWord());
}

void MainController::TrackLevelComplete() const {
    Json properties = levelEventProperties();
    // Adds the counts to the common properties; a name that occurred in both would take the value
    // given here.
    properties.update({{"Hints Used", counts.hintsUsed},
                       {"Hints Used Picker", counts.pickerHintsUsed},
                       {"Hints Used Mega", counts.megarHintsUsed},
                       {"Free Hints Used", counts.freeHintUsed},
                       {"Extra Words Found", counts.extraWordsFound},
                       {"Words Completed", counts.wordsCompleted},
                       {"Shuffles Used", counts.shufflesUsed},
                       {"Mode", IsFreeplayMode ? "Infinity" : "Progression"}});
    LevelRoad::completed(properties);
}

void MainController::OnLocalize() {
    const std::string& language = Localization::instance()->currentLanguage();
    // Stores the new language and compares the old one in the same step. Without a change the
    // level goes on undisturbed.
    if (language == std::exchange(currentLanguage, language))
        return;
    // The signal is sent although the level is not solved, so its listeners must not take it as
    // proof of a win. OnComplete is not run: nothing is tracked and the player does not advance.
    instance()->onLevelComplete.emit();
    QRDataParser::Instance()->RequestMoreChapters(Prefs::currentChapter());
    QRDataParser::Instance()->UpdateCurrentLevel();
    CUtils::LoadScene(kGameScene, true);
}

void MainController::SkipToLevel(int playerLevel) {
    // The level is given up: it takes no more words, and its counters are not the next one's.
    isGameComplete = true;
    // Must come before SetPlayerLevel, after which the check for the current level would no longer
    // be about the level given up.
    ClearLevelTrackingProgress();
    onLevelComplete.emit();
    App::getBehavior()->SetPlayerLevel(playerLevel);
    // The new level is saved and the source updated before the scene loads, because OnStartLogic
    // reads both again.
    App::Player()->SaveState();
    QRDataParser::Instance()->UpdateCurrentLevel();
    CUtils::LoadScene(kGameScene, true);
}

void MainController::SkipTutorial() {
    SkipToLevel(WGFTUXManager::Instance()->SkipTutorialLevel());
}

void MainController::Hack_SetLevelToLastLevelOfChapter() {
    // The last index is one less than the number of levels, which is what IsLastLevelOfChapter
    // looks for.
    level = Tindrel::Utils::GetNumLevels(world, Prefs::currentChapter()) - 1;
}
