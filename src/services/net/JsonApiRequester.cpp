/*
 * Turns every verb call into one path, DoRequest, which builds a request and then sends it at
 * once, hands it to a host node or queues it. The flag executing says that a host is at work, and
 * the queue grows only while it is set. A host whose request has been answered or dropped runs the
 * dequeue action, which has to reach Dequeue; that serves the next request or clears the flag.
 */
#include "services/net/JsonApiRequester.h"

#include "services/net/Query.h"
#include "services/ports/ServiceHooks.h"
#include "services/server/ServerHandler.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace quorvane::net {

JsonApiRequester::JsonApiRequester(std::string serverURL, Action dequeueHandler, bool logStuff)
    : ServerURL(std::move(serverURL)), logging(logStuff), dequeueHandler(std::move(dequeueHandler)) {}

void JsonApiRequester::DoGet(const std::string& path, ReplyHandler onComplete, bool destroy, bool immediate) {
    DoGet(path, std::move(onComplete), destroy, immediate, engine::Json());
}

void JsonApiRequester::DoGet(const std::string& path, ReplyHandler onComplete, bool destroy, bool immediate,
                             const engine::Json& getParams, Action onDropped) {
    // Only null means no parameters and leaves the path untouched; an empty object still goes
    // through withQuery.
    DoRequest(getParams.is_null() ? path : withQuery(path, getParams), JsonRequest::GET, std::move(onComplete), {},
              kTimeoutSeconds, destroy, immediate, std::move(onDropped));
}

void JsonApiRequester::DoPost(const std::string& path, const engine::Json& body, ReplyHandler onComplete, int timeout,
                              bool destroy, bool immediate, Action onDropped) {
    DoRequest(path, JsonRequest::POST, std::move(onComplete), body, timeout, destroy, immediate, std::move(onDropped));
}

void JsonApiRequester::DoPut(const std::string& path, const engine::Json& body, ReplyHandler onComplete, int timeout,
                             bool destroy, bool immediate, Action onDropped) {
    DoRequest(path, JsonRequest::PUT, std::move(onComplete), body, timeout, destroy, immediate, std::move(onDropped));
}

void JsonApiRequester::DoDelete(const std::string& path, ReplyHandler onComplete, int timeout, bool destroy,
                                bool immediate) {
    DoDelete(path, std::move(onComplete), timeout, destroy, immediate, engine::Json());
}

void JsonApiRequester::DoDelete(const std::string& path, ReplyHandler onComplete, int timeout, bool destroy,
                                bool immediate, const engine::Json& deleteParams, Action onDropped) {
    DoRequest(deleteParams.is_null() ? path : withQuery(path, deleteParams), JsonRequest::DELETE, std::move(onComplete),
              {}, timeout, destroy, immediate, std::move(onDropped));
}

void JsonApiRequester::DoRequest(const std::string& path, const char* method, ReplyHandler onComplete,
                                 const engine::Json& body, int timeout, bool destroy, bool immediate,
                                 Action onDropped) {
    // Checked before anything is built: a call that is turned away runs onDropped before this
    // returns, and onComplete is never called.
    if (!ServerHandler::ConnectionsAllowed()) {
        if (onDropped)
            onDropped();
        return;
    }
    auto request =
        std::make_shared<JsonRequest>(ServerURL, path, method, std::move(onComplete), body, false, timeout, destroy);
    // Set before the request is served, since the host takes it from there when a scene change
    // drops the request.
    request->onDropped = std::move(onDropped);
    if (immediate) {
        // Nobody waits for it, so it is kept here until its exchange ends.
        std::erase_if(unanswered, [](const auto& sent) { return sent->completed; });
        // Without a handler nothing is called back, and no host node is made, so executing and the
        // queue stay as they are.
        request->onComplete = {};
        request->execute();
        unanswered.push_back(std::move(request));
    } else if (!executing) {
        executing = true;
        serve(std::move(request));
    } else {
        queue.push_back(std::move(request));
    }
}

void JsonApiRequester::serve(std::shared_ptr<JsonRequest> request) {
    // Copied out first, because the request is moved away in the next call and the order in which
    // arguments are evaluated is not fixed.
    const std::string name = request->URI();
    NetworkThreadingHandler::Create(name, std::move(request), dequeueHandler);
}

void JsonApiRequester::Dequeue() {
    if (queue.empty()) {
        // Lets the next DoRequest start a host itself, as no running one is left to lead back
        // here.
        executing = false;
        return;
    }
    std::shared_ptr<JsonRequest> next = std::move(queue.front());
    queue.pop_front();
    executing = true;
    serve(std::move(next));
}

bool JsonApiRequester::Reachable() const {
    return serviceHooks->reachable();
}

} // namespace quorvane::net
