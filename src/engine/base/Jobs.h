#pragma once

#include "engine/base/Object.h"

#include <functional>
#include <stop_token>

namespace engine {

/// What a worker hands back: a function for the main thread, which may be empty.
using JobResult = std::function<void()>;

/// Runs work on a thread of its own, then the function that it returns on the main thread, at the start of a frame.
/// When the owner ends first, or the engine shuts down, the token asks the work to stop and its result is dropped. The
/// work may outlive both, so it must hold copies of all it uses, and must never wait for the engine's clock. An
/// exception that escapes it is logged, and onFailure runs in place of the result.
///
///     runJob(this, [this, size](std::stop_token stop) -> JobResult {
///         return [this, board = generate(size, stop)] { show(board); };
///     });
void runJob(Object* owner, std::function<JobResult(std::stop_token)> work, JobResult onFailure = {});

/// For the engine: runs the results of finished jobs, oldest first.
void deliverJobs();
/// Whether any work is running, or has a result that no frame has taken yet.
bool jobsUnderWay();
/// Blocks until the work of every job has ended. Scripted runs call it before each frame, so that they repeat exactly.
void awaitJobs();
/// For the engine: stops all jobs, and gives them half a second to end.
void abandonJobs();

} // namespace engine
