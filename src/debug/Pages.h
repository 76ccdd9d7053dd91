#pragma once

#include "engine/scene/Component.h"
#include "engine/values/DateTime.h"
#include "engine/values/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace debugconsole {

/// The application's side of the console: fills its information page at start, puts the game's panel in, takes a
/// screenshot on F12, runs the testers' long actions and writes the HUD pages. It lives on the console's node, which
/// exists only on a test device.
class DebugConsoleInstantiator : public engine::Component {
public:
    /// How much memory the "!CRASH!" action may take, and how much it adds each half second.
    static constexpr std::size_t kBloatCapBytes = std::size_t{512} << 20, kBloatStepBytes = std::size_t{1} << 20;

    static DebugConsoleInstantiator* instance();

    static std::string screenshotName(const std::string& gamePathName, engine::DateTime localTime);
    /// Writes the screen into the data folder; the file's name, or empty when it could not.
    static std::string SaveScreenshot(int superSize);
    static std::string GetGitlog();
    /// The drag threshold a screen of that density wants.
    static int dragThresholdFor(int threshold, float dpi);

    /// One action at a time, up to the cap; a second start while one runs is refused.
    bool StartBloatTheMemory();
    std::size_t wastedBytes() const { return wastedMemory.size() * kBloatStepBytes; }
    void StartExitApp(int waitSeconds);
    static void StartSendingAllNofis();

    // The HUD pages.
    static std::string getPlayerInfoString() { return {}; }
    static std::string getAddedCreditsTraceString() { return {}; }
    /// Every saved member of the player; tokens and receipts are masked.
    static std::string getPlayerAllInfoString();
    static std::string getQueuedWindowsString();
    static std::string getLastHitWindowString() { return "LastHit: None"; }
    static std::string getDataInDBEvents();
    static std::string GetGameLevelInfo();
    static std::string GetLoadingTimes();
    static std::string GetGameLevelTrackingInfo();
    static std::string GetKnobsInfo();
    static std::string GetWordsInfo();
    static std::string GetAdsInfo();
    static std::string GetInfinityModeInfo();
    static std::string GetWaterfallSaleInfo();
    static std::string DebugWildWeekend();

    /// The player's record as the page lists it, key to text, in order.
    static std::vector<std::pair<std::string, std::string>> PopulatePlayerAllInfoDict(const engine::Json& user);

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    void addInformationRows();

    std::vector<std::unique_ptr<std::uint32_t[]>> wastedMemory;
    bool bloating = false;
    bool exiting = false;
};

} // namespace debugconsole
