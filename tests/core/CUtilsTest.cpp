/*
 * Checks picture caching, timed actions, list cutting and plane geometry in CUtils. The fixture
 * puts a PictureServer behind the download port, so every fetch ends in a local answer and raises
 * a counter that the tests read. LoadPicture is asked for pictures through that port, while the
 * other tests call CUtils directly and move time on with drive.
 */
#include "core/util/CUtils.h"
#include "core/ports/DownloadPort.h"
#include "engine/storage/Files.h"
#include "engine/values/Hash.h"
#include "support/EngineTest.h"

namespace {

/// Serves one picture for every address, and counts the fetches.
class PictureServer : public DownloadPort {
public:
    explicit PictureServer(int& fetches) : fetches(fetches) {}
    void download(engine::Object*, const std::string& url, Done done) override {
        ++fetches;
        // The answer is given before download returns, so a test can look at its results right
        // after LoadPicture without running frames. An address ending in "missing" gets no bytes,
        // which stands for a failed fetch.
        done(url.ends_with("missing") ? std::nullopt : engine::fromBase64(kOnePixelPng));
    }

    static constexpr const char* kOnePixelPng =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

private:
    int& fetches;
};

class CUtilsTest : public EngineTest {
protected:
    // The installed server keeps a reference to fetches, so it may be used only while this fixture
    // lives.
    CUtilsTest() { Port<DownloadPort>::install(std::make_unique<PictureServer>(fetches)); }

    int fetches = 0;
};

TEST_F(CUtilsTest, PicturesAreCachedInTheirOwnFolderWhateverTheAddressSays) {
    const std::filesystem::path folder = engine::dataFolder() / "picture_cache";
    const std::vector<std::string> addresses = {"https://cdn.example/friends/preferences.db",
                                                "https://other.example/preferences.db",
                                                "https://cdn.example/a/../../../../preferences.db", "https://x/"};
    std::set<std::filesystem::path> paths;
    for (const std::string& url : addresses) {
        const std::filesystem::path path = CUtils::GetLocalPath(url);
        EXPECT_EQ(path.parent_path(), folder) << url;
        paths.insert(path);
    }
    // Equal sizes mean that no two addresses share a file, even the three that end in
    // preferences.db.
    EXPECT_EQ(paths.size(), addresses.size());
}

TEST_F(CUtilsTest, ALoadedPictureIsFetchedOnceAndThenReadFromTheCache) {
    const std::string url = "https://cdn.example/photo.png";
    std::vector<bool> shown;
    const auto show = [&](engine::Sprite sprite) { shown.push_back(static_cast<bool>(sprite)); };

    CUtils::LoadPicture(engine::wholeRun(), url, show);
    CUtils::LoadPicture(engine::wholeRun(), url, show);
    CUtils::LoadPicture(engine::wholeRun(), "https://cdn.example/missing", show);

    EXPECT_EQ(shown, (std::vector{true, true, false}));
    // The second call for the photo is served from the cache, so the two fetches are the first
    // photo and the missing one. A failed fetch leaves nothing in the cache.
    EXPECT_EQ(fetches, 2);
    EXPECT_TRUE(CUtils::IsCacheExists(url));
    EXPECT_FALSE(CUtils::IsCacheExists("https://cdn.example/missing"));
}

TEST_F(CUtilsTest, ActionTimesKeepTheirSecondsAndCountFromTheFirstAsk) {
    CUtils::SetActionTime("exact", 1772625600.25);
    EXPECT_EQ(CUtils::GetActionTime("exact"), 1772625600.25);

    EXPECT_TRUE(CUtils::IsActionAvailable("gift", 60, true));
    // With false, the first ask only starts the 60 seconds. After 30 the answer is still no, and
    // after 30 + 31 = 61 it is yes. With true, the first ask already succeeds.
    EXPECT_FALSE(CUtils::IsActionAvailable("offer", 60, false));
    drive->wait(30);
    EXPECT_FALSE(CUtils::IsActionAvailable("offer", 60, false));
    drive->wait(31);
    EXPECT_TRUE(CUtils::IsActionAvailable("offer", 60, false));
}

TEST_F(CUtilsTest, ListsAreReadAndCutAsTheirSeparatorsSay) {
    // Empty items and items that are not numbers are dropped, so only 1 and 2 remain.
    EXPECT_EQ(CUtils::BuildListFromString<int>("1,,2,x", ','), (std::vector{1, 2}));
    EXPECT_EQ(CUtils::BuildListFromString<std::string>("a||b"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(CUtils::BuildListFromString<float>("").empty());
    EXPECT_EQ(CUtils::BuildStringFromCollection(std::vector{1, 2, 3}, ','), "1,2,3");
    // A "\r\n" pair is one break, so no empty line appears between a and b.
    EXPECT_EQ(CUtils::SeparateLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));

    const auto isZero = [](int value) { return value == 0; };
    // Split keeps the runs between matching items and GetArrList keeps the runs of matching items.
    // Neither gives an empty run for neighbouring or trailing zeros.
    EXPECT_EQ(CUtils::Split(std::vector{1, 0, 0, 2, 3, 0}, isZero), (std::vector<std::vector<int>>{{1}, {2, 3}}));
    EXPECT_EQ(CUtils::GetArrList(std::vector{0, 1, 0, 0, 5}, isZero), (std::vector<std::vector<int>>{{0}, {0, 0}}));
}

TEST_F(CUtilsTest, GeometryFollowsTheSideOfTheWay) {
    EXPECT_EQ(CUtils::GetSign({0, 0}, {1, 0}, {0.5f, 1}), 1);
    EXPECT_EQ(CUtils::GetSign({0, 0}, {1, 0}, {0.5f, -1}), -1);
    // The middle of the way is (1, 0), and the offset of 1 moves it to the left side, the side for
    // which GetSign gives 1.
    const engine::Vec2 middle = CUtils::GetMiddlePoint({0, 0}, {2, 0}, 1);
    EXPECT_TRUE(CUtils::EqualVector3(middle, {1, 1}));
    // The point is (1, 0) away from the pivot. A quarter turn counterclockwise makes that (0, 1),
    // which gives (1, 2).
    EXPECT_TRUE(CUtils::EqualVector3(CUtils::RotatePointAroundPivot({2, 1}, {1, 1}, 90), {1, 2}));
    EXPECT_FALSE(CUtils::EqualVector3({0, 0}, {0.001f, 0}));
}

} // namespace
