#pragma once

#include "desktop/LocalServer.h"
#include "engine/base/Object.h"
#include "store/Billing.h"
#include "ui/look/Basics.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

/// The store of this machine: a dialog that sells the game's products for no money, and a ledger of its orders in
/// the data folder. On a test device it also sells the store's always-successful test product, and has two buttons
/// that end the process in the middle of a purchase.
class TestStore : public BillingPlugin, public engine::Object {
public:
    static constexpr const char* kLedgerFile = "test-store-orders.json";
    static constexpr const char* kTitle = "Test store: no money is charged";
    static constexpr const char* kTestProduct = "android.test.purchased";
    static constexpr const char* kPackageName = "com.quorvane.wordgames";

    struct Order {
        std::string orderId, productId, token;
        std::int64_t time = 0;
        bool consumed = false;
        /// What the game asked the order with; ledgers written before it was kept have none.
        std::string payload;
    };

    TestStore(std::filesystem::path dataFolder, bool testDevice);

    void init(const std::string& key, Events events) override;
    void queryInventory(const std::vector<std::string>& productIds) override;
    void purchase(const std::string& productId, const std::string& developerPayload) override;
    void consume(const Purchase& purchase) override;

    /// The answers of the dialog.
    void buy();
    void decline();
    void cancel();
    /// Records the order as paid, then ends the process before the game hears of it.
    void payThenClose();
    /// Pays as Buy does, and ends the process as soon as the order has been consumed.
    void consumeThenClose();

    /// How those two buttons end the game: at once, as a kill does, with status 0 and nothing more written. A round
    /// that plays the game in its own process and must go on after them puts in an end it notices; the call is the
    /// last thing the store does with the order.
    static inline std::function<void()> closeTheGame = [] { std::_Exit(0); };

    /// A ledger is read entry by entry: a damaged entry costs only itself.
    struct Ledger {
        std::vector<Order> orders;
        int damagedEntries = 0;
    };
    /// What the ledger holds. One with a damaged entry is set aside and written again with the good ones; one that
    /// is damaged as a whole is set aside, and the last good copy, renewed with every write, stands in for it.
    static std::vector<Order> readLedger(const std::filesystem::path& dataFolder);
    /// A ledger's text read back; nothing when it is no list of entries.
    static std::optional<Ledger> parseLedger(std::string_view text);
    static std::filesystem::path goodCopyOf(const std::filesystem::path& ledgerFile);

private:
    Purchase receipt(const Order& order) const;
    std::optional<std::string> priceOf(const std::string& productId) const;
    /// What the dialog says is sold: "240 coins" for a pack of coins.
    look::Text whatIsSold(const std::string& productId) const;
    /// Nothing when the ledger cannot be written; the purchase has then failed.
    std::optional<Order> pay();
    bool save() const;
    void closeDialog();
    void later(std::function<void()> call);

    std::filesystem::path ledgerFile;
    bool testDevice;
    std::string key;
    Events events;
    std::vector<Order> orders;
    /// The product in the dialog, and the payload it was asked with.
    std::optional<std::string> asking;
    std::string askingPayload;
    std::string closeAfterConsuming;
};

/// Signs a receipt as the store does: HMAC-SHA256 of the receipt's JSON under the key, in base64.
std::string signReceipt(const std::string& key, const std::string& originalJson);

/// The part of the in-process server that takes purchase reports: it checks each receipt's signature under the store
/// key, and keeps what it accepted.
LocalRoute purchaseReportRoute();

/// One report that the server accepted.
struct AcceptedPurchase {
    std::string product, orderId;
    int priceInCents = 0;
};
std::vector<AcceptedPurchase> acceptedPurchases();
