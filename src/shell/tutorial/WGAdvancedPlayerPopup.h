#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
}
namespace look {
class Button;
}

/// The one-time offer to a player who seems to know the game already: jump far ahead, or go on with the next level.
class WGAdvancedPlayerPopup : public engine::Component {
public:
    void build();

    void Skip();
    void Close();

protected:
    void onEnable() override;

private:
    engine::Ref<look::Button> SkipBtn;
    engine::Ref<engine::Label> explanation;
};
