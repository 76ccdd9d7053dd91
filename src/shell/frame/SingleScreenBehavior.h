#pragma once

#include "shell/ShellBehavior.h"

/// The behaviour base of a game that runs in one scene of the screens "main", "chooseLevel" and "game". It answers by
/// the screen on show: "main" is the lobby, "game" is play and "chooseLevel" the chapters; home is "main", and ads are
/// allowed on the play screen only unless a game says otherwise. A game may also have the screen "exclusive", which it
/// lays over "game" while its popups hold the screen; the level under it stays as it is.
class SingleScreenBehavior : public ShellBehavior {
public:
    static constexpr const char* ExclusiveScreenId = "exclusive";

    /// Empty while there is no screen controller.
    static std::string CurrentScreenId();
    /// Shows a screen of the scene, when there is one.
    static void ShowScreen(const std::string& id, bool back = false, bool animate = true);
    static SceneType SceneTypeOfScreen(const std::string& id);
    /// Lays the exclusive screen over the game screen, at once; nothing unless "game" is on show.
    static void ShowExclusiveScreen();
    /// Hands the screen back to the one under the exclusive screen, at once; nothing unless it is on show.
    static void LeaveExclusiveScreen();

    bool UsesSingleScene() override { return true; }
    SceneType getSceneType() override { return SceneTypeOfScreen(CurrentScreenId()); }
    void OnClickHome() override;
    bool AdsAllowedByScene() override { return AdsAllowedOnScreen(CurrentScreenId()); }
    virtual bool AdsAllowedOnScreen(const std::string& id);
};
