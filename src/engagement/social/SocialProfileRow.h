#pragma once

#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

/// The settings' social row while the player is connected: the player's picture and name, the friends who play, and
/// a way to log out.
class SocialProfileRow : public engine::Component {
public:
    static void build(engine::Node& rows);

    void onCreate() override;
    void onEnable() override { refresh(); }
    void refresh();
    /// The ids whose pictures are on show, the player's first.
    std::vector<std::string> picturesShown() const;

private:
    engine::Ref<engine::Node> profile, friendsRow;
    engine::Image* picture = nullptr;
    engine::Label* name = nullptr;
};
