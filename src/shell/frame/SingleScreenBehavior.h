#pragma once

#include "shell/ShellBehavior.h"

/// The behaviour base of a game that runs in one scene of the screens "main", "chooseLevel" and "game". It answers by
/// the screen on show: "main" is the lobby, "game" is play and "chooseLevel" the chapters; home is "main", and ads are
/// allowed on the play screen only unless a game says otherwise.
class SingleScreenBehavior : public ShellBehavior {
public:
    /// Empty while there is no screen controller.
    static std::string CurrentScreenId();
    /// Shows a screen of the scene, when there is one.
    static void ShowScreen(const std::string& id, bool back = false, bool animate = true);
    static SceneType SceneTypeOfScreen(const std::string& id);

    bool UsesSingleScene() override { return true; }
    SceneType getSceneType() override { return SceneTypeOfScreen(CurrentScreenId()); }
    void OnClickHome() override;
    bool AdsAllowedByScene() override { return AdsAllowedOnScreen(CurrentScreenId()); }
    virtual bool AdsAllowedOnScreen(const std::string& id);
};
