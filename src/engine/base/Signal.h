#pragma once

#include "engine/base/Object.h"

#include <exception>
#include <functional>
#include <vector>

namespace engine {

/// Logs what a listener threw.
void listenerFailed(const std::exception& error);

/// An event with listeners, called in the order they connected. A listener ends with its owner. Listeners may connect
/// and disconnect during delivery: a new one waits for the next emit. One that throws is logged and the rest still run.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    void connect(Object* owner, Listener listener) {
        prune();
        slots.push_back(std::make_shared<Slot>(Slot{owner, std::move(listener)}));
    }

    /// Removes every listener of that owner.
    void disconnect(const Object* owner) {
        for (const auto& slot : slots)
            if (slot->owner.get() == owner)
                slot->owner = nullptr;
        prune();
    }

    void disconnectAll() {
        for (const auto& slot : slots)
            slot->owner = nullptr;
        slots.clear();
    }

    void emit(Args... args) const {
        const auto current = slots;
        for (const auto& slot : current)
            if (slot->owner)
                try {
                    slot->listener(args...);
                } catch (const std::exception& error) {
                    listenerFailed(error);
                }
    }

    bool empty() const {
        for (const auto& slot : slots)
            if (slot->owner)
                return false;
        return true;
    }

private:
    struct Slot {
        Ref<Object> owner;
        Listener listener;
    };

    void prune() {
        std::erase_if(slots, [](const auto& slot) { return !slot->owner; });
    }

    std::vector<std::shared_ptr<Slot>> slots;
};

/// An owner that lasts until the engine shuts down, for listeners and calls that belong to the whole run.
Object* wholeRun();

} // namespace engine
