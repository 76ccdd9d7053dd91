/*
 * Logs listener failures and keeps the owner shared by run-long subscriptions.
 */
#include "engine/base/Signal.h"

#include "engine/base/Log.h"
#include "engine/base/Static.h"

namespace engine {

void listenerFailed(const std::exception& error) {
    logException("a listener", error);
}

Object* wholeRun() {
    static Static<std::unique_ptr<Object>> owner;
    // A reset empties it, so the next call makes another.
    if (!*owner)
        owner = std::make_unique<Object>();
    return owner->get();
}

} // namespace engine
