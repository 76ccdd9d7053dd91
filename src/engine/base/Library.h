#pragma once

#include <dlfcn.h>
#include <string>

namespace engine {

/// A shared library opened while the game runs: for what is needed only sometimes, and would slow the start if it were
/// linked, since everything linked is loaded before the first line of the program. It stays loaded to the end.
class Library {
public:
    explicit Library(std::string soname) : soname(std::move(soname)), handle(dlopen(this->soname.c_str(), kMode)) {}

    explicit operator bool() const { return handle != nullptr; }
    const std::string& name() const { return soname; }

    /// Fills in one of its functions, or null when it has none of that name.
    template <class Function>
    void find(Function& function, const char* symbol) {
        function = handle ? reinterpret_cast<Function>(dlsym(handle, symbol)) : nullptr;
        complete = complete && function;
    }
    /// Whether it was opened and every function asked for was found.
    bool hasAll() const { return handle && complete; }

private:
    static constexpr int kMode = RTLD_NOW | RTLD_LOCAL;

    std::string soname;
    void* handle;
    bool complete = true;
};

} // namespace engine
