#pragma once

#include "ui/screens/UIScreenController.h"

namespace engine {
class Label;
}
namespace look {
class Button;
}

namespace WordSearch {

/// The list of one chapter's levels, between the last few of the previous chapter (done) and the first few of the next
/// (locked); or, with showAllLevels, one long list of every level, each item its index. A game gives the level source
/// through the virtual operations; a tap on an open level calls OnLevelListItemClicked with its number.
class UIScreenChooseLevel : public UIScreen {
public:
    int chapterPreviewSize = 5;
    /// One long list of numberOfLevels() items in place of the chapter's page; set before the screen is initialised.
    bool showAllLevels = false;
    virtual int numberOfLevels() const { return 0; }
    /// The items of the long list that pop in as it shows, around the current one: first and last, inclusive.
    static std::pair<int, int> animatedItems(int current, int count);
    /// Set by the scene: where the items go, and the title.
    engine::Ref<engine::Node> levelListContainer;
    engine::Ref<engine::Label> currentChapterText;

    virtual int currentLevel() const = 0;
    virtual int currentChapter() const = 0;
    virtual int maxLevelsPerChapter() const { return 20; }
    virtual int GetFirstLevelInChapter(int chapter) const = 0;
    virtual int GetLastLevelInChapter(int chapter) const = 0;
    /// The item's caption.
    virtual std::string GetLevelInfo(int level) const = 0;
    /// 0 when it is not known.
    virtual int GetLevelSize(int level) const = 0;
    virtual void OnLevelListItemClicked(int level) = 0;
    virtual void PlayChaptersShowSound() {}
    virtual std::string ChapterTitle(int chapter) const;

    void ShowChapter(int chapter);
    int shownChapter() const { return chapterOnScreen; }

    void Initialize() override;
    void OnShowing(const std::string& data) override;

private:
    struct Item {
        engine::Ref<look::Button> button;
        engine::Ref<engine::Label> number, caption;
        engine::Ref<engine::Node> lock;
        int level = 0;
        bool completed = false;
    };
    void fill(Item& item, int level, bool locked, bool completed, bool highlighted);

    void showAll();

    std::vector<Item> items, nextItems, previousItems;
    int chapterOnScreen = 1;
};

} // namespace WordSearch
