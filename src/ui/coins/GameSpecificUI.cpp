/*
 * Builds the default templates for the coin animations: a counter, an empty coin grid, a single
 * coin and the view of coins gained. The builders only put nodes and components together;
 * GridCoinCollectAnimation fills the grid from the coin template and drives it. currentGame hands
 * out one shared set, so a template replaced there is used by whatever is built afterwards.
 */
#include "ui/coins/GameSpecificUI.h"

#include "engine/scene/Camera.h"
#include "ui/coins/Counters.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/ports/Popups.h"

using namespace engine;

namespace {

Static<std::optional<GameSpecificUI>> loaded;

void buildCounter(Node& node) {
    const Vec2 size = look::kCoinCounterPlace.size;
    node.place({}, size);
    look::plate(node, look::at(0, 0, size), look::theme().shade(0.85f), size.y).node().stretch({20, 0, 0, 0});
    // The collect animation looks this child up by name as the place its coins fly to; renamed, it
    // would no longer be found and the coins would head elsewhere.
    look::coin(node, look::left(40, 0, {92, 92})).node().name = "coinFlyToPoint";
    auto& counter = node.add<TweenCoinsText>();
    // This counter is a lasting display, so it must not hide itself after a count.
    counter.disableAfterTween = false;
    counter.coinText = look::label(node, {}, {}, 46, kWhite);
    counter.coinText->minFontSize = 24;
    // The store's plus takes the right end.
    counter.coinText->node().stretch({90, 0, hasPopup("WGStore") ? 70.0f : 24.0f, 0});
    node.add<CurrencyBalance>().text = counter;
}

void buildGrid(Node& node) {
    auto& grid = node.add<GridCoinCollectAnimation>();
    grid.canvasGroup = node.add<Group>();
    grid.canvasGroup->alpha = 0;
    grid.playOnEnable = false;
}

void buildCoin(Node& node) {
    node.place({}, {120, 120});
    auto& coin = node.add<AnimatedCoin>();
    coin.image = node.add<Image>(look::coinSprite());
    coin.particleSystem = look::sparkles(node);
    coin.particleSystem->burst = 4;
}

void buildCoinsGained(Node& node) {
    // Without its CurrencyBalance the counter shows what its user sets, and the wallet does not
    // overwrite it.
    node.addChild("Counter", buildCounter).get<CurrencyBalance>()->destroy();
    Particles& coins = node.addChild("Coins").add<Particles>();
    coins.sprite = look::coinSprite();
    coins.rate = 8;
    coins.size = {64, 84};
    coins.lifetime = {2, 2};
}

} // namespace

GameSpecificUI* GameSpecificUI::currentGame() {
    // The outer star opens the Static and the inner value is the optional, which is empty until
    // the first call.
    if (!*loaded)
        loaded = GameSpecificUI{{"StatView", buildCounter},
                                {"CoinGrid", buildGrid},
                                {"Coin", buildCoin},
                                {"CoinsGained", buildCoinsGained}};
    return &**loaded;
}
