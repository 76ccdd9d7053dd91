#include "engine/base/OpenFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

int openRegularFile(const std::filesystem::path& file, int flags, unsigned mode) {
    // Looked at first, so that a device is not even opened; and again once open, for what took its place meanwhile.
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    const int descriptor = ::open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, static_cast<mode_t>(mode));
    if (descriptor < 0)
        return -1;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = S_ISREG(status.st_mode) ? errno : EINVAL;
        ::close(descriptor);
        errno = reason;
        return -1;
    }
    // A regular file never blocks; the flag goes, so that the descriptor behaves as any other.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

FileStream openRegularStream(const std::filesystem::path& file, const char* mode) {
    FileStream none(nullptr, std::fclose);
    int flags = 0;
    switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: errno = EINVAL; return none;
    }
    const int descriptor = openRegularFile(file, flags);
    if (descriptor < 0)
        return none;
    std::FILE* stream = ::fdopen(descriptor, mode);
    if (!stream)
        ::close(descriptor);
    return {stream, std::fclose};
}

InputFile::InputFile(const std::filesystem::path& file)
    : std::istream(nullptr), descriptor(openRegularFile(file, O_RDONLY)), failure(descriptor < 0 ? errno : 0),
      buffer(descriptor, std::ios::in | std::ios::binary) {
    if (!isOpen())
        setstate(std::ios::failbit);
    else
        rdbuf(&buffer);
}

} // namespace engine
