#pragma once

#include "core/base/MonoSingleton.h"
#include "games/wordbuild/play/BKWGameMode.h"

#include <memory>

namespace Brickwise {

enum class BKWGameType { ChapterMode = 0, DailyChallenge = 1 };

/// The game's controller: it knows which kind of play is current and hands every request to that mode. The scene
/// holds one.
class BrickwiseController : public MonoSingleton<BrickwiseController> {
public:
    BKWGameType currentType = BKWGameType::ChapterMode;

    /// Makes the type current (an unknown one leaves it) and starts its latest level.
    void Init(BKWGameType type);
    BKWGameMode& CurrentGameMode();
    BKWChapterMode& ChapterMode();
    void StartLatestLevel() { CurrentGameMode().StartLevel(); }
    void Reset() { CurrentGameMode().Reset(); }
    /// Deals the same level anew; the saved level and its counters stay.
    void Hack_RestartLevel();
    void Hack_CompleteLevel() { CurrentGameMode().OnVictory(); }

private:
    std::unique_ptr<BKWChapterMode> chapterMode;
    std::unique_ptr<BKWGameMode> dailyChallenge;
};

} // namespace Brickwise
