#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Json.h"

#include <map>

/// One post on the bus, as its observers receive it.
struct Notification {
    engine::Ref<engine::Object> sender;
    std::string name;
    /// Null when the post carries no table. Valid while the post is delivered.
    const engine::Json& data;
};

/// The bus of named notifications, by which parts of the game that do not know each other exchange events. Delivery is
/// at once and in the order of registration. An observer ends with its object, and one that throws is logged while the
/// rest still run. The static shorthands are safe even while the application quits:
///
///     NotificationCenter::Observe(this, "OnHintUsed", [this] { refresh(); });
///     NotificationCenter::Post("OnHintUsed", this);
class NotificationCenter : public engine::Component {
public:
    /// A function that takes the notification, or nothing.
    class Handler {
    public:
        template <std::invocable<const Notification&> Call>
        Handler(Call handler) : call(std::move(handler)) {}
        template <std::invocable Call>
        Handler(Call handler) : call([handler](const Notification&) { handler(); }) {}

        std::function<void(const Notification&)> call;
    };

    /// Made on first use and kept across scenes. Null once the application quits and the centre is gone.
    static NotificationCenter* DefaultCenter();
    static void Observe(engine::Object* observer, const std::string& name, Handler handler);
    static void StopObserving(const engine::Object* observer, const std::string& name);
    static void Post(const std::string& name, engine::Object* sender = nullptr);
    static void Post(const std::string& name, engine::Object* sender, engine::Json data);

    /// An observer that already observes the name keeps its first handler.
    void AddObserver(engine::Object* observer, const std::string& name, Handler handler);
    /// An observer that removes itself in its handler makes the next one miss that post.
    void RemoveObserver(const engine::Object* observer, const std::string& name);
    void PostNotification(engine::Object* sender, const std::string& name);
    void PostNotification(engine::Object* sender, const std::string& name, engine::Json data);
    void PostNotification(const Notification& notification);

protected:
    void onCreate() override;
    void onSceneLoaded(int index) override;

private:
    struct Observer {
        engine::Ref<engine::Object> object;
        Handler handler;
    };

    std::map<std::string, std::vector<Observer>> notifications;
    /// How many posts are going through the lists.
    int posting = 0;
};
