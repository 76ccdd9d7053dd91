#include "services/native/ActionPlugins.h"

#include "engine/base/Log.h"
#include "services/native/Plugins.h"

#include <stdexcept>

using engine::Json;

namespace quorvane::plugins {

void SharePlugin::Share(const std::string& text, const std::string& url, const std::string& subject,
                        const std::string& emailBody, const std::string& imgPath) {
    ::plugins::call("SharePlugin", "shareContent", Json::array({text, url, subject, emailBody, imgPath}));
}

void SharePlugin::CopyToClipBoard(const std::string& text, const std::string& label) {
    ::plugins::call("SharePlugin", "copyToClipboard", Json::array({text, label}));
}

void IntentPlugin::showIntent(Network network, const std::string& text, const std::string& filePath,
                              const std::string& intentParams) {
    ::plugins::call("IntentPlugin", "showIntent",
                    Json::array({static_cast<int>(network), text, filePath, intentParams}));
}

bool IntentPlugin::isAppInstalledInDevice(Network network) {
    const std::optional<Json> answer =
        ::plugins::call("IntentPlugin", "isTwitterInstalled", Json::array({static_cast<int>(network)}));
    return answer && engine::asBool(*answer).value_or(false);
}

void IntentPlugin::mediaScanIntent(const std::string& filePath) {
    ::plugins::call("IntentPlugin", "mediaScanIntent", Json::array({filePath}));
}

} // namespace quorvane::plugins

void LoadingDialogPlugin::RemoveView() {
    ::plugins::call("LoadingDialogPlugin", "RemoveView");
}

void WebviewPlugin::OpenWebview(const std::optional<std::string>& url) {
    if (!url) {
        engine::logWarning("URL was null, can't open that.");
        return;
    }
    if (!::plugins::onDevice()) {
        engine::logWarning("WebviewPlugin not implemented on your platform");
        return;
    }
    if (!::plugins::call("webview.WebviewPlugin", "openWebview", Json::array({*url})))
        throw std::runtime_error("the web view did not open " + *url);
}
