// The yardstick for the game's start: a bare SDL window of the same size, made with the renderer that the game would
// choose here (the software renderer, drawing straight into the window, where no graphics processor is there), which
// shows one cleared frame, says when in the same form as the game's verbose log, and stays until it is closed.

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

bool software() {
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER"); driver && *driver)
        return SDL_strcasecmp(driver, "software") == 0;
    if (const char* forced = SDL_getenv("LIBGL_ALWAYS_SOFTWARE"); forced && *forced && std::strcmp(forced, "0") != 0)
        return true;
    std::error_code failed;
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", failed))
        if (node.path().filename().string().starts_with("renderD") && access(node.path().c_str(), R_OK | W_OK) == 0)
            return false;
    return true;
}

} // namespace

int main() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (software()) {
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 30, 31, 82, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first frame shown at %lld ns\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;)
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
