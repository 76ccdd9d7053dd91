#pragma once

#include "engine/scene/Component.h"
#include "games/crossword/play/ChainletController.h"
#include "ui/buttons/MultiGraphicButton.h"

namespace Chainlet {

/// Keeps the game's controller at hand for typed input; the letters still come from the bank.
class ChainletKeyboardInput : public engine::Component {
public:
    ChainletController* wordController = nullptr;

protected:
    void onStart() override { wordController = ChainletController::Instance(); }
};

/// The game's own button: the kit's multi-graphic button with this game's fade levels.
class CHLButton : public MultiGraphicButton {
public:
    static constexpr float DISABLED_ALPHA = 0.25f, OVERLAY_ALPHA = 0.5f;
    bool isConfigured = false;
};

/// The same for a button that asks for the network on every click, such as the play screen's store button.
class CHLNetworkedButton : public WidgetNetworkedButton {
public:
    static constexpr float DISABLED_ALPHA = 0.25f, OVERLAY_ALPHA = 0.5f;
    bool isConfigured = false;
};

} // namespace Chainlet
