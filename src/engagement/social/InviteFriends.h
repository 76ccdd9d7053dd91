#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Label;
class ScrollView;
class Toggle;
} // namespace engine
class Photo;

struct InvitableFriend {
    std::string name, id, avatarUrl;
    bool shouldInvite = false;
};

/// A friend who could be invited: picture, name and a check box.
class RowInviteFriends : public engine::Component {
public:
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Toggle> toggleCheck;
    engine::Ref<Photo> photo;

    void Build(const std::string& name, const std::string& avatarUrl);
};

/// Picks friends to invite; the invitation goes out only to a group large enough.
class InviteFriendsDialog : public engine::Component {
public:
    static constexpr int kFewestInvited = 40;
    static constexpr float kRowHeight = 110;

    std::function<void(const std::string& recipients)> onInviteProcessed;
    std::vector<InvitableFriend> data;

    void build();
    void Build(std::vector<InvitableFriend> friends);
    void Invite();
    /// The player's friends from the network, each with their picture.
    static std::vector<InvitableFriend> fromNetwork();

protected:
    void onStart() override;

private:
    engine::Ref<engine::ScrollView> list;
    std::vector<engine::Ref<RowInviteFriends>> rows;
};
