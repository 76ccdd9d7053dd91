#pragma once

#include "engine/scene/Component.h"
#include "engine/values/Json.h"

class NetworkThreadingHandler;

namespace quorvane::net {

/// Gets the request's full address and the reply, which is an object, or null after any failure.
using ReplyHandler = std::function<void(const std::string& url, const engine::Json& reply)>;

/// One exchange of JSON with a server. The exchange and the parsing run on a worker; all members belong to the main
/// thread.
class JsonRequest : public engine::Object {
public:
    static constexpr const char *GET = "GET", *POST = "POST", *PUT = "PUT", *DELETE = "DELETE";

    /// The body is written out here, so the caller may go on changing it.
    JsonRequest(const std::string& baseUrl, std::string path, std::string method, ReplyHandler onComplete,
                const engine::Json& body, bool logging, int timeoutSeconds, bool destroy);

    virtual void execute();
    virtual void webRequestExecute();
    virtual void fireCallback();
    virtual void Cleanup();
    void bridgeExecute();
    /// Takes responseString as the reply.
    void finalize();

    /// A change of scene drops the request.
    bool destroy() const { return _destroy; }
    const std::string& URI() const { return uri; }

    bool completed = false;
    bool logging = false;
    std::string url, requestType, postParameters;
    /// What a hosting page answered, until finalize hands it to the gate.
    std::string responseString;
    /// In milliseconds.
    int timeout;
    ReplyHandler onComplete;
    /// Runs in place of onComplete when the request is dropped.
    std::function<void()> onDropped;
    std::function<void()> onExecute;
    engine::JsonBox onCompleteResponse;
    engine::Ref<NetworkThreadingHandler> threadHandler;

private:
    void logFailure(const std::string& reason) const;

    std::string uri;
    bool _destroy;
    bool largeReply = false;
};

} // namespace quorvane::net

/// Serves one request on a node of its own that survives scene loads: starts it, waits for it, calls back, removes
/// itself and lets the next one start.
class NetworkThreadingHandler : public engine::Component {
public:
    /// Without a request, the host is only a name to which the hosting page can address an answer.
    static NetworkThreadingHandler& Create(std::string name, std::shared_ptr<quorvane::net::JsonRequest> request = {},
                                           std::function<void()> dequeue = {});

    void SetDequeueLogic(std::function<void()> logic) { dequeueLogic = std::move(logic); }
    void Dequeue();
    void CleanupRequest();

    std::shared_ptr<quorvane::net::JsonRequest> Request;

protected:
    void onCreate() override;
    void onFrame() override;
    void onSceneLoaded(int index) override;

private:
    std::function<void()> dequeueLogic;
    std::string loadedScene;
    bool executing = false;
};
