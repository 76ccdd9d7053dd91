#pragma once

#include "engine/draw/Graphic.h"

namespace engine {

/// Small sprites thrown from its node's rectangle. Lengths are in the node's units.
class Particles : public Graphic {
public:
    struct Range {
        float low = 0;
        float high = 0;
    };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color color;
        float size;
        float angle;
        float spin;
        float life;
        float age = 0;
    };

    /// A plain square without one.
    Sprite sprite;
    /// Each particle takes one of them, times the graphic's colour.
    std::vector<Color> colors{kWhite};
    /// Thrown at once by play.
    int burst = 0;
    /// Thrown each second while it plays.
    float rate = 0;
    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;
    Range lifetime{0.6f, 1};
    Range speed{200, 400};
    /// Degrees counter-clockwise from the right.
    Range direction{0, 360};
    Range size{16, 28};
    /// Degrees a second.
    Range spin;
    /// Height over width.
    float aspect = 1;
    /// Its size at the end of its life, as a factor.
    float endScale = 1;
    /// The last part of its life, over which it fades.
    float fadeOut = 0.4f;
    Vec2 gravity{0, 0};
    /// The part of its speed that a particle loses each second.
    float drag = 0;
    /// Particles stay behind when the node moves.
    bool trail = false;

    void play();
    /// Those in flight live on.
    void stop() { emitting = false; }
    void clear() { flying.clear(); }
    void emit(int count);
    bool isEmitting() const { return emitting; }
    /// Emitting, or with particles in flight.
    bool alive() const { return emitting || !flying.empty(); }
    int count() const { return static_cast<int>(flying.size()); }

    /// For steering them from outside. Positions are in the node's space.
    std::vector<Particle>& inFlight() { return flying; }

    void paint(Painter& painter) override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    std::vector<Particle> flying;
    Vec2 lastOrigin;
    float elapsed = 0;
    float owed = 0;
    bool emitting = false;
};

} // namespace engine
