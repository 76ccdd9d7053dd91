#pragma once

#include "engine/values/Json.h"

#include <nlohmann/json.hpp>
#include <optional>

/// How every bridge reaches a plug-in: only on a device, and by the class's short name under the plug-ins' package.
namespace plugins {

/// False off the device, where each bridge gives its default without calling anything.
bool onDevice();
/// The plug-in's answer; nothing when it is missing or fails, or off the device.
std::optional<engine::Json> call(std::string_view className, std::string_view method,
                                 const engine::Json& arguments = engine::Json::array());
/// A text answer; nothing for any other.
std::optional<std::string> text(std::string_view className, std::string_view method,
                                const engine::Json& arguments = engine::Json::array());

} // namespace plugins
