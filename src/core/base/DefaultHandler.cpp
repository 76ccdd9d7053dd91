#include "core/base/DefaultHandler.h"

#include "core/app/App.h"
#include "core/player/Player.h"
#include "core/ports/StorePort.h"

#include <nlohmann/json.hpp>

Player* HandlerBase::Player() {
    return App::Player();
}

void HandlerBase::RewardPlayer(Consumable type, engine::Decimal amount, const std::string& sourceOfReward) {
    if (type != Consumable::Credits)
        return;
    if (::Player* player = Player())
        player->AddCredits(amount, sourceOfReward.empty() ? "PurchasesHandler" : sourceOfReward);
}

engine::Json HandlerBase::GetPackage(const std::string& id) {
    return Port<StorePort>::get().packageById(id);
}

engine::Decimal HandlerBase::GetTotalAmountByPackage(const engine::Json& package, const std::string& packageType) {
    return Port<StorePort>::get().totalAmount(package, packageType);
}
