#pragma once

#include "core/base/MonoSingleton.h"

namespace engine {
class Particles;
}

/// Speeds the background particles up for a moment, as when a board is made or cleared, and lets them calm down.
/// Without particles it does nothing, so a still board stays still.
class BackgroundEffectsController : public MonoSingleton<BackgroundEffectsController> {
public:
    engine::Ref<engine::Particles> backgroundParticles;

    /// A multiple of the particles' own speed; below 0.01 s it is set at once, else faded to from where it stands.
    void SetBackgroundParticleSpeed(float speed, float duration);
    float currentSpeed() const { return factor; }

protected:
    void InitMonoSingleton() override;

private:
    void apply(float speed);

    float defaultLow = 0, defaultHigh = 0, defaultRate = 0;
    float factor = 1;
    engine::RoutineHandle fading;
};
