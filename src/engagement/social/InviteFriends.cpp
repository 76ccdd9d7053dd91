/*
 * Fills a dialog with one row per friend and turns the checked rows into one comma-separated list
 * of ids. build() makes the window and its list, Build() fills that list from data such as
 * fromNetwork() returns, and Invite() reads the check boxes back. The vectors data and rows run in
 * parallel, so index i means the same friend in both.
 */
#include "engagement/social/InviteFriends.h"

#include "engagement/social/FacebookPlugin.h"
#include "engine/draw/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "games/letterwheel/selection/FriendAvatars.h"
#include "ui/audio/WGAudioController.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindow.h"

using namespace engine;

// The check box starts off and its handler only plays the click; the choice stays in the toggle
// until Invite() reads it.
void RowInviteFriends::Build(const std::string& name, const std::string& avatarUrl) {
    Node& row = look::row(node(), "Row", look::sized(720, InviteFriendsDialog::kRowHeight - 10), 24);
    Node& face = look::box(row, "Photo", look::sized(100, 100));
    photo = &face.add<Photo>();
    photo->url = avatarUrl;
    photo->SetSize(100, 100);
    photo->Load();
    nameText = &look::body(row, look::sized(400, 80), look::literal(name), 40);
    toggleCheck = &look::toggle(row, look::sized(140, 80), false, [](bool) { playClick(); });
}

void InviteFriendsDialog::build() {
    Node& panel = *look::popup(node(), {.title = "invite_friends_upper",
                                        .size = {860, 1100},
                                        .onClose = [this] { WGWindow::CloseWindow(node()); }})
                       .panel;
    list = &look::scrollList(panel, look::at(0, 10, {800, 820}), 10);
    look::mainButton(panel, look::bottom(0, 40, {420, 110}), "invite_upper", [this] { Invite(); }).node().name =
        "Invite";
}

std::vector<InvitableFriend> InviteFriendsDialog::fromNetwork() {
    std::vector<InvitableFriend> friends;
    const std::vector<std::string>& ids = FacebookPlugin::userFriendsIds();
    const std::vector<std::string>& names = FacebookPlugin::userFriendsNames();
    // The ids decide how many friends there are. With three ids and two names, the third friend is
    // kept with an empty name.
    for (std::size_t i = 0; i < ids.size(); ++i)
        friends.push_back({i < names.size() ? names[i] : "", ids[i], socialPictureAddress(ids[i]), false});
    return friends;
}

// Needs build() to have run, because the list is used without a check. A second call replaces the
// friends, rows and check marks of the first.
void InviteFriendsDialog::Build(std::vector<InvitableFriend> friends) {
    data = std::move(friends);
    Node& content = *list->content;
    content.destroyChildren();
    rows.clear();
    for (const InvitableFriend& friendToAsk : data) {
        Node& holder = look::box(content, "Friend_" + friendToAsk.id, look::sized(720, kRowHeight));
        RowInviteFriends& row = holder.add<RowInviteFriends>();
        row.Build(friendToAsk.name, friendToAsk.avatarUrl);
        rows.emplace_back(&row);
    }
    list->setNormalizedPosition({0, 1});
}

// Unlike Build(), this may run while there is no list yet.
void InviteFriendsDialog::onStart() {
    if (list)
        list->setNormalizedPosition({0, 1});
}

void InviteFriendsDialog::Invite() {
    playClick();
    std::string recipients;
    int checked = 0;
    for (std::size_t i = 0; i < data.size() && i < rows.size(); ++i) {
        // A row or toggle that is gone counts as unchecked.
        data[i].shouldInvite = rows[i] && rows[i]->toggleCheck && rows[i]->toggleCheck->isOn();
        if (!data[i].shouldInvite)
            continue;
        ++checked;
        // The comma goes before every id but the first, so ids 7 and 9 give "7,9".
        recipients += (recipients.empty() ? "" : ",") + data[i].id;
    }
    // With 39 checked the player sees the toast and the dialog stays open with its marks; 40 goes
    // through.
    if (checked < kFewestInvited) {
        look::toast("invite_at_least_40", 1.5f);
        return;
    }
    // The handler runs before the window closes, while the dialog and its data are still there.
    if (onInviteProcessed)
        onInviteProcessed(recipients);
    WGWindow::CloseWindow(node());
}
