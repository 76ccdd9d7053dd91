// Times a program's start as a player sees it: from just before it is started to the first drawn pixels of the first
// window that it maps, polled every half a millisecond. Prints the milliseconds and ends the program.
//     first_pixels PROGRAM [ARGUMENTS...]
// A window counts as drawn once a pixel of five across its middle is no longer black, the colour that a new window
// of X's shows before its program draws; the programs measured beside each other all draw a lighter first frame.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_pixels PROGRAM [ARGUMENTS...]\n");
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
        bool seen = false;
        for (const Window window : mapped)
            seen = seen || drawn(display, window);
        if (seen) {
            const auto elapsed = std::chrono::steady_clock::now() - began;
            std::printf("%.1f\n", std::chrono::duration<double, std::milli>(elapsed).count());
            result = 0;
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
