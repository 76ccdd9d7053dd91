#pragma once

#include "core/ports/Port.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

class InAppPurchasesManager;

/// What a purchase is attributed to.
enum class TrackerPurchasePoints { Game_Hint_OOC = 6, Game_HPK_OOC = 8, Game_HMG_OOC = 9 };

/// The coin store and the purchases behind it.
class StorePort {
public:
    virtual ~StorePort() = default;

    struct CreditPack {
        float price = 0;
        engine::Decimal credits;
    };

    /// Creates the purchase manager and its handler. Called once, while the application object is created.
    virtual void start() {}
    virtual InAppPurchasesManager* purchases() { return nullptr; }
    /// Called on every resume; a manager that is initialised already ignores it.
    virtual void initPurchases(const std::string& /*storeKey*/) {}
    /// Opens the store; false when there is none to open.
    virtual bool open(const std::string& /*entryPoint*/) { return false; }
    /// In the order of their prices.
    virtual std::vector<CreditPack> creditPacks() { return {}; }
    virtual engine::Json packageById(const std::string& /*id*/) { return {}; }
    virtual engine::Decimal totalAmount(const engine::Json& /*package*/, const std::string& /*packageType*/) {
        return {};
    }
    /// Opens the store because coins ran short for a hint; false when there is none to open.
    virtual bool openForHint(TrackerPurchasePoints /*point*/) { return false; }
};
