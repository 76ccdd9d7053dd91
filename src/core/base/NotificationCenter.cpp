/*
 * Keeps a list of observers for each notification name and calls their handlers when that name is
 * posted. The static shorthands go through one default centre, made on first use, to which centres
 * on other nodes give way. The PostNotification overloads end in the one that walks the list.
 * Handlers may change that list, or end the centre, in the middle of a post, so the walk goes by
 * name and index and holds no iterator while a handler runs.
 */
#include "core/base/NotificationCenter.h"

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

engine::Static<engine::Ref<NotificationCenter>> defaultCenter;

} // namespace

NotificationCenter* NotificationCenter::DefaultCenter() {
    // Null before the first use and again once the centre has ended, so a later call makes a new
    // one unless the application is quitting.
    if (!defaultCenter->get() && !engine::quitting())
        engine::createNode("Default Notification Center", [](engine::Node& node) {
            defaultCenter = &node.add<NotificationCenter>();
            node.persist();
        });
    return defaultCenter->get();
}

void NotificationCenter::Observe(engine::Object* observer, const std::string& name, Handler handler) {
    if (NotificationCenter* center = DefaultCenter())
        center->AddObserver(observer, name, std::move(handler));
}

void NotificationCenter::StopObserving(const engine::Object* observer, const std::string& name) {
    // Takes the centre as it is: with none there is nothing to remove, and none is made for it.
    if (NotificationCenter* center = defaultCenter->get())
        center->RemoveObserver(observer, name);
}

void NotificationCenter::Post(const std::string& name, engine::Object* sender) {
    if (NotificationCenter* center = DefaultCenter())
        center->PostNotification(sender, name);
}

void NotificationCenter::Post(const std::string& name, engine::Object* sender, engine::Json data) {
    if (NotificationCenter* center = DefaultCenter())
        center->PostNotification(sender, name, std::move(data));
}

void NotificationCenter::AddObserver(engine::Object* observer, const std::string& name, Handler handler) {
    if (name.empty() || !observer)
        return;
    std::vector<Observer>& list = notifications[name];
    // Observers that have gone are otherwise dropped only when the notification is posted, and some are posted
    // seldom while their observers come and go with every level. Not while a post goes through the lists by place.
    if (posting == 0)
        std::erase_if(list, [](const Observer& entry) { return !entry.object; });
    if (std::ranges::none_of(list, [&](const Observer& entry) { return entry.object.get() == observer; }))
        list.push_back({observer, std::move(handler)});
}

void NotificationCenter::RemoveObserver(const engine::Object* observer, const std::string& name) {
    const auto found = notifications.find(name);
    if (found == notifications.end())
        return;
    std::erase_if(found->second, [&](const Observer& entry) { return entry.object.get() == observer; });
    // Without its empty list the name is unknown again, and a post of it returns at once.
    if (found->second.empty())
        notifications.erase(found);
}

void NotificationCenter::PostNotification(engine::Object* sender, const std::string& name) {
    const engine::Json none;
    PostNotification(Notification{sender, name, none});
}

void NotificationCenter::PostNotification(engine::Object* sender, const std::string& name, engine::Json data) {
    // Notification refers to the table and does not own it; the parameter lives until delivery has
    // ended.
    PostNotification(Notification{sender, name, data});
}

void NotificationCenter::PostNotification(const Notification& notification) {
    if (notification.name.empty() || !notifications.contains(notification.name))
        return;
    // Turns null when a handler destroys this centre.
    const engine::Ref<NotificationCenter> self = this;
    ++posting;
    // Handlers may add and remove observers, so the list is looked up again at every step.
    for (std::size_t index = 0;; ++index) {
        const auto found = notifications.find(notification.name);
        // The size is read anew too: with three entries, an observer that a handler adds under
        // this name is called at index 3 of the same post.
        if (found == notifications.end() || index >= found->second.size())
            break;
        // A copy, because a handler that adds or removes observers can move or erase the entry
        // while it runs.
        const Observer observer = found->second[index];
        if (!observer.object)
            continue;
        engine::guarded(notification.name, [&] { observer.handler.call(notification); });
        // The members went with the centre, so neither the count nor the lists may be touched now.
        if (!self)
            return;
    }
    --posting;
    if (const auto found = notifications.find(notification.name); found != notifications.end())
        std::erase_if(found->second, [](const Observer& entry) { return !entry.object; });
}

void NotificationCenter::onCreate() {
    // DefaultCenter assigns the centre after add returns, so null does not count against this one
    // here.
    NotificationCenter* current = defaultCenter->get();
    if (current && &current->node() != &node())
        node().destroy();
}

void NotificationCenter::onSceneLoaded(int /*index*/) {
    NotificationCenter* current = defaultCenter->get();
    // Stricter than onCreate: with no default centre at all, this node goes too.
    if (!current || &current->node() != &node())
        node().destroy();
}
