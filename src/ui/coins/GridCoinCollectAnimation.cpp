/*
 * Plays coins that appear in a grid, hop, and fly to a counter that then counts up.
 * GridCoinCollectAnimationInstantiator builds the counter and the grid on first need, and its Play
 * sets the old amount and starts the grid. The grid goes through Play, hop and fly, each started
 * by the end of the one before, and a landing coin reports through HideCoin to OnCoinDeposited.
 * The first landing starts the count in the counter, and ConcludeAnimation follows after a delay.
 * Reset stops a run at any stage and puts the coins back for the next.
 */
#include "ui/coins/GridCoinCollectAnimation.h"

#include "core/economy/CurrencyController.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/draw/Particles.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Camera.h"
#include "ui/audio/WGAudioController.h"
#include "ui/coins/Counters.h"
#include "ui/coins/GameSpecificUI.h"

using namespace engine;

namespace {

constexpr float kAppearSeconds = 0.2f, kSpreadRowsSeconds = 0.33f, kSpreadCoinsSeconds = 0.28f;
constexpr float kHopHeight = 0.2f;
/// The part of a hop after which the coin sparkles.
constexpr float kSparkleAt = 0.36f;
constexpr float kColumnDelay = 0.06f;

} // namespace

void GridCoinCollectAnimation::onEnable() {
    if (playOnEnable)
        Play(-1);
}

void GridCoinCollectAnimation::initialize() {
    if (std::exchange(initialized, true))
        return;
    _rowsGrid = node().getOrAdd<GridLayout>();
    // The rows must exist before the coins, which are created straight into them.
    for (int row = 0; row < GetNumberOfRowsForCoinCount(maxCoins); ++row)
        childGrids.emplace_back(node().addChild("Coin Row " + std::to_string(row)).add<GridLayout>());
    for (int i = 0; i < maxCoins; ++i) {
        // The pool is built once for maxCoins; a run with fewer coins hides the rest.
        Node& coin = instantiate(GameSpecificUI::currentGame()->animatedCoin, &childGrids[GetRowForCoin(i)]->node());
        coinSize = coin.size();
        coins.emplace_back(coin.get<AnimatedCoin>());
    }
    _rowsGrid->cellSize = coinSize;
    _rowsGrid->fixedColumns = 1;
    _rowsGrid->alignment = verticalAlignment;
    for (GridLayout* grid : childGrids) {
        grid->cellSize = coinSize;
        grid->fixedRows = 1;
    }
    // With a count of zero, Reset leaves the coins and rows hidden until Play chooses how many to
    // show.
    numberOfCoinsToShow = 0;
    Reset();
}

void GridCoinCollectAnimation::SetMaxCoins(int count) {
    // The pool already has its size by then, so a later change is turned down with a warning.
    if (initialized)
        logWarning("Cannot modify number of max coins after initalization...yet");
    else
        maxCoins = count;
}

void GridCoinCollectAnimation::Reset() {
    killTweens(this);
    animating = false;
    canvasGroup->alpha = 0;
    // Before initialize there are no grids or coins to put back.
    if (!initialized)
        return;
    // A gap of minus the coin's size stacks the coins on one spot: cells of 120 with a gap of -120
    // are 0 apart. Play opens the stack from there.
    setCoinsHorizontalSpacing(-coinSize.x);
    setCoinsVerticalSpacing(-coinSize.y);
    for (int i = 0; i < std::ssize(coins); ++i) {
        coins[i]->Reset(*this);
        coins[i]->node().setActive(i < numberOfCoinsToShow);
    }
    for (int row = 0; row < std::ssize(childGrids); ++row)
        childGrids[row]->node().setActive(row < GetNumberOfRowsForCoinCount(numberOfCoinsToShow));
    // hop switched the grids off; switched on again, they bring back the coins that flew away.
    SetGridsEnabled(true);
}

void GridCoinCollectAnimation::Play(int coinsCount) {
    initialize();
    // A negative count means the full pool, and a larger one is cut to it. It is set before Reset,
    // which shows that many coins and rows.
    numberOfCoinsToShow = coinsCount < 0 ? maxCoins : std::min(coinsCount, maxCoins);
    Reset();
    // Reset clears this flag, so it is set after it.
    animating = true;
    // The spacing fields are overlaps, hence the minus: a horizontalSpacing of 30 with coins of
    // 120 puts neighbours 90 apart.
    const Tween spreadRows = tweenValue(this, -coinSize.y, -verticalSpacing, kSpreadRowsSeconds,
                                        [this](float gap) { setCoinsVerticalSpacing(gap); });
    const Tween spreadCoins = tweenValue(this, -coinSize.x, -horizontalSpacing, kSpreadCoinsSeconds,
                                         [this](float gap) { setCoinsHorizontalSpacing(gap); });
    // The fade comes first, then both spreads start together.
    sequence(this)
        .append(tween(canvasGroup).alpha(1, kAppearSeconds))
        .append(spreadRows)
        .join(spreadCoins.onComplete([this] { hop(); }));
}

void GridCoinCollectAnimation::hop() {
    // The last spacing is applied while the grids still work. After that they must be off, or they
    // would pull the coins back into their cells during the hops and the flight.
    layoutNow(node());
    SetGridsEnabled(false);
    // Without hops to wait for, the flight starts directly.
    if (jumpDuration == 0 || jumpInterval == 0 || numberOfCoinsToShow == 0)
        return fly();
    const Tween hops = sequence(this).onComplete([this] { fly(); });
    for (int i = 0; i < numberOfCoinsToShow; ++i) {
        Node& coin = coins[i]->node();
        // With an interval of 0.1 and a duration of 0.5, the third coin starts at 0.2 and sparkles
        // at 0.2 + 0.5 * 0.36 = 0.38.
        const float delay = static_cast<float>(i) * jumpInterval;
        hops.insert(delay, tween(coin).jump(coin.worldPosition(), kHopHeight, 1, jumpDuration).ease(Ease::InQuad));
        coins[i]->PlaySparkle(delay + jumpDuration * kSparkleAt);
        // A coin adds to the badge either here, along with its sparkle, or in OnCoinDeposited, as
        // whenToCount says, so it is not counted twice.
        if (playerCoinAddedBalance && whenToCount == BalanceCountOptions::OnJump)
            playerCoinAddedBalance->Add(1, delay + jumpDuration * kSparkleAt);
    }
}

void GridCoinCollectAnimation::fly() {
    // Read once for the whole flight, so a target that moves meanwhile is not followed.
    const Vec2 target = (collectTarget ? *collectTarget : node()).worldPosition();
    const Tween flights = sequence(this).onComplete([this] { animating = false; });
    for (int i = 0; i < numberOfCoinsToShow; ++i) {
        AnimatedCoin& coin = *coins[i];
        const Tween flight = tween(coin.node()).worldPosition(target, flyToBalanceDuration).ease(Ease::InQuad);
        // The delay goes by column, so the rows leave side by side. With 5 coins in a row, coins 2
        // and 7 both start after 2 * 0.06 = 0.12 seconds.
        flights.insert(static_cast<float>(i % coinsPerRow) * kColumnDelay,
                       flight.onComplete([&coin] { coin.HideCoin(); }));
    }
}

void GridCoinCollectAnimation::OnCoinDeposited() {
    if (playerCoinAddedBalance && whenToCount == BalanceCountOptions::OnDeposit)
        playerCoinAddedBalance->Add(1);
    OnCoinDepositSpecialAction.emit();
    if (soundAllowed())
        playSound(WGAudioDefinition::GeneralClip::CoinDeposit);
    CurrencyController::HandleBalanceChanged();
}

void GridCoinCollectAnimation::OnSparkle() {
    if (soundAllowed())
        playSound(WGAudioDefinition::GeneralClip::CoinCollect);
}

bool GridCoinCollectAnimation::soundAllowed() {
    // Sparkles and deposits share this timer, so many coins at once do not pile up sounds, and a
    // deposit right after a sparkle stays silent.
    if (clock::realSeconds() <= soundTimer)
        return false;
    soundTimer = clock::realSeconds() + soundIntervalLimit;
    return true;
}

void GridCoinCollectAnimation::SetGridsEnabled(bool enabled) {
    _rowsGrid->setEnabled(enabled);
    for (GridLayout* grid : childGrids)
        grid->setEnabled(enabled);
}

float GridCoinCollectAnimation::coinsVerticalSpacing() const {
    return _rowsGrid->spacing.y;
}

void GridCoinCollectAnimation::setCoinsVerticalSpacing(float spacing) {
    _rowsGrid->spacing.y = spacing;
}

float GridCoinCollectAnimation::coinsHorizontalSpacing() const {
    return childGrids.empty() ? 0 : childGrids.front()->spacing.x;
}

void GridCoinCollectAnimation::setCoinsHorizontalSpacing(float spacing) {
    for (GridLayout* grid : childGrids)
        grid->spacing.x = spacing;
}

void AnimatedCoin::onCreate() {
    // sparkle scales from these remembered values; scaling the current ones would make the
    // particles weaker with every landing.
    originalLifetime = {particleSystem->lifetime.low, particleSystem->lifetime.high};
    originalParticleColor = particleSystem->color;
}

void AnimatedCoin::Reset(GridCoinCollectAnimation& grid) {
    gridCoinCollectAnimation = grid;
    // Drops a sparkle still waiting from a run that was cut short.
    cancelCalls();
    image->setEnabled(true);
}

void AnimatedCoin::sparkle(float strength) {
    // A strength of 0.5 halves both the lifetime and the opacity, so particles that lived 2
    // seconds live 1.
    particleSystem->lifetime = {originalLifetime.x * strength, originalLifetime.y * strength};
    particleSystem->color = originalParticleColor.withAlpha(originalParticleColor.a * strength);
    particleSystem->play();
}

void AnimatedCoin::PlaySparkle(float delay) {
    callLater(delay, [this] {
        sparkle(1);
        gridCoinCollectAnimation->OnSparkle();
    });
}

void AnimatedCoin::HideCoin() {
    // The image alone is switched off; the node stays active so that the particles can still play
    // where the coin landed.
    image->setEnabled(false);
    sparkle(0.5f);
    gridCoinCollectAnimation->OnCoinDeposited();
}

void GridCoinCollectAnimationInstantiator::Create() {
    // Several methods call Create first, so they work even before this component was enabled; the
    // views are made once.
    if (std::exchange(hasCreated, true))
        return;
    const GameSpecificUI& templates = *GameSpecificUI::currentGame();
    statViewObject = instantiate(templates.statViewTemplate, statViewParentXfm ? statViewParentXfm.get() : &node());
    if (auto* balance = statViewObject->getInChildren<CurrencyBalance>(Search::All)) {
        // The wallet may already hold the new amount. Left in place, this component would show it
        // before the coins arrive.
        balance->setEnabled(false);
        balance->destroy();
    }
    textTween = statViewObject->getInChildren<TweenCoinsText>(Search::All);
    statViewObject->setActive(statViewEnabledByDefault);

    Node& grid = instantiate(templates.gridCoinCollectAnimation, animParentXfm ? animParentXfm.get() : &node());
    anim = grid.get<GridCoinCollectAnimation>();
    // Must come before the grid's first Play, which fixes the size of the pool.
    anim->SetMaxCoins(maxCoins);
    anim->OnCoinDepositSpecialAction.connect(this, [this] { OnCoinReachedBank(); });
    anim->collectTarget = statViewObject->find("coinFlyToPoint");
    if (!anim->collectTarget)
        anim->collectTarget = collectTarget ? collectTarget.get() : &node();
    anim->playerCoinAddedBalance = playerCoinAddedBalance;
    anim->whenToCount = whenToCount;
}

void GridCoinCollectAnimationInstantiator::onEnable() {
    Create();
    // A number given through Set since the last disable is kept; otherwise the counter starts at
    // the wallet's balance.
    if (!counterSet)
        textTween->Set(CurrencyController::GetBalance());
}

void GridCoinCollectAnimationInstantiator::onDisable() {
    counterSet = false;
    if (anim)
        anim->Reset();
}

void GridCoinCollectAnimationInstantiator::Play(Decimal fromValue, Decimal toValue) {
    // Set also calls Create, so the counter and the grid exist for the lines below.
    Set(fromValue);
    // A conclusion still waiting from an earlier run would end this one too soon.
    cancelCalls();
    startValue = fromValue;
    finalValue = toValue;
    firstCoinReached = false;
    statViewObject->setActive(true);
    // One coin stands for one unit up to maxCoins: with a maximum of 20, going from 100 to 103
    // shows 3 coins and from 100 to 150 shows 20, while the counter still covers the whole
    // difference.
    const int count = std::min(maxCoins, (toValue - fromValue).toInt());
    if (count > 0)
        return anim->Play(count);
    // With nothing gained no coin will land to start the count, so the final amount is shown at
    // once and the conclusion is scheduled here.
    anim->Reset();
    Set(toValue);
    callLater(delayBeforeAnimationConclusion, [this] { ConcludeAnimation(); });
}

void GridCoinCollectAnimationInstantiator::Play(Decimal fromValue, Decimal toValue, float textTickTime,
                                                float delayBeforeComplete) {
    // Both times are stored, so they also hold for later calls of the shorter Play.
    textTweenTime = textTickTime;
    delayBeforeAnimationConclusion = delayBeforeComplete;
    Play(fromValue, toValue);
}

void GridCoinCollectAnimationInstantiator::Set(Decimal instantValue) {
    Create();
    counterSet = true;
    textTween->Set(instantValue);
}

void GridCoinCollectAnimationInstantiator::SetCoinStartPosition(Vec2 position) {
    Create();
    anim->node().setWorldPosition(position);
}

Node* GridCoinCollectAnimationInstantiator::StatViewObject() {
    Create();
    return statViewObject;
}

void GridCoinCollectAnimationInstantiator::OnCoinReachedBank() {
    // The first coin starts the count for the whole amount, and the later ones change nothing
    // here.
    if (std::exchange(firstCoinReached, true))
        return;
    textTween->Tween(startValue, finalValue, textTweenTime);
    // With a count of 1 second and a delay of 0.5, the conclusion comes 1.5 seconds after the
    // first landing, whether or not the other coins have arrived.
    callLater(textTweenTime + delayBeforeAnimationConclusion, [this] { ConcludeAnimation(); });
}

void GridCoinCollectAnimationInstantiator::ConcludeAnimation() {
    // A copy, since the callback may replace itself.
    if (const auto callback = OnCompleteCallback)
        callback();
    if (disableWhenComplete)
        statViewObject->setActive(false);
    CurrencyController::HandleBalanceChanged();
}
