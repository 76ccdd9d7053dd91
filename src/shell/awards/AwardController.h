#pragma once

#include "core/base/DefaultHandler.h"
#include "core/base/MonoSingleton.h"
#include "services/server/ServerHandler.h"

/// A reward that a deep link grants: what of, and how much.
struct ConsumableAmountPair {
    enum class ReceiptType { PURCHASE, AWARD, GIFT };

    Consumable consumable = Consumable::Credits;
    engine::Decimal amount;
    float scale = 1;
    ReceiptType receipt = ReceiptType::AWARD;
};

/// "Award: id=…, kind=…, amount=…"
std::string awardText(const Award& award);

/// Shows the server's awards one at a time in the message popup, and cashes each out when the player confirms it:
/// coins, a time without ads, or a change of level, after which the level is started again.
class AwardController : public MonoSingleton<AwardController> {
public:
    Award current_award;

    /// Shows the first award that waits. True when none waits.
    bool FetchAwards();
    void HandleUpdateFromServer() { FetchAwards(); }
    void AddAwards(const std::vector<ConsumableAmountPair>& awards);
    static Award GenerateAwardFromPair(const ConsumableAmountPair& cap);
    /// Whether this controller shows awards of that kind.
    static bool Shows(const std::string& kind);

    void ShowCoinAward();
    void ShowNoAdsAward();
    void ShowLevelAward();
    /// The popup's answers: true closes it.
    bool OnClick_Collect();
    bool Collect_New_Level();

protected:
    void InitMonoSingleton() override { FetchAwards(); }
    void onPause(bool paused) override;

private:
    void show(const char* titleKey, const char* textKey, const std::string& text, const char* buttonKey,
              engine::Decimal coins, std::function<bool()> answer);
};
