/*
 * Promotes one game at a time and pays coins when the player installs it. Refresh takes the first
 * promotion of the server's answer, or else the saved one, and decides from the player's level,
 * purchases and record of promoted games whether it can be offered. In that record a game goes
 * from NON_INSTALLED to INSTALLED, and this change is what pays. The window copies its contents
 * from the manager, and plays the coin flight if it is open when the reward is credited. A pause
 * of 24 hours between showings is kept separately.
 */
#include "shell/promo/GameOfTheWeek.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/AdsPort.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "services/native/InstalledAppsPlugin.h"
#include "services/net/ImageRequest.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "shell/Texts.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <limits>
#include <nlohmann/json.hpp>

using namespace engine;
using quorvane::plugins::InstalledAppsPlugin;

namespace {

constexpr const char* kLastShownKey = "wg_last_gotw";
const TimeSpan kPause = TimeSpan::fromHours(24);

std::string text(const Json& entry, std::string_view key) {
    return asString(member(entry, key)).value_or(std::string());
}

// Empty without a configuration, which then matches no promotion, as Refresh turns away empty
// names as well.
std::string ownPackage() {
    const AppConfigs* configs = App::Configuration();
    return configs ? configs->appConfig.Key("packageName").value_or(std::string()) : std::string();
}

} // namespace

void GameOfTheWeek::onStart() {
    // Asks the server for the promotions, once a run.
    InstalledAppsPlugin::Init();
    // An answer may already be there, in which case it is used at once; the observer below takes
    // those that come later. Empty answers are passed over, so they do not withdraw a promotion
    // already on offer.
    const Json& promos = InstalledAppsPlugin::NetworkPromos();
    if (promos.is_array() && !promos.empty())
        Refresh(&promos);
    NotificationCenter::Observe(this, InstalledAppsPlugin::ON_INSTALLEDAPPS_RESPONDED, [this] {
        const Json& answer = InstalledAppsPlugin::NetworkPromos();
        if (answer.is_array() && !answer.empty())
            Refresh(&answer);
    });
}

bool GameOfTheWeek::isAvailable() {
    // Refresh sets this flag only when it gets to a decision. After an early return, such as for a
    // player below the level, each question tries again from the saved promotion.
    if (!isInitilized)
        Refresh(nullptr);
    return available;
}

bool GameOfTheWeek::isAvailableAndMustShow() {
    return isAvailable() && CanShow() && NetworkConnectivityPinger::Connected();
}

DateTime GameOfTheWeek::LastShownTime() {
    // The minimum date means that the time has not been read yet in this run.
    if (lastShown == DateTime::minValue()) {
        // A saved time that does not read back counts as none, so that the popup is not held back for ever.
        const std::optional<DateTime> saved =
            securePrefs().has(kLastShownKey) ? DateTime::parse(securePrefs().getString(kLastShownKey)) : std::nullopt;
        // With nothing saved, the time is set one second more than the pause into the past.
        // CanShow compares strictly, so the extra second lets the popup show at once.
        if (saved)
            lastShown = *saved;
        else
            setLastShownTime(DateTimeCheat::UtcNow() - kPause - TimeSpan::fromSeconds(1));
    }
    return lastShown;
}

void GameOfTheWeek::setLastShownTime(DateTime time) {
    lastShown = time;
    securePrefs().setString(kLastShownKey, time.toString());
}

bool GameOfTheWeek::CanShow() {
    // Shown on Monday at 10:00, it may show again just after 10:00 on Tuesday.
    return DateTimeCheat::UtcNow() > LastShownTime() + kPause;
}

void GameOfTheWeek::setCanShow(bool show) {
    // Only a refusal has an effect, by starting a new pause; passing true does not cut a running
    // one short.
    if (!show)
        setLastShownTime(DateTimeCheat::UtcNow());
}

Decimal GameOfTheWeek::getInstalledReward() {
    return GameEcon::base099CreditPackSize();
}

void GameOfTheWeek::Refresh(const Json* networkPromos) {
    // Every early return below leaves the promotion unavailable.
    available = false;
    if (App::getBehavior()->PlayerLevel() < Port<AdsPort>::get().gameOfTheWeekLevel())
        return;
    Json entry;
    if (networkPromos) {
        if (!networkPromos->is_array() || networkPromos->empty())
            return;
        entry = networkPromos->front();
        // Kept so that a later call without an answer, as from isAvailable, still has a promotion
        // to work with.
        prefs().setString(current_promo_key, writeJson(entry));
    } else {
        const std::optional<Json> saved = parseJson(prefs().getString(current_promo_key));
        if (!saved || !saved->is_object())
            return;
        entry = *saved;
    }
    // Trimmed because the name is compared with the game's own package and serves as the key of
    // the player's record.
    packageName = trim(text(entry, "package_name"));
    name = text(entry, "name");
    iconFile = text(entry, "asset");
    includePurchasers = asBool(member(entry, "include_purchasers")).value_or(false);

    // A player must be loaded by now, since the pointer is not tested.
    Player& player = *App::Player();
    // Players marked as network purchasers see the promotion only if its entry includes them.
    if (player.NetworkPurchaser() && !includePurchasers)
        return;
    // The game never promotes itself.
    if (packageName.empty() || packageName == ownPackage())
        return;
    const bool installed = InstalledAppsPlugin::IsInstalled(packageName);
    installedReward = getInstalledReward();
    std::map<std::string, std::string>& promos = player.networkPromo();
    // A recorded game already marked INSTALLED has been dealt with and is neither offered nor paid
    // again. One marked NON_INSTALLED pays if it is installed now, and otherwise stays on offer.
    if (const auto known = promos.find(packageName); known != promos.end()) {
        if (known->second == INSTALLED) {
            isInitilized = true;
            return;
        }
        if (installed) {
            // Marked before the reward is credited, so that the save inside addInsatalledReward
            // holds both the mark and the coins.
            known->second = INSTALLED;
            addInsatalledReward(installedReward);
        } else {
            available = true;
        }
    } else {
        // A game seen for the first time is only recorded. If it is already installed it earns
        // nothing, because it was not installed through the promotion.
        promos[packageName] = installed ? INSTALLED : NON_INSTALLED;
        available = !installed;
    }
    player.SaveState();
    isInitilized = true;
}

void GameOfTheWeek::addInsatalledReward(Decimal amount) {
    // The reward is capped at 2147483647 and cut to whole coins, so 1500.7 pays 1500.
    const Decimal largest(std::numeric_limits<std::int32_t>::max());
    const Decimal coins = (amount > largest ? largest : amount).truncate();
    CurrencyController::CreditBalance(coins, "GOTWInstallReward");
    App::Player()->SaveState();
    // The coins are already credited and saved; with no window open they simply arrive without the
    // animation.
    if (WGWindowManager* windows = WGWindowManager::Instance())
        if (auto* popup = windows->GetWindow<GameOfTheWeekWindowWidget>())
            popup->PlayCollectAnimation(coins);
    available = false;
}

void GameOfTheWeekWindowWidget::build() {
    Node& panel = *look::popup(node(), {.title = "game_of_the_week_upper", .celebrate = true}).panel;
    Image& frame = look::plate(panel, look::sized(260, 260), look::theme().well(), 48);
    assetIconTexture = look::picture(frame.node(), look::sized(220, 220), Sprite());
    assetIconTexture->node().setActive(false);
    // This glyph stands in for the picture, which stays inactive until it has loaded. It is moved
    // to the front of the frame's children, ahead of the picture.
    look::glyph(frame.node(), look::sized(140, 140), look::icon::kGames, look::theme().mutedInk())
        .node()
        .setSiblingIndex(0);
    gameNameLabel = look::heading(panel, look::sized(720, 90), look::literal({}));
    rewardLabel = look::coinAmount(panel, look::sized(500, 100), "0");
    rewardDescriptionLabel = look::body(panel, look::sized(720), look::literal({}), 40);
    look::mainButton(panel, {}, "install_upper", [this] { OnInstallButtonClick(); }).node().name = "Install";
    coinsAnim = look::coinFlight(node());
    coinsAnim->OnCompleteCallback = [this] { OnCoinsAnimFinished(); };
}

void GameOfTheWeekWindowWidget::Refresh() {
    GameOfTheWeek* promo = GameOfTheWeek::Instance();
    if (!promo)
        return;
    // Filling the window counts as showing it and starts the 24-hour pause.
    promo->setCanShow(false);
    assetName = promo->promoIconImageUrl();
    gamePackage = promo->promoPackageName();
    gameNameLabel->text = promo->promoName();
    rewardLabel->text = format("{0} {1}", coinText(promo->installedReward), Localization::Localize("coins", "Coins"));
    // Without a store there is no pack to measure the reward by, and nothing to promise.
    const bool rewarded = promo->installedReward > 0;
    rewardLabel->node().parent()->setActive(rewarded);
    rewardDescriptionLabel->node().setActive(rewarded);
    const AppConfigs* configs = App::Configuration();
    rewardDescriptionLabel->text =
        format(Localization::Localize("free_currency_claimed_in_game", "Free coins claimed in {0}"),
               configs ? configs->appConfig.gameName : std::string());
    LoadAsset();
}

void GameOfTheWeekWindowWidget::LoadAsset() {
    // A later Refresh of the same window does not load the picture a second time.
    if (assetName.empty() || imageLoaded)
        return;
    const std::string local = "networkgameicon" + assetName;
    const std::string remote = InstalledAppsPlugin::IMAGE_SERVER_URL() + assetName;
    // A picture stored by an earlier download is used directly, without a new request.
    if (quorvane::net::ImageRequest::ImageInLocal(local)) {
        logInfo("Loading local " + local);
        OnImageLoaded(local, quorvane::net::ImageRequest::LoadLocally(remote, local));
        return;
    }
    // The download can outlast the window, so the callback holds a Ref and tests it before use.
    // After an error imageLoaded stays false, and the next Refresh tries again.
    quorvane::net::ImageRequest::Start(remote, local,
                                       {.imgComplete =
                                            [self = Ref(this)](const std::string& file, Sprite picture) {
                                                if (self)
                                                    self->OnImageLoaded(file, std::move(picture));
                                            },
                                        .imgError = [] { logWarning("Game of the week window image load error"); },
                                        .showErrors = false});
}

void GameOfTheWeekWindowWidget::OnImageLoaded(const std::string& /*filename*/, Sprite picture) {
    // Set even for an empty picture, so this window does not ask for it again and keeps showing
    // the glyph.
    imageLoaded = true;
    if (!picture)
        return;
    if (!assetIconTexture) {
        logError(format("Game of the week icon arrived after its window was gone ({0})", ++ghostNumber));
        return;
    }
    assetIconTexture->sprite = std::move(picture);
    assetIconTexture->node().setActive(true);
}

void GameOfTheWeekWindowWidget::OnInstallButtonClick() {
    logInfo("GameOfTheWeekWindow : installGameOfTheWeek");
    if (gamePackage.empty())
        return;
    const std::string referrer = "utm_source=gameoftheweek" + WordGames::ToString(App::Game());
    logInfo(referrer);
    InstalledAppsPlugin::OpenApp(gamePackage, referrer);
    // The window closes half a second after the app is opened, not in the same step.
    callLater(0.5f, [this] { WGWindow::CloseWindow(node()); });
}

void GameOfTheWeekWindowWidget::PlayCollectAnimation(Decimal amount) {
    // The coins are credited before this is called, so the starting balance is worked out
    // backwards: a balance of 1500 after a reward of 300 plays from 1200 to 1500.
    coinsAnim->Play(CurrencyController::GetBalance() - amount, CurrencyController::GetBalance());
}

void GameOfTheWeekWindowWidget::OnCoinsAnimFinished() {
    WGWindow::CloseWindow(node());
}
