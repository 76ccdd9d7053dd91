/*
 * Draws the daily challenge to the player: the main popup with its inner windows, the month's
 * badges, the popup after a finished stage, and the lobby button that leads in. Nothing of the
 * challenge is stored here; the views read DailyChallengeManager and redraw when it or the social
 * port posts an update. The main popup builds its nodes once with empty labels, and Refresh fills
 * them from the manager's records and the clock. The begin and reward windows take turns through a
 * small queue, while help and the friend picker open directly. Play hands over to the game, and
 * the stage popup hands back to the game's controller when it closes.
 */
#include "events/challenge/DailyChallengePopups.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "core/economy/GameEcon.h"
#include "core/player/Player.h"
#include "core/player/PlayerProperties.h"
#include "core/ports/GameBehavior.h"
#include "core/ports/PlayModePort.h"
#include "core/ports/SocialPort.h"
#include "core/text/ClockTimes.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/draw/Label.h"
#include "engine/input/Input.h"
#include "engine/values/Format.h"
#include "engine/values/Text.h"
#include "engine/widgets/ScrollView.h"
#include "events/challenge/DailyChallenge.h"
#include "games/letterwheel/play/MainController.h"
#include "shell/Notices.h"
#include "ui/coins/GridCoinCollectAnimation.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"

#include <nlohmann/json.hpp>

using namespace engine;
using challenge::Period;

namespace {

// Text rather than pictures, so that refreshCalendar can append both to one label when a day has
// both periods finished.
constexpr const char* kSun = "\ue430";
constexpr const char* kMoon = "\ue3a8";

/// The hours in which a period is open, as the player's language writes them: 6:00 to 13:00 and 17:00 to midnight.
std::string periodHours(bool evening) {
    const std::string language = clocktimes::language();
    // 24 is midnight as the end of the evening. Refresh repeats the opening hours 6 and 17 in its
    // test for upcoming periods, so a change here has to be made there too.
    return evening ? clocktimes::hours(17, 24, language) : clocktimes::hours(6, 13, language);
}

// Callers test the result for null: without a manager the popup still draws, with dim stages and
// no way to play or pair.
DailyChallengeManager* challengeManager() {
    return DailyChallengeManager::Instance();
}

std::string text(const char* key, const char* fallback) {
    return Localization::Localize(key, fallback);
}

/// A date in capitals, by the language's pattern and its names of the months.
std::string capitalDate(DateTime date, const char* key, const char* pattern) {
    // The key finds a pattern, not a finished date. Capitals are applied after formatting, since
    // raising the pattern itself would alter its letters: "MMMM d" first becomes "March 5", then
    // "MARCH 5".
    return toUpper(date.format(text(key, pattern)));
}

// The colour of whatever is not reached, missed or still to come; look::kGold is its counterpart
// throughout.
const Color kDim = Color::hex(0x9AA0B4);

// Makes a hidden window inside the popup: backdrop first, then the tile, so that the content which
// the caller adds comes after both. It stays inactive until ShowSubWindow or a direct setActive
// shows it.
Node& subWindow(Node& parent, const char* name, Vec2 size) {
    Node& window = look::box(parent, name, look::sized(size.x, size.y));
    // The dim backdrop catches the pointer, so that the popup's own buttons wait until the window closes.
    look::plate(window, look::sized(1080, 1920), Color::hex(0x000000).withAlpha(0.45f), 0).node().add<HitArea>();
    look::plate(window, look::sized(size.x, size.y), look::theme().tile, 40);
    window.setActive(false);
    return window;
}

} // namespace

// The main popup.

void WGDailyChallengeV2Popup::onCreate() {
    NotificationCenter::Observe(this, DailyChallengeManager::kDataUpdate, [this] {
        // The friends came with the data: the picker is made anew from them.
        pickerBuilt = false;
        // A picker that is open now keeps its rows, because Refresh does not touch them; the
        // cleared flag takes effect the next time openPartnerPicker runs.
        Refresh();
    });
    NotificationCenter::Observe(this, SocialPort::kUpdate, [this] {
        // Signed in, the challenge server is asked for the friends who play, once the network named more of them
        // than it knows.
        DailyChallengeManager* days = challengeManager();
        if (days && connected() && Port<SocialPort>::get().friendIds().size() > days->friends.size())
            days->RequestChallengeData(true);
        // Redraws even when no request was sent, because signing in or out swaps the connect
        // button for the partner button.
        Refresh();
    });
}

// An empty player id is what counts as not signed in, here and for both buttons of the partner
// row.
bool WGDailyChallengeV2Popup::connected() {
    return !Port<SocialPort>::get().playerId().empty();
}

// Asks the social port for a picture and puts it into the frame when it arrives. The answer may
// come after the frame is gone, so the callback holds a Ref and tests it before drawing.
void WGDailyChallengeV2Popup::showPicture(Node& frame, const std::string& socialId) {
    Ref<Node> target = &frame;
    Port<SocialPort>::get().profilePicture(
        socialId,
        [target](const std::string& fileName, Sprite picture) {
            // A file name of nine characters or fewer is taken as no picture. The min keeps substr
            // in range: for a name of three characters it starts at 3 and yields an empty string,
            // whereas starting at 9 would throw.
            if (!target || !picture || fileName.substr(std::min<std::size_t>(fileName.size(), 9)).empty())
                return;
            // Clears the frame first, so that a second answer replaces the picture instead of
            // stacking on it.
            target->destroyChildren();
            look::picture(*target, look::at(0, 0, target->sizeDelta), picture);
        },
        [] { engine::logError("Failed to get avatar image"); });
}

// Creates the nodes that the other methods later use without a null check, such as dateText and
// the period cards, so it has to run before the first Refresh. Sub-windows hang on the popup's own
// node, not on the panel, and are made last.
void WGDailyChallengeV2Popup::build() {
    const look::Popup popup = look::popup(
        node(), {.title = look::literal(text("daily_challenge_upper", "DAILY CHALLENGE")), .size = {980, 0}});
    Node& panel = *popup.panel;
    dateText = look::heading(panel, look::sized(900, 70), look::literal({}), 54);
    Node& periods = look::box(panel, "Periods", look::sized(940, 400));
    buildPeriod(periods, true);
    buildPeriod(periods, false);
    badgesText = look::body(panel, look::sized(900, 50), look::literal({}), 34);
    buildBadges(panel);
    buildCalendar(panel);
    partnerText = look::body(panel, look::sized(900, 100), look::literal({}), 36);
    Node& partnerRow = look::row(panel, "Partner", look::sized(940, 120), 30);
    // Left empty on purpose: refreshPartner takes a frame without children as the sign that the
    // picture has yet to be fetched.
    partnerPicture = &look::box(partnerRow, "PartnerPicture", look::sized(110, 110));
    // Friends come from the social network: a player who has not signed in is asked to first.
    connectButton =
        look::secondaryButton(partnerRow, look::sized(560, 110), look::literal(text("connect_upper", "CONNECT")), [] {
            if (Port<SocialPort>::get().loginOffered())
                Port<SocialPort>::get().logIn();
        });
    look::withIcon(*connectButton, look::icon::kPerson);
    connectButton->node().name = "ConnectSocial";
    // Shares the row with the connect button. refreshPartner shows one of the two at most: this
    // one when signed in, the other when not, and neither once a partner is set.
    partnerButton = look::secondaryButton(partnerRow, look::sized(560, 110),
                                          look::literal(text("choose_partner_upper", "CHOOSE PARTNER")),
                                          [this] { openPartnerPicker(); });
    partnerButton->node().name = "ChoosePartner";
    look::Button& help = look::roundButton(partnerRow, look::sized(110, 110), look::icon::kHelp,
                                           [this] { helpWindow->setActive(true); });
    help.node().name = "Help";
    buildBeginWindow();
    buildHelpWindow();
    buildPartnerWindows();
}

void WGDailyChallengeV2Popup::buildPartnerWindows() {
    Node& picker = subWindow(node(), "SelectPartner", {860, 1000});
    pickerWindow = &picker;
    look::heading(picker, look::at(0, 420, {800, 80}), look::literal(text("choose_partner_upper", "CHOOSE PARTNER")),
                  50);
    // Lies in the same area as the list; openPartnerPicker shows it when the server sent no
    // friends.
    noFriendsText =
        look::body(picker, look::at(0, 60, {760, 300}),
                   look::literal(text("challenge_no_friends", "YOUR FRIENDS THAT PLAY WILL APPEAR HERE")), 36);
    pickerList = &look::scrollList(picker, look::at(0, -20, {800, 800}), 16);
    pickerList->node().name = "Friends";
    look::Button& closePicker = look::roundButton(picker, look::at(380, 450, {80, 80}), look::icon::kClose,
                                                  [this] { pickerWindow->setActive(false); });
    closePicker.node().name = "PickerClose";

    Node& reward = subWindow(node(), "PartnerReward", {860, 760});
    rewardWindow = &reward;
    look::heading(reward, look::at(0, 300, {800, 80}), look::literal(text("partner_reward_upper", "2X REWARD!")), 54);
    // The names, the description and the amount start empty, since fillRewardWindow writes them
    // when the window comes up and again on a Refresh while it is current.
    rewardNames = look::body(reward, look::at(0, 200, {780, 60}), look::literal({}), 36);
    rewardDescription = look::body(reward, look::at(0, 90, {780, 140}), look::literal({}), 34);
    rewardAmount = look::coinAmount(reward, look::at(0, -40, {400, 90}), "");
    collectButton =
        look::mainButton(reward, look::at(0, -220, {400, 110}), look::literal(text("collect_upper", "COLLECT")),
                         [this] { collectPartnerReward(); });
    collectButton->node().name = "CollectPartnerReward";
}

// Shows the friends to pair with, building the rows first if new data has come since they were
// last made. A player who is not signed in gets the login instead, where it is offered, and the
// picker stays closed.
void WGDailyChallengeV2Popup::openPartnerPicker() {
    DailyChallengeManager* days = challengeManager();
    if (!days)
        return;
    if (!connected()) {
        if (Port<SocialPort>::get().loginOffered())
            Port<SocialPort>::get().logIn();
        return;
    }
    // The cells are made once for the popup's life, from the friends the challenge server sent.
    if (!pickerBuilt) {
        pickerBuilt = true;
        noFriendsText->node().setActive(days->friends.empty());
        Node& content = *pickerList->content;
        content.destroyChildren();
        for (std::size_t i = 0; i < days->friends.size(); ++i) {
            const Json& entry = days->friends[i];
            const std::string id = toText(member(entry, "fbid"));
            // An entry whose flag is missing or cannot be read counts as free to pair.
            const bool taken = asBool(member(entry, "partner")).value_or(false);
            const std::string name = toText(member(entry, "name"));
            Node& row = look::box(content, "Row" + std::to_string(i), look::sized(760, 100));
            showPicture(look::box(row, "Picture", look::at(-330, 0, {90, 90})), id);
            // A taken friend's cell is 540 wide around -50, so it ends at 220, just where the 160
            // wide note centred on 300 begins. A free friend has no note and gets the wider cell.
            // An entry without a name shows its id.
            look::Button& cell =
                look::secondaryButton(row, look::at(taken ? -50 : 50, 0, {taken ? 540 : 640, 96}),
                                      look::literal(name.empty() ? id : name), [this, id, taken] {
                                          if (taken || pairing || !challengeManager())
                                              return;
                                          // One flag for all the rows: while a pairing is under
                                          // way, a tap on another friend does nothing. The answer
                                          // clears it whether the pairing worked or not.
                                          pairing = true;
                                          // The popup may be destroyed before the server answers,
                                          // hence the Ref in place of this. The result is ignored,
                                          // because Refresh shows from the manager whether there
                                          // is a partner now.
                                          challengeManager()->RequestPartnership(id, [self = Ref(this)](bool) {
                                              if (!self)
                                                  return;
                                              self->pairing = false;
                                              self->pickerWindow->setActive(false);
                                              self->Refresh();
                                          });
                                      });
            cell.node().name = "Friend" + std::to_string(i);
            cell.setInteractable(!taken);
            if (taken)
                look::body(row, look::at(300, 0, {160, 96}),
                           look::literal(text("challenge_has_partner", "HAS A PARTNER")), 26);
        }
        pickerList->setNormalizedPosition({0, 1});
    }
    // Outside the building block, so that a picker whose rows are still current opens as well.
    pickerWindow->setActive(true);
}

// Runs at the end of each refreshPartner, so a reward shows up with whichever update made it due.
// Repeated calls do no harm, since ShowSubWindow ignores a window that is current or waiting.
void WGDailyChallengeV2Popup::CheckForPartnerRewards() {
    DailyChallengeManager* days = challengeManager();
    if (days && (days->PartnerRewardDue(true) || days->PartnerRewardDue(false)))
        ShowSubWindow(*rewardWindow);
}

// Writes the reward window for the periods that are due at this moment, or closes it when none is
// left. Closing goes through CloseSubWindow, so the next waiting window gets its turn.
void WGDailyChallengeV2Popup::fillRewardWindow() {
    DailyChallengeManager* days = challengeManager();
    const bool morning = days && days->PartnerRewardDue(true), evening = days && days->PartnerRewardDue(false);
    // Gone with the day, or collected: the window has nothing left to pay.
    if (!days || !days->partner || (!morning && !evening))
        return CloseSubWindow(*rewardWindow);
    const std::string& partner = days->partner->name;
    const PlayerProperties* properties = App::Player() ? App::Player()->Properties() : nullptr;
    const std::string player =
        properties && !properties->name.empty() ? properties->name : text("challenge_you", "You");
    look::setText(*rewardNames, look::literal(player + " & " + partner));
    look::setText(
        *rewardDescription,
        look::literal(format(
            morning && evening ? text("you_and_partner_completed_both", "You and {0} completed both Daily Challenges!")
            : morning
                ? text("you_and_partner_completed_morning", "You and {0} both completed the Morning Daily Challenge!")
                : text("you_and_partner_completed_evening", "You and {0} both completed the Evening Daily Challenge!"),
            partner)));
    // A period that is not due adds zero. With rewards of 50 and 70, both due show 120, while the
    // evening alone shows 70.
    const Decimal amount = (morning ? days->rewardMorning : Decimal(0)) + (evening ? days->rewardEvening : Decimal(0));
    look::setText(*rewardAmount, look::literal(amount.toString()));
    // At least one period is due by this line, so this turns the button back on after
    // collectPartnerReward disabled it for an earlier payment.
    collectButton->setInteractable(morning || evening);
}

void WGDailyChallengeV2Popup::buildBeginWindow() {
    Node& window = subWindow(node(), "DailyChallengeBeginPopup", {860, 760});
    beginWindow = &window;
    beginTitle = look::heading(window, look::at(0, 300, {800, 80}), look::literal({}), 54);
    beginDay = look::body(window, look::at(0, 220, {800, 60}), look::literal({}), 34);
    for (const bool morning : {true, false}) {
        look::glyph(window, look::at(-330, morning ? 90 : -40, {90, 90}), morning ? kSun : kMoon, look::kGold);
        // Five numbers per row at x = -200, -90, 20, 130 and 240, mornings above evenings. They
        // are kept in stage order, since refreshBeginWindow pairs them with the stages by index.
        for (int i = 0; i < challenge::kStageCount; ++i) {
            Label& mark = look::body(window, look::at(-200 + static_cast<float>(i) * 110, morning ? 90 : -40, {90, 90}),
                                     look::literal(std::to_string(i + 1)), 48);
            (morning ? beginMorningMarks : beginEveningMarks).push_back(&mark);
        }
    }
    beginPlay =
        look::mainButton(window, look::at(0, -200, {400, 110}), look::literal(text("play_upper", "PLAY")), [this] {
            // A tap that arrives after the window was closed must not start the game again.
            if (!beginWindow->activeSelf())
                return;
            CloseSubWindow(*beginWindow);
            Play();
        });
    beginPlay->node().name = "BeginPlay";
    look::Button& close = look::roundButton(window, look::at(380, 330, {80, 80}), look::icon::kClose,
                                            [this] { CloseSubWindow(*beginWindow); });
    close.node().name = "BeginClose";
}

// Help stands outside the queue: its buttons set it active or inactive directly, so it can open
// over whatever the queue shows.
void WGDailyChallengeV2Popup::buildHelpWindow() {
    Node& window = subWindow(node(), "InfoPopup", {860, 900});
    helpWindow = &window;
    look::heading(window, look::at(0, 360, {800, 80}), look::literal(text("how_to_play_upper", "HOW TO PLAY")), 54);
    look::body(window, look::at(0, 40, {780, 560}),
               look::literal(text("daily_challenge_help",
                                  "Every day brings two challenges of five stages each: one in the morning, from "
                                  "6:00AM to 1:00PM, and one in the evening, from 5:00PM to 12:00AM.\n\nEach stage "
                                  "asks for a number of words of at least length. Finish all five to earn the day's "
                                  "badge, and pair with a friend: when you both finish, you both earn 2x rewards!")),
               34);
    look::Button& done = look::mainButton(window, look::at(0, -360, {360, 100}), look::literal(text("ok_upper", "OK")),
                                          [this] { helpWindow->setActive(false); });
    done.node().name = "HelpClose";
}

// Fills the begin window for the period open now. It also runs on a Refresh while the window
// shows, so the period may have ended since the window opened.
void WGDailyChallengeV2Popup::refreshBeginWindow() {
    DailyChallengeManager* days = challengeManager();
    const Period open = DailyChallengeManager::CurrentPeriod();
    if (open == Period::None) {
        // Nothing to begin: a window that shows now closes at once.
        if (beginWindow->activeSelf())
            CloseSubWindow(*beginWindow);
        return;
    }
    const bool evening = open == Period::Evening;
    look::setText(*beginTitle, look::literal(evening ? DailyChallengeManager::EveningTitle()
                                                     : DailyChallengeManager::MorningTitle()));
    look::setText(*beginDay,
                  look::literal(format(text("every_day_time_window_upper", "EVERY DAY {0}"), periodHours(evening))));
    for (const bool morning : {true, false}) {
        const std::vector<challenge::StageProgress> stages =
            days ? days->today.stages(morning ? Period::Morning : Period::Evening)
                 : std::vector<challenge::StageProgress>{};
        auto& marks = morning ? beginMorningMarks : beginEveningMarks;
        // The stage list may be shorter than the marks, or empty when there is no manager; a mark
        // without a stage stays dim.
        for (std::size_t i = 0; i < marks.size(); ++i)
            marks[i]->color = i < stages.size() && stages[i].done ? look::kGold : kDim;
    }
    // Missing levels are not tested here. Play deals with them by asking the server and showing a
    // notice.
    beginPlay->setInteractable(days && !days->CurrentChallengeComplete());
}

// Puts a window in line and shows it at once if nothing is current. A window that is already
// current or waiting is not added twice, so with begin showing and reward waiting, another request
// for reward changes nothing.
void WGDailyChallengeV2Popup::ShowSubWindow(Node& window) {
    if (currentWindow.get() == &window ||
        std::ranges::any_of(pendingWindows, [&window](const Ref<Node>& entry) { return entry.get() == &window; }))
        return;
    pendingWindows.push_back(&window);
    if (!currentWindow)
        ProgressQueue();
}

// Hides a window and, if it was the current one, brings up the next. Closing a window that is not
// current only hides it and leaves the line as it was.
void WGDailyChallengeV2Popup::CloseSubWindow(Node& window) {
    window.setActive(false);
    if (currentWindow.get() == &window) {
        // Has to be cleared before ProgressQueue, which takes nothing from the line while a window
        // is current.
        currentWindow = nullptr;
        ProgressQueue();
    }
}

// Moves the first waiting window to the front, shows it and fills it. With a window already
// current, it takes none from the line and just fills that one afresh.
void WGDailyChallengeV2Popup::ProgressQueue() {
    // A loop rather than a single step, because an entry whose node was destroyed gives an empty
    // Ref; it is dropped and the next one is tried.
    while (!pendingWindows.empty() && !currentWindow) {
        currentWindow = pendingWindows.front();
        pendingWindows.erase(pendingWindows.begin());
    }
    if (!currentWindow)
        return;
    // Activation comes before filling, as refreshBeginWindow closes the window only if it is
    // active. Filling may therefore close it again, which calls back into this method for the next
    // in line.
    currentWindow->setActive(true);
    if (currentWindow.get() == beginWindow.get())
        refreshBeginWindow();
    else if (currentWindow.get() == rewardWindow.get())
        fillRewardWindow();
}

// Builds one period's card and keeps its changing parts in morningCard or eveningCard. Title and
// hours are fixed here; Refresh sets the colours, the status and whether the play button shows.
void WGDailyChallengeV2Popup::buildPeriod(Node& parent, bool morning) {
    PeriodCard& card = morning ? morningCard : eveningCard;
    Node& box = look::box(parent, morning ? "Morning" : "Evening", look::at(morning ? -235 : 235, 0, {455, 400}));
    look::plate(box, look::sized(455, 400), look::theme().ink.withAlpha(0.08f), 36);
    card.glyph = look::glyph(box, look::at(0, 140, {100, 100}), morning ? kSun : kMoon, look::kGold);
    card.title = look::body(
        box, look::at(0, 70, {430, 50}),
        look::literal(morning ? DailyChallengeManager::MorningTitle() : DailyChallengeManager::EveningTitle()), 32);
    // The parameter asks for the evening, hence the negation.
    look::body(box, look::at(0, 28, {430, 40}), look::literal(periodHours(!morning)), 26);
    for (int i = 0; i < challenge::kStageCount; ++i)
        card.stages.push_back(
            &look::glyph(box, look::at(-140 + static_cast<float>(i) * 70, -25, {56, 56}), look::icon::kStar, kDim));
    card.status = look::body(box, look::at(0, -80, {430, 44}), look::literal({}), 30);
    // Play takes no period: it starts the one open now, not the one of this card. That agrees
    // because Refresh shows the button just on the open period's card.
    card.play = look::mainButton(box, look::at(0, -145, {300, 90}), look::literal(text("play_upper", "PLAY")),
                                 [this] { Play(); });
    card.play->node().name = morning ? "PlayMorning" : "PlayEvening";
}

void WGDailyChallengeV2Popup::buildCalendar(Node& parent) {
    monthText = look::body(parent, look::sized(900, 50), look::literal({}), 36);
    // The days of the week over their columns, Sunday first, as the grid counts them.
    Node& weekdays = look::box(parent, "Weekdays", look::sized(900, 44));
    // Empty parts are kept so that a blank entry in a translation does not shift the letters after
    // it into the wrong columns. A list with fewer than seven entries leaves the last columns
    // blank.
    const std::vector<std::string> initials = split(text("calendar_weekdays", "S,M,T,W,T,F,S"), ",", EmptyParts::Keep);
    for (int column = 0; column < 7; ++column)
        look::label(weekdays, look::at(-390 + static_cast<float>(column) * 130, 0, {120, 44}),
                    look::literal(column < std::ssize(initials) ? initials[static_cast<std::size_t>(column)] : ""), 28,
                    kDim)
            .node()
            .name = "Weekday" + std::to_string(column);
    Node& grid = look::box(parent, "Calendar", look::sized(900, 6 * 62));
    // Six weeks of seven cells cover the longest case: a month of 31 days that starts on a
    // Saturday has six blank cells before it and so needs 37, more than five weeks hold.
    for (int cell = 0; cell < 42; ++cell) {
        const float x = -390 + static_cast<float>(cell % 7) * 130;
        // Whole-number division gives the row: cells 0 to 6 lie at y = 155, and the sixth row at
        // 155 - 5 * 62 = -155, which centres the grid.
        const float y = 155 - static_cast<float>(cell / 7) * 62;
        Node& day = look::box(grid, "Day" + std::to_string(cell), look::at(x, y, {120, 58}));
        // The number has to be a direct child of the day's box, because refreshCalendar hides the
        // whole day through the number's parent.
        dayNumbers.push_back(&look::body(day, look::at(-22, 0, {70, 50}), look::literal({}), 30));
        dayMarks.push_back(&look::label(day, look::at(28, 0, {60, 50}), look::literal({}), 34, look::kGold));
    }
}

void WGDailyChallengeV2Popup::onEnable() {
    Refresh();
    // Each showing starts the queue afresh; the begin window comes when there is a stage to play now.
    pendingWindows.clear();
    if (currentWindow)
        currentWindow->setActive(false);
    currentWindow = nullptr;
    // Not part of the queue, so clearing the queue would leave it open from an earlier showing.
    helpWindow->setActive(false);
    DailyChallengeManager* days = challengeManager();
    if (days && DailyChallengeManager::CurrentPeriod() != Period::None && !days->CurrentChallengeComplete())
        ShowSubWindow(*beginWindow);
}

// Redraws the whole popup from the manager and the clock. It runs on showing, on data and social
// updates, and after pairing or collecting, so it must give the same picture however often it is
// called.
void WGDailyChallengeV2Popup::Refresh() {
    DailyChallengeManager* days = challengeManager();
    // A new day drops the partner; the day's change comes back here with its own update.
    if (days && days->CheckDayRollover())
        return days->CheckAndHandleRollover();
    // The testers' clock, which the calendar reads as well, so that a shifted date moves both
    // together.
    const DateTime now = DateTimeCheat::Now();
    look::setText(*dateText, look::literal(capitalDate(now, "challenge_date_format", "MMMM d")));
    const challenge::SimpleDay today = days ? days->TodaySimple() : challenge::SimpleDay{};
    const Period open = DailyChallengeManager::CurrentPeriod();
    const int hour = now.hour();
    for (const bool morning : {true, false}) {
        PeriodCard& card = morning ? morningCard : eveningCard;
        const Period period = morning ? Period::Morning : Period::Evening;
        const bool finished = morning ? today.morningFinished : today.eveningFinished;
        // Tells a period still to come from one that has passed. At 14:00 the morning is neither
        // upcoming nor open and reads as missed unless finished, while the evening is still coming
        // up.
        const bool upcoming = morning ? hour < 6 : hour < 17;
        const bool isOpen = open == period;
        const std::vector<challenge::StageProgress> stages =
            days ? days->today.stages(period) : std::vector<challenge::StageProgress>{};
        for (int i = 0; i < challenge::kStageCount; ++i) {
            // Without levels the stage list can be empty, so the index is tested before the stage
            // is read.
            const bool done = i < static_cast<int>(stages.size()) && stages[static_cast<std::size_t>(i)].done;
            card.stages[static_cast<std::size_t>(i)]->color = done ? look::kGold : kDim;
        }
        card.glyph->color = finished || upcoming || isOpen ? look::kGold : kDim;
        const int done = static_cast<int>(std::ranges::count_if(stages, &challenge::StageProgress::done));
        // The order of the cases matters: a period finished while still open reads as complete,
        // not as 5/5, and only what is neither finished, open nor upcoming is missed.
        look::setText(*card.status, look::literal(finished   ? text("challenge_done_upper", "COMPLETE")
                                                  : isOpen   ? format("{0}/{1}", done, challenge::kStageCount)
                                                  : upcoming ? text("challenge_upcoming_upper", "COMING UP")
                                                             : text("challenge_missed_upper", "MISSED")));
        card.play->node().setActive(isOpen && !finished);
    }
    if (days)
        look::setText(*badgesText, look::literal(format(
                                       text("challenge_month_count", "This month: {0} mornings, {1} evenings"),
                                       days->FinishedThisMonth(true, false), days->FinishedThisMonth(false, true))));
    for (const Ref<WGDailyChallengeBadgeDisplay>& badge : badges)
        if (badge)
            badge->Refresh();
    refreshCalendar();
    refreshPartner();
    if (beginWindow && beginWindow->activeSelf())
        refreshBeginWindow();
    // The day's state may have changed while the window was up; this rewrites the amount or closes
    // the window if nothing is due any more.
    if (rewardWindow && currentWindow.get() == rewardWindow.get())
        fillRewardWindow();
}

void WGDailyChallengeV2Popup::buildBadges(Node& parent) {
    Node& row = look::row(parent, "Badges", look::sized(900, 120), 60);
    for (int index = 0; index < 3; ++index) {
        look::Button& button = look::roundButton(row, look::sized(110, 110), look::icon::kTrophy);
        button.node().name = "Badge" + std::to_string(index);
        WGDailyChallengeBadgeDisplay& badge = button.node().add<WGDailyChallengeBadgeDisplay>();
        // The index picks this badge's requirement from GameEcon::challengeBadgeReqs. The fields
        // are set after add, so the display draws nothing useful until the popup's first Refresh.
        badge.badgeIndex = index;
        badge.badgeImage = button.label;
        // Above the badge, over the periods, so that the calendar below stays in sight.
        Node& tip = look::box(button.node(), "ToolTip", look::at(0, 120, {220, 96}));
        look::plate(tip, look::sized(220, 96), look::theme().ink, 26);
        badge.toolTipProgress = &look::label(tip, look::sized(200, 80), look::literal({}), 44, look::kGold);
        tip.setActive(false);
        badge.toolTip = &tip;
        button.clicked.connect(&badge, [&badge] { badge.OnBadgeClick(); });
        badges.emplace_back(&badge);
    }
    // A second pass, because the badges must all exist before they can be linked. Each of the
    // three ends up with the other two, whose tips it closes when tapped.
    for (const Ref<WGDailyChallengeBadgeDisplay>& badge : badges)
        for (const Ref<WGDailyChallengeBadgeDisplay>& other : badges)
            if (other.get() != badge.get())
                badge->otherBadges.push_back(other);
}

// Lays the current month over the 42 fixed cells, hiding those before the first and after the last
// day, and marks each day by what was finished on it.
void WGDailyChallengeV2Popup::refreshCalendar() {
    const DateTime today = DateTimeCheat::Today();
    look::setText(*monthText, look::literal(capitalDate(today, "calendar_month_format", "MMMM yyyy")));
    // The weekday of the 1st, with Sunday as 0, is the number of blank cells. For a month starting
    // on a Wednesday it is 3: cell 3 gives 3 - 3 + 1 = day 1, and cell 0 gives -2 and is hidden.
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
        // Today is gold, later days are dim and past days take the normal ink.
        number.color = day == today.day() ? look::kGold : (day > today.day() ? kDim : look::theme().ink);
        const auto progress =
            challengeManager() ? challengeManager()->DayProgressOf(day, today.month(), today.year()) : std::nullopt;
        std::string marks;
        if (progress && progress->morningFinished)
            marks += kSun;
        if (progress && progress->eveningFinished)
            marks += kMoon;
        // A day missed since the player's first challenge; the days before it are nobody's.
        const double date = challenge::oaDate(today.year(), today.month(), day);
        // The map is sorted by date, so its first key is the earliest recorded day; with no
        // history, today's record stands in. If the first record is from the 10th and today is the
        // 15th, an unfinished 12th gets a cross and the 5th stays blank.
        const bool known =
            challengeManager() && (!challengeManager()->month.empty() ? challengeManager()->month.begin()->first
                                                                      : challengeManager()->today.oaDate) <= date;
        if (!progress && day < today.day() && known)
            marks = look::icon::kClose;
        look::setText(mark, look::literal(marks));
        mark.color = progress ? look::kGold : kDim;
    }
}

// Shows the partner or the way to get one, then looks for rewards that became due.
void WGDailyChallengeV2Popup::refreshPartner() {
    DailyChallengeManager* days = challengeManager();
    const bool paired = days && days->partner;
    if (paired)
        look::setText(*partnerText,
                      look::literal(format(text("if_your_partner_finishes",
                                                "If {0} finishes their Daily Challenge you'll both earn 2x rewards!"),
                                           days->partner->name)));
    else
        look::setText(*partnerText, look::literal(text("challenge_no_partner", "Play with a friend for 2x rewards!")));
    partnerButton->node().setActive(days && !paired && connected());
    connectButton->node().setActive(days && !paired && !connected());
    partnerPicture->setActive(paired);
    // Refresh runs often; a frame that already holds a picture is not fetched again.
    if (paired && partnerPicture->children().empty())
        showPicture(*partnerPicture, days->partner->fbId);
    CheckForPartnerRewards();
}

// Pays the partner's reward and closes its window. The collecting flag covers the time inside the
// manager's call, during which an update could run Refresh and turn the button on again.
void WGDailyChallengeV2Popup::collectPartnerReward() {
    if (collecting || !challengeManager() || !collectButton->interactable())
        return;
    // The window's button goes dead first: a second tap before it hides pays nothing.
    collecting = true;
    collectButton->setInteractable(false);
    const Decimal paid = challengeManager()->CollectPartnerReward();
    collecting = false;
    // Zero means that nothing was due any more, so no toast claims coins.
    if (paid > 0)
        look::toast(look::literal("+" + paid.toString()));
    // The shares are marked as collected by now, so the Refresh that follows does not put the
    // reward window back in line.
    CloseSubWindow(*rewardWindow);
    Refresh();
}

// Starts the open period's current stage, or explains why it cannot. Either way the popup closes.
void WGDailyChallengeV2Popup::Play() {
    DailyChallengeManager* days = challengeManager();
    const Period open = DailyChallengeManager::CurrentPeriod();
    if (!days || open == Period::None || !days->today.levelSet(open)) {
        // The stages come from the challenge server; ask again for next time.
        if (days)
            days->RequestChallengeData(true);
        // A server that answers without levels that can be played is not a lost connection.
        if (days && days->ServerAnswered())
            showNotice("try_again_later_upper", "challenge_levels_unavailable", "ok_upper");
        else
            showNoConnectionNotice({});
        return Close();
    }
    // The mode has to be set before the game starts, so that it opens as a challenge. It also
    // captures the period: a stage begun at 12:58 still counts for the morning after 13:00.
    Port<PlayModePort>::get().setPlayingChallenge(true);
    Close();
    App::getBehavior()->PlayGame();
}

void WGDailyChallengeV2Popup::Close() {
    WGWindow::CloseWindow(node());
}

// The month's badges.

void WGDailyChallengeBadgeDisplay::Refresh() {
    DailyChallengeManager* days = challengeManager();
    // Mornings and evenings count together towards a badge.
    const int count = days ? days->FinishedThisMonth(true, true) : 0;
    const auto& required = *GameEcon::challengeBadgeReqs;
    // Without a requirement to reach, the badge stays locked.
    const bool known = badgeIndex >= 0 && static_cast<std::size_t>(badgeIndex) < required.size();
    const int needed = known ? required[static_cast<std::size_t>(badgeIndex)] : 0;
    if (toolTipProgress)
        look::setText(*toolTipProgress, look::literal(known ? format("{0}/{1}", count, needed) : "-"));
    // With 10 needed, a count of 7 shows 7/10 and stays dim, and 10 turns it gold. The test of
    // known is needed because an unknown requirement is 0, which any count would reach.
    if (badgeImage)
        badgeImage->color = known && count >= needed ? look::kGold : kDim;
}

// Opens this badge's tip and closes the others first, so that one shows at a time.
void WGDailyChallengeBadgeDisplay::OnBadgeClick() {
    for (const Ref<WGDailyChallengeBadgeDisplay>& other : otherBadges)
        if (other)
            other->CloseToolTip();
    if (!toolTip)
        return;
    // The figures are read again at the tap, so the tip is current when it appears.
    Refresh();
    toolTip->setActive(true);
    // A second tap while it shows does not keep it longer.
    if (!callPending("closeToolTip"))
        callLater(
            kToolTipSeconds, [this] { CloseToolTip(); }, "closeToolTip");
}

void WGDailyChallengeBadgeDisplay::CloseToolTip() {
    // Drops the waiting timer as well. Otherwise a tip closed by a tap on another badge and then
    // opened again would be hidden early by the timer of its first showing.
    cancelCalls("closeToolTip");
    if (toolTip)
        toolTip->setActive(false);
}

// The stage's completion popup.

void WGDailyChallengeLevelComplete::build() {
    const look::Popup popup =
        look::popup(node(), {.title = look::literal(text("challenge_stage_clear_upper", "WELL DONE!")),
                             .closable = false,
                             .celebrate = true});
    heading = look::heading(*popup.panel, look::sized(800, 90), look::literal({}), 56);
    // The period's five stages, the finished ones lit.
    Node& marks = look::box(*popup.panel, "StageMarks", look::sized(760, 100));
    // Both rows are built in the same place, and onEnable shows the one for the current period.
    for (const bool morning : {true, false}) {
        Node& group = look::box(marks, morning ? "Morning" : "Evening", look::at(0, 0, {760, 100}));
        (morning ? morningGroup : eveningGroup) = &group;
        look::glyph(group, look::at(-320, 0, {90, 90}), morning ? kSun : kMoon, look::kGold);
        for (int i = 0; i < challenge::kStageCount; ++i)
            (morning ? morningMarks : eveningMarks)
                .push_back(&look::body(group, look::at(-190 + static_cast<float>(i) * 110, 0, {90, 90}),
                                       look::literal(std::to_string(i + 1)), 48));
    }
    reward = look::coinAmount(*popup.panel, look::sized(400, 90), "");
    reward->node().name = "StageReward";
    continueButton =
        look::mainButton(*popup.panel, {}, look::literal(text("continue_upper", "CONTINUE")), [this] { Continue(); });
    continueButton->node().name = "Continue";
    coinsAnim = &look::coinFlight(node());
    // Closing waits for the coins to land; Continue closes directly when there are none to show.
    coinsAnim->OnCompleteCallback = [this] { closed(); };
}

void WGDailyChallengeLevelComplete::onEnable() {
    // Continue turned the button off in the last showing, so it is turned on again here.
    continueButton->setInteractable(true);
    DailyChallengeManager* days = challengeManager();
    const bool whole = days && days->CurrentChallengeComplete();
    const Period period = DailyChallengeManager::CurrentPeriod();
    const std::vector<challenge::StageProgress> stages =
        days && period != Period::None ? days->today.stages(period) : std::vector<challenge::StageProgress>{};
    // The stage just finished is already marked done, so the count is also its number: after the
    // third stage the heading reads STAGE 3 COMPLETE!
    const auto done = std::ranges::count_if(stages, &challenge::StageProgress::done);
    look::setText(*heading, look::literal(whole ? text("challenge_complete_upper", "CHALLENGE COMPLETE!")
                                                : format(text("challenge_stage_complete_upper", "STAGE {0} COMPLETE!"),
                                                         static_cast<int>(done))));
    // What the stage just finished paid, not what the next one will.
    const auto tier = days ? days->LastFinishedTier() : std::nullopt;
    // Zero when no finished stage is found, in which case Continue skips the flight.
    paid = Decimal(tier ? tier->reward : 0);
    look::setText(*reward, look::literal("+" + paid.toString()));
    const bool evening = period == Period::Evening;
    // The morning row is the default, also when no period is current.
    morningGroup->setActive(!evening);
    eveningGroup->setActive(evening);
    auto& marks = evening ? eveningMarks : morningMarks;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const bool lit = i < stages.size() && stages[i].done;
        marks[i]->color = lit ? look::kGold : kDim;
        // The node's name carries the state too, as StageDone2 or Stage2, and is rewritten on each
        // showing.
        marks[i]->node().name = lit ? "StageDone" + std::to_string(i) : "Stage" + std::to_string(i);
    }
    // The credits already include the reward, so the counter starts below them: with 500 credits
    // and 20 paid it stands at 480 until the coins fly.
    if (const Player* player = App::Player())
        coinsAnim->Set(player->credits() - paid);
}

// Runs the coin flight once, from the balance before the reward to the present one, and leaves the
// closing to the flight's callback. Without a player or a reward it closes at once.
void WGDailyChallengeLevelComplete::Continue() {
    if (!continueButton->interactable())
        return;
    continueButton->setInteractable(false);
    // The coins were paid with the stage; the counter shows them arrive.
    const Player* player = App::Player();
    if (!player || paid <= Decimal(0))
        return closed();
    coinsAnim->Play(player->credits() - paid, player->credits());
}

// The single way out of this popup, whether or not coins flew. The controller hears of it after
// the window was told to close, and may be absent.
void WGDailyChallengeLevelComplete::closed() {
    WGWindow::CloseWindow(node());
    if (MainController* controller = MainController::instance())
        controller->OnLevelClearClosed();
}

void showStageComplete() {
    showPopup("WGDailyChallengeLevelComplete");
}

// The lobby's way in.

namespace {

// The lobby button with its count of finished stages. It keeps itself up to date through
// notifications and opens the popup once a fresh request has been answered.
struct LobbyChallengeButton : Component {
    Ref<look::Button> button;
    Ref<Label> caption;
    bool inRequest = false;

    // Registers for updates but draws nothing yet: button and caption are assigned after the
    // component is added, so the first refresh waits for onStart.
    void onCreate() override {
        NotificationCenter::Observe(this, DailyChallengeManager::kDataUpdate, [this] { refresh(); });
        NotificationCenter::Observe(this, Localization::ON_LOCALIZE, [this] { refresh(); });
    }
    void onStart() override {
        refresh();
        // Every visit to the lobby asks, within the throttle.
        if (DailyChallengeManager* days = challengeManager())
            days->RequestChallengeData();
    }
    void refresh() {
        DailyChallengeManager* days = challengeManager();
        const bool shown = days && DailyChallengeManager::FeatureAvailable();
        button->node().setActive(shown);
        if (!shown)
            return;
        const int index = days->CurrentIndex();
        // The index of the stage in play equals the number of stages done before it: with two done
        // it is 2 and the caption shows (2/5). Outside both periods it is -1, shown as 0. A
        // complete challenge has no further stage to point at, hence the separate case for 5.
        const int count = days->CurrentChallengeComplete() ? challenge::kStageCount : std::max(index, 0);
        if (caption)
            look::setText(*caption,
                          look::literal(format("{0}\n({1}/{2})", text("daily_challenge_upper", "DAILY CHALLENGE"),
                                               count, challenge::kStageCount)));
    }
    void clicked() {
        DailyChallengeManager* days = challengeManager();
        if (inRequest || !days)
            return;
        // Set together with the dead button until the reply, so that impatient taps send one
        // request and open one popup.
        inRequest = true;
        button->setInteractable(false);
        // The lobby's button asks at once, past the throttle.
        days->RequestServerUpdate([self = Ref(this)](bool) {
            if (!self)
                return;
            self->inRequest = false;
            self->button->setInteractable(true);
            // Opens whatever the answer was, so that a player without a connection still sees the
            // popup with the data at hand.
            showPopup(kChallengePopup);
        });
    }
};

} // namespace

// Registers both popups and adds the button to the lobby. The registration has to come before a
// tap or a finished stage asks for either popup.
void installChallengePopups() {
    registerPopup<WGDailyChallengeV2Popup>();
    registerPopup<WGDailyChallengeLevelComplete>();
    contribute(mount::kLobbyButtons, 20, [](Node& buttons) {
        look::Button& button = look::roundButton(buttons, look::sized(128, 128), kSun, {},
                                                 look::literal(text("daily_challenge_upper", "DAILY CHALLENGE")));
        button.node().name = "DailyChallenge";
        LobbyChallengeButton& way = button.node().add<LobbyChallengeButton>();
        way.button = button;
        // Relies on the round button having its caption as first child; if that child has no
        // label, refresh leaves the text alone.
        way.caption = button.node().child(0).get<Label>();
        // Two lines, so that the caption keeps clear of its neighbours'.
        if (way.caption)
            way.caption->fontSize = 28;
        button.clicked.connect(&way, [&way] { way.clicked(); });
    });
}
