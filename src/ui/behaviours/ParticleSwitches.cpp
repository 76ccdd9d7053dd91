/*
 * Plays, stops, recolours, pulls or clears particle effects as a node starts, is enabled, is
 * disabled or passes a frame; one part copies a background picture at scene loads instead. The
 * parts share no state with one another. Work that spans frames runs in routines or timed calls,
 * which test their reference to an effect again after the wait.
 */
#include "ui/behaviours/ParticleSwitches.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/draw/Graphic.h"
#include "engine/draw/Particles.h"

using namespace engine;

void ParticleAttraction::onFrame() {
    if (!PS || !endPoint || !PS->alive())
        return;
    const Node& space = PS->node();
    const Vec2 target = endPoint->worldPosition();
    const float reach = attractionSpeed * clock::delta();
    for (Particles::Particle& particle : PS->inFlight()) {
        Vec2 at = space.toWorld(particle.position);
        const float distance = glm::distance(at, target);
        // A particle within one step lands exactly on the target, which prevents overshoot and a
        // division by zero at distance 0. With a reach of 0.02, one 0.5 away moves to 0.48 and one
        // 0.01 away arrives.
        at = distance <= reach ? target : at + (target - at) / distance * reach;
        particle.position = space.toLocal(at);
        if (destroyWhenReached && glm::distance(at, target) < destroyRadius)
            particle.age = particle.life;
    }
}

void FireworkColorChanger::onEnable() {
    ApplyColorChange();
    // The timer first fires after colorChangeTime, so the call above gives the first colour. It
    // repeats until onDisable cancels it.
    callEvery(colorChangeTime, colorChangeTime, [this] { ApplyColorChange(); });
    start(watch());
}

void FireworkColorChanger::ApplyColorChange() {
    Random& dice = engine::random();
    const Color color{static_cast<float>(dice.unit()), static_cast<float>(dice.unit()), static_cast<float>(dice.unit()),
                      1};
    for (Particles* system : node().getAllInChildren<Particles>(Search::All))
        if (std::ranges::find(exception, system, &Ref<Particles>::get) == exception.end())
            system->colors = {color};
}

Routine FireworkColorChanger::watch() {
    if (!PS)
        co_return;
    // Waits out the duration first, so that a moment without particles early on is not taken for
    // the end.
    co_await seconds(PS->duration);
    while (PS && PS->alive())
        co_await nextFrame();
    node().setActive(false);
}

void MakeEffect::Reset() {
    // onFrame calls Reset while this is false, so raising it gives one copy rather than one a
    // frame; DestroyEffect lowers it to ask for another.
    reset = true;
    if (previousEffect)
        previousEffect->destroy();
    Node* parent = effectPos ? effectPos.get() : &node();
    Node& copy = instantiate(effectTemplate, parent);
    copy.setLocalPosition({0, 0});
    copy.rotation = 0;
    copy.scale = {1, 1};
    previousEffect = copy;
}

void MakeEffect::DestroyEffect() {
    logInfo("destroy effect");
    reset = false;
    if (previousEffect)
        previousEffect->destroy();
}

void PreloadEffects::onStart() {
    start(leave());
}

Routine PreloadEffects::leave() {
    co_await nextFrame();
    node().destroy();
}

void OnDisableDestroyParticles::onStart() {
    particleSystems.clear();
    for (Particles* system : node().getAllInChildren<Particles>(Search::All))
        particleSystems.emplace_back(system);
}

void OnDisableDestroyParticles::onDisable() {
    for (Particles* system : particleSystems)
        if (system)
            system->clear();
}

void ParticleEmissionController::PlayEffects() {
    if (particles)
        particles->play();
}

void ParticleEmissionController::StopEffects() {
    if (particles)
        particles->stop();
}

void PlayParticlesOnEnable::onCreate() {
    // Turns off the system's own start, so that onEnable can hold it back after the first time.
    if (particleSystem)
        particleSystem->playOnEnable = false;
}

void PlayParticlesOnEnable::onEnable() {
    if (particleSystem && !(onlyPlayOnce && enabledAlready))
        particleSystem->play();
    enabledAlready = true;
}

void PlayParticlesOnEnable::onDisable() {
    if (clearParticlesOnDisable && particleSystem)
        particleSystem->clear();
}

void ParticlePlayOnDisable::onStart() {
    if (!unparentParticleSystem || !particleSystem || !node().parent())
        return;
    // Under the parent, the system is not switched off with this node. The new name keeps its
    // origin: "Burst" from "Coin" becomes "Coin - Burst".
    Node& system = particleSystem->node();
    system.setParent(node().parent());
    system.name = node().name + " - " + system.name;
}

void ParticlePlayOnDisable::onEnable() {
    if (playParticlesOnEnable && particleSystem)
        particleSystem->play();
}

void ParticlePlayOnDisable::onDisable() {
    if (!particleSystem || quitting())
        return;
    particleSystem->play();
    // A time under 0.0001 seconds, zero included, stops without a timed call.
    if (stopAfterDuration < 1e-4f)
        return StopPlaying();
    // The system may sit under this node, whose own calls would still run; it is bound to the system instead.
    engine::callLater(particleSystem.get(), stopAfterDuration, [system = particleSystem] {
        if (system)
            system->stop();
    });
}

void ParticlePlayOnDisable::StopPlaying() {
    if (particleSystem)
        particleSystem->stop();
}

void FadeToBGTag::onSceneLoaded(int) {
    for (const Image* background : findComponents<Image>(Search::All))
        if (background->node().tag == "background_image") {
            if (auto* own = node().get<Image>())
                own->sprite = background->sprite;
            // The first tagged picture ends the search, even if this node has no Image to take it.
            return;
        }
}
