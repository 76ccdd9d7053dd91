#pragma once

#include "engine/widgets/Button.h"
#include "ui/look/Basics.h"

namespace engine {
class ScrollView;
class TextField;
} // namespace engine

class WidgetPageDisplay;

namespace look {

using Action = std::function<void()>;

/// A button that dips when pressed and pales when it is not interactable. It plays the default click, unless it is
/// silent or a MyButton on its node sees to the sound.
class Button : public engine::Button {
public:
    /// All that is drawn; the node itself is left for callers to move and scale.
    engine::Ref<engine::Node> body;
    engine::Ref<Slab> slab;
    /// The text, or a round button's icon.
    engine::Ref<engine::Label> label;
    bool silent = false;

    void onClick(engine::PointerEvent& event) override;

protected:
    void onStateChanged(State state) override;
};

/// Green: the way on. Usually 520 by 150.
Button& mainButton(engine::Node& parent, At where, const Text& text, Action onClick = {});
/// In the accent colour. Usually 520 by 130.
Button& accentButton(engine::Node& parent, At where, const Text& text, Action onClick = {});
/// Quiet: the other choice. Usually 520 by 120.
Button& secondaryButton(engine::Node& parent, At where, const Text& text, Action onClick = {});
/// Quiet text alone, on a panel.
Button& linkButton(engine::Node& parent, At where, const Text& text, Action onClick = {});
/// A bare panel to press, such as a chapter's card. Put its contents under slab->face.
Button& cardButton(engine::Node& parent, At where, Action onClick = {});
/// Puts an icon before a button's text.
Button& withIcon(Button& button, const char* icon);
/// Usually 128 across. A caption goes below it, in white.
Button& roundButton(engine::Node& parent, At where, const char* icon, Action onClick = {}, const Text& caption = {});

/// A switch that shows whether it is on.
engine::Toggle& toggle(engine::Node& parent, At where, bool on, std::function<void(bool)> onChange = {});
/// An icon, a text and a switch, for a panel. The whole row can be pressed. Usually 720 by 112.
engine::Toggle& toggleRow(engine::Node& parent, At where, const char* icon, const Text& text, bool on,
                          std::function<void(bool)> onChange = {});
/// The same row with an arrow, leading somewhere.
Button& menuRow(engine::Node& parent, At where, const char* icon, const Text& text, Action onClick = {});
engine::TextField& textField(engine::Node& parent, At where, const Text& placeholder);

/// Fades a scrolling list's items as they near its clipped top or bottom while more of the list lies beyond that edge,
/// so that the list ends softly over any scenery instead of in a hard cut, and an end in view stays whole. Every list
/// of the kit has one.
class SoftEnds : public engine::Component {
public:
    /// Least alpha of an item at the very edge, which stays seen and reachable.
    static constexpr float kEdgeAlpha = 0.12f;
    /// An item's alpha at a distance from the edge, given in item heights from its middle.
    static float alphaAt(float heightsFromEdge);

protected:
    void onEndOfFrame() override;
};

/// A clipped column that scrolls. Add the items to its content, which grows with them.
engine::ScrollView& scrollList(engine::Node& parent, At where, float spacing = 24);
/// The height at which a scrollList shows that many items of one height whole.
float scrollListHeight(int items, float itemHeight, float spacing = 24);
/// The same with cells of one size, as many to a row as fit.
engine::ScrollView& scrollGrid(engine::Node& parent, At where, engine::Vec2 cellSize, float spacing = 24);
/// Dots between two arrows, which show one of the pages at a time. For a panel.
WidgetPageDisplay& pageDots(engine::Node& parent, At where, const std::vector<engine::Ref<engine::Node>>& pages);

} // namespace look
