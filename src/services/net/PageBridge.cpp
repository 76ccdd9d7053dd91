/*
 * Passes calls to the page's script by function name and takes two kinds of answer back. Send
 * gives the page the name of the request's host; the answer comes in through Receive, which
 * finalizes the request. Purchase keeps a bridge object, to which Consume gives the result. Calls
 * that expect some other answer pass the name of a fresh host without a request, and the rest only
 * hand their arguments on.
 */
#include "services/net/PageBridge.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Static.h"
#include "services/net/JsonRequest.h"
#include "services/ports/PlatformPorts.h"

namespace {

engine::Static<std::shared_ptr<PagePurchaseBridge>> purchaseBridge;

void callPage(const std::string& function, const std::vector<std::string>& arguments) {
    Port<PagePort>::get().call(function, arguments);
}

} // namespace

// With a length of 16 the name has 24 characters, the first eight of them fixed.
std::string PageBridge::generateThreadName(int length) {
    static constexpr std::string_view kCharacters = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = "nthread_";
    for (int i = 0; i < length; ++i)
        name += kCharacters[engine::random().below(static_cast<int>(kCharacters.size()))];
    return name;
}

std::string PageBridge::CreateThreadingHandler() {
    return NetworkThreadingHandler::Create(generateThreadName(16)).node().name;
}

void PageBridge::Send(const std::string& url, const std::string& requestType, const std::string& json,
                      NetworkThreadingHandler* threadHandler) {
    if (!threadHandler)
        return;
    const std::string name = generateThreadName(16);
    // The host must carry the name before the page is called, as the page addresses its answer to
    // that name.
    threadHandler->node().name = name;
    if (threadHandler->Request && threadHandler->Request->logging)
        engine::logInfo("SEND(" + requestType + "). Json sent is: " + json);
    callPage(SEND, {url, requestType, json, name});
}

void PageBridge::Receive(const std::string& data, NetworkThreadingHandler* threadHandler) {
    if (!threadHandler || !threadHandler->Request)
        return;
    quorvane::net::JsonRequest& request = *threadHandler->Request;
    if (request.logging)
        engine::logInfo("RECEIVE. Json received is: " + data);
    // The callback does not run here: finalize sets completed, and the host runs the callback on a
    // later frame.
    request.responseString = data;
    request.finalize();
}

void PageBridge::Purchase(const std::string& packageTag, std::shared_ptr<PagePurchaseBridge> fbPurchaseBridge) {
    // Stored before the page is called, so an answer that comes at once finds it. A second
    // purchase replaces a bridge that still waits.
    purchaseBridge = std::move(fbPurchaseBridge);
    callPage(PURCHASE, {packageTag, CreateThreadingHandler()});
}

void PageBridge::Consume(const std::string& result) {
    // Taking the bridge out makes a repeated or unexpected result do nothing, and lets the bridge
    // start another purchase from inside its answer.
    if (const std::shared_ptr<PagePurchaseBridge> bridge = std::exchange(*purchaseBridge, nullptr))
        bridge->OnPurchaseResponse(result);
}

void PageBridge::FbRequest(const std::string& json) {
    callPage(FB_REQUEST, {json, CreateThreadingHandler()});
}

void PageBridge::FbFeed(const std::string& url, const std::string& to) {
    callPage(FB_FEED, {url, to, CreateThreadingHandler()});
}

void PageBridge::FBShare(const std::string& url) {
    callPage(FB_SHARE, {url, url, CreateThreadingHandler()});
}

void PageBridge::InitSwiftcartBar(const std::string& packageData, const std::string& gameObjectName) {
    callPage(SWIFTCART_START, {packageData, gameObjectName});
}

void PageBridge::OpenUrl(const std::string& url, const std::string& text, const std::string& title) {
    callPage(OPENURL, {url, text, title});
}

void PageBridge::HideLoadingScreen() {
    callPage(HIDE_LOADING, {});
}

void PageBridge::CopyToClipboard(const std::string& text) {
    callPage(COPY_TO_CLIPBOARD, {text});
}
