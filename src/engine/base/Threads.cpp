#include "engine/base/Threads.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace engine {

void KeptThreads::lend(std::function<void()> task) {
    bool more = false;
    {
        const std::scoped_lock hold(lock);
        tasks.push_back(std::move(task));
        if (std::ssize(tasks) > idle && (most == 0 || threads < most)) {
            ++threads;
            more = true;
        }
    }
    if (more && !makeThread()) {
        const std::scoped_lock hold(lock);
        if (threads == 0) {
            tasks.pop_back();
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                    "no thread for the work");
        }
    }
    wanted.notify_one();
}

void KeptThreads::makeAhead(int count) {
    while (true) {
        {
            const std::scoped_lock hold(lock);
            if (threads >= count || (most != 0 && threads >= most))
                return;
            ++threads;
        }
        if (!makeThread())
            return;
    }
}

int KeptThreads::size() const {
    const std::scoped_lock hold(lock);
    return threads;
}

bool KeptThreads::makeThread() {
    try {
        std::thread([this] { serve(); }).detach();
        return true;
    } catch (const std::system_error&) {
        const std::scoped_lock hold(lock);
        --threads;
        return false;
    }
}

void KeptThreads::serve() {
    std::unique_lock hold(lock);
    while (true) {
        ++idle;
        wanted.wait(hold, [this] { return !tasks.empty(); });
        --idle;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        hold.unlock();
        // The work catches what it throws: a task lent here hands its outcome back its own way.
        try {
            task();
        } catch (...) {
        }
        task = nullptr;
        hold.lock();
    }
}

int drawingThreads() {
    constexpr unsigned kMost = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMost));
}

// Both live until the process ends, their threads with them: a job may be blocked on the network when the run ends,
// and nothing waits for it.
KeptThreads& drawingPool() {
    static KeptThreads& pool = *new KeptThreads(drawingThreads());
    return pool;
}

KeptThreads& jobPool() {
    static KeptThreads& pool = *new KeptThreads();
    return pool;
}

void makeThreadsAhead() {
    constexpr int kJobsAtAStart = 4;
    drawingPool().makeAhead(drawingThreads());
    jobPool().makeAhead(kJobsAtAStart);
}

} // namespace engine
