/*
 * Draws a panel with one column of counters for each tracker and keeps it fresh while active.
 * Changes go through rebuild, which destroys the old panel and draws a new one from the present
 * counts: on activation, after a clear, and about once a second from the frame handler.
 */
#include "services/reports/AuditTracker.h"

#include "engine/base/Clock.h"
#include "engine/widgets/ScrollView.h"
#include "services/tracking/Tracker.h"
#include "services/tracking/TrackerManager.h"
#include "ui/look/Basics.h"
#include "ui/look/Controls.h"
#include "ui/look/Theme.h"

#include <typeinfo>

namespace {

constexpr float kRefreshSeconds = 1;

} // namespace

void AuditTracker::setActivate(bool on) {
    active = on;
    rebuild();
}

void AuditTracker::onFrame() {
    // The test of active comes first, so time adds up only while the panel is shown.
    if (!active || (sinceRefresh += engine::clock::delta()) < kRefreshSeconds)
        return;
    rebuild();
}

void AuditTracker::rebuild() {
    // Zeroed on every rebuild, so one caused by a button also puts off the next timed one by a
    // full interval.
    sinceRefresh = 0;
    if (overlay)
        overlay->destroy();
    if (!active)
        return;
    engine::Node& root = look::box(node(), "Audit", look::at(0, 0, {1040, 1800}));
    overlay = root;
    look::glass(root, look::at(0, 0, {1040, 1800}));
    look::secondaryButton(root, look::top(-440, 20, {120, 100}), look::literal("X"), [this] { setActivate(false); });
    look::label(root, look::top(60, 40, {800, 70}), look::literal("Audit Tracking Events:"), 48, look::kGo);
    const auto& trackers = TrackerManager::Instance()->Trackers();
    // The columns share 1000 units, and the floor of 1 avoids a division by zero without trackers.
    // Four trackers give a width of 250 and centres at -375, -125, 125 and 375.
    const float width = 1000.0f / static_cast<float>(std::max<std::size_t>(1, trackers.size()));
    for (std::size_t i = 0; i < trackers.size(); ++i) {
        // Copied, so that the Clear button's callback shares ownership of the tracker.
        const std::shared_ptr<Tracker> tracker = trackers[i];
        const float x = -500 + width * (static_cast<float>(i) + 0.5f);
        look::label(root, look::top(x, 150, {width - 140, 60}), look::literal(engine::typeName(typeid(*tracker))), 36,
                    engine::Color::hex(0xFFFFFF));
        look::secondaryButton(root, look::top(x + width / 2 - 70, 140, {120, 80}), look::literal("Clear"),
                              [tracker, this] {
                                  tracker->ClearCounters();
                                  rebuild();
                              });
        engine::ScrollView& list = look::scrollList(root, look::top(x, 250, {width - 20, 1500}), 8);
        for (const auto& [name, count] : tracker->EventCounter())
            look::label(*list.content, look::sized(width - 40, 44), look::literal(name + "  " + std::to_string(count)),
                        28, count > 0 ? look::kGo : engine::Color::hex(0xFFFFFF));
    }
}
