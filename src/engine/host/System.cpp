#include "engine/host/System.h"

#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/base/Signal.h"
#include "engine/base/Static.h"

#include <SDL.h>
#include <utility>

namespace engine::system {
namespace {

Static<bool> connected;
/// The clipboard belongs to the window's display connection, which is not to be used while the window is being made.
Static<bool> windowUp;
Static<bool> copyWaiting;
Static<std::vector<std::string>> opened;
Static<std::string> copied;

} // namespace

bool openUrl(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        logWarning("Refused to open an address that is not a web page: " + url);
        return false;
    }
    opened->push_back(url);
    // Starting a browser can take seconds.
    if (*connected)
        runJob(wholeRun(), [url](std::stop_token) -> JobResult {
            if (SDL_OpenURL(url.c_str()) != 0)
                logWarning("Cannot open " + url + ": " + SDL_GetError());
            return {};
        });
    return true;
}

void showStartFailure(const std::string& title, const std::string& reason) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return;
    const std::string text = "The game cannot start: " + reason + ".";
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) != 0)
        logInfo(std::string("Cannot show why the game cannot start: ") + SDL_GetError());
}

const std::vector<std::string>& openedUrls() {
    return *opened;
}

void setClipboard(const std::string& text) {
    copied = text;
    copyWaiting = *connected && !*windowUp;
    if (*connected && *windowUp)
        SDL_SetClipboardText(text.c_str());
}

const std::string& lastCopied() {
    return *copied;
}

void connect() {
    connected = true;
}

void showWindow() {
    windowUp = true;
    if (std::exchange(*copyWaiting, false))
        SDL_SetClipboardText(copied->c_str());
}

} // namespace engine::system
