#pragma once

#include "core/base/MonoSingleton.h"

#include <functional>
#include <memory>

namespace quorvane::storage {
class JsonDictionary;
}

/// The base of every game's tutorial window. A game registers its own as the popup of this type.
class FTUXDemoWindow : public engine::Component {};

/// The first-time tutorial and the one-time offer to jump ahead. Whether the tutorial is on is not stored: it follows
/// from the player's level. The running game registers how to skip.
class WGFTUXManager : public MonoSingleton<WGFTUXManager> {
public:
    static constexpr int FTUX_LEVEL_LIMIT = 2;
    static constexpr const char* FTUX_SKIP_PROMPTED = "Ftux_Skip_Prompted";

    std::function<void(int)> SkipToLevelCallback;
    std::function<void()> SkipTutorialCallback;

    /// The tutorial is on, and the game is on screen.
    static bool IsShowing();
    static bool CanShow();

    bool DisplaySkipTutorial();
    int SkipTutorialLevel();
    int DisplayTutorialSkipLevel();
    bool DisplayAdvancedPlayerPopup();
    int DisplayAdvancedPlayerLevel();
    int AdvancedPlayerLevelSkip();
    /// The level that the rating prompt waits for after a jump ahead; 0 when the player never jumped.
    int ReviewPromptLevel();

    void LoadKnobs(bool forceRefresh);
    void SkipToLevel(int level);
    void SkipTutorial();
    /// The offer to jump ahead is due now.
    bool CheckAvailable();
    void ShowAdvancedPlayerPopup();
    /// Closes the popup on screen, and opens the tutorial window a moment later.
    void ShowFTUX();
    void DoShowNow();

protected:
    void InitMonoSingleton() override;

private:
    int intKnob(const char* key, int withoutKey, int withoutKnobs);
    bool boolKnob(const char* key, bool withoutKey, bool withoutKnobs);

    std::shared_ptr<quorvane::storage::JsonDictionary> gameplayKnobs;
};
