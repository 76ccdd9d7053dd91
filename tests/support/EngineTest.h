#pragma once

#include "engine/host/Driver.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

/// A running engine with a virtual clock, an empty scene and a data folder of its own.
class EngineTest : public testing::Test {
protected:
    EngineTest() { restart(); }

    /// Closes the engine and starts another on the same data folder.
    void restart() {
        drive.reset();
        host.reset();
        engine::mountProgramResources();
        host.emplace(
            engine::EngineSettings{.dataFolder = data.path, .seed = 1, .virtualUnixMilliseconds = kTestCalendar});
        drive.emplace(*host);
        log.listen();
    }

    /// A canvas at the top of the scene, made on first use.
    engine::Node& canvas() {
        if (!sharedCanvas)
            sharedCanvas = engine::addCanvas(engine::treeRoot(), "Canvas");
        return *sharedCanvas;
    }

    ScratchFolder data;
    LogRecorder log;
    std::optional<engine::Engine> host;
    std::optional<engine::Driver> drive;

private:
    engine::Ref<engine::Node> sharedCanvas;
};
