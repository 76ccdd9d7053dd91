#pragma once

#include "services/net/PageBridge.h"
#include "store/Purchases.h"

/// The bridges of the other stores. None is made on this build; each wraps the same manager and, where it overrides
/// nothing, behaves as the base bridge: a purchase succeeds at once.

/// The Apple store's: only its status for the debug pages is its own.
class ApplePurchasesBridge : public PurchasesBridge, public PluginObserver {
public:
    explicit ApplePurchasesBridge(InAppPurchasesManager& manager);
    ObserverType getType() const override { return ObserverType::PurchaseBridge; }
    std::string pluginName() const override { return "Apple Store"; }
    bool isInitialized() const override;
    bool isWorking() const override;
    std::string errorMessage() const override;
};

/// The browser build's: the hosting page's payments dialog sells, and its answer is delivered as the purchase.
class FacebookPurchaseBridge : public PurchasesBridge {
public:
    explicit FacebookPurchaseBridge(InAppPurchasesManager& manager);
    ~FacebookPurchaseBridge() override;

    void Purchase(const std::string& sku) override;
    /// The page's answer, a JSON text: "status" "completed" with the product as "package_tag", or an "error".
    void OnPurchaseResponse(const std::string& result);
    void PurchaseFail(const std::string& error);

private:
    struct Receiver : PagePurchaseBridge {
        FacebookPurchaseBridge* bridge = nullptr;
        void OnPurchaseResponse(const std::string& result) override;
    };
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
};

class MacPurchasesBridge : public PurchasesBridge {
public:
    using PurchasesBridge::PurchasesBridge;
};

class MetroPurchasesBridge : public PurchasesBridge {
public:
    using PurchasesBridge::PurchasesBridge;
};
