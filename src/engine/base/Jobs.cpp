#include "engine/base/Jobs.h"

#include "engine/base/Log.h"
#include "engine/base/Threads.h"

#include <future>
#include <list>
#include <memory>

namespace engine {
namespace {

struct Job {
    Ref<Object> owner;
    JobResult onFailure;
    std::future<JobResult> result;
    std::stop_source stop;
};

std::list<Job> jobs;

bool finished(const Job& job) {
    return job.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void stopOrphans() {
    for (Job& job : jobs)
        if (!job.owner)
            job.stop.request_stop();
}

void deliver(Job& job) {
    JobResult result = job.onFailure;
    guarded("a background job", [&] { result = job.result.get(); });
    if (result)
        guarded("a background job's result", result);
}

} // namespace

void runJob(Object* owner, std::function<JobResult(std::stop_token)> work, JobResult onFailure) {
    // Kept threads run the work, so that a job started at the first frame does not wait to make one.
    auto task = std::make_shared<std::packaged_task<JobResult(std::stop_token)>>(std::move(work));
    std::stop_source stop;
    auto result = task->get_future();
    jobPool().lend([task, token = stop.get_token()] { (*task)(token); });
    jobs.push_back({owner, std::move(onFailure), std::move(result), std::move(stop)});
}

void deliverJobs() {
    stopOrphans();
    std::list<Job> done;
    for (auto job = jobs.begin(); job != jobs.end();) {
        const auto current = job++;
        if (finished(*current))
            done.splice(done.end(), jobs, current);
    }
    for (Job& job : done) {
        if (job.owner)
            deliver(job);
    }
}

bool jobsUnderWay() {
    return !jobs.empty();
}

void awaitJobs() {
    stopOrphans();
    for (const Job& job : jobs)
        job.result.wait();
}

void abandonJobs() {
    for (Job& job : jobs)
        job.stop.request_stop();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    // Work that does not end by then goes on alone, on its kept thread, its result dropped.
    for (Job& job : jobs)
        job.result.wait_until(deadline);
    jobs.clear();
}

} // namespace engine
