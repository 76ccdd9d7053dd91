#include "engine/base/OpenFile.h"
#include "engine/base/Log.h"
#include "engine/storage/Files.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// The descriptors of this process open on files under `folder`, and whether each is closed on exec.
std::vector<std::pair<fs::path, bool>> openUnder(const fs::path& folder) {
    std::vector<std::pair<fs::path, bool>> found;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (error || !target.string().starts_with(folder.string()))
            continue;
        const int descriptor = std::stoi(entry.path().filename().string());
        found.emplace_back(target, (::fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0);
    }
    return found;
}

// A pipe that no one writes to or reads from: an open that waited for the other end would never return.
TEST(OpenFile, APipeOrAFolderInPlaceOfAFileIsRefusedAtOnce) {
    const ScratchFolder folder;
    const fs::path pipe = folder.path / "log.txt", sub = folder.path / "sub";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(sub);
    for (const fs::path& file : {pipe, sub}) {
        EXPECT_EQ(engine::openRegularFile(file, O_RDONLY), -1) << file;
        EXPECT_EQ(errno, EINVAL) << file;
        EXPECT_EQ(engine::openRegularStream(file, "a"), nullptr) << file;
        EXPECT_FALSE(engine::readFile(file)) << file;
        const engine::InputFile in(file);
        EXPECT_FALSE(in.isOpen()) << file;
        EXPECT_EQ(in.error(), EINVAL) << file;
    }
    // The log goes on without its file.
    engine::setLogFile(pipe);
    engine::logInfo("with nowhere to go");
    engine::setLogFile({});
    EXPECT_TRUE(fs::is_fifo(pipe));

    // A missing file is no other type: it says so.
    const engine::InputFile missing(folder.path / "none");
    EXPECT_EQ(missing.error(), ENOENT);
}

TEST(OpenFile, EveryFileIsClosedOnExecSoThatNoStartedProgramHoldsIt) {
    const ScratchFolder folder;
    const fs::path log = folder.path / "log.txt", data = folder.path / "data.txt";
    std::ofstream(data) << "twelve bytes";
    engine::setLogFile(log);
    engine::logInfo("kept open");
    const engine::InputFile in(data);
    const engine::FileStream out = engine::openRegularStream(folder.path / "out.txt", "w");
    const int descriptor = engine::openRegularFile(data, O_RDONLY);
    ASSERT_TRUE(in.isOpen());
    ASSERT_NE(out, nullptr);
    ASSERT_GE(descriptor, 0);

    const auto open = openUnder(folder.path);
    EXPECT_EQ(open.size(), 4u);
    for (const auto& [file, closedOnExec] : open)
        EXPECT_TRUE(closedOnExec) << file;
    ::close(descriptor);
    engine::setLogFile({});
    EXPECT_EQ(engine::readFile(data), "twelve bytes");
}

} // namespace
