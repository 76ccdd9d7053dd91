/*
 * Builds the kit's buttons, switches, rows, lists and page dots out of nodes, and runs their press
 * and fade animations. The look::Button ones start in bareButton, which puts input on an outer
 * node and gives it a Body child; slabs, labels and rows go under that body, so a press scales the
 * drawing and not the node. Public functions first fill a missing size with orSize, because the
 * helpers work out radii, fonts and margins from it once. The lists share scroller, whose SoftEnds
 * sets the alpha of the items anew at the end of each frame.
 */
#include "ui/look/Controls.h"

#include "engine/scene/Camera.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "ui/audio/WGAudioController.h"
#include "ui/buttons/MyButton.h"
#include "ui/displays/WidgetPageDisplay.h"

using namespace engine;

namespace look {
namespace {

// Shorter side that a press area is brought up to; toggle and the page dots also take it as their
// height.
constexpr float kSmallestTarget = 100;
constexpr float kPressedScale = 0.95f, kPressSeconds = 0.07f, kReleaseSeconds = 0.18f;
constexpr Color kDisabledTint{0.78f, 0.78f, 0.8f, 1};
constexpr Vec2 kRowSize{720, 112}, kSwitchSize{128, 72};

// The size in where must be final here, as the press margin is worked out once from it.
Button& bareButton(Node& parent, std::string name, At where, Action onClick) {
    Node& node = box(parent, std::move(name), where);
    Button& button = node.add<Button>();
    button.body = node.addChild("Body").stretch();
    // A link 72 high gets a margin of (100 - 72) / 2 = 14, which on both sides makes 100.
    if (const float side = std::min(where.size.x, where.size.y); side < kSmallestTarget)
        node.add<HitArea>().margin = (kSmallestTarget - side) / 2;
    // Calling an empty std::function throws, so a missing action is not connected at all.
    if (onClick)
        button.clicked.connect(&button, std::move(onClick));
    return button;
}

void addSlab(Button& button, Color face, Color lip, float radius, float lipHeight) {
    button.slab = slab(*button.body, {}, face, lip, radius, lipHeight);
    button.slab->node().stretch();
}

struct ButtonColors {
    Color face, lip, text;
    float gloss;
};

// Everything scales with the height: at 150 the corner radius is 54, the lip 12 and the font 63.
Button& textButton(Node& parent, At where, const Text& text, Action onClick, ButtonColors colors) {
    const float height = where.size.y;
    Button& button = bareButton(parent, "Button", where, std::move(onClick));
    addSlab(button, colors.face, colors.lip, height * 0.36f, std::round(height * 0.08f));
    Node& face = *button.slab->face;
    // Insets run left, top, right, bottom. At a height of 150 they are 9 above and 78 below, which
    // keeps the sheen in the upper part of the face; it is added before the label so that the text
    // lies over it.
    if (colors.gloss > 0)
        plate(face, {}, kWhite.withAlpha(colors.gloss), height * 0.2f)
            .node()
            .stretch({height * 0.12f, height * 0.06f, height * 0.12f, height * 0.52f});
    button.label = label(face, {}, text, std::round(height * 0.42f), colors.text);
    button.label->node().stretch({height * 0.24f, 0, height * 0.24f, 0});
    return button;
}

/// Fills a row with a hollow, an icon and a text that leaves room on the right.
Label& dressRow(Node& node, const char* icon, const Text& text, float roomOnRight) {
    plate(node, {}, theme().well(), 32).node().stretch();
    Label& name = heading(node, {}, text, 44);
    name.alignment = anchor::kLeft;
    name.node().stretch({icon ? 116.0f : 36.0f, 0, roomOnRight, 0});
    if (icon)
        glyph(node, left(62, 0, {60, 60}), icon, theme().ink);
    return name;
}

/// Adds a toggle to the node, and a switch that follows it.
Toggle& addSwitch(Node& node, At where, bool on, std::function<void(bool)> onChange) {
    Toggle& toggle = node.add<Toggle>();
    // Set before anything is connected, so the starting value neither animates nor reaches
    // onChange.
    toggle.setOn(on);
    const auto trackColor = [](bool state) { return state ? kGo : darker(theme().lip, 0.2f); };
    // The knob's centre moves (128 - 72) / 2 = 28 either way. At 58 across it then ends 57 from
    // the middle of a track that reaches 64, a gap of 7.
    const auto knobX = [](bool state) { return (kSwitchSize.x - kSwitchSize.y) / (state ? 2 : -2); };
    Image& track = plate(node, where.orSize(kSwitchSize), trackColor(on), kSwitchSize.y);
    Node& knob = box(track.node(), "Knob", at(knobX(on), 0, Vec2(kSwitchSize.y - 14)));
    knob.add<Image>(Sprite::circle());
    // The two helper lambdas are locals and must be captured by copy; the track and knob belong to
    // the node tree and outlive this call.
    toggle.changed.connect(&track, [=, &track, &knob](bool state) {
        tween(track).color(trackColor(state), kReleaseSeconds);
        tween(knob).anchoredX(knobX(state), kReleaseSeconds);
        // Clicks only when the track lies inside the selected node, so a change made by code while
        // something else is selected stays silent.
        if (const Node* pressed = input::selected(); pressed && track.node().isInside(*pressed))
            playClick();
    });
    if (onChange)
        toggle.changed.connect(&toggle, std::move(onChange));
    return toggle;
}

ScrollView& scroller(Node& parent, At where) {
    Node& node = box(parent, "List", where.orSize({960, 1200}));
    node.add<Mask>();
    ScrollView& view = node.add<ScrollView>();
    Node& content = node.addChild("Content");
    // Pinned to the top edge across the full width, so the content grows downwards as the fitter
    // follows its height. The caller still has to add a layout to it.
    content.anchorMin = anchor::kTopLeft;
    content.anchorMax = anchor::kTopRight;
    content.pivot = anchor::kTop;
    content.add<SizeFitter>(false, true);
    view.content = content;
    node.add<SoftEnds>();
    return view;
}

// scrollListHeight adds these same two paddings, so a change here keeps both in step.
constexpr float kListTop = 16, kListBottom = 40;

void padList(Layout& layout) {
    layout.alignment = anchor::kTop;
    layout.padding = {0, kListTop, 0, kListBottom};
}

void buildDot(Node& node) {
    node.place({}, {52, kSmallestTarget});
    // Named in full because Button alone means look::Button here, whose state handling works on a
    // body that a dot does not have.
    auto& button = node.add<engine::Button>();
    Image& dot = box(node, "Dot", sized(26, 26)).add<Image>(Sprite::circle(), theme().lip);
    button.stateChanged.connect(&dot, [&dot](Widget::State state) {
        // The Disabled state stands for the current page, which therefore cannot be pressed again.
        const bool current = state == Widget::State::Disabled;
        dot.color = current ? theme().ink : theme().lip;
        dot.node().setSize(Vec2(current ? 32 : 26));
    });
}

} // namespace

void Button::onClick(PointerEvent& event) {
    if (usable() && !silent && !node().get<MyButton>())
        playClick();
    engine::Button::onClick(event);
}

void Button::onStateChanged(State state) {
    const bool pressed = state == State::Pressed;
    const bool disabled = state == State::Disabled;
    // A quick press and release would otherwise leave two tweens pulling at one scale. Other
    // tweens on the body end here too, so animate the node instead.
    killTweens(body);
    tween(body)
        .scale(pressed ? kPressedScale : 1, pressed ? kPressSeconds : kReleaseSeconds)
        .ease(pressed ? Ease::OutQuad : Ease::OutBack);
    // Links and menu rows have no slab, and cards have no label. Only tints change here, so
    // colours set through setColors survive being disabled.
    if (slab) {
        slab->setPressed(pressed);
        slab->faceImage->tint = slab->lipImage->tint = disabled ? kDisabledTint : kWhite;
    }
    if (label)
        label->tint = kWhite.withAlpha(disabled ? 0.45f : 1);
}

Button& mainButton(Node& parent, At where, const Text& text, Action onClick) {
    Button& button =
        textButton(parent, where.orSize({520, 150}), text, std::move(onClick), {kGo, kGoLip, kWhite, 0.14f});
    button.label->shadowOffset = {0, -3};
    button.label->shadowColor = kGoLip;
    return button;
}

Button& accentButton(Node& parent, At where, const Text& text, Action onClick) {
    return textButton(parent, where.orSize({520, 130}), text, std::move(onClick),
                      {theme().accent, theme().accentLip(), theme().ink, 0.25f});
}

Button& secondaryButton(Node& parent, At where, const Text& text, Action onClick) {
    return textButton(parent, where.orSize({520, 120}), text, std::move(onClick),
                      {theme().well(), theme().lip, theme().ink, 0});
}

Button& linkButton(Node& parent, At where, const Text& text, Action onClick) {
    Button& button = bareButton(parent, "Link", where.orSize({520, 72}), std::move(onClick));
    button.label = label(*button.body, {}, text, 36, theme().mutedInk());
    button.label->node().stretch();
    return button;
}

Button& cardButton(Node& parent, At where, Action onClick) {
    Button& button = bareButton(parent, "Card", where.orSize({900, 200}), std::move(onClick));
    addSlab(button, theme().tile, theme().lip, 36, 12);
    return button;
}

// The button must already have its size and its label, so a card will not do. At a height of 150
// the icon is 75 across and the text's left inset grows from 36 to 127.5.
Button& withIcon(Button& button, const char* icon) {
    const float height = button.node().size().y;
    Node& text = button.label->node();
    glyph(*text.parent(), left(height * 0.52f, 0, Vec2(height * 0.5f)), icon, button.label->color);
    text.stretch({height * 0.85f, 0, height * 0.3f, 0});
    return button;
}

Button& roundButton(Node& parent, At where, const char* icon, Action onClick, const Text& caption) {
    // Only the width counts: a size of 112 by 90 still gives a button 112 square.
    const float side = where.orSize({128, 128}).size.x;
    where.size = {side, side};
    Button& button = bareButton(parent, "RoundButton", where, std::move(onClick));
    const float lip = std::round(side * 0.06f);
    addSlab(button, theme().tile, theme().lip, side / 2, lip);
    // Grows the slab a little past the body at top and bottom: for a side of 128 the lip is 8, and
    // the slab becomes 132 high.
    button.slab->node().stretch({0, -lip / 4, 0, -lip / 4});
    // The caption comes first, so that the button is known by it rather than by its icon.
    if (!caption.key.empty())
        skyLabel(button.node(), bottom(0, -44, {side + 96, 50}), caption, 36).node().setSiblingIndex(0);
    // Kept as the label, so that onStateChanged fades the icon of a disabled button as it does a
    // text.
    button.label = glyph(*button.slab->face, at(0, 0, Vec2(std::round(side * 0.56f))), icon, theme().ink);
    return button;
}

Toggle& toggle(Node& parent, At where, bool on, std::function<void(bool)> onChange) {
    return addSwitch(box(parent, "Toggle", where.orSize({kSwitchSize.x, kSmallestTarget})), {}, on,
                     std::move(onChange));
}

Toggle& toggleRow(Node& parent, At where, const char* icon, const Text& text, bool on,
                  std::function<void(bool)> onChange) {
    Node& node = box(parent, "ToggleRow", where.orSize(kRowSize));
    dressRow(node, icon, text, kSwitchSize.x + 44);
    // The toggle sits on the row's own node, which makes the whole row pressable. The switch takes
    // up the last 24 + 128 = 152 units, and the text stops at 172, 20 short of it.
    return addSwitch(node, right(-kSwitchSize.x / 2 - 24, 0), on, std::move(onChange));
}

Button& menuRow(Node& parent, At where, const char* icon, const Text& text, Action onClick) {
    Button& button = bareButton(parent, "MenuRow", where.orSize(kRowSize), std::move(onClick));
    // Built in the body, so the row dips as one piece. When disabled, only the text fades, as
    // there is no slab to tint.
    button.label = dressRow(*button.body, icon, text, 96);
    glyph(*button.body, right(-54, 0, {64, 64}), icon::kRight, theme().mutedInk());
    return button;
}

TextField& textField(Node& parent, At where, const Text& placeholder) {
    Node& node = box(parent, "TextField", where.orSize(kRowSize));
    TextField& field = node.add<TextField>();
    Label& prompt = dressRow(node, nullptr, placeholder, 36);
    prompt.color = theme().mutedInk();
    field.placeholder = prompt.node();
    // Same font size, alignment and insets as the prompt, so typed text appears just where the
    // prompt stood.
    field.label = heading(node, {}, {}, prompt.fontSize);
    field.label->alignment = anchor::kLeft;
    // Markup that a player types is shown as plain characters.
    field.label->richText = false;
    field.label->node().stretch({36, 0, 36, 0});
    return field;
}

// A smooth step from kEdgeAlpha to 1: a distance of 0 or less gives 0.12, 0.5 gives 0.56, and 1 or
// more gives 1.
float SoftEnds::alphaAt(float heightsFromEdge) {
    const float t = std::clamp(heightsFromEdge, 0.0f, 1.0f);
    return kEdgeAlpha + (1 - kEdgeAlpha) * t * t * (3 - 2 * t);
}

// Works in two passes, since the alpha of each item depends on whether any item at all lies past
// an edge.
void SoftEnds::onEndOfFrame() {
    const ScrollView* view = node().get<ScrollView>();
    if (!view || !view->content)
        return;
    const Rect shown = node().worldRect();
    // An edge fades only while some item lies past it, so a list that is all in view, or scrolled to its end, shows
    // that end's items whole.
    constexpr float kSlack = 1;
    bool moreBelow = false, moreAbove = false;
    for (const Node* item : view->content->children()) {
        if (!item->activeSelf())
            continue;
        const Rect place = item->worldRect();
        if (place.height() <= 0)
            continue;
        moreBelow = moreBelow || place.min.y < shown.min.y - kSlack;
        moreAbove = moreAbove || place.max.y > shown.max.y + kSlack;
    }
    for (Node* item : view->content->children()) {
        if (!item->activeSelf())
            continue;
        const Rect place = item->worldRect();
        // Guards the divisions by the height below.
        if (place.height() <= 0)
            continue;
        float alpha = 1;
        // Measured from the item's middle: one 100 high whose middle is 25 above the bottom edge
        // gets alphaAt(0.25), about 0.26. With both edges fading, the lower alpha wins.
        if (moreBelow)
            alpha = std::min(alpha, alphaAt((place.center().y - shown.min.y) / place.height()));
        if (moreAbove)
            alpha = std::min(alpha, alphaAt((shown.max.y - place.center().y) / place.height()));
        Group* group = item->get<Group>();
        // A Group is added only once an item has to fade. It then stays, and must be written back
        // to 1 when the item is clear of the edges. Any other fade on an item's own Group is
        // overwritten here.
        if (!group && alpha >= 1)
            continue;
        if (!group)
            group = &item->add<Group>();
        // Tiny differences are not written, so a list at rest leaves its groups alone.
        if (std::abs(group->alpha - alpha) > 0.004f)
            group->alpha = alpha;
    }
}

ScrollView& scrollList(Node& parent, At where, float spacing) {
    ScrollView& view = scroller(parent, where);
    padList(view.content->add<LineLayout>(Axis::Vertical, spacing));
    return view;
}

// Three items of 112 with a spacing of 24 need 16 + 40 + 336 + 48 = 440. No items, or a negative
// count, gives 56. Pass the spacing that the list was made with.
float scrollListHeight(int items, float itemHeight, float spacing) {
    const auto count = static_cast<float>(std::max(items, 0));
    return kListTop + kListBottom + count * itemHeight + std::max(count - 1, 0.0f) * spacing;
}

ScrollView& scrollGrid(Node& parent, At where, Vec2 cellSize, float spacing) {
    ScrollView& view = scroller(parent, where);
    GridLayout& grid = view.content->add<GridLayout>();
    grid.cellSize = cellSize;
    grid.spacing = Vec2(spacing);
    padList(grid);
    return view;
}

WidgetPageDisplay& pageDots(Node& parent, At where, const std::vector<Ref<Node>>& pages) {
    where = where.orSize({kRowSize.x, 110});
    const auto arrow = [](Node& node, At place, const char* icon) {
        // Made without an action: the arrows do their work through the display, which receives
        // them below.
        Button& button = roundButton(node, place, icon);
        button.slab->setColors(theme().accent, theme().accentLip());
        return &button;
    };
    Node& controls = parent.addChild("Pages", [&](Node& node) {
        node.place(where.anchor, where.offset, where.size);
        auto& display = node.add<WidgetPageDisplay>();
        display.pages = pages;
        // The dots are not built here; the display is handed buildDot to make them with.
        display.pageDotPrefab = {"Dot", buildDot};
        display.dotControlGroup = display.dotGridTransform = row(node, "Dots", {}, 0);
        display.button_left = arrow(node, left(56, 0, Vec2(kSmallestTarget)), icon::kLeft);
        display.button_right = arrow(node, right(-56, 0, Vec2(kSmallestTarget)), icon::kRight);
    });
    return *controls.get<WidgetPageDisplay>();
}

} // namespace look
