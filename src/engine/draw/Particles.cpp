/*
 * Moves and draws a node's particles, which live in the node's own space. play gives the burst and
 * starts the steady flow; onFrame then moves and ages the particles, removes the spent ones and
 * emits what the rate owes, until the duration ends the flow or starts it over. paint draws one
 * polygon per particle from one shared raster.
 */
#include "engine/draw/Particles.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/draw/Painter.h"

#include <algorithm>
#include <array>

namespace engine {

void Particles::play() {
    emitting = rate > 0 || loop;
    elapsed = owed = 0;
    lastOrigin = node().worldPosition();
    emit(burst);
}

void Particles::emit(int count) {
    const auto pick = [](Range range) { return random().range(range.low, range.high); };
    const Rect area = node().rect();
    for (int i = 0; i < count; ++i) {
        const Vec2 heading = rotated({1, 0}, pick(direction));
        flying.push_back({.position = {pick({area.min.x, area.max.x}), pick({area.min.y, area.max.y})},
                          .velocity = heading * pick(speed),
                          .color = colors.empty() ? kWhite : colors[random().below(static_cast<int>(colors.size()))],
                          .size = pick(size),
                          .angle = spin.low == 0 && spin.high == 0 ? 0 : pick({0, 360}),
                          .spin = pick(spin),
                          .life = pick(lifetime)});
    }
}

void Particles::onEnable() {
    lastOrigin = node().worldPosition();
    if (playOnEnable)
        play();
}

void Particles::onDisable() {
    stop();
    clear();
}

void Particles::onFrame() {
    if (!alive())
        return;
    const float step = clock::delta();
    // The old origin seen from the node's new place: after a move of 3 to the right it is -3, and
    // adding it leaves particles where they were in the world.
    const Vec2 leftBehind = trail ? node().toLocal(std::exchange(lastOrigin, node().worldPosition())) : Vec2(0);
    for (Particle& particle : flying) {
        // Drag can stop a particle within a step but not turn it back.
        particle.velocity = (particle.velocity + gravity * step) * std::max(1 - drag * step, 0.0f);
        particle.position += particle.velocity * step + leftBehind;
        particle.angle += particle.spin * step;
        particle.age += step;
    }
    std::erase_if(flying, [](const Particle& particle) { return particle.age >= particle.life; });
    if (!emitting)
        return;
    // At 25 a second and a step of 0.05, 1.25 are owed: one is emitted and 0.25 carries over.
    owed += rate * step;
    emit(static_cast<int>(owed));
    owed -= std::floor(owed);
    if ((elapsed += step) < duration)
        return;
    emitting = false;
    if (loop)
        play();
}

void Particles::paint(Painter& painter) {
    if (flying.empty())
        return;
    const Vec2 shape(0.5f, aspect / 2);
    const auto region = Painter::rasterised(sprite, shape * 2.0f * size.high * Painter::naturalScale());
    for (const Particle& particle : flying) {
        const float spent = particle.life > 0 ? particle.age / particle.life : 1;
        // With a fadeOut of 0.25, a particle at 0.9 of its life has an opacity of 0.1 / 0.25 =
        // 0.4.
        const float opacity = fadeOut > 0 ? std::min((1 - spent) / fadeOut, 1.0f) : 1;
        const Transform place =
            Transform::of(particle.position, particle.angle, shape * particle.size * mix(1, endScale, spent));
        const auto corner = [&](float x, float y) {
            return Painter::Corner{place.apply(Vec2(x, y)),
                                   region.pixels.center() + Vec2(x, -y) * region.pixels.size() / 2.0f,
                                   particle.color * kWhite.withAlpha(opacity)};
        };
        painter.polygon(*region.page, std::array{corner(-1, 1), corner(1, 1), corner(1, -1), corner(-1, -1)});
    }
}

} // namespace engine
