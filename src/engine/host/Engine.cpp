/*
 * Carries one run of an application from start to close. Construction sets up the clock, random
 * numbers, screen size and preferences; `step` then advances the clock before the stage runs its
 * frame, and closes the engine once the stage has an exit status. `draw` builds into a spare list
 * and swaps it with the shown one only when they differ. Much of the state is process-wide, so the
 * destructor resets it after closing.
 */
#include "engine/host/Engine.h"

#include "engine/base/Clock.h"
#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Static.h"
#include "engine/base/Threads.h"
#include "engine/draw/Libraries.h"
#include "engine/draw/Painter.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "engine/values/Hash.h"

#include <atomic>
#include <random>

namespace engine {
namespace {

std::atomic<std::int64_t> listsBuilt = 0;
const ResetHook forgetLists([] { listsBuilt = 0; });

// Leaves out the node itself: a root with two children, one of which has a child, gives 3.
int countBelow(const Node& node) {
    int count = 0;
    for (const auto& child : node.ownedChildren())
        count += 1 + countBelow(*child);
    return count;
}

} // namespace

void mountProgramResources() {
    // Linux's link to the running executable, so the working directory does not matter.
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::vector folders{folder / "generated", folder / "resources"};
    for (const auto& needed : folders)
        if (std::error_code error; !std::filesystem::is_directory(needed, error))
            throw std::runtime_error("the game's resources are missing: there is no folder " + needed.string());
    resources::mount(folders);
}

std::jthread openLibrariesAhead() {
    try {
        return std::jthread([] {
            // The threads that the start lends work to are made beside it, rather than where the work is handed out.
            try {
                // Detached, so that ending the outer thread does not wait for it.
                std::thread(makeThreadsAhead).detach();
            } catch (const std::system_error&) {
            }
            // Opened again at its first use where it fails here, which tells why. The picture library is left to the
            // first picture drawn, which a later start may never need: it brings several libraries into memory.
            try {
                // An exception leaving a thread's function would end the program.
                fontLibrary();
            } catch (...) {
            }
        });
    } catch (const std::system_error&) {
        return {};
    }
}

Engine::Engine(const EngineSettings& settings)
    : shown(std::make_unique<DrawList>()), spare(std::make_unique<DrawList>()) {
    clock::start(settings.virtualUnixMilliseconds);
    random() = Random(settings.seed ? *settings.seed : std::random_device()());
    screen::resize(settings.windowSize);
    setDataFolder(settings.dataFolder);
    openPreferences(settings.dataFolder);
}

Engine::~Engine() {
    close();
    resetStatics();
}

void Engine::step(int frames) {
    if (isPaused || isClosed)
        return;
    clock::advanceFrame(frames);
    Stage::current().runFrame();
    commitPreferences();
    if (Stage::current().exitStatus)
        close();
}

double Engine::secondsUntilDue() const {
    return jobsUnderWay() ? 0 : Stage::current().secondsUntilDue();
}

std::int64_t listsDrawn() {
    return listsBuilt;
}

bool Engine::draw() {
    // The first draw goes on regardless, as there is no earlier picture to hold.
    if (Stage::current().holdsPicture() && framesDrawn > 0)
        return false;
    spare->build();
    // Counts lists that turn out unchanged too, unlike `framesDrawn`.
    ++listsBuilt;
    if (*spare == *shown)
        return false;
    // Must come before the swap, while `shown` is still the old picture. An unchanged list returns
    // earlier and leaves the last area standing.
    changed = spare->changedArea(*shown);
    std::swap(shown, spare);
    ++framesDrawn;
    return true;
}

const DrawList& Engine::drawList() const {
    return *shown;
}

void Engine::setPaused(bool paused) {
    // Setting the same state again delivers nothing.
    if (isClosed || std::exchange(isPaused, paused) == paused)
        return;
    Stage::current().deliverPause(paused);
    commitPreferences();
}

void Engine::close() {
    if (isClosed)
        return;
    // Pausing comes before the closed flag, since `setPaused` ignores a closed engine. The flag is
    // set before quit is delivered, so a nested call to `close` returns at once. Preferences stay
    // open until the nodes are destroyed, so that destroy hooks can still write to them.
    setPaused(true);
    isClosed = true;
    Stage::current().deliverQuit();
    Stage::current().destroyEverything();
    closePreferences();
    abandonJobs();
}

int Engine::exitStatus() const {
    return Stage::current().exitStatus.value_or(0);
}

Engine::Stats Engine::stats() const {
    return {clock::frame(), framesDrawn, static_cast<int>(shown->batches.size()), countBelow(treeRoot()), errorCount()};
}

} // namespace engine
