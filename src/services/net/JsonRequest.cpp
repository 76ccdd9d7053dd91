/*
 * Carries one request from its start to its callback. The host node starts it on a frame, either
 * through a worker job or, in a hosted page, through the page's script, and then looks at
 * completed on later frames. Both ways put the text through the gate and end by setting completed,
 * so the host has one thing to wait for. After the callback, or a scene change that drops the
 * request, the host destroys its node and runs the dequeue logic, which keeps a queue moving.
 */
#include "services/net/JsonRequest.h"

#include "core/base/Logger.h"
#include "core/text/Localization.h"
#include "engine/base/Jobs.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Scene.h"
#include "services/net/PageBridge.h"
#include "services/net/ReplyGate.h"
#include "services/ports/PlatformPorts.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace quorvane::net {
namespace {

constexpr const char* kContentType = "application/json; charset=utf-8";
constexpr std::size_t kLargeReplyBytes = 64 << 10;
/// All the levels of a game, the largest reply there is, come to under a megabyte.
constexpr std::size_t kMostReplyBytes = 4 << 20;

/// Only an object that passes the gate counts as a reply.
Json replyOf(const std::string& path, const std::string& text) {
    std::optional<Json> gated = gateReply(path, text);
    return gated ? std::move(*gated) : Json();
}

/// The player's language, so that a server can answer in it.
std::string language() {
    const Localization* localization = Localization::instance();
    return localization && !localization->currentLanguage().empty() ? localization->currentLanguage() : "en";
}

} // namespace

JsonRequest::JsonRequest(const std::string& baseUrl, std::string path, std::string method, ReplyHandler onComplete,
                         const Json& body, bool logging, int timeoutSeconds, bool destroy)
    : logging(logging), url(baseUrl + path), requestType(std::move(method)), timeout(timeoutSeconds * 1000),
      onComplete(std::move(onComplete)), uri(std::move(path)), _destroy(destroy) {
    if (requestType == POST || requestType == PUT)
        postParameters = writeJson(body);
    // The choice is made once, here. The lambdas hold the bare address of this object, so it must
    // stay where it is. They call webRequestExecute later, when the object is complete and an
    // override is reached.
    if (Port<PagePort>::get().hosted())
        onExecute = [this] { bridgeExecute(); };
    else
        onExecute = [this] { webRequestExecute(); };
}

void JsonRequest::execute() {
    if (onExecute)
        onExecute();
}

void JsonRequest::webRequestExecute() {
    HttpRequest request{.method = requestType,
                        .url = url,
                        .headers = {{"Content-Type", kContentType}, {"Accept-Language", language()}},
                        .body = postParameters,
                        .timeoutSeconds = timeout / 1000.0,
                        .maxReplyBytes = kMostReplyBytes};
    // The worker gets copies of all it needs and passes self on only in the functions it returns,
    // which run on the main thread. The language and the transport are therefore read here, before
    // the job starts.
    runJob(
        this,
        [self = this, path = uri, transport = httpTransport(),
         request = std::move(request)](std::stop_token stop) -> JobResult {
            HttpResponse response = transport(request, stop);
            if (!response.ok()) {
                std::string reason = response.status ? "the server answered " + std::to_string(response.status)
                                                     : std::move(response.error);
                return [self, reason = std::move(reason)] {
                    self->logFailure(reason);
                    self->completed = true;
                };
            }
            // The body is read only through the gate, and kept no longer.
            const bool large = response.body.size() > kLargeReplyBytes;
            Json reply = replyOf(path, response.body);
            response.body = {};
            return [self, large, reply = std::move(reply)]() mutable {
                self->largeReply = large;
                *self->onCompleteResponse = std::move(reply);
                self->completed = true;
            };
        },
        [this] {
            // The host polls only completed, so this path has to set it too, or the request would
            // hold up its queue for good.
            logFailure("the exchange failed");
            completed = true;
        });
}

void JsonRequest::logFailure(const std::string& reason) const {
    if (requestType == GET || requestType == DELETE)
        D::LogClientError(DFilters::dev::NA, DFilters::DEFAULT, {"DoGet(). WebException: ", reason, " : ", url});
    else
        D::LogClientError(DFilters::dev::NA, DFilters::DEFAULT, {"DoPost(). url:", url, " WebException: ", reason});
}

void JsonRequest::bridgeExecute() {
    PageBridge::Send(url, requestType, postParameters, threadHandler.get());
}

void JsonRequest::finalize() {
    largeReply = responseString.size() > kLargeReplyBytes;
    *onCompleteResponse = replyOf(uri, responseString);
    responseString = {};
    completed = true;
}

void JsonRequest::fireCallback() {
    // The handler is taken out before the call, so a second call, even one from inside the
    // callback, does nothing.
    if (ReplyHandler callback = std::exchange(onComplete, {}))
        callback(url, *onCompleteResponse);
}

void JsonRequest::Cleanup() {
    onComplete = {};
    onDropped = {};
    // A large reply takes long to free, which a worker then spends off the frame.
    if (largeReply) {
        // The reply moves to the heap so that the job can own it after this request is gone.
        // Emptying it inside the job makes the worker do the freeing, whoever drops the pointer
        // last.
        auto reply = std::make_shared<Json>(std::move(*onCompleteResponse));
        runJob(nullptr, [reply](std::stop_token) mutable -> JobResult {
            *reply = Json();
            return {};
        });
    }
    onCompleteResponse = {};
    onExecute = {};
    threadHandler = nullptr;
}

} // namespace quorvane::net

using quorvane::net::JsonRequest;

NetworkThreadingHandler& NetworkThreadingHandler::Create(std::string name, std::shared_ptr<JsonRequest> request,
                                                         std::function<void()> dequeue) {
    NetworkThreadingHandler* host = nullptr;
    engine::createNode(std::move(name), [&](engine::Node& node) {
        host = &node.add<NetworkThreadingHandler>();
        host->Request = request;
        host->dequeueLogic = std::move(dequeue);
    });
    // The way through the page needs this link, since bridgeExecute passes the host on to be
    // renamed.
    if (request)
        request->threadHandler = host;
    return *host;
}

void NetworkThreadingHandler::onCreate() {
    loadedScene = engine::sceneName();
    node().persist();
}

void NetworkThreadingHandler::onFrame() {
    if (!Request)
        return;
    if (!executing) {
        executing = true;
        Request->execute();
        return;
    }
    if (!Request->completed)
        return;
    // Keeps the request alive through its own callback, even if that resets the member.
    const std::shared_ptr<JsonRequest> served = Request;
    engine::guarded("a request's callback", [&] { served->fireCallback(); });
    CleanupRequest();
}

void NetworkThreadingHandler::onSceneLoaded(int /*index*/) {
    // Loading a scene of the same name does not count as a change, so the request goes on.
    if (!Request || !Request->destroy() || engine::sceneName() == loadedScene)
        return;
    // Taken before Cleanup, which clears it, and run after the reset, so the action finds no
    // request on this host any more.
    const std::function<void()> dropped = std::exchange(Request->onDropped, {});
    Request->Cleanup();
    Request.reset();
    if (dropped)
        engine::guarded("a dropped request", dropped);
    node().destroy();
    Dequeue();
}

void NetworkThreadingHandler::Dequeue() {
    // Taken out first, so that one host starts the next request at most once.
    if (const std::function<void()> logic = std::exchange(dequeueLogic, {}))
        logic();
}

void NetworkThreadingHandler::CleanupRequest() {
    Request.reset();
    node().destroy();
    Dequeue();
}
