#include "engine/host/Window.h"

#include "engine/base/Library.h"
#include "engine/base/Log.h"

#include "engine/audio/Audio.h"
#include "engine/draw/Art.h"
#include "engine/draw/ArtCache.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Renderer.h"
#include "engine/host/Engine.h"
#include "engine/host/Pacing.h"
#include "engine/host/System.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/storage/Files.h"
#include "engine/values/Hash.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <future>
#include <malloc.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using WindowClock = std::chrono::steady_clock;

/// What the main loop has done since the start, for measuring a still screen whatever the machine's load: with
/// WORDGAMES_LOOP_COUNTS set, SIGUSR1 writes one line of these counts to standard error.
struct LoopCounts {
    /// Times the loop woke: from a sleep, or on the beat.
    std::atomic<long long> wakes{0};
    /// Frames of logic, each standing for one frame's time or a sleep's.
    std::atomic<long long> steps{0};
    /// Times the picture was listed and compared with the last.
    std::atomic<long long> looks{0};
    /// Frames that changed and went to the screen, and the pixels that they sent.
    std::atomic<long long> drawn{0};
    std::atomic<long long> pixels{0};
};
LoopCounts loopCounts;

/// Formats without allocating, as a signal handler must.
char* putNumber(char* at, long long value) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

void writeLoopCounts(int) {
    char line[200];
    char* at = line;
    const auto put = [&](const char* name, const std::atomic<long long>& count) {
        for (const char* c = name; *c; ++c)
            *at++ = *c;
        at = putNumber(at, count.load(std::memory_order_relaxed));
    };
    put("loop counts: wakes ", loopCounts.wakes);
    put(" steps ", loopCounts.steps);
    put(" looks ", loopCounts.looks);
    put(" drawn ", loopCounts.drawn);
    put(" pixels ", loopCounts.pixels);
    *at++ = '\n';
    [[maybe_unused]] const auto written = ::write(STDERR_FILENO, line, static_cast<std::size_t>(at - line));
}

/// Loading the OpenGL driver is the longest part of making the renderer, and it needs nothing but a display: it starts
/// on a display connection of its own while SDL opens its own, so that making the renderer finds the driver loaded.
/// Where the renderer will not be OpenGL on X11, or the libraries are missing, it does nothing.
class DriverWarmUp {
public:
    DriverWarmUp() {
        if (!wanted())
            return;
        Library x11("libX11.so.6"), gl("libGL.so.1");
        x11.find(initThreads, "XInitThreads");
        x11.find(openDisplay, "XOpenDisplay");
        x11.find(closeDisplay, "XCloseDisplay");
        x11.find(defaultScreen, "XDefaultScreen");
        gl.find(queryExtensions, "glXQueryExtensionsString");
        // Two threads may use Xlib only once it knows, before its first call; SDL asks the same later.
        if (!x11.hasAll() || !gl.hasAll() || !initThreads())
            return;
        warming = std::async(std::launch::async, [this]() -> void* {
            void* display = openDisplay(nullptr);
            if (display)
                queryExtensions(display, defaultScreen(display));
            return display;
        });
    }
    DriverWarmUp(const DriverWarmUp&) = delete;
    DriverWarmUp& operator=(const DriverWarmUp&) = delete;
    ~DriverWarmUp() { finish(); }

    /// Lets go of the connection, once the renderer holds the driver itself.
    void finish() {
        if (!warming.valid())
            return;
        if (void* display = warming.get())
            closeDisplay(display);
    }

private:
    static bool wanted() {
        // Unset, or naming the wished driver first.
        const auto named = [](const char* variable, const char* driver) {
            const char* value = SDL_getenv(variable);
            return !value || !*value || SDL_strncasecmp(value, driver, SDL_strlen(driver)) == 0;
        };
        return SDL_getenv("DISPLAY") && named("SDL_VIDEODRIVER", "x11") && named("SDL_RENDER_DRIVER", "opengl") &&
               !softwareRendererChosen();
    }

    int (*initThreads)() = nullptr;
    void* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(void*) = nullptr;
    int (*defaultScreen)(void*) = nullptr;
    const char* (*queryExtensions)(void*, int) = nullptr;
    std::future<void*> warming;
};

#ifdef __GLIBC__
/// Pictures are rasterised, uploaded and dropped in blocks of a megabyte or more; left to itself, the C library soon
/// keeps such blocks in its heap once freed, and the program's memory stays at its highest. Set before the program's
/// first allocation, wherever a window can be opened.
[[maybe_unused]] const bool kBlocksGoBack = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
#endif

/// Whether the locale that SDL gives the input method, the environment's, writes its texts in UTF-8.
bool localeInUtf8() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"})
        if (const char* value = SDL_getenv(name); value && *value) {
            std::string codeset = value;
            std::ranges::transform(codeset, codeset.begin(), [](unsigned char c) { return std::tolower(c); });
            return codeset.find(".utf-8") != codeset.npos || codeset.find(".utf8") != codeset.npos;
        }
    return false;
}

/// Before the window can open, Xlib's input method reads the locale's table of compose sequences: thousands of lines,
/// a character at a time, most of the time that SDL's video takes to start. Where the player has no table of their own,
/// it reads ours, which holds what a player types into the games: the letters of dead keys and of the compose key with
/// acute, grave, circumflex, diaeresis, tilde and cedilla, and ¡, ¿ and ß. Ours is in UTF-8, and taken only where the
/// locale is too. Main thread, before any other starts, since it changes the environment.
void useAccentsTable() {
    if (SDL_getenv("XCOMPOSEFILE") || !localeInUtf8())
        return;
    std::error_code failed;
    const char* home = SDL_getenv("HOME");
    const char* config = SDL_getenv("XDG_CONFIG_HOME");
    if (home && (std::filesystem::exists(std::filesystem::path(home) / ".XCompose", failed) ||
                 std::filesystem::exists(std::filesystem::path(home) / ".config/XCompose", failed)))
        return;
    if (config && *config && std::filesystem::exists(std::filesystem::path(config) / "XCompose", failed))
        return;
    if (const std::filesystem::path table = system::accentsTable(); std::filesystem::is_regular_file(table, failed))
        setenv("XCOMPOSEFILE", table.c_str(), 0);
}

/// How SDL is to show the window, set before it starts, on the main thread.
void setVideoHints() {
    useAccentsTable();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The software renderer then draws straight into the window, rather than through a texture of a hidden
    // OpenGL context that would load a whole GL driver beside it. SDL_RENDER_DRIVER, when set, still wins.
    if (softwareRendererChosen()) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    // Left to itself, SDL falls back to a display that nobody can see.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
}

constexpr int kVideoRetries = 1;
constexpr Uint32 kVideoRetryMilliseconds = 500;

struct Video {
    Video() {
        const bool offered = SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY") || SDL_getenv("SDL_VIDEODRIVER");
        if (!offered)
            throw std::runtime_error("there is no display to open a window on");
        // A display that is there may refuse a connection for a moment, as one that is starting or busy does: it is
        // asked once more before the run gives up.
        for (int attempt = 0; SDL_Init(SDL_INIT_VIDEO) != 0; ++attempt) {
            if (attempt == kVideoRetries)
                throw std::runtime_error("there is no display to open a window on");
            logWarning(std::string("The display could not be reached, trying again: ") + SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_Delay(kVideoRetryMilliseconds);
        }
    }
    ~Video() {
        audio::closeDevice();
        SDL_Quit();
    }
};

/// SDL's video as Window::startVideo starts it, ahead of the window: the thread that starts it, whether Xlib was told
/// that threads share it first, and whether a window has taken it over.
struct EarlyVideo {
    EarlyVideo() = default;
    EarlyVideo(const EarlyVideo&) = delete;
    EarlyVideo& operator=(const EarlyVideo&) = delete;
    ~EarlyVideo() {
        await();
        if (started && !taken)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void await() {
        if (starting.joinable())
            starting.join();
    }

    /// For the window, which starts SDL's video again, as it would without this: that only counts the start twice,
    /// where this one succeeded, and tries once more where it failed.
    void take() {
        await();
        taken = true;
    }

    std::thread starting;
    bool begun = false;
    bool forThreads = false;
    bool started = false;
    bool taken = false;
};
EarlyVideo earlyVideo;

/// The free room of the X display's screen, read on a connection of our own, so that the window's size is known while
/// SDL is still starting; none where the window will not be on X, or the display cannot be reached.
std::optional<Vec2> roomOnX() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!SDL_getenv("DISPLAY") || (driver && *driver && SDL_strncasecmp(driver, "x11", 3) != 0))
        return std::nullopt;
    using Atom = unsigned long;
    using XWindow = unsigned long;
    void* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(void*) = nullptr;
    int (*defaultScreen)(void*) = nullptr;
    int (*displayWidth)(void*, int) = nullptr;
    int (*displayHeight)(void*, int) = nullptr;
    XWindow (*rootWindow)(void*, int) = nullptr;
    Atom (*internAtom)(void*, const char*, int) = nullptr;
    int (*getProperty)(void*, XWindow, Atom, long, long, int, Atom, Atom*, int*, unsigned long*, unsigned long*,
                       unsigned char**) = nullptr;
    int (*release)(void*) = nullptr;
    Library x11("libX11.so.6");
    x11.find(openDisplay, "XOpenDisplay");
    x11.find(closeDisplay, "XCloseDisplay");
    x11.find(defaultScreen, "XDefaultScreen");
    x11.find(displayWidth, "XDisplayWidth");
    x11.find(displayHeight, "XDisplayHeight");
    x11.find(rootWindow, "XRootWindow");
    x11.find(internAtom, "XInternAtom");
    x11.find(getProperty, "XGetWindowProperty");
    x11.find(release, "XFree");
    void* display = x11.hasAll() ? openDisplay(nullptr) : nullptr;
    if (!display)
        return std::nullopt;
    const int screen = defaultScreen(display);
    Vec2 room(displayWidth(display, screen), displayHeight(display, screen));
    // The desktop's panels, as the window manager gives them: the work area of the first desktop.
    constexpr Atom kCardinal = 6;
    if (const Atom workArea = internAtom(display, "_NET_WORKAREA", 1)) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        if (getProperty(display, rootWindow(display, screen), workArea, 0, 4, 0, kCardinal, &type, &format, &count,
                        &left, &data) == 0 &&
            data) {
            if (type == kCardinal && format == 32 && count == 4) {
                const auto* area = reinterpret_cast<const long*>(data);
                room = glm::min(room, Vec2(area[2], area[3]));
            }
            release(data);
        }
    }
    closeDisplay(display);
    return room;
}

/// Whether the window will be on X, and Xlib has been told, before its first call, that two threads use it: SDL's, and
/// the one that reads the room on the display meanwhile.
bool xlibForThreads() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (!SDL_getenv("DISPLAY") || (driver && *driver && SDL_strncasecmp(driver, "x11", 3) != 0))
        return false;
    Library x11("libX11.so.6");
    int (*initThreads)() = nullptr;
    x11.find(initThreads, "XInitThreads");
    return initThreads && initThreads() != 0;
}

Vec2 plannedSize(std::optional<Vec2> wished) {
    SDL_Rect room{0, 0, 1920, 1080};
    SDL_GetDisplayUsableBounds(0, &room);
    // In whole points, as the window is made.
    return glm::trunc(fitWindowSize(wished, Vec2(room.w, room.h)));
}

SDL_Window* openWindow(const std::string& title, Vec2 size) {
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.x),
                         static_cast<int>(size.y), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window, 180, 320);
    return window;
}

} // namespace

bool softwareRendererChosen(const std::filesystem::path& devices) {
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER"); driver && *driver)
        return SDL_strcasecmp(driver, "software") == 0;
    if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && SDL_strcmp(forced, "0") != 0)
        return true;
    // A graphics processor shows as a render node that we may open.
    std::error_code failed;
    for (const auto& node : std::filesystem::directory_iterator(devices, failed))
        if (node.path().filename().string().starts_with("renderD") && access(node.path().c_str(), R_OK | W_OK) == 0)
            return false;
    return true;
}

Vec2 fitWindowSize(std::optional<Vec2> wished, Vec2 room) {
    // A margin for the window's frame and the desktop's panels.
    constexpr float kShare = 0.92f;
    if (!wished)
        return Vec2(kCanvasWidth / kCanvasHeight, 1) * (room.y * kShare);
    const float shrink = std::min({1.0f, room.x * kShare / wished->x, room.y * kShare / wished->y});
    return glm::round(*wished * shrink);
}

namespace {

/// The window and what draws on it, made on a thread of their own and then used on the main thread only.
struct Screen {
    Screen(const std::string& title, Vec2 size)
        : window(openWindow(title, size)), renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_PRESENTVSYNC)) {
        // The window's pixels, which the software renderer draws into, take their memory from the system at their first
        // touch: it comes here, while the game lists its first frame, rather than in drawing it. Nothing is shown.
        if (renderer.drawsInSoftware())
            renderer.clearAhead();
        // The drawing context is current on the thread that made it; let go of it here, so that the main thread's
        // first drawing takes it.
        SDL_GL_MakeCurrent(nullptr, nullptr);
    }

    /// An X display's first copy of the window's pixels, from the memory that they share, takes several times as long
    /// as any after it, for all that it copies the same: the window's black, the black that a new window shows until
    /// its first frame, can go to the display while the first frame waits for something else.
    void sendBlack() {
        if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
            SDL_UpdateWindowSurface(window.get());
    }

    Vec2 pixelSize() const {
        int width = 1, height = 1;
        SDL_GetRendererOutputSize(renderer.get(), &width, &height);
        return Vec2(width, height);
    }

    /// Pointer positions come in the desktop's points, of which a dense display has fewer than pixels.
    Vec2 toPixels(int x, int y) const {
        int width = 1, height = 1;
        SDL_GetWindowSize(window.get(), &width, &height);
        return Vec2(x, y) * pixelSize() / Vec2(width, height);
    }

    void handleWindowEvent(Uint8 kind, Engine& engine) {
        // What the window shows is lost, or must be drawn at a new size; the pointer coming and going, or the focus,
        // change nothing of it.
        if (kind == SDL_WINDOWEVENT_SHOWN || kind == SDL_WINDOWEVENT_EXPOSED || kind == SDL_WINDOWEVENT_RESIZED ||
            kind == SDL_WINDOWEVENT_SIZE_CHANGED || kind == SDL_WINDOWEVENT_RESTORED ||
            kind == SDL_WINDOWEVENT_MAXIMIZED)
            stale = true;
        if (kind == SDL_WINDOWEVENT_SIZE_CHANGED)
            screen::resize(pixelSize());
        if (kind == SDL_WINDOWEVENT_MINIMIZED || kind == SDL_WINDOWEVENT_RESTORED ||
            kind == SDL_WINDOWEVENT_MAXIMIZED) {
            engine.setPaused(kind == SDL_WINDOWEVENT_MINIMIZED);
            audio::setPaused(engine.paused());
        }
    }

    void handle(const SDL_Event& event, Engine& engine) {
        switch (event.type) {
        case SDL_QUIT: engine.close(); break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window.event, engine); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input::queuePress(toPixels(event.button.x, event.button.y));
                held = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input::queueRelease();
                held = false;
            }
            break;
        case SDL_MOUSEMOTION: input::queueMove(toPixels(event.motion.x, event.motion.y)); break;
        case SDL_MOUSEWHEEL:
            input::queueWheel(toPixels(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat || event.key.keysym.sym == SDLK_BACKSPACE)
                input::queueKey(SDL_GetKeyName(event.key.keysym.sym));
            break;
        case SDL_TEXTINPUT: input::queueText(event.text.text); break;
        case SDL_RENDER_DEVICE_RESET:
            renderer.forgetTextures();
            stale = true;
            break;
        default: break;
        }
    }

    /// Whether the picture changed.
    bool show(Engine& engine) {
        loopCounts.looks.fetch_add(1, std::memory_order_relaxed);
        return present(engine, engine.draw());
    }

    /// Puts the engine's list on screen if it changed, or if the window must be drawn again anyway.
    bool present(Engine& engine, bool changed) {
        if (changed || stale) {
            const Rect whole{{0, 0}, engine.drawList().size};
            const Rect area = stale ? whole : engine.changedArea();
            loopCounts.drawn.fetch_add(1, std::memory_order_relaxed);
            if (!area.empty())
                loopCounts.pixels.fetch_add(static_cast<long long>(area.width() * area.height()),
                                            std::memory_order_relaxed);
            guarded("rendering", [&] { renderer.renderChanges(engine.drawList(), area); });
            if (renderer.drawsInSoftware() && area != whole) {
                // Only the pixels that changed go to the display.
                SDL_RenderFlush(renderer.get());
                const SDL_Rect changed{static_cast<int>(area.min.x), static_cast<int>(area.min.y),
                                       static_cast<int>(area.width()), static_cast<int>(area.height())};
                if (!area.empty())
                    SDL_UpdateWindowSurfaceRects(window.get(), &changed, 1);
            } else {
                SDL_RenderPresent(renderer.get());
            }
            stale = false;
        }
        if (screen::keepAwake() == static_cast<bool>(SDL_IsScreenSaverEnabled()))
            (screen::keepAwake() ? SDL_DisableScreenSaver : SDL_EnableScreenSaver)();
        return changed;
    }

    std::unique_ptr<SDL_Window, ReleaseWith<SDL_DestroyWindow>> window;
    Renderer renderer;
    /// What the window shows must be drawn again even if the scene has not changed.
    bool stale = true;
    /// The pointer is down: a hold may be timed by hooks that watch the clock, so frames keep coming.
    bool held = false;
};

/// The first frame of a start shows the scenery of the screen that the game opens on, the same from one start to the
/// next, and drawing it whole is most of the start's own work. Where the window draws in software, its picture is kept
/// with the rasterised art, and a later start whose first list has the same source copies it to the window rather than
/// drawing it: the textures it would have taken go up with the next frame that draws. A first frame is kept only once
/// the same one has come at two starts in a row, so that one that changes at every start costs no writing.
class FirstFrame {
public:
    explicit FirstFrame(const DrawList& list) : size(list.size) {
        if (std::optional<std::string> drawn = frameSource(list); drawn && !dataFolder().empty())
            source = programSource() + *drawn;
    }

    /// Whether a picture is kept for the list, which may still prove damaged.
    bool kept() const { return source && hasCachedArt(*source, static_cast<int>(size.x), static_cast<int>(size.y)); }

    /// Copies the kept picture to the window and shows it; false, the window then to be drawn, where none is kept. The
    /// picture holds the window's own four bytes a pixel, in the window's order, carried as they are.
    bool show(SDL_Window* window) const {
        SDL_Surface* pixels = source ? windowPixels(window) : nullptr;
        if (!pixels || SDL_LockSurface(pixels) != 0)
            return false;
        const int width = static_cast<int>(size.x);
        const bool copied = streamCachedArt(*source, width, static_cast<int>(size.y), [&](int top, Bitmap& band) {
            for (int row = 0; row < band.height; ++row)
                std::memcpy(rowOf(pixels, top + row), &band.at(0, row), static_cast<std::size_t>(width) * 4);
        });
        SDL_UnlockSurface(pixels);
        return copied && SDL_UpdateWindowSurface(window) == 0;
    }

    /// After the list was drawn on the window whole: keeps its picture where the same list came first at the start
    /// before.
    void keep(SDL_Window* window) const {
        if (!source)
            return;
        const std::filesystem::path note = dataFolder() / kArtCacheFolder / "first-frame";
        const std::string digest = fmt::format("{:016x}", quickDigest(*source));
        if (readFile(note, 64) != digest) {
            writeFileAtomically(note, digest);
            return;
        }
        SDL_Surface* pixels = windowPixels(window);
        if (!pixels || SDL_LockSurface(pixels) != 0)
            return;
        const int width = static_cast<int>(size.x), height = static_cast<int>(size.y);
        if (pixels->pitch == width * 4) {
            keepArt(*source, width, height,
                    {static_cast<const Pixel*>(pixels->pixels), static_cast<std::size_t>(width * height)});
        } else {
            Bitmap copy(width, height);
            for (int row = 0; row < height; ++row)
                std::memcpy(&copy.at(0, row), rowOf(pixels, row), static_cast<std::size_t>(width) * 4);
            keepArt(*source, copy);
        }
        SDL_UnlockSurface(pixels);
    }

private:
    /// The program and the drawing library that drew the picture: another build may draw the same list otherwise.
    static std::string programSource() {
        SDL_version library{};
        SDL_GetVersion(&library);
        std::error_code failed;
        const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
        const auto built = std::filesystem::last_write_time(program, failed).time_since_epoch().count();
        return fmt::format("first frame\n{}\n{}\n{}.{}.{}\n", program.string(), built, library.major, library.minor,
                           library.patch);
    }

    /// The window's own pixels, where they are of the one kind that pictures are kept in and of the list's size.
    SDL_Surface* windowPixels(SDL_Window* window) const {
        SDL_Surface* pixels = SDL_GetWindowSurface(window);
        return pixels && pixels->format->format == SDL_PIXELFORMAT_RGB888 && pixels->w == static_cast<int>(size.x) &&
                       pixels->h == static_cast<int>(size.y)
                   ? pixels
                   : nullptr;
    }

    static void* rowOf(SDL_Surface* pixels, int row) {
        return static_cast<std::uint8_t*>(pixels->pixels) + static_cast<std::ptrdiff_t>(row) * pixels->pitch;
    }

    Vec2 size;
    std::optional<std::string> source;
};

} // namespace

/// Starting SDL's video, making the window and its renderer are most of the start, and need nothing of the game: they
/// go on while the game loads and lists its first frame. Nothing else touches the display until the window is made,
/// but for reading the room on an X display beside SDL's start. Where the room cannot be read so, the size waits for
/// SDL's view of the display; where the window will not be on X, SDL starts first, and only the window is made
/// meanwhile.
struct Window::Parts {
    Parts(const std::string& title, std::optional<Vec2> wished) {
        const bool early = earlyVideo.begun && !earlyVideo.taken;
        if (!early)
            setVideoHints();
        if (early ? earlyVideo.forThreads : xlibForThreads()) {
            // SDL starts at once, while the room on the display is read on a connection of our own. SDL's own view of
            // the display decides the window's size; a frame listed at another is listed again.
            std::promise<Vec2> sized;
            std::future<Vec2> size = sized.get_future();
            making = std::async(std::launch::async, [this, early, title, wished, sized = std::move(sized)]() mutable {
                try {
                    if (early)
                        earlyVideo.take();
                    video.emplace();
                } catch (...) {
                    sized.set_exception(std::current_exception());
                    throw;
                }
                const Vec2 size = plannedSize(wished);
                sized.set_value(size);
                return std::make_unique<Screen>(title, size);
            });
            if (const std::optional<Vec2> room = roomOnX())
                planned = glm::trunc(fitWindowSize(wished, *room));
            else
                planned = size.get();
            return;
        }
        if (early)
            earlyVideo.take();
        video.emplace();
        planned = plannedSize(wished);
        making =
            std::async(std::launch::async, [title, size = planned] { return std::make_unique<Screen>(title, size); });
    }

    ~Parts() {
        if (making.valid())
            making.wait();
    }

    Screen& ready() {
        if (!screen)
            screen = making.get();
        return *screen;
    }

    /// The screen where it is made already, without waiting; null while it is being made.
    Screen* readyNow() {
        if (!screen && making.valid() && making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return nullptr;
        return &ready();
    }

    DriverWarmUp warmUp;
    std::optional<Video> video;
    Vec2 planned;
    std::future<std::unique_ptr<Screen>> making;
    std::unique_ptr<Screen> screen;
};

Window::Window(const std::string& title, std::optional<Vec2> size) : parts(std::make_unique<Parts>(title, size)) {}

Window::~Window() = default;

void Window::startVideo() {
    if (earlyVideo.begun)
        return;
    const auto given = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    // Where no display is named, the window says so itself.
    if (!given("DISPLAY") && !given("WAYLAND_DISPLAY") && !given("SDL_VIDEODRIVER"))
        return;
    setVideoHints();
    earlyVideo.forThreads = xlibForThreads();
    earlyVideo.begun = true;
    try {
        earlyVideo.starting = std::thread([] { earlyVideo.started = SDL_Init(SDL_INIT_VIDEO) == 0; });
    } catch (const std::system_error&) {
        // The window starts it itself.
    }
}

void Window::awaitStartedVideo() {
    earlyVideo.await();
}

Vec2 Window::size() const {
    return parts->screen ? parts->screen->pixelSize() : parts->planned;
}

void Window::run(Engine& engine) {
    if (const char* counting = SDL_getenv("WORDGAMES_LOOP_COUNTS"); counting && *counting)
        std::signal(SIGUSR1, writeLoopCounts);
    system::connect();
    engine.step();
    const bool listed = engine.draw();
    const FirstFrame first(engine.drawList());
    // A kept picture leaves the textures for the next frame that draws, which takes them from the art cache.
    const bool kept = softwareRendererChosen() && first.kept();
    // The pictures that take longest are being drawn already: the textures that they go to are made meanwhile, where
    // the window is there to make them, and those of the small pictures are drawn and filled.
    ArtAhead art;
    if (Screen* made = parts->readyNow(); made && !kept && made->renderer.drawsInSoftware()) {
        made->renderer.makeTextures(engine.drawList());
        made->renderer.takeAhead(rasteriseAhead(engine.drawList(), Pages::Shared));
        made->renderer.fillSharedTextures(engine.drawList());
        // A picture being drawn on a thread of its own since before the engine was made, as a first start's scenery,
        // is seldom done by now: the window's black goes to the display meanwhile, on a thread of its own while this
        // one takes the pictures, touching neither the display nor the window. A later start reads them back.
        std::thread black;
        if (drawingsAhead() > 0) {
            try {
                black = std::thread([made] { made->sendBlack(); });
            } catch (const std::system_error&) {
            }
        }
        art = rasteriseAhead(engine.drawList(), Pages::Own);
        if (black.joinable())
            black.join();
    } else if (!kept) {
        art = rasteriseAhead(engine.drawList());
    }
    Screen& display = parts->ready();
    display.renderer.takeAhead(std::move(art));
    system::showWindow();
    // A kept picture goes to the window's pixels, whole or in part, other than through the renderer.
    if (kept)
        display.renderer.drawnElsewhere();
    // A dense display has more pixels than the points asked for.
    if (const Vec2 pixels = display.pixelSize(); pixels != parts->planned) {
        screen::resize(pixels);
        engine.step();
        display.show(engine);
    } else if (!display.renderer.drawsInSoftware()) {
        display.present(engine, listed);
    } else if (kept && first.show(display.window.get())) {
        loopCounts.drawn.fetch_add(1, std::memory_order_relaxed);
        display.stale = false;
    } else {
        display.present(engine, listed);
        first.keep(display.window.get());
    }
    // For measuring the start: the calendar time that the first frame reached the screen.
    logInfo(fmt::format("Window: first frame shown at {} ns", std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                                  std::chrono::system_clock::now().time_since_epoch())
                                                                  .count()));
    display.renderer.keepDrawnAhead();
    dropDrawnAhead();
    parts->warmUp.finish();
    audio::openDevice();
    // For measuring the start: from here on a press is handled, at the loop's next wake.
    logInfo(fmt::format("Window: taking input at {} ns", std::chrono::duration_cast<std::chrono::nanoseconds>(
                                                             std::chrono::system_clock::now().time_since_epoch())
                                                             .count()));
    FramePacing pacing(WindowClock::now());
    while (!engine.closed()) {
        const FramePacing::Wait wait = pacing.next(engine.secondsUntilDue(), display.held || engine.paused());
        if (engine.paused()) {
            // Nothing runs while minimised, so nothing can fall due: the window waits for its restoring, or for any
            // other event (SIGINT and SIGTERM come as one).
            SDL_WaitEvent(nullptr);
            std::this_thread::sleep_until(wait.until);
        } else if (wait.forInput) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(wait.until - WindowClock::now()).count();
            if (left > 0)
                SDL_WaitEventTimeout(nullptr, static_cast<int>(left));
        } else {
            std::this_thread::sleep_until(wait.until);
        }
        loopCounts.wakes.fetch_add(1, std::memory_order_relaxed);
        for (SDL_Event event; SDL_PollEvent(&event);) {
            display.handle(event, engine);
            pacing.inputCame();
        }
        audio::pollDevice();
        const FramePacing::Steps steps = pacing.stepsAt(WindowClock::now());
        for (int step = 0; step < steps.count; ++step)
            engine.step(steps.framesEach);
        loopCounts.steps.fetch_add(steps.count, std::memory_order_relaxed);
        if (!engine.paused() && !engine.closed())
            pacing.looked(pacing.looks(display.stale) && display.show(engine));
    }
}

} // namespace engine
