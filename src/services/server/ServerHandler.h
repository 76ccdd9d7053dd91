#pragma once

#include "core/base/DefaultHandler.h"
#include "engine/values/DateTime.h"
#include "ui/messages/MessageParams.h"

/// A grant of the server's that waits to be collected.
struct Award {
    std::string id, kind;
    engine::Decimal amount;
};

/// Keeps the player in step with the server: sends the data flush, merges its reply, and keeps the awards and notices
/// that come with it. It is also the source of server time, and the switch by which the server stops all traffic.
class ServerHandler : public DefaultHandler<ServerHandler> {
public:
    static constexpr const char *ONSERVERRESPONDED = "OnServerResponded", *ONSERVERFAILED = "OnServerFailed";
    static constexpr const char *awardKey = "awards_available", *missed_msgs_key = "missed_messages";

    /// Skipped while offline or while another flush is in flight. An immediate flush's reply is not merged.
    void RequestDataFlush(bool immediate = false, bool reset = false);
    void OnRequestResponse(const std::string& url, const engine::Json& reply);
    void UpdatedFromServer(const engine::Json& reply, bool forceUpdate);
    static void AddFacebookParameters(engine::Json& body);

    bool AllowServerConnection() const { return _allowServerConnect; }
    /// The same, and true when there is no handler.
    static bool ConnectionsAllowed();
    /// In UTC.
    static engine::DateTime ServerTime();

    static std::vector<Award> Awards();
    void AddAward(Award award);
    /// Pays the pending award out and forgets it.
    void CashOutAward(std::string id);
    void RefreshAwards();
    void ProcessAwards(const engine::Json& user);

    const std::vector<MessageParams>& ParsedMessages() const { return _ParsedMessages; }
    void PopFirstMessage();
    void ProcessMessages(const engine::Json& user);

    void AwakeLogic() override;

protected:
    virtual void InjectAdditionalPlayerData(engine::Json& user);

private:
    engine::Json flushBody(bool immediate, bool reset, bool known);
    /// Adds an award to those that wait; false when too many wait already.
    bool keepAward(Award award);
    void saveAwards() const;
    void cashOutUnshown();
    void addMessages(const engine::Json& list);
    void saveMessages() const;

    bool inRequest = false;
    bool _allowServerConnect = true;
    double _lastServerTimeUpate = 0;
    engine::DateTime _serverTime = engine::DateTime::utcNow();
    std::vector<Award> currentAwards;
    std::vector<MessageParams> _ParsedMessages;
};
