#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Image;
class Label;
} // namespace engine
namespace look {
class Button;
}

/// The five-day cycle of coins for coming back: a day is collected once the hours since the last collection have
/// passed, and the cycle moves on to the next day, after the fifth to the first. Counted in UTC on the app clock.
class WGDailyBonusManager : public MonoSingleton<WGDailyBonusManager> {
public:
    static constexpr const char *kDayKey = "wg_daily_bonus_day", *kLastKey = "wg_last_daily_bonus";
    static constexpr int kDays = 5;

    /// The day collected next, 0 to 4. A saved value outside that is clamped and written back.
    int CurrentDay();
    void SetCurrentDay(int day);
    /// A saved time that does not read back, or lies ahead of now, is replaced by now and written back.
    engine::DateTime LastCollectTime();
    void SetLastCollectTime(engine::DateTime time);

    static engine::Decimal RewardForDay(int day);
    /// Strictly later than the last collection plus the hours between bonuses.
    bool CanCollect();
    /// Also needs the social layer to be initialised. The popup scheduler asks it.
    bool CheckAvailable();
    /// Moves the cycle on and credits the day's coins, saves both in one commit, then plans the next reminder and
    /// tells analytics.
    void HandleCollected(engine::Decimal coins = {}, const std::string& source = {});
    /// The fourth day extends the hint discount in place of coins, in a game that has the discount.
    static bool GivesHintDiscount(int day);

protected:
    void InitMonoSingleton() override;

private:
    int current_day = -1;
    engine::DateTime lastCollect;
};

/// The five days, the current one raised, and the button that collects it.
class WGDailyBonusPopup : public engine::Component {
public:
    void build();
    void OnClick_Collect();

protected:
    void onEnable() override;

private:
    struct Day {
        engine::Ref<engine::Node> node, check, coin, hint;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Label> title, rewardText;
    };
    /// 0 collected, 1 current, 2 to come.
    void SetupDay(int index, int state);

    std::vector<Day> days;
    engine::Ref<look::Button> collectButton;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    int current_day = 0;
    bool collecting = false;
};

/// Opens the popup when the bonus is due, and with it the free-hint offer for players who never bought.
bool offerDailyBonus();
