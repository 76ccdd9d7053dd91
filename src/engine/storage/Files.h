#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Whole files. Nothing here throws, and all but the data folder's two functions are safe on any thread.
namespace engine {

/// Where this run's game keeps what it saves. Empty until the engine sets it.
const std::filesystem::path& dataFolder();
void setDataFolder(std::filesystem::path folder);

bool fileExists(const std::filesystem::path& file);

/// What a file may hold unless its reader says less. Nothing the game writes or ships comes near it.
constexpr std::uintmax_t kMostFileBytes = 64 << 20;
/// Nothing for a missing file, or one larger than mostBytes, which is refused with a log line and, when it lies in
/// the data folder, set aside so that the next start does not meet it again.
std::optional<std::string> readFile(const std::filesystem::path& file, std::uintmax_t mostBytes = kMostFileBytes);

enum class FileAccess {
    Normal,
    /// For a key: only the user can read it, and it has reached the disk when the call returns.
    Secret
};

/// Makes missing folders, writes beside the file and renames into place, so that a reader finds the old content or the
/// new and never a part. The file is readable by its owner alone. A failure is logged, and leaves the old file.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view content,
                         FileAccess access = FileAccess::Normal);
/// The same, for content in parts, which is then never gathered in one piece in memory.
bool writeFileAtomically(const std::filesystem::path& file, std::span<const std::string_view> parts,
                         FileAccess access = FileAccess::Normal);
bool removeFile(const std::filesystem::path& file);

/// The files directly in a folder, sorted by name.
std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder);

/// Makes the folder, and tightens it to its owner alone (0700) and the files directly in it too (0600), saying so in
/// the log when it had to.
void keepPrivate(const std::filesystem::path& folder);

/// For checks: makes the data folder behave as a disk of this many bytes, which a write that would take it past them
/// meets as full, as on a real full disk. Zero, as at first, lifts it.
void setDataFolderQuota(std::uintmax_t bytes);
/// False when the data folder has a quota and that many bytes more would not fit in it.
bool dataFolderHasRoomFor(std::uintmax_t bytes);

/// Renames a damaged file to "<name>.damaged-<n>" and says so in the log. Gives the new path.
std::optional<std::filesystem::path> setAside(const std::filesystem::path& file);

} // namespace engine
