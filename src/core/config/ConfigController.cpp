/*
 * Looks the controller up anew on each call; the fallback is one shared, default-built object.
 */
#include "core/config/ConfigController.h"

#include "engine/scene/Scene.h"

const WordGameConfig& ConfigController::Config() {
    static const WordGameConfig empty;
    const ConfigController* controller = engine::findComponent<ConfigController>();
    return controller ? controller->config : empty;
}
