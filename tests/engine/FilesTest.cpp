/*
 * Checks, on real files in scratch folders, the size limit on reading and the permissions on what
 * is saved. The first test points the engine's data folder at its scratch folder and clears that
 * setting at the end, because where a file lies decides what happens to it when it is refused.
 */
#include "engine/storage/Files.h"
#include "support/Scratch.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(Files, AFileBeyondItsReadersLimitIsRefusedAndInTheDataFolderSetAside) {
    const ScratchFolder folder;
    const fs::path data = folder.path / "data", outside = folder.path / "outside.txt", saved = data / "save.json";
    fs::create_directories(data);
    engine::setDataFolder(data);
    std::ofstream(outside) << std::string(100, 'x');
    std::ofstream(saved) << std::string(100, 'x');

    // The limit is inclusive: 100 bytes pass a limit of 100 and are refused at 99.
    EXPECT_EQ(engine::readFile(saved, 100)->size(), 100u);
    EXPECT_FALSE(engine::readFile(outside, 99));
    EXPECT_TRUE(fs::exists(outside)) << "only what the game saved is set aside";
    EXPECT_FALSE(engine::readFile(saved, 99));
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_TRUE(fs::exists(data / "save.json.damaged-1"));
    engine::setDataFolder({});
}

} // namespace

namespace {

TEST(Files, WhatTheGameSavesIsItsOwnersAloneAndAnOpenFolderIsTightened) {
    const ScratchFolder scratch;
    const fs::path folder = scratch.path / "data";
    // Masks out the owner's bits, so a result of none means that neither the group nor others have
    // any access.
    const auto others = fs::perms::group_all | fs::perms::others_all;
    // The folder does not exist yet, so the write has to create it as well.
    ASSERT_TRUE(engine::writeFileAtomically(folder / "saved.json", "{}"));
    EXPECT_EQ(fs::status(folder / "saved.json").permissions() & others, fs::perms::none);
    std::ofstream(folder / "old.txt") << "written by an earlier build";
    // Set outright, so the starting modes, 0604 here and 0705 for the folder, do not depend on the
    // process's umask. Tightening must remove the outsiders' bits and keep the owner's, giving
    // 0600 and 0700.
    fs::permissions(folder / "old.txt", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    engine::keepPrivate(folder);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(folder / "old.txt").permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

} // namespace
