#pragma once

#include "engine/base/Geometry.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Engine;

/// Whether the window is drawn by SDL's software renderer: as SDL_RENDER_DRIVER asks, or, when that names none, where
/// no graphics processor can be had (no render node among the devices given that we may open, or Mesa told to draw
/// in software), since OpenGL would then run on the processor too: slower than drawing only what changes, and with a
/// whole driver loaded beside it.
bool softwareRendererChosen(const std::filesystem::path& devices = "/dev/dri");

/// The window's size on a display whose free room is given: portrait and nearly as tall as the room without a wish, and
/// a wished size that does not fit shrunk, keeping its shape, until it does.
Vec2 fitWindowSize(std::optional<Vec2> wished, Vec2 room);

/// The real window. It steps an engine sixty times a second whatever the display does, draws only frames that changed,
/// sleeps through a still screen until input comes or something is due, and sleeps while minimised. It must outlive
/// the engine.
class Window {
public:
    /// Sized by fitWindowSize on the first display. Throws, with a line for the player, when there is no display; where
    /// SDL's video starts on the window's thread, a display that SDL cannot open is told by run instead. The window
    /// itself is made on a thread of its own meanwhile, so that the game can load: nothing else may use the display
    /// until run has made the first frame.
    Window(const std::string& title, std::optional<Vec2> size);
    ~Window();

    /// Starts SDL's video at once, on a thread of its own, before the window's title and size are known: the first
    /// line of the program, so that the display is being reached while it reads its arguments and loads. The window
    /// made next takes it over. Nothing but the window may use the display until then; a program that ends without a
    /// window lets it go at its end.
    static void startVideo();
    /// Waits until video started so has got as far as it can, where something else is to use the display without a
    /// window.
    static void awaitStartedVideo();

    /// In pixels; the size asked of the display until the window is made.
    Vec2 size() const;
    /// Returns when the engine has closed: by itself, by the close button, or by SIGINT or SIGTERM. Throws, with a line
    /// for the player, when no window or renderer could be made.
    void run(Engine& engine);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace engine
