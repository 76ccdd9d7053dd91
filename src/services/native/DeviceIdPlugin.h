#pragma once

#include <string>

/// What identifies the device and the installed client. A plug-in that fails gives a harmless default.
class DeviceIdPlugin {
public:
    static constexpr const char *UNIDENTIFIABLE_ANDROID_DEVICE = "unidentifiableAndroid",
                                *UNIDENTIFIABLE_IOS_MAC = "020000000000", *DEFAULT_DEVICE_ID = "dummyId",
                                *DEFAULT_IOS_DEVICE_ID = "dummyIosId";

    static std::string GetDeviceId();
    static std::string GetGoogleAdId();
    static std::string GetClientVersion();
    static std::string GetMacAddress();
    static std::string GetEmail();
    static std::string GetCountry();
    /// In whole hours ahead of UTC.
    static int GetTimeZone();
    static std::string GetIdfa();
    static std::string GetBusinessToken() { return {}; }
    static bool identifiableDevice();
    /// Made once and then kept in the preferences.
    static std::string GenerateIDForUnidentifiableAndroid(int size);
};

/// Further facts about the device.
class DeviceProperties {
public:
    static std::string LocaleFromDevice();
    static std::string FreeMemory();
    static std::string MaxMemory();
    static bool isJailbroken();
    static std::string notificationToken();
    static std::string DeviceModel();
    static std::string OSVersion();
    static std::string SimpleDeviceModel();
    static std::string SimpleOSVersion();
    static std::string Platform() { return "android"; }
    static std::string LanguageCode();
    static std::string LoadingTime() { return "0"; }
    static std::string MacAddress() { return DeviceIdPlugin::GetMacAddress(); }
    static std::string Idfa() { return DeviceIdPlugin::GetIdfa(); }
    /// The device's clock was turned back past the last daily coins.
    static bool timeTraveler();
};

/// Load times in milliseconds, and where the installation came from.
class GoogleAnalyticsPlugin {
public:
    static std::string GetTimeSinceLoad();
    /// Of the very first run.
    static std::string GetLoadingTime();
    static std::string UtmSource();
};
