#include "services/native/PluginObservers.h"

#include <algorithm>

namespace {

engine::Static<std::vector<engine::Ref<PluginObserver>>> observers;

} // namespace

void PluginObserverManager::AddObserver(PluginObserver* observer) {
    observers->push_back(observer);
}

std::vector<std::pair<std::string, std::string>> PluginObserverManager::Status(PluginObserver::ObserverType type) {
    using Type = PluginObserver::ObserverType;
    std::vector<std::pair<std::string, std::string>> status;
    for (const PluginObserver* observer : *observers) {
        if (!observer)
            continue;
        const Type own = observer->getType();
        if (own == type || (own == Type::TrackerAndAdNetwork && (type == Type::Tracker || type == Type::AdNetwork)))
            status.emplace_back(observer->pluginName(), observer->errorMessage());
    }
    return status;
}
