/*
 * Answers requests under /api/game_events with one weekend level goal worked out from the clock. A
 * scene component copies the testers' clock shift into an atomic every frame, and the route adds
 * that shift to the UTC time before it asks weekendEventAt for the event. A PUT raises the reset
 * count, which moves the timestamp in later GET answers. Both values live in memory only and start
 * at zero in each run.
 */
#include "desktop/events/EventsServer.h"

#include "core/device/DateTimeCheat.h"
#include "engine/scene/Component.h"
#include "ui/ports/Contributions.h"

#include <atomic>
#include <nlohmann/json.hpp>

using engine::DateTime;
using engine::Json;

namespace {

constexpr int kFriday = 5, kEventId = 1;
constexpr const char* kWeekendType = "RavuVuziRuvuvid";
constexpr int kGoal = 50, kAward = 200;

std::atomic<int> eventsClockShift{0};
std::atomic<int> resets{0};

/// Brings the testers' shift of the app clock to the transport's worker.
struct EventsClock : engine::Component {
    void onFrame() override { eventsClockShift = DateTimeCheat::Seconds(); }
};

} // namespace

std::optional<Json> weekendEventAt(DateTime localNow, int resetCount) {
    const DateTime today = localNow.date();
    // Goes back to the latest Friday, today included; the added 7 keeps the remainder from going
    // negative. A Wednesday gives (3 - 5 + 7) % 7 = 5 days back.
    const DateTime friday = today.addDays(-((today.dayOfWeek() - kFriday + 7) % 7));
    const DateTime end = friday.addDays(2).addHours(20).addMinutes(59).addSeconds(59);
    if (localNow < friday || localNow > end)
        return std::nullopt;
    const DateTime utcFriday = friday.toUtc();
    // Here "start" is zero or negative, as the event has begun, and "data" is JSON written into a
    // string. Each reset adds one second to "timestamp" and leaves the other times alone.
    return Json{{"id", kEventId},
                {"type", kWeekendType},
                {"name", "Wild Word Weekend"},
                {"timestamp", static_cast<int>(utcFriday.unixSeconds()) + resetCount},
                {"start", static_cast<long long>((friday - localNow).totalSeconds())},
                {"end", static_cast<long long>((end - localNow).totalSeconds())},
                {"enable", "true"},
                {"data", engine::writeJson(Json{{"economy", {{"levels", kGoal}, {"award", kAward}}}})}};
}

LocalRoute gameEventsRoute() {
    contribute(mount::kRun, 101, [](engine::Node& run) { run.addChild("EventsClock").add<EventsClock>(); });
    return [](const engine::HttpRequest& request, const std::string& path,
              const Json& /*body*/) -> std::optional<engine::HttpResponse> {
        if (!path.starts_with("/api/game_events"))
            return std::nullopt;
        // Whole seconds, as the server's "srv_time" is, so that the event's times fall on the second.
        const DateTime utcNow = DateTime::fromUnixSeconds(
            static_cast<double>(DateTime::utcNow().addSeconds(eventsClockShift.load()).unixSeconds()));
        Json answer = {{"success", true}};
        if (request.method == "GET") {
            Json events = Json::array();
            if (std::optional<Json> weekend = weekendEventAt(utcNow.toLocal(), resets.load()))
                events.push_back(std::move(*weekend));
            // Outside the weekend the list is still sent, but empty.
            answer["game_events"] = std::move(events);
            answer["srv_time"] = utcNow.unixSeconds();
        } else if (request.method == "PUT") {
            ++resets;
        }
        return engine::HttpResponse{200, engine::writeJson(answer), {}};
    };
}
