#include "engagement/share/WGScreenshotter.h"
#include "engagement/social/FacebookPlugin.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

TEST(SocialNames, DisplayNamesAndStageHosts) {
    // A surname is cut to its initial and a dot, and without one no dot is added. With the flag
    // false, "-stage" goes behind the first label of the host and the path stays as it was.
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
    // Words come out shortest first; found ones are spelled and the others become one zero per
    // letter. The star of DOG* is not counted as a letter, so it shows as 000. Of the eleven words
    // in the last row, the eight shortest appear.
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
    // These include path parts, an empty id and digits followed by a line break, which a loose
    // match of the end of the text would let through.
    for (const std::string id : {"", "../1", "12/34", "1.2", "12a", "..", "100001\n"}) {
        bool failed = false, succeeded = false;
        FacebookAvatarHelper::RequestProfilePic(
            id, [&](const std::string&, engine::Sprite) { succeeded = true; }, [&] { failed = true; });
        // Read right after the call without running any frames, so the failure has to be reported
        // before RequestProfilePic returns.
        EXPECT_TRUE(failed) << id;
        EXPECT_FALSE(succeeded) << id;
    }
}

/// A network whose replies wait until the test hands them back, as a slow network's would.
class HeldReplies : public SocialNetworkKit {
public:
    void init(const std::string&, Done done) override { done(); }
    bool loggedIn() override { return signedIn; }
    std::string userId() override { return signedIn ? "100001" : ""; }
    std::string accessToken() override { return signedIn ? "token" : ""; }
    // Signing in finishes at once, as init() does; only graph and photo replies are held back.
    void logIn(const std::vector<std::string>&, Done done) override {
        signedIn = true;
        done();
    }
    // Keeps the held replies, so those of an ended session can still be handed back.
    void logOut() override { signedIn = false; }
    void graphGet(const std::string& query, GraphReply reply) override { held.emplace_back(query, std::move(reply)); }
    void shareLink(const std::string&, const std::string&, DialogResult) override {}
    void feed(const std::string&, const std::string&, DialogResult) override {}
    void appInvite(const std::string&, DialogResult) override {}
    void postPhoto(const std::string&, GraphReply reply) override { held.emplace_back("photo", std::move(reply)); }
    void picture(const std::string&, std::function<void(engine::Sprite)>) override {}

    bool signedIn = false;
    // Entries are added in the order of the requests and not removed, so an index names the same
    // request for the whole test.
    std::vector<std::pair<std::string, GraphReply>> held;
};

class SocialSessions : public EngineTest {};

TEST_F(SocialSessions, RequestsUnderWayWhenThePlayerSignsOutEndQuietlyAndTheNextSessionsAreTaken) {
    FacebookPlugin::reset();
    auto owned = std::make_unique<HeldReplies>();
    // Taken before ownership moves to the plugin's side, because the pointer itself is empty
    // afterwards. It is good for as long as the kit stays installed.
    HeldReplies& network = *owned;
    installSocialNetworkKit(std::move(owned));
    FacebookPlugin::init("Social", "Quillrush");
    log.errors.clear(); // a bare engine has no game's configuration to read
    FacebookPlugin::PerformTask(FacebookPlugin::TASK_LOGIN);
    // Entry 0 is the friends request and entry 1 the profile; the screenshot then becomes entry 2.
    ASSERT_EQ(network.held.size(), 2u) << "the friends and the profile are asked for";
    FacebookPlugin::PostScreenshot("png");
    ASSERT_EQ(network.held.size(), 3u);

    FacebookPlugin::LogOut();
    // Both failures belong to a session the player has left, so they must reach neither the errors
    // nor the rest of the log.
    network.held[1].second("(#102) the session has ended", "");
    network.held[2].second("(#102) the session has ended", "");
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_FALSE(log.saw("session has ended"));

    FacebookPlugin::PerformTask(FacebookPlugin::TASK_LOGIN);
    // The second login adds entries 3 (friends) and 4 (profile) behind the three old ones.
    ASSERT_EQ(network.held.size(), 5u);
    const auto friends = [](const std::string& id) { return R"({"data": [{"id": ")" + id + R"(", "name": "A"}]})"; };
    // The player is signed in again at this point, so asking only whether someone is signed in
    // would let this list through. The reply has to be matched to the session that asked for it.
    network.held[0].second("", friends("100002"));
    EXPECT_TRUE(FacebookPlugin::userFriendsIds().empty()) << "the first session's friends came after it ended";
    network.held[3].second("", friends("100003"));
    EXPECT_EQ(FacebookPlugin::userFriendsIds(), std::vector<std::string>{"100003"});
    network.held[4].second("(#4) too many calls", "");
    EXPECT_EQ(log.errors.size(), 1u) << "a live session's failure is still an error";
    // Ends the second session, so that the plugin, which is reached through static functions, is
    // not left signed in.
    FacebookPlugin::LogOut();
}

} // namespace
