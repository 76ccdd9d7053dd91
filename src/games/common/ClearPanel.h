#pragma once

#include "engine/base/Signal.h"
#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

namespace engine {
class Label;
}
namespace look {
class Button;
class ProgressBar;
} // namespace look

/// The chapter's progress as players read it: a whole percentage, rounded, at most 100 ("CHAPTER 3 - 88%" for 7 of 8).
std::string chapterPercentText(int levelInChapter, int levelsInChapter);

namespace look {
struct At;
}
/// The three gold stars of a clear panel or popup, the middle one larger, in a node named "Stars" of 640 by 250.
engine::Node& clearStars(engine::Node& parent, const look::At& where);

/// What the clear panel shows for one solved level.
struct ClearPanelInfo {
    enum class Kind { LevelClear, ChapterClear, TimesUp };
    Kind kind = Kind::LevelClear;
    int chapter = 1;
    /// The level's place in its chapter, from 1, and the chapter's number of levels.
    int levelInChapter = 1;
    int levelsInChapter = 1;
    /// Shown on a chapter clear.
    engine::Decimal reward;
    /// Of three, popping in one after another; none for a level that was not solved.
    int stars = 3;
};

/// The level-clear and chapter-clear panel of a single-screen game, over its play screen: a title, three stars, the
/// chapter's progress or its reward, and the button that goes on, which shows a second later. Rays turn behind it and
/// confetti falls while it shows.
class ClearPanel : public engine::Component {
public:
    /// Builds the panel, hidden, into a node that covers the play screen.
    static ClearPanel& build(engine::Node& parent);

    engine::Ref<engine::Label> title, progressText, rewardText;
    engine::Ref<look::ProgressBar> progress;
    engine::Ref<engine::Node> panel, stars, progressGroup, rewardGroup;
    engine::Ref<look::Button> continueButton;
    /// The button that goes on was pressed.
    engine::Signal<> OnContinue;

    void Show(const ClearPanelInfo& info);
    void Hide();
    bool IsShowing() const;
};
