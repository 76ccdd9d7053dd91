#pragma once

#include "engine/base/Static.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace debugconsole {

/// A tap of the QA bot, in screen pixels.
struct AutoPilotPosition {
    float X = 0, Y = 0;
};

/// Where the QA bot tapped lately, in coarse cells whose heat fades, so that the bot is steered to fresh places.
class HeatMap {
public:
    static constexpr int kHot = 255, kCoolStep = 5;

    HeatMap() = default;
    HeatMap(int width, int height) : w(std::max(width, 0)), h(std::max(height, 0)), heat(std::size_t(w) * h, 0) {}

    int width() const { return w; }
    int height() const { return h; }
    /// The cell of a position in cells; none off the map.
    std::optional<std::size_t> flatIndex(int x, int y) const;
    int at(std::size_t index) const { return index < heat.size() ? heat[index] : 0; }
    void markHot(std::size_t index) {
        if (index < heat.size())
            heat[index] = kHot;
    }
    /// Every cell loses a step of heat, down to nothing.
    void cool();

private:
    int w = 0, h = 0;
    std::vector<std::uint8_t> heat;
};

/// The QA bot's side in the game. Nothing in the game reaches it: the component removes its own node when it is
/// made, and nothing sets the two hooks through which an outside bot would load and act.
class AutoPilot : public engine::Component {
public:
    static inline engine::Static<std::function<void()>> LoadAutoPilotBot;
    static inline engine::Static<std::function<AutoPilotPosition()>> PerformAutoPilotBotAction;

    bool isOn = false;
    std::string lookForThisName = "NOTHINGNAMEDLIKETHIS";
    bool takeScreen = false;
    float autoPilotUpdateSpeed = 0.5f, heatMapCoolDownSpeed = 1.0f, heatMapScaleDown = 4.0f;
    bool visualize = false;
    int hotVal = 122;
    HeatMap heatMap;
    float screenX = 0, screenY = 0;
    bool isCool = false;

    /// Asks the bot for up to 100 actions until one falls on a cool cell, and marks the last one's cell hot.
    void generateFakeTouch();
    /// For the UI layer, when it delivers a press: the target object stops the bot and asks for a screenshot.
    static void didSendOnPress(const engine::Node* sentTo);
    static bool stoppedByPress() { return *stopped; }

protected:
    void onCreate() override;
    void onLateFrame() override;

private:
    static inline engine::Static<bool> stopped, shotWanted, visualizeStatic;
    static inline engine::Static<std::string> lookFor;
};

/// The client of the maker's QA service: sessions and their screenshots, one upload at a time. The service's host is
/// a setting; nothing in the game starts a session.
class AutoPilotRequest {
public:
    /// The QA service, such as "https://qa.example"; empty sends nothing.
    static inline engine::Static<std::string> host;

    static void CreateSession(std::function<void()> callback);
    static void AddScreenshot(std::string png, std::string machineName);
    /// Sends the oldest queued screenshot, one a call.
    static void SendScreenshots();
    static void StopSession(std::function<void()> callback);

    static const std::string& SessionId() { return *sessionId; }
    static bool Uploading() { return *uploading; }
    static std::size_t Queued() { return screenshots->size(); }
    /// A multipart form of text fields and one optional PNG file; the boundary goes into the content type.
    static std::string form(const std::vector<std::pair<std::string, std::string>>& fields, const std::string* png,
                            const std::string& boundary);

private:
    static void post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                     const std::string* png, std::function<void(bool ok, const std::string& body)> done);

    static inline engine::Static<std::string> sessionId;
    static inline engine::Static<std::deque<std::string>> screenshots, machineNames;
    static inline engine::Static<bool> uploading;
};

} // namespace debugconsole
