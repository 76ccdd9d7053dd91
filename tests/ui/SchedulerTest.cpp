/*
 * Checks when the offer slots are asked and in what order. The tests put a recording callback in
 * each slot, then set off a pass through a scene event, the ready event or a resume, and read
 * `asked`.
 */
#include "UiTest.h"
#include "core/app/WordApp.h"
#include "ui/ports/Offers.h"
#include "ui/screens/SceneDictator.h"

namespace {

// In the order of asking, which the first test compares directly; the counts expected further down
// are positions in this list.
constexpr OfferSlot kSlots[] = {OfferSlot::Consent,       OfferSlot::DailyBonus,   OfferSlot::Review,
                                OfferSlot::WeekendEvent,  OfferSlot::SpecialOffer, OfferSlot::AdvancedPlayer,
                                OfferSlot::GameOfTheWeek, OfferSlot::Email,        OfferSlot::HintTutorial,
                                OfferSlot::FreeHint,      OfferSlot::AdsControl};

class SchedulerTest : public UiTest {
protected:
    /// Fills every slot with an offer that records its asking and opens when its slot is listed as due.
    void offer(std::vector<OfferSlot> due) {
        // Each callback holds its own copy of `due`, since it runs long after this call has
        // returned.
        for (const OfferSlot slot : kSlots)
            setOffer(slot, [this, slot, due] {
                asked.push_back(slot);
                return std::ranges::find(due, slot) != due.end();
            });
    }

    std::vector<OfferSlot> asked;
};

// The lobby's load comes too early and asks nobody, yet is not lost: the ready event starts the
// pass without another load.
TEST_F(SchedulerTest, NothingIsOfferedBeforeTheUiIsReadyAndThenEverySlotInOrder) {
    offer({});
    SceneDictator::Instance()->OnSceneLoaded.emit(SceneType::Lobby);
    EXPECT_TRUE(asked.empty());
    WordApp::DeferredGameUIReadyEvent->emit();
    EXPECT_EQ(asked, std::vector(std::begin(kSlots), std::end(kSlots)));
}

TEST_F(SchedulerTest, EveryDueOfferIsAskedInOnePassUnlessTheAdvancedOfferOrATutorialOpens) {
    // Due together, as the consent and the daily bonus are at a first start, or the rating prompt and the ads offer
    // after a level.
    const struct {
        // `AdvancedPlayer` is the sixth slot and `HintTutorial` the ninth; the pass ends there, so
        // the later offer due with each is not reached. Otherwise all eleven are asked.
        std::vector<OfferSlot> due;
        std::size_t asked;
    } cases[] = {{{OfferSlot::Consent, OfferSlot::DailyBonus}, 11},
                 {{OfferSlot::Review, OfferSlot::AdsControl}, 11},
                 {{OfferSlot::AdvancedPlayer, OfferSlot::Email}, 6},
                 {{OfferSlot::HintTutorial, OfferSlot::FreeHint}, 9}};
    WordApp::DeferredGameUIReadyEvent->emit();
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.due.front()));
        offer(test.due);
        asked.clear();
        SceneDictator::Instance()->OnSceneLoaded.emit(SceneType::Lobby);
        EXPECT_EQ(asked.size(), test.asked);
    }
}

// On a scene load the due tutorial would end the pass at the ninth slot. Here the pass must go on
// to the last one.
TEST_F(SchedulerTest, OnResumeTheTutorialsAreSkippedButTheOffersAfterThemAreNot) {
    WordApp::DeferredGameUIReadyEvent->emit();
    offer({OfferSlot::HintTutorial});
    asked.clear();
    drive->pause();
    drive->resume();
    EXPECT_EQ(std::ranges::count(asked, OfferSlot::HintTutorial), 0);
    EXPECT_EQ(asked.back(), OfferSlot::AdsControl);
}

// Two loads arrive while the level is still being generated. Eleven askings afterwards, and not
// twenty-two, show that the second wait replaced the first.
TEST_F(SchedulerTest, AGameScreenWaitsForItsLevelAndANewChangeCancelsTheWait) {
    WordApp::DeferredGameUIReadyEvent->emit();
    offer({});
    asked.clear();
    *TestBehavior::generating = true;
    SceneDictator::Instance()->OnSceneLoaded.emit(SceneType::Game);
    SceneDictator::Instance()->OnSceneLoaded.emit(SceneType::Game);
    drive->frames(5);
    EXPECT_TRUE(asked.empty());
    *TestBehavior::generating = false;
    drive->frames(2);
    EXPECT_EQ(asked.size(), std::size(kSlots));
}

} // namespace
