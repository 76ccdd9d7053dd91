/*
 * Shows the credit packs as a scrolling list and takes a tap through a connection check to the
 * purchase. A row passes its pack to WGStore, which locks further purchases and calls
 * WGStoreController; the controller starts the purchase and later routes its result back to the
 * open window. The lock, canPurchase, opens again when the coin animation ends or the window is
 * next enabled. Rows are created once and refilled at each refresh, while the pack list is cached
 * in the window. Openers that name their own purchase point must set it before the window is
 * enabled.
 */
#include "store/StoreScreen.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/economy/GameEcon.h"
#include "core/economy/PurchaseModel.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/widgets/ScrollView.h"
#include "shell/Notices.h"
#include "shell/Texts.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "store/Packages.h"
#include "store/Purchases.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/messages/WGMessagePopup.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

#include <cmath>
#include <fmt/format.h>

using namespace engine;

namespace {

// The rows are built with these sizes and FitToWindow computes the list's height from them, so
// both change together.
constexpr float kRowWidth = 900, kRowHeight = 196, kRowSpacing = 18;
constexpr float kPanelWidth = 980, kListWidth = 940;
/// Inside the panel: the ribbon's band above the list, and the margin below it.
constexpr float kAboveList = 110, kBelowList = 44;
/// Outside it: clear of the top bar's coin counter, whose amount the coins fly to, and of the window's bottom edge or
/// the banner along it.
constexpr float kAbovePanel = 230, kBelowPanel = 40;

std::string localizedNotice(const char* key, const char* fallback) {
    return Localization::Localize(key, fallback);
}

// An exact comparison: the price matches only if it holds the same float as the literal it is
// compared with.
bool samePrice(float price, float wanted) {
    return price == wanted;
}

} // namespace

WGStoreController& WGStoreController::Instance() {
    static WGStoreController controller;
    return controller;
}

std::vector<PurchaseModel> WGStoreController::RetrievePurchasePacks() {
    std::vector<PurchaseModel> packs;
    const std::vector<Json*> records = PackagesManager::GetPackages("credits");
    // An empty list is logged but not treated as a failure; the game's filter still gets to run on
    // it.
    if (records.empty())
        logError("No packages found in PackagesManager.GetPackages()... PROBABLY NOT THE RIGHT GAME OR SOMETHING.");
    for (const Json* record : records)
        packs.push_back(PurchaseModel::fromPackage(*record));
    // The game may change the list, so the packs shown can differ from the package records.
    // Without a behavior they pass unfiltered.
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->FilterStoreCreditPacksPerGame(packs) : packs;
}

bool WGStoreController::OpenStore() {
    WGWindowManager* windows = WGWindowManager::Instance();
    return windows && windows->ShowWidgetMonolith<WGStore>();
}

WGStore* WGStoreController::Store() {
    WGWindowManager* windows = WGWindowManager::Instance();
    return windows ? windows->GetWindow<WGStore>() : nullptr;
}

void WGStoreController::Purchase(const PurchaseModel& purchase) {
    // A refusal comes back at once as false and is reported as a missing connection. Later
    // outcomes arrive through HandlePurchaseSuccess or HandlePurchaseFailed.
    if (!PurchaseProxy::Purchase(purchase.id))
        HandlePurchaseFailed(localizedNotice("internet_required_upper", "INTERNET REQUIRED"),
                             localizedNotice("connection_required_explanation",
                                             "Sorry, internet connection required.\n\nPlease make sure you are "
                                             "connected to the internet and try again!"));
}

// Animates only in a store that is on screen. The credits already include the pack, so 700 credits
// after a pack of 500 count up from 200 to 700.
void WGStoreController::HandlePurchaseSuccess(const PurchaseModel& purchase) {
    WGStore* store = Store();
    const Player* player = App::Player();
    if (!store || !store->node().activeInTree() || !player)
        return;
    store->AnimateCoins(player->credits() - purchase.Credits(), player->credits());
}

// Replaces the store with a message whose callbacks open it again. That reopening sets no purchase
// point of its own, so onEnable picks the one for the current scene.
void WGStoreController::HandlePurchaseFailed(const std::string& title, const std::string& message) {
    WGWindowManager* windows = WGWindowManager::Instance();
    if (WGMessagePopup* popup = windows ? windows->ShowWidgetMonolith<WGMessagePopup>() : nullptr)
        popup->SetupMessage(title, message, {true, false}, {localizedNotice("ok_upper", "OK"), "NO"}, false,
                            {[this] { return OpenStore(); }, [this] { return OpenStore(); }});
    if (WGStore* store = Store(); store && store->node().activeInTree())
        store->Close();
}

void WGStoreItem::build() {
    Node& row = node();
    // The card and its buy button share this handler, so a tap anywhere on the row buys the pack.
    const auto tapped = [this] { checkConnection(this, [this](bool connected) { HandleConnectionClick(connected); }); };
    look::Button& card = look::cardButton(row, look::at(0, 0, {kRowWidth, kRowHeight}), tapped);
    Node& face = *card.slab->face;
    coinsImg = &look::box(face, "Coins", look::left(100, 0, {150, 130}));
    coinsAmount = &look::heading(face, look::left(330, 22, {260, 80}), look::literal("0"), 64);
    bonusGroup = &look::box(face, "Bonus", look::left(330, -46, {260, 56}));
    bonusAmount = &look::label(*bonusGroup, {}, look::literal({}), 36, look::kGo);
    buyButton = &look::mainButton(face, look::right(-185, 0, {260, 130}), look::literal(dollarPrice(0.99f)), tapped);
    buyButton->node().name = "Buy";
    // The price is the button's own label, so writing to it in UpdateUI replaces the placeholder
    // amount.
    price = buyButton->label;
    // Over the coins, clear of the buy button and its badge.
    mostPopular = &look::pill(face, look::top(-120, -26, {240, 44}), "most_popular_upper").node();
    bestValue = &look::pill(face, look::top(-120, -26, {240, 44}), "best_value_upper").node();
    noAds = &look::badge(buyButton->node(), "no_ads_upper").node();
    // Its right end stays on the button, so that a longer text grows over the button rather than past the list's edge.
    noAds->pivot = engine::anchor::kRight;
}

// Can run again on the same row, so each part is either overwritten or switched on or off. The
// pack is copied, which keeps the row independent of the cached list that Packages may replace.
void WGStoreItem::UpdateUI(const PurchaseModel& pack, int index, WGStore& storeUI) {
    purchasePack = pack;
    storeUIView = &storeUI;
    coinsAmount->text = coinText(pack.Credits());
    const Decimal smallest = GameEcon::base099CreditPackSize();
    const Decimal salePrice = Decimal::fromFloat(pack.sale_price);
    Decimal fraction;
    // Compares the coins per unit of price with those of the smallest pack at 0.99. If that pack
    // has 99 coins, it gives 100 per unit; 1,500 coins at 10 give 150, so the fraction is 150 /
    // 100 - 1 = 0.5. The check keeps both divisions away from zero.
    if (smallest > 0 && salePrice > 0)
        fraction = (pack.Credits() / salePrice) / (smallest / (Decimal(99) / Decimal(100))) - Decimal(1);
    const bool bonus = fraction > 0;
    bonusGroup->setActive(bonus);
    if (bonus)
        bonusAmount->text = App::getBehavior() ? App::getBehavior()->StoreBonusAmountText(fraction) : "";
    price->text = pack.LocalPrice();
    // The old pile is removed first, or each refresh would add another on top of it.
    coinsImg->destroyChildren();
    // The picture number runs from 1 to kCoinPictures: index 0 gives 1, index 5 gives 6, and later
    // rows stay at 6.
    look::coinPile(*coinsImg, look::at(0, 0, {150, 110}), std::min(index, WGStore::kCoinPictures - 1) + 1);
    // The two badges occupy the same place; the different prices keep them from showing together.
    mostPopular->setActive(samePrice(pack.sale_price, 9.99f));
    bestValue->setActive(samePrice(pack.sale_price, 49.99f));
    const Player* player = App::Player();
    // Shown while the player has no purchases, which is why AnimateCoins refreshes the rows after
    // one.
    noAds->setActive(player && player->TotalPurchase() <= 0);
}

void WGStoreItem::HandleConnectionClick(bool connected) {
    // The store is known only after the first UpdateUI.
    if (!storeUIView)
        return;
    if (connected)
        storeUIView->PurchaseItemModel(purchasePack);
    else
        storeUIView->ShowConnectionRequired();
}

void WGStore::build() {
    const look::Popup popup = look::popup(node(), {.title = "store_upper", .size = {kPanelWidth, 1500}});
    panel = popup.panel;
    // The heights given here are provisional; FitToWindow replaces them when the store is enabled
    // or resized, or when ads are toggled.
    ScrollView& list = look::scrollList(*panel, look::top(0, -kAboveList, {kListWidth, 1240}), kRowSpacing);
    packList = list.node();
    packItemsParent = list.content.get();
    coinsAnimControl = &look::coinFlight(node());
    // The end of the coin flight is what allows the next purchase after a successful one.
    coinsAnimControl->OnCompleteCallback = [this] { canPurchase = true; };
    Port<AdsPort>::get().onAdToggled.connect(this, [this] { FitToWindow(); });
}

void WGStore::FitToWindow() {
    // A resize can arrive before build has created these nodes.
    if (!panel || !packList)
        return;
    const float window = node().size().y;
    const float banner = std::max(0.0f, Port<AdsPort>::get().bannerHeight());
    // What is left for the list once the margins and the banner are taken off. A window of 1,600
    // with a banner of 100 leaves 1600 - 230 - 40 - 100 - 110 - 44 = 1,076. A list of that height
    // makes the panel 1,230 high and puts its middle at (100 + 40 - 230) / 2 = -45.
    const float room = window - kAbovePanel - kBelowPanel - banner - kAboveList - kBelowList;
    // An empty pack list is sized as one row.
    const int rows = std::max(1, static_cast<int>(Packages().size()));
    // As tall as every pack needs, or as the window allows; at least one pack whole.
    const float list = std::max(kRowHeight, std::min(look::scrollListHeight(rows, kRowHeight, kRowSpacing), room));
    packList->setSize({kListWidth, list});
    packList->anchoredPosition.y = -kAboveList - list / 2;
    panel->setSize({kPanelWidth, list + kAboveList + kBelowList});
    // In the middle of the band between the top bar and the banner.
    panel->anchoredPosition.y = (banner + kBelowPanel - kAbovePanel) / 2;
}

const std::vector<PurchaseModel>& WGStore::Packages() {
    // Fetched once and then kept, except where CompanyDevice() is true: there each call replaces
    // the contents, so keep no reference to a single pack across calls.
    if (!_Packages || CompanyDevices::CompanyDevice())
        _Packages = WGStoreController::Instance().RetrievePurchasePacks();
    return *_Packages;
}

void WGStore::onEnable() {
    // A store button attributes its purchases to where it stands.
    if (!std::exchange(*pointSetByOpener, false))
        PurchaseProxy::SetCurrentPurchasePoint(SceneDictator::IsInGameScene() ? TrackerPurchasePoints::Game_Store
                                                                              : TrackerPurchasePoints::Lobby_Store);
    // Reset here because a purchase can end without a coin animation, which would otherwise leave
    // the store locked.
    canPurchase = true;
    didPurchase = false;
    fromHint = false;
    // The rows are filled before the list is sized, and the counter is then set without animation.
    RefreshDisplay();
    FitToWindow();
    if (const Player* player = App::Player())
        UpdateCoins(player->credits());
}

void WGStore::onDisable() {
    // Posted whenever the window is disabled, before the free hint popup is requested.
    NotificationCenter::Post("OnWGStoreClosed", this);
    // A player who came for a hint and bought nothing is offered the rewarded video instead.
    if (fromHint && !didPurchase && Port<AdsPort>::get().videoAdsAllowed())
        if (WGWindowManager* windows = WGWindowManager::Instance())
            if (WGFreeHintPopup* offer = windows->ShowWidgetMonolith<WGFreeHintPopup>())
                offer->InitWithTag(HeyZapAdTag::rewarded_popup_ooc);
    fromHint = false;
}

// Adds one row per pack, in the order of the packs, because RefreshDisplay matches the two by
// index. The rows stay blank until UpdateUI.
void WGStore::CreatePackItems() {
    for (const PurchaseModel& pack : Packages()) {
        Node& row = packItemsParent->addChild("PackItem_" + pack.Credits().toString());
        row.sizeDelta = {kRowWidth, kRowHeight};
        WGStoreItem& item = row.add<WGStoreItem>();
        item.build();
        packItems.push_back(&item);
    }
}

void WGStore::RefreshDisplay() {
    if (packItems.empty())
        CreatePackItems();
    const std::vector<PurchaseModel>& packs = Packages();
    // Stops at the shorter of the two lists, since the pack list may have been fetched again after
    // the rows were made.
    for (std::size_t i = 0; i < packItems.size() && i < packs.size(); ++i)
        if (packItems[i])
            packItems[i]->UpdateUI(packs[i], static_cast<int>(i), *this);
}

void WGStore::UpdateCoins(Decimal amount) {
    if (coinsAnimControl)
        coinsAnimControl->Set(amount);
}

void WGStore::PurchaseItemModel(const PurchaseModel& pack) {
    if (!canPurchase)
        return;
    // Both flags are set before the call, because a refusal is handled inside it and closes the
    // store. didPurchase therefore records the attempt, and onDisable makes no hint offer after
    // one.
    canPurchase = false;
    didPurchase = true;
    WGStoreController::Instance().Purchase(pack);
}

// Used when the check fails before any purchase is tried, so canPurchase is left alone. The
// message is requested first, then the store closes; the callback opens it again.
void WGStore::ShowConnectionRequired() {
    WGWindowManager* windows = WGWindowManager::Instance();
    if (WGMessagePopup* popup = windows ? windows->ShowWidgetMonolith<WGMessagePopup>() : nullptr)
        popup->SetupMessage(localizedNotice("internet_required_upper", "INTERNET REQUIRED"),
                            localizedNotice("connection_required_explanation",
                                            "Sorry, internet connection required.\n\nPlease make sure you are "
                                            "connected to the internet and try again!"),
                            {true, false}, {localizedNotice("ok_upper", "OK"), "NULL"}, false,
                            {[] { return WGStoreController::Instance().OpenStore(); }});
    Close();
}

void WGStore::AnimateCoins(Decimal fromAmount, Decimal toAmount) {
    // The rows are refreshed first, since the purchase can change the badges.
    RefreshDisplay();
    if (coinsAnimControl)
        coinsAnimControl->Play(fromAmount, toAmount);
    else
        canPurchase = true;
}

void WGStore::Close() {
    WGWindow::CloseWindow(node());
}

bool openStoreFrom(TrackerPurchasePoints point, bool fromHint) {
    PurchaseProxy::SetCurrentPurchasePoint(point);
    // Tells the coming onEnable to keep the point set above; without it the scene's default would
    // overwrite that point.
    WGStore::pointSetByOpener = true;
    WGWindowManager* windows = WGWindowManager::Instance();
    WGStore* store = windows ? windows->ShowWidgetMonolith<WGStore>() : nullptr;
    if (!store)
        return false;
    // The window opens on its turn, which resets its flags; the hint's is set again once it is up.
    if (fromHint)
        store->callLater(0, [store] { store->Init(true); });
    return true;
}
