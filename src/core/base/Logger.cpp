#include "core/base/Logger.h"

#include "core/text/Localization.h"
#include "engine/base/Log.h"

void Logger::Log(std::string_view message) {
    if (*Enabled)
        engine::logInfo(message);
}

void Logger::Warn(std::string_view message) {
    if (*Enabled)
        engine::logWarning(message);
}

void Logger::Exception(const std::exception& error) {
    if (*Enabled)
        engine::logException("Logger", error);
}

namespace {

std::string prefixed(D::Text developer, D::Text filter, std::string_view rest) {
    return fmt::format("{} : {} : {}", developer, filter, rest);
}

std::string concatenated(const D::Texts& strings) {
    std::string text;
    for (const std::string& part : strings)
        text += part;
    return text;
}

} // namespace

void D::LogClientError(Text developer, Text filter, const Texts& strings) {
    engine::logError(prefixed(developer, filter, concatenated(strings)));
}

void D::Log(Text developer, Text filter, Text visualType, const Texts& strings) {
    if (allow(filter))
        LogOut(prefixed(developer, filter, concatenated(strings)), visualType);
}

void D::LogB(Text developer, Text filter, Text visualType, bool show, const Texts& strings) {
    if (show)
        Log(developer, filter, visualType, strings);
}

void D::LogF(Text developer, Text filter, Text visualType, Text formatString, const Texts& strings) {
    if (allow(filter))
        LogOut(prefixed(developer, filter, Localization::Format(formatString, strings)), visualType);
}

void D::LogC(const std::function<std::string()>& callback, Text developer, Text filter, Text visualType,
             Text formatString) {
    if (allow(filter) && callback)
        LogOut(prefixed(developer, filter, Localization::Format(formatString, {callback()})), visualType);
}

void D::LogS(const Texts& strings) {
    if (allow(DFilters::DEFAULT))
        LogOut(prefixed(DFilters::DEFAULT, DFilters::dev::NA, concatenated(strings)), vLog);
}

bool D::allow(Text filter) {
    return std::ranges::any_of(*typeList, [&](const std::string& on) { return on == DFilters::ALL || on == filter; });
}

void D::LogOut(Text text, Text visualType) {
    if (visualType == vWarn)
        engine::logWarning(text);
    else if (visualType == vError)
        engine::logError(text);
    else
        engine::logInfo(text);
}
