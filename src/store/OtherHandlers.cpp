/*
 * Implements special purchase handlers and the scratch cards' weighted draw. A power spin purchase
 * is matched against a fixed record table, and its multiplier goes out as a notification; no coins
 * are credited here. Upsells and power spins are both bought through PurchaseProxy, by internal
 * id.
 */
#include "store/OtherHandlers.h"

#include "core/base/NotificationCenter.h"
#include "engine/base/Log.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

using engine::Json;

namespace {

// Compares every field as text, so "slots_powerspin6", "3.99" and "3" all match the first power
// spin record.
bool recordHolds(const Json& record, const std::string& value) {
    for (const auto& item : record.items())
        if (engine::toText(item.value()) == value)
            return true;
    return false;
}

} // namespace

const Json& PowerSpinPurchaseHandler::SpecialPurchases() {
    static const Json records = Json::array({{{"id", "slots_powerspin6"}, {"price", "3.99"}, {"multiplier", 3}},
                                             {{"id", "slots_powerspin7"}, {"price", "4.99"}, {"multiplier", 4}},
                                             {{"id", "slots_powerspin8"}, {"price", "5.99"}, {"multiplier", 5}}});
    return records;
}

bool PowerSpinPurchaseHandler::CanHandlePurchase(const std::string& id) const {
    for (const Json& record : SpecialPurchases())
        if (recordHolds(record, id))
            return true;
    return false;
}

void PowerSpinPurchaseHandler::HandlePurchase(PurchaseModel& purchased) {
    // Without an id nothing is posted, not even a multiplier of 0.
    if (purchased.InternalId().empty()) {
        engine::logError("WHOOPS. Purchase id is null!");
        return;
    }
    int multiplier = 0;
    // The loop runs on after a match, so the last matching record decides: "slots_powerspin7"
    // gives 4.
    for (const Json& record : SpecialPurchases())
        if (recordHolds(record, purchased.InternalId()) && record.contains("multiplier"))
            multiplier = engine::asInt(engine::member(record, "multiplier")).value_or(0);
    NotificationCenter::Post("OnPowerupPurchaseSucceeded", nullptr, Json{{"multiplier", multiplier}});
}

bool PowerSpinPurchaseHandler::SpecialPurchase(const std::string& id) {
    return PurchaseProxy::Purchase(id);
}

// Throws because there is no package to name; CanHandlePurchase refuses every id.
std::string GeneralPurchaseFailedHandler::PackageId() const {
    throw std::logic_error("GeneralPurchaseFailedHandler has no package");
}

void GeneralPurchaseFailedHandler::HandlePurchase(PurchaseModel& /*purchased*/) {
    throw std::logic_error("GeneralPurchaseFailedHandler handles no purchase");
}

std::string ScratchCardHandler::RandomCardType(engine::Random& random) const {
    int total = 0;
    for (const CardType& type : cardTypes)
        total += std::max(type.weight, 0);
    // With weights 5, 0 and 3 the total is 8. A draw of 6 is not below 5, becomes 1, passes over
    // the zero weight and picks the third type. Negative weights count as zero in both loops,
    // which keeps the total and the walk in step.
    int draw = random.below(total);
    for (const CardType& type : cardTypes) {
        if (type.weight <= 0)
            continue;
        if (draw < type.weight)
            return type.name;
        draw -= type.weight;
    }
    return {};
}

void ScratchCardHandler::SetUpsell(std::string id, engine::Decimal extra) {
    upsellId = std::move(id);
    extraAmount = extra;
}

// An empty id stops here, before any purchase is started.
bool ScratchCardHandler::PurchaseUpsell() const {
    return !upsellId.empty() && PurchaseProxy::Purchase(upsellId);
}
