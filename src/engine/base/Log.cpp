#include "engine/base/Log.h"

#include "engine/base/Signal.h"
#include "engine/base/Static.h"

#include <atomic>
#include <cstdio>
#include <fmt/format.h>
#include <thread>

namespace engine {
namespace {

std::atomic<int> errors = 0;
std::atomic<LogLevel> printedLevel = LogLevel::Warning;
const std::thread::id mainThread = std::this_thread::get_id();
const ResetHook resetErrors([] { errors = 0; });

Signal<LogLevel, const std::string&>& listeners() {
    static Static<Signal<LogLevel, const std::string&>> signal;
    return *signal;
}

} // namespace

void log(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error)
        ++errors;
    if (level >= printedLevel) {
        constexpr const char* kNames[] = {"info", "warning", "error"};
        const std::string line = fmt::format("{}: {}\n", kNames[static_cast<int>(level)], message);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    static bool delivering = false;
    if (std::this_thread::get_id() != mainThread || delivering)
        return;
    delivering = true;
    listeners().emit(level, std::string(message));
    delivering = false;
}

void setPrintedLogLevel(LogLevel lowest) {
    printedLevel = lowest;
}

void listenToLog(Object* owner, std::function<void(LogLevel, const std::string&)> listener) {
    listeners().connect(owner, std::move(listener));
}

int errorCount() {
    return errors;
}

void logException(std::string_view where, const std::exception& error) {
    logError(fmt::format("Exception in {}: {}", where, error.what()));
}

} // namespace engine
