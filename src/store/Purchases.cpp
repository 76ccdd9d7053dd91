/*
 * Takes a purchase from the game's request to the store and back to the listeners. PurchaseProxy
 * completes the model, InAppPurchasesManager saves it as pending and passes it to its bridge, and
 * the bridge reports the outcome through notify. With a billing plug-in, paid orders, new or found
 * in the inventory, share one queue that settles them singly: credit, commit, consume. The queue
 * learns that a listener has credited an order only from the digest kept by recordCredited. Until
 * the first inventory has arrived and the queue is empty, new purchases are refused.
 */
#include "store/Purchases.h"

#include "store/Completion.h"

#include "core/app/App.h"
#include "core/base/Logger.h"
#include "core/config/AppConfigs.h"
#include "core/device/CompanyDevices.h"
#include "core/ports/AnalyticsPort.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Hash.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackingComponent.h"
#include "store/Packages.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using engine::Json;

namespace {

engine::Static<std::unique_ptr<BillingPlugin>> installedPlugin;
engine::Static<std::unique_ptr<InAppPurchasesManager>> managerInstance;

/// Tokens are never kept in the clear, not even in the encrypted store: a digest is all that is needed to know one
/// again.
std::string tokenDigest(const std::string& token) {
    // The prefix is part of every stored digest. With another one, orders already credited would
    // no longer be recognised and could be credited again.
    return engine::sha256Hex("order:" + token);
}

constexpr const char* kTestAsksKey = GooglePurchasesBridge::TEST_ASKS_PREF_KEY;
/// In the encrypted preferences: digests of the tokens of test orders that no entry names, each told once.
constexpr const char* kUnmatchedKey = "iap_test_unmatched";
/// An ask whose order never came (declined, cancelled) is let go at the next start; within a run the oldest go first.
constexpr std::size_t kMostTestAsks = 64;

struct TestAsk {
    std::string payload, sku;
};

// Splits each entry at its first space: "ab12 gems" gives payload "ab12" and product "gems". An
// entry with no space, or with one at the start, is skipped, so no ask has an empty payload.
std::vector<TestAsk> testAsks() {
    std::vector<TestAsk> asks;
    for (const std::string& entry : engine::prefs().getStringArray(kTestAsksKey))
        if (const std::size_t space = entry.find(' '); space != std::string::npos && space > 0)
            asks.push_back({entry.substr(0, space), entry.substr(space + 1)});
    return asks;
}

void keepTestAsks(const std::vector<TestAsk>& asks) {
    std::vector<std::string> entries;
    for (const TestAsk& ask : asks)
        entries.push_back(ask.payload + " " + ask.sku);
    // An unchanged list is not written again, so callers may pass back what they read without
    // checking.
    if (entries != engine::prefs().getStringArray(kTestAsksKey))
        engine::prefs().setStringArray(kTestAsksKey, std::move(entries));
}

/// Keeps, of the digests in the encrypted preferences under that key, only those of these tokens.
void keepDigestsOf(const char* key, const std::set<std::string>& tokens) {
    std::vector<std::string> digests = engine::securePrefs().getStringArray(key);
    const std::size_t before = digests.size();
    // A digest cannot be turned back into its token, so each known token is hashed and compared
    // instead.
    std::erase_if(digests, [&](const std::string& digest) {
        return std::ranges::none_of(tokens, [&](const std::string& token) { return tokenDigest(token) == digest; });
    });
    // Entries are only ever removed above, so an equal size means an equal list.
    if (digests.size() != before)
        engine::securePrefs().setStringArray(key, std::move(digests));
}

} // namespace

// Must run before the manager is first asked for: a manager created without a plug-in keeps the
// storeless bridge. The bridge holds a plain reference to the plug-in, so the plug-in must not be
// replaced while that bridge is in use.
void installBillingPlugin(std::unique_ptr<BillingPlugin> plugin) {
    installedPlugin = std::move(plugin);
}

BillingPlugin* billingPlugin() {
    return installedPlugin->get();
}

// With no default case, a compiler can warn about a new code that has no name here. A value
// outside the enumeration falls through to the last return.
std::string errorCodeName(NativePurchaseErrorCode code) {
    switch (code) {
    case NativePurchaseErrorCode::Not_An_Error: return "Not_An_Error";
    case NativePurchaseErrorCode::Error_Base: return "Error_Base";
    case NativePurchaseErrorCode::No_Internet: return "No_Internet";
    case NativePurchaseErrorCode::User_Cancelled: return "User_Cancelled";
    case NativePurchaseErrorCode::Missing_Token: return "Missing_Token";
    case NativePurchaseErrorCode::Remote_Exception: return "Remote_Exception";
    case NativePurchaseErrorCode::Bad_Response: return "Bad_Response";
    case NativePurchaseErrorCode::Send_Intent_Failed: return "Send_Intent_Failed";
    case NativePurchaseErrorCode::Unkown_Purchase_Response: return "Unkown_Purchase_Response";
    case NativePurchaseErrorCode::Unknown: return "Unknown";
    case NativePurchaseErrorCode::iOS_error: return "iOS_error";
    case NativePurchaseErrorCode::Not_Initialized: return "Not_Initialized";
    }
    return "Unknown";
}

NativePurchase::NativePurchase(std::string sku) : sku(std::move(sku)) {
    // The parameter hides the member and has just been moved from, so this->sku is the one to
    // read. The flag is worked out only here; a later change of sku does not touch it.
    isSubscription = this->sku.find("subscrip") != std::string::npos;
}

NativePurchaseErrorCode NativePurchase::setNavitePurchaseErrorCode(const std::string& error) {
    if (Platform() != "android")
        return NativePurchaseErrorCode::Unknown;
    static const std::pair<const char*, NativePurchaseErrorCode> fragments[] = {
        {"-1000", NativePurchaseErrorCode::Error_Base},
        {"-1001", NativePurchaseErrorCode::Remote_Exception},
        {"-1002", NativePurchaseErrorCode::Bad_Response},
        {"-1004", NativePurchaseErrorCode::Send_Intent_Failed},
        {"-1005", NativePurchaseErrorCode::User_Cancelled},
        {"-1006", NativePurchaseErrorCode::Unkown_Purchase_Response},
        {"-1007", NativePurchaseErrorCode::Missing_Token},
    };
    // The order of the table decides, not that of the text: an error holding both -1005 and -1002
    // gives Bad_Response, because -1002 is listed earlier.
    for (const auto& [fragment, code] : fragments)
        if (error.find(fragment) != std::string::npos)
            return code;
    return NativePurchaseErrorCode::Unknown;
}

// Overwrites these six fields and leaves the others in the body alone, so it can be called on a
// partly filled report.
void NativePurchase::AddStoreReceiptFields(Json& body) const {
    body["store"] = "android";
    body["package_name"] = packageName;
    body["product_id"] = sku;
    body["token"] = token;
    body["signature"] = signature;
    body["originalJson"] = originalJson;
}

// With sku "gems" and order id "A1" this gives "product gems, order A1"; without an order id it
// stops after the product.
std::string NativePurchase::describe() const {
    return "product " + sku + (orderId.empty() ? "" : ", order " + orderId);
}

// There is no store to answer, so the query itself makes the manager ready; until it has run,
// purchases are refused as not initialized.
void PurchasesBridge::queryInventory(const std::vector<std::string>&) {
    manager.setInitialized();
}

// The listeners run inside this call, so the purchase intent is already over when the manager's
// Purchase returns true.
void PurchasesBridge::Purchase(const std::string& sku) {
    NativePurchase purchase(sku);
    purchase.purchaseId = sku;
    manager.notify(true, purchase);
}

std::string bridgeStatus(bool initialized, bool working) {
    if (!initialized)
        return "Not initialized!";
    return working ? "Bridge working correctly." : "Failed to query the inventory, service not working.";
}

void PurchasesBridge::Consume(const NativePurchase& purchase) {
    if (purchase.isSubscription)
        manager.notifySubscription(true, purchase);
    else
        manager.notify(true, purchase);
}

void PurchasesBridge::Log(const std::string& message) const {
    if (isLogging)
        engine::logInfo(message);
}

GooglePurchasesBridge::GooglePurchasesBridge(InAppPurchasesManager& manager, BillingPlugin& plugin)
    : PurchasesBridge(manager), plugin(plugin) {
    PluginObserverManager::AddObserver(this);
}

// The manager's flag is set by the billing-supported event or by the inventory, so this stays
// false after a successful init until the store has answered.
bool GooglePurchasesBridge::isWorking() const {
    return manager.Initialized();
}

std::string GooglePurchasesBridge::errorMessage() const {
    return bridgeStatus(pluginInitialized, manager.Initialized());
}

void GooglePurchasesBridge::init(const std::string& givenKey) {
    key = givenKey;
    // With an empty key the plug-in is never started: no inventory is asked for, the manager stays
    // uninitialized and purchases are refused. A second call after a successful one only replaces
    // the stored key.
    if (key.empty() || pluginInitialized)
        return;
    // Wraps each handler with a weak reference to the bridge's alive flag. The plug-in can outlive
    // the bridge, and an event that comes after the bridge is destroyed finds the flag gone and is
    // dropped instead of using a dead object.
    const auto guard = [weak = std::weak_ptr<bool>(alive)](auto call) {
        return [weak, call](const auto&... arguments) {
            if (weak.lock())
                call(arguments...);
        };
    };
    try {
        BillingPlugin::Events events;
        events.billingSupported = guard([this] { onBillingSupported(); });
        events.billingNotSupported = guard([](const std::string&) {});
        events.inventorySucceeded =
            guard([this](const auto& owned, const auto& products) { onInventory(owned, products); });
        // inventoryAnswered stays false, so recovering() still holds new purchases back while the
        // owned orders are unknown.
        events.inventoryFailed = guard([](const std::string& error) {
            engine::logWarning("GooglePurchasesBridge Query Inventory Failed: " + error);
        });
        events.purchaseSucceeded =
            guard([this](const BillingPlugin::Purchase& record) { onPurchaseSucceeded(record); });
        events.purchaseFailed = guard([this](const std::string& error) { onPurchaseFailed(error); });
        events.consumeSucceeded = guard([this](const BillingPlugin::Purchase& record) { onConsumed(record); });
        events.consumeFailed = guard([this](const std::string& error) { onConsumeFailed(error); });
        plugin.init(key, std::move(events));
        // Set only after init has returned, so a failed start can be tried again. A
        // billing-supported event raised inside init still finds it false, and its inventory
        // request is then left to the timed one from PurchasesComponent.
        pluginInitialized = true;
    } catch (const std::exception&) {
        engine::logError("GooglePurchasesBridge.Init(). Wasn't able to initialize purchases.");
    }
}

void GooglePurchasesBridge::queryInventory(const std::vector<std::string>& skus) {
    // The inventory is asked once a run, with the store's own product ids: every answer consumes what it lists.
    if (inventoryAsked || !pluginInitialized)
        return;
    Log("GooglePurchasesBridge Querying inventory");
    // Set before the plug-in is called, so a request made during that call is turned away too. The
    // billing-supported event and the timer both ask, and the first to get here wins.
    inventoryAsked = true;
    currentSKUs = skus;
    plugin.queryInventory(skus);
}

void GooglePurchasesBridge::Purchase(const std::string& sku) {
    cachedSKU = sku;
    // An ordinary device buys the product itself, without a payload. Everything below is for test
    // devices.
    if (!CompanyDevices::CompanyDevice())
        return plugin.purchase(sku, {});
    // The order will come back as the test product; the payload, on the disk with its product before the store is
    // asked, says which product it was.
    const std::string payload = engine::toHex(engine::secureRandomBytes(12));
    std::vector<TestAsk> asks = testAsks();
    asks.push_back({payload, sku});
    // The new ask is at the end, so trimming from the front never drops it: with 65 asks, only the
    // first is erased.
    if (asks.size() > kMostTestAsks)
        asks.erase(asks.begin(), asks.end() - static_cast<std::ptrdiff_t>(kMostTestAsks));
    keepTestAsks(asks);
    // If the ask is not on the disk, an order that came back after a restart could not be matched
    // to its product, so the store is not asked at all. The manager's Purchase still returns true;
    // the caller hears of the failure through the error listeners.
    if (!engine::commitPreferences()) {
        asks.pop_back();
        keepTestAsks(asks);
        engine::logWarning("GooglePurchasesBridge: the game cannot save which product a test order is for, so " + sku +
                           " is not bought");
        manager.notify(false, NativePurchase(NativePurchaseErrorCode::Error_Base,
                                             "-1000: the game cannot save which product the order is for"));
        return;
    }
    plugin.purchase(PURCHASE_SUCCESS, payload);
}

void GooglePurchasesBridge::setLogging(bool on) {
    PurchasesBridge::setLogging(on);
    plugin.setLogging(on);
}

// For a test order, sku and purchaseId become the product that was asked for: an order for the
// test product whose payload was saved with "gems" comes out as "gems". If sku is still
// PURCHASE_SUCCESS afterwards, no product was found, and consumePendings relies on that.
NativePurchase GooglePurchasesBridge::BuildPurchase(const BillingPlugin::Purchase& record) const {
    NativePurchase purchase(record.productId);
    purchase.packageName = record.packageName;
    purchase.signature = record.signature;
    purchase.orderId = record.orderId;
    purchase.token = record.purchaseToken;
    purchase.originalJson = record.originalJson;
    // The store's test product stands for whatever was asked for; one that cannot be told stays the test product,
    // which no game sells.
    if (testOrder(record))
        purchase.sku = askedProduct(record).value_or(PURCHASE_SUCCESS);
    purchase.purchaseId = purchase.sku;
    return purchase;
}

bool GooglePurchasesBridge::testOrder(const BillingPlugin::Purchase& record) {
    return CompanyDevices::CompanyDevice() && record.productId == PURCHASE_SUCCESS;
}

std::optional<std::string> GooglePurchasesBridge::askedProduct(const BillingPlugin::Purchase& record) const {
    if (!record.developerPayload.empty()) {
        for (const TestAsk& ask : testAsks())
            if (ask.payload == record.developerPayload)
                return ask.sku;
        // A payload that matches no ask ends the search. Falling through to cachedSKU could credit
        // the product of a different purchase.
        return std::nullopt;
    }
    // An order asked without a payload, by an earlier version: the product of this run's purchase, or of the pending
    // one that a restart interrupted.
    if (!cachedSKU.empty())
        return cachedSKU;
    if (const auto pending = manager.DeserializeCurrentPurchaseFromPrefs())
        return pending->Sku;
    return std::nullopt;
}

void GooglePurchasesBridge::reportUnmatched(const BillingPlugin::Purchase& record) {
    std::vector<std::string> told = engine::securePrefs().getStringArray(kUnmatchedKey);
    const std::string digest = tokenDigest(record.purchaseToken);
    // The digest outlives the run, so an order that stays owned is not reported again at the next
    // start. onInventory removes it once the store stops listing the order.
    if (std::ranges::find(told, digest) != told.end())
        return;
    told.push_back(digest);
    engine::securePrefs().setStringArray(kUnmatchedKey, std::move(told));
    engine::commitPreferences();
    // As after the testers' console has reset the game's records.
    engine::logWarning("GooglePurchasesBridge: test order " + record.orderId +
                       " names no product that the game knows it asked for, so nothing is credited; it stays with "
                       "the store");
}

void GooglePurchasesBridge::onBillingSupported() {
    manager.setInitialized();
    // currentSKUs may hold the game's internal ids, because SetPurchaseables is given GetIds().
    // The store knows only its own product ids, so a single "id_" entry is enough to replace the
    // whole list with GetSkus().
    std::vector<std::string> skus = currentSKUs;
    if (skus.empty() || std::ranges::any_of(skus, [](const std::string& id) { return id.starts_with("id_"); }))
        skus = StoreProductConfig::Instance().GetSkus();
    queryInventory(skus);
}

void GooglePurchasesBridge::onInventory(const std::vector<BillingPlugin::Purchase>& owned,
                                        const std::vector<BillingPlugin::ProductDetails>& products) {
    manager.setInitialized();
    // From here on recovering() depends only on the queue and the order being consumed.
    inventoryAnswered = true;
    // Keyed by the game's internal id. Products that the configuration does not know are left out,
    // and of two with the same id the first price stays.
    std::map<std::string, std::string> prices;
    for (const BillingPlugin::ProductDetails& product : products)
        if (const auto id = StoreProductConfig::Instance().GetId(product.productId); id && !id->empty())
            prices.emplace(*id, product.price);
    PackagesManager::UpdateCreditsFromStore(prices);
    // Purchases wait for this answer, so it lists every test order still to settle: the asks and the told orders of
    // any other are let go. The records of credited orders are kept until their consumption is heard of.
    std::set<std::string> payloads, tokens;
    // Orders bought without a payload add an empty string, which matches no ask, since a saved ask
    // always has a payload.
    for (const BillingPlugin::Purchase& record : owned) {
        payloads.insert(record.developerPayload);
        tokens.insert(record.purchaseToken);
    }
    std::vector<TestAsk> asks = testAsks();
    std::erase_if(asks, [&](const TestAsk& ask) { return !payloads.contains(ask.payload); });
    keepTestAsks(asks);
    keepDigestsOf(kUnmatchedKey, tokens);
    // enqueue skips an order that a purchase event has already brought in, so being listed here as
    // well does not settle it twice.
    for (const BillingPlugin::Purchase& record : owned) {
        Log("Found purchase " + record.productId + ", order " + record.orderId + ", will consume it");
        enqueue(record);
    }
    consumePendings();
}

void GooglePurchasesBridge::onPurchaseSucceeded(const BillingPlugin::Purchase& record) {
    Log("GooglePurchasesBridge Purchase Succeeded event.");
    // The order may have to wait: if another is being consumed, it stays queued until onConsumed
    // or onConsumeFailed moves the queue on.
    enqueue(record);
    consumePendings();
}

void GooglePurchasesBridge::onPurchaseFailed(const std::string& error) {
    Log("GooglePurchasesBridge Purchase Failed: " + error);
    // The error listeners get both the code and the store's own text; "-1005" in the text arrives
    // as User_Cancelled. This also ends the purchase intent, so the player can try again.
    manager.notify(false, NativePurchase(NativePurchase::setNavitePurchaseErrorCode(error), error));
    consumePendings();
}

void GooglePurchasesBridge::onConsumed(const BillingPlugin::Purchase& record) {
    Log("GooglePurchasesBridge Consume Purchase Succeded Event ");
    // The digest was needed while the store could still list the order. Nothing is committed here:
    // if the removal is lost, what remains is a digest of an order already consumed.
    manager.forgetCredited(record.purchaseToken);
    if (!record.developerPayload.empty()) {
        std::vector<TestAsk> asks = testAsks();
        std::erase_if(asks, [&](const TestAsk& ask) { return ask.payload == record.developerPayload; });
        keepTestAsks(asks);
    }
    // The ask can be erased above before BuildPurchase runs, because only test devices look up
    // asks and this branch excludes them.
    if (!CompanyDevices::CompanyDevice())
        TrackingHandler::Instance().DoTrackConsumedPurchase(BuildPurchase(record));
    // Must come before consumePendings, whose loop does not start while an order is being
    // consumed.
    consuming.reset();
    consumePendings();
}

void GooglePurchasesBridge::onConsumeFailed(const std::string& error) {
    // It stays owned, and recorded as credited: the next start consumes it without a second credit.
    Log("GooglePurchasesBridge Consumed Purchase Failed: " + error);
    consuming.reset();
    consumePendings();
}

void GooglePurchasesBridge::enqueue(const BillingPlugin::Purchase& record) {
    // The purchase token identifies an order, so two records that both lack one count as the same.
    const auto same = [&](const BillingPlugin::Purchase& other) { return other.purchaseToken == record.purchaseToken; };
    if ((consuming && same(*consuming)) || std::ranges::any_of(pendingPurchases, same))
        return;
    pendingPurchases.push_back(record);
}

// Settles queued orders until one is waiting to be consumed or none is left. A kill before the
// commit loses the credit and its record together, and the order, still owned, is credited at the
// next start. A kill after the commit leaves the digest, so the next start skips notify and only
// consumes.
void GooglePurchasesBridge::consumePendings() {
    while (!consuming && !pendingPurchases.empty()) {
        // Copied, because pop_front destroys the queued element and the record is needed until the
        // store has consumed it.
        BillingPlugin::Purchase record = pendingPurchases.front();
        pendingPurchases.pop_front();
        const NativePurchase purchase = BuildPurchase(record);
        // An empty token cannot be recorded, so such an order is never taken as credited and is
        // never consumed below.
        const bool creditedBefore = !record.purchaseToken.empty() && manager.credited(record.purchaseToken);
        if (!creditedBefore && testOrder(record) && purchase.sku == PURCHASE_SUCCESS) {
            // Never credited with a guess; it stays owned, and is told about once, not at every start.
            reportUnmatched(record);
            continue;
        }
        // Nothing is credited in this function. A success listener has to credit the order and
        // call recordCredited with its token before notify returns; the check below reads the
        // result back.
        if (!creditedBefore)
            manager.notify(true, purchase);
        if (record.purchaseToken.empty() || !manager.credited(record.purchaseToken)) {
            // Not credited (a product this build does not know): it stays owned for a build that does.
            Log("GooglePurchasesBridge left unconsumed: " + purchase.describe());
            continue;
        }
        // Set before whenCommitted, which may run its callback at once or much later. It stops the
        // loop meanwhile, and a consume answer that arrives inside plugin.consume finds the state
        // it has to clear.
        consuming = record;
        manager.whenCommitted([this, record] {
            Log("GooglePurchasesBridge Trying to consume " + record.productId);
            plugin.consume(record);
        });
    }
}

// Creates the manager on first use with whatever plug-in is installed by then. After destroy, the
// next call makes a new one, without the old listeners or the initialized flag.
InAppPurchasesManager* InAppPurchasesManager::Instance() {
    if (!*managerInstance)
        create(billingPlugin());
    return managerInstance->get();
}

void InAppPurchasesManager::create(BillingPlugin* plugin) {
    managerInstance = std::make_unique<InAppPurchasesManager>(plugin);
}

void InAppPurchasesManager::destroy() {
    managerInstance = nullptr;
}

// One of the two bridges is always made, so the other methods use it without a null check. The
// manager is still under construction here, so the base bridge only stores the reference.
InAppPurchasesManager::InAppPurchasesManager(BillingPlugin* plugin) {
    if (plugin)
        bridge = std::make_unique<GooglePurchasesBridge>(*this, *plugin);
    else
        bridge = std::make_unique<PurchasesBridge>(*this);
}

// initialized means that the store has answered, not that Init was called. A second call before
// the answer therefore reaches the bridge, which has its own check.
void InAppPurchasesManager::Init(const std::string& key) {
    if (initialized)
        return;
    bridge->init(key);
}

// PurchaseProxy::Purchase adds the same prefix, so products are queried and bought under the same
// names.
void InAppPurchasesManager::QueryInventory(const std::vector<std::string>& skus) {
    std::vector<std::string> prefixed;
    for (const std::string& sku : skus)
        prefixed.push_back(PurchaseProxy::GetPurchasePrefix() + sku);
    bridge->queryInventory(prefixed);
}

bool InAppPurchasesManager::Purchase(PurchaseModel purchase, PurchaseProxyKey) {
    // This refusal reaches no listener; the caller learns of it only from the false. The one below
    // also tells the error listeners.
    if (*purchaseIntent || bridge->recovering()) {
        // One purchase at a time: a second one would overwrite the first's pending record.
        engine::logWarning("InAppPurchasesManager: a purchase is under way, " + purchase.id + " was refused");
        return false;
    }
    if (!initialized) {
        notify(false, NativePurchase(NativePurchaseErrorCode::Not_Initialized, {}));
        engine::logError("InAppPurchasesManager not initialized, purchase failed.");
        return false;
    }
    // The intent, the current purchase and the saved record must all be in place before the bridge
    // is called, because the storeless bridge runs the listeners before it returns. The early
    // commit lets a purchase cut off by a kill be found again after a restart.
    purchaseIntent = true;
    currentPurchase = purchase;
    engine::prefs().setString(PURCHASE_PREF_KEY, purchase.ToString());
    engine::commitPreferences();
    bridge->Purchase(purchase.Sku);
    return true;
}

// Either listener may be empty. An empty std::function is left out because calling it would throw.
void InAppPurchasesManager::addPurchaseListener(Listener success, Listener error) {
    if (success)
        successCallbacks.push_back(std::move(success));
    if (error)
        errorCallbacks.push_back(std::move(error));
}

void InAppPurchasesManager::addSubscriptionListener(Listener success) {
    if (success)
        subscriptionsSuccessCallbacks.push_back(std::move(success));
}

// A failed subscription reaches no listener, but it still ends the purchase intent.
void InAppPurchasesManager::notifySubscription(bool success, const NativePurchase& purchase) {
    const std::vector<Listener> listeners = success ? subscriptionsSuccessCallbacks : std::vector<Listener>{};
    try {
        for (const Listener& listener : listeners)
            listener(purchase);
    } catch (const std::exception& error) {
        engine::logException("InAppPurchasesManager subscription listener", error);
    }
    purchaseIntent = false;
}

void InAppPurchasesManager::notify(bool success, const NativePurchase& purchase) {
    // A copy, so a listener may add further listeners without upsetting the loop; those are first
    // called at the next notification.
    const std::vector<Listener> listeners = success ? successCallbacks : errorCallbacks;
    // A listener that throws stops the ones after it, but the purchase intent still ends. If it
    // threw before recordCredited, consumePendings finds no record and leaves the order with the
    // store.
    try {
        for (const Listener& listener : listeners)
            listener(purchase);
    } catch (const std::exception& error) {
        engine::logException("InAppPurchasesManager listener", error);
    }
    purchaseIntent = false;
}

// An empty preference, as ClearPurchaseFromPrefs leaves it, gives no model, just as unreadable
// text does; both log the warning.
std::optional<PurchaseModel> InAppPurchasesManager::DeserializeCurrentPurchaseFromPrefs() const {
    const std::string text = engine::prefs().getString(PURCHASE_PREF_KEY);
    std::optional<PurchaseModel> model = text.empty() ? std::nullopt : PurchaseModel::parse(text);
    if (!model)
        engine::logWarning("InAppPurchasesManager: failed to deserialize '" + text + "'");
    return model;
}

// Does not commit, so the caller can put this in the same commit as the changes that complete the
// purchase.
void InAppPurchasesManager::ClearPurchaseFromPrefs() {
    engine::prefs().setString(PURCHASE_PREF_KEY, "");
}

void InAppPurchasesManager::setLogging(bool on) {
    logging = on;
    bridge->setLogging(on);
}

void InAppPurchasesManager::Log(const std::string& message) const {
    if (logging)
        engine::logInfo(message);
}

void InAppPurchasesManager::recordCredited(const std::string& token) {
    // All empty tokens would share one digest, and a single record would then make every order
    // without a token look credited.
    if (token.empty())
        return;
    std::vector<std::string> digests = engine::securePrefs().getStringArray(CREDITED_PREF_KEY);
    const std::string digest = tokenDigest(token);
    if (std::ranges::find(digests, digest) == digests.end())
        digests.push_back(digest);
    engine::securePrefs().setStringArray(CREDITED_PREF_KEY, std::move(digests));
}

bool InAppPurchasesManager::credited(const std::string& token) {
    const std::vector<std::string> digests = engine::securePrefs().getStringArray(CREDITED_PREF_KEY);
    return std::ranges::find(digests, tokenDigest(token)) != digests.end();
}

void InAppPurchasesManager::forgetCredited(const std::string& token) {
    std::vector<std::string> digests = engine::securePrefs().getStringArray(CREDITED_PREF_KEY);
    if (std::erase(digests, tokenDigest(token)) > 0)
        engine::securePrefs().setStringArray(CREDITED_PREF_KEY, std::move(digests));
}

// Calls then at once, within this call, if the commit succeeds; otherwise it tries again every
// half second, without limit. After two failures it runs about a second late. Meanwhile the order
// in consumePendings counts as being consumed, so new purchases wait.
void InAppPurchasesManager::whenCommitted(std::function<void()> then) {
    if (engine::commitPreferences())
        return then();
    // The lambda is mutable so that it can move the callback on to the next try; each one runs
    // only once.
    engine::callLater(this, 0.5f, [this, then = std::move(then)]() mutable { whenCommitted(std::move(then)); });
}

bool PurchaseProxy::Purchase(const std::string& internalId) {
    PurchaseModel purchase;
    purchase.id = internalId;
    return Purchase(std::move(purchase));
}

bool PurchaseProxy::Purchase(PurchaseModel purchase) {
    // The credits are cancelled by a reward of the opposite sign: a model that arrives with 500
    // gets -500 added.
    if (purchase.Credits() != 0) {
        engine::logWarning("Tried to make a purchase on purchase procy w/ a non-empty purchase model. This would cause "
                           "credits to be unexpectedly doubled.");
        purchase.AddReward("credits", engine::Decimal() - purchase.Credits());
    }
    purchase.Sku = GetPurchasePrefix() + StoreProductConfig::Instance().GetSku(purchase.id).value_or("");
    // Zero means that the caller chose no point. A point already in the model wins over the one
    // from the last tapped button.
    if (purchase.trackerPurchasePoint == 0)
        purchase.trackerPurchasePoint = static_cast<int>(*currentPurchasePoint);
    // Set before the manager is asked, since the store's own screen can pause the app as soon as
    // the purchase starts.
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Transaction);
    InAppPurchasesManager* manager = App::Purchases();
    if (!manager || !manager->Purchase(purchase, PurchaseProxyKey()))
        return false;
    // Reached only when the manager has accepted the purchase. The event's "sku" is the game's
    // internal id, not the store's product id in purchase.Sku.
    Port<AnalyticsPort>::get().track(Events::PURCHASE_INTENT, {{"sku", purchase.id}});
    return true;
}

// The instruction travels inside the model, which the manager keeps as its current purchase.
bool PurchaseProxy::PurchaseRemoveAds(const std::string& internalId) {
    PurchaseModel purchase;
    purchase.id = internalId;
    purchase.AddInstruction(PurchaseCommands::Show_Remove_Ads_Message);
    return Purchase(std::move(purchase));
}

// The names are found by position, so they must stay in the order of the enumeration's values: 3
// gives "Settings_No_Ads".
std::string purchasePointName(TrackerPurchasePoints point) {
    static const char* const names[] = {"Unknown",         "Lobby_Store",  "Game_Store",
                                        "Settings_No_Ads", "Lobby_Sale",   "Game_Sale",
                                        "Game_Hint_OOC",   "Game_No_Ads",  "Game_HPK_OOC",
                                        "Game_HMG_OOC",    "Popup_No_Ads", "Game_DailyChallengeGuessAgain_OOC"};
    // A negative value turns into a huge index, so it fails the range check just as 12 and above
    // do, and gives "Unknown".
    const auto index = static_cast<std::size_t>(point);
    return index < std::size(names) ? names[index] : "Unknown";
}

PurchasesComponent::PurchasesComponent(std::string gameName, std::string gameObjectName)
    : AppComponent(std::move(gameName), std::move(gameObjectName)) {
    componentName = "PurchasesComponent";
}

void PurchasesComponent::initializeOnMainThread() {
    engine::logInfo("InitPurchasing!");
    InAppPurchasesManager* manager = InAppPurchasesManager::Instance();
    const AppConfigs* configs = App::Configuration();
    // A missing configuration or key becomes an empty string, with which the billing bridge does
    // not start.
    manager->Init(configs ? configs->appConfig.Key("googlePlayKey").value_or("") : "");
    manager->setLogging(true);
    manager->SetPurchaseables(StoreProductConfig::Instance().GetIds());
    // The instance is fetched again after the delay, because the manager seen above may have been
    // destroyed or replaced by then. With the storeless bridge this query is what makes purchases
    // possible; with the billing bridge it does nothing if the inventory was already asked for.
    engine::callLater(this, 2, [] {
        if (InAppPurchasesManager* later = InAppPurchasesManager::Instance())
            later->QueryInventory(StoreProductConfig::Instance().GetSkus());
    });
}

// This can end the intent before the store's answer arrives. A paid order reported later is still
// credited, because the queue does not look at the intent.
void PurchasesComponent::onApplicationPause(bool paused) {
    if (!paused)
        InAppPurchasesManager::endPurchaseIntent();
}
