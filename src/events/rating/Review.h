#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Static.h"
#include "engine/values/DateTime.h"
#include "engine/values/Decimal.h"

class GridCoinCollectAnimationInstantiator;
namespace engine {
class Label;
}
namespace look {
class Button;
}

/// When to ask the player for a rating: from a level on, and again some days after each answer, the more days the
/// better the rating; a prompt closed without one comes back the next day.
class WGReviewManager : public MonoSingleton<WGReviewManager> {
public:
    static constexpr const char *kTimeKey = "prefs_review_time", *kDeclinedKey = "prefs_did_not_review";
    static constexpr int kDefaultLevel = 15, kFirstWaitDays = 7, kDeclinedWaitDays = 1;

    static int ReviewPopupLevel() { return *reviewPopupLevel; }
    static void SetReviewPopupLevel(int level) { reviewPopupLevel = level; }
    static bool IsAvailable();
    static bool IsDelayedUntilLaterLevel();
    /// Reads the saved time once; without one, a week from now for a player past the level, else at once.
    static engine::DateTime NextReviewTime();
    static void SetNextReviewTime(engine::DateTime time);
    static bool TimeToShow();
    static bool DeclinedReview();
    static void SetDeclinedReview(bool declined);
    static bool CanShow();
    /// Days until the next prompt after a rating of 1 to 5 stars.
    static int DaysAfterRating(int rating);

    /// Online, past the level gates and due. The popup scheduler asks it.
    bool CheckAvailable();
    /// A rating of 1 to 5, or anything else for a prompt closed without one.
    void HandleReviewSelected(int rating);

protected:
    void InitMonoSingleton() override;

private:
    void readAdSettings();

    static inline engine::Static<int> reviewPopupLevel{kDefaultLevel};
    static inline engine::Static<std::optional<engine::DateTime>> nextReviewTime;
};

/// Five stars to choose from; then the store page and a reward for five, the support desk for one or two, and thanks.
class WGReviewPopup : public engine::Component {
public:
    void build();
    int CurrentStarRating() const { return currentStarRating; }
    void SetCurrentStarRating(int value);

    void OnClick_Submit();
    void OnClick_Share();
    void OnClick_Feedback();
    void OnClick_Decline();
    void OnClick_Collect();
    void OnClick_Continue();
    void Close();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void SetupThanks(bool withReward);
    void setTitle(const char* key);

    engine::Ref<engine::Label> titleBannerText, shareRewardText, thanksRewardText, thanksRatingText, thanksFeedbackText;
    engine::Ref<look::Button> closeButton, submitButton, collectButton;
    engine::Ref<engine::Node> reviewSection, shareSection, feedbackSection, thanksSection, f_thanksSection;
    std::vector<engine::Ref<look::Button>> stars;
    std::vector<engine::Ref<engine::Label>> yourStars;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    bool didReview = false, collecting = false;
    engine::Decimal rateReward;
    int currentStarRating = -1;
};

bool offerReview();
