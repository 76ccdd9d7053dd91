#pragma once

#include "core/economy/PurchaseModel.h"
#include "engine/scene/Component.h"
#include "engine/values/DateTime.h"

class GridCoinCollectAnimationInstantiator;
class TimerText;
namespace engine {
class Label;
}
namespace look {
class Button;
}

/// A date-time saved as the decimal text of its 64-bit binary form: the ticks from year 1, with its kind (UTC) in the
/// top two bits.
std::string binaryDateText(engine::DateTime time);
std::optional<engine::DateTime> binaryDateFromText(const std::string& text);

/// The timed special offer: a pack of coins whose price steps down the longer the player goes without buying. It pops
/// up once a session within its interval, for a player past its level who used a hint and did not buy recently.
class WGWaterfallSaleManager : public engine::Object {
public:
    static constexpr const char* kStarted = "waterfall_started";
    static constexpr const char* kLastSeen = "waterfall_last_seen";

    static WGWaterfallSaleManager& Instance();
    /// The popup counts the coins that the purchase credited, or 0.
    static void creditedCoins(int coins);
    static void setCanPurchaseSale(bool can) { Instance().canPurchase = can; }

    WGWaterfallSaleManager();

    bool waterfallEnabled = true;
    int PriceReductionInterval = 5;
    int LevelLock = 10;
    int MinutesToDisplay = 10;
    bool hintUsed = false;
    bool waterFallSeen = false;
    int PriceReductionLevels = 5;
    std::optional<PurchaseModel> purchaseModel, valueModel;
    bool canPurchase = true;
    bool qahack_useMinutes = false;

    bool IsFeatureEnabled() const;
    bool CanDisplayWaterfallSale() const;
    void ShowPopup();
    int GetSaleInterval() const;
    void BuyWaterfallSpecial();
    std::string GetCoins() const;
    std::string GetPrice() const;
    std::string GetValue() const;
    /// Reads the server's "sales_logic" over the economy's settings.
    void readServerSettings();

private:
    engine::TimeSpan interval() const;
};

/// The special offer's popup: "{0} Coins for Only {1}", the regular price beside it, a countdown and Buy.
class WGWaterfallSalePopup : public engine::Component {
public:
    void build();
    void SetupPopup();
    void AnimateCoins(int coinsPurchased);
    void Close();

    engine::Ref<engine::Label> descriptionTxt, valueTxt;
    engine::Ref<look::Button> BuyBtn;

protected:
    void onEnable() override;

private:
    void OnBuy(bool connected);

    engine::Ref<TimerText> timer;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
};
