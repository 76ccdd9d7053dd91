/*
 * Sells products through a dialog that takes no money and keeps the orders as JSON in a ledger
 * file. A purchase opens the dialog, and its buttons lead to the answers that record an order,
 * turn it down or end the process; consuming later marks the recorded order as used. Results reach
 * the game through delayed event calls, so none arrives while the asking call is still running.
 * The order list in memory follows the ledger: a change that cannot be saved is undone. The
 * initial call must come before receipts are signed, because it supplies the key to the store and
 * to the server route that checks them.
 */
#include "desktop/store/TestStore.h"

#include "core/economy/PurchaseModel.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/input/Escape.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Stage.h"
#include "engine/storage/Files.h"
#include "engine/values/Hash.h"
#include "store/Packages.h"
#include "ui/coins/Counters.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"

#include <chrono>
#include <fmt/format.h>
#include <mutex>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

/// What the server side shares with the game's side: the key and the accepted reports. The server runs on a worker.
struct Shared {
    // Held for every access to the key and the accepted list, because the game's thread and the
    // server's worker both reach them.
    std::mutex lock;
    std::string key;
    std::vector<AcceptedPurchase> accepted;
};
// The function-local static is built on first use, and the language makes that step thread-safe,
// so either thread may come first.
Shared& shared() {
    static Shared state;
    return state;
}

constexpr int kStoreDialogOrder = look::order::kToast - 10;
/// How long the store takes to answer a payment or a consumption.
constexpr float kStoreRoundTripSeconds = 0.6f;

/// The dialog's host, under the run's root.
engine::Static<engine::Ref<engine::Node>> dialogHost;

// Turns each pair of hex digits into one byte, so "4a6f" gives the two bytes 0x4a and 0x6f. It
// expects hex digits only: std::stoi throws when a pair does not start with one.
std::string fromHexBytes(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// HMAC as the standard defines it, built on a hash that returns hex. Each digest goes back to its
// 32 raw bytes before it is used again, since hashing the 64 hex digits instead would give a
// different code.
std::string hmacSha256(std::string key, const std::string& message) {
    constexpr std::size_t kBlock = 64;
    // A key longer than a block is replaced by its digest: 100 bytes become 32, which the next
    // step fills with zeros to 64. A key of exactly 64 bytes is used as it is.
    if (key.size() > kBlock)
        key = fromHexBytes(sha256Hex(key));
    key.resize(kBlock, '\0');
    std::string inner(kBlock, '\0'), outer(kBlock, '\0');
    for (std::size_t i = 0; i < kBlock; ++i) {
        inner[i] = static_cast<char>(key[i] ^ 0x36);
        outer[i] = static_cast<char>(key[i] ^ 0x5c);
    }
    return fromHexBytes(sha256Hex(outer + fromHexBytes(sha256Hex(inner + message))));
}

// Collects the differences of all bytes instead of stopping at the first, so the time taken does
// not tell how much of a signature was right. Only a different length ends it early.
bool sameText(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

// Builds the host once for a run and leaves it inactive; a purchase fills and shows it, and
// closing empties and hides it again. The shade blocks input, so the game beneath cannot be tapped
// while the dialog is up.
void buildDialogHost(Node& root) {
    Node& host = root.addChild("TestStoreDialog").stretch();
    host.add<Layer>(kStoreDialogOrder);
    host.add<Image>(look::theme().shade(0.6f)).blocksInput = true;
    host.setActive(false);
    dialogHost = &host;
}

} // namespace

// Encodes the 32 raw bytes of the code, not their hex form. The store and the server route both
// call this, so their signatures agree as long as the key and the JSON text are the same byte for
// byte.
std::string signReceipt(const std::string& key, const std::string& originalJson) {
    return toBase64(hmacSha256(key, originalJson));
}

TestStore::TestStore(std::filesystem::path dataFolder, bool testDevice)
    : ledgerFile(dataFolder / kLedgerFile), testDevice(testDevice) {
    // Reading may also repair the ledger on disk, so this comes first: later calls work on the
    // list in memory and do not read the file again.
    orders = readLedger(dataFolder);
    // The dialog host is made when the run's root is built, not here. Until then there is no host,
    // and a purchase is refused.
    contribute(mount::kRun, 100, [this](Node& root) {
        buildDialogHost(root);
        // Escape is the dialog's Cancel.
        (*dialogHost)->add<EscapeTarget>().close = [this] { cancel(); };
    });
}

namespace {

/// A ledger of ten thousand orders stays well within this.
constexpr std::uintmax_t kMostLedgerBytes = 4 << 20;

// Writes the fields that parseLedger asks for. The payload is left out when empty, and the parser
// reads a missing one as empty, so an order comes back unchanged.
Json ledgerJson(const std::vector<TestStore::Order>& orders) {
    Json json = Json::array();
    for (const TestStore::Order& order : orders) {
        Json entry = {{"orderId", order.orderId},
                      {"productId", order.productId},
                      {"token", order.token},
                      {"time", order.time},
                      {"consumed", order.consumed}};
        if (!order.payload.empty())
            entry["developerPayload"] = order.payload;
        json.push_back(std::move(entry));
    }
    return json;
}

} // namespace

std::filesystem::path TestStore::goodCopyOf(const std::filesystem::path& ledgerFile) {
    return std::filesystem::path(ledgerFile) += ".good";
}

std::vector<TestStore::Order> TestStore::readLedger(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kLedgerFile;
    const std::optional<std::string> text = readFile(file, kMostLedgerBytes);
    // No file means no orders yet, as on a first start. A file that exists but cannot be read, or
    // is over the size limit, goes on to the recovery below.
    if (!text && !fileExists(file))
        return {};
    if (std::optional<Ledger> read = text ? parseLedger(*text) : std::nullopt) {
        if (read->damagedEntries == 0)
            return std::move(read->orders);
        // Kept beside itself for a look; the good entries make the ledger again.
        logWarning(
            fmt::format("The test store's ledger has {} damaged entries, which are set aside; {} orders are kept",
                        read->damagedEntries, read->orders.size()));
        // The repaired ledger is written only once the damaged file has been moved away, so that
        // file is not overwritten while it is the sole record of the bad entries.
        if (setAside(file))
            writeFileAtomically(file, writeJson(ledgerJson(read->orders), 2));
        return std::move(read->orders);
    }
    // Reached when the text could not be read or is not a JSON array.
    setAside(file);
    const std::optional<std::string> copy = readFile(goodCopyOf(file), kMostLedgerBytes);
    std::optional<Ledger> good = copy ? parseLedger(*copy) : std::nullopt;
    if (!good)
        return {};
    logWarning(
        fmt::format("The test store goes on with the last good copy of its ledger: {} orders", good->orders.size()));
    // The copy becomes the ledger again with its text unchanged, so the next start finds a
    // readable file even if no order is saved before then.
    writeFileAtomically(file, *copy);
    return std::move(good->orders);
}

// Text that is not JSON becomes a null value, which is no array, so both cases give nothing. An
// empty array is a valid ledger without orders.
std::optional<TestStore::Ledger> TestStore::parseLedger(std::string_view text) {
    const Json json = parseJson(text).value_or(Json());
    if (!json.is_array())
        return std::nullopt;
    Ledger read;
    for (const Json& entry : json) {
        const std::optional<std::string> orderId = asString(member(entry, "orderId")),
                                         productId = asString(member(entry, "productId")),
                                         token = asString(member(entry, "token"));
        const std::optional<std::int64_t> time = asInt64(member(entry, "time"));
        const std::optional<bool> consumed = asBool(member(entry, "consumed"));
        // Optional: the ledgers of earlier versions have none.
        const std::optional<std::string> payload =
            hasMember(entry, "developerPayload") ? asString(member(entry, "developerPayload")) : std::string();
        // The token is what consume looks an order up by, so it must be unique. Of two entries
        // with the same token the first is kept and the second counts as damaged.
        const bool twice = token && std::ranges::count(read.orders, *token, &Order::token) > 0;
        // A missing payload has become an empty string by now, so an absent one here means the
        // field is there but holds something other than text.
        if (!orderId || !productId || !token || token->empty() || !time || !consumed || !payload || twice) {
            ++read.damagedEntries;
            continue;
        }
        read.orders.push_back({*orderId, *productId, *token, *time, *consumed, *payload});
    }
    return read;
}

// Writes the whole list each time. The good copy is renewed only after the ledger itself was
// written, so a failed write leaves the copy at the last saved state. Callers undo their change in
// memory when this returns false.
bool TestStore::save() const {
    const std::string text = writeJson(ledgerJson(orders), 2);
    if (!writeFileAtomically(ledgerFile, text)) {
        logError("The test store cannot write its ledger");
        return false;
    }
    // The copy that stands in for a ledger damaged as a whole; without it the ledger alone still holds.
    writeFileAtomically(goodCopyOf(ledgerFile), text);
    return true;
}

// The short delay lets the calling method return before the game hears the answer, so an event
// handler does not run inside the game's own call to the store.
void TestStore::later(std::function<void()> call) {
    callLater(this, 0.05f, std::move(call));
}

void TestStore::init(const std::string& storeKey, Events given) {
    key = storeKey;
    events = std::move(given);
    {
        // The server route checks signatures under this copy of the key. It must equal the member
        // that receipt signs with, or every report is refused.
        std::lock_guard hold(shared().lock);
        shared().key = key;
    }
    callLater(this, 0.5f, [this] {
        if (events.billingSupported)
            events.billingSupported();
    });
}

// Nothing means that the product is not sold here: queryInventory leaves it out and purchase
// refuses it. A price set in the product configuration wins over the package's sale price, and a
// package without a sale price is offered at zero.
std::optional<std::string> TestStore::priceOf(const std::string& productId) const {
    if (productId == kTestProduct)
        return testDevice ? std::optional<std::string>(dollarPrice(0)) : std::nullopt;
    const StoreProductConfig& products = StoreProductConfig::Instance();
    const std::optional<std::string> id = products.GetId(productId);
    if (!id)
        return std::nullopt;
    if (const std::optional<float> price = products.GetPrice(*id))
        return dollarPrice(*price);
    const Json* package = PackagesManager::GetPackageById(*id);
    if (!package)
        return std::nullopt;
    return dollarPrice(asFloat(member(*package, "sale_price")).value_or(0.0f));
}

// Fills the purchase's fields and a JSON text with the same facts, then signs that text. The
// signature covers the exact characters of the text, so it has to be made last and the text must
// not be written anew afterwards.
BillingPlugin::Purchase TestStore::receipt(const Order& order) const {
    Purchase purchase;
    purchase.packageName = kPackageName;
    purchase.orderId = order.orderId;
    purchase.productId = order.productId;
    purchase.developerPayload = order.payload;
    purchase.type = "inapp";
    purchase.purchaseTime = order.time;
    purchase.purchaseToken = order.token;
    Json original = Json::object();
    original["orderId"] = order.orderId;
    original["packageName"] = kPackageName;
    original["productId"] = order.productId;
    if (!order.payload.empty())
        original["developerPayload"] = order.payload;
    original["purchaseTime"] = order.time;
    original["purchaseState"] = 0;
    original["purchaseToken"] = order.token;
    purchase.originalJson = writeJson(original);
    purchase.signature = signReceipt(key, purchase.originalJson);
    return purchase;
}

void TestStore::queryInventory(const std::vector<std::string>& productIds) {
    later([this, productIds] {
        std::vector<ProductDetails> products;
        for (const std::string& productId : productIds)
            if (const auto price = priceOf(productId))
                products.push_back({productId, *price, "inapp", "Test store product", productId});
        // Every unconsumed order is reported, whichever products were asked about. This is how an
        // order paid just before the process ended reaches the game after the next start.
        std::vector<Purchase> owned;
        for (const Order& order : orders)
            if (!order.consumed)
                owned.push_back(receipt(order));
        if (events.inventorySucceeded)
            events.inventorySucceeded(owned, products);
    });
}

look::Text TestStore::whatIsSold(const std::string& productId) const {
    // A pack of coins says how many, in the player's language; anything else by its code.
    const std::optional<std::string> id = StoreProductConfig::Instance().GetId(productId);
    if (const Json* package = id ? PackagesManager::GetPackageById(*id) : nullptr)
        if (const std::optional<engine::Decimal> credits = engine::asDecimal(member(*package, "credits")))
            return look::Text("test_store_coins", {formatCoins(*credits)});
    return look::literal(productId);
}

void TestStore::purchase(const std::string& productId, const std::string& developerPayload) {
    const std::optional<std::string> price = priceOf(productId);
    // One dialog at a time: a second request while a product is being asked about fails at once
    // and leaves the open dialog alone.
    if (!price || asking || !*dialogHost) {
        later([this] {
            if (events.purchaseFailed)
                events.purchaseFailed("-1006: the test store cannot sell this now");
        });
        return;
    }
    // While this is set the dialog is waiting for an answer. Each answer checks it first, and
    // closeDialog clears it.
    asking = productId;
    askingPayload = developerPayload;
    Node& host = **dialogHost;
    host.destroyChildren();
    host.setActive(true);
    // On a test device the panel is 340 units taller, 1160 against 820, to hold the two extra
    // buttons of 120 units each.
    look::Slab& panel = look::panel(host, look::at(0, 0, {900, testDevice ? 1160.0f : 820.0f}));
    Node& column = look::column(*panel.face, "Column", look::at(0, 0, {820, testDevice ? 1100.0f : 760.0f}), 22);
    look::heading(column, look::sized(820, 90), look::literal(Localization::Localize("desktop_store_title", kTitle)),
                  50);
    look::body(column, look::sized(800, 70), whatIsSold(productId), 38);
    look::heading(column, look::sized(400, 90), look::literal(*price), 72);
    look::mainButton(column, look::sized(560, 130), "desktop_store_buy", [this] { buy(); });
    look::secondaryButton(column, look::sized(560, 110), "desktop_store_decline", [this] { decline(); });
    look::secondaryButton(column, look::sized(560, 110), "desktop_cancel", [this] { cancel(); });
    if (testDevice) {
        look::accentButton(column, look::sized(700, 120), "desktop_store_pay_then_close", [this] { payThenClose(); });
        look::accentButton(column, look::sized(700, 120), "desktop_store_consume_then_close",
                           [this] { consumeThenClose(); });
    }
    // The store's own screen takes the player away from the game, as a phone's would.
    Stage::current().deliverPause(true);
}

// Ends the question and resumes the game, the counterpart of the pause that purchase delivers. It
// clears the product, so pay, which reads it, has to run before.
void TestStore::closeDialog() {
    asking.reset();
    if (*dialogHost) {
        (*dialogHost)->destroyChildren();
        (*dialogHost)->setActive(false);
    }
    Stage::current().deliverPause(false);
}

// Needs a product being asked about. On failure it closes the dialog and reports to the game
// itself, so its callers just return.
std::optional<TestStore::Order> TestStore::pay() {
    Order order;
    // With three orders in the ledger the id is "TEST.4-" and eight random hex digits. The random
    // part keeps ids apart if the count repeats, as it can after damaged entries were dropped.
    order.orderId = fmt::format("TEST.{}-{}", orders.size() + 1, toHex(secureRandomBytes(4)));
    order.productId = *asking;
    order.payload = askingPayload;
    order.token = toHex(secureRandomBytes(24));
    order.time =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Added before saving because save writes the whole list; taken off again below if the write
    // fails.
    orders.push_back(order);
    // An order that the store cannot keep a record of is not taken: it could never be delivered again.
    if (save())
        return order;
    orders.pop_back();
    closeDialog();
    later([this] {
        if (events.purchaseFailed)
            events.purchaseFailed("-1006: the test store cannot record the order on its disk");
    });
    return std::nullopt;
}

void TestStore::buy() {
    if (!asking)
        return;
    const std::optional<Order> order = pay();
    if (!order)
        return;
    closeDialog();
    // The order is on disk before the game hears of it, so a process that ends during this wait
    // does not lose it. The call carries its own copy, since the list may have changed by then.
    callLater(this, kStoreRoundTripSeconds, [this, order = *order] {
        if (events.purchaseSucceeded)
            events.purchaseSucceeded(receipt(order));
    });
}

void TestStore::payThenClose() {
    if (!asking)
        return;
    // The event is left out on purpose: the order stays unconsumed in the ledger, and the next
    // start's inventory query hands it to the game.
    if (!pay())
        return;
    logInfo("The test store took the order and closes the game, as a tester asked");
    closeTheGame();
}

void TestStore::consumeThenClose() {
    if (!asking)
        return;
    const std::optional<Order> order = pay();
    if (!order)
        return;
    // Set before the game is told of the purchase, so that consume recognises this token when the
    // game asks for it.
    closeAfterConsuming = order->token;
    closeDialog();
    later([this, order = *order] {
        if (events.purchaseSucceeded)
            events.purchaseSucceeded(receipt(order));
    });
}

// Nothing is recorded; the game gets only the failure, whose code differs from that of a cancelled
// purchase.
void TestStore::decline() {
    if (!asking)
        return;
    closeDialog();
    later([this] {
        if (events.purchaseFailed)
            events.purchaseFailed("-1002: the test store declined the payment");
    });
}

// Also runs on Escape, so the check keeps a press without an open question from reporting a
// failure.
void TestStore::cancel() {
    if (!asking)
        return;
    closeDialog();
    later([this] {
        if (events.purchaseFailed)
            events.purchaseFailed("-1005: the player cancelled");
    });
}

void TestStore::consume(const Purchase& purchase) {
    // As a real store's, the answer takes a while: the order is consumed on the store's side first.
    callLater(this, kStoreRoundTripSeconds, [this, token = purchase.purchaseToken] {
        const auto found = std::ranges::find(orders, token, &Order::token);
        // An order can be consumed once; a second request for the same token fails like an unknown
        // one.
        if (found == orders.end() || found->consumed) {
            if (events.consumeFailed)
                events.consumeFailed("-1008: no such order to consume");
            return;
        }
        // The mark is set first because save writes the list from memory. If the write fails it is
        // taken back, and the order is still owned and can be consumed again.
        found->consumed = true;
        if (!save()) {
            found->consumed = false;
            if (events.consumeFailed)
                events.consumeFailed("-1008: the test store cannot record the consumption on its disk");
            return;
        }
        // Only the order paid with the button that asks for this ends the game; consuming an older
        // order goes on as usual. The consumption is already saved, but the game is not told of
        // it.
        if (!closeAfterConsuming.empty() && closeAfterConsuming == token) {
            logInfo("The test store consumed the order and closes the game, as a tester asked");
            closeTheGame();
            return;
        }
        // A copy, because an order added before the delayed call runs may move the list's
        // elements.
        const Order order = *found;
        later([this, order] {
            if (events.consumeSucceeded)
                events.consumeSucceeded(receipt(order));
        });
    });
}

// Gives no answer for other paths or methods. The signature is checked over the receipt's text as
// it arrived, since writing the parsed JSON again could change its characters.
LocalRoute purchaseReportRoute() {
    return [](const HttpRequest& request, const std::string& path, const Json& body) -> std::optional<HttpResponse> {
        if (path != "/api/purchases" || request.method != "POST")
            return std::nullopt;
        const std::string original = asString(member(body, "originalJson")).value_or("");
        const std::string signature = asString(member(body, "signature")).value_or("");
        const Json receipt = parseJson(original).value_or(Json());
        // Held to the end, so the key is read and the report is added under the same lock.
        std::lock_guard hold(shared().lock);
        const bool signedWell = !signature.empty() && sameText(signReceipt(shared().key, original), signature);
        // The signature covers only the receipt's text, so the product and token sent beside it
        // must agree with the ones inside. Otherwise a valid receipt for one product could be
        // reported as another.
        const bool matches = asString(member(receipt, "productId")) == asString(member(body, "product_id")) &&
                             asString(member(receipt, "purchaseToken")) == asString(member(body, "token"));
        if (!signedWell || !matches)
            return HttpResponse{403, R"({"error":"the receipt's signature does not hold"})", {}};
        shared().accepted.push_back({asString(member(body, "product_id")).value_or(""),
                                     asString(member(receipt, "orderId")).value_or(""),
                                     asInt(member(body, "price")).value_or(0)});
        return HttpResponse{200, R"({"status":"ok"})", {}};
    };
}

// Returns a copy made under the lock, so the caller can go through it while the worker adds more.
std::vector<AcceptedPurchase> acceptedPurchases() {
    std::lock_guard hold(shared().lock);
    return shared().accepted;
}
