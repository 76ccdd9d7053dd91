#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Geometry.h"

namespace engine {
class Label;
class ScrollView;
} // namespace engine
namespace look {
class Button;
class ProgressBar;
} // namespace look

/// The scene of the letter-wheel games' level selection.
inline constexpr int kSelectionScene = 2;

/// How an entry of the selection shows.
enum class EntryState { Completed, Current, Locked };

/// Where the player is: world, chapter and level within it, and whether past the last level.
struct SelectionProgress {
    int world = 0, chapter = 0, level = 0;
    bool freePlay = false;
};
EntryState worldEntryState(int world, const SelectionProgress& progress);
EntryState chapterEntryState(int world, int chapter, const SelectionProgress& progress);
EntryState levelEntryState(int world, int chapter, int level, const SelectionProgress& progress);
/// How many of a chapter's levels the player has finished, for its card.
int chapterLevelsDone(int world, int chapter, int levels, const SelectionProgress& progress);
/// The vertical scroll position that brings the current entry of a list into view: 1 is the top. A list of one entry,
/// or none, stays at the top.
float gridScrollPosition(int current, int count);

class WGSelectWorldController;
class FriendAvatars;

/// One entry of a page: a world, a chapter or a level. A level's entry shows its letters scattered, a check mark once
/// it is done, and a way to play it while it is the current one.
class WGLevelSelectGridItem : public engine::Component {
public:
    enum class ChapterOrLevel { world, chapter, level };

    void build(ChapterOrLevel kind);
    /// An index of -1 hides the entry.
    void SetupGridItem(ChapterOrLevel type, int index);
    void OnClick_WorldButton();
    void OnClick_ChapterButton();
    void OnClick_LevelButton();

private:
    void SetBGColor(ChapterOrLevel type);
    void SetupLevelItem();

    engine::Ref<look::Button> card, button;
    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Node> check, lockMark, cellsRow;
    /// On a chapter's card: how far the player has come in it.
    engine::Ref<look::ProgressBar> progress;
    float lockedAlpha = 0.4f;
    int _index = -1;
};

/// The three pages of the selection: worlds, the chapters of the chosen world and the levels of the chosen chapter. It
/// opens on the levels of the player's chapter, with the current level in view; with a single world, the chapters
/// are the first page.
class WGSelectWorldController : public MonoSingleton<WGSelectWorldController> {
public:
    int SelectedWorld() const { return selectedWorld; }
    int SelectedChapter() const { return selectedChapter; }
    void setSelectedWorld(int world) { selectedWorld = world; }
    void setSelectedChapter(int chapter) { selectedChapter = chapter; }

    void build(engine::Node& stage);
    /// 0 worlds, 1 chapters, 2 levels.
    void SetPage(int page);
    void NextPage() { SetPage(page + 1); }
    /// From the first page it goes back to the lobby.
    void PreviousPage();
    void LoadChapters(int world);
    void LoadLevels(int world, int chapter);
    static SelectionProgress progress();

protected:
    void onStart() override;

private:
    void fill(engine::ScrollView& list, WGLevelSelectGridItem::ChapterOrLevel kind, int count);

    std::vector<engine::Ref<engine::Node>> pages;
    engine::Ref<engine::ScrollView> worldList, chapterList, levelList;
    engine::Ref<engine::Label> title, chapterTitle, nextUnlock;
    engine::Ref<FriendAvatars> friends;
    int selectedWorld = -1, selectedChapter = -1;
    int showingWorld = -1, showingChapter = -1;
    int page = 2;
};

void buildSelectionScene(engine::Node& scene);
