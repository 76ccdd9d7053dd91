/*
 * Adapts other stores to the common purchase manager. The Apple bridge adds only status reporting,
 * taken from the manager's own initialized state. The browser bridge sends a purchase to the
 * hosting page, reads the JSON text that comes back, and either consumes the result through the
 * base bridge or notifies the manager of a failure.
 */
#include "store/Bridges.h"

#include "engine/base/Log.h"

#include <nlohmann/json.hpp>

ApplePurchasesBridge::ApplePurchasesBridge(InAppPurchasesManager& manager) : PurchasesBridge(manager) {
    PluginObserverManager::AddObserver(this);
}

bool ApplePurchasesBridge::isInitialized() const {
    return manager.Initialized();
}

bool ApplePurchasesBridge::isWorking() const {
    return manager.Initialized();
}

std::string ApplePurchasesBridge::errorMessage() const {
    return bridgeStatus(isInitialized(), isWorking());
}

FacebookPurchaseBridge::FacebookPurchaseBridge(InAppPurchasesManager& manager) : PurchasesBridge(manager) {
    Log("FacebookPurchaseBridge");
    // The page is handed the shared receiver, not the bridge, so an answer may outlive the bridge;
    // this back pointer is what the destructor clears.
    receiver->bridge = this;
    // Nothing has to be connected first, so the manager counts as initialized from construction.
    manager.setInitialized();
}

FacebookPurchaseBridge::~FacebookPurchaseBridge() {
    // An answer that comes after the bridge is gone has no one to tell.
    receiver->bridge = nullptr;
}

void FacebookPurchaseBridge::Purchase(const std::string& sku) {
    Log("FacebookPurchaseBridge PURCHASE " + sku);
    PageBridge::Purchase(sku, receiver);
}

void FacebookPurchaseBridge::Receiver::OnPurchaseResponse(const std::string& result) {
    if (bridge)
        bridge->OnPurchaseResponse(result);
}

// Text that cannot be parsed becomes an empty answer, whose status is not "completed"; it takes
// the failure path with the raw text as its error.
void FacebookPurchaseBridge::OnPurchaseResponse(const std::string& result) {
    const engine::Json answer = engine::parseJson(result).value_or(engine::Json());
    if (engine::asString(engine::member(answer, "status")).value_or("") != "completed") {
        PurchaseFail(engine::asString(engine::member(answer, "error")).value_or(result));
        return;
    }
    NativePurchase purchase;
    // The page names only the product, so its tag serves both as SKU and as purchase id.
    purchase.sku = purchase.purchaseId = engine::asString(engine::member(answer, "package_tag")).value_or("");
    purchase.signature = engine::asString(engine::member(answer, "signed_request")).value_or("");
    purchase.originalJson = result;
    Log("FacebookPurchaseBridge CONSUME " + purchase.sku);
    Consume(purchase);
}

// Each failure carries the same cancelled code; what went wrong is told only by the error text.
void FacebookPurchaseBridge::PurchaseFail(const std::string& error) {
    manager.notify(false, NativePurchase(NativePurchaseErrorCode::User_Cancelled, error));
}
