/*
 * Fits a camera's view to the window, and hands the screen over between a panel's camera and the
 * others. A CameraOperator asks the one CameraManager to open or close its panel, and
 * CameraButtonActivate reaches an operator by reference or by a name sent over a static signal.
 * Opening collects the cameras that closing later switches back on, so the two calls belong
 * together. The manager's isRunning flag spans the delays of both.
 */
#include "ui/cameras/Cameras.h"

#include "engine/base/Log.h"
#include "engine/scene/Camera.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr float kDesignPixelsPerUnit = 200;

} // namespace

// Width and height keep to the design range, while orthographicSize follows the real window, so a
// window outside the range shows more than the design area and cuts none of it off.
CCamera::Fit CCamera::fitTo(Vec2 pixels) const {
    const bool matchWidth = minWidth == maxWidth;
    Fit result{};
    float ratio = 0, lowest = 0, highest = 0;
    if (!landscape) {
        ratio = pixels.y / pixels.x;
        lowest = minHeight / std::max(minWidth, maxWidth);
        highest = maxHeight / std::min(minWidth, maxWidth);
        const float a = std::clamp(ratio, lowest, highest);
        result.width = matchWidth ? minWidth / kDesignPixelsPerUnit : minHeight / kDesignPixelsPerUnit / a;
        result.height = matchWidth ? a * result.width : minHeight / kDesignPixelsPerUnit;
        // With the default sizes the range is 1.78 to 2.33 and the width 5.4. A window of 1000 by
        // 3000 has ratio 3: height stops at 12.6, orthographicSize becomes 3 * 5.4 = 16.2, and the
        // virtual size is 1080 by 3240.
        result.orthographicSize = ratio >= highest ? ratio * result.width : result.height;
        result.virtualHeight = result.orthographicSize * kDesignPixelsPerUnit;
        result.virtualWidth = result.virtualHeight / ratio;
    } else {
        ratio = pixels.x / pixels.y;
        lowest = minWidth / std::min(minHeight, maxHeight);
        highest = maxWidth / std::max(minHeight, maxHeight);
        const float a = std::clamp(ratio, lowest, highest);
        result.width = matchWidth ? minWidth / kDesignPixelsPerUnit : a * minHeight / kDesignPixelsPerUnit;
        result.height = matchWidth ? result.width / a : minHeight / kDesignPixelsPerUnit;
        // With widths from 1920 to 2520 and both heights 1080, a window of 1600 by 1200 is below
        // the range: width stays 9.6, orthographicSize becomes 9.6 / 1.33 = 7.2, and the virtual
        // size is 1920 by 1440.
        result.orthographicSize = ratio < lowest ? result.width / ratio : result.height;
        result.virtualHeight = result.orthographicSize * kDesignPixelsPerUnit;
        result.virtualWidth = result.virtualHeight * ratio;
    }
    return result;
}

void CCamera::onCreate() {
    fit();
}

void CCamera::onFrame() {
    const Vec2 pixels = screen::size();
    if (static_cast<int>(pixels.x) != screenWidth || static_cast<int>(pixels.y) != screenHeight)
        fit();
}

void CCamera::fit() {
    const Vec2 pixels = screen::size();
    // onFrame compares the window with these two numbers, so a new size is fitted once and not
    // again on each frame.
    screenWidth = static_cast<int>(pixels.x);
    screenHeight = static_cast<int>(pixels.y);
    aspect = landscape ? pixels.x / pixels.y : pixels.y / pixels.x;
    const Fit fitted = fitTo(pixels);
    width = fitted.width;
    height = fitted.height;
    virtualWidth = fitted.virtualWidth;
    virtualHeight = fitted.virtualHeight;
    if (auto* camera = node().get<Camera>())
        camera->orthographicSize = fitted.orthographicSize;
    // Comes last, so that a handler reads the finished fit.
    onScreenSizeChanged.emit();
}

void CameraManager::collect() {
    activeCameras.clear();
    for (Camera* camera : Camera::all())
        activeCameras.emplace_back(camera);
}

void CameraManager::DisableCamerasExcept(Camera* cam, float delay, Node* go) {
    // Set before the node is activated: that can run CameraOperator::onEnable, whose TurnOn would
    // start a second switch if it did not find the manager running.
    isRunning = true;
    if (go)
        go->setActive(true);
    collect();
    currentActiveCamera = cam;
    currentActiveObject = go;
    start(disableLater(cam, delay));
}

Routine CameraManager::disableLater(Ref<Camera> cam, float delay) {
    co_await seconds(delay);
    if (activeCameras.empty())
        co_await nextFrame();
    // The list stays as it is afterwards, because enableLater goes through it to undo this. A null
    // cam spares no camera.
    for (Camera* camera : activeCameras)
        if (camera && camera != cam.get())
            camera->setEnabled(false);
    isRunning = false;
}

bool CameraManager::EnableCamerasExcept(Camera* cam, float delay, Node* go) {
    if (isRunning)
        return false;
    isRunning = true;
    // With nothing collected by an earlier opening, the cameras are gathered now and the closing
    // still goes on.
    if (activeCameras.empty()) {
        logError(fmt::format("CameraManager.YieldOperateReverse({}, {}, {}) :: No active cameras were found "
                             "previously...quitting out",
                             cam ? cam->node().name : "noCam", delay, go ? go->name : "noGo"));
        collect();
    }
    start(enableLater(cam, delay, go));
    return true;
}

Routine CameraManager::enableLater(Ref<Camera> cam, float delay, Ref<Node> go) {
    // The other cameras come back before the delay and the panel's node goes after it, so there is
    // a picture behind the panel while it closes.
    for (Camera* camera : activeCameras)
        if (camera && camera != cam.get())
            camera->setEnabled(true);
    co_await seconds(delay);
    if (isRunning && go)
        go->setActive(false);
    currentActiveCamera = nullptr;
    currentActiveObject = nullptr;
    isRunning = false;
}

void CameraOperator::onCreate() {
    CameraButtonActivate::onOperatorActivatorAwake->connect(this, [this](const std::string& name) {
        // A panel made from a template may carry the suffix, so "Shop" also reaches a node named
        // "Shop(Clone)".
        if (node().name != name && node().name != name + "(Clone)")
            return;
        if (node().activeSelf())
            TurnOff();
        else
            TurnOn();
    });
}

void CameraOperator::onEnable() {
    if (!ignoreOnEnable)
        TurnOn();
}

Camera* CameraOperator::camera() {
    if (auto* own = node().get<Camera>())
        return own;
    return node().getInChildren<Camera>(Search::All);
}

void CameraOperator::TurnOn() {
    CameraManager* manager = CameraManager::Instance();
    if (!manager)
        return logError("CameraManager is missing. Please check if it exists and/or add one. :3 [TurnOn()]");
    if (!manager->running())
        manager->DisableCamerasExcept(camera(), openDelay, &node());
}

bool CameraOperator::TurnOff() {
    CameraManager* manager = CameraManager::Instance();
    if (!manager) {
        logError("CameraManager is missing. Please check if it exists and/or add one. :3 [TurnOff()]");
        return false;
    }
    return manager->EnableCamerasExcept(camera(), closeDelay, &node());
}

bool CameraOperator::TurnOffImmediate() {
    CameraManager* manager = CameraManager::Instance();
    if (!manager) {
        logError("CameraManager is missing. Please check if it exists and/or add one. :3 [TurnOffImmediate()]");
        return false;
    }
    return manager->EnableCamerasExcept(camera(), 0, &node());
}

void CameraButtonActivate::OnClick() {
    // By name the panel is toggled according to whether its node is active, and state has no say.
    if (!cameraOperator)
        return onOperatorActivatorAwake->emit(operatorToMatchName);
    if (state)
        cameraOperator->TurnOn();
    else
        cameraOperator->TurnOff();
}

void OnEnableChangeCameraDepth::onEnable() {
    // The search starts at this node and climbs through its parents. The camera found is kept for
    // later enables, but its depth is remembered anew each time.
    for (Node* at = &node(); at && !camera; at = at->parent())
        camera = at->get<Camera>();
    if (!camera)
        return;
    remembered = camera->depth;
    camera->depth = depthValue;
}

void OnEnableChangeCameraDepth::onDisable() {
    if (camera)
        camera->depth = remembered;
}
