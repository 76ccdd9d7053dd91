/*
 * Limits how often a clean-up run counts as done, and works out how far a scene's setup has come.
 * The second part keeps one shared list of parts, which grows with AddInitComponent until
 * ClearInitComponents empties it, and asks them all again at each GetProgress.
 */
#include "core/resources/ResourceCleaner.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

#include <fmt/format.h>

namespace {

struct InitComponent {
    engine::Ref<engine::Object> owner;
    std::function<bool()> isComplete;
};

engine::Static<std::vector<InitComponent>> initComponents;

double utcSeconds() {
    return static_cast<double>(engine::clock::unixMilliseconds()) / 1000;
}

} // namespace

bool ResourceCleaner::Release() {
    // At first the last run counts as a minute ago.
    const double last = lastExecuted.value_or(utcSeconds() - 60);
    // A first call sees 60 seconds and runs. One 1.5 seconds later is refused and leaves
    // lastExecuted alone, so refused calls don't lengthen the wait.
    if (utcSeconds() - last < secondsToSkip)
        return false;
    // The engine keeps only what the tree shows, so a run has nothing to wait for.
    lastExecuted = utcSeconds();
    return true;
}

void StaticSceneLoadProgress::AddInitComponent(engine::Object* component, std::function<bool()> isComplete) {
    initComponents->push_back({component, std::move(isComplete)});
}

void StaticSceneLoadProgress::ClearInitComponents() {
    initComponents->clear();
}

float StaticSceneLoadProgress::GetProgress() {
    if (initComponents->empty())
        return 0;
    const auto complete = std::ranges::count_if(*initComponents, [](const InitComponent& part) {
        // The owner is tested first, so the function of a destroyed owner, which may refer to it,
        // is not called.
        return !part.owner || !part.isComplete || part.isComplete();
    });
    // Three of four parts give 0.75; without the casts the integer division would give 0.
    const float fraction = static_cast<float>(complete) / static_cast<float>(initComponents->size());
    if (*debug)
        engine::logWarning(
            fmt::format("LoaderWindow: STATIC LOAD PROGRESS = {}/{} = {}", complete, initComponents->size(), fraction));
    return fraction;
}
