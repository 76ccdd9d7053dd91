#pragma once

#include <functional>
#include <utility>

namespace engine {

/// Runs a function whenever an engine shuts down. Give it static lifetime, beside the state that it puts back.
class ResetHook {
public:
    explicit ResetHook(std::function<void()> reset);
};

/// Puts all process-wide state back to how the process began. The engine calls it when it shuts down.
void resetStatics();

/// A process-wide value that returns to its first value with the engine, so that one process can start the
/// application many times. Main thread only.
///
///     static inline engine::Static<int> shown{0};
///     shown = shown + 1;
template <class T>
class Static {
public:
    Static() : hook([this] { value = T{}; }) {}
    explicit Static(T first) : value(first), hook([this, first] { value = first; }) {}
    Static(const Static&) = delete;

    Static& operator=(T next) {
        value = std::move(next);
        return *this;
    }
    operator T&() { return value; }
    T& operator*() { return value; }
    T* operator->() { return &value; }

private:
    T value{};
    ResetHook hook;
};

} // namespace engine
