#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

namespace engine {
class Button;
class Label;
} // namespace engine
class GridCoinCollectAnimationInstantiator;

/// A title, a text and up to three answers. Open it through the window manager, then call SetupMessage.
class WGMessagePopup : public engine::Component {
public:
    /// False keeps the popup open, for the next message. An empty one counts as true.
    using Callback = std::function<bool()>;

    engine::Ref<engine::Label> title, message;
    engine::Ref<engine::Button> close_button;
    std::vector<engine::Ref<engine::Button>> response_buttons;
    std::vector<engine::Ref<engine::Label>> response_buttons_text;

    void build();

    /// The texts are localised already. Buttons beyond the lists' ends are hidden. An amount above -1, which the
    /// player must have been given by the time the callback returns, flies to the balance after the answer.
    void SetupMessage(const std::string& titleTxt, const std::string& messageTxt, const std::vector<bool>& shownButtons,
                      const std::vector<std::string>& buttonTexts, bool showClose,
                      std::vector<Callback> buttonCallbacks = {}, engine::Decimal showCoinCollectWithAmount = -1);
    void Close();

protected:
    void onCreate() override;
    void onDisable() override;

private:
    void OnDialogClick(std::size_t index);
    void flyCoins(engine::Decimal amount, const engine::Node& from, bool closeAfter);

    std::vector<Callback> current_button_callbacks;
    engine::Decimal showCoinCollectAmount = -1;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinCollectAnimation;
    bool collecting = false;
};
