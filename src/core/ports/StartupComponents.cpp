/*
 * Keeps one factory for each slot, a later registration replacing the earlier, and hands out
 * copies in slot order.
 */
#include "core/ports/StartupComponents.h"

#include "engine/base/Static.h"

#include <array>

namespace {

// UserConsent must stay the last slot: its value 8 gives the 9 places.
constexpr std::size_t kSlots = static_cast<std::size_t>(StartupSlot::UserConsent) + 1;

engine::Static<std::array<AppComponentFactory, kSlots>> slots;

} // namespace

void registerStartupComponent(StartupSlot slot, AppComponentFactory factory) {
    (*slots)[static_cast<std::size_t>(slot)] = std::move(factory);
}

std::vector<AppComponentFactory> startupComponents() {
    return {slots->begin(), slots->end()};
}
