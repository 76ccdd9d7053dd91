/*
 * Checks that the clock can be shifted on listed test devices and follows the system on others.
 * useDevice installs both the device list and a KnownDevice that reports a chosen id and address.
 * CompanyDevices compares the two, and DateTimeCheat applies a saved shift only if the device is
 * listed.
 */
#include "core/device/DateTimeCheat.h"
#include "core/app/WordApp.h"
#include "core/base/NotificationCenter.h"
#include "core/device/CompanyDevices.h"
#include "core/ports/DevicePort.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/Resources.h"
#include "support/EngineTest.h"

namespace {

class KnownDevice : public DevicePort {
public:
    KnownDevice(std::string id, std::string mac) : id(std::move(id)), mac(std::move(mac)) {}
    std::string deviceId() override { return id; }
    std::string macAddress() override { return mac; }

private:
    std::string id, mac;
};

class DateTimeCheatTest : public EngineTest {
protected:
    DateTimeCheatTest() { useDevice("tester-phone", ""); }

    // Has to be called again after restart, before anything asks whether this is a test device.
    void useDevice(std::string id, std::string mac) {
        engine::resources::replace("data/Company_Devices", R"({
            "deviceIds": [{"id": "tester-phone", "description": "a tester's phone"}],
            "allowedAddresses": [{"id": "0A:1B:2C:3D:4E:5F", "description": "a tester's tablet"}]
        })");
        Port<DevicePort>::install(std::make_unique<KnownDevice>(std::move(id), std::move(mac)));
    }
};

TEST_F(DateTimeCheatTest, TestDevicesAreKnownByExactIdOrByAddressInCapitals) {
    // The id must match letter for letter. The address is listed in capitals and matches even when
    // the device reports it in small letters. Empty values match nothing.
    const std::vector<std::tuple<std::string, std::string, bool>> cases = {
        {"tester-phone", "", true},
        {"Tester-Phone", "", false},
        {"player-phone", "0a:1b:2c:3d:4e:5f", true},
        {"player-phone", "", false},
        {"", "", false},
    };
    for (const auto& [id, mac, tester] : cases) {
        // The answer is kept for the whole run, so each case needs a fresh start.
        restart();
        useDevice(id, mac);
        EXPECT_EQ(CompanyDevices::CompanyDevice(), tester) << id << " " << mac;
    }
}

TEST_F(DateTimeCheatTest, ADayAddedOnATestDeviceMovesTheClockAndTellsTheTimedFeaturesOnce) {
    int told = 0;
    engine::Node& listener = engine::createNode("listener");
    NotificationCenter::Observe(&listener, WordApp::ON_DEFERRED_READY, [&] { ++told; });
    const engine::DateTime before = DateTimeCheat::UtcNow();

    DateTimeCheat::AddDaysStatic(1, true);

    // One day is 24 * 60 * 60 = 86400 seconds, and the same number is saved under the preference
    // key.
    EXPECT_EQ((DateTimeCheat::UtcNow() - before).totalSeconds(), 86400);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(engine::prefs().getInt("DebugTimeDateCheat"), 86400);
    DateTimeCheat::ResetDateStatic();
    // The reset is announced as well, so the count goes from 1 to 2. It also removes the saved key
    // instead of storing 0.
    EXPECT_EQ(told, 2);
    EXPECT_EQ(DateTimeCheat::UtcNow(), before);
    EXPECT_FALSE(engine::prefs().has("DebugTimeDateCheat"));
}

TEST_F(DateTimeCheatTest, APlayersClockIsTheSystemsWhateverShiftIsSaved) {
    // An hour of shift is saved before the restart, yet it must have no effect on a device outside
    // the list.
    engine::prefs().setInt("DebugTimeDateCheat", 3600);
    restart();
    useDevice("player-phone", "");

    EXPECT_EQ(DateTimeCheat::Now(), engine::DateTime::now());
    EXPECT_EQ(DateTimeCheat::Seconds(), 0);
    // Adding a device to the list takes effect only at the next start.
    Port<DevicePort>::install(std::make_unique<KnownDevice>("tester-phone", ""));
    EXPECT_FALSE(CompanyDevices::CompanyDevice());
}

} // namespace
