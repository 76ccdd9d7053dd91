#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

struct Task;

/// What a routine can co_await, besides another Routine (run inline), a RoutineHandle and a Tween.
struct Wait {
    enum class Kind { Frames, EndOfFrame, FixedStep, Seconds, UnscaledSeconds, Condition };

    Kind kind = Kind::Frames;
    double amount = 1;
};

inline Wait frames(int count) {
    return {Wait::Kind::Frames, static_cast<double>(count)};
}
inline Wait nextFrame() {
    return frames(1);
}
/// After this frame's layout; from there, the end of the next frame.
inline Wait endOfFrame() {
    return {Wait::Kind::EndOfFrame, 0};
}
inline Wait fixedStep() {
    return {Wait::Kind::FixedStep, 0};
}
/// At least one frame.
inline Wait seconds(double count) {
    return {Wait::Kind::Seconds, count};
}
inline Wait unscaledSeconds(double count) {
    return {Wait::Kind::UnscaledSeconds, count};
}

/// A routine that was started. Empty, or kept after the routine has ended, it does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Task> task) : task(std::move(task)) {}

    bool running() const;
    /// A routine that stops itself still runs up to its next wait.
    void stop();

private:
    std::weak_ptr<Task> task;
};

/// Work spread over frames, as a coroutine. Nothing runs until it is given to Component::start or awaited. Take
/// parameters by value, and never make a capturing lambda a coroutine. GCC 12 also mishandles lambdas and braced
/// aggregates written inside a co_await expression: name them on the line before.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Pause {
        Task* task;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> routine) const;
        void await_resume() const {}
    };
    struct Call {
        Handle callee;
        bool await_ready() const { return false; }
        std::coroutine_handle<> await_suspend(Handle caller) const;
        void await_resume() const;
    };
    struct Return {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle callee) const noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Task* task = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        Pause await_transform(Wait wait);
        Call await_transform(const Routine& callee) { return {callee.handle}; }
        /// Anything that can say whether it is still running: a tween, or another routine's handle.
        template <class Work>
        requires requires(const Work& work) { work.running(); }
        Pause await_transform(const Work& work) {
            return waitWhile([work] { return work.running(); });
        }
        Pause waitWhile(std::function<bool()> condition);
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&&) = delete;
    ~Routine();

private:
    friend struct Task;
    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

} // namespace engine
