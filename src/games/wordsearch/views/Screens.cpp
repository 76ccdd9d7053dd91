/*
 * Builds the word search scene and runs its three screens: the main screen, the level list and the
 * play screen. The screens keep no play state of their own beyond what they show; they ask
 * WordSearchController and SKRDataParser when needed. Starting a level changes the controller's
 * board state, whose signal makes UIScreenGame refresh itself and, on a finished board, run the
 * closing sequence that ends by starting the latest level. The scene must be built in order: the
 * controller first but inactive, then the screens that give it the grid and word list, and only
 * then is it activated.
 */
#include "games/wordsearch/views/Screens.h"

#include "games/common/PuzzleLanguage.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "games/common/ClearPanel.h"
#include "games/common/PlayArea.h"
#include "games/common/ShowWordHint.h"
#include "games/common/WordTextMessage.h"
#include "games/wordsearch/levels/SKRDataParser.h"
#include "games/wordsearch/views/CharacterGrid.h"
#include "games/wordsearch/views/WSColorThemeManager.h"
#include "games/wordsearch/views/WordList.h"
#include "shell/frame/LevelRoad.h"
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

constexpr int kChapterCompleteBonus = WordSearchController::kChapterCompleteBonus;

// Looked up afresh at each use and possibly null, so callers check it before they use it.
WordSearchController* controller() {
    return WordSearchController::Instance();
}

UIScreenController* screens() {
    return UIScreenController::Instance();
}

std::string localize(const std::string& key, const std::string& fallback) {
    return Localization::Localize(key, fallback);
}

// Without a game behavior the player counts as level 1, so chapter lookups still have a level to
// work with.
int screenPlayerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

// Does nothing when the scene has no sound controller.
void playGeneral(WGAudioDefinition::GeneralClip clip) {
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGeneralSound(clip);
}

/// The word search's own hint button: it asks the controller, and charges only for a hint given.
class WordSearchHint : public ShowWordHint {
public:
    // Funds are checked before the hint is given, because a shown hint is not taken back. The
    // empty word leaves the choice to the controller. When it returns false, as when there is no
    // hint to give, no coins go. A player who cannot pay is sent to the store.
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
    // A board still being generated counts as active too; starting again would discard that
    // request and begin a new one.
    const bool active = play->ActiveLevel && (play->ActiveBoardState == BoardState::BoardActive ||
                                              play->ActiveBoardState == BoardState::Generating);
    // With no level, or with one that is finished or has no board, the player's latest level is
    // started. The play screen is shown in either case.
    if (!active)
        play->StartLatestLevel();
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
}

void UIScreenMain::OnChooseLevelButtonClicked() {
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::ChooseLevelScreenId);
}

// Runs at each showing, so the theme and chapter card follow a level gained since the last visit.
void UIScreenMain::OnShowing(const std::string& /*data*/) {
    SKRDataParser* source = SKRDataParser::Instance();
    const int level = screenPlayerLevel();
    const int chapter = source->GetChapterForPlayerLevel(level);
    // Chapters count from 1 and themes from 0.
    if (WSColorThemeManager* themes = WSColorThemeManager::Instance())
        themes->SetThemeByIndex(chapter - 1);
    const int first = source->GetFirstLevelInChapter(chapter);
    // The progress is the share of the chapter's levels before the current one: for levels 11 to
    // 20 and a player at 14 it is 3 / 10 = 0.3. It stays below 1, as the current level is not yet
    // done. The lower bound of 1 prevents a division by zero for an empty chapter.
    const int count = std::max(1, source->GetLastLevelInChapter(chapter) - first + 1);
    showChapterCard(parts, chapter, static_cast<float>(level - first) / static_cast<float>(count), level);
}

// The level list.

int WordSearchChooseLevel::currentLevel() const {
    return screenPlayerLevel();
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

// The table is indexed by the level number itself, and level 0 is ruled out. A level beyond the
// table, or with an empty slot, takes its category from the parser instead.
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
    // Choosing the level already on the board returns to it with its found words intact. A
    // completed or timed out board does not count, so choosing its level starts it afresh.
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
    // Closing leads back to a board in play; while one is still generating, or after it has ended,
    // it leads to the main screen.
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
        // Set each frame because the active mode can change between levels while the screen stays
        // the same.
        timerText->node().setActive(play->IsTimedMode());
        // Seconds are padded to two digits: 65 seconds left read 1:05.
        if (play->IsTimedMode())
            timerText->text = fmt::format("{}:{:02}", play->TimeLeftInSeconds() / 60, play->TimeLeftInSeconds() % 60);
    }
}

// Brings the whole screen in line with the controller's state. It is called on each state change
// and at each showing, so it must bear being run twice in the same state.
void UIScreenGame::UpdateUI() {
    WordSearchController* play = controller();
    if (!play)
        return;
    const BoardState state = play->ActiveBoardState;
    if (loadingObject)
        loadingObject->setActive(state == BoardState::Generating);
    // A level that is set while the state is None has no board to play, so the player is offered
    // another try.
    if (retryButton)
        retryButton->setActive(state == BoardState::None && play->ActiveLevel);
    if (play->ActiveLevel) {
        if (levelCategoryText)
            levelCategoryText->text = toUpper(play->ActiveLevel->category);
        if (levelNameText)
            levelNameText->text = fmt::format(fmt::runtime(localize("level_#", "Level {0}")), play->ActiveLevel->name);
    }
    // The labels above may change during the closing sequence, but a further call must not start a
    // second sequence or hide the clear panel while it waits for the player.
    if (isInCompleteSequence)
        return;
    if (state == BoardState::Completed || state == BoardState::TimesUp)
        start(CompleteGameSequence(play->ActiveLevel, state == BoardState::Completed));
    else if (state == BoardState::BoardActive) {
        // The side bar is built at alpha 0 and faded out again by the closing sequence, so each
        // active board has to bring it back.
        if (sideBar)
            tween(sideBar->get<Group>()).alpha(1, 0.33f).delay(0.2f);
        lastLevelShown = play->ActiveLevel;
    } else if (clearPanel) {
        clearPanel->Hide();
    }
}

// Wired to the retry button: asks for the same level again by its number.
void UIScreenGame::OnNewGameButtonClicked() {
    if (WordSearchController* play = controller(); play && play->ActiveLevel)
        play->StartLevel(play->ActiveLevel->levelIndex);
}

void UIScreenGame::OnPauseClicked() {
    showPopup("WGSettingsPopup");
}

// Tells the three endings apart: time ran out, a level was cleared, or the chapter's last level
// was. If a chapter ends at level 20, completing 20 gives ChapterClear, completing 19 gives
// LevelClear, and running out of time on 20 still gives TimesUp.
void UIScreenGame::showCompletePopup(const LevelInfo& level, bool completed) {
    SKRDataParser* source = SKRDataParser::Instance();
    const bool chapterDone = completed && level.levelIndex == source->GetLastLevelInChapter(level.chapter);
    ClearPanelInfo info;
    info.kind = !completed    ? ClearPanelInfo::Kind::TimesUp
                : chapterDone ? ClearPanelInfo::Kind::ChapterClear
                              : ClearPanelInfo::Kind::LevelClear;
    info.chapter = level.chapter;
    info.levelInChapter = level.levelInChapter;
    info.levelsInChapter = source->GetNumLevelsPerChapter(level.chapter);
    // Filled in for each kind of ending; this only passes the amount to the panel, and no coins
    // are credited here.
    info.reward = Decimal(kChapterCompleteBonus);
    info.stars = completed ? 3 : 0;
    clearPanel->Show(info);
}

// The closing sequence, one step after another across many frames. It holds its own share of the
// level, so the panel still describes the finished one even if the controller moves on meanwhile.
// All the fixed waits scale with gameCompleteSequenceDuration; at 1 they add up to 2.45 seconds
// before the panel.
Routine UIScreenGame::CompleteGameSequence(std::shared_ptr<LevelInfo> completedLevelInfo, bool completed) {
    const float d = gameCompleteSequenceDuration;
    isInCompleteSequence = true;
    // Pause stays disabled until the board is gone, so the settings cannot be opened from it in
    // the middle of the sequence.
    pauseButton->setInteractable(false);
    co_await seconds(0.25f * d);
    characterGrid->PlayHighlightAttentionOnAllWords();
    co_await seconds(0.4f * d);
    // The words are bumped first and the other letters dimmed after, so that the eye is already on
    // the words.
    characterGrid->HideUnhighlightedCharacters();
    co_await seconds(1.6f * d);
    characterGrid->PlayOnLevelCompleteEffects();
    if (sideBar)
        tween(sideBar->get<Group>()).alpha(0, 0.33f);
    co_await seconds(0.2f * d);
    // The last word may have been a starred one whose coin message is still on screen; the panel
    // waits for it.
    while (messages && messages->isShowingMessage)
        co_await nextFrame();
    if (completedLevelInfo)
        showCompletePopup(*completedLevelInfo, completed);
    // The panel's OnContinue signal leads to Continue on this screen; the routine idles here, one
    // frame at a time, until the flag falls.
    waitingForContinue = true;
    while (waitingForContinue)
        co_await nextFrame();
    clearPanel->Hide();
    characterGrid->PlayLevelCompleteTransitionOut();
    if (WGSoundController* sounds = findComponent<WGSoundController>())
        sounds->PlayGameSpecificSound("ClearBoard", 0);
    // The next level's Setup clears the grid, so the fade must end first or it would be cut off.
    while (characterGrid->isTransitioning())
        co_await nextFrame();
    LevelRoad::leftCleared();
    pauseButton->setInteractable(true);
    // Must come before StartLatestLevel: the new board's state changes arrive through UpdateUI,
    // which would return early and leave the side bar hidden.
    isInCompleteSequence = false;
    // Also reached when time ran out; the next board is then the player's latest level, not
    // necessarily the one just lost.
    if (WordSearchController* play = controller())
        play->StartLatestLevel();
    if (UIScreenController* all = screens())
        all->RefreshGameScene();
}

// The scene.

namespace {

/// The grid's panel, from below the word list; on a stage shortened by the ad banner it shrinks about its top edge,
/// so that the hint's round button below it never covers a letter.
constexpr float kGridTop = 670, kGridSide = 1000, kGridFoot = 250;
// Sizes before scaling; the builder and both layouts use the same ones, so a change here moves
// them together.
constexpr Vec2 kSideSize{1000, 390}, kPreviewSize{700, 110}, kHintSize{160, 200};

// References to the nodes that the layout moves. Copying the struct copies the references, so each
// copy still moves the same nodes.
struct PlayParts {
    Node &side, &grid, &loading, &retry, &preview, &hint;
};

/// Where the window is tall, the word list stands under the top bar, the grid below it, and the preview and the hint
/// button at the foot. Where it is wide, the grid takes a column of its own on the left, as tall as the play area and
/// scaled to fill it, and the word list, the preview and the hint button stand in the right one, centred in its
/// height. The banner and a resize lay it out again.
void fitPlayArea(Node& stage, const PlayParts& parts) {
    PlayArea& area = stage.getOrAdd<PlayArea>();
    // The parts are captured by value because the caller passes a temporary that is gone when the
    // layout runs again after a resize.
    area.layout = [&area, &stage, parts](const Rect& room) {
        if (!area.wide()) {
            parts.side.place(anchor::kTop, {0, -430}, kSideSize);
            // The wide layout enlarges these three, so the tall one has to set them back when the
            // window changes shape.
            parts.side.scale = parts.preview.scale = parts.hint.scale = Vec2(1);
            // A stage 1920 high leaves 1000 for the grid and gives scale 1; at 1720 it is 0.8, and
            // below 1520 it stays at 0.6.
            const float scale = std::clamp((stage.size().y - kGridTop - kGridFoot) / kGridSide, 0.6f, 1.0f);
            // The node keeps its full size and only its scale changes, so the centre has to move
            // up to hold the top edge at 670: at scale 0.8 it lies at 670 + 400 = 1070 below the
            // stage's top.
            parts.grid.place(anchor::kTop, {0, -kGridTop - kGridSide * scale / 2}, Vec2(kGridSide));
            parts.grid.scale = Vec2(scale);
            parts.loading.place(anchor::kTop, {0, -1170}, parts.loading.size());
            parts.retry.place(anchor::kTop, {0, -1170}, parts.retry.size());
            parts.preview.place(anchor::kBottom, {0, 150}, kPreviewSize);
            parts.hint.place(anchor::kBottom, {440, 170}, kHintSize);
            return;
        }
        // Beside a grid grown to the area's height, the word list, the preview and the hint grow a little too.
        constexpr float kGap = 40, kGrow = 1.25f;
        const PlayArea::Columns columns = area.columns(room.width() * kGrow);
        const Fitted fitted = fitInto(columns.board, Vec2(kGridSide));
        // Grown to the column, not only shrunk.
        const float scale = std::min(columns.board.width(), columns.board.height()) / kGridSide;
        parts.grid.place(anchor::kCenter, fitted.center, Vec2(kGridSide));
        parts.grid.scale = Vec2(scale);
        parts.loading.place(anchor::kCenter, fitted.center, parts.loading.size());
        parts.retry.place(anchor::kCenter, fitted.center, parts.retry.size());
        const float x = columns.controls.center().x;
        // The three parts and two gaps make 390 + 110 + 200 + 80 = 780, or 975 when grown by 1.25,
        // so the stack starts 487.5 above the middle of the room.
        float top = room.center().y + (kSideSize.y + kPreviewSize.y + kHintSize.y + 2 * kGap) * kGrow / 2;
        // Listed from top to bottom. Each part is placed by its centre, then top drops by its
        // grown height and gap: after the word list by (390 + 40) * 1.25 = 537.5.
        for (const auto& [part, size] : {std::pair{&parts.side, kSideSize}, std::pair{&parts.preview, kPreviewSize},
                                         std::pair{&parts.hint, kHintSize}}) {
            part->place(anchor::kCenter, {x, top - size.y * kGrow / 2}, size);
            part->scale = Vec2(kGrow);
            top -= (size.y + kGap) * kGrow;
        }
    };
}

void buildMain(Node& stage, UIScreenController& controllerOfScreens) {
    UIScreenMain& screen = addScreen<UIScreenMain>(stage, controllerOfScreens, UIScreenController::MainScreenId);
    // The returned parts are kept on the screen, as OnShowing fills the chapter card through them.
    screen.parts = buildMainScreen(stage, {.onPlay = [&screen] { screen.OnPlayOrContinueButtonClicked(); },
                                           .onLevels = [&screen] { screen.OnChooseLevelButtonClicked(); }});
}

void buildChooseLevel(Node& stage, UIScreenController& controllerOfScreens) {
    WordSearchChooseLevel& screen =
        addScreen<WordSearchChooseLevel>(stage, controllerOfScreens, UIScreenController::ChooseLevelScreenId);
    look::TopBar bar = look::topBar(stage, look::icon::kClose, [&screen] { screen.OnCloseClicked(); });
    bar.button->node().name = "Close";
    // The heading starts empty and is handed to the screen along with the scroll content, into
    // which the level items go.
    screen.currentChapterText = look::skyLabel(stage, look::top(0, -300, {700, 90}), look::literal(""), 72);
    ScrollView& scroll = look::scrollGrid(stage, look::top(0, -1070, {1000, 1400}), {190, 190}, 12);
    screen.levelListContainer = scroll.content;
}

// Builds the play screen's parts, hands them to the screen, and gives the grid and the word list
// to the controller, which must not start before it has both. The fixed places given here are
// first values; fitPlayArea at the end takes over the placing.
void buildGame(Node& stage, UIScreenController& controllerOfScreens, WordSearchController& play) {
    UIScreenGame& screen = addScreen<UIScreenGame>(stage, controllerOfScreens, UIScreenController::GameScreenId);

    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [&screen] { screen.OnPauseClicked(); }, look::literal(""));
    bar.button->node().name = "Pause";
    look::pressOnEscapeWithoutPopups(*bar.button);
    screen.pauseButton = bar.button;
    screen.levelNameText = bar.title;

    Node& side = look::box(stage, "SideBar", look::top(0, -430, kSideSize));
    // Hidden until the first active board, so that no empty word list shows during generation.
    side.add<Group>().alpha = 0;
    screen.sideBar = side;
    look::Slab& listPanel = look::panel(side, look::at(0, 0, {1000, 340}));
    WordList& list = look::box(*listPanel.face, "WordList", look::at(0, -10, {940, 270})).add<WordList>();
    // The pill is given no width of its own; the minimum of 320 keeps it from collapsing while its
    // label is empty or short.
    look::Pill& category = look::pill(side, look::top(0, 0, {0, 84}), look::literal(""));
    category.minWidth = 320;
    screen.levelCategoryText = category.label;
    screen.timerText = look::label(side, look::top(400, 0, {200, 70}), look::literal(""), 44, kWhite);

    look::Slab& gridPanel = look::panel(stage, look::top(0, -kGridTop - kGridSide / 2, {kGridSide, kGridSide}));
    // 950 within a panel of 1000 leaves a margin of 25 on each side.
    CharacterGrid& grid = look::box(*gridPanel.face, "CharacterGrid", look::at(0, 0, {950, 950})).add<CharacterGrid>();
    grid.node().add<HitArea>();
    screen.characterGrid = grid;

    // The loading text and the retry button share the grid's middle. UpdateUI shows them in
    // different states, so they do not overlap.
    Node& loading = look::box(stage, "Loading", look::top(0, -1170, {600, 100}));
    look::label(loading, look::at(0, 0, {600, 100}), look::Text("loading"), 56, look::theme().ink);
    screen.loadingObject = loading;
    look::Button& retry = look::mainButton(stage, look::top(0, -1170, {520, 150}), look::Text("try_again"),
                                           [&screen] { screen.OnNewGameButtonClicked(); });
    retry.node().name = "Retry";
    screen.retryButton = retry.node();

    Node& previewArea = look::box(stage, "Preview", look::bottom(0, 150, kPreviewSize));
    screen.messages = WordTextMessage::build(previewArea);
    screen.messages->HidePreview();

    Node& hintGroup = look::box(stage, "Hint", look::bottom(440, 170, kHintSize));
    hintGroup.add<HintButtonGroup>(HintKind::Plain);
    HintButtonLook hint = HintButtonLook::build(hintGroup, HintKind::Plain);
    hint.button->node().name = "HintButton";
    WordSearchHint& hinting = hint.button->node().add<WordSearchHint>();
    hinting.hintButton = hint.button;
    hinting.hintPriceText = hint.costText;
    hinting.spaceGivesHint = true;

    // Built after the other parts of the stage, so that it lies over them when shown.
    ClearPanel& clear = ClearPanel::build(stage);
    clear.OnContinue.connect(&screen, [&screen] { screen.Continue(); });
    screen.clearPanel = clear;

    // The grid and the word list are reached by the controller through these references alone, so
    // a rebuilt screen would have to set them again.
    play.characterGrid = grid;
    play.wordList = list;
    fitPlayArea(stage, {side, gridPanel.node(), loading, retry.node(), previewArea, hintGroup});
}

// Reads the word list of the current puzzle language. A missing resource, unreadable JSON or a
// value that is not a list of strings each end in an empty list, so the game then runs without a
// filter instead of failing.
std::vector<std::string> filterWords() {
    const auto text = resources::text("game/Seekrush/" + puzzles::folder() + "FilterWords");
    return asStrings(parseJson(text.value_or("[]")).value_or(Json::array())).value_or(std::vector<std::string>{});
}

} // namespace

// The callbacks hold the local play by reference, so they must all run before this function
// returns. The first one fills it, the game builder needs it, and the last one activates the node.
void buildWordSearchScene(Node& scene) {
    Ref<WordSearchController> play;
    buildSingleScreenScene(
        scene, {.transition = UIScreenController::TransitionStyle::Slide,
                .beforeScreens =
                    [&play](Node& root) {
                        root.addChild("WSColorThemeManager").add<WSColorThemeManager>();
                        // Built inactive, so that the controller starts with its views in place.
                        Node& playNode = root.addChild("WordSearchController");
                        playNode.setActive(false);
                        WordSearchController& controller = playNode.add<WordSearchController>();
                        using Mode = WordSearchController::ModeInfo;
                        // SetSelectedMode picks a mode by its index in this list, so the order
                        // matters. Only Timed runs against the clock, and only In Order asks for
                        // the words in sequence.
                        controller.modeInfos = {{"Classic", Mode::SortType::Random, false, false},
                                                {"Alphabetical", Mode::SortType::Alphabetical, false, false},
                                                {"Timed", Mode::SortType::Random, true, false},
                                                {"In Order", Mode::SortType::Length, false, true}};
                        controller.filterWords = filterWords();
                        // The filler letters follow the puzzle language, replacing the default A
                        // to Z, so that the filling does not stand out from the words.
                        controller.randomCharacters = fillerLetters(puzzles::language());
                        play = controller;
                    },
                .main = buildMain,
                .chooseLevel = buildChooseLevel,
                .game = [&play](Node& stage, UIScreenController& screens) { buildGame(stage, screens, *play); },
                .afterScreens = [&play](Node&) { play->node().setActive(true); },
                .wordPuzzles = true});
}

// The popup has no close button, so the player leaves it through Continue.
void registerWordSearchPopups() {
    registerPopup<SKRMysteryWordPopup>([](Node& root) {
        root.add<SKRMysteryWordPopup>();
        const look::Popup popup = look::popup(root, {.title = look::Text("mystery_words"), .closable = false});
        look::body(*popup.panel, look::sized(740, 0), look::Text("mystery_words_body"));
        look::mainButton(*popup.panel, look::sized(480, 150), look::Text("continue"),
                         [&root] {
                             // Stored before the window closes, so that the mark is already set
                             // when anything that follows the closing looks at it.
                             securePrefs().setBool(WordSearchController::SeenMysteryWordKey, true);
                             WGWindow::CloseWindow(root);
                         })
            .node()
            .name = "Continue";
    });
}

} // namespace WordSearch
