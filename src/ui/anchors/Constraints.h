#pragma once

// Small components that copy, freeze or reset a part of a node's placement.

#include "engine/scene/Component.h"

/// Follows a target along the chosen axes.
class MatchPosition : public engine::Component {
public:
    engine::Ref<engine::Node> target;
    bool isLocal = false, x = false, y = false;

protected:
    void onFrame() override;
};

/// Keeps a target upright however its ancestors turn.
class KeepWorldNormal : public engine::Component {
public:
    engine::Ref<engine::Node> target;

protected:
    void onLateFrame() override;
};

class FreezeLocalPosition : public engine::Component {
public:
    bool freezeX = false, freezeY = false;

protected:
    void onCreate() override { frozen = node().localPosition(); }
    void onLateFrame() override;

private:
    engine::Vec2 frozen;
};

/// Scales its node, in proportion, until its larger axis has the cached scale.
class FreezeScale : public engine::Component {
public:
    engine::Vec2 cachedScale{0, 0};
    bool manualScale = false, fitInLimits = true;

    void Rescale();

protected:
    void onEnable() override { Rescale(); }
};

/// The base of components that take something from another node, at the start and after every frame.
class Constraint : public engine::Component {
public:
    engine::Ref<engine::Node> constrainTo;

protected:
    virtual void follow(const engine::Node& other) = 0;
    void onStart() override { onLateFrame(); }
    void onLateFrame() override;
};

class ConstrainInverseScale : public Constraint {
public:
    engine::Vec2 originalScale{1, 1};

protected:
    void follow(const engine::Node& other) override;
};

class ConstrainRotation : public Constraint {
    void follow(const engine::Node& other) override { node().rotation = other.rotation; }
};

class ConstrainScale : public Constraint {
    void follow(const engine::Node& other) override { node().scale = other.scale; }
};

class UnparentOnAwake : public engine::Component {
public:
    enum class UnparentType { UnparentToRoot, MoveUpOneLevel };
    UnparentType unparentType = UnparentType::UnparentToRoot;

protected:
    void onCreate() override;
};

class SetPositionOnAwake : public engine::Component {
public:
    bool localPosition = true;
    engine::Vec2 position{0, 0};

protected:
    void onCreate() override { localPosition ? node().setLocalPosition(position) : node().setWorldPosition(position); }
};

class SetPositionOnStart : public engine::Component {
public:
    engine::Vec2 setPositon{0, 0};

protected:
    void onStart() override { onEnable(); }
    void onEnable() override { node().setLocalPosition(setPositon); }
};

class SetRotationOnEnable : public engine::Component {
public:
    float setRotation = 0;

protected:
    void onEnable() override { node().rotation = setRotation; }
};

class SetScaleOnEnable : public engine::Component {
public:
    engine::Vec2 scale{1, 1};

protected:
    void onEnable() override { node().scale = scale; }
};
