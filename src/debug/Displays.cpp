/*
 * Builds the testers' overlays on one layer and drives them: a fading message, a page of live
 * text, a simulated-date label and a set of cached windows. buildDisplays adds the nodes and their
 * components, and each component's onCreate stores itself in a file-level slot that the static
 * entry points read. While a slot is empty those entry points do nothing or return null. The
 * message and the page then work frame by frame, one moving its fade and wait, the other asking
 * its provider for text again.
 */
#include "debug/Displays.h"

#include "core/device/DateTimeCheat.h"
#include "engine/base/Clock.h"
#include "engine/base/Static.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "ui/look/Look.h"

using namespace engine;

namespace debugconsole {
namespace {

Static<Ref<DebugMessageDisplay>> messages;
Static<Ref<GVCHUDWindow>> displayHud;
Static<Ref<GVCDateTimeDisplay>> dateLabel;
Static<Ref<DebugWindowManager>> windows;

// Width of the text; the message's node is 40 wider, 980 in all.
constexpr float kMessageWidth = 940;

} // namespace

// The message.

DebugMessageDisplay* DebugMessageDisplay::instance() {
    return messages->get();
}

void DebugMessageDisplay::DisplayMessage(const std::string& text, float seconds) {
    if (DebugMessageDisplay* display = instance())
        display->ShowMessage(text, seconds);
}

void DebugMessageDisplay::onCreate() {
    messages = this;
}

// Activates the node again, because a finished fade-out switches it off. The fade always restarts
// from 0, even when another message is still showing.
void DebugMessageDisplay::ShowMessage(const std::string& text, float seconds) {
    textMessage->text = text;
    node().setActive(true);
    fade(0, 1);
    // Must follow fade(), which sets the wait to -1; in the other order the message would stay up
    // until tapped or replaced. A negative duration becomes 0, which still counts as a wait and
    // ends right after the fade-in.
    holdLeft = std::max(0.0f, seconds);
}

// Fades from the current alpha, so a tap during the fade-in causes no jump. The fade-out takes the
// full kFadeSeconds even from a low alpha.
void DebugMessageDisplay::HideMessage() {
    holdLeft = -1;
    fade(canvasGroup->alpha, 0);
}

float DebugMessageDisplay::alpha() const {
    return node().activeSelf() ? canvasGroup->alpha : 0;
}

void DebugMessageDisplay::fade(float from, float to) {
    // Every fade stops the one running and the wait, so the latest message wins.
    holdLeft = -1;
    fading = true;
    fadeFrom = from;
    fadeTo = to;
    progress = 0;
    canvasGroup->alpha = from;
}

// Runs the fade first and the wait after it. With frames of 0.1 s, progress goes 0.4, 0.8, then 1
// by the cap, so alpha never passes its target.
void DebugMessageDisplay::onFrame() {
    const float step = clock::delta();
    if (fading) {
        progress = std::min(1.0f, progress + step / kFadeSeconds);
        canvasGroup->alpha = fadeFrom + (fadeTo - fadeFrom) * progress;
        if (progress < 1)
            return;
        fading = false;
        canvasGroup->alpha = fadeTo;
        // Only a fade to nothing ends here; a finished fade-in goes on to the wait below in the
        // same frame.
        if (fadeTo < 0.01f) {
            node().setActive(false);
            return;
        }
    }
    if (holdLeft < 0)
        return;
    holdLeft -= step;
    if (holdLeft <= 0)
        HideMessage();
}

// The HUD page.

GVCHUDWindow* GVCHUDWindow::instance() {
    return displayHud->get();
}

// Replaces the title and provider of a page that is already open. The text itself is filled in by
// the next onLateFrame.
void GVCHUDWindow::SetupHUD(const std::string& name, Provider provider) {
    GVCHUDWindow* window = instance();
    if (!window)
        return;
    window->uiobject->setActive(true);
    if (window->title)
        window->title->text = name;
    window->callback = std::move(provider);
}

void GVCHUDWindow::onCreate() {
    displayHud = this;
}

void GVCHUDWindow::CloseWindow() {
    // The component sits on the parent of the page it hides, so hiding alone would not stop
    // onLateFrame from calling the provider. Dropping it also releases whatever it captured.
    callback = nullptr;
    if (nfo)
        nfo->text.clear();
    uiobject->setActive(false);
}

bool GVCHUDWindow::open() const {
    return uiobject && uiobject->activeSelf();
}

void GVCHUDWindow::onLateFrame() {
    if (callback && nfo)
        nfo->text = callback();
}

// The simulated date.

void GVCDateTimeDisplay::UpdateDateTimeDisplay() {
    if (GVCDateTimeDisplay* display = dateLabel->get())
        display->update();
}

void GVCDateTimeDisplay::onCreate() {
    dateLabel = this;
}

void GVCDateTimeDisplay::update() {
    // onEnable calls this too, and both fields are assigned only after the component has been
    // added.
    if (!uiobject || !label)
        return;
    const bool shifted = DateTimeCheat::AdjustedSeconds() != 0;
    uiobject->setActive(shifted);
    if (shifted)
        label->text = DateTimeCheat::GetSimulatedDate();
}

// The windows.

DebugWindowManager* DebugWindowManager::instance() {
    return windows->get();
}

void DebugWindowManager::onCreate() {
    windows = this;
}

Node* DebugWindowManager::GetWindow(const std::string& type) {
    DebugWindowManager* manager = instance();
    if (!manager)
        return nullptr;
    const auto found = manager->loadedWindows.find(type);
    return found != manager->loadedWindows.end() && found->second ? found->second.get() : nullptr;
}

// Only the call that makes the window runs fill; a later call with the same type shows the first
// content, whatever fill it passes. The returned node is the window's root, not the body that fill
// received.
Node* DebugWindowManager::ShowWindow(const std::string& type, const std::function<void(Node& window)>& fill) {
    DebugWindowManager* manager = instance();
    if (!manager)
        return nullptr;
    Node* window = GetWindow(type);
    if (!window) {
        Node& made = manager->node().addChild(type);
        made.stretch();
        made.add<Image>(look::theme().shade(0.5f)).blocksInput = true;
        Node& face = look::box(made, "Face", look::at(0, 0, {1000, 1400}));
        look::plate(face, {}, look::theme().shade(0.94f), 36).node().stretch();
        look::label(face, look::top(-60, -60, {800, 70}), look::literal(type), 44, look::kGold);
        // Closing only hides the window, so it stays cached with its content for the next
        // ShowWindow.
        look::secondaryButton(face, look::top(420, -60, {130, 90}), look::literal("X"), [node = Ref<Node>(&made)] {
            if (node)
                node->setActive(false);
        });
        Node& body = look::box(face, "Body", look::bottom(0, 630, {960, 1240}));
        if (fill)
            fill(body);
        manager->loadedWindows[type] = &made;
        window = &made;
    }
    window->setActive(true);
    return window;
}

void buildDisplays(Node& layer) {
    Node& windowHost = layer.addChild("DebugWindows");
    windowHost.stretch();
    windowHost.add<DebugWindowManager>();

    // The date sits under the console's tab, clear of the top bar.
    Node& date = layer.addChild("SimulatedDate");
    date.place(anchor::kTopLeft, {290, -350}, {440, 60});
    GVCDateTimeDisplay& display = date.add<GVCDateTimeDisplay>();
    Node& dateFace = look::box(date, "Face");
    dateFace.stretch();
    look::glass(dateFace, {}, 20).node().stretch();
    display.label = look::label(dateFace, {}, look::literal(""), 30, kWhite);
    display.label->node().stretch({12, 0, 12, 0});
    // The face is switched rather than the component's own node, so hiding the date leaves the
    // component active.
    display.uiobject = &dateFace;
    // Needed now that the fields are set: it hides the face at once if the clock is not shifted.
    display.update();

    Node& hudRoot = layer.addChild("HUD");
    hudRoot.place(anchor::kBottom, {0, 560}, {1000, 900});
    GVCHUDWindow& window = hudRoot.add<GVCHUDWindow>();
    Node& page = look::box(hudRoot, "Page");
    page.stretch();
    look::plate(page, {}, look::theme().shade(0.9f), 28).node().stretch();
    page.add<Image>(kClear).blocksInput = true;
    window.title = look::label(page, look::top(-60, -50, {820, 70}), look::literal(""), 44, look::kGold);
    window.nfo = look::label(page, look::top(0, -480, {940, 760}), look::literal(""), 30, kWhite);
    window.nfo->wrap = true;
    window.nfo->minFontSize = 16;
    window.nfo->alignment = anchor::kTopLeft;
    look::secondaryButton(page, look::top(400, -50, {140, 76}), look::literal("Close"),
                          [&window] { window.CloseWindow(); });
    // CloseWindow and open() act on this inner page, which starts hidden until SetupHUD shows it.
    window.uiobject = &page;
    page.setActive(false);

    Node& message = layer.addChild("DebugMessage");
    message.place(anchor::kTop, {0, -1040}, {kMessageWidth + 40, 220});
    Group& group = message.add<Group>();
    look::glass(message, {}, 30).node().stretch();
    DebugMessageDisplay& shown = message.add<DebugMessageDisplay>();
    shown.canvasGroup = &group;
    shown.textMessage = look::label(message, look::at(0, 0, {kMessageWidth, 190}), look::literal(""), 40, kWhite);
    shown.textMessage->wrap = true;
    shown.textMessage->minFontSize = 20;
    message.setActive(false);
}

} // namespace debugconsole
