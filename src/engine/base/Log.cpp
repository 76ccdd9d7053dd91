/*
 * Takes a message through a fixed path: cut to length, counted if it is an error, printed if its
 * level is high enough, added to the log file, then handed to listeners. The file has its own
 * mutex, and the counter and the printing threshold are atomic, so other threads can log as well.
 * Listeners are reached only from the main thread.
 */
#include "engine/base/Log.h"

#include "engine/base/OpenFile.h"
#include "engine/base/Signal.h"
#include "engine/base/Static.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fmt/format.h>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::atomic<int> errors = 0;
std::atomic<LogLevel> printedLevel = LogLevel::Warning;
// Captured during static initialization, so the thread that loads the program counts as the main
// one.
const std::thread::id mainThread = std::this_thread::get_id();
const ResetHook resetErrors([] { errors = 0; });

// Indexed by LogLevel, so the order must follow the enum.
constexpr const char* kNames[] = {"info", "warning", "error"};
constexpr std::uintmax_t kMostLogBytes = 1 << 20;
/// A longer message is cut, so that one line cannot flood the terminal or outgrow the log's own cap.
constexpr std::size_t kMostLineBytes = 4096;

/// The message, cut at a whole character within the line's limit and saying how much was left out.
std::string_view within(std::string_view message, std::string& cut) {
    if (message.size() <= kMostLineBytes)
        return message;
    std::size_t end = kMostLineBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so this steps back to where it
    // begins: a three-byte character starting at byte 4095 moves the cut from 4096 to 4095.
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
        --end;
    cut = fmt::format("{} [{} more bytes left out]", message.substr(0, end), message.size() - end);
    return cut;
}

// Declared early for LogFile::open, which runs with the lock held: calling log there would take
// the same mutex again.
void print(const std::string& line);

struct LogFile {
    std::mutex lock;
    std::filesystem::path path;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    std::uintmax_t bytes = 0;

    /// With the lock held.
    void open() {
        std::error_code ignored;
        bytes = std::filesystem::file_size(path, ignored);
        if (ignored)
            bytes = 0;
        else if (bytes > kMostLogBytes) {
            file.reset();
            std::filesystem::rename(path, path.string() + ".old", ignored);
            bytes = 0;
        }
        // Only a regular file: a pipe in its place would hold the start until someone read it.
        file = openRegularStream(path, "a");
        if (!file && errno == EINVAL)
            print(fmt::format("warning: {} is not a regular file, so no log is kept there\n", path.string()));
        std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     ignored);
    }

    void write(const std::string& line) {
        const std::scoped_lock held(lock);
        if (!file)
            return;
        std::fwrite(line.data(), 1, line.size(), file.get());
        // Flushed before the size check, since open asks the file system for the size and must see
        // this line counted.
        std::fflush(file.get());
        if ((bytes += line.size()) > kMostLogBytes)
            open();
    }
};

LogFile& logFile() {
    static LogFile kept;
    return kept;
}

void print(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stderr);
}

Signal<LogLevel, const std::string&>& listeners() {
    static Static<Signal<LogLevel, const std::string&>> signal;
    return *signal;
}

} // namespace

void log(LogLevel level, std::string_view whole) {
    std::string cut;
    const std::string_view message = within(whole, cut);
    if (level == LogLevel::Error)
        ++errors;
    const std::string line = fmt::format("{}: {}\n", kNames[static_cast<int>(level)], message);
    if (level >= printedLevel)
        print(line);
    logFile().write(line);
    // The thread test comes first, so only the main thread touches this plain flag. It keeps a
    // listener that logs from being called again without end; its line is still printed and filed.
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

void logNotice(std::string_view message) {
    // At Info, log prints the line itself, and printing it here too would show it twice.
    if (printedLevel > LogLevel::Info)
        print(fmt::format("{}\n", message));
    log(LogLevel::Info, message);
}

void setLogFile(const std::filesystem::path& path) {
    LogFile& kept = logFile();
    const std::scoped_lock held(kept.lock);
    kept.path = path;
    if (path.empty())
        kept.file.reset();
    else
        kept.open();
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
