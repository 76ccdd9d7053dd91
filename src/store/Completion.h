#pragma once

#include "store/Purchases.h"

/// Credits a special package. The word games have one: the timed special offer's.
class SpecialPurchaseHandler {
public:
    virtual ~SpecialPurchaseHandler() = default;
    virtual std::string PackageId() const = 0;
    virtual void HandlePurchase(PurchaseModel& purchased) = 0;
    virtual void HandlePurchaseFailed() {}
    virtual bool CanHandlePurchase(const std::string& id) const = 0;
};

/// Credits the special offer with the coins of the credit pack that its package names.
class WaterfallPurchaseHandler : public SpecialPurchaseHandler {
public:
    std::string PackageId() const override { return "waterfall"; }
    /// Any value of a special package record: its id, or the credit pack that it gives.
    bool CanHandlePurchase(const std::string& id) const override;
    void HandlePurchase(PurchaseModel& purchased) override;
    void HandlePurchaseFailed() override;
};

/// The special purchase handlers. It lasts the whole run, so that a special purchase recovered at start, before any
/// scene is up, is credited too.
class SpecialPurchaseManager {
public:
    static SpecialPurchaseManager& Instance();
    SpecialPurchaseHandler* GetHandler(const std::string& id);
    void HandlePurchased(PurchaseModel& purchase);
    void ErrorInPurchase(PurchaseModel& purchased);

private:
    std::vector<std::unique_ptr<SpecialPurchaseHandler>> SPHs;
};

/// Finishes a purchase that the store delivered: finds its record, credits it, counts it in the player's statistics,
/// commits all that with the order marked credited, and only then reports it and lets the store count the coins up.
class PurchasesHandler {
public:
    static PurchasesHandler& Instance();
    /// Registers the listeners with the manager, once a run.
    static void Initialize();

    void OnPurchaseComplete(const NativePurchase& purchaseInfo);
    void OnPurchaseFailed(const NativePurchase& purchase);
    static void RegisterPurchase(PurchaseModel& purchase);
    /// The sale price of the credit pack sold as that store product; 1.99 when there is none.
    static float GetPriceByPackageSku(const std::string& packSku);

    std::optional<PurchaseModel> currentPurchaseModel;
    std::optional<NativePurchase> currentNativePurchase;

private:
    void ExecutePurchaseFunction(PurchaseModel& model);
    void PurchasedCredits(PurchaseModel& model);
    void PurchasedSpecial(PurchaseModel& model);
    /// Tells the player that an order cannot be credited while the game cannot save; it stays with the store.
    void WaitForSaving(const NativePurchase& purchaseInfo, PurchaseKind type);
};

/// Reports a credited purchase to the server, and once the server has answered, to the analytics.
class TrackingHandler {
public:
    static TrackingHandler& Instance();
    void ProcessPurchase(const PurchaseModel& purchase, const NativePurchase& nativePurchase);
    /// The report's body, receipt fields and all. Built also on test devices, which send nothing.
    engine::Json ReportBody(const PurchaseModel& purchase, const NativePurchase& nativePurchase) const;
    static void InjectAdditionalTrackingParams(engine::Json& postParams, const PurchaseModel& purchase);
    void DoTrackPurchase();
    void TrackAdjustPurchaseEvents(const PurchaseModel& purchase);
    /// The revenue of a purchase the store has consumed, to the analytics; only the product and order go with it.
    void DoTrackConsumedPurchase(const NativePurchase& purchase);
    engine::Decimal ChooseQuantity() const;
    void TrackSpecificGameLogic() {}
    /// The event name for a price: the first whose name holds its digits, such as "purchase_499".
    static std::optional<std::string> priceEventFor(float price);

    std::optional<PurchaseModel> currentPurchase;
    std::optional<NativePurchase> currentNativePurchase;
};
