#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

class Player;

/// What a purchase or a reward can hold. Only coins are paid out in these games.
enum class Consumable { Credits, Powerups, Keys, Eggs, PowerSpins };

/// What every handler offers, whatever its class: the player, rewards and the store's packages.
class HandlerBase : public engine::Component {
public:
    static constexpr std::string_view CREDITS = "credits", POWERUPS = "powerups", KEYS = "keys", EGGS = "eggs",
                                      POWERSPINS = "powerspin", COUPONS = "coupon", BUNDLES = "bundle",
                                      SPECIAL = "special", SUBSCRIPTION = "subscription", SALE = "sale";
    static constexpr std::string_view COUPON_FIRST_TIME = "first_time", COUPON_BOGO = "bogo",
                                      COUPON_DISCOUNT = "discount", COUPON_BONUS = "bonus", COUPON_SPECIAL = "special";

    static ::Player* Player();
    /// Without a source the coins count as bought.
    static void RewardPlayer(Consumable type, engine::Decimal amount, const std::string& sourceOfReward = {});
    /// Null when the store has no such package.
    static engine::Json GetPackage(const std::string& id);
    static engine::Decimal GetTotalAmountByPackage(const engine::Json& package, const std::string& packageType);

    /// Runs only on a handler that Instance made; one placed in a scene starts itself.
    virtual void AwakeLogic() {}
};

/// The base of the framework's handlers, which are made on first use, but no longer once the application quits.
template <class T>
class DefaultHandler : public HandlerBase {
public:
    static T* Instance() {
        if (*registered || engine::quitting())
            return *registered;
        registered = singleton::findLast<T>();
        if (!*registered) {
            singleton::generate(*registered, "[HANDLER] " + engine::typeName<T>() + " (self-generated)");
            static_cast<HandlerBase&>(**registered).AwakeLogic();
        }
        return *registered;
    }

private:
    static inline engine::Static<engine::Ref<T>> registered;
};
