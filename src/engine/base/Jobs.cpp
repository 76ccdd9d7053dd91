#include "engine/base/Jobs.h"

#include "engine/base/Log.h"

#include <future>
#include <list>
#include <thread>

namespace engine {
namespace {

struct Job {
    Ref<Object> owner;
    JobResult onFailure;
    std::future<JobResult> result;
    std::jthread thread;
};

std::list<Job> jobs;

bool finished(const Job& job) {
    return job.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

void stopOrphans() {
    for (Job& job : jobs)
        if (!job.owner)
            job.thread.request_stop();
}

void deliver(Job& job) {
    JobResult result = job.onFailure;
    guarded("a background job", [&] { result = job.result.get(); });
    if (result)
        guarded("a background job's result", result);
}

} // namespace

void runJob(Object* owner, std::function<JobResult(std::stop_token)> work, JobResult onFailure) {
    std::packaged_task<JobResult(std::stop_token)> task(std::move(work));
    auto result = task.get_future();
    jobs.push_back({owner, std::move(onFailure), std::move(result), std::jthread(std::move(task))});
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
        job.thread.join();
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
        job.thread.request_stop();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    for (Job& job : jobs)
        if (job.result.wait_until(deadline) != std::future_status::ready)
            job.thread.detach();
    jobs.clear();
}

} // namespace engine
