/*
 * Throws for empty references and turns mangled type names into readable ones.
 */
#include "engine/base/Object.h"

#include <cstdlib>
#include <cxxabi.h>
#include <stdexcept>

namespace engine {

void throwEmptyRef() {
    throw std::logic_error("used a reference that is empty or whose target was destroyed");
}

std::string typeName(const std::type_info& type) {
    // The demangler allocates with malloc, hence free; it gives null on failure.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           &std::free);
    return name ? name.get() : type.name();
}

} // namespace engine
