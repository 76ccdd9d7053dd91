/*
 * Connects the shell to the rest of the program through a single call, installShell. That call
 * registers popups, offers, hooks, a port and the managers of the run, and the functions and
 * lambdas it hands over do their work later, when somebody calls them. For that reason they look
 * their managers up at the moment of the call and accept that one may be absent. The offer
 * functions defined here answer whether they brought something up, so a false tells the caller
 * that this offer had nothing to show.
 */
#include "shell/Install.h"

#include "core/ports/AdsPort.h"
#include "core/ports/HintDiscountPort.h"
#include "core/ports/StartupComponents.h"
#include "services/ports/ServiceHooks.h"
#include "shell/awards/AwardController.h"
#include "shell/events/GameEvents.h"
#include "shell/hints/HintDemoPopups.h"
#include "shell/hints/WGFreeHintPopup.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "shell/promo/GameOfTheWeek.h"
#include "shell/promo/UpdatePrompt.h"
#include "shell/settings/WGHowToPlayPopup.h"
#include "shell/settings/WGLanguageSelectPopup.h"
#include "shell/settings/WGSettingsPopup.h"
#include "shell/tutorial/WGAdvancedPlayerPopup.h"
#include "shell/tutorial/WGFTUXManager.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Offers.h"
#include "ui/ports/Popups.h"
#include "ui/ports/UiHooks.h"
#include "ui/windows/WGWindowManager.h"

namespace {

class DiscountAnswer : public HintDiscountPort {
public:
    // Asks the manager afresh on each call, so the answer follows a discount that starts or ends
    // during the run.
    bool isHintDiscountAvailable() override { return WGHintDiscountManager::Running(); }
};

// Gives each manager a child node of its own, named after its type.
template <class Manager>
void addManager(engine::Node& run) {
    run.addChild(engine::typeName<Manager>()).template add<Manager>();
}

void registerPopups() {
    registerPopup<WGAdvancedPlayerPopup>();
    registerPopup<WGHintButtonDemoPopup>();
    registerPopup<WGHintMegaDemoPopup>();
    registerPopup<WGHintPickerDemoPopup>();
    registerPopup<WGFreeHintPopup>();
    registerPopup<WGSettingsPopup>();
    registerPopup<WGHowToPlayPopup>();
    registerPopup<WGLanguageSelectPopup>();
    registerPopup<WGUpdatePromptPopup>();
    registerPopup<GameOfTheWeekWindowWidget>();
}

/// Pays at the start what a video watched in an earlier run still owes.
class OwedVideoReward : public engine::Component {
protected:
    void onStart() override { WGFreeHintPopup::settleOwedReward(); }
};

bool offerAdvancedPlayer() {
    WGFTUXManager* tutorial = WGFTUXManager::Instance();
    // Without a tutorial manager, or when it has nothing available, the offer declines and leaves
    // the screen alone.
    if (!tutorial || !tutorial->CheckAvailable())
        return false;
    tutorial->ShowAdvancedPlayerPopup();
    return true;
}

bool offerGameOfTheWeek() {
    GameOfTheWeek* promotion = GameOfTheWeek::Instance();
    WGWindowManager* windows = WGWindowManager::Instance();
    // The order of the tests matters: ShowWidgetMonolith already brings the window up, so it comes
    // last, after the promotion has said that it must show.
    return promotion && windows && promotion->isAvailableAndMustShow() &&
           windows->ShowWidgetMonolith<GameOfTheWeekWindowWidget>() != nullptr;
}

bool offerFreeHint() {
    WGWindowManager* windows = WGWindowManager::Instance();
    // Asked before the popup is opened, because opening it is already the offer.
    if (!windows || !Port<AdsPort>::get().canShowFreeHintPopup())
        return false;
    WGFreeHintPopup* popup = windows->ShowWidgetMonolith<WGFreeHintPopup>();
    // The tag marks this popup as one that came up by itself rather than at the player's request.
    if (popup)
        popup->InitWithTag(HeyZapAdTag::rewarded_popup_auto);
    return popup != nullptr;
}

} // namespace

void installShell() {
    registerPopups();
    setOffer(OfferSlot::AdvancedPlayer, offerAdvancedPlayer);
    setOffer(OfferSlot::GameOfTheWeek, offerGameOfTheWeek);
    setOffer(OfferSlot::HintTutorial, WGHintButtonDemoPopup::ShowHintTutorial);
    setOffer(OfferSlot::FreeHint, offerFreeHint);
    registerStartupComponent<UpdatePromptComponent>(StartupSlot::UpdatePrompt);
    contribute(mount::kRun, 46, [](engine::Node& run) { run.addChild("OwedVideoReward").add<OwedVideoReward>(); });
    Port<HintDiscountPort>::install(std::make_unique<DiscountAnswer>());
    serviceHooks->showsAward = AwardController::Shows;
    serviceHooks->showAwards = [] {
        // Looked up at each call, so an update that arrives while there is no controller is simply
        // passed over.
        if (AwardController* awards = AwardController::Instance())
            awards->HandleUpdateFromServer();
    };
    uiHooks->tutorialShowing = WGFTUXManager::IsShowing;
    contribute(mount::kRun, 10, [](engine::Node& run) {
        addManager<WGFTUXManager>(run);
        addManager<AwardController>(run);
        addManager<GameEventsManager>(run);
        addManager<GameOfTheWeek>(run);
    });
}
