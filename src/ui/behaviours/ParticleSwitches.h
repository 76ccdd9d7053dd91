#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Particles;
}

/// Parts that templates use to start, stop, steer, colour and clean up particle effects.

/// Pulls the live particles towards a point.
class ParticleAttraction : public engine::Component {
public:
    engine::Ref<engine::Node> endPoint;
    engine::Ref<engine::Particles> PS;
    /// World units a second.
    float attractionSpeed = 1;
    bool destroyWhenReached = false;
    float destroyRadius = 0.05f;

protected:
    void onFrame() override;
};

/// Gives its effects a new random colour now and then, and deactivates its node once they have died out.
class FireworkColorChanger : public engine::Component {
public:
    std::vector<engine::Ref<engine::Particles>> exception;
    engine::Ref<engine::Particles> PS;
    float colorChangeTime = 0.7f;

    void ApplyColorChange();

protected:
    void onEnable() override;
    void onDisable() override { cancelCalls(); }

private:
    engine::Routine watch();
};

/// Keeps one copy of an effect under a node, made afresh on request.
class MakeEffect : public engine::Component {
public:
    engine::Ref<engine::Node> effectPos;
    engine::Template effectTemplate;

    void Reset();
    /// A new copy follows in the next frame.
    void DestroyEffect();

protected:
    void onFrame() override {
        if (!reset)
            Reset();
    }

private:
    engine::Ref<engine::Node> previousEffect;
    bool reset = false;
};

/// Shows the effects under it for one frame, then goes, so that they are ready before play.
class PreloadEffects : public engine::Component {
protected:
    void onStart() override;

private:
    engine::Routine leave();
};

/// Clears every particle effect below it when it is switched off.
class OnDisableDestroyParticles : public engine::Component {
protected:
    void onStart() override;
    void onDisable() override;

private:
    std::vector<engine::Ref<engine::Particles>> particleSystems;
};

/// Plays particles when an animation or a button says so.
class ParticleEmissionController : public engine::Component {
public:
    engine::Ref<engine::Particles> particles;

    void PlayEffects();
    void StopEffects();
};

/// Plays its particles each time its node is enabled, optionally only the first time.
class PlayParticlesOnEnable : public engine::Component {
public:
    engine::Ref<engine::Particles> particleSystem;
    bool onlyPlayOnce = false;
    bool clearParticlesOnDisable = true;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool enabledAlready = false;
};

/// Bursts its particles as its node goes away, from its parent so that they stay visible.
class ParticlePlayOnDisable : public engine::Component {
public:
    engine::Ref<engine::Particles> particleSystem;
    bool unparentParticleSystem = false;
    float stopAfterDuration = 0.25f;
    bool playParticlesOnEnable = false;

    void StopPlaying();

protected:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
};

/// Takes the picture of the scene's background, the node tagged "background_image", after each scene load.
class FadeToBGTag : public engine::Component {
protected:
    void onSceneLoaded(int) override;
};
