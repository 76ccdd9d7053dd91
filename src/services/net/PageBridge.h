#pragma once

#include "engine/base/Object.h"

#include <memory>
#include <string>

class NetworkThreadingHandler;

/// What takes the hosting page's answer to a purchase.
class PagePurchaseBridge {
public:
    virtual ~PagePurchaseBridge() = default;
    virtual void OnPurchaseResponse(const std::string& result) = 0;
};

/// Calls the script of the page that hosts a browser build. A call that expects an answer names a request host, to
/// which the page addresses it.
class PageBridge {
public:
    static constexpr const char *SEND = "window.PageBridge.Send", *PURCHASE = "window.PageBridge.Purchase",
                                *OPENURL = "window.PageBridge.OpenNewTab",
                                *HIDE_LOADING = "window.PageBridge.HideLoadingScreen",
                                *COPY_TO_CLIPBOARD = "window.PageBridge.CopyToClipboard",
                                *FB_REQUEST = "window.Facebook.request", *FB_FEED = "window.Facebook.fbFeed",
                                *FB_SHARE = "window.Facebook.fbShare",
                                *FB_PERMISSIONS_REQUEST = "window.Facebook.requestForPermission",
                                *SWIFTCART_START = "window.SwiftcartModule.OnGameLoad";

    /// Renames the host, so that the answer finds it.
    static void Send(const std::string& url, const std::string& requestType, const std::string& json,
                     NetworkThreadingHandler* threadHandler);
    /// The page's answer to Send.
    static void Receive(const std::string& data, NetworkThreadingHandler* threadHandler);
    /// The bridge hears of the result once, through Consume.
    static void Purchase(const std::string& packageTag, std::shared_ptr<PagePurchaseBridge> fbPurchaseBridge);
    static void Consume(const std::string& result);
    static void FbRequest(const std::string& json);
    static void FbFeed(const std::string& url, const std::string& to);
    static void FBShare(const std::string& url);
    static void InitSwiftcartBar(const std::string& packageData, const std::string& gameObjectName);
    static void OpenUrl(const std::string& url, const std::string& text, const std::string& title);
    static void HideLoadingScreen();
    static void CopyToClipboard(const std::string& text);
    /// A host without a request, which only waits for an answer. Gives its name.
    static std::string CreateThreadingHandler();
    static std::string generateThreadName(int length);
};
