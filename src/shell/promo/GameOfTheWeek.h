#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/draw/Sprite.h"
#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Image;
class Label;
} // namespace engine

/// The game of the week: one other game of the maker, named by the server, with a coin reward for installing it from
/// the popup. The reward is paid at a later check that finds the game installed. The popup shows at most once a day.
class GameOfTheWeek : public MonoSingleton<GameOfTheWeek> {
public:
    static constexpr const char *current_promo_key = "current_game_of_the_week", *INSTALLED = "INSTALLED",
                                *NON_INSTALLED = "NON_INSTALLED";

    /// Looks at the promotion first when that was not done yet.
    bool isAvailable();
    bool isAvailableAndMustShow();
    bool CanShow();
    /// Writing false records now as the last showing.
    void setCanShow(bool show);
    engine::DateTime LastShownTime();
    void setLastShownTime(engine::DateTime time);

    /// From the first entry of the list, or without one from the saved promotion.
    void Refresh(const engine::Json* networkPromos);
    void addInsatalledReward(engine::Decimal amount);
    static engine::Decimal getInstalledReward();

    const std::string& promoPackageName() const { return packageName; }
    const std::string& promoName() const { return name; }
    const std::string& promoIconImageUrl() const { return iconFile; }
    engine::Decimal installedReward;

protected:
    void onStart() override;

private:
    bool available = false;
    bool isInitilized = false;
    engine::DateTime lastShown;
    std::string packageName, name, iconFile;
    bool includePurchasers = false;
};

/// The popup of the game of the week: its icon and name, the reward, and the way to install it.
class GameOfTheWeekWindowWidget : public engine::Component {
public:
    void build();

    void Refresh();
    void LoadAsset();
    void OnImageLoaded(const std::string& filename, engine::Sprite picture);
    void OnInstallButtonClick();
    void PlayCollectAnimation(engine::Decimal amount);
    void OnCoinsAnimFinished();

protected:
    void onEnable() override { Refresh(); }

private:
    engine::Ref<engine::Label> gameNameLabel, rewardLabel, rewardDescriptionLabel;
    engine::Ref<engine::Image> assetIconTexture;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    std::string assetName, gamePackage;
    bool imageLoaded = false;
    int ghostNumber = 0;
};
