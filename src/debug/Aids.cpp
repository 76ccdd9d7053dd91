/*
 * Gives testers small aids: hiding the console's tab, changing the game's speed, setting the
 * balance or wiping preferences, and logging a node's life. The speed components both write the
 * one global clock scale, so the last to write wins, and they return it to 1 rather than to an
 * earlier value. Several flags are static and so are shared by all instances of a component.
 */
#include "debug/Aids.h"

#include "core/device/CompanyDevices.h"
#include "core/economy/CurrencyController.h"
#include "debug/Console.h"
#include "debug/Displays.h"
#include "debug/Panels.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Label.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/widgets/Button.h"

#include <fmt/format.h>

using namespace engine;

namespace debugconsole {

// The flag flips even when no console exists; then there is just no tab to change.
void HideGVCDebug::ToggleHideButton(const std::string& overrideMessage) {
    hidden = !*hidden;
    if (Node* node = Console::get() ? Console::get()->trigger() : nullptr) {
        node->getOrAdd<Group>().alpha = *hidden ? 0 : 1;
        if (Widget* button = node->getInChildren<Widget>(Search::All))
            button->setInteractable(!*hidden);
    }
    if (!overrideMessage.empty())
        DebugMessageDisplay::DisplayMessage(overrideMessage, 1);
    DebugMessageDisplay::DisplayMessage(*hidden ? "The quorvane debug tab will now be <b>hidden</b>.\n(You can still "
                                                  "double-tap the area to open the debug panel)"
                                                : "The quorvane debug tab will be <b>visible</b>",
                                        3);
}

void UIButtonEventSpeedUpTIme::onPress(PointerEvent&) {
    // A reset still waiting from the last release would end this press's speed early.
    cancelCalls("reset");
    // On a stopped clock a press sets the scale to 1, whatever the effect.
    if (clock::scale() == 0) {
        clock::setScale(1);
        return;
    }
    clock::setScale(timeEffect == TimeEffect::SpeedUp    ? *SpeedCheat::fastTimeScale
                    : timeEffect == TimeEffect::SlowDown ? *SpeedCheat::slowTimeScale
                                                         : *pauseTimeScale);
}

// Release and exit can both come from one press; cancelling first leaves a single reset waiting.
// The delay is 0.08 at scale 8 and 0.0001 when paused.
void UIButtonEventSpeedUpTIme::resetSoon() {
    cancelCalls("reset");
    // In unscaled frames, so that a paused game comes back too.
    callLater(
        0.01f * std::max(clock::scale(), 0.01f), [] { clock::setScale(1); }, "reset");
}

void SpeedUpTimeOnClick::onEnable() {
    // The flag is read before it is set, so the first one enabled in a session stays and later
    // ones go.
    if (onlyActivateOncePerSession && *alreadyEnabledThisSession)
        node().setActive(false);
    alreadyEnabledThisSession = true;
}

void SpeedUpTimeOnClick::onClick(PointerEvent&) {
    // The style is tested first, so a click in the other style doesn't use up the single allowed
    // click.
    if (timeChangeStyle != TimeChangeStyle::OnClick || std::exchange(clickedAlready, true))
        return;
    logInfo(fmt::format("Changing time scale to {}", timeScale));
    from = m_currentTimeScale;
    // Starts the ramp in onFrame, which rests while progress is 1.
    progress = 0;
}

void SpeedUpTimeOnClick::onPress(PointerEvent&) {
    if (timeChangeStyle == TimeChangeStyle::WhilePressing)
        clock::setScale(clock::scale() == 0 ? 1 : timeScale);
}

void SpeedUpTimeOnClick::onRelease(PointerEvent&) {
    if (timeChangeStyle == TimeChangeStyle::WhilePressing)
        clock::setScale(1);
}

void SpeedUpTimeOnClick::onFrame() {
    if (progress >= 1)
        return;
    // A duration of 0 or less jumps to the end and avoids the division. Going from 1 to 8, a
    // progress of 0.5 gives a scale of 4.5.
    progress = changeDuration <= 0 ? 1 : std::min(1.0f, progress + kFrameSeconds / changeDuration);
    m_currentTimeScale = from + (timeScale - from) * progress;
    clock::setScale(m_currentTimeScale);
}

void TextureMemoryDebugger::onCreate() {
    // A second instance, or any on a device that isn't the company's, removes itself before it
    // builds anything.
    if (*instance || !CompanyDevices::CompanyDevice()) {
        node().destroy();
        return;
    }
    instance = this;
    node().persist();
    Node& box = node().addChild("Totals").place(anchor::kTopLeft, {0, 0}, {378, 1824});
    box.add<Image>(kBlack);
    box.addChild("Heading").stretch().add<Label>(".: Current Totals :.\n" + toDisplay, 30.0f, Color::hex(0x33FF33));
}

void TextureMemoryDebugger::UpdateLogic() {
    // Cleared so that a later instance can pass the test in onCreate.
    instance = nullptr;
    node().destroy();
}

void DevelopmentOnly::onStart() {
    if (setBalance)
        CurrencyController::Debug_SetBalance(Decimal(balance));
    if (clearAllPrefs)
        prefs().removeAll();
}

void HideIfNotDEV::onStart() {
    node().setActive(false);
}

void ExecutionOrderTester::say(bool on, const char* step) const {
    if (!doLog || !on)
        return;
    const std::string line = std::string("[ExecutionOrderTester] - ") + step;
    useErrors ? logError(line) : logWarning(line);
}

} // namespace debugconsole
