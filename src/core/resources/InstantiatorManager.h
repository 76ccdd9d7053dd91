#pragma once

#include "core/resources/PersistentGameObject.h"

/// A registry of components by name, which can also make one or load it from a template. Loads and re-parenting happen
/// only while a scene holds the manager.
class InstantiatorManager : public PersistentGameObject {
public:
    /// What waits for a component. It ends with its owner.
    struct Callback {
        engine::Ref<engine::Object> owner;
        std::function<void(engine::Component&)> call;
    };

    /// Lets GetInstanceOfType make a T, under its class name.
    template <class T>
    static void RegisterType() {
        registerType(engine::typeName<T>(), [](engine::Node& node) -> engine::Component& { return node.add<T>(); });
    }
    static void RegisterInstance(const std::string& typeId, engine::Component& component, bool destroyDuplicates = true,
                                 bool parentToInstantiatorRoot = false);
    /// The registered component, or a new one. When it gives null, the callback waits for one.
    static engine::Component* GetInstanceOfType(const std::string& typeId, bool createIfDoesntExist,
                                                Callback callback = {}, bool parentToInstantiatorRoot = true);
    /// The same, but a new one comes some frames later, from the first template of GetLoadPaths.
    static engine::Component* GetInstanceOfTypeFromResources(const std::string& typeId, bool createIfDoesntExist,
                                                             Callback callback, bool parentToInstantiatorRoot);
    static void RemoveCallback(const std::string& typeId, const engine::Object* owner);
    static std::vector<std::string> GetLoadPaths(const std::string& typeId);

protected:
    void onFrame() override;

private:
    static void registerType(const std::string& typeId, std::function<engine::Component&(engine::Node&)> add);
    engine::Routine load(std::string typeId, bool reparent);
    void adoptWaiting();
};
