#pragma once

#include "core/config/GameNames.h"
#include "core/economy/PurchaseModel.h"
#include "engine/values/Json.h"

#include <map>
#include <string>
#include <vector>

/// The two names of every product: the internal id that the code and the package lists use, and the store's product id,
/// which differs per game. The table keeps the products' order; a value that is empty, "?????" or "not currently used"
/// is a product the game does not sell.
class StoreProductConfig {
public:
    static constexpr const char* kUnused = "not currently used";

    /// The current game's table.
    static StoreProductConfig& Instance();
    /// The products of one game's build, whose store ids begin with the game's own package name: what a game sells
    /// when its product file is missing or damaged.
    static std::vector<std::pair<std::string, std::string>> tableFor(const std::string& gameName);
    /// The game's products as its product file gives them: each product's store id, and its price in the store. A
    /// missing or damaged file is logged once and gives the built-in table, priced by the credit packs.
    static StoreProductConfig load(WordGames::GameNames game);

    explicit StoreProductConfig(std::vector<std::pair<std::string, std::string>> table) : fields(std::move(table)) {}

    /// Empty when the id names no product.
    std::optional<std::string> GetSku(const std::string& internalId) const;
    std::optional<std::string> GetId(const std::string& sku) const;
    /// The store's price of a product, when the product file gives one.
    std::optional<float> GetPrice(const std::string& internalId) const;
    /// Kept once not empty.
    const std::vector<std::string>& GetSkus();
    const std::vector<std::string>& GetIds();
    /// For tests: changes a product's store id.
    void set(const std::string& internalId, const std::string& sku);

private:
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> skus, ids;
    std::map<std::string, float> prices;
};

/// The built-in credit packs, in order of price.
struct PackageDefinitions {
    static engine::Json& StandardCreditsScheme();
};

/// Every package list of the game: the credit packs and the special offer's packages, with their lookups. The coins of
/// the credit packs are multiplied once a process, by the first caller of GetCreditsForGame.
class PackagesManager {
public:
    static engine::Json& CreditPacks() { return PackageDefinitions::StandardCreditsScheme(); }
    static engine::Json& GetCreditsForGame();
    static engine::Decimal GetCreditPackMultiplierForGame() { return 10; }
    static void TransformCreditPacks(engine::Json& list, engine::Decimal multiplier);
    static engine::Json& GetListToUseForGame(const std::string& packageType);
    /// "credits" when the id holds it anywhere, else "sale" when it holds that, else "special".
    static std::string InferPackageKind(const std::string& packageId);
    static std::vector<engine::Json*> GetPackages(const std::string& packageType);
    static engine::Json* GetPackageByIndex(const std::string& packageType, int index);
    static std::string GetIdByIndex(const std::string& packageType, int index);
    static float GetPriceByIndex(const std::string& packageType, int index);
    static engine::Decimal GetCreditsAmountByIndex(const std::string& packageType, int index);
    static engine::Decimal GetTotalAmountByPackage(const engine::Json& package, const std::string& currencyType);
    static engine::Json* GetPackageById(const std::string& packageId);
    static engine::Json& GetSpecialPackages();
    static std::optional<engine::Json> FindSpecialPurchase(const std::string& packId);
    /// The store's price texts by internal id.
    static void UpdateCreditsFromStore(const std::map<std::string, std::string>& prices);

    // Lookups of kinds of package that the word games do not sell; kept for the package lists that might.
    static std::vector<engine::Json*> GetTheVaultPackages();
    static std::vector<engine::Json*> GetRecoupYourLossesPackages();
    static std::vector<engine::Json*> GetTicketPackages(const std::string& eventID);
    static bool IsNonConsumable(const PurchaseModel* purchase);
    static float GetAmountPerUnitSpent();
    /// The price of the first special package whose id lies inside the given one; 0.99 when none does.
    static float GetPriceForSpecialPurchase(const std::string& packageId);
    static void AddRangeToSpecialPackages(const engine::Json& records);

    /// For tests: the built-in lists as they are before the first use.
    static void resetForTests();
};

/// The kind of a delivered purchase, read from its id: "credits" after the id's first character, else "sale", else
/// "subscription", else special.
PurchaseKind DeterminePackageType(const std::string& packageId);
