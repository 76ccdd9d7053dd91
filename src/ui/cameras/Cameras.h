#pragma once

#include "engine/base/Static.h"
#include "engine/scene/Component.h"

#include "core/base/MonoSingleton.h"

namespace engine {
class Camera;
}

/// Fits the camera on its node to the window, within a range of design sizes. 200 design pixels make a world unit.
class CCamera : public engine::Component {
public:
    bool landscape = false;
    float minWidth = 1080, minHeight = 1920, maxWidth = 1080, maxHeight = 2520;

    /// The last fit, in design pixels and in world units.
    float virtualWidth = 0, virtualHeight = 0;
    float width = 0, height = 0;
    int screenWidth = 0, screenHeight = 0;
    float aspect = 0;
    /// After every fit.
    std::function<void()> onScreenSizeChanged;

    /// The fit of a window of that many pixels, without a camera.
    struct Fit {
        float width, height, orthographicSize, virtualWidth, virtualHeight;
    };
    Fit fitTo(engine::Vec2 pixels) const;
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void fit();
};

/// The word games' interface camera; the last one made is the instance.
class WordUICamera : public CCamera {
public:
    static inline engine::Static<engine::Ref<WordUICamera>> instance;

protected:
    void onCreate() override {
        instance = this;
        CCamera::onCreate();
    }
};

/// Switches off every other camera while a panel with a camera of its own is open, and back on when it closes.
class CameraManager : public MonoSingleton<CameraManager> {
public:
    /// Refused, with false, while another switch is under way.
    bool EnableCamerasExcept(engine::Camera* cam, float delay, engine::Node* go);
    void DisableCamerasExcept(engine::Camera* cam, float delay, engine::Node* go);
    bool running() const { return isRunning; }

private:
    void collect();
    engine::Routine disableLater(engine::Ref<engine::Camera> cam, float delay);
    engine::Routine enableLater(engine::Ref<engine::Camera> cam, float delay, engine::Ref<engine::Node> go);

    std::vector<engine::Ref<engine::Camera>> activeCameras;
    engine::Ref<engine::Camera> currentActiveCamera;
    engine::Ref<engine::Node> currentActiveObject;
    bool isRunning = false;
};

/// A panel with a camera of its own, which it makes the only one while it is open.
class CameraOperator : public engine::Component {
public:
    float openDelay = 0.7f, closeDelay = 0.1f;
    bool ignoreOnEnable = false;

    void TurnOn();
    bool TurnOff();
    bool TurnOffImmediate();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    engine::Camera* camera();
};

/// Opens or closes a camera panel, itself or by the panel's name.
class CameraButtonActivate : public engine::Component {
public:
    /// With the name of the panels to toggle.
    static inline engine::Static<engine::Signal<const std::string&>> onOperatorActivatorAwake;

    engine::Ref<CameraOperator> cameraOperator;
    bool state = true;
    std::string operatorToMatchName;

    void OnClick();
};

/// Gives the nearest camera another depth while its node is active.
class OnEnableChangeCameraDepth : public engine::Component {
public:
    float depthValue = 0;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Ref<engine::Camera> camera;
    float remembered = 0;
};
