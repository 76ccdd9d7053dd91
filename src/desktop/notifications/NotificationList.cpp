/*
 * Shows the notifications that wait in the outbox: a round lobby button that is visible while
 * there are some, and a popup with one row for each. Both read the list straight from
 * desktopNotifications() and keep no copy of it. The kWaitingChanged message makes the button look
 * again, while the popup reads the list when it is enabled. A notification handed to onWaiting
 * becomes an in-game alert, and a tap on that alert opens the same popup as the button.
 */
#include "desktop/notifications/DesktopNotifications.h"

#include "core/base/NotificationCenter.h"
#include "engagement/notifications/NotificationAlert.h"
#include "engine/draw/Label.h"
#include "engine/widgets/ScrollView.h"
#include "ui/look/Look.h"
#include "ui/ports/Contributions.h"
#include "ui/ports/Popups.h"
#include "ui/windows/WGWindow.h"
#include "ui/windows/WGWindowManager.h"

using namespace engine;

namespace {

/// The notifications that fell due while the game was closed; each opens the game where it points.
class NotificationListPopup : public Component {
public:
    // Makes the fixed parts only; the rows come from refresh(), which uses list, rows and empty
    // unchecked, so this has to run before onEnable().
    void build() {
        const look::Popup popup = look::popup(node(), {.title = "notifications_upper", .onClose = [this] { close(); }});
        list = &look::scrollList(*popup.panel, look::sized(800, 700), 20);
        rows = list->content;
        empty = &look::body(*popup.panel, look::sized(760, 120), "no_notifications_waiting");
    }

protected:
    void onEnable() override { refresh(); }

private:
    // Starts from no rows, so a second showing doesn't double them. Without a notifications object
    // the count is 0, and the empty text takes the place of the list.
    void refresh() {
        rows->destroyChildren();
        DesktopNotifications* notifications = desktopNotifications();
        const std::size_t count = notifications ? notifications->waiting().size() : 0;
        empty->node().setActive(count == 0);
        // With three entries waiting, shown runs 0, 1, 2 and index 2, 1, 0.
        for (std::size_t shown = 0; shown < count; ++shown) {
            // The newest first.
            const std::size_t index = count - 1 - shown;
            const OutboxEntry& entry = notifications->waiting()[index];
            Node& row = look::box(*rows, "Notification", look::sized(800, 160));
            look::plate(row, look::sized(800, 160), look::theme().shade(0.25f), 24).node().stretch();
            look::heading(row, look::left(290, 34, {540, 60}), look::literal(entry.title), 40);
            look::body(row, look::left(290, -30, {540, 70}), look::literal(entry.message), 30);
            // The button keeps the index, which fits the list only as it stood when the rows were
            // made.
            look::mainButton(row, look::right(-110, 0, {190, 100}), "open_upper", [this, index] { open(index); })
                .node()
                .name = "Open";
        }
        list->node().setActive(count > 0);
        list->setNormalizedPosition({0, 1});
    }
    // openWaiting() takes the entry off the list and so shifts the indexes after it; closing the
    // popup first keeps the other rows from being used with old ones.
    void open(std::size_t index) {
        close();
        if (DesktopNotifications* notifications = desktopNotifications())
            notifications->openWaiting(index);
    }
    void close() { WGWindow::CloseWindow(node()); }

    Ref<ScrollView> list;
    Ref<Node> rows;
    Ref<Label> empty;
};

void openList() {
    if (WGWindowManager* windows = WGWindowManager::Instance())
        windows->ShowWidgetMonolith<NotificationListPopup>();
}

/// Shows the lobby's button while notifications wait.
struct WaitingButton : Component {
    // Observing alone would leave the button wrong until the next change, so it also looks once at
    // creation.
    void onCreate() override {
        NotificationCenter::Observe(this, DesktopNotifications::kWaitingChanged, [this] { refresh(); });
        refresh();
    }
    void refresh() {
        DesktopNotifications* notifications = desktopNotifications();
        node().setActive(notifications && !notifications->waiting().empty());
    }
};

} // namespace

void installNotificationList() {
    // The callback is set only if the notifications object exists by now, so that has to be made
    // first. The alert, in contrast, is looked up when an entry arrives, because it is built with
    // the run node.
    if (DesktopNotifications* notifications = desktopNotifications())
        notifications->onWaiting = [](const OutboxEntry& entry) {
            if (NotificationAlert* alert = NotificationAlert::Instance())
                alert->Alert(entry.title, entry.message);
        };
    contribute(mount::kRun, 60, [](Node& run) { buildNotificationAlert(run).onTap = openList; });
    registerPopup<NotificationListPopup>();
    contribute(mount::kLobbyButtons, 40, [](Node& buttons) {
        look::Button& button =
            look::roundButton(buttons, look::sized(128, 128), look::icon::kNotifications, openList, "notifications");
        button.node().name = "Notifications";
        button.node().add<WaitingButton>();
    });
}
