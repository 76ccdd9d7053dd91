/*
 * Puts the coin store behind the store port. The adapter class holds no state of its own: it
 * forwards each call to the purchase manager, the package lists or the purchase proxy, which keep
 * the lists and the current purchase point. installStore hands the adapter to the port and
 * registers the popups, the startup component and the special offer. Nothing is bought or loaded
 * by the adapter until the port is called.
 */
#include "store/Install.h"

#include "core/ports/StartupComponents.h"
#include "core/ports/StorePort.h"
#include "store/Completion.h"
#include "store/Packages.h"
#include "store/Purchases.h"
#include "store/SpecialOffer.h"
#include "store/StoreScreen.h"
#include "ui/ports/Offers.h"
#include "ui/ports/Popups.h"

#include <nlohmann/json.hpp>

namespace {

class Store : public StorePort {
public:
    // The manager is created first, because PurchasesHandler::Initialize registers its listeners
    // with it.
    void start() override {
        InAppPurchasesManager::Instance();
        PurchasesHandler::Initialize();
        WGWaterfallSaleManager::Instance();
    }
    InAppPurchasesManager* purchases() override { return InAppPurchasesManager::Instance(); }
    void initPurchases(const std::string& storeKey) override { InAppPurchasesManager::Instance()->Init(storeKey); }
    bool open(const std::string& entryPoint) override {
        // Tries each value from 0 up to the daily challenge one, so a purchase point added after
        // that one is not found by name. An unknown name opens the store from the current purchase
        // point.
        for (int point = 0; point <= static_cast<int>(TrackerPurchasePoints::Game_DailyChallengeGuessAgain_OOC);
             ++point)
            if (purchasePointName(static_cast<TrackerPurchasePoints>(point)) == entryPoint)
                return openStoreFrom(static_cast<TrackerPurchasePoints>(point), false);
        return openStoreFrom(PurchaseProxy::CurrentPurchasePoint(), false);
    }
    std::vector<CreditPack> creditPacks() override {
        std::vector<CreditPack> packs;
        // These packs already carry the multiplied coins, so the built-in 24 arrives as 240. A
        // pack without a readable price counts as 1.0, one without credits as zero.
        for (const engine::Json& pack : PackagesManager::GetCreditsForGame())
            packs.push_back({engine::asFloat(engine::member(pack, "sale_price")).value_or(1.0f),
                             engine::asDecimal(engine::member(pack, "credits")).value_or(engine::Decimal())});
        return packs;
    }
    engine::Json packageById(const std::string& id) override {
        const engine::Json* package = PackagesManager::GetPackageById(id);
        // Hands out a copy, so a caller's edits do not reach the shared lists; an unknown id gives
        // a null Json.
        return package ? *package : engine::Json();
    }
    engine::Decimal totalAmount(const engine::Json& package, const std::string& packageType) override {
        return PackagesManager::GetTotalAmountByPackage(package, packageType);
    }
    bool openForHint(TrackerPurchasePoints point) override { return openStoreFrom(point, true); }
    bool openStore(TrackerPurchasePoints point) override { return openStoreFrom(point, false); }
    void setPurchasePoint(TrackerPurchasePoints point) override { PurchaseProxy::SetCurrentPurchasePoint(point); }
    TrackerPurchasePoints purchasePoint() override { return PurchaseProxy::CurrentPurchasePoint(); }
    bool purchase(const std::string& internalId, TrackerPurchasePoints point) override {
        // The point is recorded before the purchase starts, and is not put back here when Purchase
        // returns false.
        PurchaseProxy::SetCurrentPurchasePoint(point);
        return PurchaseProxy::Purchase(internalId);
    }
    bool inPurchaseIntent() override { return InAppPurchasesManager::inPurchaseIntent(); }
};

} // namespace

void installStore() {
    Port<StorePort>::install(std::make_unique<Store>());
    registerPopup<WGStore>();
    registerPopup<WGWaterfallSalePopup>();
    registerStartupComponent<PurchasesComponent>(StartupSlot::Purchases);
    setOffer(OfferSlot::SpecialOffer, [] {
        WGWaterfallSaleManager& sale = WGWaterfallSaleManager::Instance();
        // False tells the caller that this offer put nothing on screen.
        if (!sale.CanDisplayWaterfallSale())
            return false;
        sale.ShowPopup();
        return true;
    });
}
