/*
 * Runs the program's command-line handling with a launcher that merely records the chosen game, to
 * check that names match in any case but must be complete.
 */
#include "app/Arguments.h"

#include <gtest/gtest.h>

namespace {

/// The game that a command line chooses, or nothing when it does not start one.
std::optional<std::string> chosenGame(std::vector<std::string> words) {
    words.insert(words.begin(), "wordgames");
    words.insert(words.end(), {"--data-dir", "/tmp/wordgames-arguments-test"});
    // The pointers are taken after both inserts, since growing the vector could move the strings
    // and leave argv pointing at freed text.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    std::optional<std::string> chosen;
    const int status =
        runProgram(static_cast<int>(argv.size()), argv.data(), "test", [&](const LaunchOptions& options) {
            chosen = options.game;
            return 0;
        });
    return status == 0 ? chosen : std::nullopt;
}

TEST(Arguments, AGameIsNamedInAnyCase) {
    EXPECT_EQ(chosenGame({"--game", "quillrush"}), "Quillrush");
    EXPECT_EQ(chosenGame({"--game", "SEEKRUSH"}), "Seekrush");
    EXPECT_EQ(chosenGame({"--game", "Pebblet"}), "Pebblet");
    EXPECT_EQ(chosenGame({"--game", "quill"}), std::nullopt);
}

} // namespace
