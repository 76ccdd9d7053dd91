/*
 * Takes the social features through the dialogs of a test network: signing in and out, sharing,
 * the friends on the level map, invitations and the help page. A test usually logs in from the
 * settings, closes them and goes on from the lobby. It then checks the screen together with what
 * lies behind it, such as FacebookPlugin, the player's properties, the stored token and the files
 * in the data folder. Much of it rests on the test network's fixed people: the player 100001 and
 * 48 friends, numbered from 100002.
 */
#include "core/app/App.h"
#include "core/config/ConfigController.h"
#include "core/player/Player.h"
#include "core/ports/SocialPort.h"
#include "core/text/Localization.h"
#include "core/util/CUtils.h"
#include "desktop/share/DesktopShareSheet.h"
#include "desktop/social/DesktopSocial.h"
#include "engagement/social/FacebookPlugin.h"
#include "engagement/social/InviteFriends.h"
#include "engagement/social/SocialProfileRow.h"
#include "engine/draw/Label.h"
#include "engine/host/System.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"
#include "games/letterwheel/selection/FriendAvatars.h"
#include "support/PlayTest.h"
#include <map>

#include <regex>

using namespace engine;

#include <set>

namespace {

/// Connects, shares and asks for help as a player does: through the settings, the lobby and the stand-ins' dialogs.
class SocialPlay : public PlayTest {
protected:
    // Tries up to 60 times with three frames between, so a button that is still sliding in or
    // covered by a closing window gets time to become reachable. Only after the last try does it
    // throw, with the screen described.
    void tapPath(std::string_view ending) {
        for (int i = 0; i < 60; ++i, drive->frames(3))
            for (const Item& item : see())
                if (item.button && item.reachable && item.path.ends_with(ending))
                    return drive->tap(item.rect.center());
        throw std::runtime_error(fmt::format("no \"{}\" to tap; on screen:\n{}", ending, describe()));
    }

    void openSettings() {
        tapPath("TopBar/RoundButton");
        drive->wait(1);
    }

    // Starts from the lobby and leaves the settings open, so a caller that wants the lobby has to
    // tap Close. An ASSERT that fails in here returns from this helper alone; the test goes on to
    // its own checks.
    void logIn() {
        openSettings();
        tap("Connect");
        drive->wait(1);
        ASSERT_TRUE(sees(DesktopSocial::kTitle)) << describe();
        tap("Log in as Ann Lee");
        drive->wait(2);
    }

    /// Whether the game was paused with this reason, as its analytics report.
    bool sessionEndedFor(const std::string& intent) const {
        // Searches the events file as plain text, so the pair must appear exactly as written,
        // without spaces. A missing file reads as no pause. The whole file is searched, not only
        // its latest event.
        const std::string events = readFile(data.path / "sdk-events.jsonl").value_or("");
        return events.find("\"Intent\":\"" + intent + "\"") != std::string::npos;
    }

    // Reads the encrypted store itself and not the plugin's copy; it is empty when nobody is
    // logged in.
    static std::string token() { return securePrefs().getString(DesktopSocial::kTokenKey); }

    /// Every file of the data folder but the encrypted store holds none of this text.
    void expectNowhereInTheClear(const std::string& secret) {
        // Reads every regular file below the folder and skips none by name: an encrypted store in
        // there passes because its bytes do not show the text. The log's lines and the screen are
        // searched after the files. The secret must not be empty, since an empty text is found
        // everywhere.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.path)) {
            if (!entry.is_regular_file())
                continue;
            const std::string text = readFile(entry.path()).value_or("");
            EXPECT_EQ(text.find(secret), std::string::npos) << entry.path().filename();
        }
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_FALSE(sees(secret));
    }

    // The list is empty when no profile row exists, so a comparison fails plainly instead of
    // reaching through a null pointer.
    static std::vector<std::string> pictures() {
        const SocialProfileRow* row = findComponent<SocialProfileRow>();
        return row ? row->picturesShown() : std::vector<std::string>{};
    }
};

TEST_F(SocialPlay, ConnectingShowsTheProfileAndFriendsSurvivesARestartAndLoggingOutForgetsIt) {
    launch();
    const Decimal before = App::Player()->credits();
    logIn();
    ASSERT_TRUE(FacebookPlugin::IsLoggedIn()) << describe();
    EXPECT_EQ(FacebookPlugin::userFbid(), "100001");
    EXPECT_EQ(FacebookPlugin::userFriendsIds().size(), 48u);
    EXPECT_TRUE(sees("Ann L.")) << describe();
    // The player's own picture stands first, followed by the first six of the 48 friends.
    EXPECT_EQ(pictures(),
              (std::vector<std::string>{"100001", "100002", "100003", "100004", "100005", "100006", "100007"}));
    EXPECT_GT(App::Player()->credits(), before) << "the first connection pays its bonus";

    const std::string session = token();
    // Asserted before the search below, which would be meaningless with an empty token.
    ASSERT_EQ(session.size(), 64u);
    EXPECT_EQ(App::Player()->Properties()->fb_access_token, session);
    EXPECT_TRUE(serverHoldsSocialToken(App::Player()->id, session)) << "the server is told of the new token";
    // Writes the preferences out first, so that the search of the files covers the new token and
    // not only what was on disk before the login.
    commitPreferences();
    expectNowhereInTheClear(session);

    tap("Close");
    drive->wait(1);
    // After the restart the login has to come from storage: the same token, the same friends and
    // the name, without a dialog.
    relaunch();
    drive->wait(1);
    EXPECT_TRUE(FacebookPlugin::IsLoggedIn());
    EXPECT_EQ(token(), session);
    EXPECT_EQ(FacebookPlugin::userFriendsIds().size(), 48u);
    EXPECT_EQ(App::Player()->Properties()->name, "Ann L.");
    openSettings();
    EXPECT_TRUE(sees("Ann L.")) << describe();
    EXPECT_FALSE(sees("Connect")) << "a connected player is not offered the login";

    tap("Log out");
    drive->wait(1);
    EXPECT_FALSE(FacebookPlugin::IsLoggedIn());
    // Logging out has to clear the token in both places that hold it, the encrypted store and the
    // player's properties, as well as the network's id.
    EXPECT_TRUE(token().empty());
    EXPECT_TRUE(App::Player()->Properties()->fb_access_token.empty());
    EXPECT_TRUE(FacebookPlugin::userFbid().empty());
    EXPECT_TRUE(sees("Connect")) << describe();
    EXPECT_FALSE(sees("Ann L."));
}

TEST_F(SocialPlay, ACancelledLoginChangesNothing) {
    launch();
    openSettings();
    tap("Connect");
    drive->wait(1);
    // Checked while the dialog is still open, since the pause is reported when it takes the screen
    // and not when it is answered.
    EXPECT_TRUE(sessionEndedFor("Facebook")) << "the sign-in takes the screen as the network's would";
    tap("Cancel");
    drive->wait(2);
    EXPECT_FALSE(FacebookPlugin::IsLoggedIn());
    EXPECT_TRUE(token().empty());
    EXPECT_TRUE(App::Player()->Properties()->online_fb_id.empty());
    EXPECT_TRUE(sees("Connect")) << describe();
}

TEST_F(SocialPlay, TheNetworksShareAndInviteDialogsAnswerPostOrCancelOnce) {
    launch();
    logIn();
    tap("Close");
    drive->wait(1);
    // Both callbacks write into the same list. Its being exactly {false, true} at the end shows
    // that Cancel and Post each answered once and in that order; a second answer would make it
    // longer.
    std::vector<bool> answers;
    Port<SocialPort>::get().shareLink("", "I need help with my Daily Challenge!",
                                      [&](bool posted) { answers.push_back(posted); });
    drive->wait(0.5);
    EXPECT_TRUE(sees("I need help with my Daily Challenge!")) << describe();
    EXPECT_TRUE(sessionEndedFor("Facebook"));
    tap(DesktopSocial::kCancel);
    drive->wait(1);
    Port<SocialPort>::get().shareLink("https://play.quorvane.com/word/help/", "Help me",
                                      [&](bool posted) { answers.push_back(posted); });
    drive->wait(0.5);
    EXPECT_TRUE(sees("https://play.quorvane.com/word/help/"));
    tap(DesktopSocial::kPost);
    drive->wait(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    // Inviting takes no callback, so here the dialog's going away after Post is what is checked.
    Port<SocialPort>::get().inviteFriends();
    drive->wait(0.5);
    EXPECT_TRUE(sees("https://play.quorvane.com/friends/app_invite")) << describe();
    tap(DesktopSocial::kPost);
    drive->wait(1);
    EXPECT_FALSE(sees(DesktopSocial::kTitle));
}

TEST_F(SocialPlay, TheShareButtonSavesTheScreenAndShowsTheTextAndTheLevelLink) {
    launch();
    tapPath("WGScreenshotButton");
    drive->wait(1);
    ASSERT_TRUE(sees(share_sheet::kTitle)) << describe();
    EXPECT_TRUE(sessionEndedFor("Share"));
    EXPECT_TRUE(sees("I found a new word game! #")) << describe();
    EXPECT_TRUE(sees("word/invite?chars=")) << describe();
    // The level's words travel in the link as capitals, zeros and underscores. The pattern asks
    // for at least one such character, so a link with an empty list does not pass.
    const std::regex words("words=[A-Z0_]+");
    EXPECT_TRUE(std::ranges::any_of(see(), [&](const Item& item) { return std::regex_search(item.text, words); }))
        << describe();

    std::vector<std::string> pictures;
    // Only the top of the data folder is searched, for a PNG named by four, two, two and six
    // digits with dashes between. Other pictures there are passed over, and exactly one must
    // remain.
    for (const auto& entry : std::filesystem::directory_iterator(data.path))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(\d{4}-\d\d-\d\d-\d{6}\.png)")))
            pictures.push_back(entry.path().string());
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(Sprite::decode(readFile(pictures[0]).value_or(""))) << "the picture is a PNG";

    tap(share_sheet::kCopy);
    drive->wait(0.5);
    // The copied link may be escaped, so it is unescaped before its start and its chars parameter
    // are looked for.
    EXPECT_TRUE(unescapeUrl(system::lastCopied()).starts_with("https://")) << system::lastCopied();
    EXPECT_NE(unescapeUrl(system::lastCopied()).find("chars="), std::string::npos);
    tap(share_sheet::kClose);
    drive->wait(1);
    EXPECT_FALSE(sees(share_sheet::kTitle));
}

TEST_F(SocialPlay, FriendsStandOnTheLevelMapAtTheLevelsTheyReachedAndThePageButtonOpensOurPage) {
    launch();
    logIn();
    tap("Close");
    drive->wait(1);
    tapPath("Levels");
    drive->wait(2);
    // Three friends on level 7 side by side, one on level 3, none for the one past the last level.
    std::map<std::string, std::pair<float, std::string>> markers; // name: x from its button, the level card's title
    for (const FriendAvatar* avatar : findComponents<FriendAvatar>()) {
        const Node& on = *avatar->node().parent();
        std::string title;
        // Joins the texts of all labels on the level's button, so the level's name can be found
        // whichever label carries it.
        for (const Label* label : on.getAllInChildren<Label>())
            title += label->text + " ";
        // The offset is taken from the middle of the friend's own level button, which makes
        // markers on different levels comparable.
        markers[avatar->node().name] = {avatar->node().worldRect().center().x - on.worldRect().center().x, title};
        EXPECT_TRUE(avatar->sprite) << avatar->node().name << " shows no picture";
    }
    ASSERT_TRUE(markers.contains("Friend_0")) << describe();
    EXPECT_FALSE(markers.contains("Friend_5"));
    // Three friends share level 7, so their offsets are minus one step, 0 and plus one step, with
    // Friend_1 in the middle. Friend_3 is alone on level 3 and stands at 0. The tolerance of 1
    // allows for rounding.
    const float step = markers["Friend_1"].first - markers["Friend_0"].first;
    EXPECT_GT(step, 0);
    EXPECT_NEAR(markers["Friend_1"].first, 0, 1);
    EXPECT_NEAR(markers["Friend_2"].first, step, 1);
    EXPECT_NEAR(markers["Friend_3"].first, 0, 1);
    EXPECT_EQ(markers["Friend_0"].second, markers["Friend_2"].second);
    EXPECT_NE(markers["Friend_0"].second.find("Level 7"), std::string::npos) << markers["Friend_0"].second;
    EXPECT_NE(markers["Friend_3"].second.find("Level 3"), std::string::npos) << markers["Friend_3"].second;

    const std::string page = ConfigController::Config().facebookPageID;
    tap("Our page");
    drive->wait(1);
    // Opening the page is enough to have it recorded as liked; no button on the page is pressed
    // first.
    EXPECT_TRUE(CUtils::IsLikedFbPage(page)) << describe();
    // The test network's own page of the game, as the help desk's stands in for its site; Escape closes it.
    EXPECT_TRUE(sees("/" + page)) << describe();
    EXPECT_TRUE(sees(Localization::Localize("desktop_page_note"))) << describe();
    drive->key("Escape");
    drive->wait(1);
    EXPECT_FALSE(sees("/" + page)) << describe();
    EXPECT_TRUE(find("Our page")) << "back on the level list\n" << describe();
}

TEST_F(SocialPlay, TheInvitationListsTheFriendsAndSendsNothingToFewerThanForty) {
    launch();
    logIn();
    tap("Invite friends");
    drive->wait(1);
    ASSERT_TRUE(showing("InviteFriendsDialog")) << describe();
    for (const char* name : {"Ben Ortiz", "Chloe Park", "Dev Rao"})
        EXPECT_TRUE(sees(name)) << name << "\n" << describe();
    // These are the first two rows, which is why data[0] and data[1] are the ones ticked below,
    // while data[2] shows that its neighbour was left alone.
    tapPath("Friend_100002/Row/Toggle");
    tapPath("Friend_100003/Row/Toggle");
    tap("Invite");
    drive->wait(0.5);
    EXPECT_TRUE(sees("You need to invite at least 40 friends")) << describe();
    EXPECT_TRUE(showing("InviteFriendsDialog"));
    EXPECT_FALSE(sees(DesktopSocial::kPost)) << "no invitation went out";
    const InviteFriendsDialog& dialog = *findComponent<InviteFriendsDialog>();
    ASSERT_EQ(dialog.data.size(), 48u) << "the test network has friends enough to invite";
    EXPECT_TRUE(dialog.data[0].shouldInvite && dialog.data[1].shouldInvite);
    EXPECT_FALSE(dialog.data[2].shouldInvite);

    // Forty ticked down the list, and the invitation goes.
    std::set<std::string> ticked{"Friend_100002/Row/Toggle", "Friend_100003/Row/Toggle"};
    // Each turn ticks the rows in view and then scrolls. The limit of 100 turns ends the loop if
    // the list stops bringing new rows.
    for (int turn = 0; turn < 100 && ticked.size() < InviteFriendsDialog::kFewestInvited; ++turn) {
        for (const Item& item : see()) {
            // Cuts the path down to its end, such as Friend_100004/Row/Toggle, so a row seen again
            // after scrolling has the same key.
            const std::size_t at = item.path.rfind("/Friend_");
            if (!item.button || !item.reachable || at == std::string::npos || !item.path.ends_with("/Row/Toggle"))
                continue;
            // The insert tells new rows from known ones, and the size is looked at after it. From
            // 2, the next 38 are tapped and make 40; a 41st in the same view enters the set but is
            // not tapped, so the set can end larger than the number ticked.
            if (ticked.insert(item.path.substr(at + 1)).second &&
                ticked.size() <= InviteFriendsDialog::kFewestInvited) {
                drive->tap(item.rect.center());
                drive->frames(2);
            }
        }
        // The wheel works on what lies under the pointer, so it is turned at a point 300 away from
        // the Invite button, over the list.
        drive->wheel(find("Invite")->rect.center() - Vec2{0, 300}, -2);
        drive->frames(4);
    }
    ASSERT_GE(ticked.size(), static_cast<std::size_t>(InviteFriendsDialog::kFewestInvited));
    tap("Invite");
    // With 40 ticked, the same button that refused two sends the invitation and closes the dialog.
    drive->wait(1);
    EXPECT_FALSE(showing("InviteFriendsDialog")) << describe();
    EXPECT_FALSE(sees("You need to invite at least 40 friends"));
}

TEST_F(SocialPlay, HelpOpensTheShippedFaq) {
    launch();
    openSettings();
    tap("Help");
    drive->wait(1);
    // The heading and one question are looked for word for word, so a change to the FAQ's wording
    // has to be made here too.
    EXPECT_TRUE(sees("Help and FAQ")) << describe();
    EXPECT_TRUE(sees("How do I get more coins?"));
    tap("Close");
    drive->wait(1);
    EXPECT_FALSE(sees("Help and FAQ"));
}

} // namespace
