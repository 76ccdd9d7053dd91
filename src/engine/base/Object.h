#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

/// Something whose end can be observed: the target of a Ref, and the owner of subscriptions, delayed calls, tweens and
/// background work. Nodes and components are objects; a plain class may derive from it too.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { expire(); }

protected:
    void expire() { *alive = false; }

private:
    template <class>
    friend class Ref;

    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

[[noreturn]] void throwEmptyRef();

/// A weak handle that reads as empty once its target is destroyed. Going through an empty one throws, which the engine
/// logs like any other fault in a hook. T may be incomplete where the handle is only declared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object), alive(object ? static_cast<const Object*>(object)->alive : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return alive && *alive ? target : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return &**this; }
    T& operator*() const {
        if (!get())
            throwEmptyRef();
        return *target;
    }

private:
    T* target = nullptr;
    std::shared_ptr<bool> alive;
};

/// A class's name as written in the code, with its namespaces.
std::string typeName(const std::type_info& type);

template <class T>
std::string typeName() {
    return typeName(typeid(T));
}

} // namespace engine
