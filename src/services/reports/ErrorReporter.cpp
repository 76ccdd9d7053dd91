/*
 * Turns error lines of the log into entries of one JSON report and posts it to the game server.
 * The log listener passes lines to HandleLog, which filters them, appends an entry and posts the
 * whole report; when a request ends, onCompleteFunction starts a fresh one. The entries still in
 * the report are also the record of errors already seen, so clearing it lets the same error be
 * reported again.
 */
#include "services/reports/ErrorReporter.h"

#include "core/app/App.h"
#include "core/device/CompanyDevices.h"
#include "core/player/Player.h"
#include "core/text/Localization.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/native/DeviceIdPlugin.h"
#include "services/net/JsonApiRequester.h"
#include "services/ports/PlatformPorts.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

struct Last {
    std::string error, stackTrace;
};
engine::Static<Last> last;

} // namespace

const std::string& ErrorReporter::LastError() {
    return last->error;
}

const std::string& ErrorReporter::LastStackTrace() {
    return last->stackTrace;
}

void ErrorReporter::InitMonoSingleton() {
    sceneStart = clock::now();
    listenToLog(this, [this](LogLevel level, const std::string& line) {
        if (listening)
            HandleLog(line, line, level);
    });
    listening = true;
    FlushErrorDefinition();
}

// Rebuilds the report with an empty log. Language and player are read anew each time and left out
// while unknown, so a player who appears later is named only from the next rebuild on.
void ErrorReporter::FlushErrorDefinition() {
    errorJsonObject = Json::object();
    (*errorJsonObject)["errorLog"] = Json::array();
    (*errorJsonObject)["deviceId"] = DeviceIdPlugin::GetDeviceId();
    (*errorJsonObject)["clientVersion"] = DeviceIdPlugin::GetClientVersion();
    (*errorJsonObject)["macAddress"] = DeviceIdPlugin::GetMacAddress();
    (*errorJsonObject)["platform"] = GetPlatform();
    (*errorJsonObject)["version"] = GetVersion();
    if (const Localization* localization = Localization::instance();
        localization && !localization->currentLanguage().empty())
        (*errorJsonObject)["language"] = localization->currentLanguage();
    if (App::Storage() && App::Player())
        (*errorJsonObject)["user_id"] = App::Player()->id;
}

// Matches by containment, since a stored exception has a prefix before the logged text. A shorter
// line therefore counts as old too: with "Load failed: 404" pending, "Load failed" is skipped, but
// not the other way round.
bool ErrorReporter::OldError(const std::string& logString, const std::string& stackTrace) const {
    const std::string firstLine = stackTrace.substr(0, stackTrace.find('\n'));
    for (const Json& entry : member(*errorJsonObject, "errorLog"))
        if (contains(toText(member(entry, "exception")), logString) &&
            contains(toText(member(entry, "stack")), firstLine))
            return true;
    return false;
}

void ErrorReporter::HandleLog(const std::string& logString, const std::string& stackTrace, LogLevel logType) {
    // A report that fails logs an error of its own, which must not be reported in turn.
    if (logType != LogLevel::Error || contains(logString, kPath))
        return;
    if (OldError(logString, stackTrace) || (!*IgnoreMaxSent && timesSent >= maxSent))
        return;
    // The count returns to zero at the end of each report, so it grows only when handling one
    // error logs another. With the default of 7, an eighth nested error stops the listening.
    if (++currentError > totalMaximumErrors) {
        listening = false;
        return;
    }
    if (CompanyDevices::CompanyDevice())
        Port<NativePort>::get().vibrate();
    prefs().setInt("engine_crashed", 1);
    const std::string exception = (CompanyDevices::CompanyDevice() ? "[DEV]" : "") +
                                  DeviceIdPlugin::GetClientVersion() + "_[Engine 1.1]" + logString;
    last = Last{exception, stackTrace};
    (*errorJsonObject)["errorLog"].push_back({{"exception", exception},
                                              {"stack", stackTrace},
                                              {"scene", sceneName()},
                                              {"game_state", ""},
                                              {"time", std::to_string(static_cast<float>(clock::now() - sceneStart))},
                                              {"resumed", std::to_string(hasResumed)}});
    if (quorvane::net::JsonApiRequester* requester = App::ApiRequester()) {
        sending = true;
        // Both callbacks test a Ref to this component, because it may be gone by the time the
        // request ends.
        requester->DoPost(
            kPath, *errorJsonObject,
            [self = Ref(this)](const std::string&, const Json&) {
                if (self)
                    self->onCompleteFunction();
            },
            10, true, false,
            [self = Ref(this)] {
                if (self)
                    self->onCompleteFunction();
            });
    }
    currentFrame = 0;
    // Counted even when there was no requester. With the default of 5, a sixth new error is
    // dropped unless IgnoreMaxSent is set.
    ++timesSent;
    currentError = 0;
}

void ErrorReporter::onCompleteFunction() {
    FlushErrorDefinition();
    sending = false;
}

void ErrorReporter::onPause(bool /*paused*/) {
    // Set whatever the argument says, and never reset, so later entries all carry 1.
    hasResumed = 1;
}

void ErrorReporter::onFrame() {
    if (++currentFrame >= 201)
        currentFrame = 0;
}
