#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/base/Log.h"
#include "engine/values/Json.h"

/// Sends the error lines of the log, with the device and the player, to the game server: at most a few a run, and the
/// same error only once while its report is on its way. A scene holds it; nothing creates it.
class ErrorReporter : public MonoSingleton<ErrorReporter> {
public:
    static constexpr const char* kPath = "/api/errors";
    static inline engine::Static<bool> IgnoreMaxSent;

    static const std::string& LastError();
    static const std::string& LastStackTrace();

    void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogLevel logType);
    bool OldError(const std::string& logString, const std::string& stackTrace) const;
    void FlushErrorDefinition();
    static std::string GetPlatform() { return "android"; }
    static std::string GetVersion() { return "free"; }

    int totalMaximumErrors = 7, maxSent = 5;

protected:
    void InitMonoSingleton() override;
    void onPause(bool paused) override;
    void onFrame() override;

private:
    void onCompleteFunction();

    engine::JsonBox errorJsonObject;
    int currentError = 0, currentFrame = 0, timesSent = 0, hasResumed = 0;
    bool sending = false, listening = false;
    double sceneStart = 0;
};
