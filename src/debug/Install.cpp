/*
 * Joins the debug console to the rest of the program. Notices that arrive through the port are
 * routed to a panel by property name. Panel builders are registered before the port is installed
 * and before the console's nodes are built, so a lookup by panel name can already succeed by then.
 */
#include "debug/Install.h"

#include "core/ports/DebugConsolePort.h"
#include "debug/Console.h"
#include "debug/Displays.h"
#include "debug/Pages.h"
#include "debug/Panel.h"
#include "debug/Panels.h"
#include "engine/scene/Node.h"
#include "ui/ports/Contributions.h"

namespace {

/// What the lower layers reach of the console.
class ConsoleLink : public DebugConsolePort {
public:
    void propertyChanged(const std::string& name) override {
        // The simulated date appears on the date panel and on a display of its own, so both are
        // refreshed; other names go to the player panel.
        if (name == "SimulatedDate") {
            debugconsole::notifyPropertyChanged("DebugOptions_DateTime", name);
            debugconsole::GVCDateTimeDisplay::UpdateDateTimeDisplay();
        } else {
            debugconsole::notifyPropertyChanged("DebugOptions_Player", name);
        }
    }
    void hidePanel() override {
        if (debugconsole::Console* console = debugconsole::Console::get())
            console->hidePanel();
    }
    void DisplayMessage(const std::string& text, float seconds) override {
        debugconsole::DebugMessageDisplay::DisplayMessage(text, seconds);
    }
    bool hasPanel(const std::string& name) override { return debugconsole::panelExists(name); }
};

} // namespace

void installDebug() {
    debugconsole::registerPanels();
    Port<DebugConsolePort>::install(std::make_unique<ConsoleLink>());
    contribute(mount::kRun, 1000, [](engine::Node& run) {
        debugconsole::buildConsole(run);
        if (engine::Node* console = run.find(debugconsole::Console::kNodeName))
            console->add<debugconsole::DebugConsoleInstantiator>();
    });
}
