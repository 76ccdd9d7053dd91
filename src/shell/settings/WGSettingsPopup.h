#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Label;
class Toggle;
} // namespace engine
namespace look {
class Button;
}

/// The settings outside play and the pause screen inside it: sound, music, help, how to play, the language, ads, the
/// social network, a way into the daily challenge, and home or quit. It shows the version and the support id.
class WGSettingsPopup : public engine::Component {
public:
    void build();

    void SetFacebookButtons();
    void UpdateChallengeUI();
    void OnFacebookPluginUpdate();

    void OnClick_NoAds();
    void OnClick_Home();
    void OnClick_Help();
    void OnClick_HowToPlay();
    void OnClick_Quit();
    void OnClick_FbConnect(bool connected);
    void OnClick_FbShare(bool connected);
    void OnClick_Challenge();
    void OnClick_Languages();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void close();
    /// Closes this popup and opens the message that the connection is needed, whose button brings it back.
    void noConnection();

    engine::Ref<engine::Label> titleText, version_info, supportId_text, challenge_number_text;
    engine::Ref<engine::Toggle> soundToggle, musicToggle, notificationsToggle;
    engine::Ref<look::Button> Button_NoAds, Button_Home, Button_Quit, Button_Languages, Button_FbConnect,
        Button_FbShare, challenge_Button;
    engine::Ref<engine::Node> FbConnectRewardGroup, adsOn, adsOff;
    engine::Ref<engine::Label> FbConnectRewardAmount;
    bool isFbCherry = false;
};
