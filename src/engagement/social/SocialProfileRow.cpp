/*
 * Shows the connected player's picture, name and first few friends in the settings, and opens the
 * invitation dialog from there. build() creates the whole row once, hidden and without height;
 * refresh() then shows or hides it by the login state and fills it. A refresh follows each
 * enabling of the row and each plugin update. Pictures arrive through callbacks that may outlast
 * the nodes they were asked for, so each callback checks its node first.
 */
#include "engagement/social/SocialProfileRow.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Player.h"
#include "engagement/social/FacebookPlugin.h"
#include "engagement/social/InviteFriends.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {
// Also limits the friends' picture requests to six for each refresh.
constexpr std::size_t kFriendsShown = 6;
constexpr float kConnectedHeight = 340;

void openInvitations() {
    // The invitation takes the settings' place.
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->CloseCurrentWindow();
    Node* window = showPopup(engine::typeName<InviteFriendsDialog>());
    // No window, or a window without the dialog, ends the call quietly; the settings are closed by
    // then.
    InviteFriendsDialog* dialog = window ? window->get<InviteFriendsDialog>() : nullptr;
    if (!dialog)
        return;
    dialog->Build(InviteFriendsDialog::fromNetwork());
    // Set on each opening, since the dialog does nothing with the chosen ids when it has no
    // handler.
    dialog->onInviteProcessed = [](const std::string&) { FacebookPlugin::AppInvite(); };
}
} // namespace

void SocialProfileRow::build(Node& rows) {
    Node& holder = look::box(rows, "SocialProfile", look::sized(720, 0));
    SocialProfileRow& row = holder.add<SocialProfileRow>();
    Node& profile = look::column(holder, "Profile", look::sized(720, kConnectedHeight), 8);
    Node& top = look::row(profile, "Player", look::sized(720, 110), 20);
    row.picture = &look::picture(top, look::sized(100, 100), Sprite());
    row.name = &look::body(top, look::sized(320, 80), look::literal({}), 44);
    look::linkButton(top, look::sized(220, 80), "log_out", [] { FacebookPlugin::LogOut(); }).node().name = "LogOut";
    row.friendsRow = &look::row(profile, "Friends", look::sized(720, 80), 14);
    look::linkButton(profile, look::sized(420, 80), "invite_friends", [] { openInvitations(); }).node().name =
        "InviteFriends";
    // Assigned after picture, name and friendsRow, because refresh() takes a set profile as the
    // sign that the others are set too.
    row.profile = &profile;
    profile.setActive(false);
}

void SocialProfileRow::onCreate() {
    NotificationCenter::Observe(this, FacebookPlugin::OnFacebookPluginUpdate, [this] { refresh(); });
}

void SocialProfileRow::refresh() {
    // Enabling the component or a plugin update can lead here before build() has filled in the
    // fields.
    if (!profile)
        return;
    const bool connected = FacebookPlugin::IsLoggedIn();
    profile->setActive(connected);
    // The holder shrinks to no height when logged out, so that hiding the profile does not leave a
    // gap of 340 in the settings.
    node().setSize({720, connected ? kConnectedHeight : 0.0f});
    if (!connected)
        return;
    const ::Player* player = App::Player();
    name->text = player ? player->Properties()->name : "";
    // The reply may come after this row is destroyed. The reference then tests false, and neither
    // this nor the picture is touched.
    Ref<Node> self = &node();
    FacebookAvatarHelper::RequestProfilePic(FacebookPlugin::userFbid(),
                                            [this, self](const std::string&, Sprite sprite) {
                                                if (self)
                                                    picture->sprite = sprite;
                                            },
                                            {});
    // Faces from the last refresh go away before new ones are added, so repeated updates don't
    // pile up. A late picture for an old face finds its node gone and is ignored.
    friendsRow->destroyChildren();
    const std::vector<std::string>& ids = FacebookPlugin::userFriendsIds();
    for (std::size_t i = 0; i < ids.size() && i < kFriendsShown; ++i) {
        Image& face = look::picture(*friendsRow, look::sized(72, 72), Sprite());
        // The id is kept in the node's name, and picturesShown() reads it back from there; the
        // prefix must stay the same in both places.
        face.node().name = "Friend_" + ids[i];
        Ref<Node> faceNode = &face.node();
        FacebookAvatarHelper::RequestProfilePic(ids[i],
                                                [faceNode, &face](const std::string&, Sprite sprite) {
                                                    if (faceNode)
                                                        face.sprite = sprite;
                                                },
                                                {});
    }
}

// Lists only pictures that have arrived: a face still waiting for its sprite is left out, and a
// hidden row gives an empty list.
std::vector<std::string> SocialProfileRow::picturesShown() const {
    std::vector<std::string> shown;
    if (!profile || !profile->activeInTree())
        return shown;
    if (picture && picture->sprite)
        shown.push_back(FacebookPlugin::userFbid());
    for (Node* face : friendsRow->children())
        if (const Image* image = face->get<Image>(); image && image->sprite && face->name.starts_with("Friend_"))
            shown.push_back(face->name.substr(7));
    return shown;
}
