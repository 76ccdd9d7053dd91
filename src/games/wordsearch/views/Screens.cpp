#include "games/wordsearch/views/Screens.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "games/common/ShowWordHint.h"
#include "games/common/WordTextMessage.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/views/CharacterGrid.h"
#include "games/wordsearch/views/WSColorThemeManager.h"
#include "games/wordsearch/views/WordList.h"
#include "shell/hints/HintButtonLook.h"
#include "ui/Install.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

using namespace engine;
using BoardState = WordSearch::WordSearchController::BoardState;

namespace WordSearch {
namespace {

constexpr int kChapterCompleteBonus = 25;

WordSearchController* controller() {
    return WordSearchController::Instance();
}

UIScreenController* screens() {
    return UIScreenController::Instance();
}

std::string localize(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

int playerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

void playGeneral(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip);
}

/// The word search's own hint button: it asks the controller, and charges only for a hint given.
class WordSearchHint : public ShowWordHint {
public:
    void OnHintClick() override {
        WordSearchController* play = controller();
        if (!play || !play->IsBoardActive())
            return;
        if (CanPurchase()) {
            if (play->GiveHint(0, {}, false))
                DeductCoins();
        } else {
            openStore();
        }
    }
};

} // namespace

// The main screen.

void UIScreenMain::PlayOrContinue() {
    WordSearchController* play = controller();
    if (!play)
        return;
    const bool active = play->ActiveLevel && (play->ActiveBoardState == BoardState::BoardActive ||
                                              play->ActiveBoardState == BoardState::Generating);
    if (!active)
        play->StartLatestLevel();
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
}

void UIScreenMain::OnChooseLevelButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::ChooseLevelScreenId);
}

void UIScreenMain::OnShowing(const std::string& /*data*/) {
    SKRDataParser* source = SKRDataParser::Instance();
    const int level = playerLevel();
    const int chapter = source->GetChapterForPlayerLevel(level);
    if (WSColorThemeManager* themes = WSColorThemeManager::Instance())
        themes->SetThemeByIndex(chapter - 1);
    const int first = source->GetFirstLevelInChapter(chapter);
    const int count = std::max(1, source->GetLastLevelInChapter(chapter) - first + 1);
    if (chapterText)
        chapterText->text = fmt::format("{} {}", localize("chapter_upper", "CHAPTER"), chapter);
    if (chapterProgress)
        chapterProgress->setValue(static_cast<float>(level - first) / count);
    if (playText)
        playText->text = fmt::format(fmt::runtime(localize("level_#", "Level {0}")), level);
}

// The level list.

int WordSearchChooseLevel::currentLevel() const {
    return playerLevel();
}

int WordSearchChooseLevel::currentChapter() const {
    return SKRDataParser::Instance()->GetChapterForPlayerLevel(currentLevel());
}

int WordSearchChooseLevel::GetFirstLevelInChapter(int chapter) const {
    return SKRDataParser::Instance()->GetFirstLevelInChapter(chapter);
}

int WordSearchChooseLevel::GetLastLevelInChapter(int chapter) const {
    return SKRDataParser::Instance()->GetLastLevelInChapter(chapter);
}

std::string WordSearchChooseLevel::GetLevelInfo(int level) const {
    const WordSearchController* play = controller();
    if (play && level < static_cast<int>(play->LevelInfos().size()) && level > 0 && play->LevelInfos()[level])
        return toUpper(play->LevelInfos()[level]->category);
    return toUpper(SKRDataParser::Instance()->GetKnownCategory(level));
}

int WordSearchChooseLevel::GetLevelSize(int level) const {
    return SKRDataParser::Instance()->GetKnownGridSize(level);
}

void WordSearchChooseLevel::OnLevelListItemClicked(int level) {
    WordSearchController* play = controller();
    if (!play || level < 1)
        return;
    const bool onBoard = play->ActiveLevel && play->ActiveLevel->levelIndex == level &&
                         (play->IsBoardActive() || play->ActiveBoardState == BoardState::Generating);
    if (!onBoard)
        play->StartLevel(level);
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
    playGeneral(WGAudioDefinition::GeneralClip::SelectLevel);
}

void WordSearchChooseLevel::OnCloseClicked() {
    const WordSearchController* play = controller();
    const bool onBoard = play && play->ActiveLevel && play->IsBoardActive();
    if (UIScreenController* all = screens())
        all->Show(onBoard ? UIScreenController::GameScreenId : UIScreenController::MainScreenId, true);
}

// The play screen.

void UIScreenGame::Initialize() {
    if (WordSearchController* play = controller())
        play->OnBoardStateChanged.connect(this, [this] { UpdateUI(); });
}

void UIScreenGame::OnShowing(const std::string& /*data*/) {
    UpdateUI();
    if (const WordSearchController* play = controller(); play && play->ActiveLevel)
        if (WSColorThemeManager* themes = WSColorThemeManager::Instance())
            themes->SetThemeByIndex(play->ActiveLevel->chapter - 1);
}

void UIScreenGame::OnHiding(bool animate) {
    if (animate)
        if (const WordSearchController* play = controller())
            lastLevelShown = play->ActiveLevel;
}

void UIScreenGame::onFrame() {
    const WordSearchController* play = controller();
    if (timerText && play) {
        timerText->node().setActive(play->IsTimedMode());
        if (play->IsTimedMode())
            timerText->text = fmt::format("{}:{:02}", play->TimeLeftInSeconds() / 60, play->TimeLeftInSeconds() % 60);
    }
}

void UIScreenGame::UpdateUI() {
    WordSearchController* play = controller();
    if (!play)
        return;
    const BoardState state = play->ActiveBoardState;
    if (loadingObject)
        loadingObject->setActive(state == BoardState::Generating);
    if (retryButton)
        retryButton->setActive(state == BoardState::None && play->ActiveLevel);
    if (play->ActiveLevel) {
        if (levelCategoryText)
            levelCategoryText->text = toUpper(play->ActiveLevel->category);
        if (levelNameText)
            levelNameText->text = fmt::format(fmt::runtime(localize("level_#", "Level {0}")), play->ActiveLevel->name);
    }
    if (isInCompleteSequence)
        return;
    if (state == BoardState::Completed || state == BoardState::TimesUp)
        start(CompleteGameSequence(play->ActiveLevel, state == BoardState::Completed));
    else if (state == BoardState::BoardActive) {
        chapterBonusPaid = false;
        if (sideBar)
            tween(sideBar->get<Group>()).alpha(1, 0.33f).delay(0.2f);
        lastLevelShown = play->ActiveLevel;
    } else if (completePopup) {
        completePopup->setActive(false);
    }
}

void UIScreenGame::OnNewGameButtonClicked() {
    if (WordSearchController* play = controller(); play && play->ActiveLevel)
        play->StartLevel(play->ActiveLevel->levelIndex);
}

void UIScreenGame::OnPauseClicked() {
    showPopup("WGSettingsPopup");
}

void UIScreenGame::showCompletePopup(const LevelInfo& level, bool completed) {
    SKRDataParser* source = SKRDataParser::Instance();
    const bool chapterDone = completed && level.levelIndex == source->GetLastLevelInChapter(level.chapter);
    completeTitle->text = !completed    ? toUpper(localize("times_up", "Times Up!"))
                          : chapterDone ? localize("chapter_clear_upper", "CHAPTER CLEAR")
                                        : localize("level_complete_upper", "LEVEL COMPLETE");
    const int target = std::max(1, source->GetNumLevelsPerChapter(level.chapter));
    const int percent = std::clamp(level.levelInChapter * 100 / target, 0, 100);
    completeProgress->setValue(static_cast<float>(percent) / 100);
    completeProgressText->text =
        fmt::format(fmt::runtime(localize("chapter_#_#_pct_upper", "CHAPTER {0} - {1}%")), level.chapter, percent);
    // A chapter's last level shows its reward in place of the progress.
    completeProgress->node().parent()->setActive(!chapterDone);
    completeReward->setActive(chapterDone);
    look::setText(*continueButton->label, look::Text(chapterDone ? "collect" : "continue"));
    completePopup->setActive(true);
    look::popIn(*completePopup->find("Panel"));
    continueButton->setInteractable(false);
    continueButton->node().setActive(false);
    callLater(1.0f, [this] {
        continueButton->node().setActive(true);
        continueButton->setInteractable(true);
        look::popIn(continueButton->node());
    });
    playGeneral(chapterDone ? WGAudioDefinition::GeneralClip::ChapterComplete
                            : WGAudioDefinition::GeneralClip::LevelComplete);
}

Routine UIScreenGame::CompleteGameSequence(std::shared_ptr<LevelInfo> completedLevelInfo, bool completed) {
    const float d = gameCompleteSequenceDuration;
    isInCompleteSequence = true;
    pauseButton->setInteractable(false);
    co_await seconds(0.25f * d);
    characterGrid->PlayHighlightAttentionOnAllWords();
    co_await seconds(0.4f * d);
    characterGrid->HideUnhighlightedCharacters();
    co_await seconds(1.6f * d);
    characterGrid->PlayOnLevelCompleteEffects();
    if (sideBar)
        tween(sideBar->get<Group>()).alpha(0, 0.33f);
    co_await seconds(0.2f * d);
    while (messages && messages->isShowingMessage)
        co_await nextFrame();
    if (completedLevelInfo) {
        showCompletePopup(*completedLevelInfo, completed);
        // Only a completed board pays for its chapter; running out of time pays nothing.
        if (completed && !chapterBonusPaid &&
            completedLevelInfo->levelIndex ==
                SKRDataParser::Instance()->GetLastLevelInChapter(completedLevelInfo->chapter))
            if (Player* player = App::Player()) {
                chapterBonusPaid = true;
                player->AddCredits(Decimal(kChapterCompleteBonus), "Chapter Complete");
                player->Properties()->HintsUsedOnCurrentChapter = 0;
                player->SaveState();
            }
    }
    waitingForContinue = true;
    while (waitingForContinue)
        co_await nextFrame();
    completePopup->setActive(false);
    characterGrid->PlayLevelCompleteTransitionOut();
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound("ClearBoard", 0);
    while (characterGrid->isTransitioning())
        co_await nextFrame();
    Port<AdsPort>::get().onLevelCleared();
    pauseButton->setInteractable(true);
    isInCompleteSequence = false;
    if (WordSearchController* play = controller())
        play->StartLatestLevel();
    if (UIScreenController* all = screens())
        all->RefreshGameScene();
}

// The scene.

namespace {

Node& screenNode(Node& canvas, const char* id) {
    Node& node = look::stage(canvas, std::string("Screen_") + id);
    return node;
}

void buildMain(Node& canvas, UIScreenController& controllerOfScreens) {
    Node& stage = screenNode(canvas, UIScreenController::MainScreenId);
    UIScreenMain& screen = stage.add<UIScreenMain>();
    screen.id = UIScreenController::MainScreenId;
    controllerOfScreens.uiScreens.push_back(screen);
    look::topBar(stage, look::icon::kSettings, [] { showPopup("WGSettingsPopup"); });
    look::logo(stage, {{0.5f, 0.7f}});
    Node& card = look::glass(stage, look::bottom(0, 630, {620, 136})).node();
    screen.chapterText = look::label(card, look::at(0, 26, {560, 60}), look::literal(""), 42, kWhite);
    screen.chapterProgress = look::progressBar(card, look::at(0, -32, {540, 28}));
    look::Button& play = look::mainButton(stage, look::bottom(0, 436, {620, 176}), look::literal(""),
                                          [&screen] { screen.OnPlayOrContinueButtonClicked(); });
    play.node().name = "Play";
    screen.playText = play.label;
    screen.playText->fontSize = 80;
    Node& buttons = look::row(stage, "Buttons", look::bottom(0, 196, {1000, 140}), 100);
    look::roundButton(
        buttons, look::sized(128, 128), look::icon::kGrid, [&screen] { screen.OnChooseLevelButtonClicked(); },
        "levels");
    buildContributions(mount::kLobbyButtons, buttons);
    buildContributions(mount::kLobby, stage);
}

void buildChooseLevel(Node& canvas, UIScreenController& controllerOfScreens) {
    Node& stage = screenNode(canvas, UIScreenController::ChooseLevelScreenId);
    WordSearchChooseLevel& screen = stage.add<WordSearchChooseLevel>();
    screen.id = UIScreenController::ChooseLevelScreenId;
    controllerOfScreens.uiScreens.push_back(screen);
    look::TopBar bar = look::topBar(stage, look::icon::kClose, [&screen] { screen.OnCloseClicked(); });
    bar.button->node().name = "Close";
    screen.currentChapterText = look::skyLabel(stage, look::top(0, -300, {700, 90}), look::literal(""), 72);
    ScrollView& scroll = look::scrollGrid(stage, look::top(0, -1070, {1000, 1400}), {190, 190}, 12);
    screen.levelListContainer = scroll.content;
}

void buildGame(Node& canvas, UIScreenController& controllerOfScreens, WordSearchController& play) {
    Node& stage = screenNode(canvas, UIScreenController::GameScreenId);
    UIScreenGame& screen = stage.add<UIScreenGame>();
    screen.id = UIScreenController::GameScreenId;
    controllerOfScreens.uiScreens.push_back(screen);

    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [&screen] { screen.OnPauseClicked(); }, look::literal(""));
    bar.button->node().name = "Pause";
    screen.pauseButton = bar.button;
    screen.levelNameText = bar.title;

    Node& side = look::box(stage, "SideBar", look::top(0, -430, {1000, 390}));
    side.add<Group>().alpha = 0;
    screen.sideBar = side;
    look::Slab& listPanel = look::panel(side, look::at(0, 0, {1000, 340}));
    WordList& list = look::box(*listPanel.face, "WordList", look::at(0, -10, {940, 270})).add<WordList>();
    look::Pill& category = look::pill(side, look::top(0, 0, {0, 84}), look::literal(""));
    category.minWidth = 320;
    screen.levelCategoryText = category.label;
    screen.timerText = look::label(side, look::top(400, 0, {200, 70}), look::literal(""), 44, kWhite);

    look::Slab& gridPanel = look::panel(stage, look::top(0, -1170, {1000, 1000}));
    CharacterGrid& grid = look::box(*gridPanel.face, "CharacterGrid", look::at(0, 0, {950, 950})).add<CharacterGrid>();
    grid.node().add<HitArea>();
    screen.characterGrid = grid;

    Node& loading = look::box(stage, "Loading", look::top(0, -1170, {600, 100}));
    look::label(loading, look::at(0, 0, {600, 100}), look::Text("loading"), 56, look::theme().ink);
    screen.loadingObject = loading;
    look::Button& retry = look::mainButton(stage, look::top(0, -1170, {520, 150}), look::Text("try_again"),
                                           [&screen] { screen.OnNewGameButtonClicked(); });
    retry.node().name = "Retry";
    screen.retryButton = retry.node();

    Node& previewArea = look::box(stage, "Preview", look::bottom(0, 150, {700, 110}));
    screen.messages = WordTextMessage::build(previewArea);
    screen.messages->HidePreview();

    Node& hintGroup = look::box(stage, "Hint", look::bottom(440, 170, {160, 200}));
    hintGroup.add<HintButtonGroup>(HintKind::Plain);
    HintButtonLook hint = HintButtonLook::build(hintGroup, HintKind::Plain);
    hint.button->node().name = "HintButton";
    WordSearchHint& hinting = hint.button->node().add<WordSearchHint>();
    hinting.hintButton = hint.button;
    hinting.hintPriceText = hint.costText;
    hinting.spaceGivesHint = true;

    Node& popup = look::box(stage, "CompletePopup", look::at(0, -100, {1080, 1920}).orSize({1080, 1920}));
    popup.stretch();
    popup.addChild("Shade").stretch({-400, -400, -400, -400}).add<Image>(kBlack.withAlpha(0.45f)).blocksInput = true;
    look::Slab& panel = look::panel(popup, look::at(0, 0, {820, 640}));
    panel.node().name = "Panel";
    Node& face = *panel.face;
    look::Pill& title = look::pill(face, look::top(0, 0, {0, 110}), look::literal(""));
    title.minWidth = 560;
    screen.completeTitle = title.label;
    Node& progress = look::box(face, "Progress", look::at(0, 40, {700, 200}));
    screen.completeProgress = look::progressBar(progress, look::at(0, -40, {640, 40}), look::Ground::Panel);
    screen.completeProgressText =
        look::label(progress, look::at(0, 40, {640, 60}), look::literal(""), 40, look::theme().ink);
    Node& reward = look::box(face, "Reward", look::at(0, 40, {700, 260}));
    look::coinPile(reward, look::at(0, 50, {300, 140}));
    look::coinAmount(reward, look::at(0, -70, {400, 100}), "+" + std::to_string(kChapterCompleteBonus));
    screen.completeReward = reward;
    screen.continueButton = look::mainButton(face, look::bottom(0, 110, {480, 150}), look::Text("continue"),
                                             [&screen] { screen.Continue(); });
    screen.continueButton->node().name = "Continue";
    screen.completePopup = popup;
    popup.setActive(false);

    play.characterGrid = grid;
    play.wordList = list;
    buildContributions(mount::kGame, stage);
}

std::vector<std::string> filterWords() {
    const auto text = resources::text("game/Seekrush/FilterWords");
    return asStrings(parseJson(text.value_or("[]")).value_or(Json::array())).value_or(std::vector<std::string>{});
}

} // namespace

void buildWordSearchScene(Node& scene) {
    addRunRoot(scene);
    scene.addChild("Camera").add<Camera>();
    look::backdrop(scene);
    scene.addChild("WSColorThemeManager").add<WSColorThemeManager>();

    Node& canvas = addCanvas(scene, "Screens");
    UIScreenController& screensController = canvas.add<UIScreenController>();
    screensController.transitionStyle = UIScreenController::TransitionStyle::Slide;

    // Built inactive, so that the controller starts with its views in place.
    Node& playNode = scene.addChild("WordSearchController");
    playNode.setActive(false);
    WordSearchController& play = playNode.add<WordSearchController>();
    play.modeInfos = {{"Classic", WordSearchController::ModeInfo::SortType::Random, false, false},
                      {"Alphabetical", WordSearchController::ModeInfo::SortType::Alphabetical, false, false},
                      {"Timed", WordSearchController::ModeInfo::SortType::Random, true, false},
                      {"In Order", WordSearchController::ModeInfo::SortType::Length, false, true}};
    play.filterWords = filterWords();

    buildMain(canvas, screensController);
    buildChooseLevel(canvas, screensController);
    buildGame(canvas, screensController, play);
    for (const Ref<UIScreen>& screen : screensController.uiScreens)
        if (screen->id == UIScreenController::GameScreenId)
            screen->SetActive(false);
    playNode.setActive(true);
    buildContributions(mount::kGameOverlay, addCanvas(scene, "Overlay", look::order::kOverlay));
}

void registerWordSearchPopups() {
    registerPopup<SKRMysteryWordPopup>([](Node& root) {
        root.add<SKRMysteryWordPopup>();
        const look::Popup popup = look::popup(root, {.title = look::Text("mystery_words"), .closable = false});
        look::body(*popup.panel, look::sized(740, 0), look::Text("mystery_words_body"));
        look::mainButton(*popup.panel, look::sized(480, 150), look::Text("continue"),
                         [&root] {
                             securePrefs().setBool(WordSearchController::SeenMysteryWordKey, true);
                             WGWindow::CloseWindow(root);
                         })
            .node()
            .name = "Continue";
    });
}

} // namespace WordSearch
