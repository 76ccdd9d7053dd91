#pragma once

#include "engine/base/Object.h"
#include "engine/host/Engine.h"

#include <chrono>
#include <functional>
#include <vector>

namespace engine {

class Node;

/// Plays an engine without a window, as a player can: through the pointer and keys, and by looking. Positions are
/// window pixels from the top left.
class Driver {
public:
    /// A label or a button on screen.
    struct Item {
        std::string path;
        /// Without markup; a button's is its first label's.
        std::string text;
        Rect rect;
        bool button = false;
        /// A press at the centre would not be caught by something above it.
        bool reachable = false;
        /// The class names on the node and its ancestors.
        std::vector<std::string> components;
        /// Its centre lies in the window; only `see(true)` lists those whose centre lies beyond it.
        bool inWindow = true;
        /// The text as drawn lies within its label's rectangle (a button's, its first label's).
        bool textFits = true;
        /// When it cannot be reached, what a press at its centre reaches instead (itself when it takes no input), and
        /// whether that is laid there to hold the pointer back, as a popup's shade is.
        std::string coveredBy;
        bool coverBlocks = false;

        bool has(std::string_view component) const;
    };

    explicit Driver(Engine& engine) : engine(engine) {}

    /// Off, frames no longer wait for replies and worker results, as in a real window.
    bool waitsForJobs = true;
    /// Off, frames skip the draw list, which long unattended runs have no use for.
    bool draws = true;
    /// When set, hears how long each frame that handles a pointer or key event took: its logic and, when drawing, its
    /// layout and draw list. Waiting for replies is not counted.
    std::function<void(std::chrono::nanoseconds)> timedInputFrame;
    /// When set, hears how long every other frame took, counted the same way.
    std::function<void(std::chrono::nanoseconds)> timedFrame;

    void frames(int count);
    void wait(double seconds);
    /// Runs frames until the condition holds; false when the time runs out first.
    bool waitUntil(const std::function<bool()>& condition, double mostSeconds = 10);

    /// Each is one event and one frame.
    void press(Vec2 pixels);
    void move(Vec2 pixels);
    void release();
    void wheel(Vec2 pixels, float notches);
    void key(const std::string& name);
    void type(const std::string& text);
    void resize(Vec2 pixels);

    void tap(Vec2 pixels);
    /// Presses at the first point, moves through the others and releases.
    void swipe(const std::vector<Vec2>& points);
    void pause();
    void resume();

    /// With `beyondWindow`, also what lies outside the window, but not what a scrolling list hides.
    std::vector<Item> see(bool beyondWindow = false) const;
    /// Writes the screen as PNG; throws when it cannot.
    void shot(const std::filesystem::path& file);

private:
    /// One frame that handles the events just queued.
    void inputFrame();

    Engine& engine;
};

/// The middle of a node, in window pixels.
Vec2 pixelCenter(const Node& node);

} // namespace engine
