#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Signal.h"
#include "engine/base/Static.h"
#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"
#include "engine/values/Json.h"

struct GameEventV2;
class GridCoinCollectAnimationInstantiator;
namespace engine {
class Label;
}
namespace look {
class Button;
class ProgressBar;
} // namespace look

/// The weekend's level goal: while the server's event runs, each level completed counts, and a player who reaches the
/// goal before the end collects the award once. The progress is the player's, so it travels with the player record.
class WildWeekendManager : public MonoSingleton<WildWeekendManager> {
public:
    static constexpr const char* WILD_WEEKEND_EVENT_ID = "RavuVuziRuvuvid";
    static constexpr int econ_default_levels = 50, econ_default_award = 200;
    static constexpr const char *kGoalKey = "wild_lvlQty", *kAwardKey = "wild_award", *kSeenKey = "wild_seen";
    static constexpr const char *kOldStampKey = "wild_ts", *kOldProgressKey = "wild_lvlProgress",
                                *kOldCollectedKey = "wild_collected";

    /// After the event's data was read again, and after the award was collected.
    static inline engine::Static<engine::Signal<>> OnWildWeekendEventUpdate;

    /// There is an event, it has not ended, and its award was not collected yet.
    static bool IsAvailable();
    /// Counts completed levels while the event is available; never below 0.
    static void GainLevelComplete(int levelsToGain);
    static bool CheckComplete();
    static std::string Debug_GetEventInfo();

    int GetLevelsComplete() const;
    static int GetLevelsTotal();
    static engine::Decimal GetAwardAmount();
    engine::DateTime GetEndDate() const;
    bool HasCollected() const;
    bool ShowNewWeekendInLobby() const;
    void SetHasSeenFirstTime();
    void SetSavedCollected(bool collected);
    /// The server's event of this type, when there is one that may be shown.
    static GameEventV2* WildWeekendEvent();

    void RetrieveWeekendInfo();

protected:
    void InitMonoSingleton() override;

private:
    void migrateOldProgress();
    void InitWildWeekend(const std::string& json, bool clearProgress);
};

/// When the event ends, in the player's own words: the weekday and the hour, such as "Sunday" and "9pm", or in Spanish
/// "domingo" and "a las 9 p. m." (see clocktimes::atHour), where an end at midnight is that of the day before it. The
/// end is the last second of the event, so one second is added.
std::pair<std::string, std::string> weekendEndTexts(engine::DateTime endUtc, const std::string& language = "en");

/// The lobby's way to the popup, with the progress; shown only while the event is available.
class WildWeekendButton : public engine::Component {
public:
    engine::Ref<look::Button> button;
    engine::Ref<engine::Label> remainingText;

    void Refresh();
    /// Follows the language, the app's readiness and the event. The button's node may be hidden before it is ever
    /// active, so this is called by its builder.
    void watch();

protected:
    void onEnable() override;
};

/// The goal, the time left and the progress; at the goal, the award to collect.
class WildWeekendPopup : public engine::Component {
public:
    void build();
    void Collect();
    void Continue();

protected:
    void onEnable() override;

private:
    engine::Ref<engine::Node> description_collect;
    engine::Ref<engine::Label> description, description_collect_text, amount, progress;
    engine::Ref<look::ProgressBar> progress_bar;
    engine::Ref<look::Button> button_collect, button_continue, button_close;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnimControl;
    bool collecting = false;
};

bool offerWildWeekend();
void installWildWeekendButton();
