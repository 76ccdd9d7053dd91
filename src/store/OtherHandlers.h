#pragma once

#include "engine/base/Random.h"
#include "engine/values/Decimal.h"
#include "store/Completion.h"

/// Special purchase handlers of features that no word game sells; none is on the special purchase manager.

/// Credits a power spin: tells the bus the multiplier that the product buys.
class PowerSpinPurchaseHandler : public SpecialPurchaseHandler {
public:
    static const engine::Json& SpecialPurchases();

    std::string PackageId() const override { return "BLAH BLAH BLAH"; }
    /// Any value of one of its records: an id, a price or a multiplier.
    bool CanHandlePurchase(const std::string& id) const override;
    /// Posts "OnPowerupPurchaseSucceeded" with the multiplier of the last record that holds the id; 0 when none does.
    void HandlePurchase(PurchaseModel& purchased) override;
    static bool SpecialPurchase(const std::string& id);
};

/// Never chosen: it handles no purchase.
class GeneralPurchaseFailedHandler : public SpecialPurchaseHandler {
public:
    std::string PackageId() const override;
    bool CanHandlePurchase(const std::string& /*id*/) const override { return false; }
    void HandlePurchase(PurchaseModel& purchased) override;
};

/// The scratch cards' upsell: a card type drawn by weight, and the pack offered with it.
class ScratchCardHandler {
public:
    struct CardType {
        std::string name;
        int weight = 0;
    };

    explicit ScratchCardHandler(std::vector<CardType> types = {}) : cardTypes(std::move(types)) {}
    /// Empty when no type has a weight.
    std::string RandomCardType(engine::Random& random = engine::random()) const;
    void SetUpsell(std::string id, engine::Decimal extra);
    const std::string& CurrentUpsellId() const { return upsellId; }
    engine::Decimal ExtraAmount() const { return extraAmount; }
    /// False when there is no upsell or the purchase is refused.
    bool PurchaseUpsell() const;

private:
    std::vector<CardType> cardTypes;
    std::string upsellId;
    engine::Decimal extraAmount;
};

/// An internal id and the handler that credits it, as a configuration could list them.
struct SerializableIAP {
    std::string id;
    std::shared_ptr<SpecialPurchaseHandler> handler;
};
