/*
 * Schedules work on the engine's clock and moves that clock by hand, to see which actions run,
 * which are dropped with their owner, and what the load timers and the developer log report.
 * Actions append to a local list, so one comparison shows both what ran and what did not.
 */
#include "core/base/Timer.h"
#include "core/base/LoadTimer.h"
#include "core/base/Logger.h"
#include "support/EngineTest.h"

namespace {

class Holder : public engine::Component {};

using TimerTest = EngineTest;

TEST_F(TimerTest, ATaskRunsAfterItsDelayUnlessItsComponentEndsFirst) {
    std::vector<std::string> ran;
    Holder& kept = engine::createNode("kept").add<Holder>();
    engine::Node& doomed = engine::createNode("doomed");
    engine::Node& hidden = engine::createNode("hidden");
    Timer::Schedule(&kept, 1, [&] { ran.push_back("kept"); });
    Timer::Schedule(&doomed.add<Holder>(), 1, [&] { ran.push_back("doomed"); });
    Timer::Schedule(&hidden.add<Holder>(), 1, [&] { ran.push_back("hidden"); });

    // Half of the one-second delay has passed, so nothing is due. The further 0.6 goes past it,
    // after one owner was destroyed and another switched off; neither task may run.
    drive->wait(0.5);
    EXPECT_TRUE(ran.empty());
    doomed.destroy();
    hidden.setActive(false);
    drive->wait(0.6);

    EXPECT_EQ(ran, std::vector<std::string>{"kept"});
}

TEST_F(TimerTest, AsyncActionsSkipEndedTargetsAndSurviveThrowingOnes) {
    std::vector<std::string> ran;
    engine::Node& target = engine::createNode("target");
    AsyncExecution::Async([&] { ran.push_back("gone"); }, 2, &target);
    // This one is due a second before the whole run, which therefore shows that the exception did
    // not stop later actions.
    AsyncExecution::Async([] { throw std::runtime_error("faulty action"); }, 1);
    AsyncExecution::Async([&] { ran.push_back("whole run"); }, 2);
    target.destroy();

    drive->wait(2.1);

    EXPECT_EQ(ran, std::vector<std::string>{"whole run"});
    EXPECT_TRUE(log.saw("faulty action"));
}

TEST_F(TimerTest, LoadTimersReportTheirTimesAndAnUnknownOne) {
    LoadTimer& timers = *LoadTimer::Instance();
    timers.StartTimer("scene", true);
    drive->wait(0.5);
    // Starting a running timer again must not reset it: the report still shows the 0.5 seconds, as
    // 5xx milliseconds.
    timers.StartTimer("scene", true);
    timers.StopTimer("never started");
    timers.StopTimer("scene");

    const std::string info = timers.GetLoadTimeInfo();
    EXPECT_NE(info.find("error, -1000.0000ms\n"), std::string::npos) << info;
    EXPECT_NE(info.find("scene, 5"), std::string::npos) << info;
}

TEST_F(TimerTest, DeveloperLinesNeedTheirFilterButErrorsAlwaysShow) {
    D::Log("Dev", DFilters::g::UI, D::vLog, {"hidden line"});
    D::LogClientError("Shown", DFilters::DEFAULT, {"an ", "error"});
    // The filter is added between the two UI lines, so only the second passes.
    D::typeList->push_back(DFilters::g::UI);
    D::LogF("Dev", DFilters::g::UI, D::vLog, "{1} then {0}", {"second", "first"});

    EXPECT_FALSE(log.saw("hidden line"));
    EXPECT_TRUE(log.saw("Shown : default : an error"));
    EXPECT_TRUE(log.saw("Dev : UI & User Control : first then second"));
}

} // namespace
