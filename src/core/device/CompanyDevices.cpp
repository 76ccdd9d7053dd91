/*
 * Reads the device lists from a JSON resource on first use and keeps them for the rest of the run.
 * CompanyDevice() compares the device's id and MAC address with them and remembers the answer
 * apart from the lists, so a later change to the lists does not alter it. The low-end check
 * searches its list on each call.
 */
#include "core/device/CompanyDevices.h"

#include "core/ports/DevicePort.h"
#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "engine/values/Json.h"
#include "engine/values/Text.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

namespace {

engine::Static<std::unique_ptr<CompanyDevices>> devicesLoaded;
// Empty means not decided yet, so a "no" is remembered just as a "yes" is.
engine::Static<std::optional<bool>> cachedAnswer;

// Anything but an array gives an empty list. An entry without an id is skipped, while one without
// a description is kept with an empty text.
std::vector<AllowedDevice> readDevices(const engine::Json& list) {
    std::vector<AllowedDevice> devices;
    if (!list.is_array())
        return devices;
    for (const engine::Json& entry : list)
        if (auto id = engine::asString(engine::member(entry, "id")))
            devices.push_back({*id, engine::asString(engine::member(entry, "description")).value_or("")});
    return devices;
}

CompanyDevices LoadInstance() {
    CompanyDevices record;
    const std::optional<std::string> text = engine::resources::text("data/Company_Devices");
    const std::optional<engine::Json> json = text ? engine::parseJson(*text) : std::nullopt;
    if (!json || !json->is_object()) {
        engine::logWarning("CompanyDevices: the list of test devices is missing or damaged");
        return record;
    }
    record.allowedAddresses = readDevices(engine::member(*json, "allowedAddresses"));
    record.allowedIDFAs = readDevices(engine::member(*json, "allowedIDFAs"));
    record.deviceIds = readDevices(engine::member(*json, "deviceIds"));
    record.allowedEmails =
        engine::asStrings(engine::member(*json, "allowedEmails")).value_or(std::vector<std::string>{});
    record.lowEndDevices =
        engine::asStrings(engine::member(*json, "lowEndDevices")).value_or(std::vector<std::string>{});
    return record;
}

// An empty id is never listed, even if an entry's id is empty too, so a device that reports no id
// does not match by accident.
bool listed(const std::vector<AllowedDevice>& devices, const std::string& id) {
    return !id.empty() && std::ranges::any_of(devices, [&](const AllowedDevice& device) { return device.id == id; });
}

// The comparison is exact and the listed addresses are in capitals, so the device's own must be
// raised first.
std::string upperMac() {
    return engine::toUpper(Port<DevicePort>::get().macAddress());
}

} // namespace

CompanyDevices* CompanyDevices::Instance() {
    if (!*devicesLoaded)
        devicesLoaded = std::make_unique<CompanyDevices>(LoadInstance());
    return devicesLoaded->get();
}

bool CompanyDevices::CompanyDevice() {
    if (!*cachedAnswer) {
        const CompanyDevices& devices = *Instance();
        // The MAC address is asked for only when the device id is not listed.
        cachedAnswer = listed(devices.deviceIds, Port<DevicePort>::get().deviceId()) ||
                       listed(devices.allowedAddresses, upperMac());
    }
    return **cachedAnswer;
}

bool CompanyDevices::isLowEndDevice() {
    const std::string model = Port<DevicePort>::get().model();
    return std::ranges::find(Instance()->lowEndDevices, model) != Instance()->lowEndDevices.end();
}

// Shows the MAC address even when it was the device id that matched.
std::string CompanyDevices::AllowedId() {
    return CompanyDevice() ? "AllowedId: mac " + upperMac() : "AllowedId: None";
}
