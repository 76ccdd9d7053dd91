/*
 * Keeps one overlay node that the desktop's dialogs share. install() registers it, open() clears
 * it and lets the caller fill a column, and close() empties and hides it. Showing it pauses the
 * stage and closing it resumes, with the flag up keeping the two in pairs.
 */
#include "desktop/social/StandInDialog.h"

#include "engine/base/Static.h"
#include "engine/draw/Graphic.h"
#include "engine/input/Escape.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Stage.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"

using namespace engine;

namespace standin {
namespace {

// Stays below the toasts, so a toast raised from a dialog can still be seen.
constexpr int kDialogOrder = look::order::kToast - 5;
engine::Static<engine::Ref<engine::Node>> host;
engine::Static<bool> up{false};
engine::Static<bool> installed{false};
engine::Static<std::function<void()>> escaping;

} // namespace

void install() {
    if (std::exchange(*installed, true))
        return;
    contribute(mount::kRun, 101, [](Node& root) {
        Node& node = root.addChild("StandInDialog").stretch();
        node.add<Layer>(kDialogOrder);
        node.add<Image>(look::theme().shade(0.6f)).blocksInput = true;
        // Over everything the game draws, so it takes Escape before any popup or screen under it.
        node.add<EscapeTarget>().close = [] {
            if (*escaping)
                (*escaping)();
        };
        node.setActive(false);
        // Until the run node has been built host is empty, and open() returns without calling
        // build or onEscape.
        host = &node;
    });
}

// Opening over an open dialog replaces its content and Escape action but sends no second pause.
void open(std::function<void(Node& column)> build, float height, std::function<void()> onEscape) {
    if (!*host)
        return;
    *escaping = onEscape ? std::move(onEscape) : [] { close(); };
    Node& node = **host;
    node.destroyChildren();
    node.setActive(true);
    look::Slab& panel = look::panel(node, look::at(0, 0, {920, height}));
    Node& column = look::column(*panel.face, "Column", look::at(0, 0, {840, height - 60}), 22);
    build(column);
    if (!std::exchange(*up, true))
        Stage::current().deliverPause(true);
}

void close() {
    if (*host) {
        (*host)->destroyChildren();
        (*host)->setActive(false);
    }
    // Closing when nothing is open sends no resume.
    if (std::exchange(*up, false))
        Stage::current().deliverPause(false);
}

bool isOpen() {
    return *up;
}

} // namespace standin
