#pragma once

#include "core/base/MonoSingleton.h"
#include "core/economy/PurchaseModel.h"
#include "core/ports/StorePort.h"
#include "engine/base/Static.h"
#include "engine/scene/Component.h"

class GridCoinCollectAnimationInstantiator;
class TweenCoinsText;
class WGStore;
namespace engine {
class Label;
}
namespace look {
class Button;
class Pill;
} // namespace look

/// Finds the packs that the store shows and hands a tapped one to the purchase entry point; the purchase completion
/// answers it.
class WGStoreController {
public:
    static WGStoreController& Instance();

    std::vector<PurchaseModel> RetrievePurchasePacks();
    bool OpenStore();
    void Purchase(const PurchaseModel& purchase);
    void HandlePurchaseSuccess(const PurchaseModel& purchase);
    void HandlePurchaseFailed(const std::string& title, const std::string& message);
    /// The store's window; null before it is first opened.
    WGStore* Store();
};

/// One credit pack of the store: its coins, bonus, badges and price.
class WGStoreItem : public engine::Component {
public:
    engine::Ref<engine::Label> coinsAmount, bonusAmount, price;
    engine::Ref<engine::Node> bonusGroup, coinsImg, mostPopular, bestValue, noAds;
    engine::Ref<look::Button> buyButton;
    PurchaseModel purchasePack;
    engine::Ref<WGStore> storeUIView;

    void build();
    void UpdateUI(const PurchaseModel& pack, int index, WGStore& storeUI);
    void HandleConnectionClick(bool connected);
};

/// The coin store: the credit packs of the game, each bought with a tap, one purchase at a time.
class WGStore : public engine::Component {
public:
    static constexpr int kCoinPictures = 6;

    bool canPurchase = true;
    bool didPurchase = false;
    bool fromHint = false;
    /// The next opening comes with its purchase point.
    static inline engine::Static<bool> pointSetByOpener;

    void build();
    void Init(bool fromHints) { fromHint = fromHints; }
    const std::vector<PurchaseModel>& Packages();
    void RefreshDisplay();
    void UpdateCoins(engine::Decimal amount);
    void PurchaseItemModel(const PurchaseModel& pack);
    void ShowConnectionRequired();
    void AnimateCoins(engine::Decimal fromAmount, engine::Decimal toAmount);
    void Close();
    const std::vector<engine::Ref<WGStoreItem>>& items() const { return packItems; }

protected:
    void onEnable() override;
    void onDisable() override;
    void onRectResized() override { FitToWindow(); }

private:
    void CreatePackItems();
    /// Sizes the list to the packs, within the window above the banner.
    void FitToWindow();

    engine::Ref<engine::Node> panel, packList, packItemsParent;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    std::optional<std::vector<PurchaseModel>> _Packages;
    std::vector<engine::Ref<WGStoreItem>> packItems;
};

/// Shows the store, attributing its purchases to the point. False when it cannot be opened.
bool openStoreFrom(TrackerPurchasePoints point, bool fromHint);
