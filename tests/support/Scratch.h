/*
 * Gives a test a folder of its own in the system's temporary directory and a searchable record of
 * the engine's log lines.
 */
#pragma once

#include "engine/base/Log.h"
#include "engine/base/Object.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

/// Noon UTC on Wednesday 4 March 2026.
inline constexpr std::int64_t kTestCalendar = 1'772'625'600'000;

/// An empty folder that is removed afterwards.
struct ScratchFolder {
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "wordgames-XXXXXX";
        // mkdtemp writes the generated name over the six X characters, so pattern must be writable
        // and holds the real path afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make " + pattern);
        path = pattern;
    }
    // The destructor deletes the folder, so a copy would delete it while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

/// Keeps what is logged from listen until the engine shuts down.
struct LogRecorder : engine::Object {
    // Called again for each new engine; lines recorded earlier stay.
    void listen() {
        engine::listenToLog(this, [this](engine::LogLevel level, const std::string& line) {
            lines.push_back(line);
            if (level == engine::LogLevel::Error)
                errors.push_back(line);
        });
    }
    bool saw(std::string_view text) const {
        return std::ranges::any_of(lines, [&](const auto& line) { return line.find(text) != line.npos; });
    }

    std::vector<std::string> lines;
    std::vector<std::string> errors;
};
