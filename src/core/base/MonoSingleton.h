#pragma once

#include "engine/scene/Scene.h"

namespace singleton {

void warnOfDuplicate(const engine::Component& newcomer, const engine::Component& existing);
void reportDuplicates(const std::string& type, const std::vector<engine::Component*>& instances);
/// Instantiates the template named after the type. Null, with an error logged, when there is none.
engine::Node* instantiateTemplate(const std::string& type);

/// The last active component of that class; more than one is reported.
template <class T>
T* findLast() {
    const std::vector<T*> all = engine::findComponents<T>();
    if (all.size() > 1)
        reportDuplicates(engine::typeName<T>(), {all.begin(), all.end()});
    return all.empty() ? nullptr : all.back();
}

/// Makes a T on a top-level node of its own. The slot is filled before any hook runs.
template <class T>
void generate(engine::Ref<T>& slot, std::string name) {
    engine::createNode(std::move(name), [&](engine::Node& node) { slot = node.add<T>(); });
}

} // namespace singleton

/// The base of a component of which the scenes hold exactly one. It is looked up, never created, and a second one
/// destroys its own node. Set up in InitMonoSingleton; a subclass that overrides onCreate must call this one's.
template <class T>
class MonoSingleton : public engine::Component {
public:
    /// Null when the scene holds none.
    static T* Instance() {
        if (!*registered)
            registered = engine::findComponent<T>();
        return *registered;
    }

protected:
    /// Runs once, when this component becomes the instance.
    virtual void InitMonoSingleton() {}

    void onCreate() override {
        T* self = static_cast<T*>(this);
        if (T* existing = *registered; existing && existing != self) {
            singleton::warnOfDuplicate(*this, *existing);
            this->node().destroy();
            return;
        }
        registered = self;
        InitMonoSingleton();
    }

private:
    static inline engine::Static<engine::Ref<T>> registered;
};

/// The base of a component that is made on first use when the scenes hold none. Unless it persists its node, it ends
/// with the scene and is made again.
template <class T>
class MonoSingletonSelfGenerating : public engine::Component {
public:
    static T* Instance() {
        if (!*registered)
            registered = singleton::findLast<T>();
        if (!*registered)
            singleton::generate(*registered, engine::typeName<T>() + "_(self-generated)");
        return *registered;
    }
    /// Never creates one, nor looks for one.
    static bool InstanceExists() { return registered->get() != nullptr; }

private:
    static inline engine::Static<engine::Ref<T>> registered;
};

/// The base of a component that is instantiated on first use from the template named after its class.
template <class T>
class MonoSingletonInstantiateFromResources : public engine::Component {
public:
    static T* Instance() {
        if (!*registered)
            registered = engine::findComponent<T>();
        if (!*registered)
            CreateSingleton();
        return *registered;
    }

private:
    static void CreateSingleton() {
        if (engine::Node* copy = singleton::instantiateTemplate(engine::typeName<T>()))
            registered = copy->get<T>();
    }

    static inline engine::Static<engine::Ref<T>> registered;
};
