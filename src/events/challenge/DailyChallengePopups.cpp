#include "events/challenge/DailyChallengePopups.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/text/Localization.h"
#include "engine/draw/Label.h"
#include "engine/values/Format.h"
#include "events/challenge/DailyChallenge.h"
#include "games/letterwheel/play/MainController.h"
#include "shell/Notices.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"

using namespace engine;
using challenge::Period;

namespace {

constexpr const char* kSun = "\ue430";
constexpr const char* kMoon = "\ue3a8";
constexpr const char* kMonths[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                   "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

DailyChallengeManager* manager() {
    return DailyChallengeManager::Instance();
}

std::string text(const char* key, const char* fallback) {
    return Localization::Localize(key, fallback);
}

const Color kDim = Color::hex(0x9AA0B4);

} // namespace

// The main popup.

void WGDailyChallengeV2Popup::onCreate() {
    NotificationCenter::Observe(this, DailyChallengeManager::kDataUpdate, [this] { Refresh(); });
}

void WGDailyChallengeV2Popup::build() {
    const look::Popup popup = look::popup(
        node(), {.title = look::literal(text("daily_challenge_upper", "DAILY CHALLENGE")), .size = {980, 0}});
    Node& panel = *popup.panel;
    dateText = look::heading(panel, look::sized(900, 70), look::literal({}), 54);
    Node& periods = look::box(panel, "Periods", look::sized(940, 400));
    buildPeriod(periods, true);
    buildPeriod(periods, false);
    badgesText = look::body(panel, look::sized(900, 60), look::literal({}), 38);
    buildCalendar(panel);
    partnerText = look::body(panel, look::sized(900, 100), look::literal({}), 36);
    Node& partnerRow = look::row(panel, "Partner", look::sized(940, 120), 30);
    partnerButton = look::secondaryButton(partnerRow, look::sized(440, 110),
                                          look::literal(text("choose_partner_upper", "CHOOSE PARTNER")),
                                          [this] { choosePartner(); });
    partnerButton->node().name = "ChoosePartner";
    collectButton =
        look::mainButton(partnerRow, look::sized(440, 110), look::literal(text("collect_partner_upper", "COLLECT 2X")),
                         [this] { collectPartnerReward(); });
    collectButton->node().name = "CollectPartnerReward";
}

void WGDailyChallengeV2Popup::buildPeriod(Node& parent, bool morning) {
    PeriodCard& card = morning ? morningCard : eveningCard;
    Node& box = look::box(parent, morning ? "Morning" : "Evening", look::at(morning ? -235 : 235, 0, {455, 400}));
    look::plate(box, look::sized(455, 400), look::theme().ink.withAlpha(0.08f), 36);
    card.glyph = look::glyph(box, look::at(0, 140, {100, 100}), morning ? kSun : kMoon, look::kGold);
    card.title = look::body(
        box, look::at(0, 70, {430, 50}),
        look::literal(morning ? DailyChallengeManager::MorningTitle() : DailyChallengeManager::EveningTitle()), 32);
    look::body(box, look::at(0, 28, {430, 40}), look::literal(morning ? "6:00AM - 1:00PM" : "5:00PM - 12:00AM"), 26);
    for (int i = 0; i < challenge::kStageCount; ++i)
        card.stages.push_back(
            &look::glyph(box, look::at(-140 + static_cast<float>(i) * 70, -25, {56, 56}), look::icon::kStar, kDim));
    card.status = look::body(box, look::at(0, -80, {430, 44}), look::literal({}), 30);
    card.play = look::mainButton(box, look::at(0, -145, {300, 90}), look::literal(text("play_upper", "PLAY")),
                                 [this] { Play(); });
    card.play->node().name = morning ? "PlayMorning" : "PlayEvening";
}

void WGDailyChallengeV2Popup::buildCalendar(Node& parent) {
    monthText = look::body(parent, look::sized(900, 50), look::literal({}), 36);
    Node& grid = look::box(parent, "Calendar", look::sized(900, 6 * 62));
    for (int cell = 0; cell < 42; ++cell) {
        const float x = -390 + static_cast<float>(cell % 7) * 130;
        const float y = 155 - static_cast<float>(cell / 7) * 62;
        Node& day = look::box(grid, "Day" + std::to_string(cell), look::at(x, y, {120, 58}));
        dayNumbers.push_back(&look::body(day, look::at(-22, 0, {70, 50}), look::literal({}), 30));
        dayMarks.push_back(&look::label(day, look::at(28, 0, {60, 50}), look::literal({}), 34, look::kGold));
    }
}

void WGDailyChallengeV2Popup::onEnable() {
    Refresh();
}

void WGDailyChallengeV2Popup::Refresh() {
    DailyChallengeManager* days = manager();
    const DateTime now = DateTimeCheat::Now();
    look::setText(*dateText, look::literal(std::string(kMonths[now.month() - 1]) + " " + std::to_string(now.day())));
    const challenge::SimpleDay today = days ? days->TodaySimple() : challenge::SimpleDay{};
    const Period open = DailyChallengeManager::CurrentPeriod();
    const int hour = now.hour();
    for (const bool morning : {true, false}) {
        PeriodCard& card = morning ? morningCard : eveningCard;
        const Period period = morning ? Period::Morning : Period::Evening;
        const bool finished = morning ? today.morningFinished : today.eveningFinished;
        const bool upcoming = morning ? hour < 6 : hour < 17;
        const bool isOpen = open == period;
        const std::vector<challenge::StageProgress> stages =
            days ? days->today.stages(period) : std::vector<challenge::StageProgress>{};
        for (int i = 0; i < challenge::kStageCount; ++i) {
            const bool done = i < static_cast<int>(stages.size()) && stages[static_cast<std::size_t>(i)].done;
            card.stages[static_cast<std::size_t>(i)]->color = done ? look::kGold : kDim;
        }
        card.glyph->color = finished || upcoming || isOpen ? look::kGold : kDim;
        const int done = static_cast<int>(std::ranges::count_if(stages, &challenge::StageProgress::done));
        look::setText(*card.status, look::literal(finished   ? text("challenge_done_upper", "COMPLETE")
                                                  : isOpen   ? format("{0}/{1}", done, challenge::kStageCount)
                                                  : upcoming ? text("challenge_upcoming_upper", "COMING UP")
                                                             : text("challenge_missed_upper", "MISSED")));
        card.play->node().setActive(isOpen && !finished);
    }
    if (days)
        look::setText(*badgesText,
                      look::literal(format(
                          text("challenge_badges", "This month: {0} mornings, {1} evenings - badges at {2}, {3}, {4}"),
                          days->FinishedThisMonth(true, false), days->FinishedThisMonth(false, true),
                          (*GameEcon::challengeBadgeReqs)[0], (*GameEcon::challengeBadgeReqs)[1],
                          (*GameEcon::challengeBadgeReqs)[2])));
    refreshCalendar();
    refreshPartner();
}

void WGDailyChallengeV2Popup::refreshCalendar() {
    const DateTime today = DateTimeCheat::Today();
    look::setText(*monthText,
                  look::literal(std::string(kMonths[today.month() - 1]) + " " + std::to_string(today.year())));
    const int lead = DateTime(today.year(), today.month(), 1).dayOfWeek();
    const int days = DateTime::daysInMonth(today.year(), today.month());
    for (int cell = 0; cell < 42; ++cell) {
        const int day = cell - lead + 1;
        Label& number = *dayNumbers[static_cast<std::size_t>(cell)];
        Label& mark = *dayMarks[static_cast<std::size_t>(cell)];
        const bool inMonth = day >= 1 && day <= days;
        number.node().parent()->setActive(inMonth);
        if (!inMonth)
            continue;
        look::setText(number, look::literal(std::to_string(day)));
        number.color = day == today.day() ? look::kGold : (day > today.day() ? kDim : look::theme().ink);
        const auto progress = manager() ? manager()->DayProgressOf(day, today.month(), today.year()) : std::nullopt;
        std::string marks;
        if (progress && progress->morningFinished)
            marks += kSun;
        if (progress && progress->eveningFinished)
            marks += kMoon;
        // A day missed since the player's first challenge; the days before it are nobody's.
        const double date = challenge::oaDate(today.year(), today.month(), day);
        const bool known = manager() && (!manager()->month.empty() ? manager()->month.begin()->first
                                                                   : manager()->today.oaDate) <= date;
        if (!progress && day < today.day() && known)
            marks = look::icon::kClose;
        look::setText(mark, look::literal(marks));
        mark.color = progress ? look::kGold : kDim;
    }
}

void WGDailyChallengeV2Popup::refreshPartner() {
    DailyChallengeManager* days = manager();
    const bool paired = days && days->partner;
    if (paired)
        look::setText(*partnerText,
                      look::literal(format(text("if_your_partner_finishes",
                                                "If {0} finishes their Daily Challenge you'll both earn 2x rewards!"),
                                           days->partner->name)));
    else
        look::setText(*partnerText, look::literal(text("challenge_no_partner", "Play with a friend for 2x rewards!")));
    partnerButton->node().setActive(days && !paired && !days->friends.empty());
    collectButton->node().setActive(days && (days->PartnerRewardDue(true) || days->PartnerRewardDue(false)));
}

void WGDailyChallengeV2Popup::choosePartner() {
    DailyChallengeManager* days = manager();
    if (!days || days->friends.empty())
        return;
    // The friend who plays and is free: the list is ordered with the unpaired first.
    const std::string id = toText(member(days->friends.front(), "fbid"));
    partnerButton->setInteractable(false);
    days->RequestPartnership(id, [self = Ref(this)](bool) {
        if (!self)
            return;
        self->partnerButton->setInteractable(true);
        self->Refresh();
    });
}

void WGDailyChallengeV2Popup::collectPartnerReward() {
    if (collecting || !manager())
        return;
    collecting = true;
    const Decimal paid = manager()->CollectPartnerReward();
    collecting = false;
    if (paid > 0)
        look::toast(look::literal("+" + paid.toString()));
    Refresh();
}

void WGDailyChallengeV2Popup::Play() {
    DailyChallengeManager* days = manager();
    const Period open = DailyChallengeManager::CurrentPeriod();
    if (!days || open == Period::None || !days->today.levelSet(open)) {
        // The stages come from the challenge server; ask again for next time.
        if (days)
            days->RequestChallengeData(true);
        showNoConnectionNotice({});
        return Close();
    }
    Port<PlayModePort>::get().setPlayingChallenge(true);
    Close();
    App::getBehavior()->PlayGame();
}

void WGDailyChallengeV2Popup::Close() {
    WGWindow::CloseWindow(node());
}

// The stage's completion popup.

void WGDailyChallengeLevelComplete::build() {
    const look::Popup popup =
        look::popup(node(), {.title = look::literal(text("challenge_stage_clear_upper", "WELL DONE!")),
                             .closable = false,
                             .celebrate = true});
    heading = look::heading(*popup.panel, look::sized(800, 90), look::literal({}), 56);
    reward = look::coinAmount(*popup.panel, look::sized(400, 90), "");
    continueButton =
        look::mainButton(*popup.panel, {}, look::literal(text("continue_upper", "CONTINUE")), [this] { Continue(); });
    continueButton->node().name = "Continue";
}

void WGDailyChallengeLevelComplete::onEnable() {
    continueButton->setInteractable(true);
    DailyChallengeManager* days = manager();
    const bool whole = days && days->CurrentChallengeComplete();
    const int index = days ? days->CurrentIndex() : 0;
    look::setText(*heading, look::literal(whole ? text("challenge_complete_upper", "CHALLENGE COMPLETE!")
                                                : format(text("challenge_stage_complete_upper", "STAGE {0} COMPLETE!"),
                                                         index + (days && days->CurrentProgress()->done ? 1 : 0))));
    const auto tier = days ? days->CurrentTier() : std::nullopt;
    look::setText(*reward, look::literal("+" + std::to_string(tier ? tier->reward : 0)));
}

void WGDailyChallengeLevelComplete::Continue() {
    if (!continueButton->interactable())
        return;
    continueButton->setInteractable(false);
    WGWindow::CloseWindow(node());
    if (MainController* controller = MainController::instance())
        controller->OnLevelClearClosed();
}

void showStageComplete() {
    showPopup("WGDailyChallengeLevelComplete");
}

// The lobby's way in.

namespace {

struct LobbyChallengeButton : Component {
    Ref<look::Button> button;
    Ref<Label> caption;
    bool inRequest = false;

    void onCreate() override {
        NotificationCenter::Observe(this, DailyChallengeManager::kDataUpdate, [this] { refresh(); });
        NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this] { refresh(); });
    }
    void onStart() override {
        refresh();
        // Every visit to the lobby asks, within the throttle.
        if (DailyChallengeManager* days = manager())
            days->RequestChallengeData();
    }
    void refresh() {
        DailyChallengeManager* days = manager();
        const bool shown = days && DailyChallengeManager::FeatureAvailable();
        button->node().setActive(shown);
        if (!shown)
            return;
        const int index = days->CurrentIndex();
        const int count = days->CurrentChallengeComplete() ? challenge::kStageCount : std::max(index, 0);
        if (caption)
            look::setText(*caption,
                          look::literal(format("{0}\n({1}/{2})", text("daily_challenge_upper", "DAILY CHALLENGE"),
                                               count, challenge::kStageCount)));
    }
    void clicked() {
        DailyChallengeManager* days = manager();
        if (inRequest || !days)
            return;
        inRequest = true;
        button->setInteractable(false);
        // The lobby's button asks at once, past the throttle.
        days->RequestServerUpdate([self = Ref(this)](bool) {
            if (!self)
                return;
            self->inRequest = false;
            self->button->setInteractable(true);
            showPopup(kChallengePopup);
        });
    }
};

} // namespace

void installChallengePopups() {
    registerPopup<WGDailyChallengeV2Popup>();
    registerPopup<WGDailyChallengeLevelComplete>();
    contribute(mount::kLobbyButtons, 20, [](Node& buttons) {
        look::Button& button =
            look::roundButton(buttons, look::sized(128, 128), kSun, {}, look::literal("DAILY CHALLENGE"));
        button.node().name = "DailyChallenge";
        LobbyChallengeButton& way = button.node().add<LobbyChallengeButton>();
        way.button = button;
        way.caption = button.node().child(0).get<Label>();
        // Two lines, so that the caption keeps clear of its neighbours'.
        if (way.caption)
            way.caption->fontSize = 28;
        button.clicked.connect(&way, [&way] { way.clicked(); });
    });
}
