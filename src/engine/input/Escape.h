#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace engine {

/// Something that takes the screen, and how Escape leaves it: a popup, a dialog, a full-window ad, a tutorial, or, at
/// the bottom, a screen's own way out (its pause or back button). Whatever draws such a thing puts one on its root.
///
/// A press of Escape goes to exactly one of them: the front-most in drawing order of those that are shown. A screen's
/// own way answers only when nothing that covers the screen is shown. So the answer follows from what the player
/// sees, and no screen needs to know what else may be open over it.
class EscapeTarget : public Component {
public:
    enum class Kind {
        /// A popup, a dialog, an ad: it takes every press while it is shown.
        Cover,
        /// A play screen's pause, a list's way back: only when no cover is shown.
        Screen,
    };

    Kind kind = Kind::Cover;
    /// Closes it, or goes back. Without one, a press that reaches this target is swallowed, as on a popup that must be
    /// answered by its own buttons.
    std::function<void()> close;
    /// While it says no, a press is swallowed: an ad before its × shows, a popup still on its way in.
    std::function<bool()> ready;
    /// Lets a press go on to what lies under it, as a tutorial does, over which the game can still be paused.
    bool passesThrough = false;
};

namespace input {

/// The target that this frame's Escape would go to: none when nothing would take it.
EscapeTarget* escapeTarget();
/// The front-most screen's own way out that is shown, whatever covers it.
EscapeTarget* screenWayOut();
/// Gives this frame's Escape, if there is one, to its target. The input's dispatch calls it once a frame.
void answerEscape();

} // namespace input
} // namespace engine
