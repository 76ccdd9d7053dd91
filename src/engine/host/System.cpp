#include "engine/host/System.h"

#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/host/Window.h"

#include <SDL.h>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

extern char** environ;

namespace engine::system {
namespace {

Static<bool> connected;
/// The clipboard belongs to the window's display connection, which is not to be used while the window is being made.
Static<bool> windowUp;
Static<bool> copyWaiting;
Static<std::vector<std::string>> opened;
Static<std::vector<std::vector<std::string>>> copies;

/// Runs the program, by a shell that leaves it running on its own and ends at once, with no output reaching the
/// terminal; true when the shell ran and found the program. The shell looks for it first, since once the program is
/// left running on its own nothing hears whether it could start.
bool startDetached(const std::vector<std::string>& command) {
    std::vector<std::string> arguments{
        "/bin/sh", "-c", "command -v \"$0\" >/dev/null || exit 127; exec \"$0\" \"$@\" </dev/null >/dev/null 2>&1 &"};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    // Every file is opened close-on-exec; this holds it for what a library opened otherwise.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // Our own compose table is for our window alone: what we start reads the desktop's.
    const std::string ownTable = "XCOMPOSEFILE=" + accentsTable().string();
    std::vector<char*> environment;
    for (char** variable = environ; *variable; ++variable)
        if (ownTable != *variable)
            environment.push_back(*variable);
    environment.push_back(nullptr);
    pid_t shell = 0;
    const int failed = posix_spawn(&shell, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return false;
    int status = 0;
    return waitpid(shell, &status, 0) == shell && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
Static<std::string> copied;

} // namespace

bool openUrl(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        logWarning("Refused to open an address that is not a web page: " + url);
        return false;
    }
    opened->push_back(url);
    // The desktop's opener, whose own messages are no concern of the player's terminal.
    if (*connected)
        runJob(wholeRun(), [url](std::stop_token) -> JobResult {
            if (startDetached({"xdg-open", url}))
                return {};
            return [url] { logWarning("Cannot open " + url + ": the desktop has no opener (xdg-open)"); };
        });
    return true;
}

bool startProgramCopy(const std::vector<std::string>& arguments) {
    copies->push_back(arguments);
    if (!*connected)
        return true;
    // The program's own file, read here: for the shell, /proc/self is the shell.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        logWarning("Cannot find the program's own file: " + error.message());
        return false;
    }
    std::vector<std::string> command{self.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    if (startDetached(command))
        return true;
    logWarning("Cannot start another copy of the program");
    return false;
}

const std::vector<std::vector<std::string>>& startedCopies() {
    return *copies;
}

std::filesystem::path accentsTable() {
    std::error_code failed;
    return std::filesystem::read_symlink("/proc/self/exe", failed).parent_path() / "resources/keyboard/accents.compose";
}

void showStartFailure(const std::string& title, const std::string& reason) {
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY"))
        return;
    Window::awaitStartedVideo();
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
