/*
 * Steps a 64-bit state by a constant and scrambles a copy, then derives fractions and integers
 * from that stream.
 */
#include "engine/base/Random.h"

#include "engine/base/Static.h"

namespace engine {

std::uint64_t Random::next() {
    std::uint64_t mixed = state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
}

double Random::unit() {
    // Keeps 53 bits, which a double holds exactly, so the result stays below 1.
    return static_cast<double>(next() >> 11) * 0x1p-53;
}

int Random::range(int low, int high) {
    if (high <= low)
        return low;
    // Widened first, since -2000000000 to 2000000000 spans more than an int holds.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
}

float Random::range(float low, float high) {
    return low + static_cast<float>(unit()) * (high - low);
}

Random& random() {
    static Static<Random> generator;
    return *generator;
}

} // namespace engine
