#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/DateTime.h"
#include "engine/values/Json.h"

/// The bonus for installing the maker's other games: 50 coins a game. It offers itself to no one in this build, but
/// keeps its counts for when it is offered.
class WGMoreGamesManager : public MonoSingleton<WGMoreGamesManager> {
public:
    static constexpr int amountPerInstall = 50;
    static constexpr const char* kNextTimeKey = "prefs_moregames_time";

    static inline engine::Static<int> totalBonus, totalPossible, gamesInstalled, gamesPossible;
    /// Raised after each recount.
    engine::Signal<> refreshRatio;

    static bool IsAvailable() { return false; }
    static bool CanShowMoreGames() { return false; }
    static std::string BonusRatioString();
    static std::string GamesInstalledRatio();
    static bool AllInstalled();
    static int GetTotalBonus() { return *totalBonus; }
    /// The minimum date when none is saved, or the saved one does not read back.
    static engine::DateTime NextMoreGamesBonusTime();
    static void setNextMoreGamesBonusTime(engine::DateTime time);

    void OpportuneRefresh();
    void HandleClosed();

private:
    engine::Routine RefreshSlowly();
};

/// The template's promotions of other games, from a file on its server: each names a game, a picture, a message and a
/// reward of coins or of ad removal, given once the game is installed from the promotion. In this build no game counts
/// as installed, so none is given.
class PromoteController : public MonoSingleton<PromoteController> {
public:
    enum class PromoteType { QuitDialog, PopupDialog };
    enum class RewardType { None, RemoveAds, Currency };
    struct Promote {
        PromoteType type = PromoteType::PopupDialog;
        std::string package, featureUrl, message, rewardMessage;
        int featureWidth = 0, featureHeight = 0, rewardValue = 0;
        RewardType rewardType = RewardType::None;
    };

    std::string rootUrl, versionAPI;

    std::string KeyPref() const { return "promotes_" + versionAPI; }
    /// The list held, or else the saved one; none when neither reads.
    std::optional<std::vector<Promote>> GetPromotes();
    static std::optional<std::vector<Promote>> GetPromotes(const std::string& text);
    void ApplyPromotion(const std::string& text);
    void UpdatePromotion();
    std::vector<std::string> GetPackages() const;
    std::vector<std::string> GetInstalledApp() const;
    void Reward(const std::string& package);
    bool IsRewarded(const std::string& package) const;
    void OnInstallClick(const std::string& package);
    /// One at random of that type whose game is not installed and whose picture is cached.
    std::optional<Promote> GetPromote(PromoteType type) const;

protected:
    void onStart() override;
    void onPause(bool paused) override;

private:
    std::optional<std::vector<Promote>> promotes;
};
