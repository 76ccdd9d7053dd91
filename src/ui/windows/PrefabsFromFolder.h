#pragma once

#include "engine/scene/Scene.h"

/// Whether a component is of a class, or of one derived from it.
using ClassTest = bool (*)(const engine::Component&);
template <class T>
bool isOfClass(const engine::Component& component) {
    return dynamic_cast<const T*>(&component) != nullptr;
}

/// Instantiates the templates of one folder under its node: all at once, or each when its class is asked for.
class PrefabsFromFolder : public engine::Component {
public:
    enum class SetParentMethod { SetParent, AddChild };
    enum class FilterMode { None = 0, Include = 10, Exclude = 20 };

    std::string folder;
    bool instantiateAllOnAwake = true;
    /// False leaves the copies of the load-all step at the top of the scene.
    bool instantiateAsChild = true;
    /// Both give the same result here, since a copy is always built in place.
    SetParentMethod parentingMethod = SetParentMethod::SetParent;
    FilterMode tagFilterMode = FilterMode::None;
    std::vector<std::string> tagFilter;

    /// Null, with an error logged, when the folder has no template of the class's name. The template may hold a
    /// subclass, which a game puts in place of a shared popup.
    template <class T>
    T* LoadStrictlyTypeNamedPrefab(bool allowMultiple = false) {
        return dynamic_cast<T*>(LoadStrictlyTypeNamedPrefab(engine::typeName<T>(), allowMultiple, &isOfClass<T>));
    }
    /// Without a test only a component of exactly that class counts.
    engine::Component* LoadStrictlyTypeNamedPrefab(const std::string& prefabName, bool allowMultiple = false,
                                                   ClassTest test = nullptr);
    /// A copy that exists already, active or not.
    engine::Component* FindStricklyTypeNamedPrefab(const std::string& prefabName, ClassTest test = nullptr) const;
    bool IsComplete() const { return initalized; }

protected:
    void onCreate() override;

private:
    void loadAll();
    bool accepts(const std::string& tag) const;

    bool initalized = false;
};
