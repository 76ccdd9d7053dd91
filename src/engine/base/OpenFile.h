#pragma once

#include <cstdio>
#include <ext/stdio_filebuf.h>
#include <filesystem>
#include <istream>
#include <memory>

namespace engine {

/// Opens a file only when it is a regular one, close-on-exec so that no child process inherits it, and without ever
/// waiting: a pipe, device, socket or folder in its place is refused before it could block the caller. `flags` and
/// `mode` as for open(2). The descriptor, or -1 with errno saying why (EINVAL for a file of another type).
int openRegularFile(const std::filesystem::path& file, int flags, unsigned mode = 0600);

/// The same, as a C stream opened for "r", "w" or "a" (a "b" is allowed and changes nothing).
using FileStream = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
FileStream openRegularStream(const std::filesystem::path& file, const char* mode);

/// A regular file read as a stream; it reads as failed when the file is missing or of another type.
class InputFile : public std::istream {
public:
    explicit InputFile(const std::filesystem::path& file);
    bool isOpen() const { return descriptor >= 0 && buffer.is_open(); }
    /// Why it did not open, as errno said: EINVAL for a file of another type.
    int error() const { return failure; }

private:
    int descriptor, failure;
    __gnu_cxx::stdio_filebuf<char> buffer;
};

} // namespace engine
