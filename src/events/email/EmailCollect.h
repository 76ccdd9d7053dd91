#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Label;
class TextField;
} // namespace engine
namespace look {
class Button;
}

/// Asks players past a level, who have given no address, for one, at most once in a number of days.
class WGEmailCollectManager : public MonoSingleton<WGEmailCollectManager> {
public:
    static constexpr const char* kRequestKey = "wg_last_email_request";

    /// When the popup was last closed; the earliest time before it ever was. A saved time that does not read is set
    /// aside in the same way.
    engine::DateTime LastRequestedTime();
    void SetLastRequestedTime(engine::DateTime time);
    static bool IsAvailable();
    /// No address yet, and the wait since the last request is over.
    bool CanCollect();
    /// Also online. The popup scheduler asks it.
    bool CheckAvailable();
    /// The popup closed: the wait starts again.
    void HandleResponded();

private:
    std::optional<engine::DateTime> lastRequested;
};

/// The longest address there is; a longer paste is refused before it is matched.
inline constexpr std::size_t kLongestEmail = 254;
/// A dot-separated local part, "@", dot-terminated domain labels and a last label, in any letter case.
bool isValidEmail(std::string_view text);

/// The address field, Submit once it holds a valid address, then the reward to collect.
class WGEmailCollectPopup : public engine::Component {
public:
    void build();
    void OnValueChanged_Input(const std::string& value);
    void OnClick_SubmitButton();
    void OnClick_CollectButton();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::Node> submitGroup, collectGroup;
    engine::Ref<engine::TextField> input;
    engine::Ref<look::Button> submitButton, collectButton, closeButton;
    engine::Ref<engine::Label> rewardSubmitLabel, rewardCollectLabel;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    std::string userEmail;
    bool collecting = false;
};

bool offerEmailCollection();
