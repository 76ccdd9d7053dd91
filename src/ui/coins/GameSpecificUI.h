#pragma once

#include "engine/scene/Scene.h"

/// The templates from which the coin animations build their views. A game may replace any of them when it installs.
struct GameSpecificUI {
    /// Holds a TweenCoinsText, and a child "coinFlyToPoint".
    engine::Template statViewTemplate;
    engine::Template gridCoinCollectAnimation;
    /// Holds an AnimatedCoin; its size is the coins' size.
    engine::Template animatedCoin;
    /// Holds a TweenCoinsText and particles.
    engine::Template coinsGainedAnimContents;

    /// Made on first use and kept for the run.
    static GameSpecificUI* currentGame();
};
