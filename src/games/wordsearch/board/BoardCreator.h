#pragma once

#include "games/wordsearch/board/Board.h"

#include <atomic>
#include <memory>

namespace engine {
class Component;
}

namespace WordSearch {

/// Builds boards on worker threads. A run spends the config's time budget on candidates and keeps the best; once no
/// candidate can do better it stops working and the board waits out the rest, so the wait is the same on every
/// machine and no core is kept busy.
class BoardCreator {
public:
    /// Nothing for a failed run.
    using Completion = std::function<void(std::optional<Board>)>;

    /// Set by the caller when it no longer wants the board: the run then stops building candidates.
    using Cancel = std::shared_ptr<const std::atomic<bool>>;

    /// Returns at once. The completion comes on the main thread, and only while the owner lives; a run whose owner
    /// ends is asked to stop and its board is dropped. A run that fails, or throws, completes with nothing.
    static void CreateBoard(engine::Component& owner, BoardConfig config, Completion onBoardCompleted, bool forceStar,
                            Cancel cancelled = {});

    /// Starred words on the boards made; off, and nothing turns it on.
    static inline bool useStarredWords = false;
};

} // namespace WordSearch
