#pragma once

#include <filesystem>
#include <string>

/// How the desktop stands in for a phone: its device, its outside kits and, without a server, the servers themselves.
struct DesktopOptions {
    /// Where real requests go. Without one nothing leaves the machine: the game's requests are answered in the process.
    std::string server;
    /// Such as "es-MX"; the system's when empty.
    std::string locale;
    /// Lists this machine among the maker's test devices.
    bool testDevice = false;
    std::filesystem::path dataFolder;
    /// A link to open the game with, as a phone's link would.
    std::string openLink;
    /// Shows due notifications on the desktop; otherwise they wait in the game's own list.
    bool desktopNotifications = false;
};

/// Installs the device, the kits and the transport, on a running engine, before the application starts. Gives the
/// address that the request layer must use.
std::string installDesktop(const DesktopOptions& options);
