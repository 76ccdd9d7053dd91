/*
 * Keeps the game's notifications in an outbox file and delivers them when they fall due. Posting
 * turns a delay into an absolute time in the pending list; a repeating check takes what is due and
 * either shows it through libnotify or moves it to the waiting list, from which the player can
 * open it later. Buttons pressed on the desktop queue their data, which the next check hands to
 * onOpen. Changes to the outbox are followed by a save, so both lists and the enabled flag carry
 * over to the next start.
 */
#include "desktop/notifications/DesktopNotifications.h"

#include "core/base/NotificationCenter.h"

#include "engine/base/Clock.h"
#include "engine/base/Library.h"
#include "engine/base/Log.h"
#include "engine/base/Static.h"
#include "engine/scene/Component.h"
#include "engine/storage/Files.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {

// The limit holds for the pending and the waiting list separately.
constexpr std::size_t kMostEntries = 64;
// Counted in bytes, for each text field of an entry.
constexpr std::size_t kLongestText = 2000;

engine::Static<DesktopNotifications*> current;

/// Opened notifications, from the notification service's callbacks, for the next check.
engine::Static<std::deque<std::string>> opened;

/// The desktop's notification service through libnotify, opened on first use. Its functions stay null when it is
/// missing, and every call then fails cleanly.
struct Notifier {
    // Laid out field for field as glib's own GError, since the library is loaded at run time and
    // the message is read straight from its memory.
    struct GError {
        std::uint32_t domain;
        int code;
        char* message;
    };
    using Callback = void (*)(void*, char*, void*);
    int (*init)(const char*) = nullptr;
    void* (*create)(const char*, const char*, const char*) = nullptr;
    void (*addAction)(void*, const char*, const char*, Callback, void*, void (*)(void*)) = nullptr;
    int (*show)(void*, GError**) = nullptr;
    void (*freeError)(GError*) = nullptr;
    int (*iterate)(void*, int) = nullptr;
    // Stays false when a function is missing or the start fails; post then answers false, and the
    // entry goes to the waiting list instead.
    bool ready = false;
    /// Kept alive so that their buttons still answer.
    std::deque<void*> shown;

    Notifier() {
        // Static, so that the libraries stay loaded for as long as the function pointers taken
        // from them are in use.
        static Library notify("libnotify.so.4");
        static Library glib("libglib-2.0.so.0");
        notify.find(init, "notify_init");
        notify.find(create, "notify_notification_new");
        notify.find(addAction, "notify_notification_add_action");
        notify.find(show, "notify_notification_show");
        glib.find(freeError, "g_error_free");
        glib.find(iterate, "g_main_context_iteration");
        if (!notify.hasAll() || !glib.hasAll()) {
            logWarning("Desktop notifications are off: libnotify.so.4 cannot be loaded");
            return;
        }
        ready = init("Word games") != 0;
        if (!ready)
            logWarning("Desktop notifications are off: libnotify did not start");
    }

    // Runs while pump turns glib's main context. The text is copied, because the action still owns
    // its data until freeData deletes it; onOpen is left to the next step of the check.
    static void onAction(void* /*notification*/, char* /*action*/, void* data) {
        opened->push_back(*static_cast<std::string*>(data));
    }
    static void freeData(void* data) { delete static_cast<std::string*>(data); }

    bool post(const std::string& title, const std::string& body, const std::string& extraData) {
        if (!ready)
            return false;
        void* notification =
            create(escapeNotificationText(title).c_str(), escapeNotificationText(body).c_str(), "dialog-information");
        if (!notification)
            return false;
        // "default" is a click on the notification itself, "open" its button. Each action gets a
        // string of its own, since each frees its data separately and a shared one would be
        // deleted twice.
        addAction(notification, "default", "Open", &onAction, new std::string(extraData), &freeData);
        addAction(notification, "open", "Open", &onAction, new std::string(extraData), &freeData);
        GError* error = nullptr;
        if (!show(notification, &error)) {
            logWarning("The desktop did not show a notification: " +
                       std::string(error && error->message ? error->message : "no notification service"));
            if (error)
                freeError(error);
            return false;
        }
        shown.push_back(notification);
        return true;
    }
    void pump() {
        // The zero asks glib not to block, so this handles the events already there and ends at
        // the first turn that finds none.
        if (ready)
            while (iterate(nullptr, 0)) {
            }
    }
};

/// Null until a notification is first posted: the service's library, and the many it loads, wait until then.
Notifier* posting = nullptr;

// The first call loads the libraries and sets posting, which check tests so that pumping alone
// never loads them.
Notifier& notifier() {
    static Notifier loaded;
    posting = &loaded;
    return loaded;
}

std::int64_t unixNow() {
    return clock::unixMilliseconds() / 1000;
}

std::string clipped(std::string text) {
    if (text.size() > kLongestText)
        text.resize(kLongestText);
    return text;
}

Json entryJson(const OutboxEntry& entry) {
    return {{"type", entry.type},   {"title", entry.title}, {"message", entry.message},  {"extraData", entry.extraData},
            {"image", entry.image}, {"due", entry.due},     {"interval", entry.interval}};
}

// An entry without a readable type or due time is refused; the other fields fall back to defaults.
std::optional<OutboxEntry> readEntry(const Json& json) {
    OutboxEntry entry;
    const std::optional<int> type = asInt(member(json, "type"));
    const std::optional<std::int64_t> due = asInt64(member(json, "due"));
    if (!type || !due)
        return std::nullopt;
    entry.type = *type;
    entry.due = *due;
    // A negative interval becomes zero, which takeDue treats as a notification that does not
    // repeat.
    entry.interval = std::max(0, asInt(member(json, "interval")).value_or(0));
    entry.title = clipped(asString(member(json, "title")).value_or(""));
    entry.message = clipped(asString(member(json, "message")).value_or(""));
    entry.extraData = clipped(asString(member(json, "extraData")).value_or("{}"));
    entry.image = clipped(asString(member(json, "image")).value_or(""));
    return entry;
}

} // namespace

std::string escapeNotificationText(std::string_view text) {
    std::string escaped;
    // Goes through the source once, character by character, so the ampersands it adds are not
    // escaped again: "a<b" becomes "a&lt;b".
    for (const char c : text)
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    return escaped;
}

// Returns the entries due at or before now, in list order, and leaves only later ones pending.
std::vector<OutboxEntry> Outbox::takeDue(std::int64_t now) {
    std::vector<OutboxEntry> due;
    for (OutboxEntry& entry : pending) {
        if (entry.due > now)
            continue;
        // Copied before the time moves on, so the caller sees the time that fell due.
        due.push_back(entry);
        // Jumps to the first repeat after now, so repeats missed meanwhile come as one. With due
        // 100, interval 60 and now 250, (150 / 60 + 1) * 60 = 180 gives 280; with now equal to due
        // it still moves one interval ahead.
        if (entry.interval > 0)
            entry.due += ((now - entry.due) / entry.interval + 1) * static_cast<std::int64_t>(entry.interval);
    }
    // Repeating entries already lie after now, so this removes just the ones without an interval.
    std::erase_if(pending, [now](const OutboxEntry& entry) { return entry.due <= now; });
    return due;
}

// One unreadable entry or a list of the wrong kind refuses the whole text, while a null list
// counts as empty.
std::optional<Outbox> readOutbox(std::string_view text) {
    const std::optional<Json> json = parseJson(text);
    if (!json || !json->is_object())
        return std::nullopt;
    Outbox outbox;
    outbox.enabled = asBool(member(*json, "enabled")).value_or(true);
    for (const auto& [key, list] : {std::pair{"pending", &outbox.pending}, std::pair{"waiting", &outbox.waiting}}) {
        const Json& entries = member(*json, key);
        if (!entries.is_null() && !entries.is_array())
            return std::nullopt;
        if (entries.is_array())
            for (const Json& entry : entries) {
                std::optional<OutboxEntry> read = readEntry(entry);
                if (!read)
                    return std::nullopt;
                // Entries beyond the limit are still read and can refuse the text, but are not
                // kept.
                if (list->size() < kMostEntries)
                    list->push_back(std::move(*read));
            }
    }
    return outbox;
}

std::string writeOutbox(const Outbox& outbox) {
    Json pending = Json::array(), waiting = Json::array();
    for (const OutboxEntry& entry : outbox.pending)
        pending.push_back(entryJson(entry));
    for (const OutboxEntry& entry : outbox.waiting)
        waiting.push_back(entryJson(entry));
    return writeJson(Json{{"enabled", outbox.enabled}, {"pending", pending}, {"waiting", waiting}}, 2);
}

DesktopNotifications* desktopNotifications() {
    return *current;
}

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder, bool toDesktop)
    : file(dataFolder / kFile), toDesktop(toDesktop), kept(file) {
    current = this;
    bool changed = false;
    if (const std::optional<std::string> text = readFile(file)) {
        if (std::optional<Outbox> read = readOutbox(*text)) {
            outbox = std::move(*read);
        } else {
            logWarning("The notifications' outbox is damaged and is set aside");
            changed = true;
        }
    }
    // What fell due while the game was closed waits in the list.
    for (OutboxEntry& entry : outbox.takeDue(unixNow())) {
        outbox.waiting.push_back(std::move(entry));
        changed = true;
    }
    while (outbox.waiting.size() > kMostEntries)
        outbox.waiting.erase(outbox.waiting.begin());
    // A first start has nothing to keep yet.
    if (changed)
        save();
    callLater(this, kCheckSeconds, [this] { check(); });
}

void DesktopNotifications::save() {
    // Written out on the worker, from a copy, for the outbox changes with every word found.
    kept.write([copy = outbox] { return writeOutbox(copy); });
}

void DesktopNotifications::post(const std::map<std::string, std::string>& notification) {
    const auto field = [&](const char* key) {
        const auto found = notification.find(key);
        return found == notification.end() ? std::string() : found->second;
    };
    OutboxEntry entry;
    entry.type = parseInt(field("type")).value_or(0);
    entry.title = clipped(field("title"));
    entry.message = clipped(field("message"));
    entry.extraData = clipped(field("extraData"));
    entry.image = clipped(field("image"));
    // The delay counts from now; a missing, unreadable or negative one makes the entry due at the
    // next check.
    entry.due = unixNow() + std::max<std::int64_t>(0, parseInt64(field("seconds")).value_or(0));
    entry.interval = field("withInterval") == "true" ? std::max(0, parseInt(field("interval")).value_or(0)) : 0;
    // Makes room by dropping the entry posted longest ago, whatever its due time.
    if (outbox.pending.size() >= kMostEntries)
        outbox.pending.erase(outbox.pending.begin());
    outbox.pending.push_back(std::move(entry));
    save();
}

void DesktopNotifications::cancel(const std::string& type, const std::string&, const std::string&, const std::string&) {
    const std::optional<int> value = parseInt(type);
    // Removes every pending entry of the type; a type that is no number removes none. Waiting
    // entries stay.
    std::erase_if(outbox.pending, [&](const OutboxEntry& entry) { return value && entry.type == *value; });
    save();
}

void DesktopNotifications::enableAll() {
    outbox.enabled = true;
    save();
}

// Drops what is pending but keeps the waiting list. Entries posted while disabled are still
// accepted and go to the waiting list when due.
void DesktopNotifications::disableAll() {
    outbox.enabled = false;
    outbox.pending.clear();
    save();
}

void DesktopNotifications::check() {
    // Scheduled first, because the returns below would otherwise end the checks.
    callLater(this, kCheckSeconds, [this] { check(); });
    // Only what was posted answers.
    if (toDesktop && posting)
        posting->pump();
    while (!opened->empty()) {
        const std::string data = opened->front();
        opened->pop_front();
        if (onOpen)
            onOpen(data);
    }
    std::vector<OutboxEntry> due = outbox.takeDue(unixNow());
    if (due.empty())
        return;
    std::vector<OutboxEntry> added;
    // The order of the tests matters: when notifications are disabled or not meant for the
    // desktop, showOnDesktop is not called, so the library is not loaded and shown keeps its last
    // result.
    for (OutboxEntry& entry : due)
        if (!outbox.enabled || !toDesktop || !(shown = showOnDesktop(entry)).value()) {
            // Copied before the move below empties the entry; onWaiting needs it at the end.
            added.push_back(entry);
            outbox.waiting.push_back(std::move(entry));
        }
    while (outbox.waiting.size() > kMostEntries)
        outbox.waiting.erase(outbox.waiting.begin());
    // Needed even when all were shown, as takeDue has changed the pending list.
    save();
    if (added.empty())
        return;
    // Sent once for the whole batch, and onWaiting gets just the last entry added.
    NotificationCenter::Post(kWaitingChanged, this);
    if (onWaiting)
        onWaiting(added.back());
}

bool DesktopNotifications::showOnDesktop(const OutboxEntry& entry) {
    return notifier().post(entry.title, entry.message, entry.extraData);
}

void DesktopNotifications::openWaiting(std::size_t index) {
    if (index >= outbox.waiting.size())
        return;
    // Copied out before the erase destroys the entry. The list is saved and announced before
    // onOpen runs, so the callback finds the entry already gone.
    const std::string data = outbox.waiting[index].extraData;
    outbox.waiting.erase(outbox.waiting.begin() + static_cast<std::ptrdiff_t>(index));
    save();
    NotificationCenter::Post(kWaitingChanged, this);
    if (onOpen)
        onOpen(data);
}
