#pragma once

#include "services/net/JsonRequest.h"

#include <deque>

namespace quorvane::net {

/// Sends JSON requests to one server, one at a time and in order, without retries; see App::ApiRequester. The callback
/// runs once on the main thread, so one that captures a component must hold it by a Ref. An immediate request passes
/// the queue and never calls back. onDropped runs in place of the callback when the server has forbidden connections,
/// or when destroy is set and the scene changes first. Time-outs are in seconds.
class JsonApiRequester {
public:
    using Action = std::function<void()>;
    static constexpr int kTimeoutSeconds = 10;

    /// The dequeue action must lead to Dequeue, or only the first request is ever served.
    JsonApiRequester(std::string serverURL, Action dequeueHandler, bool logStuff);
    JsonApiRequester(std::string serverURL, bool logStuff) : JsonApiRequester(std::move(serverURL), {}, logStuff) {}

    /// Parameters, unless null, go into the query. Escape what goes into a path with engine::escapeUrl.
    void DoGet(const std::string& path, ReplyHandler onComplete, bool destroy = true, bool immediate = false);
    void DoGet(const std::string& path, ReplyHandler onComplete, bool destroy, bool immediate,
               const engine::Json& getParams, Action onDropped = {});
    void DoPost(const std::string& path, const engine::Json& body, ReplyHandler onComplete,
                int timeout = kTimeoutSeconds, bool destroy = true, bool immediate = false, Action onDropped = {});
    void DoPut(const std::string& path, const engine::Json& body, ReplyHandler onComplete,
               int timeout = kTimeoutSeconds, bool destroy = true, bool immediate = false, Action onDropped = {});
    void DoDelete(const std::string& path, ReplyHandler onComplete, int timeout = kTimeoutSeconds, bool destroy = true,
                  bool immediate = false);
    void DoDelete(const std::string& path, ReplyHandler onComplete, int timeout, bool destroy, bool immediate,
                  const engine::Json& deleteParams, Action onDropped = {});
    void Dequeue();
    /// Answers at once, from what was last found out.
    bool Reachable() const;

    std::string ServerURL;
    bool logging;
    bool executing = false;

private:
    void DoRequest(const std::string& path, const char* method, ReplyHandler onComplete, const engine::Json& body,
                   int timeout, bool destroy, bool immediate, Action onDropped);
    void serve(std::shared_ptr<JsonRequest> request);

    std::deque<std::shared_ptr<JsonRequest>> queue;
    /// Immediate requests whose exchange may not have ended.
    std::vector<std::shared_ptr<JsonRequest>> unanswered;
    Action dequeueHandler;
};

} // namespace quorvane::net
