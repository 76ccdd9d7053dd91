#pragma once

#include "engine/base/Static.h"

#include <optional>
#include <string>
#include <vector>

struct AllowedDevice {
    std::string id;
    std::string description;
};

/// The list of the maker's test devices, from the resource "data/Company_Devices". Being on it opens every debug aid.
class CompanyDevices {
public:
    /// MAC addresses are in capitals.
    std::vector<AllowedDevice> allowedAddresses, allowedIDFAs, deviceIds;
    std::vector<std::string> allowedEmails, lowEndDevices;
    /// Whether a test device sends analytics.
    static inline engine::Static<bool> TrackingAllowed;

    /// Never null; the lists are empty when the resource is missing or damaged.
    static CompanyDevices* Instance();
    /// Decided once a run.
    static bool CompanyDevice();
    static bool isLowEndDevice();
    static std::string AllowedId();
    static void SwitchDevice() { TrackingAllowed = !TrackingAllowed; }
};
