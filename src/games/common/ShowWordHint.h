#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace WordSearch {

/// A hint button that charges the hint's price, or opens the coin store when the player is short. Each game
/// overrides the click; the base's click asks the word search for a hint.
class ShowWordHint : public engine::Component {
public:
    engine::Ref<engine::Button> hintButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Label> hintPriceText;
    /// Space buys a hint too, in the word search, while nothing covers the screen.
    bool spaceGivesHint = false;

    virtual engine::Decimal cost() const;
    virtual void OnHintClick();
    bool CanPurchase() const;
    /// Takes the price when the player has it.
    bool DeductCoins();

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    /// Opens the store for a player who is short.
    void openStore();
};

} // namespace WordSearch
