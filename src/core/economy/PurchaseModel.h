#pragma once

#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a package gives, as saved in a purchase record. The word games sell only credits and special packages.
enum class PurchaseKind {
    credits = 0,
    powerups,
    keys,
    eggs,
    powerspins,
    coupons,
    bundles,
    special,
    subscription,
    sale,
    special_ticket_01,
    special_ticket_02
};
enum class ReceiptType { PURCHASE = 0, AWARD, GIFT };

/// One amount of one consumable.
struct ConsumableAmountPair {
    PurchaseKind Key = PurchaseKind::credits;
    engine::Decimal Value;
    int Scale = 1;
    ReceiptType receiptType = ReceiptType::PURCHASE;
};

/// Per-purchase instructions. Only two are ever used: the remove-ads message is added, the 200 % sale is read.
enum class PurchaseCommands {
    Show_Store_After_Receipts = 0,
    Show_Remove_Ads_Message = 2,
    Track_200_Percent_Sale = 6,
    Promo_Code_Package = 16,
};

enum class ScratchCardType { NONE = 0, INSTANT_BONUS_UPSELL = 1 };

/// The player's state just before a purchase is credited.
struct PurchaseUserInfo {
    float total_purchase = 0;
    std::string ToString() const;
};

/// One product being bought: it travels from the store's tap through the pending record to the credit and the report.
struct PurchaseModel {
    PurchaseModel() = default;
    PurchaseModel(std::string id, float salePrice) : id(std::move(id)), sale_price(salePrice) {}
    explicit PurchaseModel(std::map<std::string, engine::Decimal> rewards) : rewards(std::move(rewards)) {}
    /// From a package record: its id, credits, price and store price text.
    static PurchaseModel fromPackage(const engine::Json& package);
    /// The saved form; none when the text is not one.
    static std::optional<PurchaseModel> parse(std::string_view text);

    std::string Sku;
    std::string id;
    PurchaseKind purchaseType = PurchaseKind::credits;
    bool vipApplied = false;
    engine::Decimal vipAddedCredits;
    int vipLevel = 0, vipContribution = 0, vipFriendsGiftAmount = 0;
    bool clubsApplied = false;
    int clubsContribution = 0;
    /// The store's own price text.
    std::string price;
    /// In currency units, such as 4.99.
    float sale_price = 0;
    ScratchCardType typeOfScratchcard = ScratchCardType::NONE;
    engine::Decimal scratchCardAmount;
    float targetSalePrice = 0;
    /// A TrackerPurchasePoints value.
    int trackerPurchasePoint = 0;
    std::string ltoModifier = "gvc_default";
    std::string extraInfo, promoType;
    int purchaseScale = -1;
    int defaultPackage = -1;
    std::vector<PurchaseCommands> PurchaseInstructions;
    std::map<std::string, engine::Decimal> rewards;
    bool isPromoActivated = false;
    std::string originalPrice;
    PurchaseUserInfo PrePurchaseUserInfo;
    std::vector<ConsumableAmountPair> _SyntheticAmountsList;

    const std::string& InternalId() const { return id; }
    engine::Decimal Credits() const;
    void AddReward(const std::string& rewardType, engine::Decimal amount) { rewards[rewardType] += amount; }
    /// The store's price text, or the sale price in dollars (see dollarPrice).
    std::string LocalPrice() const;
    /// The last digit of the id, kept once read, unless one was set.
    int PurchaseScale();
    bool ContainsInstruction(PurchaseCommands command) const;
    void AddInstruction(PurchaseCommands command);
    void RemoveInstruction(PurchaseCommands command);
    /// The saved form: indented JSON.
    std::string ToString() const;
    engine::Json toJson() const;
};

/// The sale price in whole cents, rounded to the nearest one: 4.99 gives 499.
int priceInCents(float price);
/// The shortest text that reads back as the price: "4.99", "0.99", "20".
std::string priceText(float price);
/// A price in US dollars, the currency that this machine's store charges in, as a player of that locale ("es-MX",
/// "en-US") reads it: "$0.99" in the United States, "US$0.99" wherever "$" may be read as another currency, such as the
/// peso in Mexico. A locale of English alone, or none, keeps "$".
std::string dollarPrice(float price, std::string_view locale);
/// In the device's locale.
std::string dollarPrice(float price);
