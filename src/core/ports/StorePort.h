#pragma once

#include "core/ports/Port.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <string>
#include <vector>

class InAppPurchasesManager;

/// What a purchase is attributed to: where in the application it started. The numbers are saved with pending
/// purchases and sent in reports, so they never change.
enum class TrackerPurchasePoints {
    Unknown = 0,
    Lobby_Store = 1,
    Game_Store = 2,
    Settings_No_Ads = 3,
    Lobby_Sale = 4,
    Game_Sale = 5,
    Game_Hint_OOC = 6,
    Game_No_Ads = 7,
    Game_HPK_OOC = 8,
    Game_HMG_OOC = 9,
    Popup_No_Ads = 10,
    Game_DailyChallengeGuessAgain_OOC = 11,
};

/// The coin store and the purchases behind it.
///
/// A game whose player cannot pay for something opens the store with the point that the purchase is attributed to:
///
///     if (!Port<StorePort>::get().openForHint(TrackerPurchasePoints::Game_HPK_OOC))
///         showNotice(...);   // a build without a store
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
    /// Null when there is no such package.
    virtual engine::Json packageById(const std::string& id);
    virtual engine::Decimal totalAmount(const engine::Json& /*package*/, const std::string& /*packageType*/) {
        return {};
    }
    /// Opens the store because coins ran short for a hint (or any paid help: the point says which); false when there
    /// is none to open. Purchases made in it are attributed to the point.
    virtual bool openForHint(TrackerPurchasePoints /*point*/) { return false; }

    /// Opens the store from a store button (such as `Lobby_Store` or `Game_Store`), without the hint's rewarded-video
    /// offer on closing; false when there is none to open.
    virtual bool openStore(TrackerPurchasePoints /*point*/) { return false; }
    /// The point that the next purchase is attributed to, as a store button sets it.
    virtual void setPurchasePoint(TrackerPurchasePoints /*point*/) {}
    virtual TrackerPurchasePoints purchasePoint() { return TrackerPurchasePoints::Unknown; }
    /// Buys a product by its internal id (such as "id_credits3"), attributed to the point. False when the purchase
    /// was refused at once (no store, not ready, another purchase under way); the result arrives later.
    virtual bool purchase(const std::string& /*internalId*/, TrackerPurchasePoints /*point*/) { return false; }
    /// A purchase was accepted and its result has not been delivered yet: the player is in the store's own dialog.
    virtual bool inPurchaseIntent() { return false; }
};
