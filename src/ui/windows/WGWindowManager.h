#pragma once

#include "core/base/MonoSingleton.h"
#include "core/ports/SceneType.h"
#include "ui/ports/Popups.h"
#include "ui/windows/PrefabsFromFolder.h"
#include "ui/windows/WGWindow.h"

#include <deque>
#include <map>

namespace engine {
class Camera;
}
class WGWindowBackgroundHandler;
struct Notification;

/// Opens every popup. It keeps one instance of each, shows one at a time and queues the rest in order. It also makes
/// the automatic offers: when the UI is ready, on resume, and after each change of scene or screen.
class WGWindowManager : public MonoSingleton<WGWindowManager> {
public:
    static constexpr const char* Widget_Monolith_Window_Close = "OnWGWindowClosed";
    static constexpr const char *color_screen = "#F37CBE", *color_show_window = "#E973EE",
                                *color_activating = "#E9991D", *color_enqueue = "#23D5F5",
                                *color_on_window_closed = "#D7F377", *color_show_available_popups = "#99BBCC";

    engine::Ref<PrefabsFromFolder> prefabsFromFolder;
    engine::Ref<WGWindowBackgroundHandler> backgroundHandler;
    /// With whether the popup is exclusive.
    engine::Signal<bool> onWindowOpened;
    engine::Signal<> onWindowClosed;

    /// Queues the popup, unless it is queued or shown already, and returns it for the caller to fill in. Null, with an
    /// error logged, when it has no template.
    template <class T>
    T* ShowWidgetMonolith() {
        return dynamic_cast<T*>(ShowWidgetMonolith(engine::typeName<T>(), &isOfClass<T>));
    }
    /// The popup's one instance, without opening it.
    template <class T>
    T* GetWindow() {
        return dynamic_cast<T*>(GetWindow(engine::typeName<T>(), &isOfClass<T>));
    }
    /// Without a test the popup's component must be of exactly the named class.
    engine::Component* ShowWidgetMonolith(const std::string& type, ClassTest test = nullptr);
    engine::Component* GetWindow(const std::string& type, ClassTest test = nullptr);

    void CloseCurrentWindow();
    /// Takes a popup that is waiting for its turn out of the queue.
    void Withdraw(const engine::Node& window);
    bool HasQueuedWindows() const { return GetActiveAndQueuedWindowCount() > 0; }
    int GetActiveAndQueuedWindowCount() const;
    engine::Node* CurrentWindow() const { return currentWindow; }
    WGWindowSetting* GetCurrentWindowSetting() const { return currentWindowSetting; }
    static engine::Camera* gameplayCamera();

    /// Does nothing before the UI is ready. The entry names the trigger in the operation log.
    void ShowAvailablePopups(bool fromMinimize, const std::string& entry);

    /// The operation log, which is kept on test devices only.
    void AddOp(const std::string& info, const char* hexColor);
    std::string DebugQueuedWindows() const;
    std::string DebugOperations() const;
    void ClearOps() { debugOps.clear(); }

protected:
    void InitMonoSingleton() override;
    void onFrame() override { dropVanishedWindow(); }
    void onPause(bool paused) override;

private:
    void ShowWindow();
    void OnWGWindowClosed(const Notification& notification);
    void advanceQueue();
    void dropVanishedWindow();
    void OnWordAppUIReady();
    void OnScreenChanged(SceneType type);
    engine::Routine WaitingForGeneration();

    /// The popup on screen steps aside for this one, which it is shown behind.
    void stepAsideFor(engine::Node& window);

    /// The popup on screen is at the front.
    std::deque<engine::Ref<engine::Node>> widgetWindowQueue;
    /// A popup over play that stepped aside for the pause menu: it comes back after, unless the screen changes.
    engine::Ref<engine::Node> steppedAside;
    std::map<std::string, engine::Ref<engine::Component>> windows;
    engine::Ref<engine::Node> currentWindow;
    engine::Ref<WGWindowSetting> currentWindowSetting;
    /// Stays true when the popup on screen is destroyed, until the queue has moved on.
    bool frontShown = false;
    engine::RoutineHandle waitingForGeneration;
    bool wordAppUIReady = false;
    std::string debugOps;
};
