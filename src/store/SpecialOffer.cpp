/*
 * Picks a coin pack by the time passed since a saved start date, shows it in a popup and sends its
 * purchase. The manager holds the settings, the two chosen models and the purchase lock; the popup
 * reads the texts and the display time from it again each time it is enabled. ShowPopup has to
 * come before a purchase, since it settles the start date, derives the price step from it and
 * fills the models that the texts and BuyWaterfallSpecial use. The dates live in preferences and
 * outlast a run, while hintUsed and waterFallSeen start as false with a new manager.
 */
#include "store/SpecialOffer.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/storage/KnobsModel.h"
#include "core/storage/StorageManager.h"
#include "core/text/Localization.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "services/server/ServerHandler.h"
#include "shell/Notices.h"
#include "shell/Texts.h"
#include "store/Packages.h"
#include "store/Purchases.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/displays/TimerText.h"
#include "ui/look/Look.h"
#include "ui/messages/WGMessagePopup.h"
#include "ui/screens/SceneDictator.h"
#include "ui/windows/WGWindowManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr std::uint64_t kUtcKind = 1ull << 62;
// Covers bits 0 to 61: it keeps the ticks clear of the kind bits on writing and strips those bits
// on reading.
constexpr std::uint64_t kTicksMask = (1ull << 62) - 1;

engine::Static<std::unique_ptr<WGWaterfallSaleManager>> saleManager;

// A missing key and an unreadable text both come back as nullopt, so callers treat a damaged date
// as one that was not saved.
std::optional<DateTime> savedDate(const char* key) {
    if (!prefs().has(key))
        return std::nullopt;
    return binaryDateFromText(prefs().getString(key));
}

void saveDate(const char* key, DateTime time) {
    prefs().setString(key, binaryDateText(time));
}

} // namespace

std::string binaryDateText(DateTime time) {
    return std::to_string(
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.ticks()) & kTicksMask) | kUtcKind));
}

std::optional<DateTime> binaryDateFromText(const std::string& text) {
    std::int64_t binary = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), binary);
    // The whole text must be one number: empty text, trailing characters and a value beyond 64
    // bits are all refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    // The kind is dropped, not checked, so a negative number, whose top bit is set, still yields
    // its ticks.
    const std::int64_t ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(binary) & kTicksMask);
    // 62 bits can hold more ticks than the latest date has, so the range is checked before the
    // conversion.
    if (ticks > DateTime::maxValue().ticks())
        return std::nullopt;
    return DateTime::fromTicks(ticks);
}

WGWaterfallSaleManager& WGWaterfallSaleManager::Instance() {
    // Built at the first call. The observers are registered by the constructor, so a hint used
    // before that call does not count.
    if (!*saleManager)
        saleManager = std::make_unique<WGWaterfallSaleManager>();
    return **saleManager;
}

WGWaterfallSaleManager::WGWaterfallSaleManager() {
    if (const AppConfigs* configs = App::Configuration()) {
        waterfallEnabled = configs->econConfig.WGWaterfall;
        PriceReductionInterval = configs->econConfig.WGWaterfallIntervalDays;
        MinutesToDisplay = configs->econConfig.WaterfallDisplayMinutes;
    }
    NotificationCenter::Observe(this, WordApp::ON_SERVER_DATA_SYNC, [this] { readServerSettings(); });
    NotificationCenter::Observe(this, "OnHintUsed", [this] { hintUsed = true; });
}

// Does nothing when the popup's window does not exist, and does not create the manager.
void WGWaterfallSaleManager::creditedCoins(int coins) {
    WGWindowManager* windows = WGWindowManager::Instance();
    if (WGWaterfallSalePopup* popup = windows ? windows->GetWindow<WGWaterfallSalePopup>() : nullptr)
        popup->AnimateCoins(coins);
}

void WGWaterfallSaleManager::readServerSettings() {
    const quorvane::storage::StorageManager* storage = App::Storage();
    const quorvane::storage::KnobsModel* knobs = storage ? storage->getKnobs() : nullptr;
    const Json sales = knobs ? knobs->getSalesLogic() : Json();
    if (!sales.is_object())
        return;
    // Each value falls back to the present setting, so a key that yields nothing leaves the
    // configured or last synced value in place.
    waterfallEnabled = asBool(member(sales, "wgwaterfall")).value_or(waterfallEnabled);
    PriceReductionInterval = asInt(member(sales, "wgwaterfall_interval")).value_or(PriceReductionInterval);
    MinutesToDisplay = asInt(member(sales, "wgwaterfall_display")).value_or(MinutesToDisplay);
    LevelLock = asInt(member(sales, "wgwaterfall_level")).value_or(LevelLock);
}

bool WGWaterfallSaleManager::IsFeatureEnabled() const {
    GameBehavior* behavior = App::getBehavior();
    return waterfallEnabled && behavior && behavior->PlayerLevel() >= LevelLock;
}

// The same PriceReductionInterval is read as minutes or days; GetSaleInterval switches on the same
// flag, and the two must agree.
TimeSpan WGWaterfallSaleManager::interval() const {
    return qahack_useMinutes ? TimeSpan::fromMinutes(PriceReductionInterval)
                             : TimeSpan::fromDays(PriceReductionInterval);
}

// Counts the whole intervals since the start, from 0 to PriceReductionLevels - 1. With an interval
// of 5 days and 5 levels, 12 days give 12 / 5 = step 2, and 40 days give 8, cut to step 4.
int WGWaterfallSaleManager::GetSaleInterval() const {
    const std::optional<DateTime> started = savedDate(kStarted);
    if (!started)
        return 0;
    const TimeSpan elapsed = ServerHandler::ServerTime() - *started;
    const int units = qahack_useMinutes ? elapsed.minutes() : elapsed.days();
    // A start date later than the server's time counts as step 0, and an interval of 0 or less
    // divides by 1.
    const int step = std::max(units, 0) / std::max(PriceReductionInterval, 1);
    return std::min(step, PriceReductionLevels - 1);
}

bool WGWaterfallSaleManager::CanDisplayWaterfallSale() const {
    if (!IsFeatureEnabled() || !NetworkConnectivityPinger::Connected() || !hintUsed)
        return false;
    const DateTime now = ServerHandler::ServerTime();
    // A recent last_purchase blocks the offer only if the player's purchase total is not zero.
    const Player* player = App::Player();
    if (player && now - player->last_purchase < interval() && player->TotalPurchase() != 0)
        return false;
    // With no saved date the earliest one stands in, so the offer counts as last seen long ago.
    const DateTime lastSeen = savedDate(kLastSeen).value_or(DateTime::minValue());
    // Within the interval the offer may still come up once for this manager; waterFallSeen is not
    // saved, so a new run allows it again.
    if (now - lastSeen < interval())
        return !waterFallSeen;
    return true;
}

void WGWaterfallSaleManager::ShowPopup() {
    const DateTime now = ServerHandler::ServerTime();
    saveDate(kLastSeen, now);
    waterFallSeen = true;
    const std::optional<DateTime> started = savedDate(kStarted);
    const Player* player = App::Player();
    // A purchase after the start begins a new countdown of prices at step 0. This has to be saved
    // before GetSaleInterval, which reads the date back from preferences.
    if (!started || (player && *started < player->last_purchase))
        saveDate(kStarted, now);
    commitPreferences();
    const int step = GetSaleInterval();
    // The step is part of the package id, so step 2 looks up "id_waterfall_2". Without such a
    // package nothing is shown, though the dates above are already saved.
    const Json* special = PackagesManager::GetPackageById("id_waterfall_" + std::to_string(step));
    if (!special)
        return;
    // The special package names the regular pack it stands for, which supplies the coin amount and
    // the regular price.
    const Json* value = PackagesManager::GetPackageById(asString(member(*special, "credit_package")).value_or(""));
    valueModel = PurchaseModel::fromPackage(value ? *value : Json());
    purchaseModel = PurchaseModel::fromPackage(*special);
    purchaseModel->ltoModifier = "sale_waterfall_" + std::to_string(step);
    // The models must be filled by now, because the popup reads them when it is enabled.
    WGWindowManager* windows = WGWindowManager::Instance();
    if (windows && windows->ShowWidgetMonolith<WGWaterfallSalePopup>())
        canPurchase = true;
}

void WGWaterfallSaleManager::BuyWaterfallSpecial() {
    if (!canPurchase || !purchaseModel)
        return;
    // Cleared before the call so that a second tap cannot start another purchase. Once the
    // purchase is accepted, it stays false until setCanPurchaseSale or the next successful
    // ShowPopup.
    canPurchase = false;
    if (!PurchaseProxy::Purchase(*purchaseModel)) {
        // Refused at once: the offer can be bought again, as the store says.
        canPurchase = true;
        showNoConnectionNotice();
    }
}

std::string WGWaterfallSaleManager::GetCoins() const {
    return valueModel ? coinText(valueModel->Credits()) : "0";
}

std::string WGWaterfallSaleManager::GetPrice() const {
    return purchaseModel ? purchaseModel->LocalPrice() : "";
}

std::string WGWaterfallSaleManager::GetValue() const {
    return valueModel ? valueModel->LocalPrice() : "";
}

void WGWaterfallSalePopup::build() {
    Node& panel = *look::popup(node(), {.title = "special_offer_upper", .onClose = [this] { Close(); }}).panel;
    Node& content = look::column(panel, "Offer", look::sized(760, 820));
    look::coinPile(content, look::sized(320, 170), 6);
    // The texts stay empty here; SetupPopup fills them at each enabling.
    descriptionTxt = &look::heading(content, look::sized(720, 200), look::literal({}), 60);
    Node& regular = look::row(content, "Regular", look::sized(720, 70), 16);
    look::label(regular, look::sized(260, 60), "regular_price", 40, look::theme().mutedInk());
    valueTxt = &look::label(regular, look::sized(200, 60), look::literal({}), 44, look::kAlert);
    Label& countdown = look::label(content, look::sized(400, 70), look::literal("10:00"), 48, look::theme().ink);
    timer = &countdown.node().add<TimerText>();
    timer->countUp = false;
    timer->onCountDownComplete = [this] { Close(); };
    BuyBtn = &look::mainButton(content, {}, "buy_now_upper",
                               [this] { checkConnection(this, [this](bool connected) { OnBuy(connected); }); });
    BuyBtn->node().name = "BuyOffer";
    coinsAnimControl = &look::coinFlight(node());
    // The popup stays open after a purchase until the coins have landed.
    coinsAnimControl->OnCompleteCallback = [this] { Close(); };
}

void WGWaterfallSalePopup::onEnable() {
    SetupPopup();
}

void WGWaterfallSalePopup::SetupPopup() {
    // Filled at every showing: the price steps down between them.
    const WGWaterfallSaleManager& sale = WGWaterfallSaleManager::Instance();
    descriptionTxt->text = localized("#_coins_for_n_only_#", sale.GetCoins(), sale.GetPrice());
    valueTxt->text = sale.GetValue();
    // The setting is in minutes and the timer gets seconds: 10 becomes 600.
    timer->SetTime(sale.MinutesToDisplay * 60);
    timer->Run();
}

void WGWaterfallSalePopup::OnBuy(bool connected) {
    if (connected) {
        // The purchase point is set before buying, so that the purchase is attributed to the
        // screen the player is on.
        PurchaseProxy::SetCurrentPurchasePoint(SceneDictator::IsInGameScene() ? TrackerPurchasePoints::Game_Sale
                                                                              : TrackerPurchasePoints::Lobby_Sale);
        WGWaterfallSaleManager::Instance().BuyWaterfallSpecial();
        return;
    }
    // The callback shows the window directly rather than through ShowPopup, so the models, the
    // saved dates and canPurchase stay as they are.
    showNoConnectionNotice([] { WGWindowManager::Instance()->ShowWidgetMonolith<WGWaterfallSalePopup>(); });
    Close();
}

void WGWaterfallSalePopup::AnimateCoins(int coinsPurchased) {
    const Player* player = App::Player();
    if (!player || !coinsAnimControl || !node().activeInTree())
        return;
    // The player's credits already include the purchase, so the count starts below them: 1,500
    // credits after buying 500 run from 1,000 to 1,500.
    coinsAnimControl->Play(player->credits() - coinsPurchased, player->credits());
}

void WGWaterfallSalePopup::Close() {
    WGWindow::CloseWindow(node());
}
