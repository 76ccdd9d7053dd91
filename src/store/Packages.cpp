/*
 * Holds what the game can sell, in two separate stores. The product configuration pairs internal
 * ids with store ids, and is loaded per game from a resource or from a built-in table. The package
 * lists are Json records of coins and prices, shared by the whole process and edited in place.
 * Lookups of credit packs pass through GetCreditsForGame, which multiplies the coins on first use,
 * while special packages are read directly. The internal id is what links the two stores, and
 * kinds of package are told apart by text inside that id.
 */
#include "store/Packages.h"

#include "core/app/App.h"
#include "core/config/GameNames.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <nlohmann/json.hpp>

using engine::Decimal;
using engine::Json;

namespace {

bool contains(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

Json creditPack(const char* id, int credits, float price) {
    Json pack = Json::object();
    pack["id"] = id;
    pack["credits"] = credits;
    pack["sale_price"] = price;
    return pack;
}

// The record has no coins of its own: credit_package names the pack that supplies them. Both
// prices start out equal.
Json specialPackage(const char* id, float price, const char* creditPackage) {
    Json pack = Json::object();
    pack["id"] = id;
    pack["price"] = price;
    pack["sale_price"] = price;
    pack["credit_package"] = creditPackage;
    return pack;
}

// Keep the packs in rising price: lookups by index follow this order, and GetAmountPerUnitSpent
// reads the first one.
Json builtInCredits() {
    return Json::array({creditPack("id_credits1", 24, 0.99f), creditPack("id_credits199", 48, 1.99f),
                        creditPack("id_credits2", 72, 2.99f), creditPack("id_credits3", 133, 4.99f),
                        creditPack("id_credits4", 290, 9.99f), creditPack("id_credits5", 630, 19.99f),
                        creditPack("id_credits6", 1700, 49.99f)});
}

// Steps 0 to 2 sell id_credits4 at 4.99, 2.99 and 0.99, against 9.99 for the pack itself. Steps 3
// and 4 sell id_credits5 at 1.99 and 0.99, against 19.99.
Json builtInSpecials() {
    return Json::array(
        {specialPackage("id_waterfall_0", 4.99f, "id_credits4"), specialPackage("id_waterfall_1", 2.99f, "id_credits4"),
         specialPackage("id_waterfall_2", 0.99f, "id_credits4"), specialPackage("id_waterfall_3", 1.99f, "id_credits5"),
         specialPackage("id_waterfall_4", 0.99f, "id_credits5")});
}

struct Lists {
    Json credits = builtInCredits();
    Json specials = builtInSpecials();
    // Set once the coins have been multiplied; without it each call of GetCreditsForGame would
    // multiply them again.
    bool transformed = false;
};
engine::Static<Lists> lists;

engine::Static<std::unique_ptr<StoreProductConfig>> productConfig;
engine::Static<WordGames::GameNames> productConfigGame;

// Gives an empty text for a record without a text id. Substring searches must rule that out first,
// since every text contains the empty one.
std::string idOf(const Json& record) {
    return engine::asString(engine::member(record, "id")).value_or("");
}

} // namespace

std::vector<std::pair<std::string, std::string>> StoreProductConfig::tableFor(const std::string& gameName) {
    std::string package = "com.quorvane." + gameName;
    std::ranges::transform(package, package.begin(), [](unsigned char c) { return std::tolower(c); });
    std::vector<std::pair<std::string, std::string>> table;
    // Drops the leading "id_": "id_credits2" becomes the lower-case package name followed by
    // ".credits2". An id passed here must therefore start with those three characters.
    const auto sold = [&](const std::string& id) { table.emplace_back(id, package + "." + id.substr(3)); };
    sold("id_credits1");
    sold("id_credits199");
    // Goes up to id_credits10, although the built-in credit list ends at id_credits6; a store id
    // here does not imply a package record.
    for (int pack = 2; pack <= 10; ++pack)
        sold(fmt::format("id_credits{}", pack));
    for (int step = 0; step <= 4; ++step)
        sold(fmt::format("id_waterfall_{}", step));
    table.emplace_back("removeAdsId", kUnused);
    // Products of the maker's other kinds of game, which no word game sells.
    table.emplace_back("id_2nd_jackpot1", kUnused);
    for (const auto& [name, count] : {std::pair{"id_spin_chance", 3},
                                      {"id_vault", 13},
                                      {"id_recoup", 13},
                                      {"id_leagues_event", 15},
                                      {"id_promo_credits", 20}})
        for (int i = 1; i <= count; ++i)
            table.emplace_back(fmt::format("{}{}", name, i), "?????");
    return table;
}

StoreProductConfig& StoreProductConfig::Instance() {
    const WordGames::GameNames game = App::Game();
    // Loads again when the game has changed. That replaces the object, so references from an
    // earlier call, and the lists they gave, must not be kept across a change of game.
    if (!*productConfig || *productConfigGame != game) {
        productConfig = std::make_unique<StoreProductConfig>(load(game));
        productConfigGame = game;
    }
    return **productConfig;
}

// Takes the file whole or not at all: one bad entry discards everything read so far, so a game
// never sells a mix of file and built-in products.
StoreProductConfig StoreProductConfig::load(WordGames::GameNames game) {
    const std::string name = WordGames::ToString(game);
    std::vector<std::pair<std::string, std::string>> table = tableFor(name);
    const std::string resource = "game/" + name + "/StoreProducts";
    const std::optional<std::string> text = engine::resources::text(resource);
    const Json json = text ? engine::parseJson(*text).value_or(Json()) : Json();
    const Json& products = engine::member(json, "products");
    // The table's names are the products a build knows; the file gives what this game sells of them.
    for (auto& entry : table)
        entry.second.clear();
    std::map<std::string, float> prices;
    bool sound = products.is_array() && !products.empty();
    for (const Json& product : sound ? products : Json::array()) {
        const std::optional<std::string> id = engine::asString(engine::member(product, "id")),
                                         sku = engine::asString(engine::member(product, "sku"));
        const Json& price = engine::member(product, "price");
        const auto known = std::ranges::find(table, id.value_or(""), &std::pair<std::string, std::string>::first);
        // Refuses an entry without id or store id, an id the table does not know, a repeated id,
        // and a price that is negative or not a number. A price may be left out. The test against
        // the table's end must come before known is read.
        if (!id || !sku || sku->empty() || known == table.end() || !known->second.empty() ||
            !(price.is_null() || (price.is_number() && price.get<double>() >= 0))) {
            sound = false;
            break;
        }
        known->second = *sku;
        if (price.is_number())
            prices[*id] = price.get<float>();
    }
    if (!sound) {
        engine::logWarning("The product list " + resource + (text ? " is damaged" : " is missing") +
                           "; the game sells its built-in products");
        // Builds the table anew, because the one above has been emptied and perhaps partly filled.
        // The prices read so far are dropped with it.
        return StoreProductConfig(tableFor(name));
    }
    StoreProductConfig config(std::move(table));
    config.prices = std::move(prices);
    return config;
}

std::optional<float> StoreProductConfig::GetPrice(const std::string& internalId) const {
    const auto found = prices.find(internalId);
    return found == prices.end() ? std::nullopt : std::optional<float>(found->second);
}

// Returns the stored value as it stands, including the empty text and the markers for unsold
// products. Only an id outside the table gives nullopt, so a result alone does not mean the
// product is sold.
std::optional<std::string> StoreProductConfig::GetSku(const std::string& internalId) const {
    for (const auto& [name, value] : fields)
        if (name == internalId)
            return value;
    return std::nullopt;
}

std::optional<std::string> StoreProductConfig::GetId(const std::string& sku) const {
    // Products that the file leaves out have an empty store id, so an empty search would otherwise
    // return the first of them.
    if (sku.empty())
        return std::nullopt;
    for (const auto& [name, value] : fields)
        if (value == sku)
            return name;
    return std::nullopt;
}

const std::vector<std::string>& StoreProductConfig::GetSkus() {
    // Built on first use in table order, without the unsold products. While the result is empty,
    // each call tries again.
    if (skus.empty())
        for (const auto& [name, value] : fields)
            if (!value.empty() && value != "?????" && value != kUnused)
                skus.push_back(value);
    return skus;
}

const std::vector<std::string>& StoreProductConfig::GetIds() {
    if (ids.empty())
        for (const auto& [name, value] : fields)
            if (!value.empty() && !contains(value, "?") && value != kUnused)
                ids.push_back(name);
    return ids;
}

// Call it before GetSkus and GetIds, which keep their first non-empty result. An unknown id
// changes nothing.
void StoreProductConfig::set(const std::string& internalId, const std::string& sku) {
    for (auto& [name, value] : fields)
        if (name == internalId)
            value = sku;
}

Json& PackageDefinitions::StandardCreditsScheme() {
    return lists->credits;
}

Json& PackagesManager::GetCreditsForGame() {
    if (!lists->transformed)
        TransformCreditPacks(CreditPacks(), GetCreditPackMultiplierForGame());
    return CreditPacks();
}

// Changes the records in place: 24 credits times 10 become 240, and a record without readable
// credits gets zero. It sets the flag itself, so after a direct call GetCreditsForGame does not
// multiply again.
void PackagesManager::TransformCreditPacks(Json& list, Decimal multiplier) {
    for (Json& record : list) {
        const Decimal credits = engine::asDecimal(engine::member(record, "credits")).value_or(Decimal());
        record["credits"] = credits * multiplier;
    }
    lists->transformed = true;
}

Json& PackagesManager::GetListToUseForGame(const std::string& packageType) {
    // Every type except "special" gets the credit packs, "sale" included.
    return packageType == "special" ? lists->specials : GetCreditsForGame();
}

std::string PackagesManager::InferPackageKind(const std::string& packageId) {
    if (contains(packageId, "credits"))
        return "credits";
    return contains(packageId, "sale") ? "sale" : "special";
}

// The pointers lead into the live list, so edits through them are seen by everyone. Adding special
// packages may move those records, so do not keep pointers to them across
// AddRangeToSpecialPackages.
std::vector<Json*> PackagesManager::GetPackages(const std::string& packageType) {
    std::vector<Json*> found;
    for (Json& record : GetListToUseForGame(packageType))
        found.push_back(&record);
    return found;
}

Json* PackagesManager::GetPackageByIndex(const std::string& packageType, int index) {
    Json& list = GetListToUseForGame(packageType);
    return index >= 0 && static_cast<std::size_t>(index) < list.size() ? &list[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

std::string PackagesManager::GetIdByIndex(const std::string& packageType, int index) {
    const Json* record = GetPackageByIndex(packageType, index);
    return record ? idOf(*record) : "";
}

float PackagesManager::GetPriceByIndex(const std::string& packageType, int index) {
    const Json* record = GetPackageByIndex(packageType, index);
    return record ? engine::asFloat(engine::member(*record, "sale_price")).value_or(1.0f) : 1.0f;
}

Decimal PackagesManager::GetCreditsAmountByIndex(const std::string& packageType, int index) {
    const Json* record = GetPackageByIndex(packageType, index);
    return record ? GetTotalAmountByPackage(*record, packageType) : Decimal();
}

// The type doubles as the name of the field to read: "credits" reads the coins. A record without
// that field gives zero.
Decimal PackagesManager::GetTotalAmountByPackage(const Json& package, const std::string& currencyType) {
    return engine::asDecimal(engine::member(package, currencyType)).value_or(Decimal());
}

Json* PackagesManager::GetPackageById(const std::string& packageId) {
    // The id's text picks the list: "id_credits4" is sought among the credit packs and found with
    // 2900 coins, "id_waterfall_0" among the specials.
    for (Json& record : GetListToUseForGame(InferPackageKind(packageId)))
        if (idOf(record) == packageId)
            return &record;
    return nullptr;
}

Json& PackagesManager::GetSpecialPackages() {
    return lists->specials;
}

std::optional<Json> PackagesManager::FindSpecialPurchase(const std::string& packId) {
    // Exact ids go first. If an id_waterfall_10 were added, the looser search below would find
    // id_waterfall_1 inside it and return the wrong record.
    for (const Json& record : lists->specials)
        if (idOf(record) == packId)
            return record;
    for (const Json& record : lists->specials)
        if (!idOf(record).empty() && contains(packId, idOf(record)))
            return record;
    // The vault, recoup and subscription products are not sold by the word games.
    return std::nullopt;
}

void PackagesManager::UpdateCreditsFromStore(const std::map<std::string, std::string>& prices) {
    // Uses the raw list, so that storing price texts does not set off the multiplication. A pack
    // the store gave no price for keeps its record unchanged, and sale_price is never touched.
    for (Json& pack : CreditPacks())
        if (const auto found = prices.find(idOf(pack)); found != prices.end())
            pack["regular_price"] = found->second;
    for (Json& special : lists->specials)
        if (contains(idOf(special), "waterfall"))
            if (const auto found = prices.find(idOf(special)); found != prices.end())
                special["regular_price"] = found->second;
}

namespace {

std::vector<Json*> specialsWhere(const std::function<bool(const std::string&)>& wanted) {
    std::vector<Json*> found;
    for (Json& record : PackagesManager::GetSpecialPackages())
        if (wanted(idOf(record)))
            found.push_back(&record);
    return found;
}

} // namespace

std::vector<Json*> PackagesManager::GetTheVaultPackages() {
    return specialsWhere([](const std::string& id) { return contains(id, "vault"); });
}

std::vector<Json*> PackagesManager::GetRecoupYourLossesPackages() {
    return specialsWhere([](const std::string& id) { return contains(id, "recoup"); });
}

std::vector<Json*> PackagesManager::GetTicketPackages(const std::string& eventID) {
    return specialsWhere([&](const std::string& id) {
        // Tickets numbered 01 and 02 are left out even when their id holds the event's.
        return contains(id, eventID) && !contains(id, "event_ticket_01") && !contains(id, "event_ticket_02");
    });
}

// Decided by the id's text alone: "removeAdsId" and "id_2nd_jackpot1" qualify. No purchase, or an
// empty id, counts as consumable.
bool PackagesManager::IsNonConsumable(const PurchaseModel* purchase) {
    if (!purchase || purchase->id.empty())
        return false;
    return contains(purchase->id, "remove") || contains(purchase->id, "2nd_jackpot");
}

// Coins per unit of price in the first pack, after multiplication: 240 / 0.99 is about 242.4. A
// price of zero gives 0 instead of a division by zero.
float PackagesManager::GetAmountPerUnitSpent() {
    const Json& first = engine::element(GetCreditsForGame(), 0);
    const float price = engine::asFloat(engine::member(first, "sale_price")).value_or(1.0f);
    const auto credits = engine::asDecimal(engine::member(first, "credits")).value_or(Decimal()).toInt();
    return price > 0 ? static_cast<float>(credits) / price : 0;
}

float PackagesManager::GetPriceForSpecialPurchase(const std::string& packageId) {
    // There is no exact pass here, so list order decides when several ids lie inside the given
    // one. "id_waterfall_3" gives 1.99.
    for (const Json& record : lists->specials)
        if (!idOf(record).empty() && contains(packageId, idOf(record)))
            return engine::asFloat(engine::member(record, "sale_price")).value_or(0.99f);
    return 0.99f;
}

// Appends copies without checking for duplicates; lookups by id return the earlier record.
// Anything but an array is ignored.
void PackagesManager::AddRangeToSpecialPackages(const Json& records) {
    if (records.is_array())
        for (const Json& record : records)
            lists->specials.push_back(record);
}

void PackagesManager::resetForTests() {
    // Also clears the transformed flag, so the fresh packs are multiplied on next use.
    lists = Lists();
}

PurchaseKind DeterminePackageType(const std::string& packageId) {
    const std::size_t credits = packageId.find("credits");
    // Only the first occurrence counts, and not at position 0: "id_credits4" has it at 3 and is
    // credits, while "credits_sale" falls through to sale. InferPackageKind would call both
    // credits.
    if (credits != std::string::npos && credits > 0)
        return PurchaseKind::credits;
    if (contains(packageId, "sale"))
        return PurchaseKind::sale;
    if (contains(packageId, "subscription"))
        return PurchaseKind::subscription;
    return PurchaseKind::special;
}
