#include "app/Arguments.h"
#include "engine/host/Engine.h"
#include "engine/host/Window.h"

int main(int argc, char** argv) {
    return runProgram(argc, argv, "Casual word-puzzle games.", [](const LaunchOptions& options) {
        engine::Window window(options.game, options.size);
        engine::Engine engine({.dataFolder = options.dataDir, .windowSize = window.size(), .seed = options.seed});
        startApplication(options);
        window.run(engine);
        return engine.exitStatus();
    });
}
