/*
 * Answers questions about a loaded ApplicationConfig: a text field by its name, the support
 * address and the address of the admin server. Key is the general lookup. It settles one name
 * itself and leaves the others to GetPropertyForPlatform, which goes through a table of pointers
 * to members and reads the Android record.
 */
#include "core/config/ApplicationConfig.h"

#include "engine/values/Text.h"

#include <map>

namespace {

using TextField = std::string AndroidConfig::*;

/// The Android record's text fields by their names, its own and those of every product record.
const std::map<std::string, TextField, std::less<>>& androidFields() {
    // Built on the first call and kept for the run. Pointers to members of ProductConfig convert
    // to pointers to members of AndroidConfig, so inherited and own fields fit in one table. Lists
    // such as icons do not fit and cannot be looked up.
    static const std::map<std::string, TextField, std::less<>> fields = {
        {"appName", &AndroidConfig::appName},
        {"packageName", &AndroidConfig::packageName},
        {"gameCode", &AndroidConfig::gameCode},
        {"chartboostAppId", &AndroidConfig::chartboostAppId},
        {"chartboostAppSignature", &AndroidConfig::chartboostAppSignature},
        {"freeOrHd", &AndroidConfig::freeOrHd},
        {"marketUrl", &AndroidConfig::marketUrl},
        {"applovinSdkKey", &AndroidConfig::applovinSdkKey},
        {"helpshiftApiKey", &AndroidConfig::helpshiftApiKey},
        {"helpshiftAppId", &AndroidConfig::helpshiftAppId},
        {"helpshiftDomainName", &AndroidConfig::helpshiftDomainName},
        {"adjustAppToken", &AndroidConfig::adjustAppToken},
        {"singularAppToken", &AndroidConfig::singularAppToken},
        {"bugsnagApiKey", &AndroidConfig::bugsnagApiKey},
        {"soomlaApiKey", &AndroidConfig::soomlaApiKey},
        {"GCM_SENDER_ID", &AndroidConfig::GCM_SENDER_ID},
        {"gameCircleApiKey", &AndroidConfig::gameCircleApiKey},
        {"loadingDialogTitle", &AndroidConfig::loadingDialogTitle},
        {"loadingDialogMessage", &AndroidConfig::loadingDialogMessage},
        {"loadingDialogCurrency", &AndroidConfig::loadingDialogCurrency},
        {"supportUrl", &AndroidConfig::supportUrl},
        {"supportText", &AndroidConfig::supportText},
        {"amazonApplicationKey", &AndroidConfig::amazonApplicationKey},
        {"androidPlatform", &AndroidConfig::androidPlatform},
        {"leaderboardId", &AndroidConfig::leaderboardId},
        {"googlePlayKey", &AndroidConfig::googlePlayKey},
        {"cloudzillaKey", &AndroidConfig::cloudzillaKey},
        {"displayName", &AndroidConfig::displayName},
    };
    return fields;
}

} // namespace

std::optional<std::string> ApplicationConfig::GetPropertyForPlatform(const std::string& name) const {
    if (!Free_Android)
        return std::nullopt;
    const auto found = androidFields().find(name);
    if (found == androidFields().end())
        return std::nullopt;
    // The table names a field, not a value, so the result is a copy of what the record holds at
    // this moment.
    return (*Free_Android).*(found->second);
}

std::optional<std::string> ApplicationConfig::Key(const std::string& name) const {
    if (name == "applovinSdkKey")
        return APPLOVIN_SDK_KEY;
    return GetPropertyForPlatform(name);
}

std::optional<std::string> ApplicationConfig::GetSupportEmail(float amountPurchased) const {
    // The limit itself does not count: 90 falls through to the lookup, 90.5 gets the VIP address.
    if (amountPurchased > 90)
        return vip_email;
    return Key("supportEmail");
}

std::string ApplicationConfig::GetAdminURL(bool staging) const {
    // With "stage.words" in the address the result has "admin-stage.words" for staging and
    // "admin.words" otherwise. An address without "stage" comes back unchanged.
    return engine::replaceAll(ProductionServerURL, "stage", staging ? "admin-stage" : "admin");
}
