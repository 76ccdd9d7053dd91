/*
 * Supplies the default plug-in call, which ignores its arguments and returns a default Json.
 */
#include "services/ports/PlatformPorts.h"

#include <nlohmann/json.hpp>

engine::Json NativePort::call(const std::string& /*className*/, const std::string& /*method*/,
                              const engine::Json& /*arguments*/) {
    return {};
}
