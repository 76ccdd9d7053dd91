/*
 * Runs one queue of popups whose front is the one on screen. ShowWidgetMonolith finds or
 * instantiates a popup, queues it and calls ShowWindow, which activates the front unless it is
 * shown already. A closing arrives as a notification, or is noticed by the check made each frame,
 * and advanceQueue then removes the front and shows the next. frontShown, currentWindow and
 * currentWindowSetting describe that front and are updated together, before popups or listeners
 * get to run.
 */
#include "ui/windows/WGWindowManager.h"

#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/ports/GameBehavior.h"
#include "engine/base/Clock.h"
#include "engine/scene/Camera.h"
#include "ui/ports/Offers.h"
#include "ui/ports/UiHooks.h"
#include "ui/screens/SceneDictator.h"
#include "ui/screens/UIScreenController.h"
#include "ui/windows/PrefabsFromFolder.h"
#include "ui/windows/WGWindowBackgroundHandler.h"

#include <fmt/format.h>

using namespace engine;

void WGWindowManager::InitMonoSingleton() {
    NotificationCenter::Observe(this, Widget_Monolith_Window_Close,
                                [this](const Notification& notification) { OnWGWindowClosed(notification); });
    WordApp::DeferredGameUIReadyEvent->connect(this, [this] { OnWordAppUIReady(); });
    SceneDictator::Instance()->OnSceneLoaded.connect(this, [this](SceneType type) { OnScreenChanged(type); });
}

Camera* WGWindowManager::gameplayCamera() {
    return Camera::main();
}

Component* WGWindowManager::GetWindow(const std::string& type, ClassTest test) {
    Ref<Component>& window = windows[type];
    // An instance is reused while it lives, and the test is applied only when one is loaded. A
    // failed load leaves the entry null, so the next call tries again.
    if (!window || window->node().destroying())
        window = prefabsFromFolder->LoadStrictlyTypeNamedPrefab(type, false, test);
    return window;
}

Component* WGWindowManager::ShowWidgetMonolith(const std::string& type, ClassTest test) {
    // A popup that was deactivated without notice still counts as shown until this runs. Asking
    // for that same popup would then find it queued and not activate it.
    dropVanishedWindow();
    Component* popup = GetWindow(type, test);
    if (!popup)
        return nullptr;
    Node& window = popup->node();
    // One that is still leaving finishes at once, so that it starts afresh before the caller fills it in.
    if (const auto* transition = window.get<WindowTransitionTween>(); transition && transition->leaving())
        window.setActive(false);
    const auto* setting = window.get<WGWindowSetting>();
    if (frontShown && currentWindowSetting && currentWindowSetting->stepsAside && currentWindow != &window && setting &&
        setting->opensOverPlay) {
        stepAsideFor(window);
        return popup;
    }
    if (std::ranges::none_of(widgetWindowQueue, [&](const Node* queued) { return queued == &window; })) {
        AddOp("enqueueing " + window.name, color_enqueue);
        widgetWindowQueue.emplace_back(window);
    }
    ShowWindow();
    return popup;
}

// Reorders the queue without emitting onWindowClosed: with T on screen and X waiting, opening P
// turns [T, X] into [P, T, X], and closing P brings T back.
void WGWindowManager::stepAsideFor(Node& window) {
    Node& aside = *currentWindow;
    AddOp(aside.name + " steps aside for " + window.name, color_enqueue);
    std::erase_if(widgetWindowQueue, [&](const Node* queued) { return queued == &window; });
    // The popup on screen stays queued, right behind the new one; closing it now is no close of the queue's front.
    widgetWindowQueue.emplace_front(window);
    frontShown = false;
    currentWindow = nullptr;
    currentWindowSetting = nullptr;
    steppedAside = aside;
    aside.setActive(false);
    ShowWindow();
}

void WGWindowManager::ShowWindow() {
    if (frontShown)
        return;
    std::erase_if(widgetWindowQueue, [](const Node* queued) { return !queued || queued->destroying(); });
    if (widgetWindowQueue.empty()) {
        backgroundHandler->CloseBackgrounds();
        return;
    }
    AddOp("show window...", color_show_window);
    Node& window = *widgetWindowQueue.front();
    // Set before the activation, which may close the popup at once: the nested close needs this
    // state to take the popup off the queue.
    frontShown = true;
    currentWindow = window;
    currentWindowSetting = window.get<WGWindowSetting>();
    AddOp("activating " + window.name, color_activating);
    window.moveToFront();
    window.setActive(true);
    // The popup, or a listener, may close it on the spot.
    if (currentWindow == &window)
        onWindowOpened.emit(currentWindowSetting &&
                            currentWindowSetting->backgroundType == WGWindowBackgroundType::EXCLUSIVE);
    // Checked again after the listeners: if one of them closed this popup, the queue has already
    // set the background for what follows it.
    if (currentWindow == &window)
        backgroundHandler->HandleWindowShowing(currentWindowSetting);
}

void WGWindowManager::OnWGWindowClosed(const Notification& notification) {
    const auto* sender = dynamic_cast<const Component*>(notification.sender.get());
    const Node* window = sender ? &sender->node() : nullptr;
    AddOp("window closed " + (window ? window->name : ""), color_on_window_closed);
    // A sender that is no component, or whose node has no WGWindow, counts as the popup on screen.
    // Another popup's closing leaves the queue alone.
    const bool fromAnotherPopup = window && window != currentWindow && window->get<WGWindow>();
    if (frontShown && !fromAnotherPopup)
        advanceQueue();
}

// Called only while frontShown is true, so the queue has a front to remove. The state is cleared
// before the signal, so a listener that opens a popup gets the queue moving itself, and the
// ShowWindow at the end then finds a popup shown and returns.
void WGWindowManager::advanceQueue() {
    widgetWindowQueue.pop_front();
    frontShown = false;
    currentWindow = nullptr;
    currentWindowSetting = nullptr;
    onWindowClosed.emit();
    ShowWindow();
}

void WGWindowManager::dropVanishedWindow() {
    if (frontShown && (!currentWindow || currentWindow->destroying() || !currentWindow->activeSelf()))
        advanceQueue();
}

void WGWindowManager::CloseCurrentWindow() {
    if (currentWindow)
        WGWindow::CloseWindow(*currentWindow);
}

void WGWindowManager::Withdraw(const Node& window) {
    // The popup on screen has to stay at the front, since advanceQueue removes the front without
    // looking at it.
    if (currentWindow != &window)
        std::erase_if(widgetWindowQueue, [&](const Node* queued) { return queued == &window; });
}

// Includes the popup on screen: one shown and one waiting give 2. Entries whose node is gone are
// not counted.
int WGWindowManager::GetActiveAndQueuedWindowCount() const {
    return static_cast<int>(
        std::ranges::count_if(widgetWindowQueue, [](const Node* queued) { return queued != nullptr; }));
}

void WGWindowManager::ShowAvailablePopups(bool fromMinimize, const std::string& entry) {
    if (!wordAppUIReady)
        return;
    AddOp("WindowManager: Show Available Popups ... (" + entry + ")", color_show_available_popups);
    makeOffers(fromMinimize);
}

void WGWindowManager::OnWordAppUIReady() {
    wordAppUIReady = true;
    ShowAvailablePopups(false, "OnWordAppUIReady");
}

void WGWindowManager::onPause(bool paused) {
    if (!paused && !uiHooks->pausedOnPurpose())
        ShowAvailablePopups(true, "OnResume");
}

void WGWindowManager::OnScreenChanged(SceneType type) {
    // Ends a wait begun for an earlier screen, so that it makes no offers on this one.
    waitingForGeneration.stop();
    // What stepped aside for the pause menu belonged to the screen that was left.
    if (steppedAside && steppedAside != currentWindow)
        Withdraw(*steppedAside);
    steppedAside = nullptr;
    if (type == SceneType::Game && App::getBehavior()->WaitForGenerationBeforeGamePopups())
        waitingForGeneration = start(WaitingForGeneration());
    else
        ShowAvailablePopups(false, "OnScreenChanged");
}

Routine WGWindowManager::WaitingForGeneration() {
    while (App::getBehavior()->WaitForGenerationBeforeGamePopups())
        co_await endOfFrame();
    ShowAvailablePopups(false, "OnScreenChanged:AfterGeneration");
}

void WGWindowManager::AddOp(const std::string& info, const char* hexColor) {
    if (CompanyDevices::CompanyDevice())
        debugOps += fmt::format("\n<color={}>{:.2f}: {}</color>", hexColor, clock::realSeconds(), info);
}

std::string WGWindowManager::DebugOperations() const {
    return "\n-= operations history =-<size=9>" + debugOps;
}

std::string WGWindowManager::DebugQueuedWindows() const {
    // Indexed by the SceneType's value, so the names have to follow the order of that enum.
    static constexpr const char* kSceneNames[] = {"Lobby", "Game", "Chapters", "Other"};
    const UIScreenController* screens = UIScreenController::Instance();
    std::string queued;
    for (const Node* window : widgetWindowQueue)
        if (window)
            queued += window->name + "\n";
    // The closing size tag here ends the one that DebugOperations opens, and the doubled braces
    // print as single ones.
    return fmt::format("<color={}>Current Screen Id: {}</color>\n {}WGWindowManager Queued Windows:<color=#B5DB11>\n{}"
                       "</color>{}\n\n\n</size>{{end of log}}\n\n\n",
                       color_screen, kSceneNames[static_cast<int>(SceneDictator::GetSceneType())],
                       screens ? screens->CurrentScreenId() : "", queued, DebugOperations());
}
