#include "app/Application.h"
#include "app/Arguments.h"
#include "desktop/links/DesktopLinks.h"
#include "engine/base/Log.h"
#include "engine/host/Engine.h"
#include "engine/host/System.h"
#include "engine/host/Window.h"
#include "ui/look/Ahead.h"

int main(int argc, char** argv) {
    // The display is reached while the arguments are read and the game loads.
    engine::Window::startVideo();
    const std::jthread libraries = engine::openLibrariesAhead();
    // A player's terminal stays quiet: warnings go to the log file in the data folder, and --verbose prints everything.
    engine::setPrintedLogLevel(engine::LogLevel::Error);
    return runProgram(
        argc, argv, "Casual word-puzzle games.",
        [](const LaunchOptions& given) {
            // A second start with a link hands it to the game that runs on the data folder, and ends quietly.
            if (!given.openLink.empty() && handLinkToRunningGame(given.dataDir, given.openLink))
                return 0;
            LaunchOptions options = given;
            options.desktopNotifications = true;
            engine::Window window(options.game, options.size);
            // The first screen's scenery is drawn while the engine opens the saved data and the game loads: the
            // games' definitions say which it is.
            registerGames();
            look::drawBackdropAhead(options.game, window.size(), options.dataDir);
            engine::Engine engine({.dataFolder = options.dataDir, .windowSize = window.size(), .seed = options.seed});
            engine::setLogFile(options.dataDir / "log.txt");
            startApplication(options);
            window.run(engine);
            return engine.exitStatus();
        },
        [](const std::string& reason) { engine::system::showStartFailure("Word games", reason); });
}
