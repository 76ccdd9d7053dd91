#pragma once

#include "debug/Panel.h"
#include "engine/base/Static.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <set>

namespace engine {
class Label;
class Group;
class ScrollView;
} // namespace engine

namespace debugconsole {

/// A line of the information page.
struct InfoRow {
    std::string label, value, category;
    bool isPrivate = false;
};

/// The testers' console: an overlay on a layer above everything, made only on a test device. A small tab in the top
/// left corner, or F1, opens it; it has an "Info" tab of information rows by category and an "Options" tab that shows
/// the panel it holds, section by section. The HUD page and the debug message live on the same layer.
class Console : public engine::Component {
public:
    static constexpr const char* kNodeName = "DebugConsole";
    enum class Tab { Info, Options };

    /// Null off a test device, and before the run's root is built.
    static Console* get();

    // What the panels and pages ask of the console.
    void addInfo(std::string label, std::string value, std::string category);
    void addContainer(Panel& panel);
    void removeContainer(const Panel& panel);
    void clearPinned();
    void pinCategory(const Panel& panel, const std::string& category);
    void showPanel();
    void hidePanel();
    bool visible() const { return shown; }

    void showTab(Tab tab);
    Tab tab() const { return currentTab; }
    /// The panels held, oldest first: one, except within a step between two.
    const std::vector<Panel*>& containers() const { return held; }
    const std::vector<InfoRow>& info() const { return rows; }
    const std::set<std::pair<std::string, std::string>>& pinned() const { return pins; }
    /// The tab in the corner that opens the console.
    engine::Node* trigger() const { return tabButton.get(); }

protected:
    void onCreate() override;
    void onFrame() override;
    void onLateFrame() override;

private:
    void build();
    void rebuild();
    void buildInfo(engine::Node& list);
    void buildOptions(engine::Node& list);
    void buildEntry(engine::Node& list, Panel& panel, const Entry& entry);
    void refresh(const std::string& member);
    void refreshAll();

    std::vector<InfoRow> rows;
    std::vector<Panel*> held;
    std::set<std::pair<std::string, std::string>> pins;
    bool shown = false;
    bool dirty = true;
    bool reading = false;
    Tab currentTab = Tab::Options;
    engine::Ref<engine::Node> tabButton, sheet, infoTab, optionsTab, title;
    engine::Ref<engine::ScrollView> list;
    /// The fields on screen, by member name: each reads its value again.
    std::multimap<std::string, std::function<void()>> fields;
};

/// Shortcuts that nothing in the game calls, kept for testers' builds.
struct DebugConsoleShortcuts {
    static inline engine::Static<bool> pinnedCheats;
    /// Hides the console when it shows, else shows it.
    static void ShowDebugPanel();
    /// Swaps the root panel for the reel cheats with their "Reel Results" pinned; again, clears the pins.
    static void ToggleAllReelCheats();
};

/// Builds the console's layer on the run's root; does nothing off a test device.
void buildConsole(engine::Node& run);

// Moving between panels.
/// The panel that the current game names for itself, or else the root panel.
std::string homePanelName();
/// Puts the game's own panel in the console.
void openGameSpecific();
/// Puts the other panel in the console, then takes this one out.
void open(const Panel& from, const std::string& to);
/// Clears the pins, takes this panel out, and puts the target in.
void back(const Panel& from, const std::string& to);
/// The home panel as a back target.
inline constexpr const char* kHome = "";

} // namespace debugconsole
