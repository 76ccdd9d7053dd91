#pragma once

#include "services/ports/PlatformPorts.h"

#include <filesystem>
#include <optional>

/// The desktop as a phone: the native plug-ins' answers, from this machine and this installation.
class DesktopDevice : public NativePort {
public:
    /// The locale is such as "es-MX"; an empty one is the system's.
    DesktopDevice(const std::filesystem::path& dataFolder, const std::string& locale);

    /// Made once and kept in the data folder.
    const std::string& installationId() const { return id; }
    const std::string& locale() const { return deviceLocale; }
    /// Two capitals, or empty when the locale names no country.
    std::string country() const;

    Platform platform() override { return Platform::Android; }
    /// Read from the system once: trackers ask for it with every event.
    Hardware hardware() override;
    engine::Json call(const std::string& className, const std::string& method, const engine::Json& arguments) override;

private:
    Hardware readHardware() const;

    std::string id, deviceLocale;
    std::optional<Hardware> machine;
};

/// The system's locale, as "es-MX"; "en-US" when it names none.
std::string systemLocale();
