/*
 * Builds the level-selection scene and works out how far the player has come in it. The functions
 * at the top turn a SelectionProgress into entry states and counts without touching the scene, and
 * WGSelectWorldController::progress() takes that snapshot from the saved preferences. The
 * controller shows one of three pages at a time and fills their scroll lists with
 * WGLevelSelectGridItem cards. A click on a world or chapter card stores the choice in the
 * controller, loads the next list and then turns the page; the order matters because the loaders
 * read the stored choice. The play button of the current level leaves for the game scene.
 */
#include "games/letterwheel/selection/LevelSelection.h"

#include "core/player/Prefs.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/ScreenFaderPort.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "engine/base/Random.h"
#include "engine/scene/Camera.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "games/letterwheel/board/Cell.h"
#include "games/letterwheel/kit/KitWidgets.h"
#include "games/letterwheel/levels/QRDataParser.h"
#include "games/letterwheel/levels/Utils.h"
#include "games/letterwheel/scenes/Scenes.h"
#include "games/letterwheel/selection/FriendAvatars.h"
#include "shell/ShellBehavior.h"
#include "ui/Install.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"

using namespace engine;
using Kind = WGLevelSelectGridItem::ChapterOrLevel;

namespace {

// World entries use the chapter card's size too; fill() chooses between the two by kind.
constexpr Vec2 kLevelCard{300, 250}, kChapterCard{300, 170};
// kCellSide is the largest a letter tile gets. kRowWidth is what SetupLevelItem divides among the
// tiles, kept below the 300 of the card so that the row has a margin.
constexpr float kCellSide = 56, kRowWidth = 270;
// Each level card is built with this many tile boxes and reuses them; letters beyond the seventh
// have no box and do not show.
constexpr int kMostLetters = 7;
/// The content has one world; its chapters are the first choice.
constexpr int kWorlds = 1;

// Indexes count from 0 in playing order. With current 4, index 3 is Completed, 4 is Current and 5
// is Locked.
EntryState compare(int index, int current) {
    return index < current ? EntryState::Completed : index == current ? EntryState::Current : EntryState::Locked;
}

} // namespace

EntryState worldEntryState(int world, const SelectionProgress& progress) {
    return compare(world, progress.world);
}

// The chapter number counts only inside the player's own world; in an earlier world each chapter
// is Completed and in a later one Locked, whatever its index. With the player in world 0, chapter
// 2, chapter 1 of world 0 is Completed and chapter 0 of world 1 is Locked.
EntryState chapterEntryState(int world, int chapter, const SelectionProgress& progress) {
    if (world != progress.world)
        return world < progress.world ? EntryState::Completed : EntryState::Locked;
    return compare(chapter, progress.chapter);
}

// Compares from the outside in: world, then chapter, then level, and the first difference decides.
// Free play comes before them all, because the stored position would otherwise still mark one
// level Current and lock those behind it.
EntryState levelEntryState(int world, int chapter, int level, const SelectionProgress& progress) {
    if (progress.freePlay)
        return EntryState::Completed;
    if (world != progress.world)
        return world < progress.world ? EntryState::Completed : EntryState::Locked;
    if (chapter != progress.chapter)
        return chapter < progress.chapter ? EntryState::Completed : EntryState::Locked;
    return compare(level, progress.level);
}

int chapterLevelsDone(int world, int chapter, int levels, const SelectionProgress& progress) {
    if (progress.freePlay)
        return levels;
    switch (chapterEntryState(world, chapter, progress)) {
    case EntryState::Completed: return levels;
    // The current level's index equals the number of levels finished before it: at level 3 of 8
    // the card counts 3. The clamp keeps a stored level beyond the chapter's length from showing
    // more than its total.
    case EntryState::Current: return std::clamp(progress.level, 0, levels);
    case EntryState::Locked: break;
    }
    return 0;
}

// Spreads the entries evenly from 1 at the top to 0 at the bottom: entry 5 of 11 gives 1 - 5/10 =
// 0.5. The clamp holds an index outside the list at the nearer end.
float gridScrollPosition(int current, int count) {
    // Also keeps the division below from dividing by zero when there is a single entry.
    if (count <= 1)
        return 1;
    return std::clamp(1 - static_cast<float>(current) / static_cast<float>(count - 1), 0.0f, 1.0f);
}

// Reads the preferences afresh on each call, so cards filled later see the progress of that
// moment. Without a data source, free play counts as off.
SelectionProgress WGSelectWorldController::progress() {
    const QRDataParser* source = QRDataParser::Instance();
    return {.world = Prefs::unlockedWorld(),
            .chapter = Prefs::unlockedSubWorld(),
            .level = Prefs::unlockedLevel(),
            .freePlay = source && source->FreePlayMode()};
}

// Creates the parts for one kind of card only: tiles, check mark and play button for a level, a
// progress bar for worlds and chapters. The others stay null, so SetupGridItem must be given the
// same kind as build().
void WGLevelSelectGridItem::build(Kind kind) {
    card = look::cardButton(node(), look::sized(node().size().x, node().size().y));
    Node& face = *card->slab->face;
    titleLabel =
        look::label(face, look::top(0, -42, {node().size().x - 30, 56}), look::literal({}), 40, look::theme().ink);
    if (kind == Kind::level) {
        cellsRow = look::row(face, "Letters", look::at(0, 0, {280, kCellSide}), 4);
        for (int i = 0; i < kMostLetters; ++i) {
            Node& box = look::box(*cellsRow, "Cell", look::sized(kCellSide, kCellSide));
            Cell& cell = box.add<Cell>();
            cell.build();
            cell.SetScale(Vec2(kCellSide / Cell::kDesignSide));
        }
        // The check mark and the play button share one place at the foot of the card; SetBGColor
        // shows at most one of them.
        check = look::glyph(face, look::bottom(0, 42, {70, 70}), look::icon::kCheck, look::kGo).node();
        button =
            look::mainButton(face, look::bottom(0, 42, {200, 80}), "play_upper", [this] { OnClick_LevelButton(); });
        button->node().name = "PlayLevel";
    }
    if (kind != Kind::level) {
        // Left of the lock, which a locked chapter shows beside it.
        progress = look::progressBar(face, look::bottom(-25, 44, {node().size().x - 110, 42}), look::Ground::Panel);
        progress->label->fontSize = 30;
    }
    lockMark = look::glyph(face, look::bottom(node().size().x / 2 - 40, 36, {50, 50}), look::icon::kLock,
                           look::theme().mutedInk())
                   .node();
    // A click on a level's card itself does nothing; only its play button starts the level.
    card->clicked.connect(this, [this, kind] {
        if (kind == Kind::world)
            OnClick_WorldButton();
        else if (kind == Kind::chapter)
            OnClick_ChapterButton();
    });
}

void WGLevelSelectGridItem::SetupGridItem(Kind type, int index) {
    if (index == -1) {
        node().setActive(false);
        return;
    }
    node().setActive(true);
    // Must be set before SetBGColor and SetupLevelItem, which both look the entry up by _index.
    _index = index;
    SetBGColor(type);
    if (type == Kind::world)
        titleLabel->text = format("{0} {1}", Localization::Localize("world", "World"), index);
    else if (type == Kind::chapter) {
        titleLabel->text =
            format("{0} {1}", Localization::Localize("chapter", "Chapter"), ShellBehavior::ShownChapter(index));
        const int world = WGSelectWorldController::Instance()->SelectedWorld();
        const int levels = Tindrel::Utils::GetNumLevels(world, index);
        const int done = chapterLevelsDone(world, index, levels, WGSelectWorldController::progress());
        // A chapter without levels shows an empty bar instead of dividing by zero; with 3 of 8
        // levels done the bar stands at 0.375.
        progress->setValue(levels > 0 ? static_cast<float>(done) / static_cast<float>(levels) : 0);
        progress->label->text = format("{0}/{1}", done, levels);
    } else
        SetupLevelItem();
}

// Derives the entry's state from the saved progress and the controller's selection, then sets
// everything that depends on it: colours, dimming, lock, play button and check mark. The selected
// world and chapter must be stored before the cards are filled.
void WGLevelSelectGridItem::SetBGColor(Kind type) {
    const WGSelectWorldController& selection = *WGSelectWorldController::Instance();
    const SelectionProgress where = WGSelectWorldController::progress();
    const EntryState state = type == Kind::world     ? worldEntryState(_index, where)
                             : type == Kind::chapter ? chapterEntryState(selection.SelectedWorld(), _index, where)
                                                     : levelEntryState(selection.SelectedWorld(),
                                                                       selection.SelectedChapter(), _index, where);
    const Color face = state == EntryState::Completed ? look::lighter(look::kGo, 0.55f)
                       : state == EntryState::Current ? look::theme().accent
                                                      : look::theme().tile;
    card->slab->setColors(face, look::darker(face, 0.3f));
    card->slab->setDimmed(state == EntryState::Locked ? lockedAlpha : 1);
    // The current card is in the accent colour, so its bar fills in a light shade of the colour of going on, under
    // which its count still reads.
    if (progress)
        progress->fill->color = state == EntryState::Current ? look::lighter(look::kGo, 0.35f) : look::theme().accent;
    lockMark->setActive(state == EntryState::Locked);
    // World and chapter cards have neither play button nor check mark, so they must stop here.
    if (type != Kind::level)
        return;
    button->node().setActive(state == EntryState::Current);
    check->setActive(state == EntryState::Completed);
}

// Fills the tiles with the level's letters in a random order, drawn anew each time the card is set
// up. The level is looked up in the selected chapter, so that choice must be stored first.
void WGLevelSelectGridItem::SetupLevelItem() {
    const GameLevel level =
        QRDataParser::Instance()->GetGameLevelByIndex(WGSelectWorldController::Instance()->SelectedChapter(), _index);
    titleLabel->text = format(Localization::Localize("level_#", "Level {0}"), level.levelName);
    // A word holding separators is split at them, so "A|B|C" gives three tiles, and one piece may
    // be longer than one character. With no separator there is a single piece, and the level's own
    // tile list is used instead.
    std::vector<std::string> letters = split(trim(level.word), '|');
    if (letters.size() <= 1)
        letters = level.tiles();
    engine::random().shuffle(letters);
    const std::vector<Node*> boxes = cellsRow->children();
    // Longer words get smaller tiles, so that the row stays on its card.
    const int shown = std::min(static_cast<int>(letters.size()), static_cast<int>(boxes.size()));
    // The gaps of 4 between tiles come off first and the rest is shared out. Four letters would
    // allow (270 - 12) / 4 = 64.5 and stay at 56; seven get (270 - 24) / 7, about 35. The max
    // avoids a division by zero when there are no letters.
    const float side = std::min(kCellSide, (kRowWidth - 4.0f * static_cast<float>(shown - 1)) / std::max(1, shown));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Cell& cell = *boxes[i]->get<Cell>();
        boxes[i]->setSize(Vec2(side));
        cell.SetScale(Vec2(side / Cell::kDesignSide));
        const std::string letter = i < letters.size() ? letters[i] : std::string();
        // Boxes past the last letter are hidden, not removed, as are those of empty pieces.
        boxes[i]->setActive(!letter.empty());
        if (letter.empty())
            continue;
        cell.letter = letter;
        cell.SetAndShowText();
        boxes[i]->rotation = engine::random().range(-5.0f, 5.0f);
    }
}

// The choice is stored before LoadChapters, which counts the chapters of the selected world, and
// the page turns once its list is ready.
void WGLevelSelectGridItem::OnClick_WorldButton() {
    WGSelectWorldController& selection = *WGSelectWorldController::Instance();
    selection.setSelectedWorld(_index);
    selection.LoadChapters(_index);
    selection.NextPage();
}

void WGLevelSelectGridItem::OnClick_ChapterButton() {
    WGSelectWorldController& selection = *WGSelectWorldController::Instance();
    selection.setSelectedChapter(_index);
    selection.LoadLevels(selection.SelectedWorld(), _index);
    selection.NextPage();
}

void WGLevelSelectGridItem::OnClick_LevelButton() {
    // The position follows from the player's level, so only the current level can be started from here.
    Port<PlayModePort>::get().setPlayingChallenge(false);
    CUtils::LoadScene(kGameScene, true);
    playClick();
}

// Creates the pages and their empty lists; onStart fills them. The pages are added in the order
// SetPage numbers them, so a new page must keep step with its indexes and with its table of
// titles.
void WGSelectWorldController::build(Node& stage) {
    const look::TopBar bar = look::topBar(
        stage, look::icon::kBack, [this] { PreviousPage(); }, look::literal({}));
    bar.button->node().name = "Back";
    title = bar.title;
    const look::At area{anchor::kTop, {0, -look::kTopBarHeight - 760}, {1000, 1320}};
    for (const char* name : {"Worlds", "Chapters", "Levels"})
        pages.emplace_back(look::box(stage, name, area));
    worldList = look::scrollGrid(*pages[0], look::sized(1000, 1320), kChapterCard);
    Node& chapterPage = *pages[1];
    chapterList = look::scrollGrid(chapterPage, look::sized(1000, 1320), kChapterCard);
    Node& levelPage = *pages[2];
    chapterTitle = look::skyLabel(levelPage, look::top(0, 40, {900, 80}), look::literal({}), 64);
    levelList = look::scrollGrid(levelPage, look::at(0, -30, {1000, 1200}), kLevelCard);
    friends = &levelPage.add<FriendAvatars>();
    look::Button& page = look::linkButton(stage, look::bottom(0, 60, {420, 80}), "our_page");
    page.node().name = "OurPage";
    page.node().add<ButtonFacebookPage>();
    // Sits on the stage and not on the levels page, so SetPage has to show and hide it itself.
    nextUnlock = look::skyLabel(stage, look::bottom(0, 150, {900, 70}), look::literal({}), 44);
}

// Stores the player's position as the selection before loading, since the loaders and the cards go
// by the selection. The showing fields start at -1, which lets the first load through.
void WGSelectWorldController::onStart() {
    selectedWorld = Prefs::currentWorld();
    selectedChapter = Prefs::currentChapter();
    fill(*worldList, Kind::world, kWorlds);
    LoadChapters(Prefs::currentWorld());
    LoadLevels(Prefs::currentWorld(), Prefs::currentChapter());
    SetPage(2);
}

void WGSelectWorldController::SetPage(int to) {
    // The clamp makes NextPage on the last page stay there, and keeps the index valid for kTitles
    // below.
    page = std::clamp(to, 0, static_cast<int>(pages.size()) - 1);
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i]->setActive(static_cast<int>(i) == page);
    nextUnlock->node().setActive(page == 2);
    static constexpr const char* kTitles[] = {"worlds_upper", "chapters_upper", "levels_upper"};
    look::setText(*title, kTitles[page]);
}

void WGSelectWorldController::PreviousPage() {
    // A page of one world is no choice: the chapters lead back to the lobby.
    if (page == 0 || (page == 1 && kWorlds <= 1)) {
        // When the fader does not take the request, the lobby is loaded directly, so the back
        // button still works.
        if (!Port<ScreenFaderPort>::get().gotoScene(kLobbyScene))
            loadScene(kLobbyScene);
        return;
    }
    SetPage(page - 1);
}

// Discards the old cards and builds new ones, so a list never mixes kinds or keeps cards of
// another chapter. Entry i of the content is index i, which LoadLevels relies on when it pairs
// buttons with level numbers.
void WGSelectWorldController::fill(ScrollView& list, Kind kind, int count) {
    Node& content = *list.content;
    content.destroyChildren();
    const Vec2 size = kind == Kind::level ? kLevelCard : kChapterCard;
    for (int i = 0; i < count; ++i) {
        Node& entry = look::box(content, "Entry", look::sized(size.x, size.y));
        entry.setSize(size);
        WGLevelSelectGridItem& item = entry.add<WGLevelSelectGridItem>();
        item.build(kind);
        item.SetupGridItem(kind, i);
    }
}

// Does nothing when the selected world is already on show, which keeps the list's scroll position.
// The caller must store the selected world first: both this test and the chapter count read it.
void WGSelectWorldController::LoadChapters(int world) {
    if (showingWorld == selectedWorld)
        return;
    showingWorld = world;
    const int count = Tindrel::Utils::GetNumChapters(selectedWorld, false);
    fill(*chapterList, Kind::chapter, count);
    const bool here = world == Prefs::currentWorld();
    // Only the world the player is in scrolls to the current chapter; another one opens at its
    // top.
    chapterList->setNormalizedPosition({0, here ? gridScrollPosition(Prefs::currentChapter(), count) : 1});
}

void WGSelectWorldController::LoadLevels(int world, int chapter) {
    // Choosing the chapter on show again only shows it: the tiles keep their places.
    if (showingWorld == selectedWorld && showingChapter == selectedChapter && levelList->content->childCount() > 0)
        return;
    showingWorld = world;
    showingChapter = chapter;
    chapterTitle->text = format("•{0} {1}•", Localization::Localize("chapter_upper", "CHAPTER"),
                                ShellBehavior::ShownChapter(selectedChapter));
    QRDataParser& source = *QRDataParser::Instance();
    // Names the first level of the following chapter. The test against the final chapter keeps the
    // lookup from going past the last one, where the finished text shows instead.
    nextUnlock->text = chapter < source.FinalChapterIndex()
                           ? format(Localization::Localize("unlock_at_level_#", "UNLOCK AT LEVEL {0}"),
                                    source.GetGameLevelByIndex(chapter + 1, 0).levelName)
                           : Localization::Localize("levels_finished_upper", "LEVELS FINISHED!");
    const int count = Tindrel::Utils::GetNumLevels(world, chapter);
    fill(*levelList, Kind::level, count);
    std::vector<int> levelOf;
    // Runs parallel to the list's children: levelOf[i] belongs to button i. A level name that is
    // not a number counts as 0.
    for (int i = 0; i < count; ++i)
        levelOf.push_back(parseInt(source.GetGameLevelByIndex(chapter, i).levelName).value_or(0));
    friends->Show(levelList->content->children(), levelOf);
    const bool here = world == Prefs::currentWorld() && chapter == Prefs::currentChapter();
    levelList->setNormalizedPosition({0, here ? gridScrollPosition(Prefs::currentLevel(), count) : 1});
}

// The controller's build only lays out the pages; its lists are filled when the component starts.
void buildSelectionScene(Node& scene) {
    addRunRoot(scene);
    scene.addChild("Camera").add<Camera>();
    look::backdrop(scene);
    Node& stage = look::stage(addCanvas(scene, "SelectWorld"));
    stage.add<WGSelectWorldController>().build(stage);
}
