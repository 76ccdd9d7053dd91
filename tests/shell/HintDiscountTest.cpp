/*
 * Checks the life of a hint discount: it is started or lengthened, runs out, survives a restart
 * and tells others through notices. The fixture records the notices in order, and pass() moves the
 * calendar on. The end of a discount is noticed when someone asks for it, so the tests ask first
 * and look at the notices afterwards.
 */
#include "core/base/NotificationCenter.h"
#include "core/device/DateTimeCheat.h"
#include "engine/base/Clock.h"
#include "engine/storage/Preferences.h"
#include "shell/hints/HintButtons.h"
#include "shell/hints/WGHintDiscountManager.h"
#include "support/EngineTest.h"

using engine::DateTime;
using engine::TimeSpan;

namespace {

class HintDiscountTest : public EngineTest {
protected:
    /// A manager on a node of its own, which counts the notices it posts.
    WGHintDiscountManager& manager() {
        if (!made) {
            // The observers are attached after the component has been added, so a notice posted
            // during its set-up would not be recorded.
            made = engine::createNode("Discount").add<WGHintDiscountManager>();
            for (const char* notice : {WGHintDiscountManager::Notification_OnHintDiscountAvailable,
                                       WGHintDiscountManager::Notification_OnHintDiscountExpire})
                NotificationCenter::Observe(&*made, notice, [this, notice] { notices.emplace_back(notice); });
        }
        return *made;
    }

    static void pass(double seconds) { engine::clock::skipCalendar(seconds); }

    engine::Ref<WGHintDiscountManager> made;
    std::vector<std::string> notices;
};

TEST_F(HintDiscountTest, LengthensARunningDiscountWithoutAnnouncingItTwice) {
    manager().AddSeconds(60);
    const DateTime firstEnd = manager().TimeHintDiscountExpire();
    // The seconds are added to the running end and not to the present time, so the two ends differ
    // by exactly 30.
    manager().AddSeconds(30);

    EXPECT_EQ(manager().TimeHintDiscountExpire() - firstEnd, TimeSpan::fromSeconds(30));
    EXPECT_EQ(notices, std::vector<std::string>{"OnHintDiscountAvailable"});
}

TEST_F(HintDiscountTest, RunsToItsLastInstantAndEndsOnTheFirstQuestionAfter) {
    // Setting the end directly announces nothing, unlike AddSeconds(), so the list is still empty
    // ten seconds later.
    manager().SetTimeHintDiscountExpire(DateTimeCheat::UtcNow().addSeconds(10));
    pass(10);
    // The end itself still belongs to the discount; one second later it is over.
    EXPECT_TRUE(WGHintDiscountManager::Running());
    EXPECT_TRUE(notices.empty());

    pass(1);
    // The question itself closes the discount: it posts the notice and puts the expiry back to the
    // minimum value.
    EXPECT_FALSE(WGHintDiscountManager::Running());
    EXPECT_EQ(notices, std::vector<std::string>{"OnHintDiscountExpire"});
    EXPECT_EQ(manager().TimeHintDiscountExpire(), DateTime::minValue());
}

TEST_F(HintDiscountTest, AnExpiryThatPassedWhileClosedEndsAfterTheRestart) {
    manager().AddSeconds(60);
    restart();
    made = nullptr;
    // The first run has already announced the discount. Without this, that notice would stand in
    // front of the one expected below.
    notices.clear();
    pass(120);

    EXPECT_FALSE(manager().isHintDiscountAvailable());
    EXPECT_EQ(notices, std::vector<std::string>{"OnHintDiscountExpire"});
}

TEST_F(HintDiscountTest, ASavedExpiryThatDoesNotReadBackMeansNoDiscount) {
    engine::securePrefs().setString("time_hint_discount_expire", "Tuesday, sometime");

    EXPECT_FALSE(manager().isHintDiscountAvailable());
    // The unreadable text has been replaced by a date that does read, and a new discount can start
    // from it.
    EXPECT_EQ(DateTime::parse(engine::securePrefs().getString("time_hint_discount_expire")), DateTime::minValue());
    manager().AddSeconds(60);
    EXPECT_TRUE(manager().isHintDiscountAvailable());
}

TEST_F(HintDiscountTest, WithoutAManagerThereIsNoDiscount) {
    EXPECT_FALSE(WGHintDiscountManager::Running());
}

TEST(HintCountdown, WritesTheHoursInFull) {
    EXPECT_EQ(HintPriceDisplay::countdownText(TimeSpan::fromHours(30)), "30:00:00");
    // Hours are not turned into days and may take three digits, while smaller numbers are filled
    // up to two: 61 minutes and 9 seconds give 01:01:09.
    EXPECT_EQ(HintPriceDisplay::countdownText(TimeSpan::fromHours(100) + TimeSpan::fromSeconds(5)), "100:00:05");
    EXPECT_EQ(HintPriceDisplay::countdownText(TimeSpan::fromMinutes(61) + TimeSpan::fromSeconds(9)), "01:01:09");
}

} // namespace
