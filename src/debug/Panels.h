#pragma once

#include "engine/base/Static.h"
#include "engine/values/Decimal.h"

#include <functional>
#include <string>

namespace debugconsole {

/// The speed-up and slow-down scales of the time cheat, which the General panel edits.
struct SpeedCheat {
    static inline engine::Static<float> fastTimeScale{8.0f}, slowTimeScale{0.2f};
};

/// Registers every option panel under its name.
void registerPanels();
/// The three games' own panels.
void registerGamePanels();

// What more than one panel does.
/// The coin cheats: sets, saves, tells the stats and the wallet, then the player panel.
void setBalance(engine::Decimal balance);
/// The level cheats: at least 1; saved and announced.
void setPlayerLevel(int level);
void stepPlayerLevel(int steps);
/// Writing "Set Level": only a whole number other than the current level changes it.
bool writeLevelText(const std::string& text);
/// Deletes the saved state (only inside the data folder) and closes the game a few seconds later.
void resetPlayer();
/// A debug message ending in the current game's name.
void notImplemented(const std::string& what);
std::string currentGameName();

class Panel;
struct Entry;
/// A button that opens a HUD page with that title and text source, hiding the console when asked to.
Entry hudButton(std::string member, std::string category, std::string label, int sort, std::string title,
                std::function<std::string()> provider, bool hidePanel);
/// The four ad entries that the root panel and the games' panels share.
void addSharedAdEntries(Panel& panel);

} // namespace debugconsole
