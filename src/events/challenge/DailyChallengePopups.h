#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Decimal.h"

#include <vector>

namespace engine {
class Label;
class ScrollView;
} // namespace engine
namespace look {
class Button;
}
class GridCoinCollectAnimationInstantiator;

inline constexpr const char* kChallengePopup = "WGDailyChallengeV2Popup";

/// One of the month's badges: lit once the month holds enough finished periods; a tap shows how far along it is.
class WGDailyChallengeBadgeDisplay : public engine::Component {
public:
    static constexpr float kToolTipSeconds = 4;

    /// Which of the month's requirements it shows.
    int badgeIndex = 0;
    engine::Ref<engine::Node> toolTip;
    engine::Ref<engine::Label> toolTipProgress, badgeImage;
    /// The other badges of its row, whose tool-tips its own closes.
    std::vector<engine::Ref<WGDailyChallengeBadgeDisplay>> otherBadges;

    void Refresh();
    void OnBadgeClick();
    /// Also drops a close still planned.
    void CloseToolTip();

protected:
    void onEnable() override { Refresh(); }
    void onDisable() override { CloseToolTip(); }
};

/// The challenge's own popup: today's two periods with their stages, the month's calendar and badges, and the
/// partner with the partner's share.
class WGDailyChallengeV2Popup : public engine::Component {
public:
    void build();
    void Refresh();
    /// Starts the open period's next stage on the game screen.
    void Play();
    void Close();

protected:
    void onEnable() override;
    void onCreate() override;

private:
    void buildPeriod(engine::Node& parent, bool morning);
    void buildCalendar(engine::Node& parent);
    void buildBadges(engine::Node& parent);
    void refreshCalendar();
    void refreshPartner();
    void collectPartnerReward();
    void buildBeginWindow();
    void buildHelpWindow();
    void buildPartnerWindows();
    void openPartnerPicker();
    /// The player is signed in to the social network, whose friends the picker offers.
    static bool connected();
    /// The friend's picture, from the social network, on that frame.
    void showPicture(engine::Node& frame, const std::string& socialId);
    void fillRewardWindow();
    void CheckForPartnerRewards();
    void refreshBeginWindow();
    /// The windows inside the popup show one at a time, first in first out.
    void ShowSubWindow(engine::Node& window);
    void CloseSubWindow(engine::Node& window);
    void ProgressQueue();

    struct PeriodCard {
        engine::Ref<engine::Label> title, status, glyph;
        engine::Ref<look::Button> play;
        std::vector<engine::Ref<engine::Label>> stages;
    };
    PeriodCard morningCard, eveningCard;
    engine::Ref<engine::Label> dateText, badgesText, partnerText, monthText;
    engine::Ref<look::Button> partnerButton, connectButton, collectButton;
    engine::Ref<engine::Node> partnerPicture;
    std::vector<engine::Ref<engine::Label>> dayNumbers, dayMarks;
    std::vector<engine::Ref<WGDailyChallengeBadgeDisplay>> badges;
    bool collecting = false;

    engine::Ref<engine::Node> beginWindow, helpWindow, pickerWindow, rewardWindow;
    engine::Ref<engine::ScrollView> pickerList;
    engine::Ref<engine::Label> noFriendsText, rewardDescription, rewardAmount, rewardNames;
    bool pickerBuilt = false, pairing = false;
    engine::Ref<engine::Label> beginTitle, beginDay;
    std::vector<engine::Ref<engine::Label>> beginMorningMarks, beginEveningMarks;
    engine::Ref<look::Button> beginPlay;
    std::vector<engine::Ref<engine::Node>> pendingWindows;
    engine::Ref<engine::Node> currentWindow;
};

/// After a stage: its reward, and the way on to the next stage or back to the lobby.
class WGDailyChallengeLevelComplete : public engine::Component {
public:
    void build();
    void Continue();

protected:
    void onEnable() override;

private:
    void closed();

    engine::Ref<engine::Label> heading, reward;
    engine::Ref<look::Button> continueButton;
    /// The five stages of each period, lit when done.
    std::vector<engine::Ref<engine::Label>> morningMarks, eveningMarks;
    engine::Ref<engine::Node> morningGroup, eveningGroup;
    engine::Ref<GridCoinCollectAnimationInstantiator> coinsAnim;
    engine::Decimal paid;
};

/// Queues the completion popup of the stage just finished.
void showStageComplete();

void installChallengePopups();
