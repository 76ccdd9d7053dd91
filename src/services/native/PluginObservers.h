#pragma once

#include "core/base/MonoSingleton.h"

#include <map>

/// A native kit that can say how it is doing, for the debug pages.
class PluginObserver : public engine::Object {
public:
    enum class ObserverType { Tracker, AdNetwork, TrackerAndAdNetwork, PurchaseBridge };

    virtual ~PluginObserver() = default;
    virtual ObserverType getType() const = 0;
    virtual std::string pluginName() const = 0;
    /// Empty when all is well.
    virtual std::string errorMessage() const = 0;
    virtual bool isWorking() const = 0;
    virtual bool isInitialized() const = 0;
};

/// The kits that registered themselves, in order.
class PluginObserverManager {
public:
    static inline engine::Static<bool> isPurchaseValidationWorking;

    /// Held until it ends.
    static void AddObserver(PluginObserver* observer);
    /// Name to message, for the observers of that type; a tracker that is also an ad network counts as both.
    static std::vector<std::pair<std::string, std::string>> Status(PluginObserver::ObserverType type);
};
