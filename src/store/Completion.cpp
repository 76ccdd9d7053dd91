/*
 * Turns a store's answer into coins, player statistics and tracking events. The purchase manager's
 * listeners lead into PurchasesHandler, which rebuilds the purchase model, credits it directly or
 * through a special-offer handler, updates the statistics and commits everything to disk together.
 * Only after that commit does TrackingHandler report to the server, and the analytics events
 * follow when that request calls back. Later steps read what earlier ones wrote into the model,
 * above all the sale price, so the order of calls matters.
 */
#include "store/Completion.h"

#include "core/app/App.h"
#include "core/base/Logger.h"
#include "core/device/CompanyDevices.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "services/net/JsonApiRequester.h"
#include "services/tracking/EventMetrics.h"
#include "services/tracking/Events.h"
#include "services/tracking/ServiceTrackers.h"
#include "services/tracking/TrackerManager.h"
#include "services/tracking/TrackingComponent.h"
#include "shell/Texts.h"
#include "store/Packages.h"
#include "store/SpecialOffer.h"
#include "store/StoreScreen.h"
#include "ui/look/Screens.h"

#include <cmath>
#include <nlohmann/json.hpp>

using engine::Decimal;
using engine::Json;

namespace {

engine::Static<std::unique_ptr<SpecialPurchaseManager>> specialManager;
engine::Static<std::unique_ptr<PurchasesHandler>> purchasesHandler;
engine::Static<std::unique_ptr<TrackingHandler>> trackingHandler;
// Keeps the listeners from being added twice, which would deliver, and credit, each purchase
// twice.
engine::Static<bool> listenersRegistered;

// Compares the value with the text of every field, whatever its key, so a record can be found by
// its own id or by any other value it holds. A number in the record is compared by its text form.
bool holdsValue(const Json& record, const std::string& value) {
    for (const auto& [key, held] : record.items())
        if (engine::toText(held) == value)
            return true;
    return false;
}

// Rounds to whole coins before formatting, so that no fraction appears in the tracked text.
std::string grouped(Decimal amount) {
    return coinText(amount.round());
}

} // namespace

// Uses the same test over the same list as HandlePurchase, so a purchase accepted here finds its
// record there as long as the packages do not change in between.
bool WaterfallPurchaseHandler::CanHandlePurchase(const std::string& id) const {
    for (const Json& record : PackagesManager::GetSpecialPackages())
        if (holdsValue(record, id))
            return true;
    return false;
}

// The matching special record names a credit package: the coins come from that package, the price
// paid from the record. With a record at 1.99 pointing to a package of 5000 credits at 4.99, the
// player gets 5000 coins, sale_price becomes 1.99 and targetSalePrice 4.99.
void WaterfallPurchaseHandler::HandlePurchase(PurchaseModel& purchased) {
    if (purchased.InternalId().empty()) {
        engine::logError("WHOOPS. Purchase id is null!");
        return;
    }
    int coins = 0;
    for (const Json& record : PackagesManager::GetSpecialPackages()) {
        if (!holdsValue(record, purchased.InternalId()))
            continue;
        const Json* pack =
            PackagesManager::GetPackageById(engine::asString(engine::member(record, "credit_package")).value_or(""));
        // An unknown package or one without credits gives 0 coins, and the rest of the model is
        // still filled in.
        coins = pack ? engine::asDecimal(engine::member(*pack, "credits")).value_or(Decimal()).toInt() : 0;
        App::Player()->AddCredits(coins, "Not Tracked");
        purchased.AddReward("credits", coins);
        purchased.sale_price = engine::asFloat(engine::member(record, "sale_price")).value_or(0.0f);
        purchased.targetSalePrice = pack ? engine::asFloat(engine::member(*pack, "sale_price")).value_or(1.0f) : 1.0f;
        if (const auto price = engine::asString(engine::member(record, "regular_price")))
            purchased.price = *price;
        // Only the first match counts. The id may occur in several records, and going on would add
        // coins for each of them.
        break;
    }
    WGWaterfallSaleManager::creditedCoins(coins);
}

// Opens the sale for buying again after a failed attempt.
void WaterfallPurchaseHandler::HandlePurchaseFailed() {
    WGWaterfallSaleManager::setCanPurchaseSale(true);
}

// Built on first use, with the waterfall handler registered in the same step, so no caller can see
// the list empty.
SpecialPurchaseManager& SpecialPurchaseManager::Instance() {
    if (!*specialManager) {
        specialManager = std::make_unique<SpecialPurchaseManager>();
        (*specialManager)->SPHs.push_back(std::make_unique<WaterfallPurchaseHandler>());
    }
    return **specialManager;
}

// The first handler that accepts the id wins, so the order of registration is the order of
// preference. Null means that no handler knows the id, and the two callers below then do nothing.
SpecialPurchaseHandler* SpecialPurchaseManager::GetHandler(const std::string& id) {
    for (const auto& handler : SPHs)
        if (handler->CanHandlePurchase(id))
            return handler.get();
    return nullptr;
}

void SpecialPurchaseManager::HandlePurchased(PurchaseModel& purchase) {
    if (SpecialPurchaseHandler* handler = GetHandler(purchase.InternalId()))
        handler->HandlePurchase(purchase);
}

void SpecialPurchaseManager::ErrorInPurchase(PurchaseModel& purchased) {
    if (SpecialPurchaseHandler* handler = GetHandler(purchased.InternalId()))
        handler->HandlePurchaseFailed();
}

PurchasesHandler& PurchasesHandler::Instance() {
    if (!*purchasesHandler)
        purchasesHandler = std::make_unique<PurchasesHandler>();
    return **purchasesHandler;
}

void PurchasesHandler::Initialize() {
    InAppPurchasesManager* manager = InAppPurchasesManager::Instance();
    if (std::exchange(*listenersRegistered, true) || !manager)
        return;
    // The listeners look up the instance on each call and capture nothing, so they do not tie the
    // manager to one handler object.
    manager->addPurchaseListener([](const NativePurchase& info) { Instance().OnPurchaseComplete(info); },
                                 [](const NativePurchase& info) { Instance().OnPurchaseFailed(info); });
}

// Credits one completed order. The product is resolved, the model is taken from memory, from the
// saved record or made anew, and then the credit, the statistics and the order's token are written
// and committed as one. If the commit fails, everything is rolled back and the order is left
// waiting. Tracking and the success screen come only after a good commit.
void PurchasesHandler::OnPurchaseComplete(const NativePurchase& purchaseInfo) {
    InAppPurchasesManager* manager = InAppPurchasesManager::Instance();
    Player* player = App::Player();
    const std::optional<std::string> found = StoreProductConfig::Instance().GetId(purchaseInfo.sku);
    // Without a known product or a loaded player there is nothing to credit to, so the order is
    // only logged.
    if (!found || found->empty() || !player) {
        engine::logError("PurchasesHandler: no product of this game is " + purchaseInfo.describe() +
                         "; nothing is credited");
        return;
    }
    const std::string& id = *found;
    std::optional<PurchaseModel> model;
    // The record in flight counts only when it is this purchase's: an old one must not take a later delivery.
    if (manager->CurrentPurchase() && manager->CurrentPurchase()->id == id)
        model = manager->CurrentPurchase();
    if (!model) {
        // Covers an order delivered after a restart, when the purchase in memory is gone but its
        // saved record may remain. The record is used only if it is for the same product.
        model = manager->DeserializeCurrentPurchaseFromPrefs();
        if (!model)
            engine::logWarning("PurchasesHandler: attempt to recover unresolved purchase " + id +
                               " failed - couldn't deserialize the last saved purchase.");
        else if (model->id != id)
            model.reset();
    }
    // No record fits, so a bare model is made. The purchase point is reset as well, or the report
    // would name the entry point of some other purchase.
    if (!model) {
        model.emplace();
        model->id = id;
        PurchaseProxy::SetCurrentPurchasePoint(TrackerPurchasePoints::Unknown);
    }
    const PurchaseKind type = DeterminePackageType(id);
    // Subscriptions go no further: no coins, statistics or tracking are produced for them here.
    if (type == PurchaseKind::subscription)
        return;
    // A credit that cannot be saved is no credit: the order stays with the store, unconsumed, and a start that can
    // save credits it.
    if (!engine::commitPreferences())
        return WaitForSaving(purchaseInfo, type);
    // Taken right after a successful commit and before the first change, so it holds the state to
    // which a failed save must return.
    engine::PreferencesSnapshot before = engine::snapshotPreferences();
    model->purchaseType = type;
    model->id = id;
    model->Sku = purchaseInfo.sku;
    // Must be read before RegisterPurchase raises the total: tracking recognises a first purchase
    // by this value being 0.
    model->PrePurchaseUserInfo.total_purchase = player->TotalPurchase();
    currentNativePurchase = purchaseInfo;

    // Sets the model's sale_price, which RegisterPurchase reads next; swapped, the statistics
    // would count the price the model had before.
    ExecutePurchaseFunction(*model);
    RegisterPurchase(*model);
    player->SaveState();
    // The credit, the statistics and the record that this order is credited reach the disk in one transaction.
    InAppPurchasesManager::recordCredited(purchaseInfo.token);
    // An earlier order may come while another purchase is under way: that one's record stays for it.
    if (!manager->CurrentPurchase() || manager->CurrentPurchase()->id == id) {
        manager->ClearPurchaseFromPrefs();
        manager->clearCurrentPurchase();
    }
    if (!engine::commitPreferences()) {
        // The preferences go back first and the player is reloaded from them second; the other way
        // round, the player would reload the credit that is being undone.
        engine::restorePreferences(std::move(before));
        player->ReloadSaved();
        return WaitForSaving(purchaseInfo, type);
    }
    // Set only once the credit is on disk, so a purchase that was rolled back does not become the
    // current one.
    currentPurchaseModel = model;
    engine::logInfo("PurchasesHandler credited " + purchaseInfo.describe() + ": " + model->Credits().toString() +
                    " coins");

    TrackingHandler::Instance().ProcessPurchase(*model, purchaseInfo);
    Port<AdsPort>::get().extendPurchaseCooldown();
    Port<AdsPort>::get().onPurchase();
    // The ads' month without ads is the player's too.
    player->SaveState();
    // Only coin packages end on the store screen's success view; a special offer does not.
    if (type == PurchaseKind::credits)
        WGStoreController::Instance().HandlePurchaseSuccess(*model);
}

// Tells the player that the order is waiting, on the store screen for coin packages and as a toast
// for anything else. The balance is announced again at the end because a rollback may just have
// changed it back.
void PurchasesHandler::WaitForSaving(const NativePurchase& purchaseInfo, PurchaseKind type) {
    engine::logWarning("PurchasesHandler: the game cannot save, so " + purchaseInfo.describe() +
                       " is left with the store until it can");
    const std::string message = Localization::Localize(
        "purchase_waiting_disk", "Not enough disk space: your purchase will be credited when the game can save");
    if (type == PurchaseKind::credits)
        WGStoreController::Instance().HandlePurchaseFailed(
            Localization::Localize("purchase_waiting_upper", "PURCHASE WAITING"), message);
    else
        look::toast(look::literal(message), 4);
    CurrencyController::HandleBalanceChanged();
}

void PurchasesHandler::OnPurchaseFailed(const NativePurchase& purchase) {
    InAppPurchasesManager* manager = InAppPurchasesManager::Instance();
    // With no purchase in flight there is nothing to undo and no one waiting for a message.
    if (!manager->CurrentPurchase())
        return;
    // Copied before the manager lets go of its record, because the handlers and the message below
    // still need the id and type.
    PurchaseModel model = *manager->CurrentPurchase();
    manager->clearCurrentPurchase();
    // A refused order leaves nothing to recover at the next start. Whether that reaches the disk tells whether the
    // disk is full, which the player is then told.
    manager->ClearPurchaseFromPrefs();
    // The commit has to run first: the question of room is asked only when it has failed. A
    // failure for another reason keeps the ordinary message.
    const bool diskFull = !engine::commitPreferences() && engine::savingFailsForRoom();
    // A store's refusal or the player's cancel is no fault of the game: it is worth a warning, not an error.
    engine::logWarning("Failed purchase: " + errorCodeName(purchase.errorCode) +
                       " Original Error Message: " + purchase.errorString);
    // Gives a special offer the chance to become buyable again; for an ordinary package no handler
    // need match, and nothing happens.
    SpecialPurchaseManager::Instance().ErrorInPurchase(model);
    if (model.purchaseType == PurchaseKind::credits)
        WGStoreController::Instance().HandlePurchaseFailed(
            Localization::Localize("purchase_failed_upper", "PURCHASE FAILED"),
            diskFull ? Localization::Localize("purchase_failed_disk",
                                              "Something went wrong with your purchase: the disk is full.\n\nFree "
                                              "some space, then try again!")
                     : Localization::Localize("purchase_failed_explanation",
                                              "Something went wrong with your purchase.\n\nPlease try again!"));
}

// Falls back to 1.99 for an unknown SKU, for a product that is not a coin package and for a
// package without a sale_price. Only the unknown SKU is logged as an error.
float PurchasesHandler::GetPriceByPackageSku(const std::string& packSku) {
    constexpr float fallback = 1.99f;
    const std::optional<std::string> id = StoreProductConfig::Instance().GetId(packSku);
    if (!id) {
        engine::logError("GetPriceByPackageSku( " + packSku +
                         " ) failed to find valid internal id. Defaulting to 1.99f");
        return fallback;
    }
    if (DeterminePackageType(*id) != PurchaseKind::credits)
        return fallback;
    const Json* pack = PackagesManager::GetPackageById(*id);
    return pack ? engine::asFloat(engine::member(*pack, "sale_price")).value_or(fallback) : fallback;
}

void PurchasesHandler::ExecutePurchaseFunction(PurchaseModel& model) {
    if (model.purchaseType == PurchaseKind::credits)
        PurchasedCredits(model);
    else if (model.purchaseType == PurchaseKind::special)
        PurchasedSpecial(model);
}

// Adds the package's coins to the player and records them in the model as a reward, from which
// tracking later reads the quantity. A package that is not found yields 0 coins and a sale_price
// of 1.0.
void PurchasesHandler::PurchasedCredits(PurchaseModel& model) {
    const Json* pack = PackagesManager::GetPackageById(model.id);
    const Decimal amount = pack ? engine::asDecimal(engine::member(*pack, "credits")).value_or(Decimal()) : Decimal();
    App::Player()->AddCredits(amount, "PurchasesHandler");
    model.AddReward("credits", amount);
    model.sale_price = pack ? engine::asFloat(engine::member(*pack, "sale_price")).value_or(1.0f) : 1.0f;
    const auto storePrice = pack ? engine::asString(engine::member(*pack, "regular_price")) : std::nullopt;
    // The package's own price text is preferred; without it the text is made from sale_price.
    model.price = storePrice ? *storePrice : priceText(model.sale_price);
}

void PurchasesHandler::PurchasedSpecial(PurchaseModel& model) {
    // Set before the handler runs, so a handler that finds its own price replaces this one, and
    // one that sets none leaves it standing.
    if (const auto special = PackagesManager::FindSpecialPurchase(model.id))
        model.sale_price = engine::asFloat(engine::member(*special, "sale_price")).value_or(0.0f);
    SpecialPurchaseManager::Instance().HandlePurchased(model);
}

// Updates the lifetime statistics from the model's sale_price. Several old values are read before
// they are overwritten, so the order of the steps matters.
void PurchasesHandler::RegisterPurchase(PurchaseModel& purchase) {
    Player* player = App::Player();
    const float price = purchase.sale_price;
    const std::string previousMax = player->MaxItemPurchased();
    // LastPurchasePrice holds the highest price so far, as the max further down shows; the latest
    // price is kept by SetLastItemPrice. The comparison must therefore come before that max, or a
    // new dearest item would no longer be greater.
    if (player->LastPurchasePrice() < price)
        player->SetMaxItemPurchased(purchase.id);
    player->SetLastItemPurchased(purchase.id);
    player->SetLastItemPrice(price);
    player->last_purchase = DateTimeCheat::UtcNow();
    player->SetTotalPurchase(player->TotalPurchase() + price);
    // The total revenue is kept in cents, while the total purchase above is in whole currency
    // units with a fraction.
    player->SetTotalRevenue(player->TotalRevenue() + priceInCents(price));
    const int count = player->NumPurchase();
    // A running mean: an average of 2.00 over 3 purchases and a new price of 6.00 give (2.00 * 3 +
    // 6.00) / 4 = 3.00. An average of 0 means none is recorded yet, and the price itself becomes
    // the average. The count used is the one from before this purchase.
    if (player->TransactionsAverageAmount() == 0)
        player->SetTransactionsAverageAmount(price);
    else
        player->SetTransactionsAverageAmount((player->TransactionsAverageAmount() * static_cast<float>(count) + price) /
                                             static_cast<float>(count + 1));
    player->SetNumPurchase(count + 1);
    player->SetLastPurchasePrice(std::max(player->LastPurchasePrice(), price));
    // Compares the dearest item from before and after this purchase. With none recorded before,
    // the flag starts as true; it drops to false when another item takes that place.
    if (previousMax.empty())
        player->SetSamePurchases(true);
    else if (previousMax != player->MaxItemPurchased())
        player->SetSamePurchases(false);
    if (PlayerProperties* properties = player->Properties())
        properties->LevelsPlayedPostPurchase = 0;
}

TrackingHandler& TrackingHandler::Instance() {
    if (!*trackingHandler)
        trackingHandler = std::make_unique<TrackingHandler>();
    return **trackingHandler;
}

// Builds the server's record of the purchase. It runs after the credit, so the balance already
// contains the new coins. A missing player or behavior gives zeros and an empty id rather than a
// failure.
Json TrackingHandler::ReportBody(const PurchaseModel& purchase, const NativePurchase& nativePurchase) const {
    const Player* player = App::Player();
    GameBehavior* behavior = App::getBehavior();
    Json body = Json::object();
    body["balance"] = player ? player->credits() : Decimal();
    body["level"] = behavior ? behavior->PlayerLevel() : 0;
    body["package"] = purchase.Sku;
    body["plays"] = player ? player->LifetimePlays() : 0;
    body["price"] = priceInCents(purchase.sale_price);
    body["quantity"] = purchase.Credits();
    body["user_public_id"] = player ? player->id : "";
    body["200_pct_bonus"] = purchase.ContainsInstruction(PurchaseCommands::Track_200_Percent_Sale);
    body["1st_purchase"] = purchase.PrePurchaseUserInfo.total_purchase == 0;
    // On a company device the body carries neither the extra parameters nor the store receipt.
    if (!CompanyDevices::CompanyDevice()) {
        Json mods = Json::object();
        InjectAdditionalTrackingParams(mods, purchase);
        // The extra parameters travel as JSON text inside a single field, not as a nested object.
        body["mods"] = engine::writeJson(mods);
        nativePurchase.AddStoreReceiptFields(body);
    }
    return body;
}

// Keeps copies of the purchase and the order, because DoTrackPurchase runs later from the
// request's callback and takes no arguments.
void TrackingHandler::ProcessPurchase(const PurchaseModel& purchase, const NativePurchase& nativePurchase) {
    currentPurchase = purchase;
    currentNativePurchase = nativePurchase;
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    // Without a reachable server nothing is posted, and since the events hang on the callback,
    // none are sent from here either.
    if (!requester || !requester->Reachable())
        return;
    const Json body = ReportBody(purchase, nativePurchase);
    // Purchases on company devices are not posted, so they do not count as sales.
    if (CompanyDevices::CompanyDevice())
        return;
    requester->DoPost(
        "/api/purchases", body, [](const std::string&, const Json&) { Instance().DoTrackPurchase(); }, 10, false);
}

// Adds a field only where the purchase has something to say: coins, offer, scratch card and VIP
// share are left out when empty or zero. The entry point is always present.
void TrackingHandler::InjectAdditionalTrackingParams(Json& postParams, const PurchaseModel& purchase) {
    if (purchase.Credits() > 0)
        postParams["coins"] = grouped(purchase.Credits());
    if (!purchase.ltoModifier.empty())
        postParams["lto"] = purchase.ltoModifier;
    if (purchase.scratchCardAmount > 0)
        postParams["scratchcard amount"] = grouped(purchase.scratchCardAmount);
    // Both conditions are needed: a VIP bonus that was applied but added no credits is not
    // reported.
    if (purchase.vipApplied && purchase.vipAddedCredits > 0) {
        postParams["vip contrib"] = grouped(purchase.vipAddedCredits);
        postParams["vip level"] = purchase.vipLevel;
    }
    postParams["entry point"] = purchasePointName(PurchaseProxy::CurrentPurchasePoint());
}

// Sends the analytics for the purchase kept by ProcessPurchase. It does nothing without a
// purchase, a tracker or a player, and on a company device it runs only when tracking is allowed
// there.
void TrackingHandler::DoTrackPurchase() {
    if (!currentPurchase || (CompanyDevices::CompanyDevice() && !*CompanyDevices::TrackingAllowed))
        return;
    const PurchaseModel& purchase = *currentPurchase;
    TrackerManager* tracker = App::Tracker();
    Player* player = App::Player();
    if (!tracker || !player)
        return;
    const std::string price = priceText(purchase.sale_price);
    tracker->superProperty(Events::MOST_RECENT_PURCHASE, engine::DateTime::utcNow().format("MM/dd/yyyy"));
    // The same amount is added to two counters, the event property and the one on the person's
    // profile.
    tracker->increment(Events::LIFETIME_REVENUE, price);
    tracker->peopleIncrement(Events::LIFETIME_REVENUE, price);
    // What the store said about the order: its product and id, and never its token or signature.
    const Json info = {{"product", purchase.Sku},
                       {"order", currentNativePurchase ? currentNativePurchase->orderId : ""}};
    tracker->trackCharge(price,
                         {{"Item Purchased", purchase.Sku}, {"Quantity", purchase.Credits()}, {"Purchase_Info", info}});
    if (PlayerProperties* properties = player->Properties())
        properties->SetCreditsPurchased(properties->CreditsPurchased() + purchase.Credits() + purchase.vipAddedCredits);
    Json event = Json::object();
    event["1st_purchase"] = purchase.PrePurchaseUserInfo.total_purchase == 0;
    event["Amount"] = purchase.Credits();
    event["Entry Point"] = purchase.trackerPurchasePoint;
    event["Current Lvl"] = Player::GetLevelForTracking();
    event["Current Lvl Name"] = Player::GetLevelNameForTracking();
    event["Package"] = purchase.Sku;
    // As the store gave it, "0.99", not the nearest binary fraction that a float holds.
    event["Price"] = Decimal::fromFloat(purchase.sale_price);
    // Worked back from the present balance: 1500 coins now, 1000 of them bought, gives 500 before.
    event["Previous Balance"] = player->credits() - purchase.Credits();
    event["Current Coins"] = player->credits();
    event["Sale"] = purchase.purchaseType == PurchaseKind::special;
    event["Sale Type"] = purchase.ltoModifier;
    const auto point = static_cast<TrackerPurchasePoints>(purchase.trackerPurchasePoint);
    // The target price is sent only for purchases begun at one of the two sale points.
    if (point == TrackerPurchasePoints::Lobby_Sale || point == TrackerPurchasePoints::Game_Sale)
        event["Sale Target Price"] = Decimal::fromFloat(purchase.targetSalePrice);
    event["Daily Challenge"] = Port<PlayModePort>::get().playingChallenge();
    tracker->track(Events::TRANSACTION, event);
    TrackAdjustPurchaseEvents(purchase);
}

// Sends the revenue event once the store has consumed the order. The price comes from the purchase
// tracked earlier, so the SKUs must match.
void TrackingHandler::DoTrackConsumedPurchase(const NativePurchase& purchase) {
    currentNativePurchase = purchase;
    // An order credited in an earlier run has no record here; its revenue cannot be told apart from another's.
    if (!currentPurchase || currentPurchase->Sku != purchase.sku)
        return;
    try {
        auto* tracking = App::GetComponent<TrackingComponent>();
        // As an event of the analytics rather than its validated revenue: that needs the receipt and its
        // signature, which no tracker may hold.
        if (AmplitudePlugin* amplitude = tracking ? tracking->Amplitude() : nullptr) {
            Json event{{"revenue", priceText(currentPurchase->sale_price)},
                       {"Purchase_Info", {{"product_id", purchase.sku}, {"order_id", purchase.orderId}}},
                       {"web_product_id", purchase.sku}};
            amplitude->trackEvent("Revenue", event);
        }
    } catch (const std::exception& error) {
        engine::logError(error.what());
    }
}

Decimal TrackingHandler::ChooseQuantity() const {
    return currentPurchase ? currentPurchase->Credits() : Decimal();
}

// Finds the event by the digits of the price: 4.99 becomes "499", and the first name containing it
// is returned. The list runs from low to high for a reason: "499" also occurs within "4999", and
// "999" within "1999", so the shorter price has to be tried first. A price that fits no name gives
// an empty result.
std::optional<std::string> TrackingHandler::priceEventFor(float price) {
    std::string digits = priceText(price);
    std::erase(digits, '.');
    for (const char* name : {Events::PURCHASE_099, Events::PURCHASE_299, Events::PURCHASE_499, Events::PURCHASE_999,
                             Events::PURCHASE_1999, Events::PURCHASE_4999})
        if (std::string_view(name).find(digits) != std::string_view::npos)
            return name;
    return std::nullopt;
}

// Sends the milestone events. The count and the total are read after RegisterPurchase has updated
// them, so they include this purchase: a count of 1 marks the first, 2 the first repeat.
void TrackingHandler::TrackAdjustPurchaseEvents(const PurchaseModel& purchase) {
    try {
        TrackerManager* tracker = App::Tracker();
        const Player* player = App::Player();
        if (player->NumPurchase() == 1)
            tracker->track(Events::FIRST_PURCHASE);
        else if (player->NumPurchase() == 2)
            tracker->track(Events::REPEAT_PURCHASER);
        // A price without an event is logged, and the thresholds below are still checked.
        if (const auto event = priceEventFor(purchase.sale_price))
            tracker->track(*event);
        else
            engine::logError("No adjust purchase event found containing purchase price of " +
                             priceText(purchase.sale_price));
        const float total = player->TotalPurchase();
        const std::pair<float, const char*> thresholds[] = {{50.0f, Events::TOTAL_PURCHASE_THRESHOLD_50},
                                                            {100.0f, Events::TOTAL_PURCHASE_THRESHOLD_100},
                                                            {500.0f, Events::TOTAL_PURCHASE_THRESHOLD_500},
                                                            {1000.0f, Events::TOTAL_PURCHASE_THRESHOLD_1000}};
        for (const auto& [threshold, name] : thresholds)
            if (total > threshold && total - purchase.sale_price < threshold)
                tracker->track(name);
        if (WGSerialTracker* serial = WGSerialTracker::Instance()) {
            serial->PurchaseTrackHour();
            serial->PurchaseAndRetention();
        }
    } catch (const std::exception& error) {
        engine::logError(std::string("TrackingHandler.TrackAdjustPurchaseEvents() failing gracefully: ") +
                         error.what());
    }
}
