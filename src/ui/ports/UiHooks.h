#pragma once

#include "engine/base/Static.h"

enum class DialogType {
    PromoteQuit,
    PromotePopup,
    QuitGame,
    Pause,
    Settings,
    YesNo,
    Ok,
    Shop,
    InviteFriends,
    HowtoPlay,
    ExtraWord,
    Win,
    RewardedVideo,
};

enum class DialogShow { DONT_SHOW_IF_OTHERS_SHOWING, REPLACE_CURRENT, STACK, SHOW_PREVIOUS, OVER_CURRENT };

/// Single questions and actions that widgets need of higher layers. Each layer sets those that it can answer.
struct UiHooks {
    /// The player left the application to buy, watch an ad, log in, get support, invite, rate or share.
    std::function<bool()> pausedOnPurpose = [] { return false; };
    /// Somebody is waiting for the connectivity probe's answer.
    std::function<bool()> probePending = [] { return false; };
    /// Starts a probe at once, for this one listener.
    std::function<void(std::function<void(bool)>)> probeConnection = [](const auto& answer) { answer(false); };
    /// Drops that listener.
    std::function<void()> cancelProbe = [] {};
    std::function<void()> showFaqs = [] {};
    /// The first-time tutorial is on screen.
    std::function<bool()> tutorialShowing = [] { return false; };
    std::function<void(DialogType, DialogShow)> showDialog = [](DialogType, DialogShow) {};
    /// Shows or hides the board and its buttons.
    std::function<void(bool)> showGameUi = [](bool) {};
};

inline engine::Static<UiHooks> uiHooks;
