/*
 * Answers the game's calls to native plug-ins with values from this machine and its data folder.
 * The constructor settles the locale and the installation id, and the later answers are built from
 * these two. Each plug-in call is reduced to a short "Plugin.method" name and compared with the
 * known ones in turn; an unknown name throws, while a known one with nothing to tell gives an
 * empty or null value. Hardware facts are gathered at the first request and kept.
 */
#include "desktop/DesktopDevice.h"

#include "desktop/share/DesktopShareSheet.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/host/System.h"
#include "engine/storage/Files.h"
#include "engine/values/Text.h"
#include "ui/look/Screens.h"

#include <cstdlib>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/utsname.h>
#include <thread>
#include <unistd.h>

#ifndef PROJECT_VERSION
#error "The build gives the project's version"
#endif

using engine::Json;

namespace {

// Renaming this file would give every existing installation a new id at its next start.
constexpr const char* kIdFile = "device-id";
// The final dot belongs to the prefix, so that what is left after cutting it starts with the
// plug-in's own name.
constexpr const char* kPackage = "com.quorvane.plugins.";

// Pads with zeros to sixteen hexadecimal digits, so 42 would become "000000000000002a".
std::string makeId() {
    return fmt::format("{:016x}", engine::random().next());
}

std::string argument(const Json& arguments, std::size_t index) {
    return engine::toText(engine::element(arguments, index));
}

/// "es_MX.UTF-8" or "es-mx" as "es-MX".
std::string normalLocale(std::string text) {
    // Drops the encoding and any modifier first: "es_MX.UTF-8" becomes "es_MX". With neither mark
    // present the whole text is kept.
    text = text.substr(0, text.find_first_of(".@"));
    std::replace(text.begin(), text.end(), '_', '-');
    std::vector<std::string> parts = engine::split(text, '-');
    // A language code has two or three letters. "C" and "POSIX" name no language, and an empty
    // result lets the caller try its next source.
    if (parts.empty() || parts.front().size() < 2 || parts.front().size() > 3 || text == "C" || text == "POSIX")
        return {};
    parts.front() = engine::toLower(parts.front());
    if (parts.size() > 1)
        parts[1] = engine::toUpper(parts[1]);
    return engine::join(parts, "-");
}

void openWebPage(const std::string& url) {
    // The refusal is only logged, so the game carries on as if the page had opened.
    if (!engine::system::openUrl(url))
        engine::logWarning("The desktop opens only web pages, not \"" + url + "\"");
}

} // namespace

// Follows the usual precedence of these variables, but passes over one that names no language:
// with LC_ALL set to "C" and LANG to "es_MX.UTF-8" the result is "es-MX".
std::string systemLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            if (std::string locale = normalLocale(value); !locale.empty())
                return locale;
    return "en-US";
}

DesktopDevice::DesktopDevice(const std::filesystem::path& dataFolder, const std::string& locale) {
    const std::string given = normalLocale(locale);
    deviceLocale = given.empty() ? systemLocale() : given;
    const std::filesystem::path file = dataFolder / kIdFile;
    // A missing file and a blank one both read as empty, and so lead to a new id. Trimming keeps a
    // final line break out of the id.
    const std::string saved = engine::trim(engine::readFile(file).value_or(""));
    id = saved.empty() ? makeId() : saved;
    if (saved.empty())
        engine::writeFileAtomically(file, id);
}

std::string DesktopDevice::country() const {
    const std::vector<std::string> parts = engine::split(deviceLocale, '-');
    // Only a two-letter last part counts as a country: "es-MX" gives "MX", while "es" and "es-419"
    // give nothing.
    return parts.size() > 1 && parts.back().size() == 2 ? parts.back() : "";
}

NativePort::Hardware DesktopDevice::hardware() {
    // The id is part of this record, so it must be set before the first request; the constructor
    // sees to that.
    if (!machine)
        machine = readHardware();
    return *machine;
}

NativePort::Hardware DesktopDevice::readHardware() const {
    utsname system{};
    uname(&system);
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    // Dividing by the pages in a megabyte avoids a very large product in bytes. With pages of 4096
    // bytes that is 256 to a megabyte, so 4194304 pages give 16384. When sysconf fails it returns
    // -1, and the memory is given as 0.
    return {.model = std::string("Desktop ") + system.machine,
            .operatingSystem = std::string(system.sysname) + " " + system.release,
            .uniqueIdentifier = id,
            .processorType = system.machine,
            .graphicsName = "Software",
            .graphicsVendor = "SDL",
            .processorCount = static_cast<int>(std::thread::hardware_concurrency()),
            .memoryMegabytes = static_cast<int>(pages > 0 && pageSize > 0 ? pages / (1024 * 1024 / pageSize) : 0),
            .graphicsMegabytes = 0};
}

Json DesktopDevice::call(const std::string& className, const std::string& method, const Json& arguments) {
    const std::string plugin =
        className.starts_with(kPackage) ? className.substr(std::string_view(kPackage).size()) : "";
    // A class outside the package leaves the plug-in part empty, so the name starts with a dot,
    // matches nothing below and ends in the exception.
    const std::string name = plugin + "." + method;
    if (name == "DeviceIdPlugin.getDeviceId")
        return id;
    if (name == "DeviceIdPlugin.getVersionCode")
        return PROJECT_VERSION;
    if (name == "DeviceIdPlugin.getCountry")
        return country();
    // A desktop has no advertising id, no account and no push token.
    if (name == "DeviceIdPlugin.getMacAddress" || name == "AccountInfoPlugin.getEmail" ||
        name == "AdIdPlugin.getGoogleAdId" || name == "gcm.RemoteNotificationPlugin.getRegistrationToken" ||
        name == "GoogleAnalyticsPlugin.getPlayStoreURL")
        return "";
    if (name == "DeviceProperties.getLocaleFromDevice")
        return deviceLocale;
    if (name == "DeviceProperties.getFreeMemory" || name == "DeviceProperties.getMaxMemory")
        return std::to_string(hardware().memoryMegabytes);
    if (name == "DeviceProperties.isDeviceRooted")
        return false;
    // Whole milliseconds as text: 12.5 seconds become "12500".
    if (name == "GoogleAnalyticsPlugin.getTimeSinceStartup")
        return std::to_string(static_cast<long long>(engine::clock::realSeconds() * 1000));
    if (name == "GoogleAnalyticsPlugin.getLoadingTime")
        return "1";
    // One "no" for each app asked about, so the answer lines up with the question: three apps give
    // three times false.
    if (name == "InstalledAppsPlugin.checkInstalledApps")
        return std::vector<bool>(engine::element(arguments, 0).size(), false);
    if (name == "SharePlugin.shareContent") {
        showShareSheet(argument(arguments, 0), argument(arguments, 1), argument(arguments, 4));
        return {};
    }
    if (name == "SharePlugin.copyToClipboard") {
        // The desktop shares through the clipboard, and shows the page that is shared.
        const std::string text = argument(arguments, 0), url = plugin == "SharePlugin" ? argument(arguments, 1) : "";
        engine::system::setClipboard(method == "shareContent" && !url.empty() ? text + " " + url : text);
        if (method == "shareContent" && !url.empty())
            openWebPage(url);
        look::toast("desktop_copied");
        return {};
    }
    if (name == "webview.WebviewPlugin.openWebview") {
        openWebPage(argument(arguments, 0));
        return {};
    }
    if (name == "InstalledAppsPlugin.openApp") {
        engine::logInfo("The desktop has no other games to open: " + argument(arguments, 0));
        return {};
    }
    if (name == "LoadingDialogPlugin.RemoveView")
        return {};
    // Reaching this line means that the game called something with no answer here; the message
    // carries the short name to add above.
    throw std::runtime_error("the desktop has no " + name);
}
