#include "services/native/DeviceIdPlugin.h"

#include "core/app/App.h"
#include "core/device/CompanyDevices.h"
#include "core/device/DateTimeCheat.h"
#include "core/player/Player.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Static.h"
#include "engine/storage/Preferences.h"
#include "engine/values/Text.h"
#include "services/native/Plugins.h"
#include "services/ports/PlatformPorts.h"

using namespace engine;

namespace {

/// What many devices report for every device.
constexpr const char* kPlaceholderAndroidId = "9774d56d682e549c";
constexpr const char* kCachedId = "player_cached_uia";
constexpr const char* kFirstLoad = "first_time_load";
constexpr std::string_view kReferrerMark = "utm_source%3D";

engine::Static<std::string> cachedCountry;

std::vector<std::string> words(const std::string& text) {
    return split(text, ' ', EmptyParts::Drop);
}

} // namespace

std::string DeviceIdPlugin::GetDeviceId() {
    if (!plugins::onDevice())
        return DEFAULT_DEVICE_ID;
    const std::string id = plugins::text("DeviceIdPlugin", "getDeviceId").value_or("");
    if (!id.empty() && id != kPlaceholderAndroidId)
        return "an-" + id;
    return "uia-" + GenerateIDForUnidentifiableAndroid(12);
}

std::string DeviceIdPlugin::GenerateIDForUnidentifiableAndroid(int size) {
    if (prefs().has(kCachedId))
        return prefs().getString(kCachedId);
    std::string id;
    for (int i = 0; i < size; ++i)
        id += static_cast<char>('A' + static_cast<int>(26 * engine::random().unit()));
    prefs().setString(kCachedId, id);
    return id;
}

std::string DeviceIdPlugin::GetGoogleAdId() {
    // A plug-in that cannot answer gives no id, never its error text.
    const std::optional<std::string> id = plugins::text("AdIdPlugin", "getGoogleAdId");
    return id && !id->empty() ? *id : "NA";
}

std::string DeviceIdPlugin::GetClientVersion() {
    if (!plugins::onDevice())
        return "0.0";
    const std::optional<std::string> version = plugins::text("DeviceIdPlugin", "getVersionCode");
    return version && !version->empty() ? *version : "1.0";
}

std::string DeviceIdPlugin::GetMacAddress() {
    return plugins::text("DeviceIdPlugin", "getMacAddress").value_or("");
}

std::string DeviceIdPlugin::GetEmail() {
    return plugins::text("AccountInfoPlugin", "getEmail").value_or("");
}

std::string DeviceIdPlugin::GetCountry() {
    if (cachedCountry->empty())
        cachedCountry = plugins::text("DeviceIdPlugin", "getCountry").value_or("");
    return cachedCountry;
}

int DeviceIdPlugin::GetTimeZone() {
    return roundHalfEven((DateTimeCheat::Now() - DateTimeCheat::UtcNow()).totalHours());
}

std::string DeviceIdPlugin::GetIdfa() {
    return Port<NativePort>::get().platform() == NativePort::Platform::Ios ? DEFAULT_IOS_DEVICE_ID : "";
}

bool DeviceIdPlugin::identifiableDevice() {
    return !plugins::onDevice() || Port<NativePort>::get().hardware().uniqueIdentifier != kPlaceholderAndroidId;
}

std::string DeviceProperties::LocaleFromDevice() {
    const std::optional<std::string> locale = plugins::text("DeviceProperties", "getLocaleFromDevice");
    return locale && !locale->empty() ? *locale : "en-US";
}

std::string DeviceProperties::FreeMemory() {
    return plugins::text("DeviceProperties", "getFreeMemory").value_or("");
}

std::string DeviceProperties::MaxMemory() {
    return plugins::text("DeviceProperties", "getMaxMemory").value_or("");
}

bool DeviceProperties::isJailbroken() {
    const std::optional<Json> rooted = plugins::call("DeviceProperties", "isDeviceRooted");
    return rooted && asBool(*rooted).value_or(false);
}

std::string DeviceProperties::notificationToken() {
    return plugins::text("gcm.RemoteNotificationPlugin", "getRegistrationToken").value_or("");
}

std::string DeviceProperties::DeviceModel() {
    return Port<NativePort>::get().hardware().model;
}

std::string DeviceProperties::OSVersion() {
    return Port<NativePort>::get().hardware().operatingSystem;
}

std::string DeviceProperties::SimpleDeviceModel() {
    const std::vector<std::string> parts = words(DeviceModel());
    return parts.empty() ? "" : parts.back();
}

std::string DeviceProperties::SimpleOSVersion() {
    const std::vector<std::string> parts = words(OSVersion());
    return parts.size() > 2 ? parts[2] : "";
}

std::string DeviceProperties::LanguageCode() {
    return prefs().getString("Language");
}

bool DeviceProperties::timeTraveler() {
    const ::Player* player = App::Player();
    return !CompanyDevices::CompanyDevice() && player && player->last_daily_credits > DateTimeCheat::UtcNow();
}

std::string GoogleAnalyticsPlugin::GetTimeSinceLoad() {
    const std::string answer = plugins::text("GoogleAnalyticsPlugin", "getTimeSinceStartup").value_or("");
    return answer.empty() ? "0" : answer;
}

std::string GoogleAnalyticsPlugin::GetLoadingTime() {
    if (prefs().has(kFirstLoad))
        return prefs().getString(kFirstLoad);
    std::string answer = plugins::text("GoogleAnalyticsPlugin", "getLoadingTime").value_or("");
    if (answer.empty())
        answer = "1";
    prefs().setString(kFirstLoad, answer);
    return answer;
}

std::string GoogleAnalyticsPlugin::UtmSource() {
    const std::string url = plugins::text("GoogleAnalyticsPlugin", "getPlayStoreURL").value_or("");
    const std::size_t mark = url.find(kReferrerMark);
    if (mark == std::string::npos)
        return {};
    const std::size_t start = mark + kReferrerMark.size();
    const std::size_t end = url.find('%', start);
    return end == std::string::npos ? "" : url.substr(start, end - start);
}
