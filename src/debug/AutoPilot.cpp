/*
 * Steers an outside bot's taps to places it hasn't touched lately, and sends screenshots to a QA
 * service. The bot's hook proposes taps, the heat map turns down those on hot cells, and a press
 * on the wanted object raises static flags that onLateFrame turns into a stop and a captured
 * image. The request half works apart from that: CreateSession obtains an id, AddScreenshot queues
 * images, SendScreenshots uploads one a call, and StopSession ends the session. Its state is
 * static, so there is one session and one queue for the run.
 */
#include "debug/AutoPilot.h"

#include "core/device/CompanyDevices.h"
#include "core/ports/DevicePort.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/host/ScreenCapture.h"
#include "engine/net/Http.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"
#include "engine/storage/Files.h"

#include <fmt/format.h>

namespace debugconsole {
namespace {

/// What the QA requests are bound to: they live as long as the run.
engine::Static<std::unique_ptr<engine::Object>> requestOwner;

// Made at the first request, so that uploads aren't tied to a node which may be destroyed before
// the reply.
engine::Object* owner() {
    if (!*requestOwner)
        requestOwner = std::make_unique<engine::Object>();
    return requestOwner->get();
}

} // namespace

// Positions count from 1, and 0 shares the first cell. On a map 10 wide and 5 high, (1, 1) and (0,
// 0) give 0, (3, 2) gives 12 and (10, 5) gives 49, the last cell.
std::optional<std::size_t> HeatMap::flatIndex(int x, int y) const {
    if (x < 0 || y < 0 || x > w || y > h || w == 0 || h == 0)
        return std::nullopt;
    const std::size_t index = std::size_t(w) * std::max(y - 1, 0) + std::max(x - 1, 0);
    return index < heat.size() ? std::optional(index) : std::nullopt;
}

void HeatMap::cool() {
    for (std::uint8_t& cell : heat)
        cell = static_cast<std::uint8_t>(std::max(0, cell - kCoolStep));
}

void AutoPilot::onCreate() {
    // Nothing in the game runs the bot: it leaves at once, and starts only for an outside bot that set both hooks.
    node().destroy();
    if (!isOn)
        return;
    if (!*LoadAutoPilotBot || !*PerformAutoPilotBotAction) {
        engine::logError("Failed to init the AutoPilot Bot!");
        return;
    }
    (*LoadAutoPilotBot)();
    // The static flags outlive the component, so each start sets them afresh from its own fields.
    stopped = false;
    shotWanted = takeScreen;
    visualizeStatic = visualize;
    lookFor = lookForThisName;
    const engine::Vec2 pixels = engine::screen::size();
    // The map has one cell per block of screen pixels: at a scale of 4, a width of 1080 gives 270
    // cells.
    heatMap = HeatMap(static_cast<int>(pixels.x / heatMapScaleDown), static_cast<int>(pixels.y / heatMapScaleDown));
    callEvery(autoPilotUpdateSpeed, autoPilotUpdateSpeed, [this] {
        if (isOn && !*stopped)
            generateFakeTouch();
    });
    callEvery(heatMapCoolDownSpeed, heatMapCoolDownSpeed, [this] { heatMap.cool(); });
}

// With the default limit of 122, a cell marked 255 is refused until it has cooled 27 times, down
// to 120. If all 100 tries are hot, the last tap stands and isCool stays false.
void AutoPilot::generateFakeTouch() {
    isCool = false;
    if (!*PerformAutoPilotBotAction)
        return;
    std::optional<std::size_t> cell;
    for (int tries = 0; tries < 100; ++tries) {
        const AutoPilotPosition tap = (*PerformAutoPilotBotAction)();
        screenX = tap.X;
        screenY = tap.Y;
        // Overwritten at each try, so a tap off the map leaves no cell, and nothing is marked if
        // that was the last try.
        cell =
            heatMap.flatIndex(static_cast<int>(tap.X / heatMapScaleDown), static_cast<int>(tap.Y / heatMapScaleDown));
        if (cell && heatMap.at(*cell) < hotVal) {
            isCool = true;
            break;
        }
    }
    if (cell)
        heatMap.markHot(*cell);
}

void AutoPilot::didSendOnPress(const engine::Node* sentTo) {
    if (!sentTo)
        return;
    if (*visualizeStatic)
        engine::logInfo("AutoPilot sent OnPress to: " + sentTo->name);
    // A part of the name is enough. An empty search text is ruled out first, because it would be
    // found in every name.
    if (!lookFor->empty() && sentTo->name.find(*lookFor) != std::string::npos) {
        stopped = true;
        shotWanted = true;
    }
}

void AutoPilot::onLateFrame() {
    // The press handler is static and can't reach isOn, so the stop is carried over here.
    if (*stopped)
        isOn = false;
    if (!takeScreen && !*shotWanted)
        return;
    // Both requests are lowered before the capture, so that one request gives one image and not
    // one each frame.
    takeScreen = false;
    shotWanted = false;
    engine::captureScreen(engine::dataFolder() /
                          fmt::format("Autopilot_{}_{}.png", lookForThisName, static_cast<int>(engine::clock::now())));
}

// Each part opens with the boundary, and the last boundary has two more dashes to end the form. A
// null image leaves out the file part.
std::string AutoPilotRequest::form(const std::vector<std::pair<std::string, std::string>>& fields,
                                   const std::string* png, const std::string& boundary) {
    std::string body;
    for (const auto& [name, value] : fields)
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"\r\n\r\n{}\r\n", boundary, name, value);
    if (png)
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"file\"; filename=\"screenshot\"\r\n"
                            "Content-Type: image/png\r\n\r\n{}\r\n",
                            boundary, *png);
    return body + "--" + boundary + "--\r\n";
}

void AutoPilotRequest::post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                            const std::string* png, std::function<void(bool ok, const std::string& body)> done) {
    // Returns without calling done, so a caller that holds state until the reply must release it
    // itself.
    if (host->empty()) {
        engine::logWarning("The QA service has no host; nothing was sent to " + path);
        return;
    }
    constexpr const char* kBoundary = "wordgames-qa-form";
    engine::HttpRequest request;
    request.method = "POST";
    request.url = *host + path;
    request.headers = {{"Content-Type", fmt::format("multipart/form-data; boundary={}", kBoundary)}};
    // The boundary must be the same one as in the header, or the receiver can't split the parts.
    request.body = form(fields, png, kBoundary);
    engine::sendHttp(owner(), std::move(request), [done = std::move(done)](const engine::HttpResponse& response) {
        if (!response.ok())
            engine::logWarning("QA service: " +
                               (response.error.empty() ? std::to_string(response.status) : response.error));
        done(response.ok(), response.body);
    });
}

// With a session open, the callback runs at once; otherwise it waits for the reply and isn't
// called when the request fails.
void AutoPilotRequest::CreateSession(std::function<void()> callback) {
    if (!sessionId->empty()) {
        if (callback)
            callback();
        return;
    }
    DevicePort& device = Port<DevicePort>::get();
    post("/session/start",
         {{"device", device.model()},
          {"branch", "master"},
          {"os", device.platform()},
          {"autopilotProfile", "SCREENSHOOTER"},
          {"deviceProfile", CompanyDevices::CompanyDevice() ? "BLACKLISTED" : "WHITELISTED"}},
         nullptr, [callback = std::move(callback)](bool ok, const std::string& body) {
             if (!ok)
                 return;
             sessionId = body;
             // A new session starts with empty queues, so images queued before the reply arrives
             // are dropped.
             screenshots->clear();
             machineNames->clear();
             engine::logInfo("QA session started: " + body);
             if (callback)
                 callback();
         });
}

// The two queues run in parallel: an image and its machine name share a position, so both must be
// pushed and popped together.
void AutoPilotRequest::AddScreenshot(std::string png, std::string machineName) {
    engine::logInfo(fmt::format("QA screenshots queued before this one: {}", screenshots->size()));
    screenshots->push_back(std::move(png));
    machineNames->push_back(std::move(machineName));
}

void AutoPilotRequest::SendScreenshots() {
    engine::logInfo(fmt::format("QA screenshots queued: {}", screenshots->size()));
    if (screenshots->empty() || *uploading)
        return;
    auto png = std::make_shared<std::string>(std::move(screenshots->front()));
    const std::string machine = machineNames->front();
    screenshots->pop_front();
    machineNames->pop_front();
    // Raised before the post, since the reply is what lowers it.
    uploading = true;
    post("/screenshot/new", {{"sessionId", *sessionId}, {"machine", machine}}, png.get(),
         [png](bool, const std::string&) { uploading = false; });
    // Without a host the reply handler is never called, and the flag would block all later
    // uploads.
    if (host->empty())
        uploading = false;
}

void AutoPilotRequest::StopSession(std::function<void()> callback) {
    post("/session/end", {{"sessionId", *sessionId}, {"branch", "master"}}, nullptr,
         [callback = std::move(callback)](bool ok, const std::string& body) {
             if (!ok)
                 return;
             // An empty reply clears the id, which lets CreateSession start another session.
             sessionId = body;
             engine::logInfo("QA session ended");
             if (callback)
                 callback();
         });
}

} // namespace debugconsole
