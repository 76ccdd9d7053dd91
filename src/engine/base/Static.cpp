#include "engine/base/Static.h"

#include <vector>

namespace engine {
namespace {

std::vector<std::function<void()>>& hooks() {
    static std::vector<std::function<void()>> all;
    return all;
}

} // namespace

ResetHook::ResetHook(std::function<void()> reset) {
    hooks().push_back(std::move(reset));
}

void resetStatics() {
    // By index and by copy: a reset may reach a function-local Static for the first time, which adds a hook.
    for (std::size_t i = 0; i < hooks().size(); ++i) {
        const auto reset = hooks()[i];
        reset();
    }
}

} // namespace engine
