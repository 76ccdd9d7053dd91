/*
 * Fetches levels, word definitions and progress from the word server and hands new levels to the
 * game for storing. The public calls build a path and parameters and go through DoRequest, which
 * sends every reply through PreProcessFilter before a callback sees it. Replies with levels then
 * pass a language check and end in SaveLevelsDataCallback, which stores them and announces the
 * result. The current language is read twice, when the request is built and when its reply
 * arrives, because the player may change it in between.
 */
#include "services/server/WGServerController.h"

#include "core/app/App.h"
#include "core/base/NotificationCenter.h"
#include "core/player/Player.h"
#include "core/ports/GameBehavior.h"
#include "core/text/Localization.h"
#include "engine/base/Log.h"
#include "engine/net/Http.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/net/JsonApiRequester.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {

constexpr const char* api_ns = "/api/word";
constexpr const char* worlds_index = "/worlds/";
constexpr const char* chapters_index = "/chapters/";
constexpr const char* progress_index = "/progress/";
constexpr const char* defintion_index = "/definitions/";
constexpr const char* kWorldsVersion = "worlds_version";

/// The "lang" that a request sent now carries; empty for English, which is sent none.
std::string languageParameter() {
    // The server's own spelling is returned, "es_la" for "es", so the result can be compared
    // directly with the "lang" a request was sent with. A missing localization counts as English.
    Localization* localization = Localization::instance();
    return localization && localization->currentLanguage() != "en"
               ? WGServerController::ParameterizeLanguageName(localization->currentLanguage())
               : std::string{};
}

void addLanguage(Json& parameters) {
    if (const std::string language = languageParameter(); !language.empty())
        parameters["lang"] = language;
}

/// Levels are stored for the player's language. A reply asked in another one, before the player changed it, would be
/// filed under the wrong language, unless it names its own (chapters do); it is dropped, and asked again later.
bool askedInAnotherLanguage(const std::string& asked, const Json& reply) {
    // If levels were asked for with "es_la" and the player has since chosen English, the two
    // differ. A reply with "worlds" is then dropped, while one with "chapters" and its own "lang"
    // is kept, because it is stored under the language it names.
    if (asked == languageParameter())
        return false;
    const bool namesItsLanguage =
        hasMember(reply, "chapters") && hasMember(reply, "lang") && !hasMember(reply, "worlds");
    if (!namesItsLanguage)
        logWarning("WGServerController: levels asked in " + (asked.empty() ? std::string("en") : asked) +
                   " came after the language changed; they are not stored");
    return !namesItsLanguage;
}

std::string clientLanguage(const std::string& language) {
    // Turns the server's names back into the client's before levels are stored, undoing
    // ParameterizeLanguageName for Spanish. Other names pass unchanged.
    return language == "es_la" ? "es" : language == "en_us" ? "en" : language;
}

} // namespace

std::string WGServerController::ParameterizeLanguageName(const std::string& language) {
    return language == "es" ? "es_la" : language;
}

void WGServerController::GetLevelData() {
    // Sends the stored version of the worlds, or 0 when none is stored. SaveLevelsDataCallback is
    // where that value gets written.
    Json parameters = {{"version", securePrefs().getInt(kWorldsVersion, 0)}};
    addLanguage(parameters);
    requestLevels(worlds_index, std::move(parameters), {});
}

void WGServerController::GetLevelDataForChapter(int chapter, Callback onFailure) {
    Json parameters = {{"w", 0}, {"c", chapter}};
    addLanguage(parameters);
    requestLevels(chapters_index, std::move(parameters), std::move(onFailure));
}

void WGServerController::requestLevels(const char* index, Json parameters, Callback onFailure) {
    // The language is copied into the callback when the request is made; looked up on arrival, it
    // would always match and the check would find nothing. A reply dropped for its language does
    // not run onFailure, and no notification is posted for it.
    DoRequest(
        RequestType::GET, std::string(api_ns) + index, parameters,
        [self = Ref(this), asked = toText(member(parameters, "lang"))](const Json& reply) {
            if (self && !askedInAnotherLanguage(asked, reply))
                self->SaveLevelsDataCallback(reply);
        },
        false, std::move(onFailure));
}

void WGServerController::GetWordDefinition(const std::string& word, Callback callback, Callback onFailure) {
    // The word is one segment of the path, whatever it holds.
    DoRequest(RequestType::GET, std::string(api_ns) + defintion_index + escapeUrl(word), Json::object(),
              std::move(callback), true, std::move(onFailure));
}

void WGServerController::GetCurrentProgress(int world, int chapter, int level, Callback callback) {
    const ::Player* player = App::Player();
    DoRequest(RequestType::GET, std::string(api_ns) + progress_index,
              {{"user_id", player ? player->id : ""}, {"w", world}, {"c", chapter}, {"l", level}}, std::move(callback));
}

void WGServerController::PostCurrentProgress(int world, int chapter, int level, const Json& progressMask,
                                             Callback callback) {
    const ::Player* player = App::Player();
    DoRequest(RequestType::POST, std::string(api_ns) + progress_index,
              {{"user_id", player ? player->id : ""}, {"w", world}, {"c", chapter}, {"l", level}, {"p", progressMask}},
              std::move(callback));
}

void WGServerController::DoRequest(RequestType verb, const std::string& uri, const Json& requestParameters,
                                   Callback onCompleteCallback, bool doPostUpdate, Callback failureCallback) {
    quorvane::net::JsonApiRequester* requester = App::ApiRequester();
    // Failure is reported at once, within this call, so a caller must be ready for its failure
    // callback to run before DoRequest returns.
    if (!requester) {
        if (failureCallback)
            failureCallback(nullptr);
        return;
    }
    // The failure callback is copied into this handler and afterwards moved into the one for
    // dropped requests. The order matters: built the other way round, this handler would be left
    // with a callback that had been moved from.
    auto handler = [self = Ref(this), onComplete = std::move(onCompleteCallback), doPostUpdate,
                    failure = failureCallback](const std::string& url, const Json& reply) {
        // When the controller is gone, neither callback runs. When the filter says no, it has
        // already dealt with the failure callback itself.
        if (!self || !self->PreProcessFilter(url, reply, failure))
            return;
        if (onComplete)
            onComplete(reply);
        // The notification comes after the caller's callback, so observers find its work done. Of
        // the requests made in this class, only word definitions ask for it.
        if (doPostUpdate)
            self->TryPostUpdate(reply);
    };
    // A request that never goes out, or that a change of scene drops, has failed.
    auto dropped = [failure = std::move(failureCallback)] {
        if (failure)
            failure(nullptr);
    };
    switch (verb) {
    case RequestType::GET:
        return requester->DoGet(uri, std::move(handler), true, false, requestParameters, std::move(dropped));
    case RequestType::POST:
        return requester->DoPost(uri, requestParameters, std::move(handler), 10, true, false, std::move(dropped));
    case RequestType::PUT:
        return requester->DoPut(uri, requestParameters, std::move(handler), 10, true, false, std::move(dropped));
    case RequestType::DELETE:
        return requester->DoDelete(uri, std::move(handler), 10, true, false, requestParameters, std::move(dropped));
    }
}

bool WGServerController::PreProcessFilter(const std::string& /*apiCall*/, const Json& response,
                                          const Callback& failure) {
    // Only an explicit false in "success" counts as failure; a reply without that member goes
    // through. The failure callback gets the reply itself here, whereas a request that got no
    // answer passes null.
    if (!response.is_object() || asBool(member(response, "success")) == false) {
        if (failure)
            failure(response);
        return false;
    }
    if (dataFilter)
        dataFilter(response);
    // A reply with "data_flush" set to true stops here after the data filter has seen it: neither
    // the completion nor the failure callback runs. Without the member the reply goes on.
    return asBool(member(response, "data_flush")) != true;
}

void WGServerController::TryPostUpdate(const Json& /*response*/) {
    NotificationCenter::Post(WG_SERVER_UPDATE, this);
}

void WGServerController::SaveLevelsDataCallback(const Json& reply) {
    // This answer carries no levels to store, so it ends here with its own notification, and
    // "OnWordData" is not posted.
    if (contains(toText(member(reply, "message")), "no more chapters")) {
        NotificationCenter::Post("NoMoreLevels", this);
        return;
    }
    if (hasMember(reply, "worlds"))
        App::getBehavior()->SaveAllLevelsForCurrentGame(member(reply, "worlds"));
    // The chapters are stored under the language named in the reply, not the current one. That is
    // why askedInAnotherLanguage may let them through after a change of language.
    if (hasMember(reply, "chapters"))
        App::getBehavior()->SaveLevelsFromChaptersCurrentGame(member(reply, "chapters"),
                                                              clientLanguage(toText(member(reply, "lang"))));
    if (hasMember(reply, "version")) {
        const int version = parseInt(toText(member(reply, "version"))).value_or(0);
        if (version != securePrefs().getInt(kWorldsVersion, 1))
            securePrefs().setInt(kWorldsVersion, version);
    }
    // Posted last, so that observers who read the levels find them stored.
    NotificationCenter::Post("OnWordData", this);
}
