/*
 * Scales the background particles' speed range and rate by one factor, at once or in a fade over
 * frames. Initialization captures the particles' own values as the base. Both ways end in apply,
 * which also records the factor the next fade starts from.
 */
#include "games/common/BackgroundEffectsController.h"

#include "engine/base/Clock.h"
#include "engine/draw/Particles.h"

#include <algorithm>

using namespace engine;

namespace {

Routine fade(float from, float to, float duration, std::function<void(float)> apply) {
    for (float t = 0; t < 1;) {
        co_await nextFrame();
        t += clock::delta() / duration;
        apply(from + (to - from) * std::min(t, 1.0f));
    }
}

} // namespace

void BackgroundEffectsController::InitMonoSingleton() {
    if (Particles* particles = backgroundParticles.get()) {
        defaultLow = particles->speed.low;
        defaultHigh = particles->speed.high;
        defaultRate = particles->rate;
    }
}

void BackgroundEffectsController::apply(float speed) {
    factor = speed;
    if (Particles* particles = backgroundParticles.get()) {
        // Scaled from the captured values rather than the current ones, so calls do not compound:
        // 2 and then 3 gives three times the base, not six.
        particles->speed = {defaultLow * speed, defaultHigh * speed};
        particles->rate = defaultRate * speed;
    }
}

void BackgroundEffectsController::SetBackgroundParticleSpeed(float speed, float duration) {
    // A fade still running would overwrite the new speed on its next frame.
    fading.stop();
    if (duration < 0.01f) {
        apply(speed);
        return;
    }
    fading = start(fade(factor, speed, duration, [this](float value) { apply(value); }));
}
