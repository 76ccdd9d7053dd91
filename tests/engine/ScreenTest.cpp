/*
 * Drives the engine through simulated frames, pointer moves and keys, then checks what a player
 * would meet: events, widget states, layout sizes and drawn pixels. Tests add nodes under the
 * canvas, let the driver run frames so that changes settle, and read results from the nodes or the
 * host. The drawing tests take the draw list and changed area after a frame, patch a long-lived
 * picture with them and compare it with one drawn whole, so the frame has to run before either is
 * read. Node positions are canvas units with y upwards, pointer positions window pixels with y
 * downwards; at 540 by 960, one pixel spans two units.
 */
#include "engine/draw/ArtCache.h"
#include "engine/draw/Label.h"
#include "engine/draw/Painter.h"
#include "engine/draw/Renderer.h"
#include "engine/input/Input.h"
#include "engine/motion/Tween.h"
#include "engine/storage/Files.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextField.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

using namespace engine;
using testing::ElementsAre;

namespace {

// Records the pointer events that reach its node. Several nodes share one vector by reference,
// which lets a test check the order of events between nodes as well as within one; the vector has
// to outlive the component.
struct Gestures : Component, PressHandler, DragHandler, DropHandler, HoverHandler {
    explicit Gestures(std::vector<std::string>& trace) : trace(trace) {}

    // Entries join the node's name and the event, so a press on the node named a is stored as
    // a.press. Nodes in one trace need different names to be told apart.
    void note(const char* what) { trace.push_back(node().name + "." + what); }
    void onPress(PointerEvent&) override { note("press"); }
    void onRelease(PointerEvent&) override { note("release"); }
    void onClick(PointerEvent&) override { note("click"); }
    void onDragBegin(PointerEvent&) override { note("begin"); }
    void onDrag(PointerEvent&) override { note("drag"); }
    void onDragEnd(PointerEvent&) override { note("end"); }
    void onDrop(PointerEvent&) override { note("drop"); }
    void onEnter(PointerEvent&) override { note("enter"); }
    void onExit(PointerEvent&) override { note("exit"); }

    std::vector<std::string>& trace;
};

struct ScreenTest : EngineTest {
    // Returns the new node, so components can be chained onto it. The position counts from the
    // parent's middle: a box at {-200, 0} on the canvas has its centre at pixel (170, 480), since
    // 200 units are 100 pixels left of 270.
    Node& box(Node& parent, Vec2 position, Vec2 size, std::string name = "Box") {
        return parent.addChild(std::move(name)).place(position, size);
    }

    /// The colour that the software renderer gives a point of the canvas.
    Pixel colourAt(Vec2 point) {
        // Runs a frame before the shot, so changes made just before the call are in the picture.
        drive->frames(1);
        drive->shot(data.path / "shot.png");
        // The size is fixed, so this helper fits tests that keep the window at 540 by 960; after a
        // resize the picture would be scaled and the sampled point would miss its place.
        const Bitmap shot = Sprite::decode(*readFile(data.path / "shot.png")).art()->rasterise(540, 960);
        // The canvas point goes through world space to window pixels: {90, 0} becomes x = 270 + 45
        // = 315 and y = 480. The casts below then pick the pixel that contains the point.
        const Vec2 pixel = screen::toPixels(canvas().toWorld(point));
        return shot.at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }
};

} // namespace

// Queues the press and both moves before a frame runs, so the engine has to replay each step
// rather than jump to the last position. Node a keeps receiving the drag after the pointer has
// left it, b gets the drop before a gets its end, and no click follows a drag.
TEST_F(ScreenTest, AFastSwipeDeliversEveryStepInOrderAndCancelsTheClick) {
    std::vector<std::string> trace;
    const Vec2 from = pixelCenter(box(canvas(), {-200, 0}, {200, 200}, "a").add<Gestures>(trace).node());
    const Vec2 to = pixelCenter(box(canvas(), {200, 0}, {200, 200}, "b").add<Gestures>(trace).node());
    input::queuePress(from);
    // Box a is 100 pixels wide, so 30 pixels from its centre is still inside it: the drag begins
    // and moves once before a.exit. The next move lands on b's centre.
    input::queueMove(from + Vec2(30, 0));
    input::queueMove(to);
    drive->release();
    EXPECT_THAT(trace, ElementsAre("a.enter", "a.press", "a.begin", "a.drag", "a.exit", "b.enter", "a.drag",
                                   "a.release", "b.drop", "a.end", "b.exit"));
    trace.clear();
    // Two pixels are too few to begin a drag, where the 30 above were enough, so the same press
    // and release end in a click.
    drive->swipe({from, from + Vec2(2, 0)});
    EXPECT_THAT(trace, ElementsAre("a.enter", "a.press", "a.release", "a.click", "a.exit"));
}

// Taps the window's centre with a button under, over or beside another shape. Each case states one
// answer for both checks: whether the click arrives and whether the driver's view of the screen
// calls the button reachable. The two must agree, or a driven test could aim at a button that a
// player can't press.
TEST_F(ScreenTest, WhatLiesOverAButtonDecidesWhetherItIsClickedAndSeenAsReachable) {
    // The cover is added after the button, so it lies above it in tree order, and its 600 by 600
    // units hide the whole 200 by 100 button. Cases then change one property of this arrangement.
    const auto cover = [this](Node& root) -> Node& {
        Node& node = box(root, {}, {600, 600});
        node.add<Image>().blocksInput = true;
        return node;
    };
    // Arrangement and expected answer for each case. An alpha of 0 still blocks input, while a
    // group with blocksInput off lets it through, so being visible and taking input are separate
    // matters.
    const std::tuple<const char*, std::function<void(Node & root, Node & button)>, bool> cases[] = {
        {"a transparent cover", [&](Node& root, Node&) { cover(root).add<Group>().alpha = 0; }, false},
        {"a cover that lets input by", [&](Node& root, Node&) { cover(root).add<Group>().blocksInput = false; }, true},
        {"a lifted button", [&](Node& root, Node& button) { cover(root), button.add<Layer>(1); }, true},
        {"a cover lifted higher, though before the button in the tree",
         [&](Node& root, Node& button) {
             Node& node = cover(root);
             // Layers outrank tree order: the cover is moved to the front of the children, which
             // alone would put it under the button, yet layer 2 beats the button's layer 1.
             node.add<Layer>(2);
             node.setSiblingIndex(0);
             button.add<Layer>(1);
         },
         false},
        {"a group that forbids input", [](Node& root, Node&) { root.add<Group>().interactable = false; }, false},
        {"a cover turned away",
         [&](Node& root, Node&) {
             // Unturned, this square spans -50 to 750 on both axes and would cover the tapped
             // point {0, 0}. Turned by 45 degrees, its nearest edge is 400 units from its centre,
             // while the point is about 495 away along that direction, so the tap passes by. A hit
             // test on the bounding box would wrongly block it.
             cover(root).place({350, 350}, {800, 800}).rotation = 45;
         },
         true},
        {"a hole",
         [](Node& root, Node& button) {
             // The shade stretches over the whole root and blocks input, except inside the
             // rectangles of the nodes listed as holes.
             auto& shade = root.addChild("Shade").stretch().add<CutOut>();
             shade.blocksInput = true;
             shade.holes = {button};
         },
         true}};
    for (const auto& [name, arrange, expected] : cases) {
        // A stretched root of its own holds each case, so a group or layer added by one
        // arrangement goes away with it.
        Node& root = canvas().addChild("Root").stretch();
        auto& button = box(root, {}, {200, 100}).add<Button>();
        bool clicked = false;
        button.clicked.connect(&button, [&] { clicked = true; });
        arrange(root, button.node());
        // The centre of the 540 by 960 window, where the button's centre lies.
        drive->tap({270, 480});
        EXPECT_EQ(clicked, expected) << name;
        EXPECT_EQ(drive->see().at(0).reachable, expected) << name;
        // Without this, the next round would find the old button too, and the first entry that the
        // driver sees might belong to the earlier case.
        root.destroy();
    }
}

// Runs toggles, a slider and a text field through taps, drags, keys and direct calls on one
// canvas, then lets the end of an edit enable a button. The widgets sit at different places so
// that a tap on one centre does not land on another.
TEST_F(ScreenTest, TogglesSlidersAndFieldsFollowThePlayerAndTheCode) {
    auto& group = canvas().add<ToggleGroup>();
    auto& left = box(canvas(), {-200, 600}, {100, 100}).add<Toggle>();
    auto& right = box(canvas(), {200, 600}, {100, 100}).add<Toggle>();
    std::vector<bool> changes;
    left.changed.connect(&left, [&](bool on) { changes.push_back(on); });
    left.setGroup(&group);
    right.setGroup(&group);
    // Set from code, yet it reports a change just as a tap does. This gives the true in the
    // recorded changes; the false comes when a tap on the right toggle switches the left one off
    // through the group.
    left.setOn(true);
    drive->tap(pixelCenter(right.node()));
    // A second tap on the toggle that is already on leaves it on, so the group keeps one choice
    // and the left toggle hears nothing more.
    drive->tap(pixelCenter(right.node()));
    EXPECT_THAT(changes, ElementsAre(true, false));
    EXPECT_TRUE(right.isOn());

    auto& slider = box(canvas(), {}, {400, 100}).add<Slider>();
    // The slider is 400 units or 200 pixels wide, from x = 170 to 370, so ending at 320 gives (320
    // - 170) / 200 = 0.75. The end point is far below its 50 pixels of height, which shows that a
    // drag goes on outside the slider and that just the horizontal part counts.
    drive->swipe({{270, 480}, {320, 700}});
    EXPECT_NEAR(slider.value(), 0.75, 0.001);

    auto& field = box(canvas(), {0, -600}, {400, 100}).add<TextField>();
    drive->tap(pixelCenter(field.node()));
    // The second letter takes two bytes in UTF-8. Backspace has to remove both; dropping a single
    // byte would leave broken text instead of a.
    drive->type("añ");
    drive->key("Backspace");
    // Return ends the edit, so the typing that follows has no field to go to.
    drive->key("Return");
    drive->type("ignored");
    EXPECT_EQ(field.text(), "a");

    // A button that the ended edit enables takes the very click that ended it, even a quick click whose press and
    // release come in one frame.
    auto& submit = box(canvas(), {0, 600}, {400, 100}).add<Button>();
    submit.setInteractable(false);
    field.editEnded.connect(&submit, [&](const std::string&) { submit.setInteractable(true); });
    int submitted = 0;
    submit.clicked.connect(&submit, [&] { ++submitted; });
    drive->tap(pixelCenter(field.node()));
    drive->type("b");
    // Press and release are queued together and handled in one frame. The press has to end the
    // edit first, whose signal enables the button, and the button must then count as pressed for
    // the release to click it. Checking whether it is enabled before ending the edit would lose
    // the click.
    input::queuePress(pixelCenter(submit.node()));
    input::queueRelease();
    drive->frames(1);
    // The second edit continues after the text that was there, so b is appended to a.
    EXPECT_EQ(field.text(), "ab");
    EXPECT_EQ(submitted, 1);
}

// Checks a fling and a pull past the end. The normalised position runs from 1 at the top of the
// content down towards 0 at the bottom; with 3000 units of content in a view of 600, the full
// range is 2400 units.
TEST_F(ScreenTest, AScrollViewGlidesAndComesToRestInsideItsEnds) {
    auto& view = box(canvas(), {}, {600, 600}).add<ScrollView>();
    view.content = box(view.node(), {}, {600, 3000});
    view.setNormalizedPosition({0, 1});
    // Several steps give the release a speed. The drag itself covers 60 pixels, or 120 units,
    // which is 120 / 2400 = 0.05 of the range.
    drive->swipe({{270, 600}, {270, 580}, {270, 560}, {270, 540}});
    const float released = view.normalizedPosition().y;
    drive->wait(4);
    // After the release the view has to travel more than another 0.05, so the movement can't be
    // put down to the drag alone.
    EXPECT_LT(view.normalizedPosition().y, released - 0.05);
    // The wheel brings the view back to the top, so the downward swipe that follows pulls the
    // content past its end and the position rises above 1 for as long as nothing has brought it
    // back.
    drive->wheel({270, 480}, 100);
    drive->swipe({{270, 400}, {270, 420}, {270, 600}});
    EXPECT_GT(view.normalizedPosition().y, 1);
    drive->wait(2);
    EXPECT_NEAR(view.normalizedPosition().y, 1, 0.001);
}

// Nests a grid and a wrapping flow in a vertical line, where the outer size depends on inner sizes
// that are themselves computed. One frame has to settle them from the inside out, and later frames
// must not undo a position set by hand.
TEST_F(ScreenTest, LayoutsSettleInOneFrameAndThenLeaveChildrenAlone) {
    Node& column = box(canvas(), {}, {0, 0});
    // The negative spacing makes neighbours overlap by 10 units, which the column's height has to
    // reflect.
    column.add<LineLayout>(Axis::Vertical, -10.0f);
    column.add<SizeFitter>();
    Node& grid = box(column, {}, {0, 0});
    grid.add<GridLayout>().fixedColumns = 2;
    grid.add<SizeFitter>();
    // Its width stays fixed at 250 and the fitter below sets just the height, since the width
    // decides where the rows break.
    Node& flow = box(column, {}, {250, 0});
    flow.add<FlowLayout>().spacing = {20, 10};
    flow.add<SizeFitter>(false, true);
    for (int i = 0; i < 3; ++i) {
        grid.addChild("Cell");
        box(flow, {}, {100, 50});
    }
    drive->frames(1);
    // The grid puts three cells of 100 in two columns and two rows, 200 by 200. In the flow two
    // boxes take 100 + 20 + 100 = 220 of 250 units, so the third wraps and the height is 50 + 10 +
    // 50 = 110. The column is then 200 + 110 - 10 = 300 high and as wide as the wider child, 250.
    EXPECT_EQ(column.size(), Vec2(250, 300));
    EXPECT_EQ(grid.child(2).localPosition(), Vec2(-50, -50));
    // The third box is alone in the second row and centred there. Its middle lies 60 + 25 = 85
    // units below the top, which is at 55, hence -30.
    EXPECT_EQ(flow.child(2).localPosition(), Vec2(0, -30));
    // Moving a child is not a change that the flow reads, so the next frame leaves it. Asking for
    // the layout outright computes the place again.
    flow.child(2).setLocalPosition({7, 7});
    drive->frames(1);
    EXPECT_EQ(flow.child(2).localPosition(), Vec2(7, 7));
    layoutNow(flow);
    EXPECT_EQ(flow.child(2).localPosition(), Vec2(0, -30));
}

// Makes one change after another to a fitted row and checks that a single frame brings it to its
// final width. The changes pile up, so every round compares with the width just before it and not
// with the first one.
TEST_F(ScreenTest, EveryKindOfChangeThatALayoutReadsSettlesItInTheNextFrame) {
    Node& row = box(canvas(), {}, {0, 100});
    auto& line = row.add<LineLayout>(Axis::Horizontal, 10.0f);
    line.controlWidth = true;
    row.add<SizeFitter>(true, false);
    auto& label = row.addChild("Word").add<Label>("a", 40);
    auto& element = box(row, {}, {60, 50}, "Fixed").add<LayoutElement>();
    // The preferred width of 100 differs from the box's own 60, so the row visibly follows the
    // element's wish rather than the node's size.
    element.preferredSize = {100, -1};
    Node& plain = box(row, {}, {80, 50}, "Plain");
    // Lets the first layout finish, so that a difference seen later comes from the change under
    // test.
    drive->frames(2);
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a label's text", [&] { label.text = "a longer word"; }},
        {"a label's size", [&] { label.fontSize = 60; }},
        {"an element's preferred size",
         [&] {
             element.preferredSize = {150, -1};
         }},
        {"an element left out", [&] { element.ignoreLayout = true; }},
        {"a child's size", [&] { plain.sizeDelta.set(0, 120); }},
        {"the layout's spacing", [&] { line.spacing = 30; }},
        {"the layout's padding", [&] { line.padding.left = 25; }},
        {"a child hidden", [&] { plain.setActive(false); }},
    };
    for (const auto& [change, make] : changes) {
        const float before = row.size().x;
        make();
        drive->frames(1);
        const float settled = row.size().x;
        // Lays out once more by force. An unchanged width afterwards shows that the frame had
        // already reached the final result and had not stopped halfway.
        layoutNow(row);
        EXPECT_NE(settled, before) << change;
        EXPECT_EQ(row.size().x, settled) << change;
    }
}

// Covers what a label keeps of its markup, then its width with and without wrapping, then its font
// size when words don't fit.
TEST_F(ScreenTest, LabelsReadTagsWrapAndShrink) {
    auto& label = box(canvas(), {}, {300, 130}).add<Label>("", 60.0f);
    // Known tags vanish from the plain text and so do closing tags with nothing open. An unknown
    // tag, a size that is no number and a tag cut off at the end stay as ordinary words. The byte
    // 0xFF can't occur in UTF-8 and becomes the replacement character.
    const std::pair<const char*, const char*> texts[] = {{"<b><size=15>∞</size></b> <color=#FF000080>Ñ</color>", "∞ Ñ"},
                                                         {"1 < 2 <wrong> </color></size>", "1 < 2 <wrong> "},
                                                         {"<size=x>\xff<u", "<size=x>\uFFFD<u"}};
    for (const auto& [marked, plain] : texts) {
        label.text = marked;
        EXPECT_EQ(label.plainText(), plain);
    }
    // On one line these words are wider than the 300 units of the box; the same text has to stay
    // within them once wrapping is on.
    label.text = "four words to fit";
    EXPECT_GT(label.preferredSize().x, 300);
    label.wrap = true;
    EXPECT_LE(label.preferredSize().x, 300);
    label.text = "far too many words to fit in here";
    // Allows the label to shrink from 60 down to 20 at the least, so the shown size has to fall
    // below 60 for the longer text.
    label.minFontSize = 20;
    EXPECT_LT(label.shownFontSize(), 60);
    // The box is 130 units high; the extra 15 leave some slack in the measured height of the text.
    EXPECT_LE(label.textRect().height(), 130 + 15);
}

// Checks clipping, layering and batching through single pixels, then checks that a screen where
// nothing moves stops costing frames.
TEST_F(ScreenTest, DrawingClipsLayersAndBatchesAndAStillScreenDrawsNothing) {
    constexpr Color kRed{1, 0, 0}, kBlue{0, 0, 1};
    Node& mask = box(canvas(), {}, {200, 200});
    mask.add<Mask>();
    box(mask, {}, {600, 100}).add<Image>(Sprite::roundedRect(20), kRed);
    // Centred at 300, this box lies outside its parent's mask, which ends at 100. The layer takes
    // it out of the mask and also lifts it above the red square that is added later and would
    // otherwise cover it.
    Node& lifted = box(mask, {0, 300}, {100, 100});
    lifted.add<Image>(Sprite::circle(), kBlue);
    lifted.add<Layer>(1);
    box(canvas(), {0, 300}, {400, 400}).add<Image>(kRed);
    box(canvas(), {0, -400}, {400, 100}).add<Label>("∞ • ★ Ñ");
    EXPECT_EQ(colourAt({90, 0}), Pixel::of(kRed));
    // The red bar reaches to x = 300, but the mask ends at 100, so 90 is red and 110 shows the
    // black background.
    EXPECT_EQ(colourAt({110, 0}), Pixel::of(kBlack));
    EXPECT_EQ(colourAt({0, 300}), Pixel::of(kBlue));
    // A corner of the circle's box: 45 units from the centre on both axes is about 64 away,
    // outside the radius of 50. The red square must show there, which a plain blue rectangle would
    // fail.
    EXPECT_EQ(colourAt({45, 345}), Pixel::of(kRed));
    // Mask, layer, shapes and words all have to go out in a single draw call.
    EXPECT_EQ(host->stats().drawCalls, 1);

    tween(lifted).scale(1.5f, 0.2f);
    // The tween lasts 0.2 seconds, so it is over well before the count is taken. From then on a
    // further second must add no drawn frame.
    drive->wait(0.5);
    const auto drawn = host->stats().framesDrawn;
    drive->wait(1);
    EXPECT_GT(drawn, 5);
    EXPECT_EQ(host->stats().framesDrawn, drawn);
}

/// A renderer that keeps drawing on one picture of the window, as the window's does.
struct KeptPicture {
    explicit KeptPicture(Vec2 size = {540, 960})
        : surface(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size.x), static_cast<int>(size.y), 32,
                                                 SDL_PIXELFORMAT_XRGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface.get())) {}

    /// Their colours; the fourth byte of each is unused.
    std::vector<std::uint32_t> pixels() {
        // SDL gathers draw commands before carrying them out. Reading the surface without this
        // flush could miss the latest ones.
        SDL_RenderFlush(renderer.get());
        const auto* first = static_cast<const std::uint32_t*>(surface->pixels);
        // Copies the pixels as one run, row after row, which holds because a surface with four
        // bytes per pixel has no gap between its rows. The copy stays valid when the picture is
        // drawn on again.
        std::vector<std::uint32_t> colours(first, first + surface->w * surface->h);
        for (std::uint32_t& colour : colours)
            colour &= 0xffffff;
        return colours;
    }

    // Declared before the renderer, as it is needed to create it. Members are destroyed in reverse
    // order, so the renderer also goes before the surface that it draws on.
    Surface surface;
    Renderer renderer;
};

// Two things have to hold for a change: the reported area is large enough, covering the old and
// new place, and small enough, leaving other shapes out. Redrawing just that area on the kept
// picture must then give the pixels of a full redraw.
TEST_F(ScreenTest, AChangeRedrawsOnlyWhereItLandsAndLeavesThePictureThatAWholeRedrawWould) {
    Node& left = box(canvas(), {-200, 200}, {150, 150});
    Image& paint = left.add<Image>(Sprite::roundedRect(30), Color{1, 0, 0});
    Node& right = box(canvas(), {200, 200}, {150, 150});
    right.add<Image>(Sprite::circle(), Color{0, 0, 1});
    box(canvas(), {0, -300}, {500, 120}).add<Label>("Still words");
    KeptPicture kept;
    drive->frames(1);
    // A first draw over the whole window. Later patches touch small areas, so the rest of the
    // picture has to be right beforehand.
    kept.renderer.renderChanges(host->drawList(), {{0, 0}, {540, 960}});
    const auto pixelsOf = [](const Node& node) {
        const Rect world = node.worldRect();
        // The y values swap ends: the highest world y is the top of the window, which is the
        // smallest pixel y. Without the swap the rectangle would be upside down and its tests
        // would fail.
        return Rect{screen::toPixels({world.min.x, world.max.y}), screen::toPixels({world.max.x, world.min.y})};
    };
    const struct {
        const char* change;
        std::function<void()> make;
        const Node& changed;
        const Node& untouched;
    } kChanges[] = {
        {"recoloured",
         [&] {
             paint.color = Color{0, 1, 0};
         },
         left, right},
        {"moved", [&] { right.anchoredPosition.y -= 60; }, right, left},
        {"faded", [&] { paint.color.a = 0.4f; }, left, right},
    };
    for (const auto& [change, make, changed, untouched] : kChanges) {
        // Measured before the change, since a shape that moves also has to be wiped from the place
        // it leaves. The move by 60 units, for example, needs the 30 pixels that are uncovered as
        // well as the new place.
        const Rect before = pixelsOf(changed);
        make();
        drive->frames(1);
        const Rect area = host->changedArea();
        for (const Rect& covered : {before, pixelsOf(changed)}) {
            EXPECT_TRUE(area.contains(covered.min) && area.contains(covered.max)) << change;
        }
        EXPECT_TRUE(area.intersection(pixelsOf(untouched)).empty()) << change;
        // A quarter of the window is a generous limit; without one, reporting the whole window for
        // any change would pass the checks for containment.
        EXPECT_LT(area.width() * area.height(), 540 * 960 / 4) << change;
        kept.renderer.renderChanges(host->drawList(), area);
        // A new picture in each round, so nothing left from earlier frames can hide a mistake in
        // the kept one.
        KeptPicture whole;
        whole.renderer.render(host->drawList());
        EXPECT_EQ(kept.pixels(), whole.pixels()) << change;
    }

    // A shape that comes or goes, in the middle of the list or at its end, costs its own place.
    for (const bool last : {false, true}) {
        Node& added = box(canvas(), {0, 0}, {10, 10});
        added.add<Image>();
        if (!last)
            added.setSiblingIndex(0);
        drive->frames(1);
        const Rect came = host->changedArea();
        EXPECT_TRUE(came.contains(pixelsOf(added).min) && came.contains(pixelsOf(added).max)) << last;
        // The shape is 10 units or 5 pixels wide, so 1600 pixels leave room for a margin around it
        // but not for its neighbours.
        EXPECT_LT(came.width() * came.height(), 40 * 40) << "a new shape";
        kept.renderer.renderChanges(host->drawList(), came);
        added.destroy();
        drive->frames(1);
        // A shape that disappears has to report the same area as when it came, since those pixels
        // must be painted again with what lay beneath.
        EXPECT_EQ(host->changedArea(), came) << "a shape gone";
        kept.renderer.renderChanges(host->drawList(), host->changedArea());
        KeptPicture whole;
        whole.renderer.render(host->drawList());
        EXPECT_EQ(kept.pixels(), whole.pixels()) << "a shape gone";
    }
    // Shapes that come at both ends of the list redraw all that lies between them, the kept shapes whole.
    Node& first = box(canvas(), {-250, -400}, {10, 10});
    first.add<Image>();
    first.setSiblingIndex(0);
    box(canvas(), {250, 400}, {10, 10}).add<Image>();
    drive->frames(1);
    const Rect between = host->changedArea();
    for (const Node* node : {&left, &right})
        EXPECT_TRUE(between.contains(pixelsOf(*node).min) && between.contains(pixelsOf(*node).max)) << node->name;
    kept.renderer.renderChanges(host->drawList(), between);
    KeptPicture whole;
    whole.renderer.render(host->drawList());
    EXPECT_EQ(kept.pixels(), whole.pixels()) << "shapes at both ends";

    // At a new size no old pixel is in its place, so the changed area has to be the whole window.
    drive->resize({500, 900});
    EXPECT_EQ(host->changedArea(), (Rect{{0, 0}, {500, 900}})) << "a new size";
}

// Checks gradient colours at chosen pixels, then moves a mark over them and checks that the
// patches restore the gradient. A patch starts in the middle of a gradient and must still compute
// the colours from the whole shape.
TEST_F(ScreenTest, GradientsShowTheirColoursLineByLineAndAChangeOverThemLeavesWhatAWholeRedrawWould) {
    // A plain sky from top to bottom, and a pattern over it that fades from right to left.
    Image& sky = canvas().addChild("Sky").stretch().add<Image>();
    sky.gradient = Gradient{Color{0.2f, 0.1f, 0.6f}, Color{0.9f, 0.5f, 0.1f}};
    Node& patch = box(canvas(), {0, 200}, {400, 200});
    patch.add<Image>(Sprite::roundedRect(20)).gradient = Gradient{Color{1, 1, 1, 1}, Color{1, 1, 1, 0}, 90};
    Node& mark = box(canvas(), {-100, -200}, {40, 40});
    mark.add<Image>(Color{0, 0, 0});
    drive->frames(1);
    KeptPicture kept;
    kept.renderer.renderChanges(host->drawList(), {{0, 0}, {540, 960}});
    const std::vector<std::uint32_t> first = kept.pixels();
    // How far two colours are apart, in shades of the channel furthest apart.
    const auto apart = [](std::uint32_t colour, std::uint32_t other) {
        int most = 0;
        // Looks at the three colour channels, 8 bits each, one after another. 0x331a99 and
        // 0x331a96 are 3 apart, whichever of the two comes first.
        for (const int shift : {0, 8, 16})
            most = std::max(
                most, std::abs(static_cast<int>((colour >> shift) & 255) - static_cast<int>((other >> shift) & 255)));
        return most;
    };
    const auto at = [&](Vec2 pixel) {
        // Finds a pixel in the row-by-row copy; the row length 540 ties this to the default window
        // size.
        return first[static_cast<std::size_t>(static_cast<int>(pixel.y) * 540 + static_cast<int>(pixel.x))];
    };
    // Gradients run from the bottom: the sky's top shows its second colour, its bottom its first, its middle between.
    for (const auto& [y, expected] : {std::pair(0, 0xe6801au), std::pair(959, 0x331a99u), std::pair(480, 0x8c4d5au)})
        EXPECT_LE(apart(at(Vec2(5, y)), expected), 3) << y << ": " << std::hex << at(Vec2(5, y));
    // The pattern covers the sky on its right and lets it through on its left.
    const Rect world = patch.worldRect();
    const Vec2 left = screen::toPixels({world.min.x, world.center().y}),
               right = screen::toPixels({world.max.x, world.center().y});
    // Two pixels in from the edge of a pattern 200 pixels wide, the fade has moved by about 1
    // percent, up to 2.6 shades, which the limits here and below leave room for.
    EXPECT_LE(apart(at(right - Vec2(2, 0)), 0xffffffu), 4);
    EXPECT_LE(apart(at(left + Vec2(2, 0)), at(Vec2(5, left.y))), 3);

    // All three places lie on the pattern. The first move also leaves the bare sky, and the later
    // ones uncover pattern that has to be drawn again under the old place of the mark.
    for (const float x : {-100.0f, 60.0f, 150.0f}) {
        mark.anchoredPosition = {x, 220};
        drive->frames(1);
        kept.renderer.renderChanges(host->drawList(), host->changedArea());
        KeptPicture whole;
        whole.renderer.render(host->drawList());
        EXPECT_EQ(kept.pixels(), whole.pixels()) << x;
    }
}

// A renderer may keep a picture of what lies beneath an area that changes repeatedly. Two shapes
// change in turn here, so a picture kept for the one must not be used for the other.
TEST_F(ScreenTest, AChangeThatComesAgainKeepsWhatLiesUnderItAndOneElsewhereStillShowsWhatLiesUnderThat) {
    // Over a backdrop, a card; then a glow elsewhere that changes again and again, and a mark over the card that
    // changes now and then.
    box(canvas(), {0, 0}, {1080, 1920}).add<Image>(Sprite::roundedRect(10), Color{0.2f, 0.2f, 0.5f});
    box(canvas(), {200, 200}, {200, 200}).add<Image>(Sprite::roundedRect(30), Color{1, 1, 1});
    Image& glow = box(canvas(), {-200, -300}, {150, 150}).add<Image>(Sprite::circle(), Color{1, 1, 0, 0});
    Image& mark = box(canvas(), {200, 200}, {80, 80}).add<Image>(Sprite::circle(), Color{1, 0, 0});
    KeptPicture kept;
    drive->frames(1);
    kept.renderer.renderChanges(host->drawList(), {{0, 0}, {540, 960}});
    // Each row changes one of the two shapes: the glow three times running, then the mark, the
    // glow twice, then the mark again. Returning to the glow after the mark shows whether
    // something kept from before is still right.
    const struct {
        float glowAlpha;
        Color markColour;
    } kFrames[] = {{0.2f, {1, 0, 0}}, {0.5f, {1, 0, 0}}, {0.8f, {1, 0, 0}}, {0.8f, {0, 1, 0}},
                   {0.4f, {0, 1, 0}}, {0.1f, {0, 1, 0}}, {0.1f, {0, 0, 1}}};
    for (const auto& [alpha, colour] : kFrames) {
        glow.color.a = alpha;
        mark.color = colour;
        drive->frames(1);
        kept.renderer.renderChanges(host->drawList(), host->changedArea());
        KeptPicture whole;
        whole.renderer.render(host->drawList());
        EXPECT_EQ(kept.pixels(), whole.pixels()) << "glow " << alpha << ", mark " << colour.r << colour.g << colour.b;
    }
}

// Runs a list of animations and single changes at an odd window size and counts the pixels in
// which the patched picture differs from a full redraw. Scaling makes this hard: a patch that
// begins inside a stretched picture must sample it at the same points as a whole draw.
TEST_F(ScreenTest, FramesRedrawnWhereTheyChangeAcrossStretchedPicturesShowWhatAWholeRedrawWould) {
    // At a window size that is not the canvas's, the software renderer stretches the covering scenery and a plain
    // shade from a few texels; small changes on the keys then land across them, a frame at a time.
    drive->resize({529, 942});
    Image& scenery = canvas().addChild("Scenery").stretch().add<Image>(
        Sprite::svg("<svg xmlns='http://www.w3.org/2000/svg' width='600' height='960'>"
                    "<rect width='600' height='960' fill='#203050'/><circle cx='420' cy='700' r='260' fill='#f0c040'/>"
                    "<path d='M0 960 L600 500 L600 960 Z' fill='#604030'/></svg>"));
    scenery.fit = Image::Fit::Cover;
    // A sky across the window that fades from one colour to another, as a lobby's does.
    Image& sky = box(canvas(), {0, -200}, {540, 500}).add<Image>(Color{1, 1, 1, 0.9f});
    sky.gradient = Gradient{Color{0.1f, 0.1f, 0.3f}, Color{0.9f, 0.5f, 0.4f}};
    box(canvas(), {0, -250}, {540, 300}).add<Image>(Color{0.95f, 0.9f, 0.78f, 0.8f});
    box(canvas(), {0, -250}, {520, 120}).add<Image>(Sprite::roundedRect(24), Color{1, 0.95f, 0.85f, 0.9f});
    // Remembers the keys for the changes below. The one at index 2 is removed by the last change,
    // and nothing uses it after that.
    std::vector<Node*> keys;
    for (int i = 0; i < 5; ++i) {
        Node& key = box(canvas(), {-200.0f + 100 * static_cast<float>(i), -250}, {80, 90});
        key.add<Image>(Sprite::roundedRect(16), Color{1, 0.98f, 0.93f});
        box(key, {}, {80, 90}).add<Label>(std::to_string(i + 1));
        keys.push_back(&key);
    }
    drive->frames(1);
    const Vec2 size = host->drawList().size;
    // Stops the test if the list has another size, since the pictures made from it would then not
    // match the window.
    ASSERT_EQ(size, Vec2(529, 942));
    KeptPicture kept(size);
    const struct {
        const char* change;
        std::function<void()> make;
        int frames;
    } kChanges[] = {
        {"popped in", [&] { tween(*keys[1]).scale(1.2f, 0.1f).loops(2, Loop::BackAndForth); }, 14},
        {"recoloured",
         [&] {
             keys[2]->get<Image>()->color = Color{0.6f, 0.8f, 1};
         },
         1},
        {"faded", [&] { keys[3]->get<Image>()->color.a = 0.3f; }, 1},
        {"slid along",
         [&] {
             tween(*keys[4]).anchoredPosition({230, -210}, 0.1f);
         },
         8},
        {"retold", [&] { keys[0]->child(0).get<Label>()->text = "9"; }, 1},
        {"the shade moved",
         [&] {
             tween(canvas().child(2)).anchoredPosition({0, -220}, 0.1f);
         },
         8},
        {"glowed from nothing and back, under the keys",
         [&] {
             Node& glow = box(canvas(), {-100, -250}, {260, 260});
             glow.setSiblingIndex(1);
             Image& light = glow.add<Image>(Sprite::glow(), Color{1, 0.8f, 0.2f, 0});
             tween(light).alpha(1, 0.1f).loops(2, Loop::BackAndForth);
         },
         14},
        {"removed", [&] { keys[2]->destroy(); }, 1},
    };
    for (const auto& [change, make, frames] : kChanges) {
        // Starts every change from a complete picture, so a wrong pixel is counted for the change
        // that caused it.
        kept.renderer.renderChanges(host->drawList(), {{0, 0}, size});
        make();
        bool partly = false;
        int wrong = 0;
        for (int frame = 0; frame < frames; ++frame) {
            const auto drawn = host->stats().framesDrawn;
            drive->frames(1);
            // An animation may have ended before its frames run out. No frame was drawn then, so
            // there is no new area to apply.
            if (host->stats().framesDrawn == drawn)
                continue;
            const Rect area = host->changedArea();
            // Notes whether at least one frame redrew less than half the window. Otherwise a
            // change that redraws everything would match the full picture without testing a patch
            // at all.
            partly = partly || area.width() * area.height() < size.x * size.y / 2;
            kept.renderer.renderChanges(host->drawList(), area);
            KeptPicture whole(size);
            whole.renderer.render(host->drawList());
            const auto shown = kept.pixels(), right = whole.pixels();
            for (std::size_t i = 0; i < shown.size(); ++i)
                wrong += shown[i] != right[i];
        }
        EXPECT_EQ(wrong, 0) << "pixels unlike a whole redraw, " << change;
        EXPECT_TRUE(partly || std::string_view(change) == "removed") << change;
    }
}

// Ticks a clock through 75 seconds. Each tick may redraw a small area, the result must match a
// full redraw, and the costly scenery underneath may be kept as one picture however many digits
// change.
TEST_F(ScreenTest, AClockTickingOverStretchedSceneryDrawsWhatLiesUnderItsDigitsOnce) {
    // The scenery stretched at a window size that is not the canvas's, a shade and a panel, the clock's digits with a
    // shadow, and beside them words that never change.
    drive->resize({529, 942});
    Image& scenery = canvas().addChild("Scenery").stretch().add<Image>(
        Sprite::svg("<svg xmlns='http://www.w3.org/2000/svg' width='600' height='960'>"
                    "<rect width='600' height='960' fill='#203050'/><circle cx='300' cy='200' r='240' fill='#f0c040'/>"
                    "</svg>"));
    scenery.fit = Image::Fit::Cover;
    box(canvas(), {0, 600}, {1080, 400}).add<Image>(Color{0.1f, 0.15f, 0.3f});
    box(canvas(), {0, 500}, {900, 120}).add<Image>(Sprite::roundedRect(24), Color{1, 1, 1, 0.3f});
    Label& clock = box(canvas(), {-100, 500}, {300, 100}).add<Label>("00:00", 54);
    clock.shadowOffset = {0, -4};
    clock.shadowColor = Color{0, 0, 0, 0.35f};
    box(canvas(), {250, 500}, {300, 100}).add<Label>("3 stars", 54);
    drive->frames(1);
    const Vec2 size = host->drawList().size;
    KeptPicture kept(size);
    kept.renderer.renderChanges(host->drawList(), {{0, 0}, size});
    int wrong = 0;
    // Over a minute and a quarter: the ones every second, the tens every ten, the minutes once.
    for (int second = 1; second <= 75; ++second) {
        clock.text = fmt::format("{:02}:{:02}", second / 60, second % 60);
        drive->frames(1);
        const Rect area = host->changedArea();
        // A fiftieth of 529 by 942 is just under 10000 pixels. Even the step from 00:59 to 01:00,
        // where three digits change, has to stay below it.
        ASSERT_LT(area.width() * area.height(), size.x * size.y / 50) << second;
        kept.renderer.renderChanges(host->drawList(), area);
        // A full redraw is slow, so the comparison runs at every fifth second and at each one from
        // 70 on, 19 times in all. The patches above still run every second, so an error in between
        // stays in the kept picture and shows at the next comparison.
        if (second % 5 != 0 && second < 70)
            continue;
        KeptPicture whole(size);
        whole.renderer.render(host->drawList());
        const auto shown = kept.pixels(), right = whole.pixels();
        for (std::size_t i = 0; i < shown.size(); ++i)
            wrong += shown[i] != right[i];
    }
    EXPECT_EQ(wrong, 0) << "pixels unlike a whole redraw";
    // The scenery under the digits, which costs a whole window to draw, is drawn for them once, not at each ten.
    EXPECT_EQ(kept.renderer.picturesKept(), 1);
}

// Clearing a window early saves work when the frame comes, but it holds just as long as nothing is
// drawn in between. Three pictures are checked: one cleared ahead, the same one a frame later, and
// one overwritten after its clearing.
TEST_F(ScreenTest, AWindowClearedAheadIsClearedAgainOnceAnythingElseHasTouchedIt) {
    // Shapes that leave most of the window to the clearing.
    Node& spot = box(canvas(), {-150, 250}, {150, 150});
    spot.add<Image>(Sprite::circle(), Color{1, 0, 0});
    drive->frames(1);
    KeptPicture fresh;
    fresh.renderer.render(host->drawList());
    const auto first = fresh.pixels();
    const auto scribble = [](KeptPicture& picture) {
        // Fills the whole surface directly, without going through the renderer, which therefore
        // can't notice the change by itself.
        SDL_FillRect(picture.surface.get(), nullptr, SDL_MapRGB(picture.surface->format, 40, 200, 90));
    };

    // The first frame over the window cleared ahead draws what a whole redraw does.
    KeptPicture ahead;
    ahead.renderer.clearAhead();
    ahead.renderer.render(host->drawList());
    EXPECT_EQ(ahead.pixels(), first);
    // A frame after it clears what the one before left, as does one over pixels written elsewhere.
    spot.anchoredPosition = {150, -250};
    drive->frames(1);
    KeptPicture again;
    again.renderer.render(host->drawList());
    ahead.renderer.render(host->drawList());
    EXPECT_EQ(ahead.pixels(), again.pixels());
    KeptPicture elsewhere;
    elsewhere.renderer.clearAhead();
    scribble(elsewhere);
    // Tells the renderer that its early clearing no longer holds. The fill would otherwise remain
    // wherever no shape is drawn.
    elsewhere.renderer.drawnElsewhere();
    elsewhere.renderer.render(host->drawList());
    EXPECT_EQ(elsewhere.pixels(), again.pixels());
}

// Compares art rasterised before the renderer needs it with art that the renderer rasterises
// itself, in one go and in two steps, and then with a frame that changes in between. It also
// checks when the cache files are written.
TEST_F(ScreenTest, ArtRasterisedAheadOfTheRendererDrawsThePictureThatItsOwnRasterisingWould) {
    // Shapes and words on shared pages, with their padding, and a large picture on a page of its own.
    canvas().addChild("Scenery").stretch().add<Image>(Sprite::svg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='540' height='960'>"
        "<rect width='540' height='960' fill='#203050'/><circle cx='270' cy='300' r='200' fill='#f0c040'/></svg>"));
    box(canvas(), {-150, 250}, {150, 150}).add<Image>(Sprite::roundedRect(30), Color{1, 0, 0, 0.7f});
    box(canvas(), {0, -300}, {500, 120}).add<Label>("Ahead of time");
    // Pictures of several sizes, drawn at once on several threads, each to go to its own place.
    for (int side = 1; side <= 4; ++side)
        box(canvas(), {-250 + 100 * side, -100}, Vec2(40 * side))
            .add<Image>(Sprite::svg(fmt::format("<svg xmlns='http://www.w3.org/2000/svg' width='{0}' height='{0}'>"
                                                "<circle cx='{1}' cy='{1}' r='{1}' fill='#{2}0{2}0{2}0'/></svg>",
                                                40 * side, 20 * side, 2 * side)));
    drive->frames(1);
    KeptPicture ahead;
    ahead.renderer.takeAhead(rasteriseAhead(host->drawList()));
    ahead.renderer.render(host->drawList());
    // Each is kept for the next start once the frame is shown, not before; drawn anew one at a time, they show the
    // same.
    EXPECT_TRUE(listFiles(data.path / kArtCacheFolder).empty());
    ahead.renderer.keepDrawnAhead();
    // The count equals the number of pictures made from SVG text in this scene: the scenery and
    // the four circles.
    EXPECT_EQ(listFiles(data.path / kArtCacheFolder).size(), 5u);
    // Empties the cache, so the next renderer has to rasterise for itself instead of loading the
    // files just written.
    std::filesystem::remove_all(data.path / kArtCacheFolder);
    KeptPicture own;
    own.renderer.render(host->drawList());
    EXPECT_EQ(ahead.pixels(), own.pixels());
    // The shared pages rasterised and filled first, the large picture after, to the same pixels and the same files.
    std::filesystem::remove_all(data.path / kArtCacheFolder);
    KeptPicture split;
    // The order is part of the check: shared pages are taken over and filled first, and the pages
    // that hold one picture follow before the frame is drawn.
    split.renderer.takeAhead(rasteriseAhead(host->drawList(), Pages::Shared));
    split.renderer.fillSharedTextures(host->drawList());
    split.renderer.takeAhead(rasteriseAhead(host->drawList(), Pages::Own));
    split.renderer.render(host->drawList());
    split.renderer.keepDrawnAhead();
    EXPECT_EQ(listFiles(data.path / kArtCacheFolder).size(), 5u);
    EXPECT_EQ(split.pixels(), own.pixels());

    // Art rasterised for a frame that changes before it is drawn, as when the window comes up at another size.
    KeptPicture changed;
    // The art belongs to the list as it is now. The new circle and the new window width come
    // afterwards, so the renderer has to supply what is missing and drop what no longer fits.
    changed.renderer.takeAhead(rasteriseAhead(host->drawList()));
    box(canvas(), {150, 250}, {150, 150}).add<Image>(Sprite::circle(), Color{0, 0, 1});
    drive->resize({500, 960});
    drive->frames(1);
    changed.renderer.render(host->drawList());
    KeptPicture fresh;
    fresh.renderer.render(host->drawList());
    EXPECT_EQ(changed.pixels(), fresh.pixels());
}

// Changes one field of a scene at a time and checks that its draw list equals that of a scene
// newly built with the same look. A list that reuses an outdated part for an unchanged node would
// differ.
TEST_F(ScreenTest, WhatAChangeLeavesKeptIsListedAsPaintingItAllAnewWould) {
    // One look, set on a scene kept from frame to frame and on the same scene built afresh: their lists must agree.
    struct Look {
        Vec2 place{0, 0};
        float alpha = 1;
        Vec2 clip{500, 500};
        Color color{1, 0, 0};
        Sprite sprite = Sprite::roundedRect(20);
        float fill = 1;
        std::string text = "Kept words";
        float outline = 0;
        Color corner{0, 0, 1};
        Vec2 lineEnd{100, 0};
    };
    const auto build = [&](const Look& look) {
        Node& scene = box(canvas(), look.place, {400, 400}, "Scene");
        scene.add<Group>().alpha = look.alpha;
        Node& masked = box(scene, {}, look.clip);
        masked.add<Mask>();
        Image& image = box(masked, {0, 100}, {300, 120}).add<Image>(look.sprite, look.color);
        image.fillAmount = look.fill;
        Label& label = box(masked, {0, -60}, {360, 80}).add<Label>(look.text, 40.0f);
        label.outlineWidth = look.outline;
        Mesh& mesh = box(scene, {-150, -150}, {80, 80}).add<Mesh>();
        mesh.points = {{{0, 0}, kWhite}, {{60, 0}, look.corner}, {{0, 60}, kWhite}};
        mesh.indices = {0, 1, 2};
        box(scene, {0, -150}, {200, 40}).add<LineStrip>().points = {{0, 0}, look.lineEnd};
        return &scene;
    };
    // Runs four frames so that layout and text settle, then returns a copy of the list. A
    // reference would follow the host's later frames and make the comparisons meaningless.
    const auto list = [&] {
        drive->frames(4);
        return host->drawList();
    };
    Look look;
    Node* kept = build(look);
    DrawList before = list();
    const struct {
        const char* change;
        std::function<void(Look&)> make;
    } kChanges[] = {
        {"moved",
         [](Look& l) {
             l.place = {30, -20};
         }},
        {"faded", [](Look& l) { l.alpha = 0.5f; }},
        {"clipped",
         [](Look& l) {
             l.clip = {200, 120};
         }},
        {"recoloured",
         [](Look& l) {
             l.color = {0, 1, 0};
         }},
        {"another sprite", [](Look& l) { l.sprite = Sprite::circle(); }},
        {"part filled", [](Look& l) { l.fill = 0.4f; }},
        {"retold", [](Look& l) { l.text = "Other words"; }},
        {"outlined", [](Look& l) { l.outline = 0.1f; }},
        {"a corner recoloured",
         [](Look& l) {
             l.corner = {1, 1, 0};
         }},
        {"a line lengthened",
         [](Look& l) {
             l.lineEnd = {160, 20};
         }},
    };
    for (const auto& [change, make] : kChanges) {
        // The look keeps its earlier changes, so later rounds test a scene that is already moved,
        // faded and clipped.
        make(look);
        // The kept scene takes the look field by field, as a game changes its nodes.
        Node& node = *kept;
        node.anchoredPosition = look.place;
        node.get<Group>()->alpha = look.alpha;
        Node& masked = node.child(0);
        masked.sizeDelta = look.clip;
        Image& image = *masked.child(0).get<Image>();
        image.color = look.color;
        image.sprite = look.sprite;
        image.fillAmount = look.fill;
        Label& label = *masked.child(1).get<Label>();
        label.text = look.text;
        label.outlineWidth = look.outline;
        node.child(1).get<Mesh>()->points[1].color = look.corner;
        node.child(2).get<LineStrip>()->points[1] = look.lineEnd;
        const DrawList changed = list();
        // Makes sure that the change reached the list at all; if it had no effect, the equality
        // below would prove nothing.
        EXPECT_FALSE(changed == before) << change;
        // One scene may stand on the canvas at a time, or the list would hold both.
        kept->destroy();
        Node* fresh = build(look);
        EXPECT_TRUE(list() == changed) << change;
        fresh->destroy();
        // Rebuilds the kept scene too, so the next change starts from a newly built one with a
        // matching list to compare against.
        kept = build(look);
        before = list();
    }
}

// Covers a tall window with a wide picture, so that most of it falls outside. The right part has
// to appear in the right place, and the page holding it must be much narrower than the whole
// picture.
TEST_F(ScreenTest, ACoveringPictureRasterisesOnlyThePartThatShowsAndPutsItWhereItBelongs) {
    // Three stripes, green in the middle with a red mark at its centre, in a view box that neither starts at 0 nor
    // has the picture's own size.
    const std::string stripes =
        "<svg xmlns='http://www.w3.org/2000/svg' width='3000' height='1000' viewBox='100 50 300 100'>"
        "<rect x='100' y='50' width='100' height='100' fill='#0000ff'/>"
        "<rect x='200' y='50' width='100' height='100' fill='#00ff00'/>"
        "<rect x='300' y='50' width='100' height='100' fill='#0000ff'/>"
        "<rect x='245' y='95' width='10' height='10' fill='#ff0000'/></svg>";
    Image& cover = canvas().addChild("Scenery").stretch().add<Image>(Sprite::svg(stripes));
    // The picture is three times as wide as high. Scaled to the window's 960 pixels of height it
    // is 2880 wide, of which the middle 540 show, well within the green stripe of 960.
    cover.fit = Image::Fit::Cover;
    drive->frames(4);
    const Rect shown = cover.node().rect();
    EXPECT_EQ(colourAt({0, 0}), Pixel::of(Color{1, 0, 0}));
    // The red mark is a tenth of the height, 96 pixels, so it reaches 48 from the centre; the
    // point at {0, 100} lies 50 pixels up and is just past it. The other two points are near the
    // window's edges, where blue would mean a wrong scale or offset.
    for (const Vec2& point : {Vec2(0, 100), Vec2(shown.min.x + 5, 0), Vec2(shown.max.x - 5, shown.max.y - 5)})
        EXPECT_EQ(colourAt(point), Pixel::of(Color{0, 1, 0})) << point.x << ", " << point.y;
    float widest = 0;
    for (const auto& page : Atlas::current().pages())
        widest = std::max(widest, static_cast<float>(page->width));
    // One and a half window heights are 1440 pixels, half of what the whole picture would need.
    EXPECT_LT(widest, screen::size().y * 3 / 2) << "the whole picture would be three window heights wide";
}

// Uses one window narrower than the canvas and one much wider. The canvas has to fill the view
// along the tighter direction, which makes the larger of the two fractions 1, and stay centred
// along the other.
TEST_F(ScreenTest, TheWholeCanvasStaysInViewAtAnyWindowShape) {
    const Node& design = box(canvas(), {}, {kCanvasWidth, kCanvasHeight});
    for (const Vec2& size : {Vec2(411, 960), Vec2(1280, 720)}) {
        drive->resize(size);
        const Vec2 shown = design.worldRect().size() / screen::view().size();
        EXPECT_NEAR(std::max(shown.x, shown.y), 1, 1e-4);
        EXPECT_LT(glm::distance(pixelCenter(design), size / 2.0f), 0.01);
    }
}

// The text that describes a frame's source has to stay the same while the screen does, differ for
// each visible change, and return to its first value when the change is undone.
TEST_F(ScreenTest, AListsSourceTellsApartThePicturesThatItWouldDraw) {
    constexpr std::string_view kSquare =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#c04020"/></svg>)";
    Node& picture = box(canvas(), {-100, 200}, {150, 150});
    Image& image = picture.add<Image>(Sprite::svg(std::string(kSquare)));
    box(canvas(), {0, -300}, {500, 120}).add<Label>("Still words");
    const auto source = [&] {
        drive->frames(1);
        return frameSource(host->drawList());
    };
    const std::optional<std::string> first = source();
    // An empty result would equal another empty one, so the comparisons below mean something just
    // when there is a value.
    ASSERT_TRUE(first);
    EXPECT_EQ(source(), first) << "a still screen";

    struct Case {
        const char* change;
        std::function<void()> make, undo;
    };
    // Differs from the first square by one shade of blue at the same size, so the size alone can't
    // tell them apart.
    const std::string other =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#c04021"/></svg>)";
    for (const Case& test : {
             Case{"moved",
                  [&] {
                      picture.place({-90, 200}, {150, 150});
                  },
                  [&] {
                      picture.place({-100, 200}, {150, 150});
                  }},
             Case{"tinted",
                  [&] {
                      image.color = Color{1, 1, 0.9f};
                  },
                  [&] { image.color = kWhite; }},
             Case{"another picture of the same size", [&] { image.sprite = Sprite::svg(other); }, nullptr},
         }) {
        test.make();
        const std::optional<std::string> changed = source();
        ASSERT_TRUE(changed) << test.change;
        EXPECT_NE(changed, first) << test.change;
        // A picture once used stays on its page, and may be drawn from it again.
        if (!test.undo)
            continue;
        test.undo();
        EXPECT_EQ(source(), first) << test.change << ", then as it was";
    }

    // A picture of unknown source may draw anything.
    image.sprite =
        Sprite(std::make_shared<Art>(Art{Vec2(40), [](int width, int height) { return Bitmap(width, height); }}));
    EXPECT_FALSE(source());
}
