/*
 * Takes the awards that the server handler holds and shows the first one in a message popup. The
 * confirming button cashes that award out and fetches again, so several awards follow one another
 * through the same chain. Fetching happens at start-up, on return from a pause, on a server update
 * and after awards are added. All steps share current_award, which holds the award on show until
 * the next fetch replaces it.
 */
#include "shell/awards/AwardController.h"

#include "core/economy/CurrencyController.h"
#include "core/text/Localization.h"
#include "engine/base/Random.h"
#include "engine/values/Format.h"
#include "shell/ShellBehavior.h"
#include "shell/Texts.h"
#include "ui/messages/WGMessagePopup.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

constexpr const char *kCredits = "credits", *kNoAds = "no_ads", *kLevel = "level";

std::string consumableName(Consumable consumable) {
    switch (consumable) {
    case Consumable::Powerups: return "powerups";
    case Consumable::Keys: return "keys";
    case Consumable::Eggs: return "eggs";
    case Consumable::PowerSpins: return "powerspins";
    case Consumable::Credits: break;
    }
    // Credits leave the switch by break and end here, as would a value outside the enumeration, so
    // the function always returns a name.
    return kCredits;
}

} // namespace

std::string awardText(const Award& award) {
    return format("Award: id={0}, kind={1}, amount={2}", award.id, award.kind, award.amount);
}

// Keep this list in step with the branches of FetchAwards: a kind named here needs a popup there.
bool AwardController::Shows(const std::string& kind) {
    return kind == kCredits || kind == kNoAds || kind == kLevel;
}

// The result doubles as the popup's answer. True means that nothing waits and the popup may close;
// false keeps it open, for instance because the next award has just been set up in it.
bool AwardController::FetchAwards() {
    const std::vector<Award> waiting = ServerHandler::Awards();
    if (waiting.empty())
        return true;
    current_award = waiting.front();
    if (current_award.kind == kCredits)
        ShowCoinAward();
    else if (current_award.kind == kNoAds)
        ShowNoAdsAward();
    else if (current_award.kind == kLevel)
        ShowLevelAward();
    return false;
}

void AwardController::onPause(bool paused) {
    if (!paused)
        FetchAwards();
}

// A ready text takes precedence over textKey, which is only looked up when the text is empty. Both
// button slots get the same answer, and that answer decides by its result whether the popup
// closes.
void AwardController::show(const char* titleKey, const char* textKey, const std::string& text, const char* buttonKey,
                           Decimal coins, std::function<bool()> answer) {
    WGWindowManager* windows = WGWindowManager::Instance();
    WGMessagePopup* popup = windows ? windows->ShowWidgetMonolith<WGMessagePopup>() : nullptr;
    if (!popup)
        return;
    const auto localized = [](const char* key, const std::string& fallback) {
        return Localization::Localize(key, fallback);
    };
    popup->SetupMessage(localized(titleKey, ""), text.empty() ? localized(textKey, "") : text, {true, false},
                        {localized(buttonKey, ""), "OK"}, false, {answer, answer}, coins);
}

void AwardController::ShowCoinAward() {
    const std::string text = format(Localization::Localize("you_have_been_gifted", "You have been gifted\n{0} coins!"),
                                    coinText(current_award.amount));
    // The amount is passed on only if the running game wants the collecting shown; otherwise the
    // popup gets -1, the same value as for awards without coins.
    const Decimal coins = ShellBehavior::current().ShowCoinCollectOnServerCoinAwardPopup() ? current_award.amount : -1;
    show("award_upper", "", text, "collect_upper", coins, [this] { return OnClick_Collect(); });
}

void AwardController::ShowNoAdsAward() {
    show("no_more_ads_upper", "you_now_have_no_ads_time", {}, "ok_upper", -1, [this] { return OnClick_Collect(); });
}

void AwardController::ShowLevelAward() {
    show("level_award_upper", "level_progress_changed", {}, "ok_upper", -1, [this] { return Collect_New_Level(); });
}

namespace {

void cashOut(const Award& award) {
    if (ServerHandler* server = ServerHandler::Instance())
        server->CashOutAward(award.id);
}

} // namespace

// The cash-out has to come first: FetchAwards overwrites current_award, and the id of the
// confirmed award would be lost.
bool AwardController::OnClick_Collect() {
    // The award's coins reach the wallet, which tells the displays once.
    cashOut(current_award);
    return FetchAwards();
}

bool AwardController::Collect_New_Level() {
    // No reload happens in the lobby, so the award is then collected like any other and the next
    // one may follow at once.
    if (!ShellBehavior::current().RestartAwardedLevel())
        return OnClick_Collect();
    // The scene reloads: a further award waits for the next occasion.
    cashOut(current_award);
    return true;
}

void AwardController::AddAwards(const std::vector<ConsumableAmountPair>& awards) {
    ServerHandler* server = ServerHandler::Instance();
    if (!server)
        return;
    // All awards are handed over before the single fetch, so a list of three opens one popup and
    // the other two follow as the player confirms.
    for (const ConsumableAmountPair& pair : awards)
        server->AddAward(GenerateAwardFromPair(pair));
    FetchAwards();
}

Award AwardController::GenerateAwardFromPair(const ConsumableAmountPair& cap) {
    const DateTime now = DateTime::now();
    // The date alone would repeat, so milliseconds and a random number are added. On 7 March 2024,
    // with 45 milliseconds and the random number 1234, the id is "2024-03-07_45-1234".
    const std::string id = format("{0}-{1:00}-{2:00}_{3}-{4}", now.year(), now.month(), now.day(), now.millisecond(),
                                  engine::random().below(999999999));
    return {.id = id, .kind = consumableName(cap.consumable), .amount = cap.amount};
}
