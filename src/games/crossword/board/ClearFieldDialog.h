#pragma once

#include "engine/scene/Component.h"
#include "engine/widgets/Button.h"

#include <functional>

namespace Chainlet {

/// A yes/no question over the board. Each answer runs its action when one is set; the grid dismisses a dialog that
/// is still up when it clears its previews.
class ClearFieldDialog : public engine::Component {
public:
    engine::Ref<engine::Button> button_yes, button_no;
    std::function<void()> callback_yes, callback_no;

    void Setup(std::function<void()> yes, std::function<void()> no);
    void OnYesClick();
    void OnNoClick();
    /// Forgets both actions and takes the dialog off the screen for good.
    void KillYourself();

protected:
    void onStart() override;
};

} // namespace Chainlet
