/*
 * Picks the mode for the current type, creates it on first use and keeps it, so a mode's state
 * outlasts a change of type.
 */
#include "games/wordbuild/play/BrickwiseController.h"

#include "games/wordbuild/views/BKWGameUIController.h"

namespace Brickwise {

void BrickwiseController::Init(BKWGameType type) {
    if (type == BKWGameType::ChapterMode || type == BKWGameType::DailyChallenge)
        currentType = type;
    StartLatestLevel();
}

BKWChapterMode& BrickwiseController::ChapterMode() {
    if (!chapterMode)
        chapterMode = std::make_unique<BKWChapterMode>();
    return *chapterMode;
}

BKWGameMode& BrickwiseController::CurrentGameMode() {
    if (currentType == BKWGameType::DailyChallenge) {
        if (!dailyChallenge)
            dailyChallenge = std::make_unique<BKWDailyChallenge>();
        return *dailyChallenge;
    }
    return ChapterMode();
}

void BrickwiseController::Hack_RestartLevel() {
    BKWGameMode& mode = CurrentGameMode();
    // The saved board is deleted before the new start, which would otherwise resume it. The view
    // is emptied before Reset, and may be absent.
    mode.DeleteSaveGame();
    if (BKWGameUIController* view = BKWGameUIController::Instance())
        view->CleanLevel();
    mode.Reset();
    StartLatestLevel();
}

} // namespace Brickwise
