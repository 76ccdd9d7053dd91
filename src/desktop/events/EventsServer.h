#pragma once

#include "desktop/LocalServer.h"
#include "engine/values/DateTime.h"

/// The game events of this machine: from Friday 00:00 to Sunday 20:59:59 of the app clock, in local time, one weekend
/// level goal, and nothing the rest of the week. Its times and "srv_time" follow the testers' clock. A tester's reset
/// starts the weekend afresh, as a new run of the event.
LocalRoute gameEventsRoute();

/// The event served at that local time of the app clock, after that many resets; none outside the weekend.
std::optional<engine::Json> weekendEventAt(engine::DateTime localNow, int resets = 0);
