/*
 * Runs generateBoard as a background job and hands over the board no sooner than the time budget
 * allows. The job returns a closure that starts deliverAt on the owner, which waits out what is
 * left and calls the completion.
 */
#include "games/wordsearch/board/BoardCreator.h"

#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"

namespace WordSearch {
namespace {

engine::Routine deliverAt(double readySeconds, std::optional<Board> board, BoardCreator::Completion done) {
    // A board that is already late is delivered without a wait.
    if (const double left = readySeconds - engine::clock::realSeconds(); left > 0)
        co_await engine::unscaledSeconds(left);
    done(std::move(board));
}

} // namespace

void BoardCreator::CreateBoard(engine::Component& owner, BoardConfig config, Completion onBoardCompleted,
                               bool forceStar, Cancel cancelled) {
    config.useStarredWords = useStarredWords;
    config.forceStar = forceStar;
    const double started = engine::clock::realSeconds();
    const double readySeconds = started + static_cast<double>(config.algoTimeoutInMilliseconds) / 1000;
    // Drawn before the job starts, so the worker has a generator of its own and does not touch the
    // shared one.
    const std::uint64_t seed = engine::random().next();
    engine::Component* receiver = &owner;
    engine::runJob(
        &owner,
        [config = std::move(config), seed, readySeconds, receiver, onBoardCompleted,
         cancelled](std::stop_token stop) mutable -> engine::JobResult {
            engine::Random random(seed);
            std::optional<Board> board = generateBoard(config, random, [&] {
                // Asked between candidates, so a run cancelled early still builds one.
                return !stop.stop_requested() && !(cancelled && cancelled->load()) &&
                       engine::clock::realSeconds() < readySeconds;
            });
            return [receiver, readySeconds, board = std::move(board), onBoardCompleted]() mutable {
                receiver->start(deliverAt(readySeconds, std::move(board), onBoardCompleted));
            };
        },
        [onBoardCompleted] { onBoardCompleted(std::nullopt); });
}

} // namespace WordSearch
