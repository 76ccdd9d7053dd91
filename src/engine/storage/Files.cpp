/*
 * Reads, writes, lists and renames whole files, and reports failure by return value and log. A
 * write goes to a draft beside the target, which is renamed over it only once its parts are
 * written and the draft is closed. Paths in the data folder get more: writes count against the
 * quota, and a file too large to read is set aside. The folder's path is a plain global while the
 * quota is atomic, so the folder must be set while no other thread is using it.
 */
#include "engine/storage/Files.h"

#include "engine/base/Log.h"
#include "engine/base/OpenFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path currentDataFolder;
std::atomic<std::uintmax_t> quota = 0;

// Compares the paths as text, without touching the disk or following links. With the data folder
// /a/b, the file /a/b/c gives "c" and is inside, while /a/x gives "../x" and is not.
bool inDataFolder(const fs::path& file) {
    if (currentDataFolder.empty())
        return false;
    const fs::path relative = file.lexically_normal().lexically_relative(currentDataFolder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

bool writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const auto written = ::write(descriptor, content.data(), content.size());
        if (written < 0 && errno != EINTR)
            return false;
        // After an interrupted call written is -1, so nothing is removed and the same bytes are
        // tried again; a short write goes on with the rest.
        content.remove_prefix(std::max<ssize_t>(written, 0));
    }
    return true;
}

bool writeNewFile(const fs::path& file, std::span<const std::string_view> parts, FileAccess access) {
    const bool secret = access == FileAccess::Secret;
    std::uintmax_t size = 0;
    for (std::string_view part : parts)
        size += part.size();
    if (inDataFolder(file) && !dataFolderHasRoomFor(size)) {
        // The caller logs errno, so a refusal by the quota reads like a full disk.
        errno = ENOSPC;
        return false;
    }
    ::unlink(file.c_str());
    // What the game saves is the player's alone.
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // A secret is flushed before the caller renames the draft, so the final name never points at a
    // key that is still only in memory.
    const bool written =
        std::ranges::all_of(parts, [&](std::string_view part) { return writeAll(descriptor, part); }) &&
        (!secret || ::fsync(descriptor) == 0);
    // Closing comes first in the condition, so the descriptor is released even when a write
    // failed.
    return ::close(descriptor) == 0 && written;
}

} // namespace

const fs::path& dataFolder() {
    return currentDataFolder;
}

void setDataFolder(fs::path folder) {
    currentDataFolder = std::move(folder);
}

bool fileExists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

std::optional<std::string> readFile(const fs::path& file, std::uintmax_t mostBytes) {
    const int descriptor = openRegularFile(file, O_RDONLY);
    if (descriptor < 0) {
        if (errno == EINVAL)
            logWarning(fmt::format("{} is not a regular file: refused", file.string()));
        return std::nullopt;
    }
    struct stat status {};
    const auto size = ::fstat(descriptor, &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
    if (size > mostBytes) {
        ::close(descriptor);
        logWarning(fmt::format("{} holds {} bytes, more than the {} it may: refused", file.string(), size, mostBytes));
        if (inDataFolder(file))
            setAside(file);
        return std::nullopt;
    }
    // The size is taken once: what is appended later is not read, and a file that shrank meanwhile
    // gives nothing instead of a part.
    std::string content(size, '\0');
    std::size_t done = 0;
    while (done < content.size()) {
        const auto got = ::read(descriptor, content.data() + done, content.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(descriptor);
    if (done != content.size())
        return std::nullopt;
    return content;
}

bool writeFileAtomically(const fs::path& file, std::string_view content, FileAccess access) {
    return writeFileAtomically(file, std::span(&content, 1), access);
}

bool writeFileAtomically(const fs::path& file, std::span<const std::string_view> parts, FileAccess access) {
    std::error_code error;
    // The error is not looked at here: without the folder, opening the draft fails and is logged
    // below.
    fs::create_directories(file.parent_path(), error);
    // The draft lies in the target's folder, so the rename stays within one file system. Its name
    // is fixed, so two writes of one file must not overlap.
    const fs::path draft = fs::path(file) += ".part";
    if (writeNewFile(draft, parts, access) && ::rename(draft.c_str(), file.c_str()) == 0)
        return true;
    // Comes before removeFile, whose own system calls could overwrite errno.
    logError(fmt::format("Cannot write {}: {}", file.string(), std::generic_category().message(errno)));
    removeFile(draft);
    return false;
}

bool removeFile(const fs::path& file) {
    std::error_code error;
    return fs::remove(file, error);
}

std::vector<fs::path> listFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // A folder that is missing or cannot be opened gives the end iterator at once, and so an empty
    // list.
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error))
        if (entry->is_regular_file(error))
            files.push_back(entry->path());
    // All in one folder, so their texts sort as the paths do, and far sooner: a start lists some thirty folders.
    std::ranges::sort(files, {}, [](const fs::path& file) -> const std::string& { return file.native(); });
    return files;
}

void keepPrivate(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    const auto others = fs::perms::group_all | fs::perms::others_all;
    int tightened = 0;
    if ((fs::status(folder, error).permissions() & others) != fs::perms::none) {
        fs::permissions(folder, fs::perms::owner_all, error);
        tightened += !error;
    }
    // Its files; what lies deeper is closed to others by the folder itself.
    for (fs::directory_iterator entry(folder, error); entry != fs::directory_iterator(); entry.increment(error)) {
        // Looks at a link itself and not at its target, so files elsewhere keep their permissions.
        const fs::file_status status = entry->symlink_status(error);
        if (error || !fs::is_regular_file(status) || (status.permissions() & others) == fs::perms::none)
            continue;
        fs::permissions(entry->path(), fs::perms::owner_read | fs::perms::owner_write, error);
        tightened += !error;
    }
    if (tightened > 0)
        logInfo(fmt::format("{} was readable by others: {} of its files and folders are now the player's alone",
                            folder.string(), tightened));
}

void setDataFolderQuota(std::uintmax_t bytes) {
    quota = bytes;
}

bool dataFolderHasRoomFor(std::uintmax_t bytes) {
    if (quota == 0 || currentDataFolder.empty())
        return true;
    // Counted anew on each call. With a quota of 100 and 70 in use, 30 more bytes fit and 31 do
    // not. A file about to be replaced counts as used, since it stays beside its draft until the
    // rename.
    std::uintmax_t used = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(currentDataFolder, error); entry != fs::recursive_directory_iterator();
         entry.increment(error))
        if (entry->is_regular_file(error))
            used += entry->file_size(error);
    return used + bytes <= quota;
}

std::optional<fs::path> setAside(const fs::path& file) {
    std::error_code error;
    fs::path place;
    // Takes the first free number: with "x.damaged-1" already there, x becomes "x.damaged-2", so
    // earlier damaged files are kept.
    for (int n = 1; place.empty() || fs::exists(place, error); ++n)
        place = fmt::format("{}.damaged-{}", file.string(), n);
    fs::rename(file, place, error);
    if (error) {
        logError(fmt::format("{} is damaged and cannot be set aside: {}", file.string(), error.message()));
        return std::nullopt;
    }
    logWarning(fmt::format("{} is damaged and was set aside as {}", file.string(), place.filename().string()));
    return place;
}

} // namespace engine
