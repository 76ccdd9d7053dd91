#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <type_traits>

namespace engine {

/// Threads kept for the whole run and lent to work, so that work handed out often (a picture's bands, a file written on
/// a worker) neither makes nor ends a thread each time. Making a thread maps its stack, and ending one unmaps it, each
/// waiting on the process's memory map while the threads at work fill new pages: at a start, where fifty threads were
/// made before the first frame, the main thread waited milliseconds at a time to make one.
class KeptThreads {
public:
    /// At most `most` threads; with none, as many as the work wants at once.
    explicit KeptThreads(int most = 0) : most(most) {}
    KeptThreads(const KeptThreads&) = delete;
    KeptThreads& operator=(const KeptThreads&) = delete;

    /// Runs the task on a kept thread: an idle one, else a new one while there may be more, else the first to come
    /// free. Throws std::system_error where there is no thread and none can be made, the task left undone.
    void lend(std::function<void()> task);
    /// Makes threads ahead of the work, up to `count` kept, on the calling thread.
    void makeAhead(int count);
    /// The threads kept, idle or at work.
    int size() const;

private:
    void serve();
    /// Makes one thread, counted already; uncounts it where it cannot be made.
    bool makeThread();

    const int most;
    mutable std::mutex lock;
    std::condition_variable wanted;
    std::deque<std::function<void()>> tasks;
    int threads = 0;
    int idle = 0;
};

/// Threads that drawing may use at once: a player's machine has four to eight cores, and more gain little for a
/// window's pictures.
int drawingThreads();
/// The threads that drawing shares, as many as drawingThreads().
KeptThreads& drawingPool();
/// The threads of the background jobs, as many as are at work at once.
KeptThreads& jobPool();
/// The result of work lent to a job thread. Like the result of std::async, letting it go, or putting another in its
/// place, waits for the work to end, so that the work may use what its owner holds.
template <class T>
class Awaited : public std::future<T> {
public:
    Awaited() = default;
    explicit Awaited(std::future<T>&& from) noexcept : std::future<T>(std::move(from)) {}
    Awaited(Awaited&&) noexcept = default;
    Awaited& operator=(Awaited&& other) noexcept {
        settle();
        std::future<T>::operator=(std::move(other));
        return *this;
    }
    ~Awaited() { settle(); }

private:
    void settle() {
        if (this->valid())
            this->wait();
    }
};

/// Runs the work on a job thread: std::async's launch, without making a thread for it. Throws std::system_error where
/// no thread can be had.
template <class Work>
Awaited<std::invoke_result_t<Work&>> onJobThread(Work work) {
    using Result = std::invoke_result_t<Work&>;
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    jobPool().lend([task] { (*task)(); });
    return Awaited<Result>(std::move(result));
}

/// Makes the drawing threads and a few job threads ahead, for a start: call it on a thread other than the main one.
void makeThreadsAhead();

} // namespace engine
