/*
 * Gathers app and device details once, then joins them into the query of a landing event. Init
 * fills the one shared record that Startup reads, so Init must come first: until then there is no
 * requester, and Startup returns an empty string. The requester serves here only to tell whether
 * the endpoint can be reached.
 */
#include "services/reports/AppLovinPostbackManager.h"

#include "core/app/App.h"
#include "core/config/AppConfigs.h"
#include "engine/base/Static.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/net/JsonApiRequester.h"
#include "services/ports/PlatformPorts.h"

namespace {

struct Postback {
    std::unique_ptr<quorvane::net::JsonApiRequester> NetworkManager;
    std::string PACKAGE_NAME, DEVICE_BRAND, DEVICE_MODEL, DEVICE_IP, ANDROID_ID, GOOGLE_AID;
};

engine::Static<Postback> postback;

} // namespace

void AppLovinPostbackManager::Init(const std::string& endpoint) {
    const AppConfigs* configs = App::Configuration();
    postback->NetworkManager = std::make_unique<quorvane::net::JsonApiRequester>(endpoint, true);
    postback->PACKAGE_NAME = configs ? configs->appConfig.Key("packageName").value_or("") : "";
    postback->DEVICE_MODEL = DeviceProperties::DeviceModel();
    // The brand is the model's first word, so the model must be set before it: "Foo 12" gives
    // "Foo". Without a blank, find returns npos and the whole model is taken.
    postback->DEVICE_BRAND = postback->DEVICE_MODEL.substr(0, postback->DEVICE_MODEL.find(' '));
    postback->ANDROID_ID = Port<NativePort>::get().hardware().uniqueIdentifier;
}

std::string AppLovinPostbackManager::Startup() {
    if (!postback->NetworkManager || !postback->NetworkManager->Reachable())
        return {};
    const AppConfigs* configs = App::Configuration();
    const std::string sdkKey = configs ? configs->appConfig.Key("applovinSdkKey").value_or("") : "";
    return "/2.0/pix?event=landing&package_name=" + postback->PACKAGE_NAME + "&sdk_key=" + sdkKey +
           "&android_id=" + postback->ANDROID_ID + "&gaid=" + postback->GOOGLE_AID +
           "&platform=android&brand=" + postback->DEVICE_BRAND + "&model=" + postback->DEVICE_MODEL +
           "&device_ip=" + postback->DEVICE_IP;
}
