/*
 * Gives the default store's answer, a null package for every id.
 */
#include "core/ports/StorePort.h"

#include <nlohmann/json.hpp>

engine::Json StorePort::packageById(const std::string& /*id*/) {
    return {};
}
