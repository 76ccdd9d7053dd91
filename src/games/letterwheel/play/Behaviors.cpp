/*
 * Answers the shell's questions for the letter-wheel games by asking the board, the hint
 * controllers, the level source and the play mode. Most of these are looked up anew at each call,
 * since a board or a controller may be absent in the present scene. The shared answers come first,
 * then those of the games with server chapters, then the exceptions of single games. The hint
 * clicks follow one path: press the hint, then end its demo on the board.
 */
#include "games/letterwheel/play/Behaviors.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/economy/PurchaseModel.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/DebugConsolePort.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/Port.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/base/Log.h"
#include "engine/values/Format.h"
#include "games/letterwheel/ShellFeatures.h"
#include "games/letterwheel/board/WordRegion.h"
#include "games/letterwheel/hints/HintPickerController.h"
#include "games/letterwheel/hints/WGMegaHintController.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/levels/Utils.h"
#include "games/letterwheel/play/MainController.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "ui/screens/ScreenFader.h"

using namespace engine;

namespace {

// The names are compared by their beginnings, so a scene such as "SelectWorld2" is ruled out along
// with "SelectWorld".
bool adsAllowedOutside(std::string_view selectionScene) {
    return !sceneName().starts_with("Launch") && !sceneName().starts_with(selectionScene);
}

PlayModePort& playMode() {
    return Port<PlayModePort>::get();
}

} // namespace

SceneType LetterWheelBehavior::getSceneType() {
    return sceneIndex() == kLobbyScene  ? SceneType::Lobby
           : sceneIndex() == kGameScene ? SceneType::Game
                                        : SceneType::Other;
}

bool LetterWheelBehavior::AdsAllowedByScene() {
    return adsAllowedOutside("SelectWorld");
}

void LetterWheelBehavior::OnClickHome() {
    // The mode is cleared before the lobby loads; otherwise the tracking methods here would go on
    // answering for the challenge.
    playMode().setPlayingChallenge(false);
    CUtils::LoadScene(kLobbyScene, true);
}

// Alternate boards and crossword boards are passed over. When several others exist the last one
// found is returned, and null when there is none.
WordRegion* LetterWheelBehavior::getRegion() {
    WordRegion* found = nullptr;
    for (WordRegion* board : findComponents<WordRegion>(Search::All))
        if (!WordRegion::IsAlternate(*board) && !dynamic_cast<WordRegionCrossword*>(board))
            found = board;
    return found;
}

std::string LetterWheelBehavior::GetLevelForTracking() {
    // A challenge comes first, then free play, then the player's own place, so the saved level is
    // not reported while another is being played.
    if (playMode().playingChallenge())
        return playMode().stageForTracking();
    if (const QRDataParser* source = QRDataParser::Instance(); source && source->FreePlayMode())
        return format("{0}-{1}", source->CurrentLevel().Chapter, source->CurrentLevel().Level);
    // The current level counts from zero: display chapter 3 with current level 4 gives "3-5".
    return format("{0}-{1}", Prefs::currentDisplayChapter(), Prefs::currentLevel() + 1);
}

std::string LetterWheelBehavior::GetLevelNameForTracking() {
    if (playMode().playingChallenge())
        return playMode().levelForTracking();
    // Coins can be tracked while the application starts, before there is a level source.
    return QRDataParser::Instance() ? Tindrel::Utils::GetGameLevelForPlayerLevel().word : std::string();
}

void LetterWheelBehavior::SaveAllLevelsForCurrentGame(const Json& response) {
    QRDataParser::Instance()->SaveWorldData(response);
}

void LetterWheelBehavior::OnHintDemoChanged(bool showing) {
    // Without a board there is no demo to switch, and the call does nothing.
    if (WordRegion* board = WordRegion::instance())
        showing ? board->OnHintDemoEnable() : board->OnHintDemoDisable();
}

void LetterWheelBehavior::OnClick_UseHint() {
    if (WordRegion* board = WordRegion::instance())
        board->HintClick(true);
    OnHintDemoChanged(false);
}

void LetterWheelBehavior::OnClick_UseMegaHint() {
    // The board is needed again below for canHint, so without one nothing is pressed, darkened or
    // saved.
    if (!WordRegion::instance())
        return;
    // The press must come before canHint is read, since the darkness depends on the state it
    // leaves behind.
    WGMegaHintController::Instance()->OnMegaHintPressed(true);
    OnHintDemoChanged(false);
    // Only a hint that is under way lifts the darkness again.
    if (!WordRegion::instance()->canHint)
        ScreenOverlay::Instance()->ToggleDarkener(true, false, 0.4f);
    App::Player()->Properties()->Save();
}

void LetterWheelBehavior::OnClick_UsePickerHint() {
    if (HintPickerController* picker = HintPickerController::Instance())
        picker->OnHintPickButtonClicked(true);
    OnHintDemoChanged(false);
}

int LetterWheelBehavior::GetHintsUsed() {
    const MainController* controller = MainController::instance();
    // Outside a level there is no controller to ask, so the shell's answer stands in.
    return controller ? controller->HintsUsed() : ShellBehavior::GetHintsUsed();
}

std::vector<HelpPage> LetterWheelBehavior::HowToPlayPages() {
    return letterWheelHelpPages();
}

void LetterWheelBehavior::AppendGameLevelInfo(std::string& builder) {
    // The level is fetched once, so the four values shown belong together.
    const GameLevel level = Tindrel::Utils::GetGameLevelForPlayerLevel();
    builder += format("Level Name: <b>{0}</b>\n\nWord: <color=#F2240D>{1}</color>\n"
                      "Answers: <color=#D5CF01>{2}</color>\nExtra: <color=#77BB66>{3}</color>\n",
                      level.levelName, level.word, level.answers, level.validWords);
}

std::string LetterWheelBehavior::GetExtraReqWordsInfo() {
    return WordRegion::Debug_GetExtraRequiredWordsInfo();
}

void LetterWheelBehavior::Hack_CompleteLevelBehavior() {
    // Both are required: a board without its controller is left alone, and the console panel stays
    // open.
    if (!WordRegion::instance() || !MainController::instance())
        return;
    WordRegion::instance()->Hack_CompleteLevel();
    Port<DebugConsolePort>::get().hidePanel();
}

void ServerChaptersBehavior::SaveLevelsFromChaptersCurrentGame(const Json& chapters, const std::string& language) {
    QRDataParser::Instance()->SaveLevelsFromChaptersDict(chapters, language);
}

bool ServerChaptersBehavior::IsPickerHintActivated() {
    const HintPickerController* picker = HintPickerController::Instance();
    // The button may exist inside a hidden parent; activeInTree takes the parents into account.
    return picker && picker->getHintPickerGroup()->activeInTree();
}

std::string ServerChaptersBehavior::StoreBonusAmountText(Decimal bonusFraction) {
    // A fraction of 0.25 becomes 25, shown as "25% FREE" when the text is not translated.
    return format(Localization::Localize("#_pct_free_upper", "{0}% FREE"), (bonusFraction * 100).round());
}

void ServerChaptersBehavior::SetInfinityMode(bool setTo) {
    QRDataParser::Instance()->QAHACK_SetFreePlayMode(setTo);
}

void QuillrushBehavior::Hack_CompleteChapterBehavior() {
    MainController* controller = MainController::instance();
    if (!controller)
        return;
    // Moves the player to the chapter's last level. At player level 42, on index 3 of a chapter of
    // 10, the result is 42 + 10 - 3 - 1 = 48, six levels on, at index 9.
    SetPlayerLevel(PlayerLevel() + Tindrel::Utils::GetNumLevels(0, Prefs::currentChapter()) - Prefs::currentLevel() -
                   1);
    // The controller keeps its own index, which IsLastLevelOfChapter compares. It must be moved
    // before the level is completed, or the end of the chapter would go unnoticed.
    controller->Hack_SetLevelToLastLevelOfChapter();
    Hack_CompleteLevelBehavior();
}

bool PebbletBehavior::AdsAllowedByScene() {
    return adsAllowedOutside("LevelSelect");
}

std::string PebbletBehavior::GetLocalizedEmailPopupText() {
    return Localization::Localize("get_#_coins_instantly_e", "Get {0} coins instantly!");
}

std::string PebbletBehavior::InfinityText() {
    return format(Localization::Localize("level_#", "Level {0}"), "<b><size=37>∞</size></b>");
}

int PebbletBehavior::GetWordPanRadius(int numTile) {
    constexpr int kSmallest = 250, kLargest = 280, kFewestTiles = 3, kSteps = 4;
    // The radius grows in whole numbers from three tiles to seven: 250 for three or fewer, 257 for
    // four, 265 for five, 280 for seven or more. Multiplying before dividing keeps the steps
    // between; 30 is not a multiple of 4.
    return kSmallest + (kLargest - kSmallest) * std::clamp(numTile - kFewestTiles, 0, kSteps) / kSteps;
}

std::vector<PurchaseModel>& KindletBehavior::FilterStoreCreditPacksPerGame(std::vector<PurchaseModel>& unfiltered) {
    // The first pack at exactly this price is the one to go: 0.99 when the override is on, 1.99
    // otherwise.
    const auto pack =
        std::ranges::find(unfiltered, *GameEcon::coinStorePack1Override ? 0.99f : 1.99f, &PurchaseModel::sale_price);
    // The pack is erased from the caller's own list, and the reference returned is to that same
    // list. Without a match the list stays whole and the log says so.
    if (pack != unfiltered.end())
        unfiltered.erase(pack);
    else
        logError("Couldn't find a package to remove for player bucket " + App::Player()->playerBucket +
                 ". Doing nothing.");
    return unfiltered;
}
