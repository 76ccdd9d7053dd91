/*
 * Builds a purchase from a store package, answers questions about it, and carries it to and from
 * its saved JSON text. A model starts either in fromPackage, which derives price text and kind
 * from loosely typed fields, or in parse, which restores what ToString wrote. Both read fields
 * through one tolerant helper, so a missing or mistyped field seldom stops the reading. The price
 * functions at the end are shared: fromPackage and LocalPrice fall back on the dollar text when
 * the store gave none.
 */
#include "core/economy/PurchaseModel.h"

#include "core/ports/DevicePort.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

using engine::Decimal;
using engine::Json;

namespace {

// A value that cannot be read as a decimal counts as zero.
Decimal decimalOf(const Json& value) {
    return engine::asDecimal(value).value_or(Decimal());
}

// Overwrites the target when the key holds a usable value. A key that is absent, null or of the
// wrong type leaves it alone, so whatever the caller put there beforehand acts as the default.
// Decimals differ: a value that is present but unreadable sets them to zero.
template <class T>
void readInto(const Json& json, const char* key, T& into) {
    const auto found = json.find(key);
    if (found == json.end() || found->is_null())
        return;
    if constexpr (std::is_same_v<T, Decimal>)
        into = decimalOf(*found);
    else if constexpr (std::is_enum_v<T>) {
        if (found->is_number_integer())
            into = static_cast<T>(found->get<int>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (found->is_string())
            into = found->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        // Booleans need their own branch: JSON true and false are not numbers, so the numeric
        // branch below would ignore them.
        if (found->is_boolean())
            into = found->get<bool>();
    } else if (found->is_number()) {
        into = found->get<T>();
    }
}

} // namespace

std::string PurchaseUserInfo::ToString() const {
    return fmt::format("[PurchaseUserInfo] total_purchase: {}", priceText(total_purchase));
}

// A package that is not an object gives a default model, with no rewards and a sale price of 0.
PurchaseModel PurchaseModel::fromPackage(const Json& package) {
    PurchaseModel model;
    if (!package.is_object())
        return model;
    readInto(package, "id", model.id);
    Decimal credits;
    readInto(package, "credits", credits);
    // The entry is written even when the package names no credits; it then holds zero.
    model.rewards["credits"] = credits;
    // Set before the read, so a package without a numeric sale price costs 1 instead of the
    // member's default 0.
    model.sale_price = 1;
    readInto(package, "sale_price", model.sale_price);
    // Just a string is taken as the store's text. Otherwise the text is made from the sale price,
    // which therefore has to be read first.
    if (const auto found = package.find("regular_price"); found != package.end() && found->is_string())
        model.price = found->get<std::string>();
    else
        model.price = dollarPrice(model.sale_price);
    // The kind comes from the id alone: one containing "credits" is a credits package, and every
    // other id is special.
    model.purchaseType = model.id.find("credits") != std::string::npos ? PurchaseKind::credits : PurchaseKind::special;
    return model;
}

// Looks the entry up without creating it, so asking leaves the rewards, and thus the saved form,
// unchanged.
Decimal PurchaseModel::Credits() const {
    const auto found = rewards.find("credits");
    return found == rewards.end() ? Decimal() : found->second;
}

std::string PurchaseModel::LocalPrice() const {
    return price.empty() ? dollarPrice(sale_price) : price;
}

// The value -1 means not yet known. An id ending in "pack12" gives 2, since one character is read;
// an id that is empty or ends in no digit leaves -1, and the next call looks again. The result is
// kept in a saved field, so a restored model answers with the stored scale.
int PurchaseModel::PurchaseScale() {
    if (purchaseScale >= 0)
        return purchaseScale;
    if (!id.empty() && std::isdigit(static_cast<unsigned char>(id.back())))
        purchaseScale = id.back() - '0';
    return purchaseScale;
}

bool PurchaseModel::ContainsInstruction(PurchaseCommands command) const {
    return std::ranges::find(PurchaseInstructions, command) != PurchaseInstructions.end();
}

void PurchaseModel::AddInstruction(PurchaseCommands command) {
    if (!ContainsInstruction(command))
        PurchaseInstructions.push_back(command);
}

// Erases each occurrence, because parse appends the saved list as it stands and may bring in
// duplicates that AddInstruction would have refused.
void PurchaseModel::RemoveInstruction(PurchaseCommands command) {
    std::erase(PurchaseInstructions, command);
}

// Each key here must match the one parse reads, or that field silently returns to its default
// after a reload. Enums are stored as their integers, so renumbering an enumerator changes the
// meaning of records already saved.
Json PurchaseModel::toJson() const {
    Json instructions = Json::array();
    for (PurchaseCommands command : PurchaseInstructions)
        instructions.push_back(static_cast<int>(command));
    Json rewardsJson = Json::object();
    for (const auto& [name, amount] : rewards)
        rewardsJson[name] = amount;
    Json synthetic = Json::array();
    for (const ConsumableAmountPair& pair : _SyntheticAmountsList)
        synthetic.push_back({{"Key", static_cast<int>(pair.Key)},
                             {"Value", pair.Value},
                             {"Scale", pair.Scale},
                             {"ReceiptType", static_cast<int>(pair.receiptType)}});
    Json json = Json::object();
    json["Sku"] = Sku;
    json["id"] = id;
    json["purchaseType"] = static_cast<int>(purchaseType);
    json["vipApplied"] = vipApplied;
    json["vipAddedCredits"] = vipAddedCredits;
    json["vipLevel"] = vipLevel;
    json["vipContribution"] = vipContribution;
    json["vipFriendsGiftAmount"] = vipFriendsGiftAmount;
    json["clubsApplied"] = clubsApplied;
    json["clubsContribution"] = clubsContribution;
    json["price"] = price;
    json["sale_price"] = sale_price;
    json["typeOfScratchcard"] = static_cast<int>(typeOfScratchcard);
    json["scratchCardAmount"] = scratchCardAmount;
    json["targetSalePrice"] = targetSalePrice;
    json["trackerPurchasePoint"] = trackerPurchasePoint;
    json["ltoModifier"] = ltoModifier;
    json["extraInfo"] = extraInfo;
    json["purchaseScale"] = purchaseScale;
    json["defaultPackage"] = defaultPackage;
    json["promoType"] = promoType;
    json["PurchaseInstructions"] = instructions;
    json["rewards"] = rewardsJson;
    json["_SyntheticAmountsList"] = synthetic;
    json["PrePurchaseUserInfo"] = {{"total_purchase", PrePurchaseUserInfo.total_purchase}};
    json["originalPrice"] = originalPrice;
    return json;
}

std::string PurchaseModel::ToString() const {
    return engine::writeJson(toJson(), 2);
}

// Unreadable text becomes a null value and fails the object test, so it gives no model. Any object
// is accepted, even an empty one: its fields keep their defaults, such as a purchaseScale of -1.
std::optional<PurchaseModel> PurchaseModel::parse(std::string_view text) {
    const Json json = engine::parseJson(text).value_or(Json());
    if (!json.is_object())
        return std::nullopt;
    PurchaseModel model;
    readInto(json, "Sku", model.Sku);
    readInto(json, "id", model.id);
    readInto(json, "purchaseType", model.purchaseType);
    readInto(json, "vipApplied", model.vipApplied);
    readInto(json, "vipAddedCredits", model.vipAddedCredits);
    readInto(json, "vipLevel", model.vipLevel);
    readInto(json, "vipContribution", model.vipContribution);
    readInto(json, "vipFriendsGiftAmount", model.vipFriendsGiftAmount);
    readInto(json, "clubsApplied", model.clubsApplied);
    readInto(json, "clubsContribution", model.clubsContribution);
    readInto(json, "price", model.price);
    readInto(json, "sale_price", model.sale_price);
    readInto(json, "typeOfScratchcard", model.typeOfScratchcard);
    readInto(json, "scratchCardAmount", model.scratchCardAmount);
    readInto(json, "targetSalePrice", model.targetSalePrice);
    readInto(json, "trackerPurchasePoint", model.trackerPurchasePoint);
    readInto(json, "ltoModifier", model.ltoModifier);
    readInto(json, "extraInfo", model.extraInfo);
    readInto(json, "purchaseScale", model.purchaseScale);
    readInto(json, "defaultPackage", model.defaultPackage);
    readInto(json, "promoType", model.promoType);
    readInto(json, "originalPrice", model.originalPrice);
    if (const auto found = json.find("PurchaseInstructions"); found != json.end() && found->is_array())
        for (const Json& command : *found)
            if (command.is_number_integer())
                model.PurchaseInstructions.push_back(static_cast<PurchaseCommands>(command.get<int>()));
    // A reward whose amount cannot be read keeps its name with an amount of zero.
    if (const auto found = json.find("rewards"); found != json.end() && found->is_object())
        for (const auto& [name, amount] : found->items())
            model.rewards[name] = decimalOf(amount);
    if (const auto found = json.find("PrePurchaseUserInfo"); found != json.end() && found->is_object())
        readInto(*found, "total_purchase", model.PrePurchaseUserInfo.total_purchase);
    if (const auto found = json.find("_SyntheticAmountsList"); found != json.end() && found->is_array())
        for (const Json& pair : *found)
            if (pair.is_object()) {
                // A fresh pair for each entry, so fields that one entry lacks take the defaults (a
                // Scale of 1, say) and not the previous entry's values.
                ConsumableAmountPair read;
                readInto(pair, "Key", read.Key);
                readInto(pair, "Value", read.Value);
                readInto(pair, "Scale", read.Scale);
                readInto(pair, "ReceiptType", read.receiptType);
                model._SyntheticAmountsList.push_back(read);
            }
    return model;
}

int priceInCents(float price) {
    // Rounding matters, as the product may fall just under the whole cent: 19.99 times 100 comes
    // to about 1998.9999 in binary, which a plain cast would cut to 1998.
    return static_cast<int>(std::lround(Decimal::fromFloat(price).toDouble() * 100.0));
}

std::string priceText(float price) {
    return Decimal::fromFloat(price).toString();
}

// The region decides when there is one, whatever the language: "es-US" gives "$" and "en-GB" gives
// "US$". Without a region the language decides, so "en" gives "$" and "es" gives "US$". Two
// decimals are printed throughout: 20 reads "20.00".
std::string dollarPrice(float price, std::string_view locale) {
    // Both separators are accepted, so "en-US" and "en_US" read alike. With none, the whole text
    // is the language.
    const std::size_t cut = locale.find_first_of("-_");
    const std::string_view language = locale.substr(0, cut);
    const std::string_view region = cut == std::string_view::npos ? std::string_view() : locale.substr(cut + 1);
    const bool dollarLand =
        region.empty() ? language.empty() || language == "en" : engine::equalsIgnoreCase(region, "US");
    return fmt::format("{}{:.2f}", dollarLand ? "$" : "US$", price);
}

std::string dollarPrice(float price) {
    return dollarPrice(price, Port<DevicePort>::get().locale());
}
