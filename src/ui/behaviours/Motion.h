#pragma once

#include "engine/motion/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace engine {
class Group;
class LayoutElement;
} // namespace engine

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

/// How a path mover goes on at the end of its way.
enum class PathLoop { None, Loop, PingPong };

/// Moves its node to one point, then back and forth between it and another, for ever, at a speed.
class MoveOnLine : public engine::Component {
public:
    engine::Ref<engine::Node> pointA, pointB;
    /// World units a second.
    float speed = 0.7f;
    engine::Ease easetype = engine::Ease::Linear;

protected:
    void onStart() override;

private:
    void shuttle();
};

/// Moves its node from way point to way point at a speed: once, round and round, or to and fro.
class MoveOnPath : public engine::Component {
public:
    std::vector<engine::Ref<engine::Node>> paths;
    float speed = 0.7f;
    PathLoop loopType = PathLoop::None;
    engine::Ease easeType = engine::Ease::Linear;
    int currentIndex = 0;
    /// Filled from the world places of the paths when empty.
    std::vector<engine::Vec2> waypoints;

    void SetWaypoints(std::vector<engine::Vec2> points) { waypoints = std::move(points); }

protected:
    void onStart() override;

private:
    void step();

    int plus = 1;
};

struct TweenArgs {
    float speed = 0.7f;
    PathLoop loopType = PathLoop::None;
    engine::Ease easeType = engine::Ease::Linear;
};

/// Sends copies of a template along a path one after another; each is told "OnMoveComplete" at the end.
class SpawnAndMoveObjects : public engine::Component {
public:
    engine::Template objectTemplate;
    int quality = 0;
    float gapTime = 0;
    TweenArgs tweenArgs;
    std::vector<engine::Ref<engine::Node>> path;
    std::vector<engine::Vec2> waypoints;

    void SetWaypoints(std::vector<engine::Vec2> points) { waypoints = std::move(points); }
    engine::Routine DoTask();
};

/// A coin sent along a path: at its end it shrinks away and is credited to the player.
class RubyFly : public engine::Component {
public:
    void OnMoveComplete();

protected:
    void onCreate() override {
        onMessage("OnMoveComplete", [this] { OnMoveComplete(); });
    }
};

/// Gives another node one placement while this one is enabled and another while it is not.
class ToggleOtherTransformWhenActive : public engine::Component {
public:
    struct SavedTransformData {
        engine::Vec2 position{0, 0};
        float rotation = 0;
        engine::Vec2 scale{1, 1};
    };

    engine::Ref<engine::Node> transformToEffect;
    SavedTransformData enabled, disabled;

    /// Takes the node's present placement.
    void saveNow(SavedTransformData& data) const;

protected:
    void onEnable() override { apply(enabled); }
    void onDisable() override { apply(disabled); }

private:
    void apply(const SavedTransformData& data);
};

/// Fires its animator's trigger every so many seconds.
class AnimateIntermittently : public engine::Component {
public:
    float intermittentTime = 5;
    std::string trigger = "play";

protected:
    void onStart() override;
};

/// A list item that grows into its list each time it is enabled, and shrinks out of it when hidden.
class AnimatedLayoutElement : public engine::Component {
public:
    engine::Ease addingEaseType = engine::Ease::OutQuad, removingEaseType = engine::Ease::InQuad;
    float duration = 1;
    engine::Vec2 startScale{0.01f, 0.01f};
    bool rotateIn = false;
    float startRotation = -920;

    /// Deactivates its node once it has shrunk.
    void Hide();
    void Disable();

protected:
    void onCreate() override;
    void onEnable() override;

private:
    engine::Tween grow(engine::Vec2 size, engine::Vec2 scale, engine::Ease ease);

    engine::Ref<engine::LayoutElement> layoutElement;
    engine::Vec2 preferredSize{100, 100};
};
