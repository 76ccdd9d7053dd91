#pragma once

#include "core/app/AppComponent.h"
#include "core/economy/PurchaseModel.h"
#include "core/ports/StorePort.h"
#include "engine/base/Object.h"
#include "engine/base/Static.h"
#include "services/native/PluginObservers.h"
#include "store/Billing.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>

enum class NativePurchaseErrorCode {
    Not_An_Error = 0,
    Error_Base = 1,
    No_Internet = 2,
    User_Cancelled = 3,
    Missing_Token = 4,
    Remote_Exception = 5,
    Bad_Response = 6,
    Send_Intent_Failed = 8,
    Unkown_Purchase_Response = 9,
    Unknown = 10,
    iOS_error = 11,
    Not_Initialized = 12,
};
std::string errorCodeName(NativePurchaseErrorCode code);

/// The store-neutral result of a purchase. Its token and signature are secrets of the player's order: they go to the
/// purchase report and nowhere else, never to a log or a tracker.
struct NativePurchase {
    NativePurchase() = default;
    explicit NativePurchase(std::string sku);
    NativePurchase(NativePurchaseErrorCode code, std::string errorString)
        : errorCode(code), errorString(std::move(errorString)) {}

    NativePurchaseErrorCode errorCode = NativePurchaseErrorCode::Not_An_Error;
    std::string purchaseId, sku, packageName, token, signature, orderId, errorString, originalJson;
    bool isSubscription = false;

    static std::string Platform() { return "android"; }
    /// The first known error number in the store's text decides.
    static NativePurchaseErrorCode setNavitePurchaseErrorCode(const std::string& error);
    /// The store's receipt, for the purchase report.
    void AddStoreReceiptFields(engine::Json& body) const;
    /// What may be logged: the product and the order.
    std::string describe() const;
};

class InAppPurchasesManager;

/// What a purchase bridge tells the debug pages about itself.
std::string bridgeStatus(bool initialized, bool working);

/// Talks to the platform store's billing for the purchase manager. The base one, for a build without a store, has
/// every purchase succeed at once.
class PurchasesBridge {
public:
    explicit PurchasesBridge(InAppPurchasesManager& manager) : manager(manager) {}
    virtual ~PurchasesBridge() = default;

    virtual void init(const std::string& /*key*/) {}
    virtual void queryInventory(const std::vector<std::string>& skus);
    virtual void Purchase(const std::string& sku);
    virtual void RestorePreviousTransactions() {}
    /// Delivers the purchase to the manager's listeners: a purchase that succeeds at once.
    virtual void Consume(const NativePurchase& purchase);
    virtual void setLogging(bool on) { isLogging = on; }
    virtual void setPurchasePackages(const std::vector<std::string>& /*packages*/) {}
    /// Owned purchases are still being recovered, so a new one must wait.
    virtual bool recovering() const { return false; }
    /// The subscription the store last reported, for stores that sell them.
    virtual std::optional<NativePurchase> Subscription() const { return std::nullopt; }
    virtual void clearSubscription() {}

protected:
    void Log(const std::string& message) const;

    InAppPurchasesManager& manager;
    bool isLogging = false;
};

/// The bridge to the billing plug-in. A purchase that the store reports paid is credited, and the credit committed,
/// before the store is asked to consume it; an owned purchase that was credited already is only consumed.
class GooglePurchasesBridge : public PurchasesBridge, public PluginObserver {
public:
    static constexpr const char* PURCHASE_SUCCESS = "android.test.purchased";
    /// On a test device every order comes back as the test product. Each purchase there asks with a payload of its
    /// own; this preference, beside the pending purchase, holds "payload product" for each, so that the order is
    /// known across kills and restarts until it is consumed.
    static constexpr const char* TEST_ASKS_PREF_KEY = "iap_test_asked";

    GooglePurchasesBridge(InAppPurchasesManager& manager, BillingPlugin& plugin);

    void init(const std::string& key) override;
    void queryInventory(const std::vector<std::string>& skus) override;
    void Purchase(const std::string& sku) override;
    void setLogging(bool on) override;
    void setPurchasePackages(const std::vector<std::string>& packages) override { currentSKUs = packages; }
    bool recovering() const override { return !inventoryAnswered || consuming || !pendingPurchases.empty(); }

    std::optional<NativePurchase> Subscription() const override { return currentSubscription; }
    void clearSubscription() override { currentSubscription.reset(); }

    NativePurchase BuildPurchase(const BillingPlugin::Purchase& record) const;
    bool initialized() const { return pluginInitialized; }

    ObserverType getType() const override { return ObserverType::PurchaseBridge; }
    std::string pluginName() const override { return "Google Play Store"; }
    bool isInitialized() const override { return pluginInitialized; }
    bool isWorking() const override;
    std::string errorMessage() const override;

private:
    void onBillingSupported();
    void onInventory(const std::vector<BillingPlugin::Purchase>& owned,
                     const std::vector<BillingPlugin::ProductDetails>& products);
    void onPurchaseSucceeded(const BillingPlugin::Purchase& record);
    void onPurchaseFailed(const std::string& error);
    void onConsumed(const BillingPlugin::Purchase& record);
    void onConsumeFailed(const std::string& error);
    void enqueue(const BillingPlugin::Purchase& record);
    /// An order of the store's test product, which a test device buys in place of every product.
    static bool testOrder(const BillingPlugin::Purchase& record);
    /// The product a test order was asked for, when the game still knows it.
    std::optional<std::string> askedProduct(const BillingPlugin::Purchase& record) const;
    void reportUnmatched(const BillingPlugin::Purchase& record);
    void consumePendings();

    BillingPlugin& plugin;
    bool pluginInitialized = false, inventoryAsked = false, inventoryAnswered = false;
    std::string cachedSKU, key;
    std::vector<std::string> currentSKUs;
    std::deque<BillingPlugin::Purchase> pendingPurchases;
    std::optional<NativePurchase> currentSubscription;
    /// The order being settled: credited and waiting for its commit, or being consumed.
    std::optional<BillingPlugin::Purchase> consuming;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

/// Only PurchaseProxy can make one, so only it can buy.
class PurchaseProxyKey {
    friend class PurchaseProxy;
    PurchaseProxyKey() = default;
};

/// The purchase manager behind App::Purchases: one purchase at a time, saved as the pending purchase until it has been
/// completed, and a record of the orders already credited, so that none is credited twice.
class InAppPurchasesManager : public engine::Object {
public:
    static constexpr const char* PURCHASE_PREF_KEY = "iap_unresolved";
    /// In the encrypted preferences: digests of the tokens of orders credited and not yet known to be consumed.
    static constexpr const char* CREDITED_PREF_KEY = "iap_credited";
    using Listener = std::function<void(const NativePurchase&)>;

    static InAppPurchasesManager* Instance();
    /// Makes the single instance on that billing, or on none.
    static void create(BillingPlugin* plugin);
    static void destroy();

    explicit InAppPurchasesManager(BillingPlugin* plugin);

    void Init(const std::string& key);
    void SetPurchaseables(const std::vector<std::string>& packs) { bridge->setPurchasePackages(packs); }
    void QueryInventory(const std::vector<std::string>& skus);
    /// False when refused: not initialised, still recovering owned purchases, or another purchase under way.
    bool Purchase(PurchaseModel purchase, PurchaseProxyKey);
    void RestorePreviousPurchases() { bridge->RestorePreviousTransactions(); }
    std::optional<NativePurchase> GetActiveSubscription() const { return bridge->Subscription(); }
    void RemoveCachedSubscription() { bridge->clearSubscription(); }
    void addPurchaseListener(Listener success, Listener error);
    void notify(bool success, const NativePurchase& purchase);
    void addSubscriptionListener(Listener success);
    void notifySubscription(bool success, const NativePurchase& purchase);

    std::optional<PurchaseModel> DeserializeCurrentPurchaseFromPrefs() const;
    void ClearPurchaseFromPrefs();
    const std::optional<PurchaseModel>& CurrentPurchase() const { return currentPurchase; }
    /// The purchase has ended: a later delivery must not be taken for it.
    void clearCurrentPurchase() { currentPurchase.reset(); }

    bool Initialized() const { return initialized; }
    void setInitialized() { initialized = true; }
    bool Logging() const { return logging; }
    void setLogging(bool on);
    void Log(const std::string& message) const;
    static bool inPurchaseIntent() { return *purchaseIntent; }
    /// On resume: whatever the store did, the player is back.
    static void endPurchaseIntent() { purchaseIntent = false; }

    /// The order's credit is in the same commit as this record.
    static void recordCredited(const std::string& token);
    static bool credited(const std::string& token);
    static void forgetCredited(const std::string& token);
    /// Runs once everything saved so far is on the disk.
    void whenCommitted(std::function<void()> then);

    PurchasesBridge& Bridge() { return *bridge; }

private:
    std::unique_ptr<PurchasesBridge> bridge;
    bool initialized = false, logging = false;
    std::vector<Listener> successCallbacks, subscriptionsSuccessCallbacks, errorCallbacks;
    std::optional<PurchaseModel> currentPurchase;
    static inline engine::Static<bool> purchaseIntent;
};

/// Where every purchase of the application starts.
class PurchaseProxy {
public:
    static TrackerPurchasePoints CurrentPurchasePoint() { return *currentPurchasePoint; }
    static void SetCurrentPurchasePoint(TrackerPurchasePoints point) { currentPurchasePoint = point; }
    static std::string GetPurchasePrefix() { return {}; }
    static bool Purchase(const std::string& internalId);
    static bool Purchase(PurchaseModel purchase);
    static bool PurchaseRemoveAds(const std::string& internalId);

private:
    static inline engine::Static<TrackerPurchasePoints> currentPurchasePoint{TrackerPurchasePoints::Unknown};
};

std::string purchasePointName(TrackerPurchasePoints point);

/// Starts purchasing: the store key, the products, and two seconds later the inventory.
class PurchasesComponent : public AppComponent {
public:
    PurchasesComponent(std::string gameName, std::string gameObjectName);
    bool RunInMainThread() const override { return true; }
    void initializeOnMainThread() override;
    void onApplicationPause(bool paused) override;
};
