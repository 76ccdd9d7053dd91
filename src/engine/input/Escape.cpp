#include "engine/input/Escape.h"

#include "engine/input/Input.h"
#include "engine/scene/Visible.h"

namespace engine::input {

namespace {

/// The targets that are shown, the front-most first.
std::vector<EscapeTarget*> shownTargets() {
    std::vector<VisibleNode> shown;
    listVisible(shown);
    std::vector<EscapeTarget*> targets;
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
        if (auto* target = entry->node->destroying() ? nullptr : entry->node->get<EscapeTarget>();
            target && target->running())
            targets.push_back(target);
    return targets;
}

} // namespace

EscapeTarget* escapeTarget() {
    EscapeTarget* screen = nullptr;
    // From the front: the first cover that keeps the press answers it; a screen's way waits for none to be there.
    for (EscapeTarget* target : shownTargets()) {
        if (target->kind == EscapeTarget::Kind::Screen)
            screen = screen ? screen : target;
        else if (!target->passesThrough)
            return target;
    }
    return screen;
}

EscapeTarget* screenWayOut() {
    for (EscapeTarget* target : shownTargets())
        if (target->kind == EscapeTarget::Kind::Screen)
            return target;
    return nullptr;
}

void answerEscape() {
    if (!keyPressed("Escape"))
        return;
    EscapeTarget* target = escapeTarget();
    if (target && target->close && (!target->ready || target->ready()))
        target->close();
}

} // namespace engine::input
