/*
 * Checks where friends' markers stand on the level map, how FaceController keeps lists of friends,
 * scores and permissions as joined texts, and when the achievement popup closes. The marker test
 * is a plain table, while the others run on the engine fixture. The popup test plays the Facebook
 * plugin's part by posting its update notification, so no network takes part. The order of its
 * steps matters, because each one builds on the popup state left by the one before.
 */
#include "core/base/NotificationCenter.h"
#include "engagement/share/ShareFacebookAchievementPopup.h"
#include "engagement/social/FacebookPlugin.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/selection/FriendAvatars.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

TEST(FriendMarkers, FriendsOnOneLevelStandSideBySideAndNoneStandsPastTheLast) {
    struct Case {
        std::vector<int> levels;
        std::vector<FriendMarkerPlace> places;
    };
    // Markers on one level are 0.1 apart and centred: three stand at -0.1, 0 and 0.1, two at -0.05
    // and 0.05. Levels 0 and 51 get no marker, 50 being the last. friendIndex still counts the
    // skipped friends, so in the second row the last marker belongs to friend 3, not 2.
    const Case cases[] = {
        {{7, 7, 7}, {{0, 7, -0.1f}, {1, 7, 0}, {2, 7, 0.1f}}},
        {{7, 51, 3, 7}, {{0, 7, -0.05f}, {2, 3, 0}, {3, 7, 0.05f}}},
        {{50, 0}, {{0, 50, 0}}},
        {{}, {}},
    };
    for (const Case& test : cases) {
        const std::vector<FriendMarkerPlace> places = friendMarkerPlaces(test.levels);
        // Stops the test on a wrong count, since the loop below indexes both lists by the same i.
        ASSERT_EQ(places.size(), test.places.size());
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].friendIndex, test.places[i].friendIndex);
            EXPECT_EQ(places[i].level, test.places[i].level);
            EXPECT_NEAR(places[i].offset, test.places[i].offset, 1e-6);
        }
    }
}

class FriendData : public EngineTest {};

TEST_F(FriendData, LevelsMoveOnOncePerDayByAtMostTwoAndNeverPastTheLast) {
    EXPECT_FALSE(FaceController::ChangeFriendLevels(4)) << "no friends, nothing to move";
    // The second friend starts one short of the last level and the third on it, so the limit is
    // met within the first few moves.
    FaceController::SetFriendLevels("1|49|50");
    ASSERT_TRUE(FaceController::ChangeFriendLevels(4));
    const std::string once = FaceController::GetFriendLevels();
    // A second call with the same day number returns false and must leave the stored text as it
    // was.
    EXPECT_FALSE(FaceController::ChangeFriendLevels(4));
    EXPECT_EQ(FaceController::GetFriendLevels(), once);
    // Each new day returns true, even when friends at the last level have nowhere to go. With day
    // 4 this makes 21 moves, so the first friend reaches at most 1 + 21 * 2 = 43 and cannot be
    // among those found past 49 below.
    for (int day = 5; day < 25; ++day)
        ASSERT_TRUE(FaceController::ChangeFriendLevels(day));
    // Twenty days later the friends near the end have stopped at the last level.
    EXPECT_TRUE(FaceController::GetFriendLevels().ends_with("|50|50")) << FaceController::GetFriendLevels();
    EXPECT_EQ(FaceController::GetFriendIndexesPassed(49), (std::vector<int>{1, 2}));
}

TEST_F(FriendData, ScoresAndPermissionsReadBackFromTheirJoinedTexts) {
    // Setting index 2 first makes the list grow, and the gap at index 1 is filled with 0. Reading
    // past the end gives 0 for a score and an empty text for an avatar address.
    FaceController::SetMyScore(2, 130);
    FaceController::SetMyScore(0, 40);
    EXPECT_EQ(FaceController::GetMyScores(), "40|0|130");
    EXPECT_EQ(FaceController::GetMyScore(2), 130);
    EXPECT_EQ(FaceController::GetMyScore(9), 0);
    FaceController::SetFriendScores(1, "5|6");
    EXPECT_EQ(FaceController::GetFriendScore(1, 1), 6);
    FaceController::SetFriendAvatarUrls("a|b");
    EXPECT_EQ(FaceController::GetFriendAvatarUrl(1), "b");
    EXPECT_EQ(FaceController::GetFriendAvatarUrl(2), "");
    EXPECT_FALSE(FaceController::HasPublishActions());
    // Permissions are joined with commas, whereas the friend and score lists use a vertical bar.
    FaceController::SetPermissions("email,publish_actions");
    EXPECT_TRUE(FaceController::HasPublishActions());
    FaceController::IncreaseInvitableOffset();
    EXPECT_EQ(FaceController::GetInvitableOffset(), 1);
}

TEST_F(FriendData, TheAchievementPopupHidesAfterAFailedLoginAndIgnoresOthersResults) {
    FacebookPlugin::reset();
    engine::Node& root = canvas().addChild("Popup");
    ShareFacebookAchievementPopup& popup = root.add<ShareFacebookAchievementPopup>();
    // Posts the same notification the popup listens for, with the request it answers and whether
    // that succeeded.
    auto post = [](FacebookPlugin::FBRequest request, bool success) {
        NotificationCenter::Post(FacebookPlugin::OnFacebookPluginUpdate, nullptr,
                                 {{"success", success}, {"request", request}});
    };
    // The popup reacts only after its own share click has set fbTriggered, so a failed login begun
    // elsewhere leaves it open. Once triggered, it still passes over results of other requests,
    // such as GET_FRIENDS below.
    post(FacebookPlugin::LOGIN, false);
    EXPECT_TRUE(root.activeSelf()) << "not started from this popup";
    popup.OnShareClick();
    EXPECT_TRUE(popup.fbTriggered);
    post(FacebookPlugin::GET_FRIENDS, true);
    EXPECT_TRUE(root.activeSelf());
    post(FacebookPlugin::LOGIN, false);
    EXPECT_FALSE(popup.fbTriggered);
    EXPECT_FALSE(root.activeSelf());

    // The failed login hid the popup, so it is shown again for the second case. With PUBLISH
    // already marked complete, a click starts no request and just closes it.
    root.setActive(true);
    FacebookPlugin::MakeTaskComplete(FacebookPlugin::PUBLISH);
    popup.OnShareClick();
    EXPECT_FALSE(popup.fbTriggered) << "already shared";
    EXPECT_FALSE(root.activeSelf());
}

} // namespace
