// Times a program's start as a player sees it: from just before it is started to the first drawn pixels of the first
// window that it maps, polled every half a millisecond. Prints the milliseconds and ends the program. With --shot, the
// program is stopped as soon as it has drawn, and that first picture of its window written to FILE (a binary PPM), for
// comparing what two builds show first. With --wall, a second line gives the calendar time of the start in
// nanoseconds, against which the times that the program logs can be set.
//     first_pixels [--wall] [--shot FILE] PROGRAM [ARGUMENTS...]
// A window counts as drawn once a pixel of five across its middle is no longer black, the colour that a new window
// of X's shows before its program draws; the programs measured beside each other all draw a lighter first frame.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

bool drawn(Display* display, Window window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < 8 || attributes.height < 8)
        return false;
    for (int step = 1; step <= 5; ++step) {
        XImage* image =
            XGetImage(display, window, attributes.width * step / 6, attributes.height / 2, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            continue;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        if ((pixel & 0xffffff) != 0)
            return true;
    }
    return false;
}

bool writeShot(Display* display, Window window, const char* file) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    FILE* out = image ? std::fopen(file, "wb") : nullptr;
    if (!out) {
        if (image)
            XDestroyImage(image);
        return false;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                          static_cast<unsigned char>(pixel >> 8), static_cast<unsigned char>(pixel)};
            std::fwrite(rgb, 1, 3, out);
        }
    XDestroyImage(image);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* shot = nullptr;
    bool wall = false;
    for (;;) {
        if (argc > 1 && std::strcmp(argv[1], "--wall") == 0) {
            wall = true;
            ++argv;
            --argc;
        } else if (argc > 2 && std::strcmp(argv[1], "--shot") == 0) {
            shot = argv[2];
            argv += 2;
            argc -= 2;
        } else {
            break;
        }
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_pixels [--wall] [--shot FILE] PROGRAM [ARGUMENTS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_pixels: no display\n");
        return 1;
    }
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    const auto began = std::chrono::steady_clock::now();
    const auto calendar = std::chrono::system_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    std::vector<Window> mapped;
    int result = 1;
    while (std::chrono::steady_clock::now() - began < std::chrono::seconds(20)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify)
                mapped.push_back(event.xmap.window);
        }
        const auto seen = std::ranges::find_if(mapped, [display](Window window) { return drawn(display, window); });
        if (seen != mapped.end()) {
            const auto elapsed = std::chrono::steady_clock::now() - began;
            if (shot)
                kill(child, SIGSTOP);
            std::printf("%.1f\n", std::chrono::duration<double, std::milli>(elapsed).count());
            if (wall)
                std::printf(
                    "%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(calendar.time_since_epoch()).count()));
            result = 0;
            if (shot && !writeShot(display, *seen, shot)) {
                std::fprintf(stderr, "first_pixels: cannot write %s\n", shot);
                result = 1;
            }
            if (shot)
                kill(child, SIGCONT);
            break;
        }
        if (waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "first_pixels: the program ended before it drew\n");
            XCloseDisplay(display);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return result;
}
