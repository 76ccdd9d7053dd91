#include "engagement/share/WGScreenshotter.h"
#include "engagement/social/FacebookPlugin.h"

#include <gtest/gtest.h>

namespace {

TEST(SocialNames, DisplayNamesAndStageHosts) {
    EXPECT_EQ(FacebookPlugin::displayName("Ann", "Lee"), "Ann L.");
    EXPECT_EQ(FacebookPlugin::displayName("Ann", ""), "Ann");
    EXPECT_EQ(FacebookPlugin::displayName("", ""), "");
    EXPECT_EQ(FacebookPlugin::hostForEnvironment("play.example.com/friends", false), "play-stage.example.com/friends");
    EXPECT_EQ(FacebookPlugin::hostForEnvironment("play.example.com", true), "play.example.com");
}

TEST(SocialNames, TheLevelLinkShowsFoundWordsAndOnlyTheLengthsOfTheOthers) {
    struct Case {
        std::string answers;
        std::vector<std::string> found;
        std::string words;
    };
    const std::vector<Case> cases{
        {"HORSE|CAT|DOG*|AT", {"CAT", "AT"}, "AT_CAT_000_00000"},
        {"HORSE|CAT", {}, "000_00000"},
        {"A|BB|CCC|DDDD|EEEEE|FFFFFF|GGGGGGG|HHHHHHHH|IIIIIIIII|JJJJJJJJJJ|KKKKKKKKKKK",
         {"A"},
         "A_00_000_0000_00000_000000_0000000_00000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WGScreenshotter::levelWords(c.answers, c.found), c.words) << c.answers;
}

TEST(SocialPictures, AnIdThatIsNotAllDigitsNeverBecomesAFileName) {
    for (const std::string id : {"", "../1", "12/34", "1.2", "12a", "..", "100001\n"}) {
        bool failed = false, succeeded = false;
        FacebookAvatarHelper::RequestProfilePic(
            id, [&](const std::string&, engine::Sprite) { succeeded = true; }, [&] { failed = true; });
        EXPECT_TRUE(failed) << id;
        EXPECT_FALSE(succeeded) << id;
    }
}

} // namespace
