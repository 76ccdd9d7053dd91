#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// The platform store's in-app billing, as the purchase bridge reaches it: four operations, and one event for each
/// result. Events come on the main thread, never from inside the operation that causes them.
class BillingPlugin {
public:
    /// One order, as the store keeps it.
    struct Purchase {
        std::string packageName, orderId, productId, developerPayload, type;
        std::int64_t purchaseTime = 0;
        /// 0 purchased, 1 cancelled, 2 refunded.
        int purchaseState = 0;
        std::string purchaseToken, signature, originalJson;
    };
    struct ProductDetails {
        std::string title, price, type, description, productId;
    };
    struct Events {
        std::function<void()> billingSupported;
        std::function<void(const std::string& error)> billingNotSupported;
        std::function<void(const std::vector<Purchase>& owned, const std::vector<ProductDetails>& products)>
            inventorySucceeded;
        std::function<void(const std::string& error)> inventoryFailed;
        std::function<void(const Purchase&)> purchaseSucceeded;
        std::function<void(const std::string& error)> purchaseFailed;
        std::function<void(const Purchase&)> consumeSucceeded;
        std::function<void(const std::string& error)> consumeFailed;
    };

    virtual ~BillingPlugin() = default;
    virtual void init(const std::string& key, Events events) = 0;
    virtual void queryInventory(const std::vector<std::string>& productIds) = 0;
    /// The order comes back carrying the payload, in each of its records; the bridge ties it to what it asked with it.
    virtual void purchase(const std::string& productId, const std::string& developerPayload) = 0;
    /// By the order's token; an unknown or consumed token fails.
    virtual void consume(const Purchase& purchase) = 0;
    virtual void setLogging(bool /*on*/) {}
};

/// The device's billing, installed before the store starts. Without one, purchases succeed at once, as on a build
/// for a platform without a store.
void installBillingPlugin(std::unique_ptr<BillingPlugin> plugin);
BillingPlugin* billingPlugin();
