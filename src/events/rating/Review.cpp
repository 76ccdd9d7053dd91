/*
 * Decides when to ask the player for a star rating, and runs the popup that asks. The manager
 * keeps the time of the next prompt in a static cache backed by the secure preferences. For each
 * showing the popup reports one result to it: the rating on Submit, or -1 when it is disabled
 * without one. After Submit, five stars lead to the store page and a reward, one or two to an
 * offer of support, and three or four straight to the thanks.
 */
#include "events/rating/Review.h"

#include "core/app/App.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/config/AppConfigs.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/CurrencyController.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "engine/base/Log.h"
#include "engine/host/System.h"
#include "engine/storage/Preferences.h"
#include "events/Rewards.h"
#include "services/native/HelpshiftPlugin.h"
#include "services/net/NetworkConnectivityPinger.h"
#include "services/tracking/EventMetrics.h"
#include "services/tracking/Events.h"
#include "services/tracking/TrackerManager.h"
#include "services/tracking/TrackingComponent.h"
#include "shell/Texts.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/windows/WGWindowManager.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// Indexed by the rating less one, so the wait shrinks as the rating rises: one star waits 21 days,
// three stars 15 and five stars 8.
constexpr int kDaysAfter[] = {21, 18, 15, 12, 8};
constexpr float kThanksDelay = 1;

int playerLevel() {
    GameBehavior* behavior = App::getBehavior();
    return behavior ? behavior->PlayerLevel() : 0;
}

} // namespace

// NextReviewTime only works out the default and caches it; handing it to the setter is what writes
// it to the preferences. Without that write, a player past the level who has not answered yet
// would begin a new week at each start. The settings are read once here and again after each
// server sync, as the level in them may have changed.
void WGReviewManager::InitMonoSingleton() {
    // The first look settles the default: at once for a player below the level, else a week on.
    NotificationCenter::Observe(this, WordApp::ON_DEFERRED_READY,
                                [](const Notification&) { SetNextReviewTime(NextReviewTime()); });
    NotificationCenter::Observe(this, WordApp::ON_SERVER_DATA_SYNC, [this](const Notification&) { readAdSettings(); });
    readAdSettings();
}

// Settings that are missing or do not parse read as an empty object. Without a whole number for
// the level, the level in force stays: 15 at first, or the last one set.
void WGReviewManager::readAdSettings() {
    const Json settings = parseJson(prefs().getString("ad_display", "{}")).value_or(Json::object());
    if (const std::optional<int> level = asInt(member(settings, "android_app_rating_level")))
        reviewPopupLevel = *level;
}

bool WGReviewManager::IsAvailable() {
    return GameEcon::IsEnabledAndLevelMet(playerLevel(), ReviewPopupLevel());
}

// A second level gate, set by the tutorial. It delays the prompt only while both the tutorial
// manager and a player exist; without either there is no delay.
bool WGReviewManager::IsDelayedUntilLaterLevel() {
    WGFTUXManager* tutorial = WGFTUXManager::Instance();
    return tutorial && App::Player() && !GameEcon::IsEnabledAndLevelMet(playerLevel(), tutorial->ReviewPromptLevel());
}

DateTime WGReviewManager::NextReviewTime() {
    if (*nextReviewTime)
        return **nextReviewTime;
    const std::optional<DateTime> saved =
        securePrefs().has(kTimeKey) ? DateTime::parse(securePrefs().getString(kTimeKey)) : std::nullopt;
    // A key that was never saved is the normal first run and gives no warning; only a saved text
    // that fails to parse does.
    if (securePrefs().has(kTimeKey) && !saved)
        logWarning("[WGReviewManager] The saved time of the next prompt does not read, and is set aside.");
    // The earliest time makes the prompt due at once, but the level gate still holds it back, so a
    // player who starts below the level can be asked on reaching it. One already past the level at
    // this first look waits 7 days.
    nextReviewTime = saved           ? *saved
                     : IsAvailable() ? DateTimeCheat::UtcNow().addDays(kFirstWaitDays)
                                     : DateTime::minValue();
    return **nextReviewTime;
}

void WGReviewManager::SetNextReviewTime(DateTime time) {
    nextReviewTime = time;
    securePrefs().setString(kTimeKey, time.toString());
}

bool WGReviewManager::TimeToShow() {
    return DateTimeCheat::UtcNow() > NextReviewTime();
}

bool WGReviewManager::DeclinedReview() {
    return securePrefs().getBool(kDeclinedKey, false);
}

void WGReviewManager::SetDeclinedReview(bool declined) {
    securePrefs().setBool(kDeclinedKey, declined);
}

// Looser than CheckAvailable: it asks for neither a connection nor the tutorial's level, and a
// player who closed the last prompt without rating passes before the next time is due.
bool WGReviewManager::CanShow() {
    return IsAvailable() && (TimeToShow() || DeclinedReview());
}

// A rating of 4 reads the entry at index 3, 12 days; anything outside 1 to 5, such as -1, gives
// the one day of a declined prompt and never reaches the table.
int WGReviewManager::DaysAfterRating(int rating) {
    return rating >= 1 && rating <= 5 ? kDaysAfter[rating - 1] : kDeclinedWaitDays;
}

bool WGReviewManager::CheckAvailable() {
    return NetworkConnectivityPinger::Connected() && IsAvailable() && TimeToShow() && !IsDelayedUntilLaterLevel();
}

// Both the next time and the declined mark are set for every result, so a later rating clears an
// earlier refusal. A result of -1 sets the next prompt a day on, marks it declined and stops
// before the tracking; a 5 sets it 8 days on and is tracked.
void WGReviewManager::HandleReviewSelected(int rating) {
    const DateTime now = DateTimeCheat::UtcNow();
    SetNextReviewTime(now.addDays(DaysAfterRating(rating)));
    SetDeclinedReview(rating < 1 || rating > 5);
    if (rating < 1 || rating > 5)
        return;
    // Prompts closed without a rating have returned above, so they add nothing to this count.
    AggregateEventCalculator shown("rev_prmpt");
    shown.Calculate(Decimal(1), true);
    GameBehavior* behavior = App::getBehavior();
    if (TrackerManager* tracker = TrackerManager::Instance())
        tracker->track(Events::REVIEW_PROMPT,
                       Json{{"Did Review", true},
                            {"Rating", rating},
                            {"Num Times Shown", shown.Aggregate().toDouble()},
                            {"Current Lvl", playerLevel()},
                            {"Current Lvl Name", behavior ? behavior->GetLevelNameForTracking() : std::string()},
                            {"Daily Challenge", Port<PlayModePort>::get().playingChallenge()}});
}

void WGReviewPopup::build() {
    const look::Popup popup = look::popup(node(), {.title = "having_fun_q_upper", .onClose = [this] { Close(); }});
    Node& panel = *popup.panel;
    titleBannerText = popup.title;
    closeButton = popup.closeButton;

    reviewSection = look::column(panel, "Review", look::sized(780, 470), 28);
    look::body(*reviewSection, look::sized(740, 120), "wgreviewpopup_rate_us", 44);
    Node& starRow = look::row(*reviewSection, "Stars", look::sized(740, 130), 16);
    for (int index = 0; index < 5; ++index) {
        look::Button& star = look::roundButton(starRow, look::sized(124, 124), look::icon::kStar,
                                               [this, index] { SetCurrentStarRating(index); });
        // The names run from Star1 to Star5, while the click handler gets the index from 0 to 4.
        star.node().name = format("Star{0}", index + 1);
        stars.push_back(star);
    }
    submitButton = look::mainButton(*reviewSection, {}, "submit_upper", [this] { OnClick_Submit(); });
    submitButton->node().name = "SubmitRating";

    shareSection = look::column(panel, "Share", look::sized(780, 530), 24);
    Node& yours = look::row(*shareSection, "YourStars", look::sized(600, 90), 8);
    for (int index = 0; index < 5; ++index)
        yourStars.push_back(look::glyph(yours, look::sized(84, 84), look::icon::kStar, look::kGold));
    look::body(*shareSection, look::sized(740, 110), "wgreviewpopup_share_explanation", 42);
    shareRewardText = look::coinAmount(*shareSection, look::sized(400, 100), "0");
    look::mainButton(*shareSection, {}, "rate_us_upper", [this] { OnClick_Share(); }).node().name = "RateInStore";

    feedbackSection = look::column(panel, "Feedback", look::sized(780, 490), 24);
    look::body(*feedbackSection, look::sized(740, 160), "wgreviewpopup_feedback_ask", 42);
    look::mainButton(*feedbackSection, {}, "give_feedback_upper", [this] { OnClick_Feedback(); }).node().name =
        "GiveFeedback";
    look::secondaryButton(*feedbackSection, {}, "no_thanks_upper", [this] { OnClick_Decline(); }).node().name =
        "NoThanks";

    thanksSection = look::column(panel, "Thanks", look::sized(780, 440), 24);
    thanksRatingText = look::body(*thanksSection, look::sized(740, 130), look::literal({}), 42);
    thanksRewardText = look::coinAmount(*thanksSection, look::sized(400, 100), "0");
    collectButton = look::mainButton(*thanksSection, {}, "collect", [this] { OnClick_Collect(); });
    collectButton->node().name = "CollectRating";

    f_thanksSection = look::column(panel, "FeedbackThanks", look::sized(780, 340), 24);
    thanksFeedbackText = look::body(*f_thanksSection, look::sized(740, 150), look::literal({}), 42);
    look::mainButton(*f_thanksSection, {}, "continue_upper", [this] { OnClick_Continue(); }).node().name =
        "ContinueRating";

    coinsAnim = look::coinFlight(node());
    coinsAnim->OnCompleteCallback = [this] { Close(); };
    didReview = false;
}

void WGReviewPopup::setTitle(const char* key) {
    titleBannerText->text = format(GameEcon::titleFormat(), Localization::Localize(key));
}

void WGReviewPopup::onEnable() {
    didReview = collecting = false;
    // Read once for each showing, so the amount on the share page, the amount on the thanks page
    // and the payment agree even if the setting changes meanwhile.
    rateReward = *GameEcon::ratingReward;
    closeButton->node().setActive(true);
    reviewSection->setActive(true);
    for (Node* section : {shareSection.get(), feedbackSection.get(), thanksSection.get(), f_thanksSection.get()})
        section->setActive(false);
    setTitle("having_fun_q_upper");
    collectButton->setInteractable(true);
    SetCurrentStarRating(-1);
}

void WGReviewPopup::onDisable() {
    // The thanks page may still be waiting for its delay; cancelled here, it cannot switch on in a
    // popup that is already closed.
    cancelCalls();
    if (!didReview)
        if (WGReviewManager* manager = WGReviewManager::Instance())
            manager->HandleReviewSelected(-1);
    // Set even when nothing was rated, so that a second disabling without an enabling between does
    // not report another refusal.
    didReview = true;
}

// Takes a star's index, not a rating, with -1 for no choice; other values are clamped to that
// range. An index of 2 turns the first three stars gold and stands for a rating of 3. Submit is on
// only while a star is chosen.
void WGReviewPopup::SetCurrentStarRating(int value) {
    currentStarRating = std::clamp(value, -1, 4);
    for (int index = 0; index < static_cast<int>(stars.size()); ++index)
        if (stars[static_cast<std::size_t>(index)]->label)
            stars[static_cast<std::size_t>(index)]->label->color =
                index <= currentStarRating ? look::kGold : look::theme().mutedInk();
    submitButton->setInteractable(currentStarRating >= 0);
}

void WGReviewPopup::OnClick_Submit() {
    if (didReview || currentStarRating < 0)
        return;
    const int rating = currentStarRating + 1;
    reviewSection->setActive(false);
    if (rating == 5) {
        shareSection->setActive(true);
        setTitle("thank_you_e_upper");
        for (int index = 0; index < 5; ++index)
            yourStars[static_cast<std::size_t>(index)]->node().setActive(index <= currentStarRating);
        shareRewardText->text = coinText(rateReward);
    } else if (rating <= 2) {
        feedbackSection->setActive(true);
        setTitle("thank_you_e_upper");
    } else {
        SetupThanks(false);
    }
    // Set before anything can close the popup, so onDisable does not overwrite the rating with a
    // refusal, and a second Submit is ignored. The rating is reported here, before the share or
    // feedback page is answered, so leaving those pages does not change the wait.
    didReview = true;
    if (WGReviewManager* manager = WGReviewManager::Instance())
        manager->HandleReviewSelected(rating);
}

void WGReviewPopup::OnClick_Share() {
    shareSection->setActive(false);
    // The thanks page is set up before the store is opened, so it follows whether or not the store
    // page opens.
    SetupThanks(true);
    // Opening the store can send the app to the background, so the intent has to be in place
    // beforehand. If the page does not open it is taken back, or the next pause would be put down
    // to ratings.
    TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::Ratings);
    const AppConfigs* configs = App::Configuration();
    const std::string url = configs ? configs->appConfig.Key("marketUrl").value_or("") : "";
    if (!system::openUrl(url)) {
        // A build without a store page of its own, as on this machine.
        TrackingComponent::SetCurrentIntent(TrackingComponent::AppPauseIntent::None);
        look::toast("no_store_page");
    }
}

void WGReviewPopup::OnClick_Feedback() {
    feedbackSection->setActive(false);
    SetupThanks(false);
    const ::Player* player = App::Player();
    // A player flagged as a troll still gets the thanks, but support does not open.
    if (player && !player->IsTroll())
        HelpshiftPlugin::Instance()->ShowSupport("");
}

// This page is reached only through Submit, so didReview is already set and closing keeps the wait
// of the rating given.
void WGReviewPopup::OnClick_Decline() {
    Close();
}

void WGReviewPopup::SetupThanks(bool withReward) {
    // With a reward to collect the close button goes, leaving Collect as the way out; without one
    // it stays beside Continue.
    closeButton->node().setActive(!withReward);
    setTitle("thank_you_e_upper");
    const AppConfigs* configs = App::Configuration();
    const std::string thanks = localized("wgreviewpopup_feedback_rating", configs ? configs->appConfig.gameName : "");
    thanksRatingText->text = thanks;
    thanksFeedbackText->text = thanks;
    if (withReward)
        thanksRewardText->text = coinText(rateReward);
    Node* section = withReward ? thanksSection.get() : f_thanksSection.get();
    // The caller has hidden its own page, so for this delay only the title and the panel show. The
    // thanks texts are filled in beforehand, and onDisable cancels the call.
    callLater(
        kThanksDelay, [section] { section->setActive(true); }, "thanks");
}

void WGReviewPopup::OnClick_Collect() {
    // Blocks a second payment; the popup stays open until the coin flight's callback closes it.
    if (collecting || !collectButton->interactable())
        return;
    collecting = true;
    collectButton->setInteractable(false);
    payReward(rateReward, "Rate Bonus", coinsAnim.get(), node());
}

void WGReviewPopup::OnClick_Continue() {
    Close();
}

void WGReviewPopup::Close() {
    WGWindow::CloseWindow(node());
}

bool offerReview() {
    WGReviewManager* manager = WGReviewManager::Instance();
    WGWindowManager* windows = WGWindowManager::Instance();
    return manager && windows && manager->CheckAvailable() && windows->ShowWidgetMonolith<WGReviewPopup>() != nullptr;
}
