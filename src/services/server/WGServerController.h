#pragma once

#include "core/base/MonoSingleton.h"
#include "engine/values/Json.h"

/// The client of the word server: further levels, definitions and progress. One lasts the whole run. A change of scene
/// drops its requests, which counts as a failure. Stored levels are announced with "OnWordData", and the end of the
/// content with "NoMoreLevels". A callback that captures a component must hold it by a Ref.
class WGServerController : public MonoSingleton<WGServerController> {
public:
    enum class RequestType { GET, POST, PUT, DELETE };
    /// Gets the reply; a failure callback gets null when there was none.
    using Callback = std::function<void(const engine::Json&)>;
    static constexpr const char* WG_SERVER_UPDATE = "OnWGServerUpateNotification";

    void GetLevelData();
    void GetLevelDataForChapter(int chapter, Callback onFailure = {});
    void GetWordDefinition(const std::string& word, Callback callback, Callback onFailure = {});
    void GetCurrentProgress(int world, int chapter, int level, Callback callback);
    void PostCurrentProgress(int world, int chapter, int level, const engine::Json& progressMask, Callback callback);

    virtual bool PreProcessFilter(const std::string& apiCall, const engine::Json& response, const Callback& failure);
    virtual void RegisterDataFilter(Callback callback) { dataFilter = std::move(callback); }
    virtual void DoRequest(RequestType verb, const std::string& uri, const engine::Json& requestParameters,
                           Callback onCompleteCallback, bool doPostUpdate = false, Callback failureCallback = {});
    void TryPostUpdate(const engine::Json& response);
    static std::string ParameterizeLanguageName(const std::string& language);

private:
    void requestLevels(const char* index, engine::Json parameters, Callback onFailure);
    void SaveLevelsDataCallback(const engine::Json& reply);

    Callback dataFilter;
};
