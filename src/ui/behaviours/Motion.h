#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Group;
}

/// Parts that templates put on nodes to fade, sequence, shake and sway them. Each acts by itself.

/// Fades the group on its node: each time it is enabled, when the UI is ready, or at scene loads.
class WidgetFadeCanvasGroup : public engine::Component {
public:
    float fadeFrom = 0, fadeTo = 1;
    float duration = 1, delay = 0;
    bool runOnce = false;
    bool runOnEnable = true;
    /// Also when the UI is ready, and at scene loads once the application has started.
    bool doOnEvent = false;
    bool alwaysRunOnSceneLoad = false;

    void Execute();
    void TweenIt();

protected:
    void onCreate() override;
    void onEnable() override;
    void onSceneLoaded(int) override;
    virtual void OnCompletedTween() {}

    engine::Ref<engine::Group> canvasGroup;

private:
    bool ranAlready = false;
};

/// Fades out at each scene load, then deactivates its node.
class WidgetFadeOutAndDisableOnLevelWasLoaded : public WidgetFadeCanvasGroup {
public:
    WidgetFadeOutAndDisableOnLevelWasLoaded() {
        fadeFrom = 1;
        fadeTo = 0;
        runOnEnable = false;
        alwaysRunOnSceneLoad = true;
    }

protected:
    void OnCompletedTween() override { node().setActive(false); }
};

/// Switches its nodes on one after another each time it is enabled, and all off when it is disabled.
class ActivateSequence : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> gameObjects;
    float interval = 0.3f, delay = 0;
    bool deactivateSelfWhenFinished = false;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine showInTurn();
};

/// Moves a highlight from dot to dot, starting from one at random.
class LoadingAnimation : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> darkened;
    engine::Ref<engine::Node> lightened;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void resetHighlight();
    engine::Routine step();

    int currentIndex = -1;
};

/// Shakes its node's position and turn, after a delay, each time it is enabled; puts it back afterwards.
class shake : public engine::Component {
public:
    bool shakePosition = false;
    engine::Vec2 positionMagnitude{0, 0};
    bool shakeRotate = false;
    float rotationMagnitude = 0;
    /// Told by name when a shake ends; it need not handle the message.
    engine::Ref<engine::Node> positionEventReceiver, rotationEventReceiver;
    std::string positionCallWhenFinished, rotationCallWhenFinished;
    bool shakeOnEnable = true;
    int iterations = 1;
    float duration = 1, startDelay = 1;
    bool randomDelay = false;
    engine::Vec2 minMaxDelay{12, 35};
    float shakeNowDuration = 2;

    void Shake();
    void ShakeNow();
    void Stop();
    void setInitialValues();
    void RestoreInitialTransformSpecs();

protected:
    void onEnable() override;
    void onDisable() override { Stop(); }

private:
    float nextDelay();
    void finished(engine::Node* receiver, const std::string& message);

    engine::Vec2 initialPosition{0, 0};
    float initialRotation = 0;
};

/// Swings its node's turn between two angles for ever.
class sway : public engine::Component {
public:
    float speed = 1;
    float left = 0, right = 0;
    bool randomizeSeedAndDirection = false;
    engine::Vec2 randomSpeed{0.5f, 2};
    bool playReverse = false;

protected:
    void onStart() override;
    void onFrame() override;
};

/// Turns its node steadily.
class rotate : public engine::Component {
public:
    float rotateSpeed = 1;

protected:
    void onFrame() override;
};

/// Gives its node one of a few turns, at random, as it starts.
class RandomizeOrientation : public engine::Component {
public:
    std::vector<float> orientations{0, 90, 180, 270};

protected:
    void onStart() override;
};

/// Makes its node trail its resting place beside its parent, catching up a part of the way each frame.
class LagPosition : public engine::Component {
public:
    engine::Vec2 speed{10, 10};

protected:
    void onStart() override;
    void onEnable() override;
    void onLateFrame() override;

private:
    engine::Vec2 restingOffset{0, 0};
    engine::Vec2 tracked{0, 0};
    bool started = false;
};

/// Makes the lag of the LagPosition on its node a little different from its neighbours'.
class RandomizeLagPosition : public engine::Component {
public:
    engine::Vec2 addRandomAmount{8, 8};

protected:
    void onStart() override;
};
