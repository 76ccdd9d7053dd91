#pragma once

#include <string>

/// Installs the request layer, the trackers, the device bridges and the consent flow. A server address that is given
/// replaces the configuration's.
void installServices(const std::string& serverUrl = {});
