// Levels and categories are copied into the data folder. A build with changed content must replace those copies at
// the next start, in a data folder that already has them.

#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "support/PlayTest.h"

#include <gmock/gmock.h>

namespace {

struct Copy {
    const char* game;
    /// The copy in the data folder, the shipped resource, and the preference that says what was copied.
    const char* file;
    const char* resource;
    const char* copiedKey;
};

class ContentUpdate : public PlayTest, public testing::WithParamInterface<Copy> {};

TEST_P(ContentUpdate, ReachesADataFolderThatHasAnOlderCopy) {
    const Copy& copy = GetParam();
    launch(copy.game);
    close();
    // As a data folder that an earlier build filled with content that has since changed.
    ASSERT_TRUE(engine::writeFileAtomically(data.path / copy.file, "{\"index\":0,\"name\":\"old\",\"levels\":[]}"));
    open();
    const std::string copied = engine::prefs().getString(copy.copiedKey);
    ASSERT_FALSE(copied.empty());
    // Another stamp than the build's, whatever its last character is.
    const char other = copied.back() == '0' ? '1' : '0';
    engine::prefs().setString(copy.copiedKey, copied.substr(0, copied.size() - 1) + other);
    engine::commitPreferences();
    launch();
    EXPECT_EQ(engine::readFile(data.path / copy.file), engine::resources::text(copy.resource));
}

INSTANTIATE_TEST_SUITE_P(
    , ContentUpdate,
    testing::Values(Copy{"Quillrush", "en/Chapter_3.txt", "game/Quillrush/Levels/en/Chapter_3", "PP_123j86_Sync"},
                    Copy{"Seekrush", "Levels/Chapter_3.txt", "game/Seekrush/Levels/Chapter_3", "skr_copied_content"}),
    [](const auto& info) { return info.param.game; });

} // namespace
