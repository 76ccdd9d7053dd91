#pragma once

#include "core/base/MonoSingleton.h"

#include <set>

/// Where the templates of the connectionless popups are, each named after its component's class.
inline constexpr const char* kConnectionlessFolder = "UI/Connectionless";

/// The older source of popups: finds or instantiates one by its class's name, outside the window manager's queue. Its
/// node needs a PrefabsFromFolder.
class ConnectionlessPopupManager : public MonoSingleton<ConnectionlessPopupManager> {
public:
    static constexpr int kDefaultPriority = 128;

    /// With doQueue the popup is returned without being activated. The priority has no effect.
    static engine::Component* EnableWindow(const std::string& prefabType, int priority, bool doQueue);
    template <class T>
    static T* EnableWindow(int priority = kDefaultPriority, bool doQueue = false) {
        return dynamic_cast<T*>(EnableWindow(PrefabName<T>(), priority, doQueue));
    }
    template <class T>
    static T* GetWindow() {
        return EnableWindow<T>(kDefaultPriority, true);
    }
    template <class T>
    static std::string PrefabName() {
        return engine::typeName<T>();
    }
    /// It destroys itself when disabled or when a scene loads, so it must be looked up each time.
    static bool IsTransient(const engine::Node& popup);

    engine::Component* FindPrefab(const std::string& name);
    void LoadPrefab(const std::string& name);
    engine::Component* DoGetWindow(const std::string& name);

private:
    std::set<std::string> prefabs;
};

/// The base of a connectionless popup that is reached as a single instance.
template <class T>
class ConnectionlessPopupSingleton : public engine::Component {
public:
    static T* Instance() {
        if (!Exists())
            cached = ConnectionlessPopupManager::GetWindow<T>();
        return *cached;
    }
    static bool Exists() { return cached->get() != nullptr; }

private:
    static inline engine::Static<engine::Ref<T>> cached;
};

/// Has a connectionless popup loaded, when bound to a button's click.
class OnClickEnableWindow : public engine::Component {
public:
    std::string windowToEnable;

    void OnClick();
};
