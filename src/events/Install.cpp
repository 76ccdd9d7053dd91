/*
 * Connects the timed events to the rest of the game through ports, popups, offers and a mount.
 * Registration happens at once, while the managers are created only when the run's contribution is
 * called. The daily challenge has its own installer, called first.
 */
#include "events/Install.h"

#include "core/ports/LevelEventsPort.h"
#include "core/ports/PlayModePort.h"
#include "events/bonus/DailyBonus.h"
#include "events/challenge/DailyChallenge.h"
#include "events/email/EmailCollect.h"
#include "events/rating/Review.h"
#include "events/weekend/WildWeekend.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Offers.h"
#include "ui/ports/Popups.h"

namespace {

class LevelEvents : public LevelEventsPort {
public:
    void onLevelComplete() override {
        // The challenge's stages are not levels of the game.
        if (!Port<PlayModePort>::get().playingChallenge())
            WildWeekendManager::GainLevelComplete(1);
    }
    int reviewPopupLevel() override { return WGReviewManager::ReviewPopupLevel(); }
    bool canShowReview() override { return WGReviewManager::CanShow(); }
};

// Gives each manager a child node of its own under the run, named after its type.
template <class Manager>
void addManager(engine::Node& run) {
    run.addChild(engine::typeName<Manager>()).template add<Manager>();
}

/// The daily bonus, the weekend's level goal, the rating prompt and the e-mail request.
void installTimedEvents() {
    Port<LevelEventsPort>::install(std::make_unique<LevelEvents>());
    registerPopup<WGDailyBonusPopup>();
    registerPopup<WildWeekendPopup>();
    registerPopup<WGReviewPopup>();
    registerPopup<WGEmailCollectPopup>();
    // The offers are plain functions set before any manager exists. They look their manager up
    // when asked; offerDailyBonus, for one, answers false while there is none.
    setOffer(OfferSlot::DailyBonus, offerDailyBonus);
    setOffer(OfferSlot::Review, offerReview);
    setOffer(OfferSlot::WeekendEvent, offerWildWeekend);
    setOffer(OfferSlot::Email, offerEmailCollection);
    contribute(mount::kRun, 45, [](engine::Node& run) {
        addManager<WGDailyBonusManager>(run);
        addManager<WGReviewManager>(run);
        addManager<WGEmailCollectManager>(run);
        addManager<WildWeekendManager>(run);
    });
    installWildWeekendButton();
}

} // namespace

void installEvents() {
    installDailyChallenge();
    installTimedEvents();
}
