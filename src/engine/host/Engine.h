#pragma once

#include "engine/base/Geometry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <thread>

namespace engine {

class DrawList;

struct EngineSettings {
    std::filesystem::path dataFolder;
    Vec2 windowSize{540, 960};
    /// Drawn from the system when absent.
    std::optional<std::uint64_t> seed;
    /// Makes the clock virtual, beginning at this calendar time.
    std::optional<std::int64_t> virtualUnixMilliseconds;
};

/// Mounts the resources that lie beside the running program. Throws, with a line for the player, when there are none.
void mountProgramResources();

/// Makes the threads that the start lends work to, and opens the font library, which the first frame's texts need, on a
/// thread of its own, so that the start finds both ready. Give the thread an end before the program's.
std::jthread openLibrariesAhead();

/// How many lists of what is on screen the engine has drawn: a node made since the last of them has not been shown.
std::int64_t listsDrawn();

/// One run of an application; a process has one at a time. It has no window: a Window or a Driver steps it. Register
/// scenes and templates after constructing it, then call loadScene.
class Engine {
public:
    struct Stats {
        std::int64_t frames = 0;
        std::int64_t framesDrawn = 0;
        int drawCalls = 0;
        int nodes = 0;
        int errors = 0;
    };

    /// Throws, with a line for the player, when the data folder cannot be used.
    explicit Engine(const EngineSettings& settings);
    Engine(const Engine&) = delete;
    /// Closes, then puts all process-wide state back.
    ~Engine();

    /// Runs one frame of logic, which stands for that many frames' time: more than one only for a frame after a still
    /// stretch that a window slept through. Nothing happens while paused or closed.
    void step(int frames = 1);
    /// Unscaled seconds until a frame has something to do that is known in advance: 0 while work or a reply is under
    /// way, a tween plays or a routine waits for the next frame; infinity when nothing waits on time.
    double secondsUntilDue() const;
    /// Lists what is on screen now, and returns whether it differs from the last list. Right after a switch to a scene
    /// that lists itself in the next frame, the last list stays as it is.
    bool draw();
    const DrawList& drawList() const;
    /// The window pixels that the last list to differ changed.
    const Rect& changedArea() const { return changed; }

    void setPaused(bool paused);
    bool paused() const { return isPaused; }
    /// Delivers pause, quit and the destroy hooks, then commits the preferences.
    void close();
    bool closed() const { return isClosed; }
    int exitStatus() const;
    Stats stats() const;

private:
    std::unique_ptr<DrawList> shown;
    std::unique_ptr<DrawList> spare;
    std::int64_t framesDrawn = 0;
    Rect changed;
    bool isPaused = false;
    bool isClosed = false;
};

} // namespace engine
