#include "services/native/Plugins.h"

#include "engine/base/Log.h"
#include "services/ports/PlatformPorts.h"

namespace plugins {

bool onDevice() {
    return Port<NativePort>::get().platform() == NativePort::Platform::Android;
}

std::optional<engine::Json> call(std::string_view className, std::string_view method, const engine::Json& arguments) {
    if (!onDevice())
        return std::nullopt;
    const std::string fullName = "com.quorvane.plugins." + std::string(className);
    try {
        return Port<NativePort>::get().call(fullName, std::string(method), arguments);
    } catch (const std::exception& error) {
        engine::logWarning(fullName + "." + std::string(method) + ": " + error.what());
        return std::nullopt;
    }
}

std::optional<std::string> text(std::string_view className, std::string_view method, const engine::Json& arguments) {
    const std::optional<engine::Json> answer = call(className, method, arguments);
    return answer ? engine::asString(*answer) : std::nullopt;
}

} // namespace plugins
