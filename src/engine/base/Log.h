#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// Writes one line to standard error. Safe on any thread.
void log(LogLevel level, std::string_view message);

inline void logInfo(std::string_view message) {
    log(LogLevel::Info, message);
}
inline void logWarning(std::string_view message) {
    log(LogLevel::Warning, message);
}
inline void logError(std::string_view message) {
    log(LogLevel::Error, message);
}

/// Lines below this level are not printed, though listeners and the log file still get them. Warning at first.
void setPrintedLogLevel(LogLevel lowest);

/// One line for the person at the terminal, whatever level is printed; the log file takes it as information.
void logNotice(std::string_view message);

/// From now on every line, whatever its level, is also added to this file. One that has grown past a megabyte is
/// moved aside first, to the same name ending in ".old", so that two at most are kept. An empty path stops it.
void setLogFile(const std::filesystem::path& file);

/// Calls the listener with every line logged on the main thread, except those that a listener logs itself.
void listenToLog(Object* owner, std::function<void(LogLevel, const std::string&)> listener);

/// Error lines since the engine started.
int errorCount();

void logException(std::string_view where, const std::exception& error);

/// Runs the action; an exception that escapes it is logged as an error.
template <class Action>
void guarded(std::string_view where, Action&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        logException(where, error);
    }
}

} // namespace engine
