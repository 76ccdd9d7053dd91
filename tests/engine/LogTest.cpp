/*
 * Writes through the engine's log into a scratch folder and reads the files back, checking the
 * line format, the bound on disk space and the cut of an overlong message. The log's level and
 * file are global state, so each test sets both and resets them at its end.
 */
#include "engine/base/Log.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Log, TheFileTakesEveryLineAndKeepsTwoAtMost) {
    const ScratchFolder folder;
    const std::filesystem::path file = folder.path / "log.txt";
    engine::setPrintedLogLevel(engine::LogLevel::Error);
    engine::setLogFile(file);
    engine::logWarning("not for the terminal");
    engine::logInfo("nor this");
    EXPECT_EQ(read(file), "warning: not for the terminal\ninfo: nor this\n");

    // 600 lines of 4096 bytes come to 2,457,600, more than the two files may hold together (2 *
    // 1,056,768 = 2,113,536), so some lines must have been dropped.
    const std::string longLine(4096, 'x');
    for (int line = 0; line < 600; ++line)
        engine::logInfo(longLine);
    engine::setLogFile({});
    engine::setPrintedLogLevel(engine::LogLevel::Warning);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".old"));
    EXPECT_LE(std::filesystem::file_size(file), (1u << 20) + 8192);
    EXPECT_LE(std::filesystem::file_size(file.string() + ".old"), (1u << 20) + 8192);
}

TEST(Log, AHugeLineIsCutAtAWholeCharacterAndSaysHowMuchWasLeftOut) {
    const ScratchFolder folder;
    const std::filesystem::path file = folder.path / "log.txt";
    engine::setPrintedLogLevel(engine::LogLevel::Error);
    engine::setLogFile(file);
    // Two-byte letters put a character across the cut.
    engine::logInfo("x" + std::string(3 << 20, '\xC3'));
    engine::setLogFile({});
    engine::setPrintedLogLevel(engine::LogLevel::Warning);
    const std::string line = read(file);
    // About 3 MiB went in, so a line under 5000 bytes was cut.
    EXPECT_LT(line.size(), 5000u);
    EXPECT_NE(line.find("more bytes left out]"), std::string::npos);
    EXPECT_NE(line.find("x\xC3"), std::string::npos);
}

} // namespace
