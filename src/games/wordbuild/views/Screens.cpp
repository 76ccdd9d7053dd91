/*
 * Builds the game's scene and runs its screens: main menu, level list, play, and the overlay shown
 * with the clear popups. buildBrickwiseScene hands one build function per screen to the shared
 * scene builder, then adds the controller and the background swapper. Play begins in startPlay,
 * which shows the game screen and then starts the controller. From there the mode's level states
 * drive BKWScreenGameplay::UpdateUI, and Completed leads through the board's removal to a popup
 * and the exclusive screen, which steps back once no window is queued.
 */
#include "games/wordbuild/views/Screens.h"

#include "core/app/App.h"
#include "core/economy/GameEcon.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/StorePort.h"
#include "core/text/Localization.h"
#include "engine/draw/Label.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "games/common/PlayArea.h"
#include "games/common/PuzzleLanguage.h"
#include "games/wordbuild/levels/BKWDataParser.h"
#include "games/wordbuild/play/BKWExtraWord.h"
#include "games/wordbuild/play/BrickwiseController.h"
#include "games/wordbuild/views/BKWGameUIController.h"
#include "games/wordbuild/views/Popups.h"
#include "shell/frame/SingleScreenBehavior.h"
#include "shell/hints/HintButtonLook.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/Install.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindowManager.h"

#include <fmt/format.h>

using namespace engine;

namespace Brickwise {
namespace {

BrickwiseController* controller() {
    return BrickwiseController::Instance();
}

UIScreenController* screens() {
    return UIScreenController::Instance();
}

// Level 1 when no game behaviour is set, so the callers need no check of their own.
int screenPlayerLevel() {
    return App::getBehavior() ? App::getBehavior()->PlayerLevel() : 1;
}

std::string levelText(int level) {
    // The pattern comes from the translations at run time, hence fmt::runtime. With the fallback,
    // level 7 reads "Level 7"; a malformed pattern would make fmt throw.
    return fmt::format(fmt::runtime(Localization::Localize("level_#", "Level {0}")), level);
}

void startPlay(BKWGameType type) {
    // The game screen is asked for before Init, so that it comes ahead of the level states the
    // mode will report.
    if (UIScreenController* all = screens())
        all->Show(UIScreenController::GameScreenId);
    if (BrickwiseController* play = controller())
        play->Init(type);
}

/// A hint button that hands its click to the current mode, and shows its own price.
class BKWHint : public Component {
public:
    // hintButton sets both fields after adding the component. Kind decides the price in cost() as
    // well as the call in OpenHint, so it has to match the kind the button's look was built with.
    HintKind kind = HintKind::Plain;
    Ref<Label> hintPriceText;

    Decimal cost() const {
        switch (kind) {
        case HintKind::Picker: return GameEcon::HintPickerCost();
        case HintKind::Mega: return GameEcon::HintMEGACost();
        case HintKind::Plain: break;
        }
        // Plain breaks out of the switch to here.
        return GameEcon::HintCost();
    }
    // The price is neither checked nor taken here; the mode gets the click whatever the balance
    // is.
    void OpenHint() {
        BrickwiseController* play = controller();
        if (!play)
            return;
        BKWGameMode& mode = play->CurrentGameMode();
        switch (kind) {
        case HintKind::Plain: mode.OnHintClicked(); break;
        case HintKind::Picker: mode.OnPickerHintClicked(false); break;
        case HintKind::Mega: mode.OnMegaHintClicked(); break;
        }
    }

protected:
    void onFrame() override {
        // Written again in every frame, so a changed price shows without any signal.
        if (hintPriceText)
            hintPriceText->text = cost().toString();
    }
};

} // namespace

// The main screen.

void BKWScreenMain::Initialize() {
    BKWDataParser::Instance()->Initialize();
}

void BKWScreenMain::OnShowing(const std::string& /*data*/) {
    if (BrickwiseController* play = controller())
        play->Reset();
    BKWDataParser* source = BKWDataParser::Instance();
    const int level = screenPlayerLevel();
    const int chapter = source->GetChapterForPlayerLevel(level);
    const int first = source->GetFirstLevelInChapter(chapter);
    // At least 1, because it is the divisor below.
    const int count = std::max(1, source->GetNumLevelsPerChapter(chapter));
    // The share of the chapter already behind the player: level 14 in a chapter that starts at 11
    // and has 10 levels gives 3 / 10 = 0.3, and a chapter's first level gives 0. The clamp keeps a
    // level outside the chapter's range from overrunning the bar.
    showChapterCard(parts, chapter,
                    std::clamp(static_cast<float>(level - first) / static_cast<float>(count), 0.0f, 1.0f), level);
    // No challenge of this game can be played yet, so its button stays away until the play mode offers one.
    if (dailyChallengeButton) {
        // Decided at every showing, not once in buildMain, so a challenge that becomes available
        // brings the button the next time the menu opens.
        GameBehavior* behavior = App::getBehavior();
        dailyChallengeButton->setActive(behavior && behavior->DailyChallengeSupported() &&
                                        Port<PlayModePort>::get().openChallenge().has_value());
    }
}

void BKWScreenMain::OnPlayButtonClicked() {
    startPlay(BKWGameType::ChapterMode);
}

void BKWScreenMain::OnDailyChallengeButtonClicked() {
    startPlay(BKWGameType::DailyChallenge);
}

// The level list.

int BKWScreenChooseLevel::currentLevel() const {
    return screenPlayerLevel();
}

int BKWScreenChooseLevel::currentChapter() const {
    return BKWDataParser::Instance()->GetChapterForPlayerLevel(currentLevel());
}

int BKWScreenChooseLevel::GetFirstLevelInChapter(int chapter) const {
    return BKWDataParser::Instance()->GetFirstLevelInChapter(chapter);
}

int BKWScreenChooseLevel::GetLastLevelInChapter(int chapter) const {
    return BKWDataParser::Instance()->GetLastLevelInChapter(chapter);
}

std::string BKWScreenChooseLevel::GetLevelInfo(int level) const {
    // Levels past the predefined ones aren't looked up, so their info stays empty.
    if (level > NUM_PREDEFINED_LEVELS)
        return {};
    // The lengths of its words, as its rows will show them: "3+4".
    const auto predefined = BKWDataParser::Instance()->GetPredefinedLevel(level);
    std::string lengths;
    // Only the first length goes without a plus: words of 3, 4 and 4 letters give "3+4+4". A level
    // that isn't found loops over an empty list and leaves the string empty.
    for (const std::string& word : predefined ? predefined->words : std::vector<std::string>{})
        lengths += (lengths.empty() ? "" : "+") + std::to_string(word.size());
    return lengths;
}

int BKWScreenChooseLevel::GetLevelSize(int /*level*/) const {
    return 0;
}

// The tapped level isn't passed on: startPlay takes only the type of game, so a tap does the same
// as the Play button.
void BKWScreenChooseLevel::OnLevelListItemClicked(int /*level*/) {
    startPlay(BKWGameType::ChapterMode);
}

// The play screen.

void BKWScreenGameplay::Initialize() {
    // The signal belongs to the class and not to one mode object, so the screen needs no new
    // connection when the mode changes.
    BKWGameMode::OnLevelStateChanged->connect(this, [this](BKWGameMode::LevelState next) { UpdateUI(next); });
}

void BKWScreenGameplay::ShowLoadingSequence(bool isVisible) {
    if (!loadingGroup)
        return;
    // Hiding is immediate, while showing fades in over a second, so a level that is generated
    // quickly shows hardly any of the loading text.
    loadingGroup->setActive(isVisible);
    if (isVisible) {
        Group& group = loadingGroup->getOrAdd<Group>();
        group.alpha = 0;
        tween(group).alpha(1, 1);
    }
}

void BKWScreenGameplay::UpdateUI(BKWGameMode::LevelState currState) {
    using State = BKWGameMode::LevelState;
    // A repeated state must do nothing: a second Completed would remove the board and ask for the
    // popup again.
    if (currState == state)
        return;
    state = currState;
    BrickwiseController* play = controller();
    if (state == State::Completed && play) {
        // Read now and captured by value, because the callback runs later and a change of level in
        // between must not alter which popup is chosen.
        const std::optional<LevelData> done = play->CurrentGameMode().ActiveLevel();
        if (BKWGameUIController* board = BKWGameUIController::Instance())
            board->RemoveBoardObjects(1.2f, [done] {
                // If the chapter's last level is 20, finishing 20 brings the chapter popup and
                // finishing 19 the level popup. Without an active level the level popup is used.
                const bool chapterEnd =
                    done && done->level == BKWDataParser::Instance()->GetLastLevelInChapter(done->chapter);
                // The popup is asked for before the exclusive screen is shown, because that screen
                // steps back as soon as it finds no queued window.
                showPopup(chapterEnd ? typeName<BKWChapterClearPopup>() : typeName<BKWLevelClearPopup>());
                if (UIScreenController* all = screens())
                    all->RefreshGameScene();
                SingleScreenBehavior::ShowExclusiveScreen();
            });
    } else if (state == State::Playing) {
        ShowLoadingSequence(false);
        if (contentGroup)
            contentGroup->alpha = 1;
        // value_or covers a mode without an active level; the category is then that of a default
        // LevelData.
        if (categoryText && play)
            categoryText->text = toUpper(play->CurrentGameMode().ActiveLevel().value_or(LevelData{}).category);
        if (WGFTUXManager::IsShowing())
            if (WGFTUXManager* tutorial = WGFTUXManager::Instance())
                tutorial->ShowFTUX();
    } else if (state == State::Generating) {
        ShowLoadingSequence(true);
        if (categoryText)
            categoryText->text.clear();
    }
    // The finished level keeps its title under its clear popup; the next one's comes with its board.
    if (curLevelText && state != State::Completed)
        curLevelText->text = levelText(screenPlayerLevel());
}

void BKWScreenGameplay::onFrame() {
    UIScreenController* all = screens();
    // Without this test the keys would also act while the menu or the exclusive screen is current.
    if (!all || all->CurrentScreenId() != UIScreenController::GameScreenId)
        return;
    // Escape is the pause button's own key.
    if (input::keyPressed("Tab"))
        Port<StorePort>::get().open("Game_Tab");
    else if (input::keyPressed("Space")) {
        // Queued windows count too, so Space can't ask for a hint behind a popup that is about to
        // open.
        const WGWindowManager* windows = WGWindowManager::Instance();
        if ((!windows || windows->GetActiveAndQueuedWindowCount() <= 0) && controller())
            controller()->CurrentGameMode().OnHintClicked();
    }
}

// The screen over play while the clear popups show.

void BKWScreenExclusiveMode::OnShowing(const std::string& /*data*/) {
    // Read while the clear popup is still up: goOn starts the next level only after leaving this
    // screen, so these are the finished level's words.
    BrickwiseController* play = controller();
    const std::optional<LevelData> done = play ? play->CurrentGameMode().ActiveLevel() : std::nullopt;
    if (wordsText)
        wordsText->text = done ? puzzles::shown(join(done->words, "  ")) : std::string();
    if (contentGroup) {
        contentGroup->alpha = 0;
        tween(*contentGroup).alpha(1, 0.3f);
    }
    // goOn leaves this screen itself; the routine covers a popup that goes away by another route,
    // which would otherwise strand the player here.
    start(StepBackWithoutPopups());
}

void BKWScreenExclusiveMode::OnHiding(bool /*animate*/) {
    // A watcher left running could call LeaveExclusiveScreen when another screen is already
    // showing.
    stopRoutines();
}

Routine BKWScreenExclusiveMode::StepBackWithoutPopups() {
    // One frame passes before the first test, which gives a popup requested in the same frame time
    // to be queued.
    co_await nextFrame();
    // The manager is looked up once. When there is none the loop ends at once, and the screen
    // steps back after that single frame.
    for (const WGWindowManager* windows = WGWindowManager::Instance(); windows && windows->HasQueuedWindows();)
        co_await nextFrame();
    SingleScreenBehavior::LeaveExclusiveScreen();
}

// The backgrounds.

look::Theme brickwiseNight() {
    // Starts from a copy of the game's theme and replaces just the sky, the scenery and the stars;
    // everything else stays as in that theme.
    look::Theme night = look::themeOf("Brickwise");
    night.sky = {Color::hex(0x070A1C), Color::hex(0x141A3C), Color::hex(0x2A2F5E)};
    night.scenery = "art/scenery/Brickwise_Night";
    night.stars = true;
    return night;
}

void BKWBackgroundSwapper::onStart() {
    // Connected only if a screen controller exists at this moment; there is no later attempt.
    if (UIScreenController* all = screens())
        all->OnSceneChangeComplete.connect(this, [this] { OnSceneChange(); });
}

void BKWBackgroundSwapper::OnSceneChange() {
    const UIScreenController* all = screens();
    // Only the main screen, or having no controller at all, counts as the menu, so the level list
    // and the exclusive screen get the gameplay background.
    const bool onMenu = !all || all->CurrentScreenId() == UIScreenController::MainScreenId;
    look::setTheme(onMenu ? MainMenuBackground : GameplayBackground);
}

// The scene.

namespace {

void buildMain(Node& stage, UIScreenController& all) {
    BKWScreenMain& screen = addScreen<BKWScreenMain>(stage, all, UIScreenController::MainScreenId);
    // The lambdas keep a reference to the screen component, so it has to live as long as the
    // buttons; both are made for the same stage. The result must be stored before the next
    // statement, which adds a button to parts.buttons.
    screen.parts = buildMainScreen(stage, {.onPlay = [&screen] { screen.OnPlayButtonClicked(); },
                                           .onLevels =
                                               [] {
                                                   if (UIScreenController* screensNow = screens())
                                                       screensNow->Show(UIScreenController::ChooseLevelScreenId);
                                               }});
    look::Button& daily = look::roundButton(
        *screen.parts.buttons, look::sized(128, 128), look::icon::kCalendar,
        [&screen] { screen.OnDailyChallengeButtonClicked(); }, "daily_challenge");
    daily.node().name = "DailyChallenge";
    screen.dailyChallengeButton = daily.node();
    // Off until BKWScreenMain::OnShowing finds a challenge to play.
    daily.node().setActive(false);
}

void buildExclusive(Node& stage, UIScreenController& all) {
    BKWScreenExclusiveMode& screen =
        addScreen<BKWScreenExclusiveMode>(stage, all, SingleScreenBehavior::ExclusiveScreenId);
    // Wide enough for any window: the stage is only the column of play.
    Node& shade = stage.addChild("Shade").stretch({-4000, -4000, -4000, -4000});
    // The shade takes presses as well as darkening, so the board under it can't be played
    // meanwhile.
    shade.add<Image>(kBlack.withAlpha(0.5f)).blocksInput = true;
    Node& content = look::box(stage, "Content", look::top(0, -330, {1000, 200}));
    // The group sits on the words' box and not on the stage, so OnShowing fades in the words alone
    // while the shade is there from the start.
    screen.contentGroup = content.add<Group>();
    Label& words = look::skyLabel(content, look::at(0, 0, {1000, 110}), look::literal(""), 72);
    words.node().name = "Words";
    screen.wordsText = words;
}

void buildChooseLevel(Node& stage, UIScreenController& all) {
    BKWScreenChooseLevel& screen = addScreen<BKWScreenChooseLevel>(stage, all, UIScreenController::ChooseLevelScreenId);
    look::TopBar bar = look::topBar(stage, look::icon::kClose, [] {
        if (UIScreenController* screensNow = screens())
            screensNow->Show(UIScreenController::MainScreenId, true);
    });
    bar.button->node().name = "Close";
    screen.currentChapterText = look::skyLabel(stage, look::top(0, -300, {700, 90}), look::literal(""), 72);
    ScrollView& scroll = look::scrollGrid(stage, look::top(0, -1070, {1000, 1400}), {190, 190}, 12);
    screen.levelListContainer = scroll.content;
}

void hintButton(Node& parent, look::At where, HintKind kind, const char* name) {
    Node& group = look::box(parent, name, where);
    group.add<HintButtonGroup>(kind);
    // The kit's name stays, "HintButton": the hint tutorials point at the button by it.
    HintButtonLook look = HintButtonLook::build(group, kind);
    BKWHint& hint = group.add<BKWHint>();
    hint.kind = kind;
    hint.hintPriceText = look.costText;
    // The connection is tied to the hint component, the same object the lambda refers to, so
    // neither should outlast the other.
    look.button->clicked.connect(&hint, [&hint] { hint.OpenHint(); });
}

constexpr Vec2 kUpperSize{1000, 120}, kBoardSize{1000, 1020}, kLowerSize{1000, 240};

// Holds references only, so the nodes must outlive it. board is the holder that gets scaled, view
// the controller that sits inside it.
struct PlayParts {
    Node &upper, &board, &loading, &lower;
    BKWGameUIController& view;
};

/// Where the window is tall, the category under the top bar, the board below it and the buttons at the foot. Where it
/// is wide, the board takes a column of its own on the left, as tall as the play area and scaled to fill it, and the
/// category and the buttons stand in the right one, centred in its height. The banner and a resize lay it out again.
void fitPlayArea(Node& stage, const PlayParts& parts) {
    PlayArea& area = stage.getOrAdd<PlayArea>();
    // parts is captured by copy because the caller passes a temporary; the copied references still
    // lead to the nodes on the stage. area may be captured by reference, as it is the object that
    // stores this function.
    area.layout = [&area, parts](const Rect& room) {
        // The tutorial's PlaceSkip reads this flag to choose where Skip and the words go, so it
        // has to follow every change of layout.
        parts.view.controlsBeside = area.wide();
        if (!area.wide()) {
            parts.upper.place(anchor::kTop, {0, -300}, kUpperSize);
            // The scales return to 1 because a wide layout may have left larger ones on these same
            // nodes.
            parts.upper.scale = Vec2(1);
            parts.board.place(anchor::kTop, {0, -900}, kBoardSize);
            parts.board.scale = Vec2(1);
            parts.loading.place(anchor::kTop, {0, -900}, parts.loading.size());
            parts.lower.place(anchor::kBottom, {0, 230}, kLowerSize);
            parts.lower.scale = Vec2(1);
            return;
        }
        // Beside a board grown to the area's height, the category and the buttons grow a little too.
        constexpr float kGap = 80, kGrow = 1.3f;
        const PlayArea::Columns columns = area.columns(room.width() * kGrow, kBoardSize.x / kBoardSize.y);
        const Vec2 board = columns.board.center();
        // Placed at its unscaled size; the scale does the fitting. The smaller ratio wins so that
        // the board fits both ways: a column of 1300 by 1224 gives min(1.3, 1.2) = 1.2.
        parts.board.place(anchor::kCenter, board, kBoardSize);
        // Grown to the column, not only shrunk.
        parts.board.scale = Vec2(std::min(columns.board.width() / kBoardSize.x, columns.board.height() / kBoardSize.y));
        parts.loading.place(anchor::kCenter, board, parts.loading.size());
        const float x = columns.controls.center().x;
        // Category, gap and buttons together are (120 + 80 + 240) * 1.3 = 572 tall, so their top
        // is 286 above the room's centre. The category's centre lies 78 below that top, at +208,
        // and the buttons' centre 416 below it, at -130, which leaves a gap of 104.
        const float top = room.center().y + (kUpperSize.y + kGap + kLowerSize.y) * kGrow / 2;
        parts.upper.place(anchor::kCenter, {x, top - kUpperSize.y * kGrow / 2}, kUpperSize);
        parts.upper.scale = Vec2(kGrow);
        // place takes the unscaled size, so each distance has to be multiplied by kGrow here;
        // leaving it out would let the grown boxes overlap.
        parts.lower.place(anchor::kCenter, {x, top - (kUpperSize.y + kGap + kLowerSize.y / 2) * kGrow}, kLowerSize);
        parts.lower.scale = Vec2(kGrow);
    };
}

void buildGame(Node& stage, UIScreenController& all) {
    BKWScreenGameplay& screen = addScreen<BKWScreenGameplay>(stage, all, UIScreenController::GameScreenId);

    look::TopBar bar = look::topBar(
        stage, look::icon::kPause, [] { showPopup("WGSettingsPopup"); }, look::literal(""));
    bar.button->node().name = "Pause";
    // Escape opens the settings too.
    look::pressOnEscapeWithoutPopups(*bar.button);
    // Stays empty until UpdateUI writes the level into it.
    screen.curLevelText = bar.title;

    Node& upper = look::box(stage, "UpperUI", look::top(0, -300, kUpperSize));
    Group& upperGroup = upper.add<Group>();
    look::Pill& category = look::pill(upper, look::at(0, 0, {0, 84}), look::literal(""));
    category.minWidth = 320;
    category.node().name = "Category";
    screen.categoryText = category.label;

    // The panel grows as it appears; the holder scales it to its room.
    Node& holder = look::box(stage, "Board", look::top(0, -900, kBoardSize));
    look::Slab& panel = look::panel(holder, look::at(0, 0, kBoardSize));
    panel.node().name = "Panel";
    // Leaves a margin of 30 on each side inside the panel of 1000 by 1020.
    Node& container = look::box(*panel.face, "BoardContents", look::at(0, 0, {940, 960}));
    container.add<BackgroundInputHandler>();
    BKWGameUIController& board = container.add<BKWGameUIController>();
    board.boardContentsContainer = container;
    // The panel, not the holder: the tutorial measures this node to find the board's lower edge.
    board.boardImage = panel.node();
    board.upperUIGroup = upperGroup;
    // This is the panel's group, which UpdateUI sets to full alpha when a level begins.
    screen.contentGroup = panel.node().getOrAdd<Group>();

    Node& loading = look::box(stage, "Loading", look::top(0, -900, {600, 100}));
    look::skyLabel(loading, look::at(0, 0, {600, 100}), look::Text("loading"), 56);
    screen.loadingGroup = loading;
    // Off until UpdateUI turns it on through ShowLoadingSequence while a level is generated.
    loading.setActive(false);

    Node& lower = look::box(stage, "LowerUI", look::bottom(0, 230, kLowerSize));
    board.lowerUIGroup = lower.add<Group>();
    // Centres 175 apart and boxes 160 wide leave 15 between the hint buttons. The pot below spans
    // -490 to -310, clear of the first button's left edge at 10.
    hintButton(lower, look::at(90, 0, {160, 220}), HintKind::Picker, "PickerHint");
    hintButton(lower, look::at(265, 0, {160, 220}), HintKind::Mega, "MegaHint");
    hintButton(lower, look::at(440, 0, {160, 220}), HintKind::Plain, "Hint");

    // The extra-word pot: words fly into it, and it opens their reward.
    Node& pot = look::box(lower, "ExtraWords", look::at(-400, 0, {180, 220}));
    look::Button& potButton =
        look::roundButton(pot, look::at(0, 30, {128, 128}), look::icon::kBook, [] { showPopup("WGExtraWordsPopup"); });
    potButton.node().name = "ExtraWordsButton";
    Label& potLabel = look::label(pot, look::at(0, -70, {180, 56}), look::Text("bkw_extra_upper"), 34, kWhite);
    Label& potQuantity = look::label(pot, look::at(0, 30, {180, 90}), look::literal(""), 64, look::theme().accent);
    // Present but invisible through its alpha, unlike Light and Full below, which are switched off
    // as nodes.
    potQuantity.color.a = 0;
    Node& light = look::box(pot, "Light", look::at(0, 30, {170, 170}));
    look::plate(light, look::at(0, 0, {170, 170}), look::theme().accent.withAlpha(0.35f), 85);
    light.setActive(false);
    Node& full = look::box(pot, "Full", look::at(0, 30, {190, 190}));
    look::plate(full, look::at(0, 0, {190, 190}), look::theme().accent.withAlpha(0.45f), 95);
    // First among the pot's children, so this wider plate lies behind the button, while Light,
    // added after the button, lies over it.
    full.setSiblingIndex(0);
    full.setActive(false);
    BKWExtraWord& extra = stage.addChild("BKWExtraWord").add<BKWExtraWord>();
    extra.endPoint = potButton.node();
    extra.lightEffect = light;
    extra.lightOpenEffect = full;
    extra.potLabelText = potLabel;
    extra.potQtyText = potQuantity;
    // The stage is the flight's parent because a word crosses from the board to the pot, which
    // hang in separate branches under it.
    extra.flyParent = stage;
    // Comes last, when all the nodes it lays out exist. The holder is passed as the board, and the
    // controller named board here as the view.
    fitPlayArea(stage, {upper, holder, loading, lower, board});
}

} // namespace

void buildBrickwiseScene(Node& scene) {
    buildSingleScreenScene(scene, {.transition = UIScreenController::TransitionStyle::Slide,
                                   .main = buildMain,
                                   .chooseLevel = buildChooseLevel,
                                   .game = buildGame,
                                   .exclusive = buildExclusive,
                                   .afterScreens =
                                       [](Node& root) {
                                           // Belongs to the scene and not to one screen, because
                                           // startPlay, the hint buttons and the popups all reach
                                           // it through Instance().
                                           root.addChild("BrickwiseController").add<BrickwiseController>();
                                           BKWBackgroundSwapper& swapper =
                                               root.addChild("BackgroundSwapper").add<BKWBackgroundSwapper>();
                                           // Both themes are prepared here, so a change of scene
                                           // only has to pick one of them.
                                           swapper.MainMenuBackground = look::themeOf("Brickwise");
                                           swapper.GameplayBackground = brickwiseNight();
                                       },
                                   .wordPuzzles = true});
}

} // namespace Brickwise
